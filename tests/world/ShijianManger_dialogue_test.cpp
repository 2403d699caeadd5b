// The event scroll and the dialogue: line timings with and without the fast scroll, what the
// end of a dialogue and an option lead to, and the placeholders.
#include <gtest/gtest.h>

#include <functional>

#include "data/Ids.h"
#include "engine/Prefs.h"
#include "support/Concrete.h"
#include "support/WorldEvents.h"
#include "support/WorldTest.h"
#include "ui/world/OnDuihua.h"

using testsupport::CacheEvent;
using testsupport::Lines;
using testsupport::WorldTest;

namespace {

// Runs events through the manager and watches the scroll, the dialogue and the player's data.
// DoShijian starts an event: with XiaoguoList lines the scroll unrolls first and the dialogue
// follows the last line; without them the dialogue opens at once, unless the event's condition
// failed. BtnNext or a chosen option then leads to the ending, which can load a scene or a fight
// and record the event in ShijianZidDic. The timing tests step with At, which keeps its own clock
// from zero, so DoShijian must come right before the first At and no other time step may be mixed
// in.
class Scroll : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld();
    }
    int Rows() { return clock().JZZiParent->childCount(); }
    bool DialogueShown() { return Concrete<OnDuihua>(smf().Duihua)->gameObject()->activeSelf(); }
    // Four scroll lines show that the spacing holds over several rows, and the one dialogue line
    // gives the scroll something to hand over to.
    Sp<Shijian> PlotWithFourLines() {
        auto sj = CacheEvent(12000, ZEJQType::Zhu, "风起");
        sj->XiaoguoList = {"一", "二", "三", "四"};
        sj->DuihuaSList = Lines({{1, "话"}});
        return sj;
    }
    /// Steps to `t` seconds after the start.
    void At(float t) {
        // Seconds steps by a difference, so the times given to At must rise within a test.
        Seconds(t - elapsed_);
        elapsed_ = t;
    }
    float elapsed_ = 0;
};

TEST_F(Scroll, LinesOneThreeSecondsApartAfterTheUnrolling) {
    clock().DoShijian(PlotWithFourLines(), -1);
    EXPECT_TRUE(clock().JuanzhouOB->activeSelf());
    EXPECT_FALSE(LinS::DD().IsCanMove);
    EXPECT_EQ(clock().TJZTitle, "风起");
    struct Check {
        float t;
        // Each pair of times lies 0.2 s either side of an expected moment: rows at about 3, 6, 9
        // and 12 s, the dialogue at about 15 s. A change to the unrolling time shifts them all.
        int rows;
    } checks[] = {{2.8f, 0}, {3.2f, 1}, {5.8f, 1}, {6.2f, 2}, {9.2f, 3}, {12.2f, 4}};
    for (auto c : checks) {
        At(c.t);
        EXPECT_EQ(Rows(), c.rows) << "at " << c.t << " s";
    }
    At(14.8f);
    EXPECT_FALSE(DialogueShown());
    At(15.2f);
    EXPECT_TRUE(DialogueShown());
    EXPECT_TRUE(LinS::DD().IsCanMove == false);  // the dialogue holds the player again
}

TEST_F(Scroll, TheFastScrollShowsALineEveryFifthOfASecond) {
    // Set before the event starts, so that the whole scroll runs at the fast pace.
    engine::Prefs::SetInt("JuanzhuJiasu", 1);
    clock().DoShijian(PlotWithFourLines(), -1);
    struct Check {
        float t;
        int rows;
    } checks[] = {{2.1f, 0}, {2.3f, 1}, {2.5f, 2}, {2.7f, 3}, {2.9f, 4}};
    for (auto c : checks) {
        At(c.t);
        EXPECT_EQ(Rows(), c.rows) << "at " << c.t << " s";
    }
    At(3.7f);
    EXPECT_FALSE(DialogueShown());
    At(3.95f);
    EXPECT_TRUE(DialogueShown());
}

TEST_F(Scroll, APlotEventWithoutDialogueIsFinishedAtTheScrollsEndAndLoadsItsSceneOnce) {
    auto sj = CacheEvent(12001, ZEJQType::Zhu);
    sj->XiaoguoList = {"一"};
    sj->ToScene = "CJChangan";
    clock().DoShijian(sj, -1);
    // The line appears at about 3 s and the scroll ends about 3 s later, so 7 s is past the end.
    // Comparing the whole load log also catches a second load.
    Seconds(7);
    EXPECT_EQ(smf().SceneLoadLog, (std::vector<std::string>{"CJChangan"}));
    EXPECT_FALSE(clock().JuanzhouOB->activeSelf());
    EXPECT_TRUE(LinS::DD().IsCanMove);
}

