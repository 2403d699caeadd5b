// What the hub tells the player: notice and gain/loss rows, the rumour ticker, the dialogue box
// with the speaker's portrait, and the timed interlude.
#include <gtest/gtest.h>

#include "data/ZFun.h"
#include "engine/Sound.h"
#include "engine/Ui.h"
#include "persons/ZRen.h"
#include "scenes/ChuanyanCS.h"
#include "support/Concrete.h"
#include "support/WorldTest.h"
#include "ui/world/OnDuihua.h"
#include "ui/world/TishiRight.h"
#include "ui/world/Xiaoxiang.h"
#include "ui/world/YanshiCS.h"

using testsupport::WorldTest;

namespace {

// Each test begins with a started world and speaks to the player through the hub, then reads the
// result from the components the hub filled. Expected colours are asked from the game's own
// palette, so a changed palette does not break the tests.
class Notices : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld();
    }
    // Destroyed rows may still hang in the column, so they are passed over, as is any child that
    // is no row. The order of the children is kept, which makes the last entry the newest notice.
    std::vector<TishiRight*> Rows(engine::GameObject* column) {
        std::vector<TishiRight*> out;
        for (auto& ch : column->children())
            if (!ch->IsDestroyed())
                if (auto* t = ch->GetComponent<TishiRight>()) out.push_back(t);
        return out;
    }
    engine::Color Ty(ZEColor c) { return ZFun::GO().GetTYColor(c); }
};

TEST_F(Notices, EachKindHasItsColourAndTitleAndOtherValuesShowNothing) {
    struct Case {
        int kind;
        ZEColor color;
        const char* title;
    } cases[] = {{0, ZEColor::Anlv, ""},     {1, ZEColor::Red, "错误"},  {2, ZEColor::Orange, "提示"},
                 {3, ZEColor::Cyan, "重要"}, {4, ZEColor::Anlv, "获取"}, {5, ZEColor::Anlv, "完成"},
                 {6, ZEColor::Gray, "失败"}};
    engine::GameObject* column = smf().TishiRightParent.get();
    // No frame runs in this loop, so the rows of earlier rounds remain and the new one is found at
    // the end of the column.
    for (const auto& c : cases) {
        int sounds = engine::Sound::CountPlayed("TishiYes");
        smf().Tishi("江湖传闻", static_cast<ZETishiType>(c.kind));
        auto rows = Rows(column);
        ASSERT_FALSE(rows.empty());
        TishiRight* row = rows.back();
        EXPECT_EQ(row->TZhengwen->text, "江湖传闻");
        // An empty title in the table means the title object must be hidden, as for kind 0; its
        // text and colour are then not looked at.
        EXPECT_EQ(row->TTitle->gameObject()->activeSelf(), *c.title != 0) << c.kind;
        if (*c.title) {
            EXPECT_EQ(row->TTitle->text, c.title);
            EXPECT_EQ(row->TTitle->color, Ty(c.color)) << c.kind;
        }
        EXPECT_EQ(engine::Sound::CountPlayed("TishiYes"), sounds + 1);
    }
    size_t before = Rows(column).size();
    int sounds = engine::Sound::CountPlayed("TishiYes");
    // 7 and -1 lie just outside the known kinds 0 to 6. They must add no row and play no sound.
    smf().Tishi("无", static_cast<ZETishiType>(7));
    smf().Tishi("无", static_cast<ZETishiType>(-1));
    EXPECT_EQ(Rows(column).size(), before);
    EXPECT_EQ(engine::Sound::CountPlayed("TishiYes"), sounds);
}

TEST_F(Notices, NoticeRowsStayFiveSecondsAndGainLinesSixEachOnItsOwnClock) {
    engine::GameObject* right = smf().TishiRightParent.get();
    engine::GameObject* left = smf().TishiLeftParent.get();
    smf().Tishi("一", ZETishiType::Tishi);
    // The first row starts at 0 s, the second row and the gain line at 1 s. So they are due to go
    // at 5, 6 and 7 s, and the checks at 5.1, 6.1 and 7.1 s each find just one of them gone.
    Seconds(1);
    smf().Tishi("二", ZETishiType::Tishi);
    smf().JLTishi("获得银两十");
    auto gain = Rows(left);
    ASSERT_EQ(gain.size(), 1u);
    EXPECT_EQ(gain[0]->TTitle->text, "盈亏");
    EXPECT_EQ(gain[0]->TTitle->color, Ty(ZEColor::Anlv));
    EXPECT_EQ(Rows(right).size(), 2u);
    EXPECT_EQ(Rows(right).back()->TZhengwen->text, "二");  // the newest row is last
    Seconds(4.1f);
    ASSERT_EQ(Rows(right).size(), 1u);
    EXPECT_EQ(Rows(right)[0]->TZhengwen->text, "二");
    Seconds(1);
    EXPECT_TRUE(Rows(right).empty());
    EXPECT_EQ(Rows(left).size(), 1u);
    Seconds(1);
    EXPECT_TRUE(Rows(left).empty());
}

