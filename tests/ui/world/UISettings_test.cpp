// The settings panel: what it loads from the stored settings, what saving stores and applies,
// closing without saving, the title-scene form and the ten-minute spacing of uploads.
#include "ui/world/UISettings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Quality.h"
#include "engine/Sound.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "engine/UiDriver.h"
#include "support/WorldTest.h"

using engine::Prefs;
using engine::UiDriver;
using testsupport::WorldTest;

namespace {

// Drives the settings panel by control path, as a player would, and checks what reaches the stored
// preferences, the sound volumes, the quality settings and the world's statics. Each test prepares
// its state first, then shows the panel with ShowSettings, moves controls and clicks a button; the
// panel reads the preferences on showing and writes them on BtnSet. The upload test goes round the
// controls: it calls the panel's methods through panel() and takes a filled ShangchuanParam as the
// sign that an upload was prepared.
class UISettingsTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld();
    }
    UISettings& panel() { return *smf().UISettingsOB->GetComponent<UISettings>(); }
};

TEST_F(UISettingsTest, WithNothingStoredTheSlidersShowHalfAndTheTogglesAreOff) {
    smf().ShowSettings(false);
    EXPECT_TRUE(UiDriver::IsShown("UISettings"));
    EXPECT_EQ(UiDriver::ReadText("UISettings/SYinxiao"), "0.5");
    EXPECT_EQ(UiDriver::ReadText("UISettings/SBGMusic"), "0.5");
    EXPECT_EQ(UiDriver::ReadText("UISettings/ToggleFightJiasu"), "off");
    EXPECT_EQ(UiDriver::ReadText("UISettings/ToggleJuanzhuJiasu"), "off");
    EXPECT_FLOAT_EQ(engine::Sound::Volume("BG"), 0.5f);
}

TEST_F(UISettingsTest, SavingStoresEveryValueAndAppliesIt) {
    smf().ShowSettings(false);
    ASSERT_TRUE(UiDriver::SetSlider("UISettings/SYinxiao", 0.2f));
    ASSERT_TRUE(UiDriver::SetSlider("UISettings/SBGMusic", 0.8f));
    // A fraction on purpose: the level is cut to a whole number, so 2.7 is stored as 2 where
    // rounding would give 3, and the reopened slider reads 2.
    ASSERT_TRUE(UiDriver::SetSlider("UISettings/SXiaoguo", 2.7f));
    ASSERT_TRUE(UiDriver::SetToggle("UISettings/ToggleJuanzhuJiasu", true));
    // Starts from 60 so that the 30 expected after the click can only come from saving.
    engine::Quality::SetTargetFrameRate(60);
    ASSERT_TRUE(UiDriver::Click("UISettings/BtnSet"));
    EXPECT_FALSE(UiDriver::IsShown("UISettings"));
    EXPECT_FLOAT_EQ(Prefs::GetFloat("VoUI"), 0.2f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("VoBG"), 0.8f);
    EXPECT_EQ(Prefs::GetInt("Xiaoguoi"), 2);
    EXPECT_EQ(Prefs::GetInt("JuanzhuJiasu", -1), 1);
    // This toggle was never touched, yet saving writes its 0; the default of -1 tells a stored 0
    // from a missing key.
    EXPECT_EQ(Prefs::GetInt("FightJiasu", -1), 0);
    EXPECT_FLOAT_EQ(engine::Sound::Volume("UI"), 0.2f);
    // One slider, SYinxiao, drives two channels, UI and Fight.
    EXPECT_FLOAT_EQ(engine::Sound::Volume("Fight"), 0.2f);
    EXPECT_FLOAT_EQ(engine::Sound::Volume("BG"), 0.8f);
    EXPECT_EQ(engine::Quality::Level(), 2);
    EXPECT_EQ(engine::Quality::TargetFrameRate(), 30);

    // flushed to the settings file
    auto file = engine::Paths::ReadFile(engine::Paths::DataDir() / Prefs::kFileName);
    ASSERT_TRUE(file);
    auto j = nlohmann::json::parse(*file);
    EXPECT_EQ(j["ints"]["JuanzhuJiasu"], 1);
    EXPECT_EQ(j["ints"]["Xiaoguoi"], 2);

    // opened again, the panel shows what was stored
    smf().ShowSettings(false);
    EXPECT_EQ(UiDriver::ReadText("UISettings/ToggleJuanzhuJiasu"), "on");
    EXPECT_EQ(UiDriver::ReadText("UISettings/SXiaoguo"), "2");

    // the toggle off stores 0 beside the others
    ASSERT_TRUE(UiDriver::SetToggle("UISettings/ToggleJuanzhuJiasu", false));
    ASSERT_TRUE(UiDriver::Click("UISettings/BtnSet"));
    EXPECT_EQ(Prefs::GetInt("JuanzhuJiasu", -1), 0);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("VoBG"), 0.8f);
}

