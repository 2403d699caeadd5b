// The developers' test hooks of the hub and the frame-rate overlay, which only the developer
// option builds.
#include <gtest/gtest.h>

#include "data/CunD.h"
#include "engine/Input.h"
#include "engine/Ui.h"
#include "engine/UiDriver.h"
#include "scenes/FPSDisplay.h"
#include "scenes/SceneMangerFun.h"
#include "support/WorldTest.h"

using testsupport::WorldTest;

namespace {

class DevHooks : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        SceneMangerFun::IsDeveloper = true;
        StartWorld();
        Frames(1);
    }
    void TearDown() override {
        SceneMangerFun::IsDeveloper = false;
        WorldTest::TearDown();
    }
};

TEST_F(DevHooks, TheCalendarMovesTwentyFiveDaysWithoutTheDaysWork) {
    CunD::JHTime = 40;
    int saves = SavedJHTime(CunD::kSaveFile);
    int hp = player().HP = 10;
    smf().BtnCSTime25(true);
    EXPECT_EQ(CunD::JHTime, 65);
    EXPECT_EQ(player().HP, hp);                      // no day of healing
    EXPECT_EQ(SavedJHTime(CunD::kSaveFile), saves);  // nothing saved
    smf().BtnCSTime25(false);
    EXPECT_EQ(CunD::JHTime, 40);
}

TEST_F(DevHooks, TheReloadClosesThePanelsThatWaitClosed) {
    ASSERT_FALSE(smf().ChushiGuanList.empty());
    for (auto& ob : smf().ChushiGuanList) ob->SetActive(true);
    smf().BtnCs1();
    for (auto& ob : smf().ChushiGuanList) EXPECT_FALSE(ob->activeSelf()) << ob->name();
}

TEST_F(DevHooks, TheLevelCheckSetsTheExperienceOfTheOffsetLevelAndRunsAMonth) {
    player().Level = 10;
    smf().csidid = 0;
    CunD::JHTime = 10;
    smf().csLevel();
    EXPECT_EQ(player().Exp, 10050);
    EXPECT_EQ(CunD::JHTime, 40);
}

TEST_F(DevHooks, F12ShowsThePanelAndTheOverlayReadsTheSmoothedFrameTime) {
    ASSERT_NE(engine::UiDriver::Find("UIDeveloper"), nullptr);
    EXPECT_FALSE(engine::UiDriver::IsShown("UIDeveloper"));
    engine::Input::FeedKey(engine::Key::F12, true);
    Frames(1);
    engine::Input::FeedKey(engine::Key::F12, false);
    EXPECT_TRUE(engine::UiDriver::IsShown("UIDeveloper"));
    int day = CunD::JHTime;
    ASSERT_TRUE(engine::UiDriver::Click("UIDeveloper/BtnCSTime25Add"));
    EXPECT_EQ(CunD::JHTime, day + 25);

    // after one frame from nothing the overlay reads a tenth of the frame's time: ten times the rate
    auto* fps = smf().gameObject()->GetComponent<FPSDisplay>();
    ASSERT_NE(fps, nullptr);
    fps->deltaTime = 0;
    Frames(1);
    EXPECT_FLOAT_EQ(fps->deltaTime, (1.0f / 30) * 0.1f);
    auto labels = engine::UiLabels::Current();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "3.3 ms (300 fps)");
    EXPECT_FLOAT_EQ(labels[0].rect.y, 1000.0f);  // 80 above the bottom, at the left
    EXPECT_FLOAT_EQ(labels[0].rect.x, 0.0f);
    // the box holds a line of its text (it was 2 % of the screen high, under the 30 px text)
    EXPECT_GE(labels[0].rect.h, 1.2f * static_cast<float>(labels[0].fontSize));
    EXPECT_LE(labels[0].rect.y + labels[0].rect.h, 1080.0f);
}

}  // namespace
