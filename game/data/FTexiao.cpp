#include "data/FTexiao.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>

#include "data/LinS.h"
#include "data/SQLiteHelper.h"
#include "data/Singleton.h"
#include "engine/BlockPool.h"
#include "engine/Log.h"

FTexiao& FTexiao::GO() { return Singleton<FTexiao>::Get(); }

Sp<DTexiao> FTexiao::PreSCTexiao(int zid) {
    SQLiteHelper db;
    const std::string T = "Texiao";
    auto v = std::make_shared<DTexiao>();
    v->Zid = zid;
    v->Name = db.QueryString(T, "Name", zid);
    v->IsFloat = db.QueryBoolInt(T, "IsF", zid);
    int type = db.QueryInt(T, "Type", zid);
    v->Type = type >= 1 && type <= 5 ? static_cast<ZETexiaoType>(type) : ZETexiaoType::None;
    float xia = db.QueryFloat(T, "Xia", zid);
    if (xia != -1.0f) v->Xia = xia;
    float shang = db.QueryFloat(T, "Shang", zid);
    if (shang != -1.0f) v->Shang = shang;
    v->Miaoshu = db.QueryString(T, "Miaoshu", zid);
    v->MiaoshuOrigin = v->Miaoshu;
    v->QuanzI = 1;
    v->BuffChushi = 1;
    v->BuffAddi = 1;
    v->XSZhi = 0;
    db.SQLiteClose();
    return v;
}

Sp<DTexiao> FTexiao::SCTexiao(int zid, int quanzI) {
    const Sp<DTexiao>* tp = LinS::DD().PreTexiaoDic.Find(zid);
    if (!tp || !*tp) return nullptr;
    const DTexiao& t = **tp;
    // every skill a person is taught makes its effects anew: a month of a large world makes thousands
    auto v = std::allocate_shared<DTexiao>(engine::PoolAllocator<DTexiao>());
    v->Zid = t.Zid;
    v->Name = t.Name;
    v->Type = t.Type;
    v->IsFloat = t.IsFloat;
    v->Xia = t.Xia;
    v->Shang = t.Shang;
    v->MiaoshuOrigin = t.MiaoshuOrigin;
    ReTexiao(*v, quanzI);
    return v;
}

namespace {
/// The decimal digits of an int, as std::to_string writes them.
std::string_view Digits(int x, std::array<char, 16>& buf) {
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), x);
    return {buf.data(), static_cast<size_t>(r.ptr - buf.data())};
}

/// `text` with every "X" replaced by `by`, into `out`.
void ReplaceAllX(const std::string& text, std::string_view by, std::string& out) {
    out.clear();
    for (size_t from = 0;;) {
        size_t x = text.find('X', from);
        out.append(text, from, x == std::string::npos ? std::string::npos : x - from);
        if (x == std::string::npos) break;
        out.append(by);
        from = x + 1;
    }
}
}  // namespace

DTexiao& FTexiao::ReTexiao(DTexiao& v, int quanzI) {
    v.QuanzI = quanzI;
    int a = std::clamp(quanzI, 1, 10);
    // The text is built in a buffer kept from call to call and then copied in, so that a record
    // whose text is rebuilt keeps its own buffer: every skill a month teaches or raises passes here.
    thread_local std::string text;
    std::array<char, 16> n1, n2;
    if (v.Type == ZETexiaoType::Buff || v.Type == ZETexiaoType::Debuff) {
        v.BuffChushi = quanzI < 2 ? 1 : a / 2;
        v.BuffAddi = a >= 8 ? 2 : 1;
        static constexpr std::string_view kFirst = "，首次", kEach = "层，每次", kStacks = "层";
        text.clear();
        text.append(v.MiaoshuOrigin)
            .append(kFirst)
            .append(Digits(v.BuffChushi, n1))
            .append(kEach)
            .append(Digits(v.BuffAddi, n2))
            .append(kStacks);
        v.Miaoshu = text;
    } else if (v.Xia > 0 && v.Shang > 0) {
        float value = v.Shang + ((v.Shang - v.Xia) / -10.0f) * static_cast<float>(a);
        int shown;
        if (v.IsFloat) {
            v.XSZhi = value;
            shown = static_cast<int>(value * 100.0f);
        } else {
            v.XSZhi = static_cast<float>(static_cast<int>(value));
            shown = static_cast<int>(value);
        }
        ReplaceAllX(v.MiaoshuOrigin, Digits(shown, n1), text);
        v.Miaoshu = text;
    } else {
        v.Miaoshu = v.MiaoshuOrigin;
    }
    return v;
}

int FTexiao::JSJinengQuanzhong(int quality, int level) {
    float w = (static_cast<float>(quality + 1) * 1.5f) * (static_cast<float>(level) / 10.0f);
    int i = static_cast<int>(w);
    if (i <= 1) return 1;
    if (i > 10) return 10;
    return i;
}

int FTexiao::JSJinengQuanzhong(const DJineng& jn) { return JSJinengQuanzhong(I(jn.Pinzhi), jn.Level); }
