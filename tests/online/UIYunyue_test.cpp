// The online board of the HUD: it registers with the hub as it wakes, takes back a board
// challenge's battle result and prepares its upload without sending it, and says it is offline.
#include "online/UIYunyue.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/CunD.h"
#include "data/LinS.h"
#include "engine/UiDriver.h"
#include "scenes/Xuanfu.h"
#include "support/Concrete.h"
#include "support/WorldTest.h"

using engine::UiDriver;
using testsupport::WorldTest;

namespace {

constexpr const char* kWin = "恭喜，给对方送上一个骷髅！";
constexpr const char* kLoss = "挑战失败，给对方添加一个荣誉！";

class UIYunyueTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld();
    }
    // The component is looked up through the hub at each call, so a test does not have to hold a
    // reference to it.
    UIYunyue& board() { return *Concrete<UIYunyue>(smf().UIYunyue); }
    Xuanfu& hud() { return *Concrete<Xuanfu>(smf().Xuanfu); }
    // Counts log entries with exactly this text, whatever their title. The log keeps its entries
    // until a test clears it, so a count covers what was told since the last clear.
    int ToldCount(const std::string& text) {
        auto& log = smf().TishiLog;
        return static_cast<int>(
            std::count_if(log.begin(), log.end(), [&](const auto& l) { return l.text == text; }));
    }
};

TEST_F(UIYunyueTest, RegistersWithTheHubOnTheHudsObjectAndWaitsClosed) {
    ASSERT_TRUE(smf().UIYunyue);
    // The board sits on the HUD's own YunyueOB object, so that object's active state is what shows
    // or hides the panel.
    EXPECT_EQ(smf().UIYunyue->gameObject(), hud().YunyueOB.get());
    EXPECT_FALSE(hud().YunyueOB->activeSelf());
    EXPECT_EQ(board().ToLiuyanTiaozhanId, 0);
}

TEST_F(UIYunyueTest, TheHudButtonOpensItSayingOfflineAndItsCloseButtonShutsIt) {
    Concrete<Xuanfu>(smf().Xuanfu)->MainSetOpen(true);
    Frames(1);
    // The click is asserted because the checks after it mean nothing if the button was not
    // reached.
    ASSERT_TRUE(UiDriver::Click("BtnYunyue"));
    EXPECT_TRUE(hud().YunyueOB->activeSelf());
    EXPECT_EQ(UiDriver::ReadText("YunyueOB/TPanelTitle").value_or(""), "江湖榜");
    EXPECT_EQ(UiDriver::ReadText("YunyueOB/TOffline").value_or(""), UIYunyue::kOffline);
    EXPECT_TRUE(UiDriver::Click("YunyueOB/BtnCloseMe"));
    EXPECT_FALSE(hud().YunyueOB->activeSelf());
}

TEST_F(UIYunyueTest, AChallengeResultWithoutATargetDoesNothing) {
    // The target is still the 0 it woke with, so neither outcome may tell anything or prepare an
    // upload.
    for (bool win : {true, false}) board().JieshouLiuyanFight(win);
    EXPECT_EQ(ToldCount(kWin) + ToldCount(kLoss), 0);
    EXPECT_FALSE(board().LiuyanFightParam);
    board().ToLiuyanTiaozhanId = -3;  // a bad id is no target either
    board().JieshouLiuyanFight(true);
    EXPECT_FALSE(board().LiuyanFightParam);
}

TEST_F(UIYunyueTest, AChallengeResultTellsTheOutcomeAndPreparesItsUpload) {
    // These values are set before the result comes in, because the upload parameters are expected
    // to carry them.
    CunD::JHTime = 400;
    CunD::Nandu = 2;
    player().Menpai = ZEMenpai::Player;
    board().ToLiuyanTiaozhanId = 7001;
    struct Case {
        bool win;
        const char* told;
        int isPWin;
    } cases[] = {{true, kWin, 1}, {false, kLoss, 0}};
    for (const Case& c : cases) {
        // Clearing per case makes entry 0 the message of this result and not the one from the case
        // before.
        smf().TishiLog.clear();
        board().JieshouLiuyanFight(c.win);
        ASSERT_EQ(smf().TishiLog.size(), 1u);
        EXPECT_EQ(smf().TishiLog[0].text, c.told);
        EXPECT_EQ(smf().TishiLog[0].title, "重要");
        ASSERT_TRUE(board().LiuyanFightParam);
        const ActionParam& p = *board().LiuyanFightParam;
        // The fallback of -1 separates a missing parameter from the 0 that a loss writes.
        EXPECT_EQ(p.GetInt("IsPWin", -1), c.isPWin);
        EXPECT_EQ(p.GetInt("ToUserId"), 7001);
        EXPECT_EQ(p.GetInt("JCJHTime"), 400);
        EXPECT_EQ(p.GetInt("JCNandu"), 2);
        EXPECT_EQ(p.GetInt("JCMenpai", -1), static_cast<int>(ZEMenpai::Player));
        EXPECT_EQ(board().ToLiuyanTiaozhanId, 7001);  // the target stays for the run
        EXPECT_FALSE(hud().YunyueOB->activeSelf());   // and the panel stays hidden
    }
}

TEST_F(UIYunyueTest, TheBattleReturnHandsOnlyABoardChallengeToIt) {
    // The target is valid in all three cases, so only the kind of fight can decide whether the
    // board hears of the battle.
    board().ToLiuyanTiaozhanId = 42;
    struct Case {
        ZECFFightType kind;
        int told;
    } cases[] = {{ZECFFightType::LiuyanTiaozhan, 1}, {ZECFFightType::None, 0}, {ZECFFightType::Qiyu, 0}};
    for (const Case& c : cases) {
        smf().TishiLog.clear();
        // Without this reset the parameters prepared by the first case would still be there, and
        // the two other kinds would seem to have reached the board.
        board().LiuyanFightParam.reset();
        LinS::DD().CFFightType = c.kind;
        smf().FightHui(true);
        EXPECT_EQ(ToldCount(kWin), c.told) << static_cast<int>(c.kind);
        EXPECT_EQ(board().LiuyanFightParam.has_value(), c.told == 1);
    }
}

}  // namespace
