// Scene loading beside the persistent first scene.
#include "engine/SceneManager.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Named scenes are registered with builder functions, then loaded and unloaded by name beside a
// first scene that stays. A load or unload returns an operation whose isDone, failed and progress
// fields the tests read while stepping frames, since a load takes several of them and its builder
// runs only on activation. Holding allowSceneActivation keeps a load short of that point. What was
// built or destroyed is checked by finding objects by name and by this component's counter.
struct Counter : Component {
    // Shared by all instances and kept between tests, so the fixture sets it back to zero.
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

class SceneTest : public testsupport::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Counter::destroyed = 0;
        SceneManager::Register("Main", [](Scene&) { GameObject::Create("SceneMangerFun"); });
        SceneManager::Register("CJTown", [](Scene&) {
            // Made inside the builder, so a lookup of TownRoot finding nothing means that the
            // scene has not been activated.
            auto* root = GameObject::Create("TownRoot");
            GameObject::Create("Npc", root)->AddComponent<Counter>();
        });
        // Builds the first scene at once: a test below finds its object without stepping a frame.
        SceneManager::LoadFirst("Main");
    }
};
}  // namespace

TEST_F(SceneTest, HeldActivationStopsAtNinetyPercentUntilReleased) {
    auto op = SceneManager::LoadSceneAsync("CJTown");
    // The hold is set before a frame is stepped, so the load cannot activate first.
    op->allowSceneActivation = false;
    Frames(10);
    EXPECT_EQ(op->progress, 0.9f);  // exactly: loaders wait for progress >= 0.9
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(GameObject::Find("TownRoot"), nullptr);
    bool called = false;
    op->completed = [&] { called = true; };
    op->allowSceneActivation = true;
    // The load had already reached its holding point, so a single frame builds the scene, ends the
    // operation and runs the callback.
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(called);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    ASSERT_NE(GameObject::Find("TownRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("TownRoot")->scene()->name(), "CJTown");
    EXPECT_NE(GameObject::Find("SceneMangerFun"), nullptr);  // first scene stays
}

TEST_F(SceneTest, UnloadByNameDestroysItsObjectsOnly) {
    auto op = SceneManager::LoadSceneAsync("CJTown");
    // One frame past the loading frames is enough for activation as well.
    Frames(SceneManager::kLoadFrames + 1);
    ASSERT_TRUE(op->isDone);
    auto un = SceneManager::UnloadSceneAsync("CJTown");
    Frames(1);
    EXPECT_TRUE(un->isDone);
    // Of the town's two objects only Npc carries the counter.
    EXPECT_EQ(Counter::destroyed, 1);
    EXPECT_EQ(SceneManager::GetSceneByName("CJTown"), nullptr);
    EXPECT_NE(GameObject::Find("SceneMangerFun"), nullptr);
    // and it can be loaded again
    auto again = SceneManager::LoadSceneAsync("CJTown");
    Frames(SceneManager::kLoadFrames + 1);
    EXPECT_TRUE(again->isDone);
    EXPECT_NE(GameObject::Find("Npc"), nullptr);
}

TEST_F(SceneTest, UnknownOrRepeatedNamesEndAtOnceWithoutHanging) {
    int errors = Log::ErrorCount();
    auto op = SceneManager::LoadSceneAsync("CJNowhere");
    EXPECT_TRUE(op->isDone);
    // A failed operation is also done, so code that waits for isDone goes on instead of waiting
    // for good.
    EXPECT_TRUE(op->failed);
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    auto un = SceneManager::UnloadSceneAsync("CJNowhere");
    EXPECT_TRUE(un->isDone);
    EXPECT_TRUE(un->failed);
    auto first = SceneManager::UnloadSceneAsync("Main");  // the first scene never unloads
    EXPECT_TRUE(first->failed);
    EXPECT_NE(GameObject::Find("SceneMangerFun"), nullptr);
}

TEST_F(SceneTest, ObjectsMadeByABuilderBelongToThatScene) {
    SceneManager::Register("CJInner", [](Scene& s) {
        auto* o = GameObject::Create("Made");
        // Runs while the builder does: an object created with no parent already belongs to the
        // scene being built.
        EXPECT_EQ(o->scene(), &s);
    });
    SceneManager::LoadSceneAsync("CJInner");
    Frames(SceneManager::kLoadFrames + 1);
    EXPECT_EQ(GameObject::Find("Made")->scene()->name(), "CJInner");
    // made outside any builder: goes to the first scene
    EXPECT_EQ(GameObject::Create("Later")->scene()->name(), "Main");
}

TEST_F(SceneTest, ASceneLeftAndEnteredAgainInOneFrameIsLoadedAfresh) {
    SceneManager::LoadSceneAsync("CJTown");
    Frames(SceneManager::kLoadFrames + 1);
    GameObject* old = GameObject::Find("Npc");
    ASSERT_NE(old, nullptr);
    SceneManager::UnloadSceneAsync("CJTown");
    // The old town is still waiting to go, yet this is not refused as a repeated name; it becomes
    // a new load that starts after the removal.
    auto again = SceneManager::LoadSceneAsync("CJTown");
    again->allowSceneActivation = false;
    Frames(1);
    EXPECT_EQ(Counter::destroyed, 1);  // the old copy went at the first step
    EXPECT_FALSE(again->isDone);
    Frames(SceneManager::kLoadFrames);
    again->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(again->isDone);
    int towns = 0;
    // The comparison adds 1 for each scene of that name; 2 would mean that the old one stayed
    // listed beside the new.
    for (Scene* s : SceneManager::LoadedScenes()) towns += s->name() == "CJTown";
    EXPECT_EQ(towns, 1);
    EXPECT_NE(GameObject::Find("Npc"), nullptr);
}

TEST_F(SceneTest, UnloadingAHeldLoadGivesItUpAndBuildsNothing) {
    auto op = SceneManager::LoadSceneAsync("CJTown");
    op->allowSceneActivation = false;
    Frames(SceneManager::kLoadFrames + 1);
    auto un = SceneManager::UnloadSceneAsync("CJTown");
    EXPECT_TRUE(un->isDone);
    // Giving up the load is a success for the unload, while the load itself ends as failed.
    EXPECT_FALSE(un->failed);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    // Releasing the hold on an abandoned load must not revive it, even with frames to spare.
    op->allowSceneActivation = true;
    Frames(3);
    EXPECT_EQ(GameObject::Find("TownRoot"), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("CJTown"), nullptr);
}
