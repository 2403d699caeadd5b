// The place scene's day tick and re-lay.
#include "scenes/ZScene.h"

#include <gtest/gtest.h>

#include "data/LinS.h"
#include "support/Concrete.h"
#include "support/WorldTest.h"

using testsupport::WorldTest;

namespace {

// Each test starts from a started world with the CJYangzhou scene loaded. The wait stops after 60
// frames at the latest, so a load that never ends cannot hang the run.
class Relay : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld();
        smf().LoadScene("CJYangzhou");
        for (int i = 0; i < 60 && smf().IsLoadingScene(); ++i) Frames(1);
        Frames(2);
    }
};

TEST_F(Relay, EverySecondDayTickOrATwoDayTickLaysThePersonsOutAgain) {
    ZScene& z = *Concrete<ZScene>(smf().ZScene);
    struct Step {
        bool isTwo;
        int relays;
    } steps[] = {{false, 0}, {false, 1}, {true, 2}, {false, 2}, {true, 3}};
    // All steps act on the same scene, so the expected counts are running totals and the order
    // matters. The second single day brings the count to 1, a two-day tick adds one at once, the
    // next single day leaves it at 2, and the last two-day tick makes it 3.
    for (const auto& s : steps) {
        z.AddZSceneTime(s.isTwo);
        EXPECT_EQ(z.ReBuzhiCount, s.relays);
        EXPECT_FALSE(z.IsQiangReNpc);
    }
}

TEST_F(Relay, AReLayRemovesTheEventPersonsAndThePersonsWithAnEventOfTheirOwn) {
    LinS& dd = LinS::DD();
    engine::GameObject* a = engine::GameObject::Create("EventA");
    engine::GameObject* b = engine::GameObject::Create("EventB");
    engine::GameObject* own = engine::GameObject::Create("Muzhuang");
    engine::GameObject* fixed = engine::GameObject::Create("Gushang");
    dd.ShijianNPCOBDic.Set(101, {engine::Ref<engine::GameObject>(a), engine::Ref<engine::GameObject>(b)});
    Concrete<ZScene>(smf().ZScene)->AddCfOB(57, own);
    // Key 57 is already taken by Muzhuang, so Gushang never becomes the registered person and must
    // outlive the re-lay.
    Concrete<ZScene>(smf().ZScene)->AddCfOB(57, fixed);  // the first registration wins
    Concrete<ZScene>(smf().ZScene)->ReBuzhi();
    Frames(1);
    EXPECT_TRUE(dd.ShijianNPCOBDic.Empty());
    EXPECT_TRUE(dd.ShijianCFOBDic.Empty());
    EXPECT_EQ(engine::GameObject::Find("EventA"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("EventB"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Muzhuang"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Gushang"), nullptr);  // a fixed person stays
}

}  // namespace
