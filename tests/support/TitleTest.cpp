/*
 * Drives the title scene through its named controls, over a copy of the built database. Set-up
 * fixes the clock, preloads the data and builds the hub; a test then opens the title before using
 * the controls, since the title's controller is reached through the hub. A control action that
 * fails is recorded by an expectation, so the test body carries on after it.
 */
#include "support/TitleTest.h"

#include "data/ZFun.h"
#include "engine/SceneManager.h"
#include "start/WorldHub.h"
#include "title/DengluScene.h"
#include "title/TitleRows.h"

namespace testsupport {

void TitleTest::SetUp() {
    GameTest::SetUp();
    SetDay(5);
    db_ = FixtureDb::CopyOfBuilt();
    Preload(*db_);
    smf_ = worldhub::Build();
    Frames(1);
}

void TitleTest::TearDown() {
    // The clock override is static and would otherwise outlive this test.
    engine::WallClock::Set(nullptr);
    GameTest::TearDown();
}

void TitleTest::SetDay(int day) {
    engine::LocalDateTime t;
    t.year = 2026;
    t.month = 12;
    t.day = day;
    t.hour = 10;
    engine::WallClock::SetFixed(t);
}

Denglu& TitleTest::OpenTitle() {
    smf_->LoadScene(titlescene::kSceneName);
    // Waits at most 300 frames for both conditions: the load has finished and the controller
    // exists.
    for (int i = 0; i < 300 && (smf_->IsLoadingScene() || !smf_->DengluCS); ++i) Frames(1);
    Frames(2);
    EXPECT_TRUE(smf_->DengluCS) << "the title scene did not come up";
    return title();
}

Denglu& TitleTest::ReopenTitle() {
    smf_->LoadScene("CJYangzhou");
    for (int i = 0; i < 300 && smf_->IsLoadingScene(); ++i) Frames(1);
    Frames(2);
    return OpenTitle();
}

void TitleTest::Click(const std::string& path) {
    engine::UiResult r = engine::UiDriver::Click(path);
    EXPECT_TRUE(r.ok) << path << ": " << r.message;
}

void TitleTest::Toggle(const std::string& path, bool on) {
    engine::UiResult r = engine::UiDriver::SetToggle(path, on);
    EXPECT_TRUE(r.ok) << path << ": " << r.message;
}

void TitleTest::Type(const std::string& path, const std::string& text) {
    engine::UiResult r = engine::UiDriver::Type(path, text);
    EXPECT_TRUE(r.ok) << path << ": " << r.message;
}

std::string TitleTest::Read(const std::string& path) {
    return engine::UiDriver::ReadText(path).value_or("(none)");
}

int TitleTest::TalentOf(ZEPinzhi q, int skip) {
    // The skip count drops only for a talent that passes the quality and id checks, because &&
    // stops early. With skip 1, the first match lowers it to 0 and the second is returned.
    for (const auto& [id, tf] : LinS::DD().PreTianfuDic)
        if (tf && tf->Pinzhi == q && id != 78 && id != 79 && id != 80 && skip-- == 0) return id;
    ADD_FAILURE() << "no talent of quality " << static_cast<int>(q);
    return -1;
}

void TitleTest::NewRole(const std::string& name, const std::vector<int>& talents) {
    Click("BtnDJNew");
    if (engine::UiDriver::IsShown("UIYiyouOB/YiyouOB")) Click("BtnDJGoon");
    Type("IPFName", name);
    Type("IPFMPName", "逍遥门");
    Click("BtnXuantianfu");
    std::vector<int> picks = talents;
    // An empty list still picks one talent, the first Green one.
    if (picks.empty()) picks = {TalentOf(ZEPinzhi::Green)};
    for (int id : picks) Toggle("TFX" + std::to_string(id) + "/ToXuan", true);
    Click("BtnCloseTFX");
}

void TitleTest::CreateWorld(const std::string& name, const std::vector<int>& talents) {
    NewRole(name, talents);
    // Cleared before the click, because the click is what starts the creation.
    title().StartOpening = false;
    Click("BtnChuangjian");
    EXPECT_EQ(title().LastRefusal, "");
}

bool TitleTest::Told(const std::string& text) const {
    for (const auto& l : smf_->TishiLog)
        if (l.text == text) return true;
    return false;
}

std::string TitleTest::LastTold() const { return smf_->TishiLog.empty() ? "" : smf_->TishiLog.back().text; }

}  // namespace testsupport
