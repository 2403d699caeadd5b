/*
 * Moves values along easing curves by stepping a list of shared tween states once per frame, while
 * callers hold weak handles to them. Tweens::add fills in a state and hands it to TweenSystem, a
 * runtime service that hooks its Step into the Tweens phase. Step waits out the delay, reads the
 * start value, applies eased progress and finishes the tween; Kill and KillAll can end it sooner
 * through the same dead flag. Dead states stay in the list until the sweep at the end of Step,
 * which keeps its indices steady while callbacks run.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Runtime.h"

namespace engine {

namespace {

constexpr double kTimeEpsilon = 1e-6;  // fixed-step sums of 1/30 s land a hair off the end

/// Runs every tween once per frame in the Tweens phase.
class TweenSystem {
  public:
    // The registered call captures this, so the system must stay at one address for as long as the
    // runtime may run that phase.
    TweenSystem() {
        Runtime::Get().AddSystem(Phase::Tweens, [this] { Step(); });
    }

    void Add(std::shared_ptr<detail::TweenState> s) { tweens_.push_back(std::move(s)); }

    void Step() {
        auto& clock = Runtime::Get().clock();
        // Completion calls may start new tweens; those wait for the next frame anyway.
        size_t n = tweens_.size();
        // Walks by index because a callback may add a tween and make the vector reallocate, which
        // would invalidate iterators.
        for (size_t i = 0; i < n; ++i) {
            std::shared_ptr<detail::TweenState> s = tweens_[i];  // kept alive through its callbacks
            if (s->dead) continue;
            if (!s->target.Alive()) {
                s->dead = true;
                continue;
            }
            // Without the frame test, a tween made earlier in this frame would move by this
            // frame's delta at once. A pause holds the delay too, since it is checked before the
            // countdown.
            if (s->paused || s->madeInFrame == clock.frame) continue;
            double dt = s->unscaled ? clock.unscaledDelta : clock.delta;
            if (s->delayLeft > 0) {
                s->delayLeft -= dt;
                if (s->delayLeft > kTimeEpsilon) continue;
                // With 0.02 s of delay left and a frame of 0.03 s, delayLeft becomes -0.01 and the
                // tween moves by 0.01 s, so the delay does not round up to whole frames.
                dt = -s->delayLeft;  // what is left of this frame moves the tween
                s->delayLeft = 0;
            }
            if (!s->begun) {
                s->begun = true;
                // Begin must come before the first Apply below, which blends from the start value
                // it reads.
                s->Begin();
            }
            s->elapsed += dt;
            // A duration of 0 ends here on its first step, so the division below is not reached
            // with a zero divisor.
            if (s->elapsed + kTimeEpsilon >= s->duration) {
                s->elapsed = s->duration;
                s->Apply(1.0f);
                Finish(*s);
            } else {
                s->Apply(Evaluate(s->ease, static_cast<float>(s->elapsed / s->duration)));
            }
        }
        // Tweens added by callbacks sit past n and are not dead, so they survive the sweep unless
        // already killed.
        tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](auto& s) { return s->dead; }),
                      tweens_.end());
    }

    static void Finish(detail::TweenState& s) {
        // Marked dead before the callback runs, so a Kill from inside it does nothing; moving the
        // function out also means it can run just once.
        s.dead = true;
        if (auto fn = std::move(s.onComplete)) fn();
    }

    int KillAll(GameObject* obj, bool complete) {
        int n = 0;
        // Completion calls may add tweens: walk a snapshot.
        auto snapshot = tweens_;
        for (auto& s : snapshot) {
            // Tested afresh on each pass, because a completion call earlier in the loop may have
            // killed a later tween or destroyed its target. The snapshot shares the states, so it
            // sees those changes.
            if (s->dead || !s->target.Alive() || s->target.object() != obj) continue;
            ++n;
            Tween(s).Kill(complete);
        }
        return n;
    }

    int Active() const {
        return static_cast<int>(
            std::count_if(tweens_.begin(), tweens_.end(), [](auto& s) { return !s->dead; }));
    }

  private:
    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
};

constexpr float kBackOvershoot = 1.70158f;  // the usual Back overshoot (about 10 %)

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are settled before the switch, so rounding in sin, cos or pow cannot leave a tween
    // slightly off 0 or 1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float pi = std::numbers::pi_v<float>;
    const float c1 = kBackOvershoot, c2 = c1 * 1.525f, c3 = c1 + 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // Two mirrored halves that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InSine:
            return 1 - std::cos(t * pi / 2);
        case Ease::OutSine:
            return std::sin(t * pi / 2);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1) / 2;
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            // Already past the end halfway through: t = 0.5 gives 1 - 0.338 + 0.425, about 1.088,
            // so setters must accept values outside the start..end range.
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    }
    return t;
}

// ---- handle ----

detail::TweenState* Tween::live() const {
    auto s = s_.lock();
    return s && !s->dead ? s.get() : nullptr;  // the system holds it while it is not dead
}

Tween& Tween::SetEase(Ease e) {
    if (auto* s = live()) s->ease = e;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // Ignored once the tween has begun, as its start value is already read. A call during the wait
    // replaces the delay and starts it again in full.
    if (auto* s = live(); s && !s->begun) {
        s->delay = std::max(0.0f, seconds);
        s->delayLeft = s->delay;
    }
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto* s = live()) s->unscaled = unscaled;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    // One function is held, so a second call replaces the first.
    if (auto* s = live()) s->onComplete = std::move(fn);
    return *this;
}
void Tween::Pause() {
    if (auto* s = live()) s->paused = true;
}
void Tween::Play() {
    if (auto* s = live()) s->paused = false;
}
void Tween::Kill(bool complete) {
    auto* s = live();
    if (!s) return;
    // With its target gone the tween is just marked dead, since the setter might reach into the
    // destroyed object.
    if (complete && s->target.Alive()) {
        // Works even before Begin has run, because progress 1 uses the end value alone and not the
        // start.
        s->Apply(1.0f);
        s->elapsed = s->duration;
        TweenSystem::Finish(*s);
    } else {
        s->dead = true;
    }
}
bool Tween::IsActive() const { return live() != nullptr; }
bool Tween::IsPlaying() const {
    auto* s = live();
    return s && !s->paused;
}
float Tween::Elapsed() const {
    auto* s = live();
    return s ? static_cast<float>(s->elapsed) : 0;
}
float Tween::Duration() const {
    auto* s = live();
    return s ? s->duration : 0;
}

// ---- starting ----

Tween Tweens::add(std::shared_ptr<detail::TweenState> s, TweenTarget target, float duration) {
    s->target = std::move(target);
    s->duration = std::max(0.0f, duration);
    s->madeInFrame = Runtime::Get().clock().frame;
    // The handle takes its weak reference here, before the move below empties s.
    Tween handle(s);
    Runtime::Get().Service<TweenSystem>().Add(std::move(s));
    return handle;
}

Tween Tweens::MoveLocal(GameObject* obj, Vec3 end, float duration) {
    // The lambdas hold a bare pointer; passing obj as the target as well is what lets Step and
    // Kill check that it is alive before calling them.
    return To<Vec3>(
        obj, [obj] { return obj->localPosition; }, [obj](Vec3 v) { obj->localPosition = v; }, end, duration);
}

Tween Tweens::Move(GameObject* obj, Vec3 end, float duration) {
    return To<Vec3>(
        obj, [obj] { return obj->position(); }, [obj](Vec3 v) { obj->setPosition(v); }, end, duration);
}

Tween Tweens::Scale(GameObject* obj, Vec3 end, float duration) {
    return To<Vec3>(
        obj, [obj] { return obj->localScale; }, [obj](Vec3 v) { obj->localScale = v; }, end, duration);
}

int Tweens::KillAll(GameObject* obj, bool complete) {
    auto* sys = Runtime::Get().FindService<TweenSystem>();
    // A null obj must be turned away here: free tweens have a null object too, so the comparison
    // in TweenSystem::KillAll would match them.
    return sys && obj ? sys->KillAll(obj, complete) : 0;
}

int Tweens::ActiveCount() {
    auto* sys = Runtime::Get().FindService<TweenSystem>();
    return sys ? sys->Active() : 0;
}

}  // namespace engine
