// Records made from the database caches, and the parsers of the database's list texts. Items
// are separated by "|", the fields of an item by "^". An id the cache lacks, a number that is
// not one or a name that is no member gives no record for that item (logged); nothing throws.
#include <charconv>

#include "data/FJineng.h"
#include "data/FMiji.h"
#include "data/FZhuangbei.h"
#include "data/LinS.h"
#include "data/Shijian.h"
#include "data/ZFun.h"
#include "engine/Log.h"

// Builds game records from preloaded caches and turns list texts into vectors of them. A text is
// split into items, each field is parsed as a number or an enum name, and the SC methods then look
// up the id and make the record. An item that fails is left out while the rest go on. The caches
// in LinS::DD() must be filled before any lookup. Some results are fresh copies, while events and
// the talents of BQListFromS are the shared cached records, so changes to those are seen
// everywhere.
std::vector<std::string> SplitListText(const std::string& t, char sep, bool skipEmpty) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t at = t.find(sep, start);
        std::string item = t.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (!(skipEmpty && item.empty())) out.push_back(std::move(item));
        // Checked after the push so that the text behind the last separator is kept: "a|" gives
        // "a" and an empty item unless empties are skipped.
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return out;
}

// Accepts a text only if the number uses all of it; blanks, trailing characters and values beyond
// int fail. Use out only on success: "12x" returns false but has already stored 12.
bool ParseDecimalInt(const std::string& t, int& out) {
    if (t.empty()) return false;
    const char* b = t.data();
    const char* e = b + t.size();
    // std::from_chars takes a minus sign but no plus sign, so a leading plus is stepped over by
    // hand.
    if (*b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e && b != e;
}

// ---- records from the caches ----

Sp<DZhuangbei> ZFun::SCZhuangbei(int zid, ZEPinzhi pinzhi) {
    const Sp<DZhuangbei>* cached = LinS::DD().PreZhuangbeiDic.Find(zid);
    if (!cached || !*cached) {
        engine::Log::Error("ZFun::SCZhuangbei: weapon {} is not cached", zid);
        return nullptr;
    }
    // Works on a copy, so the cached weapon keeps its values and the same id can be made again in
    // another quality.
    auto v = FZhuangbei::GO().CopyZhuangbei(**cached);
    v->Pinzhi = pinzhi;
    // Each quality step adds a tenth. Stats are computed from the unscaled O fields, so the
    // scaling does not build up. A base of 25 at index 3 gives 32.
    float f = static_cast<float>(I(pinzhi)) * 0.1f + 1.0f;
    auto stat = [f](int o) {
        int s = static_cast<int>(static_cast<float>(o) * f);
        // Even a base of 0 becomes 1, so a weapon made here has at least 1 in each stat set
        // through this helper.
        return s <= 0 ? 1 : s;
    };
    v->Gong = stat(v->OGong);
    v->Fang = stat(v->OFang);
    // Qing skips the helper because it may be zero or negative; only values below -10 are cut off.
    int qing = static_cast<int>(static_cast<float>(v->OQing) * f);
    v->Qing = qing < -10 ? -10 : qing;
    v->Quan = stat(v->OQuan);
    v->Jian = stat(v->OJian);
    v->Dao = stat(v->ODao);
    v->Qi = stat(v->OQi);
    v->Anqi = stat(v->OAnqi);
    v->Yiliao = stat(v->OYiliao);
    v->Dushu = stat(v->ODushu);
    auto coef = [f](float o) {
        float s = f * o;
        return s < 0.01f ? 0.01f : s;
    };
    v->QuanJC = coef(v->OQuanJC);
    v->JianJC = coef(v->OJianJC);
    v->DaoJC = coef(v->ODaoJC);
    v->QiJC = coef(v->OQiJC);
    // Must come last, since the description is written from the final quality and scaled stats.
    v->Miaoshu = SCMiaoshu(*v);
    return v;
}

// The cached skill serves as a template; the level is passed on to the copy. An unknown id gives
// null, which callers must check.
Sp<DJineng> ZFun::SCJieng(int zid, int level) {
    const Sp<DJineng>* cached = LinS::DD().PreJinengDic.Find(zid);
    if (!cached || !*cached) {
        engine::Log::Error("ZFun::SCJieng: skill {} is not cached", zid);
        return nullptr;
    }
    return FJineng::GO().CopyJineng(**cached, level);
}

Sp<DYao> ZFun::SCYao(int zid) {
    const Sp<DYao>* cached = LinS::DD().PreYaoDic.Find(zid);
    if (!cached || !*cached) {
        engine::Log::Error("ZFun::SCYao: medicine {} is not cached", zid);
        return nullptr;
    }
    // A new record for each call, so two medicines with the same id are separate objects.
    return std::make_shared<DYao>(**cached);
}

Sp<DTaskWupin> ZFun::SCTaskWupin(int zid) {
    const Sp<DTaskWupin>* cached = LinS::DD().PreTaskWupinDic.Find(zid);
    if (!cached || !*cached) {
        engine::Log::Error("ZFun::SCTaskWupin: task item {} is not cached", zid);
        return nullptr;
    }
    return std::make_shared<DTaskWupin>(**cached);
}

// Makes a separate copy of the talent, whereas BQListFromS hands out the cached record.
Sp<DTianfu> ZFun::SCTianfu(int zid) {
    const Sp<DTianfu>* cached = LinS::DD().PreTianfuDic.Find(zid);
    if (!cached || !*cached) {
        engine::Log::Error("ZFun::SCTianfu: talent {} is not cached", zid);
        return nullptr;
    }
    return std::make_shared<DTianfu>(**cached);
}

Sp<DMiji> ZFun::SCMiji(int zid) { return FMiji::GO().SCMiji(zid); }

// Resets and returns the cached event itself, not a copy. Asking again for the same id clears the
// finished flag and person lists of an event already in use. An unknown id gives null without a
// log entry.
Sp<Shijian> ZFun::SCShijian(int zid) {
    const Sp<Shijian>* cached = LinS::DD().PreShijianDic.Find(zid);
    if (!cached || !*cached) return nullptr;
    Shijian& sj = **cached;
    sj.IsFinished = false;
    // The list restarts with a single 0, not empty like the two fight lists.
    sj.SRenList = {0};
    sj.PZhandouRenList = {};
    sj.DZhandouRenList = {};
    return *cached;
}

// Builds the text in a fixed order: opening by weapon type, bonuses, then requirements. A type
// outside the four gets no opening, and its text starts with the first positive value.
std::string ZFun::SCMiaoshu(const DZhuangbei& w) {
    std::string s;
    const char* opening = nullptr;
    switch (w.Type) {
        case ZEWQType::Quan:
            opening = "这是一副";
            break;
        case ZEWQType::Jian:
            opening = "这是一柄";
            break;
        case ZEWQType::Dao:
            opening = "这是一把";
            break;
        case ZEWQType::Qi:
            opening = "这是一根";
            break;
        default:
            break;
    }
    if (opening) s = std::string(opening) + GetSFromPinzhi(w.Pinzhi) + "品质的" + w.Name + "。附加";
    auto stat = [&s](int v, const char* label) {
        // Zero and negative values are not mentioned, so a weapon that lowers Qing does not show
        // it in the text.
        if (v > 0) s += label + std::to_string(v);
    };
    stat(w.Gong, " 攻击+");
    stat(w.Fang, " 防御+");
    stat(w.Qing, " 轻功+");
    stat(w.Quan, " 拳脚系数+");
    stat(w.Jian, " 御剑系数+");
    stat(w.Dao, " 耍刀系数+");
    stat(w.Qi, " 奇门系数+");
    stat(w.Anqi, " 暗器+");
    stat(w.Yiliao, " 医疗+");
    stat(w.Dushu, " 毒术+");
    auto coef = [&](float v, const char* label) {
        if (v > 0) s += label + ShutoBiS(v);
    };
    coef(w.QuanJC, " 拳脚加成+");
    coef(w.JianJC, " 御剑加成+");
    coef(w.DaoJC, " 刀法加成+");
    coef(w.QiJC, " 奇门加成+");
    // Requirements go through the same helper, so one of 0 is left out.
    stat(w.QuanYQ, " 。需求拳脚系数 ");
    stat(w.JianYQ, " 。需求御剑系数 ");
    stat(w.DaoYQ, " 。需求耍刀系数 ");
    stat(w.QiYQ, " 。需求奇门系数 ");
    return s;
}

// ---- list texts ----

namespace {
// Parses a number and logs a failure; `what` only names the kind of item in the log. Callers must
// drop the item on false, as out may be unset.
bool Id(const std::string& item, int& out, const char* what) {
    if (ParseDecimalInt(item, out)) return true;
    engine::Log::Error("list text: {} item '{}' is not a number; skipped", what, item);
    return false;
}
template <typename E>
bool Member(const std::string& item, E& out, const char* what) {
    if (TryParseEnum(item, out)) return true;
    engine::Log::Error("list text: {} item '{}' is not a member name; skipped", what, item);
    return false;
}
/// Applies `one` to each item; the list is absent for the empty text.
template <typename T, typename F>
std::optional<std::vector<T>> Items(const std::string& t, F&& one) {
    // Absent and empty differ: an empty text gives no list, while a text such as "||", or one
    // whose items all fail, gives a list with nothing in it.
    if (t.empty()) return std::nullopt;
    std::vector<T> out;
    for (const std::string& item : SplitListText(t, '|', true)) one(item, out);
    return out;
}
}  // namespace

std::vector<Sp<DTianfu>> ZFun::BQListFromS(const std::string& t) {
    std::vector<Sp<DTianfu>> out;
    if (t.empty()) return out;
    // Empty items are kept here, so "3||5" logs the gap as not a number and still goes on to 5.
    for (const std::string& item : SplitListText(t, '|', false)) {
        int id;
        if (!Id(item, id, "talent")) continue;
        // the cached record itself: talents are shared and never changed after the preload
        const Sp<DTianfu>* cached = LinS::DD().PreTianfuDic.Find(id);
        if (cached && *cached)
            out.push_back(*cached);
        else
            engine::Log::Error("list text: talent {} is not cached; skipped", id);
    }
    return out;
}

// The result is never null: an empty text, a malformed one or an uncached id gives a default-made
// weapon, so callers need not check the pointer.
Sp<DZhuangbei> ZFun::ZBFromS(const std::string& t) {
    if (t.empty()) return std::make_shared<DZhuangbei>();
    // the one list text whose two fields are separated by "|"
    auto parts = SplitListText(t, '|', false);
    int id = 0, q = 0;
    // The quality is range-checked before the cast to the enum. The upper bound is inclusive, so
    // the index of None passes.
    if (parts.size() != 2 || !Id(parts[0], id, "weapon") || !Id(parts[1], q, "weapon quality") || q < 0 ||
        q > I(ZEPinzhi::None)) {
        engine::Log::Error("list text: weapon '{}' is not an id and a quality; no weapon", t);
        return std::make_shared<DZhuangbei>();
    }
    auto w = SCZhuangbei(id, static_cast<ZEPinzhi>(q));
    return w ? w : std::make_shared<DZhuangbei>();
}

std::vector<Sp<DYao>> ZFun::YaoFromS(const std::string& t) {
    // Drops the difference between an absent and an empty list for callers that only want to loop.
    return GetYaoListFromS(t).value_or(std::vector<Sp<DYao>>{});
}

std::vector<Sp<DJineng>> ZFun::JNListFromS(const std::string& t) {
    std::vector<Sp<DJineng>> out;
    if (t.empty()) return out;
    for (const std::string& item : SplitListText(t, '|', false)) {
        int id;
        if (!Id(item, id, "skill")) continue;
        // Skills from a text start at level 1, as the text holds only ids. Uncached ones come back
        // null and are left out.
        if (auto jn = SCJieng(id, 1)) out.push_back(jn);
    }
    return out;
}

std::optional<std::vector<Sp<RenSXYaoqiu>>> ZFun::GetRenSXYaoqiuFromS(const std::string& t) {
    return Items<Sp<RenSXYaoqiu>>(t, [](const std::string& item, auto& out) {
        auto f = SplitListText(item, '^', false);
        ZERenSX sx;
        int v;
        // Needs three fields and ignores further ones. The checks run left to right, so sx and v
        // are read only once both are set; an item with too few fields is dropped without a log
        // entry.
        if (f.size() < 3 || !Member(f[0], sx, "requirement") || !Id(f[2], v, "requirement threshold")) return;
        // Only the exact text "1" makes the middle flag true; anything else counts as false.
        out.push_back(MakeTupleThree(sx, f[1] == "1", v));
    });
}

std::optional<std::vector<Sp<DuihuaLine>>> ZFun::GetDuihuaListFromS(const std::string& t) {
    return Items<Sp<DuihuaLine>>(t, [](const std::string& item, auto& out) {
        // Splits at the first "^" only, so the spoken text may contain more of them. It cannot
        // contain "|", which has already ended the item. An item without "^" is dropped silently.
        auto at = item.find('^');
        int who;
        if (at == std::string::npos || !Id(item.substr(0, at), who, "dialogue speaker")) return;
        out.push_back(MakeTupleTwo(who, item.substr(at + 1)));
    });
}

// An empty text gives an empty list here, but no list at all in GetXuanzeListFromS below; the
// items themselves are not checked in either.
std::vector<std::string> ZFun::GetXiaoguoListFromS(const std::string& t) {
    if (t.empty()) return {};
    return SplitListText(t, '|', true);
}

std::optional<std::vector<std::string>> ZFun::GetXuanzeListFromS(const std::string& t) {
    if (t.empty()) return std::nullopt;
    return SplitListText(t, '|', true);
}

std::optional<std::vector<Sp<DYao>>> ZFun::GetYaoListFromS(const std::string& t) {
    return Items<Sp<DYao>>(t, [this](const std::string& item, auto& out) {
        int id;
        if (!Id(item, id, "medicine")) return;
        // An id listed twice gives two separate medicines, in the order of the text.
        if (auto y = SCYao(id)) out.push_back(y);
    });
}

std::optional<std::vector<Sp<DZhuangbei>>> ZFun::GetZhuangbeiListFromS(const std::string& t) {
    return Items<Sp<DZhuangbei>>(t, [this](const std::string& item, auto& out) {
        auto f = SplitListText(item, '^', false);
        int id;
        ZEPinzhi q;
        // The quality is written as a member name here, unlike in ZBFromS, where it is a number.
        if (f.size() < 2 || !Id(f[0], id, "weapon") || !Member(f[1], q, "weapon quality")) return;
        if (auto w = SCZhuangbei(id, q)) out.push_back(w);
    });
}

std::optional<std::vector<Sp<DTaskWupin>>> ZFun::GetTaskwupinListFromS(const std::string& t) {
    return Items<Sp<DTaskWupin>>(t, [this](const std::string& item, auto& out) {
        int id;
        if (!Id(item, id, "task item")) return;
        if (auto w = SCTaskWupin(id)) out.push_back(w);
    });
}

std::optional<std::vector<Sp<DMiji>>> ZFun::GetMijiListFromS(const std::string& t) {
    return Items<Sp<DMiji>>(t, [this](const std::string& item, auto& out) {
        int id;
        if (!Id(item, id, "manual")) return;
        // The lookup is left to the manual factory; a null result is skipped.
        if (auto m = SCMiji(id)) out.push_back(m);
    });
}

std::optional<std::vector<Sp<RenSXGai>>> ZFun::GetGaiSXFromS(const std::string& t) {
    return Items<Sp<RenSXGai>>(t, [](const std::string& item, auto& out) {
        auto f = SplitListText(item, '^', false);
        int who, amount;
        ZERenSX sx;
        // Person id, attribute name and amount, in that order. The amount may carry a minus sign,
        // so one format serves gains and losses.
        if (f.size() < 3 || !Id(f[0], who, "change person") || !Member(f[1], sx, "change") ||
            !Id(f[2], amount, "change amount"))
            return;
        out.push_back(MakeTupleThree(who, sx, amount));
    });
}

std::optional<std::vector<Sp<MenpaiSXGai>>> ZFun::GetMenpaiSXFromS(const std::string& t) {
    return Items<Sp<MenpaiSXGai>>(t, [](const std::string& item, auto& out) {
        auto f = SplitListText(item, '^', false);
        int mp, amount;
        ZEMenpaiSX sx;
        // The sect stays a plain number and is not checked against the sect enum; only the
        // attribute must be a member name.
        if (f.size() < 3 || !Id(f[0], mp, "sect change") || !Member(f[1], sx, "sect change") ||
            !Id(f[2], amount, "sect change amount"))
            return;
        out.push_back(MakeTupleThree(mp, sx, amount));
    });
}
