/*
 * Turns one row of the plot table into a JQZhu record. SCZhu first proves that the row exists,
 * then reads column by column through small lambdas that share the open helper, the new record and
 * one badColumn string. List texts go through the ZFun parsers. A parse failure is only noted
 * while reading goes on; the verdict falls after the connection is closed, so the caller gets a
 * finished record or null.
 */
#include "world/FJuqing.h"

#include "data/SQLiteHelper.h"
#include "data/Singleton.h"
#include "data/ZFun.h"
#include "engine/Log.h"

FJuqing& FJuqing::GO() { return Singleton<FJuqing>::Get(); }

namespace {
constexpr const char* kTable = "JQZhu";
}

Sp<JQZhu> FJuqing::SCZhu(int zid) {
    SQLiteHelper h;
    // Reading the key back is the existence test: a missing row does not return its own id.
    // Without it an unknown zid would yield a record of plain defaults.
    if (h.QueryInt(kTable, "Zid", zid) != zid) {
        h.SQLiteClose();
        engine::Log::Error("FJuqing: no plot step {} in table {}", zid, kTable);
        return nullptr;
    }
    auto v = std::make_shared<JQZhu>();
    ZFun& z = ZFun::GO();
    std::string badColumn;
    // Keeps the first failing column only, so the log names where the trouble starts even when
    // later columns fail too.
    auto fail = [&](const char* column) {
        if (badColumn.empty()) badColumn = column;
    };
    auto str = [&](const char* c) { return h.QueryString(kTable, c, zid); };
    auto num = [&](const char* c) { return h.QueryInt(kTable, c, zid); };
    // The query reports an absent value as -1, so -1 leaves the default standing: an empty QianZid
    // stays 0, an empty YQYouhaoRenI stays -1.
    auto setIf = [&](const char* c, int& field) {
        int n = num(c);
        if (n != -1) field = n;
    };
    // a list column: parsed unless "None"; a text that does not parse marks the row bad
    auto list = [&](const char* c, auto parse, auto& field) {
        std::string t = str(c);
        if (t == "None") return;
        if (auto l = parse(t))
            field = *l;
        else
            fail(c);
    };

    v->Zid = zid;
    v->Name = str("Name");
    v->Miaoshu = str("Miaoshu");
    // The player, number 0, must be the first participant, because the change lists refer to
    // participants by index.
    v->SRenList.push_back(0);
    // Stored as read, so a step without a month carries -1 and not the default 0.
    v->Time = num("Time");
    setIf("QianZid", v->QianZid);
    setIf("WPYinliang", v->WPYinliang);
    setIf("WPJinyuan", v->WPJinyuan);
    setIf("YQYouhaoRenI", v->YQYouhaoRenI);
    setIf("YQYouhaoDu", v->YQYouhaoDu);
    setIf("JiaXuanzeIndex", v->JiaXuanzeIndex);
    setIf("ZDChufaXuanI", v->ZDChufaXuanI);
    setIf("ZhengYinliang", v->ZhengYinliang);
    setIf("ZhengJinyuan", v->ZhengJinyuan);
    setIf("ZhengYouhaoDuRenI", v->ZhengYouhaoDuRenI);
    setIf("ZhengMenpaiI", v->ZhengMenpaiI);
    setIf("FuYinliang", v->FuYinliang);
    setIf("FuJinyuan", v->FuJinyuan);
    setIf("FuYouhaoDuRenI", v->FuYouhaoDuRenI);
    setIf("FuMenpaiI", v->FuMenpaiI);
    // these four keep an absent value as -1
    v->ZhengYouhaoDu = num("ZhengYouhaoDu");
    v->ZhengMenpaiGuanxi = num("ZhengMenpaiGuanxi");
    v->FuYouhaoDu = num("FuYouhaoDu");
    v->FuMenpaiGuanxi = num("FuMenpaiGuanxi");

    list(
        "PYQList", [&](const std::string& t) { return z.GetRenSXYaoqiuFromS(t); }, v->PYQList);
    // This parser's result is stored directly; unlike the list columns it has no failure branch.
    if (std::string t = str("XiaoguoS"); t != "None") v->XiaoguoList = z.GetXiaoguoListFromS(t);
    if (std::string t = str("Scene"); t != "None") v->Scene = t;
    list(
        "DuihuaS", [&](const std::string& t) { return z.GetDuihuaListFromS(t); }, v->DuihuaSList);
    list(
        "NoDuihuaS", [&](const std::string& t) { return z.GetDuihuaListFromS(t); }, v->NoDuihuaSList);
    list(
        "XuanzeS", [&](const std::string& t) { return z.GetXuanzeListFromS(t); }, v->XuanzeSList);
    if (std::string t = str("ZDChufaType"); t != "None" && !TryParseEnum(t, v->ZDChufaType))
        fail("ZDChufaType");
    v->IsDantiao = h.QueryBoolInt(kTable, "ZDIsOnlyP", zid);
    if (std::string t = str("ZDDiXuhaoS"); t != "None") {
        // Items after a bad one are still added, which is harmless because the noted column
        // discards the whole record below.
        for (const std::string& item : SplitListText(t, '|', true)) {
            int n;
            if (ParseDecimalInt(item, n))
                v->DZIList.push_back(n);
            else
                fail("ZDDiXuhaoS");
        }
    }
    list(
        "ZhengYao", [&](const std::string& t) { return z.GetYaoListFromS(t); }, v->ZhengYaoList);
    list(
        "ZhengZhuangbei", [&](const std::string& t) { return z.GetZhuangbeiListFromS(t); },
        v->ZhengZhuangbeiList);
    list(
        "ZhengTaskwupin", [&](const std::string& t) { return z.GetTaskwupinListFromS(t); },
        v->ZhengTaskwupinList);
    list(
        "ZhengMiji", [&](const std::string& t) { return z.GetMijiListFromS(t); }, v->ZhengMijiList);
    list(
        "ZhengRenGai", [&](const std::string& t) { return z.GetGaiSXFromS(t); }, v->ZhengRenGaiList);
    list(
        "FuRenGai", [&](const std::string& t) { return z.GetGaiSXFromS(t); }, v->FuRenGaiList);
    list(
        "ZhengMenpaiGai", [&](const std::string& t) { return z.GetMenpaiSXFromS(t); }, v->ZhengMenpaiGaiList);
    h.SQLiteClose();

    if (!badColumn.empty()) {
        engine::Log::Error("FJuqing: plot step {} has a malformed column {}; not built", zid, badColumn);
        return nullptr;
    }
    return v;
}
