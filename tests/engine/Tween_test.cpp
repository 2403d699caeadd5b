// Tweens: easing, timing on the frame clock, delay, pause, kill, and targets that go away.
#include "engine/Tween.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using TweenTest = testsupport::EngineTest;

/// Something with an alpha, as an interface control has.
struct Fader : Component {
    float alpha = 0;
    // Counts the writes, so a test can tell a tween that has not moved yet from one that wrote an
    // unchanged value.
    int sets = 0;
};

// The fader is passed as the tween's target as well as captured by both lambdas. The captures are
// raw pointers, so it is the target that lets the tween stop once the component is gone. The
// returned handle can be chained, and without SetEase the curve is OutQuad.
Tween FadeTo(Fader* f, float end, float seconds) {
    return Tweens::To<float>(
        f, [f] { return f->alpha; },
        [f](float a) {
            f->alpha = a;
            ++f->sets;
        },
        end, seconds);
}

}  // namespace

TEST(EaseTest, CurvesHitTheirKnownValuesAndExactEnds) {
    // The in-out curves are checked on both halves where they differ: InOutQuad gives 2 * 0.25^2 =
    // 0.125 at a quarter and 1 - 0.125 = 0.875 at three quarters. The back curves leave the 0..1
    // range on purpose.
    struct Row {
        Ease ease;
        float t, expected;
    } rows[] = {
        {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 0.29289323f}, {Ease::OutSine, 0.5f, 0.70710677f},
        {Ease::InOutSine, 0.5f, 0.5f},     {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (auto& r : rows) EXPECT_NEAR(Evaluate(r.ease, r.t), r.expected, 1e-5f) << static_cast<int>(r.ease);
    // Walks the enum by number, which needs its values to run from 0 without gaps and InOutBack to
    // stay the last. A curve added after it would not be tested here. Times outside 0..1 must give
    // the exact end values, hence EXPECT_EQ.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBack); ++e) {
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 1.5f), 1.0f);
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), -1.0f), 0.0f);
    }
}

