// The online person text, the deep copy and the battle copies (shadows and ambushers).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Utf8.h"
#include "persons/FRen.h"
#include "persons/RenMoxingCode.h"

namespace {

constexpr int kNetFields = 46;
constexpr size_t kMaxNetText = 4096;
// far above any name of the game (at most eight characters, and "影·" before a shadow's)
constexpr size_t kMaxNetNameChars = 64;
constexpr int kBig = 10000000;
constexpr float kMaxRate = 100.0f;  // rates are fractions summed from positive sources

/// The whole numbers of fields 5 to 17 and 29 and the range each may take.
struct NetInt {
    int DRen::*value;
    int lo, hi;
};
constexpr NetInt kNetInts[] = {
    {&DRen::HPUP, 0, kBig},  {&DRen::NeiliUP, 0, kBig}, {&DRen::Level, 1, 50},    {&DRen::Gong, 0, kBig},
    {&DRen::Fang, 0, kBig},  {&DRen::Qing, 0, kBig},    {&DRen::XiQuan, 0, kBig}, {&DRen::XiJian, 0, kBig},
    {&DRen::XiDao, 0, kBig}, {&DRen::XiQi, 0, kBig},    {&DRen::Anqi, 0, kBig},   {&DRen::Yiliao, 0, kBig},
    {&DRen::Dushu, 0, kBig},
};
constexpr NetInt kNetJiqi = {&DRen::Jiqi, 0, kBig};
constexpr float DRen::*kNetRates1[] = {
    &DRen::Mianshang, &DRen::Fudiyu,    &DRen::Neishangbi, &DRen::Yuanhu,  &DRen::Ewaishang, &DRen::Zhenshang,
    &DRen::ShaMP,     &DRen::WushiFang, &DRen::Xixue,      &DRen::HuiheHP, &DRen::HuiheMP};
constexpr float DRen::*kNetRates2[] = {&DRen::Shanbi,  &DRen::Mingzhong, &DRen::Baoji,
                                       &DRen::Zhaojia, &DRen::Fanji,     &DRen::Fanzhen};

/// The name as the text carries it: "$" separates the fields, so it becomes the full-width "＄";
/// control characters (a line break would forge log lines) are left out, malformed bytes read as
/// U+FFFD, and the name is cut to kMaxNetNameChars characters. The reader takes a name only in
/// this form, so every name the writer puts in reads back.
std::string NetName(std::string_view name) {
    std::string out;
    size_t chars = 0;
    for (size_t pos = 0; pos < name.size() && chars < kMaxNetNameChars;) {
        char32_t c = engine::utf8::Next(name, pos);
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) continue;
        engine::utf8::Append(out, c == U'$' ? U'＄' : c);
        ++chars;
    }
    return out;
}

std::string IntText(const DRen& ren, const NetInt& f) {
    return std::to_string(std::clamp(ren.*f.value, f.lo, f.hi));
}

std::string RateText(float f) {
    // what the reader takes: a value outside 0 .. kMaxRate is written as the nearer end
    f = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, kMaxRate);
    // the general form of a single: at most seven significant digits, "." as decimal point
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(f));
    // the general form writes its exponent with a capital letter ("1E-05")
    for (char* c = buf; *c; ++c)
        if (*c == 'e') *c = 'E';
    return buf;
}

bool ParseInt(const std::string& t, int lo, int hi, int& out) {
    int v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || p != t.data() + t.size() || t.empty()) return false;
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

bool ParseRate(const std::string& t, float& out) {
    if (t.empty() || t.size() > 32) return false;
    char* end = nullptr;
    float v = std::strtof(t.c_str(), &end);
    if (end != t.c_str() + t.size() || !std::isfinite(v)) return false;
    if (v < 0.0f || v > kMaxRate) return false;
    out = v;
    return true;
}

std::string SlotId(const Sp<DJineng>& slot, const char* empty) {
    return slot && slot->Zid >= 1 ? std::to_string(slot->Zid) : std::string(empty);
}

}  // namespace

