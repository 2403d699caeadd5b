// Fixed event spots: which bodies and which adventures make a spot offer its event, and what
// confirming the prompt starts.
#include "world/GudingJQManager.h"

#include <gtest/gtest.h>

#include "data/Ids.h"
#include "scenes/Xuanfu.h"
#include "support/Concrete.h"
#include "support/WorldEvents.h"
#include "support/WorldTest.h"

using testsupport::CacheEvent;
using testsupport::WorldTest;

namespace {

// Bodies are handed straight to a spot's trigger handler, so no movement or collision is needed,
// and the HUD is then read for the prompt and its event. Confirming through the HUD hands the
// event on, either to the clock or to a scene load. Events are cached in SetUp before a test makes
// a spot, because a spot looks up its event when it is created.
class Spot : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld();
        for (int id : {ShijianId::Seclusion, ShijianId::SectRaid, ShijianId::CliffJump, 40050})
            CacheEvent(id, ZEJQType::Guding);
        player_ = engine::GameObject::Create("Player");
        player_->tag = "Player";
        npc_ = engine::GameObject::Create("Npc");
        npc_->tag = "Npc";
    }
    GudingJQManager* Make(int zid) {
        return engine::GameObject::Create("Spot")->AddComponent<GudingJQManager>(zid);
    }
    Xuanfu& hud() { return *Concrete<Xuanfu>(smf().Xuanfu); }
    engine::GameObject *player_ = nullptr, *npc_ = nullptr;
};

TEST_F(Spot, OnlyThePlayerMakesASpotOfferItsEvent) {
    GudingJQManager* s = Make(40050);
    // The refused body goes first, since a prompt already raised by the player would hide a wrong
    // offer.
    s->OnTriggerEnter(npc_);
    EXPECT_FALSE(hud().IsGudingPrompt);
    s->OnTriggerEnter(player_);
    EXPECT_TRUE(hud().IsGudingPrompt);
    ASSERT_TRUE(hud().GDShijian);
    EXPECT_EQ(hud().GDShijian->Zid, 40050);
    hud().BtnGudingYes();
    EXPECT_EQ(clock().MeShijian->Zid, 40050);
}

TEST_F(Spot, SectAttackSpotsNeverOfferAndTheCliffOnlyDuringItsAdventure) {
    Make(ShijianId::SectRaid)->OnTriggerEnter(player_);
    EXPECT_FALSE(hud().IsGudingPrompt);
    GudingJQManager* cliff = Make(ShijianId::CliffJump);
    cliff->OnTriggerEnter(player_);
    EXPECT_FALSE(hud().IsGudingPrompt);
    // The same spot is entered again, so the adventure must be tested on each entry and not once
    // at creation.
    LinS::DD().QYZid = 1;
    cliff->OnTriggerEnter(player_);
    EXPECT_TRUE(hud().IsGudingPrompt);
}

TEST_F(Spot, TheSeclusionSpotLoadsTheTrainingAndRemembersTheDay) {
    CunD::JHTime = 377;
    Make(ShijianId::Seclusion)->OnTriggerEnter(player_);
    hud().BtnGudingYes();
    // The running day is stored whole, 377, not as a day of the month or year.
    EXPECT_EQ(LinS::DD().XYXOldDay, 377);
    ASSERT_FALSE(smf().SceneLoadLog.empty());
    EXPECT_EQ(smf().SceneLoadLog.back(), "XYXDuo");
    EXPECT_FALSE(hud().IsGudingPrompt);
}

TEST_F(Spot, ASpotWhoseEventIsNotCachedOffersNothing) {
    GudingJQManager* s = Make(99999);
    // An uncached id leaves the event null, and entering must tolerate that.
    EXPECT_FALSE(s->MeShijian);
    s->OnTriggerEnter(player_);
    EXPECT_FALSE(hud().IsGudingPrompt);
}

}  // namespace
