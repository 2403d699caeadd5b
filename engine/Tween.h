#pragma once
// Tweens: a value carried from where it stands to an end value over a duration, eased, on the
// frame clock (the Tweens phase of Runtime::Tick). They are generic over a getter and a setter,
// so anything with an alpha, a size, a position or a slider value plugs in:
//
//   Tweens::To<float>(group, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 1.0f, 2.0f)
//       .SetEase(Ease::InCubic)
//       .OnComplete([] { ... });
//
// Timing: a tween's clock starts in the frame it is made, so it first moves in the next frame and
// ends in the frame where `duration` seconds (after its delay) have passed, like WaitSeconds. The
// start value is read when the tween first moves, after its delay. Scaled time unless SetUnscaled.
// A tween whose target object or component has been destroyed stops silently: no more sets and
// no completion call.
#include <functional>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

/// Easing curves, after the usual Penner equations.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
};
/// The ease a tween has unless told otherwise (the tweening default the scenes were made with).
constexpr Ease kDefaultEase = Ease::OutQuad;
/// Eased progress for a linear progress t; exactly 0 at t <= 0 and 1 at t >= 1. The Back eases
/// overshoot in between.
float Evaluate(Ease ease, float t);

/// What a tween belongs to: when it is destroyed the tween stops. Null for a free tween.
class TweenTarget {
  public:
    TweenTarget(std::nullptr_t = nullptr) {}
    TweenTarget(GameObject* o) : object_(o), hasObject_(o != nullptr) {}
    TweenTarget(Component* c)
        : object_(c ? c->gameObject() : nullptr),
          component_(c),
          hasObject_(c && c->gameObject()),
          hasComponent_(c) {}
    bool Alive() const { return (!hasObject_ || object_) && (!hasComponent_ || component_); }
    GameObject* object() const { return object_.get(); }

  private:
    Ref<GameObject> object_;
    Ref<Component> component_;
    bool hasObject_ = false;
    bool hasComponent_ = false;
};

namespace detail {
struct TweenState {
    virtual ~TweenState() = default;
    virtual void Begin() = 0;             ///< reads the start value
    virtual void Apply(float eased) = 0;  ///< sets start..end at eased progress (1: exactly the end)

    TweenTarget target;
    float duration = 0;
    float delay = 0;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    bool paused = false;
    bool begun = false;
    bool dead = false;
    int64_t madeInFrame = 0;
    double delayLeft = 0;
    double elapsed = 0;
    std::function<void()> onComplete;
};

template <typename T>
T TweenLerp(const T& a, const T& b, float k) {
    return a + (b - a) * k;
}

template <typename T>
struct TypedTween final : TweenState {
    std::function<T()> get;
    std::function<void(T)> set;
    T start{};
    T end{};
    void Begin() override { start = get(); }
    void Apply(float k) override { set(k == 1.0f ? end : TweenLerp(start, end, k)); }
};
}  // namespace detail

/// A handle to a started tween. Copies refer to the same tween. Once the tween has ended
/// (completed or killed) every operation does nothing and the queries read false / 0.
class Tween {
  public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenState> s) : s_(std::move(s)) {}

    Tween& SetEase(Ease e);
    /// Waits this long (same time base as the tween) before moving.
    Tween& SetDelay(float seconds);
    /// Runs on unscaled time: a time scale of 0 does not hold it.
    Tween& SetUnscaled(bool unscaled = true);
    /// Called once when the tween reaches its end (not when it is killed without completing).
    Tween& OnComplete(std::function<void()> fn);

    void Pause();
    /// Resumes a paused tween where it stood.
    void Play();
    /// Stops the tween. With `complete` it first jumps to the end value and calls its completion.
    void Kill(bool complete = false);

    /// Not yet completed or killed.
    bool IsActive() const;
    /// Active and not paused (a tween waiting out its delay counts as playing).
    bool IsPlaying() const;
    /// Seconds moved so far, without the delay.
    float Elapsed() const;
    float Duration() const;

  private:
    detail::TweenState* live() const;
    std::weak_ptr<detail::TweenState> s_;
};

/// Starting tweens, and the tweens of an object as a whole.
class Tweens {
  public:
    template <typename T>
    static Tween To(TweenTarget target, std::function<T()> get, std::function<void(T)> set, T end,
                    float duration) {
        auto s = std::make_shared<detail::TypedTween<T>>();
        s->get = std::move(get);
        s->set = std::move(set);
        s->end = end;
        return add(std::move(s), std::move(target), duration);
    }

    /// The object's local position to `end`.
    static Tween MoveLocal(GameObject* obj, Vec3 end, float duration);
    /// The object's world position to `end`.
    static Tween Move(GameObject* obj, Vec3 end, float duration);
    /// The object's local scale to `end`.
    static Tween Scale(GameObject* obj, Vec3 end, float duration);

    /// Kills every active tween whose target is `obj` or a component of it; returns how many.
    static int KillAll(GameObject* obj, bool complete = false);
    /// Tweens started and not yet ended.
    static int ActiveCount();

  private:
    static Tween add(std::shared_ptr<detail::TweenState> s, TweenTarget target, float duration);
};

}  // namespace engine
