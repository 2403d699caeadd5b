// The event factory: columns into fields, the time windows, absent values, malformed rows, and
// the cache's guarded lookup of events the preload does not keep.
#include "world/FShijian.h"

#include <gtest/gtest.h>

#include "data/Ids.h"
#include "data/ZFun.h"
#include "support/WorldTest.h"

using testsupport::WorldTest;

namespace {

// Rows are inserted as the world starts, and the tests then read the events the preload built from
// them, the factory's answer for an unknown id, and one event run to its good result. Whether a
// row reaches the cache matters as much as its fields, because a bad row or a dropped main-plot
// row is simply absent there, and code that looks it up has to cope.
class FShijianTest : public WorldTest {};

TEST_F(FShijianTest, ColumnsWindowsAndAbsentValues) {
    StartWorld(R"(
        INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, NpcZidList, TimeI, DuihuaS, XuanzeS, JiaXuanzeIndex,
                             ZDChufaType, ZDChufaXuanI, ZDDiXuhaoS, ZhengYinliang)
            VALUES (30001, 1, '月事', '说明', '5||7|', 3, '1^你好|0^<1>，幸会', 'A|B', 1, 'Xuanxiang', 0, '5|7', 80);
        INSERT INTO Shijian (Zid, JQType, Name, TimeI, ZDIsOnlyP, FuIsDie) VALUES (30002, 0, '主线', 0, 1, 1);
        INSERT INTO Shijian (Zid, JQType, Name, TimeI) VALUES (11401, 1, '小较', 9);
    )");
    auto& cache = LinS::DD().PreShijianDic;
    ASSERT_TRUE(cache.ContainsKey(30001));
    const Shijian& y = *cache.At(30001);
    // Empty pieces of '5||7|' are skipped and 0 is put in front, while the rival list at
    // DZDZidList gets no 0.
    EXPECT_EQ(y.SRenList, (std::vector<int>{0, 5, 7}));
    EXPECT_EQ(y.Miaoshu, "说明（多等两三日或许就会遇到）");
    // TimeI 3 becomes a window of running days: (3 - 1) * 30 + 1 = 61 to 3 * 30 = 90, with mode 0.
    EXPECT_EQ(y.TPinglvI, 0);
    EXPECT_EQ(y.TQi, 61);
    EXPECT_EQ(y.TJieshu, 90);
    ASSERT_EQ(y.DuihuaSList.size(), 2u);
    EXPECT_EQ(y.DuihuaSList[1]->Second, "<1>，幸会");
    EXPECT_EQ(y.XuanzeSList, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(y.ZDChufaType, ZETaskZDChufaType::Xuanxiang);
    EXPECT_EQ(y.DZDZidList, (std::vector<int>{5, 7}));
    EXPECT_FALSE(y.IsDantiao);  // ZDIsOnlyP absent: the party fights
    // Absent columns do not share one default: these three relation values become -1, while the
    // two after them stay 0.
    EXPECT_EQ(y.ZhengMenpaiGuanxi, -1);
    EXPECT_EQ(y.FuYouhaoDu, -1);
    EXPECT_EQ(y.FuMenpaiGuanxi, -1);
    EXPECT_EQ(y.ZhengYouhaoDuRenI, 0);
    EXPECT_EQ(y.WPYinliang, 0);
    ASSERT_TRUE(y.Biao);
    EXPECT_EQ(y.Biao->ZhengYinliang, 80);

    const Shijian& z = *cache.At(30002);
    EXPECT_TRUE(z.IsDantiao);
    EXPECT_TRUE(z.FuIsDie);
    EXPECT_EQ(z.TQi, 0);
    EXPECT_EQ(z.TJieshu, 0);
    const Shijian& x = *cache.At(ShijianId::SectContest);
    // TimeI 9 would give days 241 to 270, but this event gets days 15 to 25 of a month instead.
    EXPECT_EQ(x.TPinglvI, -2);
    EXPECT_EQ(x.TQi, 15);
    EXPECT_EQ(x.TJieshu, 25);
}

TEST_F(FShijianTest, AMissingRowGivesDefaultsAndAMalformedRowIsLeftOut) {
    StartWorld(R"(
        INSERT INTO Shijian (Zid, JQType, Name, NpcZidList) VALUES (30003, 1, '坏', '5|x');
        INSERT INTO Shijian (Zid, JQType, Name, ZDChufaType) VALUES (30004, 1, '坏', 'Nothing');
        INSERT INTO Shijian (Zid, JQType, Name) VALUES (30005, 1, '好');
    )");
    auto& cache = LinS::DD().PreShijianDic;
    // '5|x' holds a piece that is no number and 'Nothing' names no trigger type. Each costs only
    // its own row, as 30005 still loads.
    EXPECT_FALSE(cache.ContainsKey(30003));
    EXPECT_FALSE(cache.ContainsKey(30004));
    EXPECT_TRUE(cache.ContainsKey(30005));
    // An unknown id yields an object, not null, so a null check cannot tell it from a real event;
    // JQType -1 and the name "None" can.
    Sp<Shijian> missing = FShijian::GO().SCShijian(424242);
    ASSERT_TRUE(missing);
    EXPECT_EQ(static_cast<int>(missing->JQType), -1);
    EXPECT_EQ(missing->Name, "None");
    EXPECT_EQ(missing->Miaoshu, "None");
}

TEST_F(FShijianTest, ChainedStartOfAnEventThePreloadDroppedDoesNotCrash) {
    // main-plot rows up to 11200 are not cached: 10601 -> 10701 must find nothing and go on
    StartWorld(R"(
        INSERT INTO Shijian (Zid, JQType, Name, TimeI) VALUES (10601, 1, '前事', 0);
        INSERT INTO Shijian (Zid, JQType, Name, TimeI) VALUES (10701, 0, '后事', 0);
    )");
    auto& cache = LinS::DD().PreShijianDic;
    // 10601 is cached despite its low id because its JQType is 1; 10701 has type 0 and is dropped.
    ASSERT_TRUE(cache.ContainsKey(ShijianId::TempleInTheRain));
    EXPECT_FALSE(cache.ContainsKey(ShijianId::TemplePursuers));
    // The good result marks the event done and tries the follow-up. As that is not cached, the
    // current event must remain 10601.
    clock().DoShijian(cache.At(ShijianId::TempleInTheRain), -1);
    clock().JieguoZheng();
    EXPECT_EQ(clock().MeShijian->Zid, ShijianId::TempleInTheRain);
    EXPECT_TRUE(ZFun::GO().IsShijianDone(ShijianId::TempleInTheRain));
}

}  // namespace
