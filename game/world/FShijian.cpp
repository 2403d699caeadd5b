/*
 * Builds event records from table rows and attaches people to them. SCShijian reads a row into a
 * fresh Shijian, noting the first malformed column, then derives the day window, closes the
 * connection and either rejects the record or gives it a snapshot of itself in Biao. The FeiJuqing
 * overloads change the record they are handed and return the same pointer, so additions are seen
 * by every holder of that record. FirstDue only searches a list, using the done events in CunD.
 */
#include "world/FShijian.h"

#include "data/CunD.h"
#include "data/DRen.h"
#include "data/Ids.h"
#include "data/SQLiteHelper.h"
#include "data/Singleton.h"
#include "data/ZFun.h"
#include "engine/Log.h"

FShijian& FShijian::GO() { return Singleton<FShijian>::Get(); }

void FShijian::Install() {
    // The lambda captures nothing and fetches the singleton at call time, so a repeated Install
    // just assigns an equivalent builder.
    SQLiteHelper::ShijianBuilder = [](int zid) { return FShijian::GO().SCShijian(zid); };
}

namespace {
constexpr const char* kTable = "Shijian";

// Appends to out as it goes and stops at the first bad item: "12|x|7" leaves 12 in the list and
// returns false. The caller must then drop the record, as SCShijian does through fail.
bool IntList(const std::string& t, std::vector<int>& out) {
    for (const std::string& item : SplitListText(t, '|', true)) {
        int v;
        if (!ParseDecimalInt(item, v)) return false;
        out.push_back(v);
    }
    return true;
}
}  // namespace