std::string FRen::SCNetS(DRen& ren) {
    ReErji(ren, false);
    std::vector<std::string> f;
    f.reserve(kNetFields);
    f.push_back(NetName(ren.Name));
    f.push_back(ren.IsMan ? "1" : "0");
    // a code the reader could not build a figure from is written as none, the figure's default
    f.push_back(RenMoxingCode::IsValid(ren.MoxingS) ? ren.MoxingS : std::string());
    if (!ren.ZhaoshiDic.Empty()) {
        auto keys = ren.ZhaoshiDic.Keys();
        f.push_back(std::to_string(I(keys[0])));
        f.push_back(keys.size() > 1 ? std::to_string(I(keys[1])) : "-1");
    } else {
        f.push_back("0");
        f.push_back("1");
    }
    // numbers outside what the reader takes are written as the nearer end of its range
    for (const NetInt& n : kNetInts) f.push_back(IntText(ren, n));
    for (float DRen::*r : kNetRates1) f.push_back(RateText(ren.*r));
    f.push_back(IntText(ren, kNetJiqi));
    for (float DRen::*r : kNetRates2) f.push_back(RateText(ren.*r));
    f.push_back(SlotId(ren.ZBNeigong, "202"));
    f.push_back(SlotId(ren.ZBQinggong, "218"));
    f.push_back(SlotId(ren.ZBZhaojiao, "216"));
    std::vector<int> outer;
    for (const auto& j : ren.ZBWaigongList)
        if (j && j->Zid >= 1) outer.push_back(j->Zid);
    f.push_back(outer.empty() ? "239" : std::to_string(outer[0]));
    for (size_t i = 1; i < 5; ++i) f.push_back(i < outer.size() ? std::to_string(outer[i]) : "-1");
    if (ren.Wuqi && ren.Wuqi->Zid >= 1) {
        f.push_back(std::to_string(ren.Wuqi->Zid));
        f.push_back(std::to_string(I(ren.Wuqi->Pinzhi)));
    } else {
        f.push_back("16");
        f.push_back("1");
    }
    std::string out;
    for (size_t i = 0; i < f.size(); ++i) {
        if (i) out += '$';
        out += f[i];
    }
    return out;
}