TEST_F(UISettingsTest, ClosingWithoutSavingKeepsWhatWasStored) {
    Prefs::SetFloat("VoUI", 0.3f);
    smf().ShowSettings(false);
    ASSERT_TRUE(UiDriver::SetSlider("UISettings/SYinxiao", 0.9f));
    ASSERT_TRUE(UiDriver::Click("UISettings/BtnClose"));
    EXPECT_FALSE(UiDriver::IsShown("UISettings"));
    EXPECT_FLOAT_EQ(Prefs::GetFloat("VoUI"), 0.3f);
    EXPECT_FLOAT_EQ(engine::Sound::Volume("UI"), 0.3f);
}

TEST_F(UISettingsTest, TheTitleSceneFormHidesTheInGameSections) {
    smf().ShowSettings(true);
    EXPECT_FALSE(UiDriver::IsShown("UISettings/MainSet"));
    EXPECT_FALSE(UiDriver::IsShown("UISettings/LunhuiSet"));
    smf().ShowSettings(false);
    EXPECT_TRUE(UiDriver::IsShown("UISettings/MainSet/BtnToMain"));
    ASSERT_TRUE(UiDriver::Click("UISettings/LunhuiSet/BtnLunhui"));
    EXPECT_TRUE(UiDriver::IsShown("UISettings/LunhuiPanel"));
    // Switched off directly with the confirmation still open; unless showing resets it, it would
    // come back with the panel.
    smf().UISettingsOB->SetActive(false);
    smf().ShowSettings(false);
    EXPECT_FALSE(UiDriver::IsShown("UISettings/LunhuiPanel")) << "the confirmation hides on every showing";
}

TEST_F(UISettingsTest, TheReincarnationConfirmationMarksTheWorldDeadAndGoesToTheTitle) {
    // Nonzero, so the 0 checked after the confirmation proves a reset.
    CunD::LastNetJHTime = 300;
    smf().ShowSettings(false);
    ASSERT_TRUE(UiDriver::Click("UISettings/LunhuiSet/BtnLunhui"));
    ASSERT_TRUE(UiDriver::Click("UISettings/LunhuiPanel/BtnLunhuiYes"));
    EXPECT_TRUE(CunD::IsLunhuiDie);
    EXPECT_EQ(CunD::LastNetJHTime, 0);
    EXPECT_EQ(smf().SceneLoadLog, (std::vector<std::string>{"Denglu"}));
    EXPECT_FALSE(UiDriver::IsShown("UISettings"));
}

TEST_F(UISettingsTest, UploadsAreTenMinutesApart) {
    // With the clock held at noon, 11:50:00 is exactly 600 seconds back and still refused, while
    // 11:49:59 is 601 and passes. The February time is 12 hours 5 minutes back, across a month's
    // end, and text that is no date counts as nothing stored.
    engine::WallClock::SetFixed({2026, 3, 1, 12, 0, 0});
    CunD::JHTime = 95;
    struct Case {
        const char* stored;  // nullptr: nothing stored
        bool prepared;
    } cases[] = {{nullptr, true},
                 {"2026-03-01 11:50:00", false},
                 {"2026-03-01 11:49:59", true},
                 {"2026-02-28 23:55:00", true},
                 {"不是日期", true}};
    for (const auto& c : cases) {
        Prefs::DeleteKey("BtnShangc");
        if (c.stored) Prefs::SetString("BtnShangc", c.stored);
        // An earlier prepared case would otherwise leave its parameters behind and make a refused
        // one look prepared.
        panel().ShangchuanParam.reset();
        smf().TishiLog.clear();
        panel().BtnShangchuan();
        EXPECT_EQ(panel().ShangchuanParam.has_value(), c.prepared) << (c.stored ? c.stored : "none");
        EXPECT_EQ(Told("每次上传请间隔十分钟。"), !c.prepared);
        if (c.prepared) {
            EXPECT_EQ(panel().ShangchuanParam->GetInt("SDay"), 3);
            EXPECT_FALSE(panel().ShangchuanParam->GetString("MeFightS").empty());
        }
    }
    // a successful reply stores the time: the next upload within ten minutes is refused
    ActionResult ok;
    ok.Put("SFanhui", 1);
    // The reply is handed straight to the callback, so no server is needed; the time it stores has
    // the same text form as the cases above.
    panel().OnPShangchuanCB(&ok);
    EXPECT_EQ(Prefs::GetString("BtnShangc"), "2026-03-01 12:00:00");
    EXPECT_TRUE(Told("上传数据成功。"));
    panel().ShangchuanParam.reset();
    panel().BtnShangchuan();
    EXPECT_FALSE(panel().ShangchuanParam.has_value());
    // The fixed time is static state that can outlive the test, so it is taken away again.
    engine::WallClock::Set(nullptr);
}

}  // namespace
