// The person actor reaches the world clock and the HUD only through the services registered for
// them: with recording fakes in their place, the overworld walk and a player's approach are
// seen by the fakes and by nothing else.
#include <gtest/gtest.h>

#include <vector>

#include "data/CunD.h"
#include "data/LinS.h"
#include "engine/Services.h"
#include "persons/Services.h"
#include "persons/ZRen.h"
#include "support/WorldTest.h"

namespace {

using engine::GameObject;

// Notes the flag of each AddDay and moves no time itself, so CunD::JHTime would change only if
// something went round the service.
struct RecordingClock : IShijianManger {
    std::vector<bool> days;
    void AddDay(bool isXiuxi) override { days.push_back(isXiuxi); }
};

// Logs calls by name in the order they come. The overrides with empty bodies leave no trace, so an
// absent name says nothing about those.
struct RecordingHud : IXuanfu {
    std::vector<std::string> calls;
    // The object reported last. A test sets it back to nullptr to see whether a further report
    // comes.
    GameObject* approached = nullptr;
    void RefreshMain() override { calls.push_back("RefreshMain"); }
    void ReAndShowXuanfu() override { calls.push_back("ReAndShowXuanfu"); }
    void RefreshXuanTask() override {}
    void UIAddDay() override { calls.push_back("UIAddDay"); }
    void MainSetOpen(bool) override {}
    void BtnTiaoguoDay() override {}
    void KJTiaoguoDay() override {}
    void BtnZDDay(int) override {}
    void JieshouJiaohuRen(GameObject* ob) override {
        calls.push_back("JieshouJiaohuRen");
        approached = ob;
    }
    void ClearJiaohu() override { calls.push_back("ClearJiaohu"); }
    void KGDuihua(bool) override {}
    void KGGDJiaohu(bool) override {}
    void JieshouGuding(const Sp<Shijian>&) override {}
    void JieshouWanchengNewbie(int) override {}
    void ShowYaoList() override {}
    void ShowJinengListBuy(const std::vector<Sp<DJineng>>&) override {}
    void ShowLeitai(const std::vector<int>&, bool) override {}
    void ShowLeitai(const std::vector<ZEMenpai>&) override {}
    void ShowErHuoban() override {}
};

class ZRenServicesTest : public testsupport::WorldTest {
  protected:
    // The fakes are components of world objects, so they are created after StartWorld. Registering
    // them last means that an actor made by a test finds them and not a service set earlier.
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld();
        player().MoxingS = "M01020334";
        clock_ = GameObject::Create("FakeClock")->AddComponent<RecordingClock>();
        hud_ = GameObject::Create("FakeHud")->AddComponent<RecordingHud>();
        engine::Services::Set<IShijianManger>(clock_);
        engine::Services::Set<IXuanfu>(hud_);
    }
    RecordingClock* clock_ = nullptr;
    RecordingHud* hud_ = nullptr;
};

TEST_F(ZRenServicesTest, TheOverworldDayGoesToTheRegisteredClockAndHud) {
    LinS::DD().IsOnDaditu = true;
    ZRen* z = ZRen::CreateTemplate(true);
    z->ZInit();
    int day = CunD::JHTime;
    z->Move({1, 0});
    // A day takes 4 s of walking, so 4.2 s completes one day with 0.2 s to spare and stays well
    // short of the second at 8 s.
    Seconds(4.2f);
    ASSERT_EQ(clock_->days, std::vector<bool>{false}) << "one day of travel, not of rest";
    // Counts this one name, so other HUD calls logged during the walk do not matter.
    EXPECT_EQ(std::count(hud_->calls.begin(), hud_->calls.end(), "UIAddDay"), 1);
    EXPECT_EQ(CunD::JHTime, day) << "the real clock was not asked";
}

TEST_F(ZRenServicesTest, APlayersApproachIsReportedToTheRegisteredHud) {
    ZRen* npc = ZRen::CreateTemplate(true);
    auto r = std::make_shared<DRen>();
    r->Zid = 5;
    r->Name = "路人";
    r->MoxingS = "M01020334";
    npc->ZInit(r, ZERenType::Npc, ZEDongzuo::Zhanli, false);
    GameObject* playerOb = GameObject::Create("P");
    playerOb->tag = "Player";
    // Called directly, without waiting for frames to detect the contact. An object that has
    // nothing but the Player tag is enough to count as the player.
    npc->OnTriggerEnter(playerOb);
    EXPECT_EQ(hud_->approached, npc->gameObject());
    hud_->approached = nullptr;
    npc->OnTriggerEnter(playerOb);  // already in reach: not reported again
    EXPECT_EQ(hud_->approached, nullptr);
}

}  // namespace