Sp<DRen> FRen::SCNetRen(const std::string& netS) {
    // The text comes from other players through the server: check all of it before any use.
    auto refuse = [](const char* why, int field) -> Sp<DRen> {
        engine::Log::Warn("FRen::SCNetRen: refused an online person text ({} at field {})", why, field);
        return nullptr;
    };
    if (netS.size() > kMaxNetText) return refuse("text too long", -1);
    std::vector<std::string> f = SplitListText(netS, '$', false);
    if (static_cast<int>(f.size()) != kNetFields)
        return refuse("wrong field count", static_cast<int>(f.size()));
    // an empty name or appearance code is what a fresh person writes
    if (NetName(f[0]) != f[0]) return refuse("bad name", 0);
    if (f[1] != "0" && f[1] != "1") return refuse("bad sex", 1);
    if (!f[2].empty() && !RenMoxingCode::IsValid(f[2])) return refuse("bad appearance code", 2);

    auto r = std::make_shared<DRen>();
    r->IsNetRen = true;
    r->Name = f[0];
    r->IsMan = f[1] == "1";
    r->MoxingS = f[2];
    int z1 = 0, z2 = 0;
    if (!ParseInt(f[3], 0, I(ZEZhaoshi::Sha), z1)) return refuse("bad move style", 3);
    if (!ParseInt(f[4], -1, I(ZEZhaoshi::Sha), z2)) return refuse("bad move style", 4);
    if (z1 == z2) return refuse("repeated move style", 4);
    r->ZhaoshiDic.Set(static_cast<ZEZhaoshi>(z1), 50);
    r->ZhaoshiDic.Set(static_cast<ZEZhaoshi>(z2), 20);  // a -1 stands in the map as it came

    for (size_t i = 0; i < std::size(kNetInts); ++i) {
        const NetInt& n = kNetInts[i];
        if (!ParseInt(f[5 + i], n.lo, n.hi, (*r).*n.value))
            return refuse("bad number", static_cast<int>(5 + i));
    }
    for (size_t i = 0; i < std::size(kNetRates1); ++i)
        if (!ParseRate(f[18 + i], (*r).*kNetRates1[i])) return refuse("bad rate", static_cast<int>(18 + i));
    if (!ParseInt(f[29], kNetJiqi.lo, kNetJiqi.hi, (*r).*kNetJiqi.value)) return refuse("bad number", 29);
    for (size_t i = 0; i < std::size(kNetRates2); ++i)
        if (!ParseRate(f[30 + i], (*r).*kNetRates2[i])) return refuse("bad rate", static_cast<int>(30 + i));
    // each current value is its own cap
    r->HP = r->HPUP;
    r->Neili = r->NeiliUP;
    r->GongUP = r->Gong;
    r->FangUP = r->Fang;
    r->QingUP = r->Qing;
    r->XiQuanUP = r->XiQuan;
    r->XiJianUP = r->XiJian;
    r->XiDaoUP = r->XiDao;
    r->XiQiUP = r->XiQi;

    auto& dd = LinS::DD();
    auto skill = [&](int field, Sp<DJineng>& out) {
        int id = 0;
        if (!ParseInt(f[static_cast<size_t>(field)], 1, kBig, id) || !dd.PreJinengDic.ContainsKey(id))
            return false;
        out = ZFun::GO().SCJieng(id, 10);
        return out != nullptr;
    };
    if (!skill(36, r->ZBNeigong)) return refuse("unknown skill", 36);
    if (!skill(37, r->ZBQinggong)) return refuse("unknown skill", 37);
    if (!skill(38, r->ZBZhaojiao)) return refuse("unknown skill", 38);
    for (int i = 39; i <= 43; ++i) {
        // "-1" is an empty outer slot wherever it stands; the writer never puts one first
        if (f[static_cast<size_t>(i)] == "-1") continue;
        Sp<DJineng> jn;
        if (!skill(i, jn)) return refuse("unknown skill", i);
        r->ZBWaigongList.push_back(jn);
    }
    int wid = 0, wq = 0;
    if (!ParseInt(f[44], 1, kBig, wid) || !dd.PreZhuangbeiDic.ContainsKey(wid))
        return refuse("unknown weapon", 44);
    if (!ParseInt(f[45], 0, I(ZEPinzhi::None), wq)) return refuse("bad weapon quality", 45);
    auto zb = ZFun::GO().SCZhuangbei(wid, static_cast<ZEPinzhi>(wq));
    if (!zb) return refuse("unknown weapon", 44);
    r->Wuqi = zb;
    engine::Log::Info("FRen::SCNetRen: {} health {} attack {}", r->Name, r->HP, r->Gong);
    return r;
}