TEST_F(Notices, TheTickerShowsEachLineTenSecondsFadingInOnlyTheFirstOfARun) {
    ChuanyanCS& t = *smf().ChuanyanCS;
    // The transparency is read afresh at every call, since the fade changes it from frame to
    // frame.
    auto alpha = [&] { return t.ShowOB->GetComponent<engine::UiGroup>()->alpha; };
    EXPECT_FALSE(t.ShowOB->activeSelf());
    smf().Chuanyan("少林方丈闭关", 0);
    // 0.3 s in, the first line is still fading. The two lines sent now must queue behind it
    // without replacing it or starting the fade again.
    Seconds(0.3f);
    smf().Chuanyan("武当掌门出游", 2);
    smf().Chuanyan("魔教作乱", 1);
    EXPECT_TRUE(t.ShowOB->activeSelf());
    EXPECT_EQ(t.TShow->text, "少林方丈闭关");
    EXPECT_EQ(t.TShow->color, Ty(ZEColor::White));
    EXPECT_GT(alpha(), 0);
    EXPECT_LT(alpha(), 1);  // fading in
    Seconds(2);
    EXPECT_FLOAT_EQ(alpha(), 1);
    Seconds(8);  // 10.3 s
    EXPECT_EQ(t.TShow->text, "武当掌门出游");
    EXPECT_EQ(t.TShow->color, Ty(ZEColor::Green));
    EXPECT_FLOAT_EQ(alpha(), 1);  // no fade for the next line
    Seconds(10);
    EXPECT_EQ(t.TShow->text, "魔教作乱");
    // Kind 1 is compared with a literal red and not with the palette's colour, which is why it is
    // missing from the colour table of the next test.
    EXPECT_EQ(t.TShow->color, (engine::Color{1, 0, 0, 1}));  // pure red
    // 29.8 s after the start the third line is still up; at 30.4 s its ten seconds are over and
    // the queue is empty, so the ticker closes. IsNewShow is set again then, and that makes the
    // next line fade in.
    Seconds(9.5f);
    EXPECT_TRUE(t.ShowOB->activeSelf());
    Seconds(0.6f);  // 30 s after the first: cut off
    EXPECT_FALSE(t.ShowOB->activeSelf());
    EXPECT_TRUE(t.IsNewShow);

    smf().Chuanyan("新的一轮", 3);  // a new run fades in again
    Seconds(0.5f);
    EXPECT_LT(alpha(), 1);
    EXPECT_EQ(t.TShow->color, Ty(ZEColor::Orange));
}

TEST_F(Notices, TickerColoursByKindAndOtherKindsAreDropped) {
    struct Case {
        int kind;
        ZEColor color;
    } cases[] = {{0, ZEColor::White},   {2, ZEColor::Green},   {3, ZEColor::Orange},
                 {4, ZEColor::Tianlan}, {5, ZEColor::Tianlan}, {6, ZEColor::Gray}};
    for (const auto& c : cases) {
        engine::Color got;
        // The colour comes back through the second argument and the result tells whether the kind
        // is known. Kinds 4 and 5 share one colour.
        ASSERT_TRUE(SceneMangerFun::ChuanyanColor(c.kind, got));
        EXPECT_EQ(got, Ty(c.color)) << c.kind;
    }
    engine::Color got;
    EXPECT_FALSE(SceneMangerFun::ChuanyanColor(7, got));
    // A line of an unknown kind must be dropped before it reaches either the log or the ticker's
    // queue.
    smf().Chuanyan("无", 9);
    EXPECT_TRUE(smf().ChuanyanLog.empty());
    EXPECT_TRUE(smf().ChuanyanCS->XiaoxiList.empty());
}

