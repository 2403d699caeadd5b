// Animators: states, flags and triggers, clip lengths and events on the frame clock.
#include "engine/Animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using Cond = AnimatorCondition;

/// A figure's set: standing, running and ready stances, and one action with a hit frame at
/// 0.4 s and its end at 1 s that goes back to a stance by itself.
class AnimationTest : public testsupport::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& lib = AnimationLibrary::GO();
        lib.Clear();
        lib.AddClip({"Stand", 1.0f, true, {}});
        lib.AddClip({"Run", 0.5f, true, {{0.0f, "Step"}, {0.25f, "Step"}}});
        lib.AddClip({"Ready", 1.0f, true, {}});
        lib.AddClip({"Cut", 1.0f, false, {{1.0f, "ActionOver"}, {0.4f, "Hit"}}});
        AnimatorController c;
        c.name = "Set/Sword";
        c.states = {
            {"Stand", "Stand"}, {"Run", "Run"}, {"Ready", "Ready"}, {"Cut", "Cut"}, {"Blank", "Missing"}};
        c.bools = {{"IsInfight", false}, {"IsPao", false}};
        c.triggers = {"TCut", "TBlank"};
        c.transitions = {
            {"", "Cut", {{Cond::Mode::Trigger, "TCut"}}},
            {"", "Blank", {{Cond::Mode::Trigger, "TBlank"}}},
            {"Cut", "Ready", {{Cond::Mode::If, "IsInfight"}}, true},
            {"Cut", "Stand", {}, true},
            {"Blank", "Stand", {}, true},
            {"Stand", "Run", {{Cond::Mode::If, "IsPao"}}},
            {"Run", "Stand", {{Cond::Mode::IfNot, "IsPao"}}},
            {"Stand", "Ready", {{Cond::Mode::If, "IsInfight"}}},
            {"Ready", "Stand", {{Cond::Mode::IfNot, "IsInfight"}}},
        };
        lib.AddController(c);
    }
    void TearDown() override {
        AnimationLibrary::GO().Clear();
        EngineTest::TearDown();
    }
    Animator* MakeFigure() {
        auto* o = GameObject::Create("Fighter");
        auto* a = o->AddComponent<Animator>();
        EXPECT_TRUE(a->SetController("Set/Sword"));
        a->onEvent = [this](const std::string& e) {
            events.push_back(e + "@" + std::to_string(Time::frameCount()));
        };
        return a;
    }
    std::vector<std::string> events;
};

/// A battle-side component that hears the figure's events by name.
struct FighterEvents : Component, AnimationEventReceiver {
    int hits = 0, overs = 0;
    bool destroyOnHit = false;
    void OnAnimationEvent(const std::string& name) override {
        if (name == "Hit") {
            ++hits;
            if (destroyOnHit) GameObject::DestroyImmediate(gameObject());
        }
        if (name == "ActionOver") ++overs;
    }
};

}  // namespace

TEST_F(AnimationTest, ActionFiresItsHitAndEndOnTheFrameClockThenReturnsToTheStance) {
    Animator* a = MakeFigure();
    a->SetBool("IsInfight", true);
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Ready");
    a->SetTrigger("TCut");
    Frames(1);  // frame 2: the action starts and plays its first 1/30 s
    EXPECT_EQ(a->CurrentState(), "Cut");
    EXPECT_FALSE(a->IsTriggerSet("TCut"));
    Frames(40);
    // 0.4 s in the clip is the 12th frame of it (frame 13); its end the 30th (frame 31).
    EXPECT_EQ(events, (std::vector<std::string>{"Hit@13", "ActionOver@31"}));
    EXPECT_EQ(a->CurrentState(), "Ready");
}

TEST_F(AnimationTest, AnimatorSpeedAndTimeScaleStretchTheClip) {
    Animator* a = MakeFigure();
    a->speed = 3;  // an accelerated battle
    a->SetTrigger("TCut");
    Frames(12);
    EXPECT_EQ(events, (std::vector<std::string>{"Hit@4", "ActionOver@10"}));
    EXPECT_EQ(a->CurrentState(), "Stand");

    events.clear();
    a->speed = 1;
    a->SetTrigger("TCut");
    Time::setTimeScale(0);
    Frames(30);
    EXPECT_EQ(a->CurrentState(), "Cut");
    EXPECT_TRUE(events.empty());  // held
    a->unscaledTime = true;
    Frames(12);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(AnimationTest, FlagsDriveTheStancesAndUnknownNamesAreLoggedOnce) {
    Animator* a = MakeFigure();
    EXPECT_EQ(a->CurrentState(), "Stand");
    a->SetBool("IsPao", true);
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Run");
    Frames(30);  // 31 frames of a half-second loop: steps at 0, 0.25, 0.5, 0.75 and 1.0 s
    EXPECT_EQ(events.size(), 5u);
    a->SetBool("IsPao", false);
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Stand");
    EXPECT_FALSE(a->GetBool("IsPao"));

    int warns = Log::WarnCount();
    a->SetBool("IsFlying", true);
    a->SetBool("IsFlying", true);
    a->SetTrigger("TJump");
    EXPECT_EQ(Log::WarnCount(), warns + 2);
    EXPECT_FALSE(a->GetBool("IsFlying"));
    EXPECT_FALSE(a->SetController("Set/Unknown"));
    EXPECT_EQ(a->controller()->name, "Set/Sword");
}

TEST_F(AnimationTest, WithoutAControllerNothingPlays) {
    auto* a = GameObject::Create("Portrait")->AddComponent<Animator>();
    EXPECT_FALSE(a->HasController());
    int warns = Log::WarnCount();
    a->SetTrigger("TCut");
    a->SetBool("IsPao", true);
    Frames(10);
    EXPECT_EQ(a->CurrentState(), "");
    EXPECT_EQ(Log::WarnCount(), warns);
}

TEST_F(AnimationTest, TriggerDuringAnActionRestartsItAndAMissingClipEndsAtOnce) {
    Animator* a = MakeFigure();
    a->SetTrigger("TCut");
    Frames(20);
    a->SetTrigger("TCut");
    Frames(1);
    EXPECT_NEAR(a->StateTime(), 1.0f / 30, 1e-5f);
    Frames(40);
    EXPECT_EQ(events, (std::vector<std::string>{"Hit@12", "Hit@32", "ActionOver@50"}));

    a->SetTrigger("TBlank");  // a state whose clip is not in the table plays as length 0
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Blank");
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Stand");
}

TEST_F(AnimationTest, ReceiversOnTheObjectHearEventsAndMayDestroyIt) {
    Animator* a = MakeFigure();
    auto* fe = a->gameObject()->AddComponent<FighterEvents>();
    a->SetTrigger("TCut");
    Frames(31);
    EXPECT_EQ(fe->hits, 1);
    EXPECT_EQ(fe->overs, 1);

    auto* b = GameObject::Create("Other")->AddComponent<Animator>();
    b->SetController("Set/Sword");
    auto* fe2 = b->gameObject()->AddComponent<FighterEvents>();
    fe2->destroyOnHit = true;
    b->SetTrigger("TCut");
    a->SetTrigger("TCut");
    Frames(40);
    EXPECT_EQ(fe->hits, 2);  // the other figure going away mid-step leaves this one running
    EXPECT_EQ(fe->overs, 2);
}
