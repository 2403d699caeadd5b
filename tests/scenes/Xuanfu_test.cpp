// The HUD's event tracker: which lines show, their texts, and the beginner steps.
#include "scenes/Xuanfu.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/Shijian.h"
#include "data/ZFun.h"
#include "support/Concrete.h"
#include "support/WorldTest.h"

using testsupport::WorldTest;

namespace {

// Starts a world with nothing to track, so that a line that shows was put there by the test
// itself. Each test sets the day and the events, then reads the texts and flags the HUD keeps
// rather than the widgets that draw them.
class Tracker : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld();
        LinS& dd = LinS::DD();
        dd.PreZhuShijianDic.Clear();
        dd.PreYibanShijianDic.Clear();
        dd.PreShijianDic.Clear();
        dd.QingbaoToMenpai = ZEMenpai::None;
        dd.YunbiaoToMenpai = ZEMenpai::None;
        dd.QYZid = 0;
        CunD::ShijianZidDic.Clear();
        // 999 is the value the counter takes once the last beginner step is done, so the beginner
        // line stays out of tests that are not about it.
        CunD::NewbieI = 999;
    }
    // Files one shared record both in the list the tracker line reads and in PreShijianDic. The
    // beginner test passes PreShijianDic itself, and then the second Set merely repeats the first.
    Sp<Shijian> Event(engine::Dic<int, Sp<Shijian>>& dic, int zid, int month, int end,
                      const std::string& text) {
        auto sj = std::make_shared<Shijian>();
        sj->Zid = zid;
        sj->TimeI = month;
        sj->TJieshu = end;
        sj->Miaoshu = text;
        dic.Set(zid, sj);
        LinS::DD().PreShijianDic.Set(zid, sj);
        return sj;
    }
    // Recomputes the tracker before handing it over, so a test can change the world and read the
    // result in one expression. A reference kept from an earlier call shows the fields as the last
    // refresh left them.
    Xuanfu& hud() {
        Concrete<Xuanfu>(smf().Xuanfu)->ReAndShowXuanfu();
        return *Concrete<Xuanfu>(smf().Xuanfu);
    }
};

// Event 101 closed on day 60, before day 65, and 102 is recorded as done, so the line falls to
// 103. That one starts two months ahead and still shows, with 150 - 65 = 85 days to its end.
TEST_F(Tracker, MainLineSkipsDoneAndPastEventsAndCountsDaysToTheWindowsEnd) {
    CunD::JHTime = 65;  // month 3
    auto& zhu = LinS::DD().PreZhuShijianDic;
    Event(zhu, 101, 2, 60, "过去的事件");
    Event(zhu, 102, 3, 90, "已经做完");
    Event(zhu, 103, 5, 150, "一二三四五六七八九十一二");  // exactly 12 characters
    CunD::ShijianZidDic.Set(102, true);
    Xuanfu& x = hud();
    EXPECT_TRUE(x.XFZhuShown);
    EXPECT_EQ(x.TXFZhuShengyu, "85天");
    EXPECT_EQ(x.TXFZhu, "一二三四五六七八九十一二");
    EXPECT_FALSE(x.XFYibanShown);
    EXPECT_TRUE(x.XFAllShown);

    // Thirteen characters, one over the limit: the first twelve stay and "..." replaces the rest.
    // The twelve of event 103 above were shown whole.
    Event(LinS::DD().PreYibanShijianDic, 201, 3, 89, "一二三四五六七八九十一二三");
    EXPECT_EQ(hud().TXFYiban, "一二三四五六七八九十一二...");

    // With 103 done as well, no main event is left and the line hides.
    CunD::ShijianZidDic.Set(103, true);
    EXPECT_FALSE(hud().XFZhuShown);
}

TEST_F(Tracker, ErrandAdventureAndChapterLines) {
    LinS& dd = LinS::DD();
    dd.QingbaoToMenpai = ZEMenpai::Wudang;
    dd.YunbiaoToMenpai = ZEMenpai::Shaolin;
    EXPECT_EQ(hud().TXFXing, "掌门吩咐送情报至 武当派掌门手中。");  // the intelligence errand wins
    dd.QingbaoToMenpai = ZEMenpai::None;
    EXPECT_EQ(hud().TXFXing, "镖局要求红货送到 少林寺掌门手中。");
    dd.YunbiaoToMenpai = ZEMenpai::None;
    EXPECT_FALSE(hud().XFXingShown);
    EXPECT_FALSE(hud().XFAllShown);

    dd.QYZid = 2;
    EXPECT_EQ(hud().TXFQiyu, "传闻高昌迷宫齐聚武林中人！据说有高人武学宝典出世！");
    dd.QYZid = 7;  // an unknown rumour keeps the text it had
    EXPECT_TRUE(hud().XFQiyuShown);
    EXPECT_EQ(hud().TXFQiyu, "传闻高昌迷宫齐聚武林中人！据说有高人武学宝典出世！");

    // Each pair of days sits on the two sides of a chapter's edge: 180 still belongs to the first
    // chapter and 181 opens the second, and likewise 540 and 541, then 1800 and 1801.
    struct Case {
        int day;
        const char* title;
    } cases[] = {{180, "第一章  拜师学艺"}, {181, "第二章  游历江湖"},  {540, "第二章  游历江湖"},
                 {541, "第三章  兵荒马乱"}, {1800, "第四章  争锋天下"}, {1801, "第五章  梦一场"}};
    for (const Case& c : cases) {
        CunD::JHTime = c.day;
        EXPECT_EQ(hud().TXFZhangjie, c.title) << c.day;
    }
}