TEST_F(Notices, TheDialogueBlocksClicksAndItsPortraitOutlivesIt) {
    DRen& r = AddRen(57, "张三");
    // The model text is set on the world's own record before the dialogue opens, because the
    // portrait's figure is built from that record.
    r.MoxingS = "M01020351";
    smf().ShowDuihua(ZEDuihuaType::Npc, 57, "你好", nullptr);
    EXPECT_TRUE(LinS::DD().IsNoDian);
    EXPECT_TRUE(Concrete<OnDuihua>(smf().Duihua)->gameObject()->activeSelf());
    EXPECT_EQ(Concrete<OnDuihua>(smf().Duihua)->RenName, "张三");
    Xiaoxiang& x = *Concrete<Xiaoxiang>(smf().Xiaoxiang);
    EXPECT_TRUE(x.gameObject()->activeSelf());
    EXPECT_EQ(x.NowZid, 57);
    ASSERT_TRUE(x.Figure);
    EXPECT_EQ(x.Figure->Ren.get(), &r);
    EXPECT_EQ(x.Figure->gameObject()->layer, Xiaoxiang::kLayer);
    ZRen* first = x.Figure.get();

    // The figures are compared by address: a second line from the same speaker must keep the very
    // same object.
    smf().ShowDuihua(ZEDuihuaType::Npc, 57, "再见", nullptr);  // the same speaker: not rebuilt
    EXPECT_EQ(x.Figure.get(), first);

    // Closing the dialogue lets clicks through again and hides the box, but the portrait stays
    // until it is closed by its own call.
    smf().CloseDuihua();
    EXPECT_FALSE(LinS::DD().IsNoDian);
    EXPECT_FALSE(Concrete<OnDuihua>(smf().Duihua)->gameObject()->activeSelf());
    EXPECT_TRUE(x.gameObject()->activeSelf());
    smf().CloseXiaoxiang();
    EXPECT_FALSE(x.gameObject()->activeSelf());

    smf().ShowDuihua(ZEDuihuaType::Pangbai, 999, "风声", nullptr);  // nobody of the world
    // The id is noted even though no person has it, while the figure of the earlier speaker must
    // be gone.
    EXPECT_EQ(x.NowZid, 999);
    EXPECT_FALSE(x.Figure);
}

TEST_F(Notices, APortraitByRecordIsAlwaysRebuiltAndKeepsTheIdShown) {
    DRen& r = AddRen(57, "张三");
    r.MoxingS = "M01020351";
    smf().ShowXiaoxiang(57);
    auto stranger = std::make_shared<DRen>();
    stranger->IsMan = false;
    stranger->MoxingS = "F03010244";
    // A portrait shown from a record does not change NowZid, which stays at 57 although the figure
    // is now the stranger's. That is why the later request for 57 finds its id already shown and
    // builds nothing.
    smf().ShowXiaoxiang(stranger);
    Xiaoxiang& x = *Concrete<Xiaoxiang>(smf().Xiaoxiang);
    EXPECT_EQ(x.NowZid, 57);
    ASSERT_TRUE(x.Figure);
    EXPECT_EQ(x.Figure->Ren, stranger);
    smf().ShowXiaoxiang(57);  // already the id shown: the record's figure stays
    EXPECT_EQ(x.Figure->Ren, stranger);
}

TEST_F(Notices, TheInterludeRunsOnEveryDayButTheThirdAndFourth) {
    for (int ri = 1; ri <= 30; ++ri) {
        // The day counter runs from 31 to 60, which gives days 1 to 30 of the second month. The
        // assertion below makes sure of that reading before the rule is tested.
        CunD::JHTime = 30 + ri;  // second month
        ASSERT_EQ(ZFun::GO().GetTimeRi(), ri);
        // No frame runs in the loop, so the interlude of the round before never comes to its end.
        // The flag is cleared by hand, or days 3 and 4 would seem to run.
        Concrete<YanshiCS>(smf().YanshiCS)->IsRunning = false;
        size_t lines = smf().YanshiLog.size();
        smf().Yanshi("练功", "苦练三日", 2);
        bool runs = ri != 3 && ri != 4;
        EXPECT_EQ(Concrete<YanshiCS>(smf().YanshiCS)->IsRunning, runs) << "day " << ri;
        EXPECT_EQ(smf().YanshiLog.size(), lines + (runs ? 1 : 0)) << "day " << ri;
        if (runs) {
            EXPECT_EQ(Concrete<YanshiCS>(smf().YanshiCS)->Title, "练功");
            EXPECT_FALSE(LinS::DD().IsCanMove);
        }
    }
    // The rounds above leave walking forbidden, so it is allowed again before the timed part. The
    // interlude of 2 s must still run at 1.9 s, be over at 2.1 s and leave the player able to
    // walk.
    LinS::DD().IsCanMove = true;
    Concrete<YanshiCS>(smf().YanshiCS)->ZInit("练功", "苦练三日", 2);
    Seconds(1.9f);
    EXPECT_TRUE(Concrete<YanshiCS>(smf().YanshiCS)->IsRunning);
    Seconds(0.2f);
    EXPECT_FALSE(Concrete<YanshiCS>(smf().YanshiCS)->IsRunning);
    EXPECT_TRUE(LinS::DD().IsCanMove);
}

}  // namespace