TEST_F(TweenTest, RunsItsDurationOnTheFrameClockAndCompletesOnceAtTheEnd) {
    auto* f = GameObject::Create("Panel")->AddComponent<Fader>();
    int completed = 0;
    Tween t = FadeTo(f, 1.0f, 2.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    EXPECT_EQ(f->sets, 0);  // made this frame: first moves in the next one
    // 30 frames of 1/30 s are one of the two seconds, so a linear fade stands at 0.5.
    Frames(30);
    EXPECT_NEAR(f->alpha, 0.5f, 1e-5f);
    EXPECT_TRUE(t.IsPlaying());
    Frames(29);
    EXPECT_LT(f->alpha, 1.0f);
    EXPECT_EQ(completed, 0);
    Frames(1);  // 60 frames of 1/30 s: exactly 2 s
    // Compared exactly: the last step must land on the end value itself, with no rounding left
    // over from summing the frame times.
    EXPECT_EQ(f->alpha, 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    Frames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndOutBackOvershoots) {
    auto* a = GameObject::Create("A")->AddComponent<Fader>();
    auto* b = GameObject::Create("B")->AddComponent<Fader>();
    FadeTo(a, 1.0f, 1.0f);
    FadeTo(b, 1.0f, 1.0f).SetEase(Ease::OutBack);
    Frames(15);
    // Halfway through, OutQuad gives 1 - 0.5^2 = 0.75; a linear default would give 0.5.
    EXPECT_NEAR(a->alpha, 0.75f, 1e-5f);
    // OutBack is already near 1.0877 at half time, and the loop follows it through the second half
    // to its exact end at 1.
    float peak = b->alpha;
    for (int i = 0; i < 15; ++i) {
        Frames(1);
        peak = std::max(peak, b->alpha);
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_EQ(b->alpha, 1.0f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadWhenItMoves) {
    auto* f = GameObject::Create("Panel")->AddComponent<Fader>();
    bool done = false;
    // The delay takes 15 frames and the run another 30, so completion falls on frame 45: 10 + 5 +
    // 15 + 14 + 1 below.
    FadeTo(f, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { done = true; });
    Frames(10);
    EXPECT_EQ(f->sets, 0);
    f->alpha = 0.5f;  // changed during the delay: the tween starts from here
    Frames(5);        // delay over
    Frames(15);       // half of the run
    // Half of the way from 0.5 to 1 is 0.75. A start value read when the tween was made would give
    // 0.5.
    EXPECT_NEAR(f->alpha, 0.75f, 1e-5f);
    Frames(14);
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumesWhereItStood) {
    auto* f = GameObject::Create("Panel")->AddComponent<Fader>();
    Tween t = FadeTo(f, 1.0f, 1.0f).SetEase(Ease::Linear);
    Frames(15);
    t.Pause();
    // A paused tween is still active, just not playing, so its handle stays usable for Play.
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    Frames(60);
    EXPECT_NEAR(f->alpha, 0.5f, 1e-5f);
    t.Play();
    // 15 of the 30 frames were used before the pause and the 60 paused ones don't count, so 15
    // remain: 14 and then the last.
    Frames(14);
    EXPECT_TRUE(t.IsActive());
    Frames(1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(f->alpha, 1.0f);
}

TEST_F(TweenTest, KillWithoutCompletingLeavesTheValueAndKillCompletingJumpsToTheEnd) {
    auto* f = GameObject::Create("Panel")->AddComponent<Fader>();
    int completedA = 0, completedB = 0;
    Tween a = FadeTo(f, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completedA; });
    Frames(15);
    a.Kill();
    Frames(30);
    EXPECT_NEAR(f->alpha, 0.5f, 1e-5f);
    EXPECT_EQ(completedA, 0);
    EXPECT_FALSE(a.IsActive());
    a.Kill(true);  // a dead handle does nothing
    a.Play();
    EXPECT_EQ(completedA, 0);

    // This fade would wait 150 frames and then run 30. The 200 frames further down outlast both,
    // which shows that the completion is not called a second time.
    Tween b = FadeTo(f, 0.0f, 1.0f).SetDelay(5).OnComplete([&] { ++completedB; });
    b.Kill(true);  // still in its delay: goes to the end all the same
    EXPECT_EQ(f->alpha, 0.0f);
    EXPECT_EQ(completedB, 1);
    Frames(200);
    EXPECT_EQ(completedB, 1);
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenSilently) {
    auto* obj = GameObject::Create("Model");
    Vec3 seen;
    int sets = 0;
    bool done = false;
    Tween t = Tweens::To<Vec3>(
                  obj, [obj] { return obj->localPosition; },
                  [&, obj](Vec3 v) {
                      obj->localPosition = v;
                      // The last value is kept in a local because the object can't be read once it
                      // is destroyed.
                      seen = v;
                      ++sets;
                  },
                  Vec3{3, 0, 0}, 1.0f)
                  .OnComplete([&] { done = true; });
    Frames(10);
    GameObject::Destroy(obj);  // goes at the end of the next frame, after the tweens ran
    Frames(1);
    // Counted after the object's last frame, since the tween may still write during that one.
    int setsAtDeath = sets;
    Frames(30);
    EXPECT_EQ(sets, setsAtDeath);
    EXPECT_FALSE(done);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // The tween stopped partway: it neither jumped to the end value nor reported completion.
    EXPECT_LT(seen.x, 3.0f);

    // A component target alone: removing the component stops it too.
    auto* holder = GameObject::Create("Holder");
    auto* g = holder->AddComponent<Fader>();
    Tween u = FadeTo(g, 1.0f, 1.0f);
    Frames(3);
    holder->RemoveComponent(g);
    Frames(40);
    EXPECT_FALSE(u.IsActive());
}

TEST_F(TweenTest, TimeScaleHoldsScaledTweensButNotUnscaledOnes) {
    auto* a = GameObject::Create("A")->AddComponent<Fader>();
    auto* b = GameObject::Create("B")->AddComponent<Fader>();
    FadeTo(a, 1.0f, 1.0f);
    FadeTo(b, 1.0f, 1.0f).SetUnscaled();
    Time::setTimeScale(0);
    // At scale 0 the scaled tween gets no time at all, while the unscaled one runs its full
    // second.
    Frames(30);
    EXPECT_EQ(a->alpha, 0.0f);
    EXPECT_EQ(b->alpha, 1.0f);
    Time::setTimeScale(0.5f);
    Frames(30);
    EXPECT_NEAR(a->alpha, 0.75f, 1e-5f);  // half a second of a one-second out-quad
}

TEST_F(TweenTest, PositionTweensMoveLocalAndWorldAndKillAllEndsAnObjectsTweens) {
    auto* parent = GameObject::Create("Board");
    parent->localPosition = {10, 0, 0};
    auto* icon = GameObject::Create("Icon", parent);
    bool arrived = false;
    Tweens::MoveLocal(icon, {4, 0, 2}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { arrived = true; });
    Frames(15);
    EXPECT_NEAR(icon->localPosition.x, 2.0f, 1e-5f);
    EXPECT_NEAR(icon->localPosition.z, 1.0f, 1e-5f);
    Frames(15);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(icon->localPosition, (Vec3{4, 0, 2}));

    Tweens::Move(icon, {0, 0, 0}, 1.0f).SetEase(Ease::Linear);  // world origin
    Tweens::Scale(icon, {2, 2, 2}, 1.0f);
    Frames(30);
    EXPECT_EQ(icon->position(), (Vec3{0, 0, 0}));
    // The parent stands at x = 10, so reaching the world origin takes a local x of -10. The scale
    // tween runs beside the move on the same object without ending it.
    EXPECT_EQ(icon->localPosition, (Vec3{-10, 0, 0}));

    bool scaled = false;
    Tweens::Scale(icon, {3, 3, 3}, 1.0f).OnComplete([&] { scaled = true; });
    Tweens::MoveLocal(icon, {0, 5, 0}, 1.0f);
    Tweens::MoveLocal(parent, {0, 0, 0}, 1.0f);
    Frames(3);
    // Returns how many tweens it ended: the icon's scale and its move. Passing true sends both to
    // their end values and runs the completion, although only 3 of 30 frames have passed.
    EXPECT_EQ(Tweens::KillAll(icon, true), 2);
    EXPECT_TRUE(scaled);
    EXPECT_EQ(icon->localScale, (Vec3{3, 3, 3}));
    EXPECT_EQ(icon->localPosition, (Vec3{0, 5, 0}));
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the parent's own tween runs on
}

TEST_F(TweenTest, CompletionMayStartTheNextTweenWhichWaitsForTheNextFrame) {
    auto* f = GameObject::Create("Panel")->AddComponent<Fader>();
    int legs = 0;
    // A std::function, because the handler has to pass itself on to the next tween. It captures by
    // reference, so it and the counter must outlive the whole chain. Completions 1 and 2 start
    // fades to 0 and to 1; the third starts none.
    std::function<void()> next = [&] {
        if (++legs < 3) FadeTo(f, legs % 2 ? 0.0f : 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete(next);
    };
    FadeTo(f, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete(next);
    Frames(15);
    EXPECT_EQ(legs, 1);
    // Still 1: the fade to 0 was started in this same frame but has not moved yet.
    EXPECT_EQ(f->alpha, 1.0f);
    Frames(15);
    EXPECT_EQ(legs, 2);
    EXPECT_EQ(f->alpha, 0.0f);
    Frames(15);
    EXPECT_EQ(legs, 3);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ZeroDurationEndsOnItsFirstFrame) {
    auto* f = GameObject::Create("Panel")->AddComponent<Fader>();
    bool done = false;
    FadeTo(f, 0.3f, 0).OnComplete([&] { done = true; });
    // Even with no duration, nothing completes inside the call that makes the tween, so a handler
    // attached afterwards is not missed.
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(f->alpha, 0.3f);
}

TEST_F(TweenTest, SizeTweensCarryBothSidesOfAVec2) {
    // A bar opening from nothing to its full width while its height stays.
    Vec2 size{0, 40};
    auto* bar = GameObject::Create("MidRect");
    Tweens::To<Vec2>(
        bar, [&] { return size; }, [&](Vec2 v) { size = v; }, Vec2{1600, 40}, 2.0f)
        .SetEase(Ease::Linear);
    Frames(15);
    // 15 of 60 frames give 1600 / 4 = 400. The tolerance is wider than elsewhere because the
    // numbers are larger.
    EXPECT_NEAR(size.x, 400.0f, 1e-2f);  // a quarter of the way
    EXPECT_EQ(size.y, 40.0f);
    Frames(45);
    EXPECT_EQ(size, (Vec2{1600, 40}));
}