// The text of a step is looked up by event id 90100 + step, so step 3 reads event 90103. Finishing
// a step counts only when it is the current one.
TEST_F(Tracker, BeginnerStepsCountInOrderAndShowByChapter) {
    for (int step = 1; step <= 11; ++step)
        Event(LinS::DD().PreShijianDic, 90100 + step, -1, 0, "第" + std::to_string(step) + "步");
    CunD::NewbieI = 2;
    CunD::JHTime = 10;  // chapter 1
    // Fetched without the refreshing hud(), since the expectations below also check that
    // JieshouWanchengNewbie redraws the tracker itself.
    Xuanfu& x = *Concrete<Xuanfu>(smf().Xuanfu);
    x.JieshouWanchengNewbie(3);  // out of order: nothing
    EXPECT_EQ(CunD::NewbieI, 2);
    x.JieshouWanchengNewbie(2);
    EXPECT_EQ(CunD::NewbieI, 3);
    EXPECT_TRUE(x.XFNewbieShown);
    EXPECT_EQ(x.TXFNewbie, "第3步");
    EXPECT_FALSE(x.XFAllShown);  // the beginner line alone keeps the tracker hidden

    // Step 7 shows on day 10 but step 8 waits for the second chapter. Step 10 is still hidden on
    // day 200 and shows on day 600, and step 11 is gone again by day 1100.
    struct Case {
        int step, day;
        bool shown;
    } cases[] = {{7, 10, true},    {8, 10, false},  {8, 200, true},  {9, 600, true},
                 {10, 200, false}, {10, 600, true}, {11, 600, true}, {11, 1100, false}};
    for (const Case& c : cases) {
        CunD::NewbieI = c.step;
        CunD::JHTime = c.day;
        EXPECT_EQ(hud().XFNewbieShown, c.shown) << c.step << " on day " << c.day;
    }

    // The last step does not count on to 12: the counter jumps to 999 and the line hides.
    CunD::NewbieI = 11;
    x.JieshouWanchengNewbie(11);
    EXPECT_EQ(CunD::NewbieI, 999);
    EXPECT_FALSE(x.XFNewbieShown);
}

}  // namespace

namespace {

// The order inside RefreshMain matters here: the text is written from the raw -30, then HP is
// raised to 0. The player's record is therefore changed by a refresh, not just read.
TEST_F(Tracker, StatusBarShowsThePlayerAndRaisesNegativeHealthAfterShowingIt) {
    DRen& p = player();
    p.Menpai = ZEMenpai::Emei;
    p.Level = 12;
    p.HP = -30;
    p.HPUP = 1000;
    p.Neili = 250;
    p.NeiliUP = 1000;
    CunD::PYinliang = 321;
    CunD::JHTime = 100;  // chapter 1: the ladder is closed
    CunD::Nandu = 3;
    Xuanfu& x = *Concrete<Xuanfu>(smf().Xuanfu);
    x.RefreshMain();
    EXPECT_EQ(x.TMenpai, "峨眉派");
    EXPECT_EQ(x.TLevel, "12");
    EXPECT_EQ(x.THP, "-30/1000");
    EXPECT_EQ(p.HP, 0);
    EXPECT_FLOAT_EQ(x.HpBar, 0.f);
    EXPECT_FLOAT_EQ(x.MpBar, 0.25f);
    EXPECT_EQ(x.TYinliang, "321");
    EXPECT_EQ(x.TNanduShow, "大侠");
    EXPECT_EQ(x.NanduColor, ZEColor::Purple);
    EXPECT_FALSE(x.BtnTiantiInteractable);

    // Day 600 lies in the third chapter, which opens the ladder. A difficulty outside the known
    // ones leaves the label from the refresh before, so the text still reads as it did for 3.
    CunD::Nandu = 9;  // unknown: the text stays
    CunD::JHTime = 600;
    x.RefreshMain();
    EXPECT_EQ(x.TNanduShow, "大侠");
    EXPECT_TRUE(x.BtnTiantiInteractable);
}

}  // namespace