Sp<Shijian> FShijian::SCShijian(int zid) {
    auto v = std::make_shared<Shijian>();
    ZFun& z = ZFun::GO();
    SQLiteHelper h;
    bool bad = false;
    std::string badColumn;
    // Reading continues after a failure, so there is a single exit path that closes the
    // connection; only the first bad column is kept for the log.
    auto fail = [&](const char* column) {
        if (!bad) badColumn = column;
        bad = true;
    };
    auto str = [&](const char* c) { return h.QueryString(kTable, c, zid); };
    auto num = [&](const char* c) { return h.QueryInt(kTable, c, zid); };
    // For columns where -1 means absent: the field then keeps the default from its declaration.
    auto setIf = [&](const char* c, int& field) {
        int n = num(c);
        if (n != -1) field = n;
    };

    v->Zid = zid;
    // The number is cast without a range check; a value that is neither Yiban nor Zhu gets no
    // month-based window below.
    v->JQType = static_cast<ZEJQType>(num("JQType"));
    v->Name = str("Name");
    v->Miaoshu = str("Miaoshu");
    if (v->JQType == ZEJQType::Yiban) v->Miaoshu += "（多等两三日或许就会遇到）";

    if (std::string t = str("NpcZidList"); t != "None" && !IntList(t, v->SRenList)) fail("NpcZidList");
    if (std::string t = str("DidianType"); t != "None" && !TryParseEnum(t, v->DidianType)) fail("DidianType");
    v->IsNewbieZhiyin = num("IsInTask") == 99999;
    setIf("QianZid", v->QianZid);
    setIf("HouZid", v->HouZid);
    if (std::string t = str("PYQList"); t != "None") {
        if (auto l = z.GetRenSXYaoqiuFromS(t))
            v->PYQList = *l;
        else
            fail("PYQList");
    }
    // Both 0 and -1 mean no item. An id that the factory cannot resolve leaves the field as it was
    // and does not reject the event.
    if (int id = num("WPYao"); id > 0)
        if (auto y = z.SCYao(id)) v->WPYao = y;
    if (int id = num("WPZhuangbei"); id > 0)
        if (auto w = z.SCZhuangbei(id, ZEPinzhi::White)) v->WPZhuangbei = w;
    setIf("WPYinliang", v->WPYinliang);
    setIf("WPJinyuan", v->WPJinyuan);
    if (int id = num("WPTaskwupin"); id > 0)
        if (auto w = z.SCTaskWupin(id)) v->WPTaskwupin = w;
    setIf("YQYouhaoRenI", v->YQYouhaoRenI);
    setIf("YQYouhaoDu", v->YQYouhaoDu);
    // Stored as read: an absent month is -1, which keeps a Zhu event out of the window calculation
    // below.
    v->TimeI = num("TimeI");
    if (std::string t = str("Scene"); t != "None") v->Scene = t;
    if (std::string t = str("ToScene"); t != "None") v->ToScene = t;
    if (std::string t = str("XiaoguoList"); t != "None") v->XiaoguoList = z.GetXiaoguoListFromS(t);
    if (std::string t = str("DuihuaS"); t != "None") {
        if (auto l = z.GetDuihuaListFromS(t))
            v->DuihuaSList = *l;
        else
            fail("DuihuaS");
    }
    setIf("JiaXuanzeIndex", v->JiaXuanzeIndex);
    if (std::string t = str("XuanzeS"); t != "None") {
        if (auto l = z.GetXuanzeListFromS(t))
            v->XuanzeSList = *l;
        else
            fail("XuanzeS");
    }
    if (std::string t = str("NoDuihuaS"); t != "None") {
        if (auto l = z.GetDuihuaListFromS(t))
            v->NoDuihuaSList = *l;
        else
            fail("NoDuihuaS");
    }
    if (std::string t = str("ZDChufaType"); t != "None" && !TryParseEnum(t, v->ZDChufaType))
        fail("ZDChufaType");
    setIf("ZDChufaXuanI", v->ZDChufaXuanI);
    v->IsDantiao = h.QueryBoolInt(kTable, "ZDIsOnlyP", zid);
    if (std::string t = str("ZDDiXuhaoS"); t != "None" && !IntList(t, v->DZDZidList)) fail("ZDDiXuhaoS");
    setIf("ZhengYinliang", v->ZhengYinliang);
    setIf("ZhengJinyuan", v->ZhengJinyuan);
    if (std::string t = str("ZhengYao"); t != "None") {
        if (auto l = z.GetYaoListFromS(t))
            v->ZhengYaoList = *l;
        else
            fail("ZhengYao");
    }
    if (std::string t = str("ZhengZhuangbei"); t != "None") {
        if (auto l = z.GetZhuangbeiListFromS(t))
            v->ZhengZhuangbeiList = *l;
        else
            fail("ZhengZhuangbei");
    }
    if (std::string t = str("ZhengTaskwupin"); t != "None") {
        if (auto l = z.GetTaskwupinListFromS(t))
            v->ZhengTaskwupinList = *l;
        else
            fail("ZhengTaskwupin");
    }
    if (std::string t = str("ZhengMiji"); t != "None") {
        if (auto l = z.GetMijiListFromS(t))
            v->ZhengMijiList = *l;
        else
            fail("ZhengMiji");
    }
    if (std::string t = str("ZhengRenGai"); t != "None") {
        if (auto l = z.GetGaiSXFromS(t))
            v->ZhengRenGaiList = *l;
        else
            fail("ZhengRenGai");
    }
    setIf("ZhengYouhaoDuRenI", v->ZhengYouhaoDuRenI);
    setIf("ZhengYouhaoDu", v->ZhengYouhaoDu);
    if (std::string t = str("ZhengMenpaiGai"); t != "None") {
        if (auto l = z.GetMenpaiSXFromS(t))
            v->ZhengMenpaiGaiList = *l;
        else
            fail("ZhengMenpaiGai");
    }
    setIf("ZhengMenpaiI", v->ZhengMenpaiI);
    // Kept raw, as are the two Fu amounts below, so an absent value reaches the record as -1 and
    // not as the field's default.
    v->ZhengMenpaiGuanxi = num("ZhengMenpaiGuanxi");
    setIf("FuYinliang", v->FuYinliang);
    setIf("FuJinyuan", v->FuJinyuan);
    if (std::string t = str("FuRenGai"); t != "None") {
        if (auto l = z.GetGaiSXFromS(t))
            v->FuRenGaiList = *l;
        else
            fail("FuRenGai");
    }
    setIf("FuYouhaoDuRenI", v->FuYouhaoDuRenI);
    v->FuYouhaoDu = num("FuYouhaoDu");
    setIf("FuMenpaiI", v->FuMenpaiI);
    v->FuMenpaiGuanxi = num("FuMenpaiGuanxi");
    v->FuIsDie = h.QueryBoolInt(kTable, "FuIsDie", zid);
    if (std::string t = str("WeiRenGai"); t != "None") {
        if (auto l = z.GetGaiSXFromS(t))
            v->WeiRenGaiList = *l;
        else
            fail("WeiRenGai");
    }

    // the time window, once every column is read
    if (v->JQType == ZEJQType::Yiban || (v->JQType == ZEJQType::Zhu && v->TimeI >= 1)) {
        v->TPinglvI = 0;
        // A month counts as 30 days, numbered from 1 across the year: TimeI 1 gives days 1 to 30,
        // TimeI 3 gives 61 to 90.
        v->TQi = v->TimeI * 30 - 29;
        v->TJieshu = v->TimeI * 30;
    }
    // The contests have fixed day windows. These three lines must follow the month calculation,
    // since they overwrite whatever it set for the same event.
    if (zid == ShijianId::MidYearContest) v->TPinglvI = -1, v->TQi = 155, v->TJieshu = 175;
    if (zid == ShijianId::YearEndContest) v->TPinglvI = -1, v->TQi = 335, v->TJieshu = 355;
    if (zid == ShijianId::SectContest) v->TPinglvI = -2, v->TQi = 15, v->TJieshu = 25;
    h.SQLiteClose();

    if (bad) {
        engine::Log::Error("FShijian: event {} has a malformed column {}; the event is left out", zid,
                           badColumn);
        return nullptr;
    }
    // Copied before Biao is assigned, so the snapshot does not point to itself or back to v. The
    // copy is shallow: the lists are separate, but the items behind their pointers are shared with
    // v.
    auto biao = std::make_shared<Shijian>(*v);
    v->Biao = biao;
    return v;
}

