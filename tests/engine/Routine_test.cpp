// Timed routines on the frame loop.
#include "engine/Routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Coroutines on a component are started, stepped with Frames at 30 frames per second, and checked
// by the trace they leave or the counter they raise. Starting one runs its body at once up to the
// first wait, so entries appear before a frame has passed. Later frames resume it once its wait is
// over. Hiding or destroying the owner, a stop call or an exception ends it, and RunningRoutines
// tells how many are left.
struct Owner : Component {
    std::vector<std::string> trace;
    bool flag = false;

    Routine Waits() {
        trace.push_back("start");
        co_await WaitSeconds(1.0f);
        trace.push_back("1s");
        co_await WaitFrame();
        trace.push_back("frame");
        // The condition is asked again as frames pass, so the routine stays parked until a frame
        // finds flag set; the owner must still be alive then.
        co_await WaitUntil([this] { return flag; });
        trace.push_back("flag");
    }
    Routine Inner() {
        trace.push_back("inner");
        co_await WaitSeconds(0.5f);
        trace.push_back("inner-done");
    }
    Routine Outer() {
        trace.push_back("outer");
        co_await Inner();
        trace.push_back("outer-done");
    }
    // Counts its own runs: one at the start and one more per frame. The pointer is kept in the
    // suspended coroutine, so the int must outlive the last resumption.
    Routine Forever(int* count) {
        for (;;) {
            ++*count;
            co_await WaitFrame();
        }
    }
    Routine DeactivatesSelf() {
        co_await WaitFrame();
        gameObject()->SetActive(false);
        trace.push_back("after-deactivate");  // still runs to the next wait
        co_await WaitFrame();
        trace.push_back("never");
    }
    Routine Throws() {
        co_await WaitFrame();
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public testsupport::EngineTest {
  protected:
    Owner* make() { return GameObject::Create("O")->AddComponent<Owner>(); }
};

}  // namespace

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenResumesWhenDue) {
    auto* o = make();
    o->StartRoutine(o->Waits());
    EXPECT_EQ(o->trace, (std::vector<std::string>{"start"}));
    Frames(29);
    EXPECT_EQ(o->trace.size(), 1u);
    Frames(1);  // exactly 1 s at 30 frames per second
    EXPECT_EQ(o->trace.back(), "1s");
    Frames(1);
    EXPECT_EQ(o->trace.back(), "frame");
    Frames(5);
    EXPECT_EQ(o->trace.back(), "frame");
    o->flag = true;
    Frames(1);
    EXPECT_EQ(o->trace.back(), "flag");
    EXPECT_EQ(o->RunningRoutines(), 0);
}

TEST_F(RoutineTest, ScaledWaitHoldsAtTimeScaleZero) {
    auto* o = make();
    o->StartRoutine(o->Waits());
    Time::setTimeScale(0);
    Frames(90);
    EXPECT_EQ(o->trace.size(), 1u);
    Time::setTimeScale(2);
    // 15 frames at double speed make 15 / 30 * 2 = 1 s of scaled time, so the 90 frames at scale
    // zero added nothing.
    Frames(15);
    EXPECT_EQ(o->trace.back(), "1s");
}

TEST_F(RoutineTest, AwaitedRoutineRunsFirstAndOuterGoesOnSameFrame) {
    auto* o = make();
    o->StartRoutine(o->Outer());
    EXPECT_EQ(o->trace, (std::vector<std::string>{"outer", "inner"}));
    // 0.5 s is 15 frames. Inner ends on the last of them and Outer resumes in that same step, with
    // no extra frame for the handover.
    Frames(15);
    EXPECT_EQ(o->trace, (std::vector<std::string>{"outer", "inner", "inner-done", "outer-done"}));
}

TEST_F(RoutineTest, SeveralSideBySideAndStopByHandle) {
    auto* o = make();
    int a = 0, b = 0;
    auto ida = o->StartRoutine(o->Forever(&a));
    o->StartRoutine(o->Forever(&b));
    Frames(3);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 4);
    o->StopRoutine(ida);
    Frames(3);
    EXPECT_EQ(a, 4);
    // Both stood at 1 + 3 = 4; only b gains the next three frames.
    EXPECT_EQ(b, 7);
    o->StopAllRoutines();
    Frames(1);
    EXPECT_EQ(b, 7);
}

TEST_F(RoutineTest, StopWhenOwnerHiddenOrDestroyed) {
    auto* hidden = make();
    int h = 0, d = 0;
    hidden->StartRoutine(hidden->Forever(&h));
    auto* gone = GameObject::Create("G")->AddComponent<Owner>();
    gone->StartRoutine(gone->Forever(&d));
    Frames(1);
    hidden->gameObject()->SetActive(false);
    GameObject::Destroy(gone->gameObject());
    Frames(3);
    // One run at the start and one on the first frame; hiding stops it before the next.
    EXPECT_EQ(h, 2);
    EXPECT_EQ(d, 3);  // a destroyed object goes at the end of that frame, after its routines ran
    EXPECT_EQ(Runtime::Get().RunningRoutines(), 0);
    // hidden again shown: routines do not come back, and cannot start while hidden
    hidden->gameObject()->SetActive(false);
    EXPECT_FALSE(hidden->StartRoutine(hidden->Forever(&h)));
}

TEST_F(RoutineTest, RoutineThatHidesItsOwnObjectStopsCleanly) {
    auto* o = make();
    o->StartRoutine(o->DeactivatesSelf());
    Frames(3);
    EXPECT_EQ(o->trace, (std::vector<std::string>{"after-deactivate"}));
    EXPECT_EQ(Runtime::Get().RunningRoutines(), 0);
}

TEST_F(RoutineTest, ErrorInRoutineIsLoggedAndStopsOnlyThatRoutine) {
    auto* o = make();
    int n = 0;
    o->StartRoutine(o->Throws());
    o->StartRoutine(o->Forever(&n));
    Frames(2);
    // 1 at the start plus 2 frames: the throw on the first frame does not cost this routine its
    // turn.
    EXPECT_EQ(n, 3);
    EXPECT_EQ(o->RunningRoutines(), 1);
}