Sp<DRen> FRen::ShenCopyRen(const DRen& ren) {
    auto& zf = ZFun::GO();
    auto c = std::make_shared<DRen>();
    c->Zid = 9999;
    c->AIType = ZEAIType::Gong;
    if (!ren.Name.empty()) c->Name = ren.Name;
    if (!ren.Shifu.empty()) c->Shifu = ren.Shifu;
    if (!ren.MoxingS.empty()) c->MoxingS = ren.MoxingS;
    c->Age = ren.Age;
    c->IsMan = ren.IsMan;
    c->Menpai = ren.Menpai;
    c->Daode = ren.Daode;
    c->Shengwang = ren.Shengwang;
    for (const auto& [k, w] : ren.ZhaoshiDic) c->ZhaoshiDic.Set(k, w);
    c->MainZhaoshi = ren.MainZhaoshi;
    c->Shenfen = ren.Shenfen;
    c->Zizhi = ren.Zizhi;
    c->Fuyuan = ren.Fuyuan;
    c->Exp = ren.Exp;
    c->BaseXiQuan = ren.BaseXiQuan;
    c->BaseXiQuanUP = ren.BaseXiQuanUP;
    c->BaseXiJian = ren.BaseXiJian;
    c->BaseXiJianUP = ren.BaseXiJianUP;
    c->BaseXiDao = ren.BaseXiDao;
    c->BaseXiDaoUP = ren.BaseXiDaoUP;
    c->BaseXiQi = ren.BaseXiQi;
    c->BaseXiQiUP = ren.BaseXiQiUP;
    c->BaseHPUP = ren.BaseHPUP;
    c->BaseNeiliUP = ren.BaseNeiliUP;
    c->BaseGong = ren.BaseGong;
    c->BaseFang = ren.BaseFang;
    c->BaseQing = ren.BaseQing;
    c->BaseGongUP = ren.BaseGongUP;
    c->BaseFangUP = ren.BaseFangUP;
    c->BaseQingUP = ren.BaseQingUP;
    c->BaseAnqi = ren.BaseAnqi;
    c->BaseYiliao = ren.BaseYiliao;
    c->BaseDushu = ren.BaseDushu;
    c->SQLJinengZidList = ren.SQLJinengZidList;
    c->TianfuList = ren.TianfuList;  // shared talent records
    for (const auto& j : ren.AllJinengList)
        if (j)
            if (auto n = zf.SCJieng(j->Zid, 1)) c->AllJinengList.push_back(n);
    for (const auto& j : ren.ZBWaigongList)
        if (j)
            if (auto n = zf.SCJieng(j->Zid, 1)) c->ZBWaigongList.push_back(n);
    auto slot = [&](const Sp<DJineng>& from, Sp<DJineng>& to) {
        if (from && from->Zid > 0)
            if (auto n = zf.SCJieng(from->Zid, 1)) to = n;
    };
    slot(ren.ZBNeigong, c->ZBNeigong);
    slot(ren.ZBQinggong, c->ZBQinggong);
    slot(ren.ZBZhaojiao, c->ZBZhaojiao);
    if (ren.Wuqi && ren.Wuqi->Zid > 0)
        if (auto w = zf.SCZhuangbei(ren.Wuqi->Zid, ren.Wuqi->Pinzhi)) c->Wuqi = w;
    return c;
}

namespace {
Sp<DRen> MakeBattleCopy(const DRen& src, float bili, bool isShadow) {
    auto c = FRen::GO().ShenCopyRen(src);
    c->Zid = 9999;
    c->IsPlayer = c->IsPSide = c->IsDuiyou = false;
    c->AIType = ZEAIType::Gong;
    if (isShadow) c->Name = "影·" + src.Name;
    auto scale = [bili](int& v) { v = static_cast<int>(static_cast<float>(v) * bili); };
    scale(c->Exp);
    for (int* f : {&c->BaseXiQuan, &c->BaseXiQuanUP, &c->BaseXiJian, &c->BaseXiJianUP, &c->BaseXiDao,
                   &c->BaseXiDaoUP, &c->BaseXiQi, &c->BaseXiQiUP, &c->BaseHPUP, &c->BaseNeiliUP, &c->BaseGong,
                   &c->BaseFang, &c->BaseQing, &c->BaseGongUP, &c->BaseFangUP, &c->BaseQingUP, &c->BaseAnqi,
                   &c->BaseYiliao, &c->BaseDushu})
        scale(*f);
    // the copy's skills are all at level 1; a source without skills counts as level 1 too
    int first = c->AllJinengList.empty() ? 1 : c->AllJinengList.front()->Level;
    int L = static_cast<int>(static_cast<float>(first) * bili);
    L = std::min(std::max(L, 1), 20);
    for (auto& j : c->AllJinengList) j->Level = L;
    for (auto& j : c->ZBWaigongList) j->Level = L;
    for (Sp<DJineng>* s : {&c->ZBNeigong, &c->ZBQinggong, &c->ZBZhaojiao})
        if (*s && (*s)->Zid >= 1) (*s)->Level = L;
    FRen::GO().ReErji(*c, false);
    return c;
}
}  // namespace

Sp<DRen> FRen::CopyRen(const DRen& ren, float bili) { return MakeBattleCopy(ren, bili, true); }

Sp<DRen> FRen::CopyGuai(int zid, float bili) {
    const Sp<DRen>* src = CunD::RenDic.Find(zid);
    if (!src || !*src) {
        engine::Log::Warn("FRen::CopyGuai: the world has no person {}", zid);
        return nullptr;
    }
    return MakeBattleCopy(**src, bili, false);
}
