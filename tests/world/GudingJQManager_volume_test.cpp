// Fixed event spots in a running scene: bodies walking through the spot's volume (entering,
// leaving, entering again), which events are offered when, and the title facing the camera.
#include <gtest/gtest.h>

#include "data/Ids.h"
#include "data/Shijian.h"
#include "engine/Camera.h"
#include "scenes/Xuanfu.h"
#include "support/Concrete.h"
#include "support/WorldTest.h"
#include "world/GudingJQManager.h"

using testsupport::WorldTest;

namespace {
namespace S = ShijianId;

class FixedSpot : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld(R"(
            INSERT INTO Shijian (Zid, JQType, Name) VALUES
                (80102, 2, '闭关'), (80801, 2, '静室'), (80901, 2, '石碑'), (81701, 2, '悬崖'),
                (81801, 2, '迷宫'), (80201, 2, '古井');
        )");
        body = engine::GameObject::Create("PlayerBody");
        body->tag = "Player";
        body->AddComponent<engine::CharacterController>();
        body->setPosition({20, 0, 20});
        Frames(1);
    }
    /// A spot at the origin for event zid, built as scene data builds it: fields set before it wakes.
    GudingJQManager& Spot(int zid, engine::GameObject* title = nullptr) {
        engine::GameObject* ob = engine::GameObject::Create("Spot" + std::to_string(zid));
        ob->SetActive(false);
        auto* vol = ob->AddComponent<engine::Collider>();
        vol->radius = 2;
        auto* spot = ob->AddComponent<GudingJQManager>();
        spot->ShijianZid = zid;
        spot->TitleTS = title;
        ob->SetActive(true);
        return *spot;
    }
    void Walk(engine::Vec3 to, engine::GameObject* who = nullptr) {
        (who ? who : body)->setPosition(to);
        Frames(1);
    }
    Xuanfu& hud() { return *Concrete<Xuanfu>(smf().Xuanfu); }
    /// Clears what the HUD was handed, so a later offer can be told apart.
    void ResetHud() {
        hud().IsGudingPrompt = false;
        hud().GDShijian.reset();
    }
    bool Offered(const GudingJQManager& s) { return hud().IsGudingPrompt && hud().GDShijian == s.MeShijian; }
    engine::GameObject* body = nullptr;
};

TEST_F(FixedSpot, WakingMakesTheVolumeATriggerAndTakesTheSharedEvent) {
    GudingJQManager& s = Spot(80201);
    ASSERT_TRUE(s.MeShijian);
    EXPECT_EQ(s.MeShijian, LinS::DD().PreShijianDic.At(80201));
    EXPECT_EQ(s.gameObject()->GetComponent<engine::Collider>()->role, engine::Collider::Role::Trigger);
    EXPECT_EQ(s.SMF, &smf());
    EXPECT_FALSE(s.IsHaveTitle);
}

TEST_F(FixedSpot, ThePlayerEnteringIsOfferedTheEventAgainAfterLeaving) {
    GudingJQManager& s = Spot(80201);
    engine::GameObject* npc = engine::GameObject::Create("Npc");
    npc->tag = "Npc";
    npc->AddComponent<engine::CharacterController>();
    npc->setPosition({30, 0, 30});
    Frames(1);
    Walk({0, 0, 0}, npc);
    EXPECT_FALSE(hud().IsGudingPrompt);  // only the player's body counts
    Walk({0, 0, 0});
    EXPECT_TRUE(Offered(s));
    EXPECT_GT(hud()._jiaohuHold, 1.1f);  // held 1.2 s, less this frame's time
    ResetHud();
    Walk({20, 0, 20});
    EXPECT_FALSE(hud().IsGudingPrompt);  // leaving does nothing
    Walk({0.5f, 0, 0});
    EXPECT_TRUE(Offered(s));
}

TEST_F(FixedSpot, WhichEventsAreOfferedWhen) {
    struct Case {
        int zid, qy;
        bool offered;
    } cases[] = {{S::SectRaid, 0, false},       {S::FullAttack, 0, false}, {S::CliffJump, 0, false},
                 {S::CliffJump, 1, true},       {S::CliffJump, 2, false},  {S::TreasureFurnace, 1, false},
                 {S::TreasureFurnace, 2, true}, {S::Seclusion, 0, true},   {80201, 2, true}};
    for (const Case& c : cases) {
        GudingJQManager& s = Spot(c.zid);
        LinS::DD().QYZid = c.qy;
        ResetHud();
        Walk({0, 0, 0});
        EXPECT_EQ(Offered(s), c.offered) << c.zid << " during adventure " << c.qy;
        Walk({20, 0, 20});
        engine::GameObject::Destroy(s.gameObject());
        Frames(1);
    }
}

TEST_F(FixedSpot, TheTitleFacesTheWayTheCameraLooks) {
    engine::GameObject* camOb = engine::GameObject::Create("Cam");
    camOb->tag = "MainCamera";
    auto* cam = camOb->AddComponent<engine::Camera>();
    cam->forward = {1, -1, 0};  // looking along +x and down at 45 degrees
    engine::GameObject* title = engine::GameObject::Create("Title");
    GudingJQManager& s = Spot(80201, title);
    EXPECT_TRUE(s.IsHaveTitle);
    Frames(1);
    EXPECT_NEAR(title->localRotationY, 90.0f, 1e-3f);
    EXPECT_NEAR(title->localRotationX, 45.0f, 1e-3f);
}

}  // namespace