TEST_F(Scroll, DialogueEndsInSuccessOnceAndAPlotSceneLoadsOnce) {
    auto sj = CacheEvent(12002, ZEJQType::Zhu);
    // Speaker 0 is the player and -1 the narration. The first line is on screen as soon as the
    // dialogue opens, so two calls of BtnNext finish it.
    sj->DuihuaSList = Lines({{0, "走吧"}, {-1, "众人离去"}});
    sj->ToScene = "CJChangan";
    sj->ZhengYinliang = 1;
    clock().DoShijian(sj, -1);
    ASSERT_TRUE(DialogueShown());
    EXPECT_EQ(Concrete<OnDuihua>(smf().Duihua)->Kind, ZEDuihuaType::Player);
    Concrete<OnDuihua>(smf().Duihua)->BtnNext();
    EXPECT_EQ(Concrete<OnDuihua>(smf().Duihua)->Kind, ZEDuihuaType::Pangbai);
    Concrete<OnDuihua>(smf().Duihua)->BtnNext();
    EXPECT_FALSE(DialogueShown());
    EXPECT_EQ(smf().SceneLoadLog, (std::vector<std::string>{"CJChangan"}));
    EXPECT_TRUE(CunD::ShijianZidDic.ContainsKey(12002));
}

TEST_F(Scroll, TheTriggerOptionTakesTheCostsAndOtherOptionsDoNothing) {
    auto sj = CacheEvent(40010);
    sj->DuihuaSList = Lines({{1, "买吗？"}});
    sj->JiaXuanzeIndex = 0;
    sj->XuanzeSList = {"买", "不买"};
    sj->ZDChufaXuanI = 0;
    sj->WPYinliang = 30;
    CunD::PYinliang = 100;
    clock().DoShijian(sj, -1);
    EXPECT_EQ(CunD::PYinliang, 100);  // an option line defers the costs
    ASSERT_EQ(Concrete<OnDuihua>(smf().Duihua)->Options.size(), 2u);
    EXPECT_TRUE(Concrete<OnDuihua>(smf().Duihua)->IsInXuanze);
    Concrete<OnDuihua>(smf().Duihua)->BtnNext();  // blocked while options show
    EXPECT_TRUE(DialogueShown());
    clock().JieshouDuihuaXuan(1);
    EXPECT_EQ(CunD::PYinliang, 100);
    EXPECT_FALSE(CunD::ShijianZidDic.ContainsKey(40010));
    // The refusal took nothing and left no record, so the same event can start again. Option 0
    // then takes the 30, leaving 70 of 100.
    clock().DoShijian(sj, -1);
    clock().JieshouDuihuaXuan(0);
    EXPECT_EQ(CunD::PYinliang, 70);
    EXPECT_TRUE(CunD::ShijianZidDic.ContainsKey(40010));
}

TEST_F(Scroll, SparringStartsABiwuBattleAgainstThePartner) {
    AddRen(57, "对手");
    auto sj = CacheEvent(ShijianId::Sparring, ZEJQType::Npc);
    sj->SRenList = {0, 57};
    clock().DoShijian(sj, -1);
    Concrete<OnDuihua>(smf().Duihua)->BtnNext();
    // The second step ends the dialogue, and that end loads the fight. Participant 57 becomes the
    // single opponent and is kept in bwRenZid.
    Concrete<OnDuihua>(smf().Duihua)->BtnNext();
    EXPECT_EQ(smf().FightLoadCount, 1);
    EXPECT_EQ(LinS::DD().CFFightType, ZECFFightType::Biwu);
    EXPECT_EQ(clock().bwRenZid, 57);
    ASSERT_EQ(LinS::DD().DRenList.size(), 1u);
    EXPECT_TRUE(sj->DZhandouRenList.empty());  // the battle took the event's own sides
}

TEST_F(Scroll, PlaceholdersAreFilledWhereTheirPersonExists) {
    AddRen(57, "张三");
    auto sj = CacheEvent(40011);
    sj->SRenList = {0, 57};
    clock().MeShijian = sj;
    // The number is a position in SRenList, not a person's id: <1> leads to 57 and his name, <0>
    // is the player and reads 你, and <2> has no participant and stays as written.
    EXPECT_EQ(clock().TihuanString("<1>与<1>，<0>，<2>"), "张三与张三，你，<2>");
    clock().MeShijian = std::make_shared<Shijian>();
    EXPECT_EQ(clock().TihuanString("<1>"), "<1>");
}