// Both pointers must be set. Each call appends without looking for duplicates, so handing over the
// same person twice lists them twice on both sides.
Sp<Shijian> FShijian::FeiJuqing(const Sp<Shijian>& v, const Sp<DRen>& ren) {
    v->SRenList.push_back(ren->Zid);
    v->DZhandouRenList.push_back(ren);
    return v;
}

Sp<Shijian> FShijian::FeiJuqing(const Sp<Shijian>& v, int renZid) {
    // An unknown id leaves the record untouched: the person becomes neither participant nor
    // opponent.
    if (const Sp<DRen>* r = CunD::RenDic.Find(renZid)) return FeiJuqing(v, *r);
    return v;
}

Sp<Shijian> FShijian::FeiJuqingNoFight(const Sp<Shijian>& v, const Sp<DRen>& ren) {
    v->SRenList.push_back(ren->Zid);
    return v;
}

Sp<Shijian> FShijian::FeiJuqing(const Sp<Shijian>& v, const std::vector<int>& renZids,
                                const std::vector<int>& fightZids) {
    // Replaces the earlier participants, whereas opponents already in DZhandouRenList stay and new
    // ones are added behind them. The ids in renZids are taken unchecked; only fighters are looked
    // up.
    v->SRenList = {0};
    v->SRenList.insert(v->SRenList.end(), renZids.begin(), renZids.end());
    for (int id : fightZids)
        if (const Sp<DRen>* r = CunD::RenDic.Find(id)) v->DZhandouRenList.push_back(*r);
    return v;
}

// The dictionary's order decides, not the nearest month. With month 4 and events in months 3, 6
// and 4, in that order and none done, it returns the one for month 6. Null entries are skipped.
Sp<Shijian> FShijian::FirstDue(const engine::Dic<int, Sp<Shijian>>& dic, int month) {
    for (const auto& [id, sj] : dic)
        if (sj && !CunD::ShijianZidDic.ContainsKey(id) && sj->TimeI >= month) return sj;
    return nullptr;
}