TEST_F(Scroll, ASpeakerBeyondTheParticipantsIsTakenAsAPersonId) {
    AddRen(3, "路人丙");
    auto sj = CacheEvent(40012);
    sj->SRenList = {0, 57};
    // With two participants, positions 0 and 1 are taken, so speaker 3 is looked up as person 3.
    sj->DuihuaSList = Lines({{3, "咦"}});
    clock().DoShijian(sj, -1);
    EXPECT_EQ(Concrete<OnDuihua>(smf().Duihua)->RenZid, 3);
    EXPECT_EQ(Concrete<OnDuihua>(smf().Duihua)->RenName, "路人丙");
}

TEST_F(Scroll, TheMastersTrialEndsInLeavingTheSectEveryWay) {
    struct Case {
        const char* how;
        std::function<void(ShijianManger&)> end;
        std::string notice;
    } cases[] = {
        {"refused", [](ShijianManger& c) { c.IsTiaojianOK = false, c.DuihuaOver(); },
         "你离开师门，由于不讨师傅喜欢，并未获得武学传授"},
        {"lost", [](ShijianManger& c) { c.JieshouFightOver(false); },
         "你没有通过师傅的考验，没有获得门派绝学，垂头丧气的离开了山门。"},
        {"won", [](ShijianManger& c) { c.JieshouFightOver(true); },
         "你通过了师傅的考验，获得门派高阶武学后，拜别掌门，下山而去。"},
    };
    for (const Case& c : cases) {
        // Each ending takes the player off the roster, so the sect is built anew with the player
        // in it before the next case.
        CunD::MenpaiDic.Clear();
        DMenpai& wd = AddMenpai(ZEMenpai::Wudang, {0});
        auto sj = CacheEvent(ShijianId::MastersTest, ZEJQType::Zhu, "出师");
        sj->ZDChufaType = ZETaskZDChufaType::JieshuDH;
        clock().MeShijian = sj;
        // The refused case sets this to false, so it is put back before each ending.
        clock().IsTiaojianOK = true;
        smf().TishiLog.clear();
        // The refusal goes through the end of the dialogue, the other two through the result of
        // the fight; all three must leave the sect and record the event.
        c.end(clock());
        EXPECT_EQ(player().Menpai, ZEMenpai::None) << c.how;
        EXPECT_TRUE(wd.RenList.empty()) << c.how;
        EXPECT_TRUE(wd.RenZidList.empty()) << c.how;
        EXPECT_TRUE(Told(c.notice)) << c.how;
        EXPECT_TRUE(CunD::ShijianZidDic.ContainsKey(ShijianId::MastersTest)) << c.how;
    }
}

TEST_F(Scroll, AScrollWithNothingToShowOrNothingAfterItNeverHoldsThePlayer) {
    // the master's trial failed, with failure lines but no scroll lines: the lines follow the
    // unrolling instead of the player being held for good
    AddRen(57, "师父");
    DMenpai& wd = AddMenpai(ZEMenpai::Wudang, {0, 57});
    wd.Zhangmen = 57;
    auto sj = CacheEvent(ShijianId::MastersTest, ZEJQType::Zhu);
    sj->DuihuaSList = Lines({{1, "来吧"}});
    sj->NoDuihuaSList = Lines({{1, "你还差得远"}});
    clock().DoShijian(sj, -1);
    EXPECT_FALSE(clock().IsTiaojianOK);
    Seconds(5.2f);
    ASSERT_TRUE(DialogueShown());
    // The condition failed, so NoDuihuaSList is spoken in place of DuihuaSList.
    EXPECT_EQ(Concrete<OnDuihua>(smf().Duihua)->Text, "你还差得远");

    // a plot scroll with neither dialogue nor scene: it is taken off the screen at its end
    auto bare = CacheEvent(12002, ZEJQType::Zhu);
    bare->XiaoguoList = {"一"};
    // Time counts afresh from this start: the line is up by about 3 s, the scroll still stands at
    // 5 s and is gone by 7.2 s. With no dialogue or scene to follow, its own end has to release
    // the player.
    clock().DoShijian(bare, -1);
    Seconds(5);
    EXPECT_TRUE(clock().JuanzhouOB->activeSelf());
    Seconds(2.2f);
    EXPECT_FALSE(clock().JuanzhouOB->activeSelf());
    EXPECT_TRUE(LinS::DD().IsCanMove);
}

}  // namespace
