/*
 * Runs figures' state machines on the frame clock. Enabled animators sit in one AnimationSystem
 * list, and each frame an animator may take a transition, then moves its time on and fires the
 * clip events it passed. Clips and controllers are shared as const objects, so an animator keeps
 * what it holds even when the library replaces or clears the entry. Event receivers run arbitrary
 * code in the middle of a step, so after firing the code checks that object, controller and state
 * are still the same before going on.
 */
#include "engine/Animation.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {

namespace {

constexpr double kTimeEpsilon = 1e-6;   // fixed-step sums of 1/30 s land a hair off an event
constexpr int kMaxWrapsPerStep = 1000;  // a tiny looping clip at a huge step must not hang a frame

/// Steps every enabled animator once per frame in the Animation phase.
struct AnimationSystem {
    // The registered callback keeps this pointer, so the system must stay at one address for as
    // long as the Runtime may call it.
    AnimationSystem() {
        Runtime::Get().AddSystem(Phase::Animation, [this] { Step(); });
    }

    std::vector<Animator*> animators;
    bool stepping = false;
    // Set when Remove nulled an entry during a walk, so Step knows it has to compact the list.
    bool holes = false;

    void Add(Animator* a) { animators.push_back(a); }
    void Remove(Animator* a) {
        auto it = std::find(animators.begin(), animators.end(), a);
        if (it == animators.end()) return;
        if (stepping) {  // events may disable animators while we walk the list
            *it = nullptr;
            holes = true;
        } else {
            animators.erase(it);
        }
    }
    void Step() {
        auto& clock = Runtime::Get().clock();
        stepping = true;
        // The count is fixed before the walk, so an animator enabled by an event is first stepped
        // next frame. Indexing is needed because Add may reallocate the vector meanwhile.
        size_t n = animators.size();
        for (size_t i = 0; i < n; ++i)
            if (Animator* a = animators[i]) a->Step(a->unscaledTime ? clock.unscaledDelta : clock.delta);
        stepping = false;
        if (holes) {
            animators.erase(std::remove(animators.begin(), animators.end(), nullptr), animators.end());
            holes = false;
        }
    }
};

// CurrentState returns a reference, so the "no state" answer needs a string that outlives the
// call.
const std::string kNoState;

}  // namespace

// ---- library ----

AnimationLibrary& AnimationLibrary::GO() {
    static AnimationLibrary lib;
    return lib;
}

void AnimationLibrary::AddClip(AnimationClip clip) {
    // Written as a negated test so that NaN is caught along with negative lengths.
    if (!(clip.length >= 0)) {
        Log::Warn("animation clip {}: length {} taken as 0", clip.name, clip.length);
        clip.length = 0;
    }
    // fire stops at the first event past its stretch, which relies on this order. The stable sort
    // keeps events at equal times in the order they were given.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // The key is copied out first because moving the clip may empty its name.
    std::string name = clip.name;
    clips_[name] = std::make_shared<const AnimationClip>(std::move(clip));
}

std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

void AnimationLibrary::AddController(AnimatorController controller) {
    std::string name = controller.name;
    controllers_[name] = std::make_shared<const AnimatorController>(std::move(controller));
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(const std::string& name) const {
    auto it = controllers_.find(name);
    return it == controllers_.end() ? nullptr : it->second;
}

void AnimationLibrary::Clear() {
    clips_.clear();
    controllers_.clear();
}

// ---- animator ----

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    controller_ = std::move(c);
    bools_.clear();
    triggers_.clear();
    // With state_ at -1 Step does nothing, which is how a null controller or one without states
    // stays idle.
    state_ = -1;
    clip_.reset();
    time_ = 0;
    if (!controller_) return;
    for (auto& [name, value] : controller_->bools) bools_[name] = value;
    for (auto& name : controller_->triggers) triggers_[name] = false;
    if (controller_->states.empty()) {
        warnOnce("controller without states", controller_->name);
        return;
    }
    int first = controller_->defaultState.empty() ? 0 : findState(controller_->defaultState);
    if (first < 0) {
        warnOnce("default state not among the states", controller_->defaultState);
        first = 0;
    }
    enter(first);
}

bool Animator::SetController(const std::string& name) {
    auto c = AnimationLibrary::GO().Controller(name);
    if (!c) {
        Log::Warn("animator of {}: no controller \"{}\"", gameObject() ? gameObject()->Path() : "?", name);
        return false;
    }
    SetController(std::move(c));
    return true;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (!controller_) return;
    auto it = bools_.find(name);
    if (it == bools_.end()) return warnOnce("no flag", name);
    it->second = value;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

// The trigger stays set until a transition testing it is taken, ResetTrigger clears it or a
// controller is set.
void Animator::SetTrigger(const std::string& name) {
    if (!controller_) return;
    auto it = triggers_.find(name);
    if (it == triggers_.end()) return warnOnce("no trigger", name);
    it->second = true;
}

void Animator::ResetTrigger(const std::string& name) {
    auto it = triggers_.find(name);
    if (it != triggers_.end()) it->second = false;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

const std::string& Animator::CurrentState() const {
    return controller_ && state_ >= 0 ? controller_->states[state_].name : kNoState;
}

int Animator::findState(const std::string& name) const {
    auto& st = controller_->states;
    for (size_t i = 0; i < st.size(); ++i)
        if (st[i].name == name) return static_cast<int>(i);
    return -1;
}

// The clip is looked up on each entry, so a clip registered again takes effect the next time a
// state using it is entered.
void Animator::enter(int state) {
    state_ = state;
    time_ = 0;
    fresh_ = true;
    ended_ = false;
    const std::string& clipName = controller_->states[state].clip;
    clip_ = AnimationLibrary::GO().Clip(clipName);
    if (!clip_) warnOnce("no clip (played as length 0)", clipName);
}

// A transition without conditions holds at once. An unknown parameter reads as false, so IfNot on
// it holds.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (auto& c : t.conditions) {
        switch (c.mode) {
            case AnimatorCondition::Mode::If:
                if (!GetBool(c.parameter)) return false;
                break;
            case AnimatorCondition::Mode::IfNot:
                if (GetBool(c.parameter)) return false;
                break;
            case AnimatorCondition::Mode::Trigger:
                if (!IsTriggerSet(c.parameter)) return false;
                break;
        }
    }
    return true;
}

bool Animator::tryTransitions(bool atEnd) {
    const std::string& current = controller_->states[state_].name;
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& t : controller_->transitions) {
            bool fromAny = t.from.empty();
            // Pass 0 looks only at transitions from any state, pass 1 only at those naming the
            // current one.
            if (pass == 0 ? !fromAny : (fromAny || t.from != current)) continue;
            if (t.atEnd && !atEnd) continue;
            // From any state, flags alone never restart the state already playing; a trigger does.
            bool usesTrigger = std::any_of(t.conditions.begin(), t.conditions.end(), [](auto& c) {
                return c.mode == AnimatorCondition::Mode::Trigger;
            });
            if (fromAny && t.to == current && !usesTrigger) continue;
            if (!conditionsHold(t)) continue;
            int target = findState(t.to);
            if (target < 0) {
                warnOnce("transition to an unknown state", t.to);
                continue;
            }
            // Triggers are used up only once the target is known to exist; a transition that is
            // skipped leaves them set for later ones.
            for (auto& c : t.conditions)
                if (c.mode == AnimatorCondition::Mode::Trigger) triggers_[c.parameter] = false;
            enter(target);
            return true;
        }
    }
    return false;
}

// Returns false when the caller must stop its step at once, because the object is gone, the
// animator is disabled or the state or controller has changed.
bool Animator::fire(double from, double to, bool inclusive) {
    if (!clip_) return true;
    auto clip = clip_;  // a receiver may change the controller; keep this clip alive meanwhile
    const std::shared_ptr<const AnimatorController> ctrl = controller_;
    int state = state_;
    for (auto& e : clip->events) {
        double t = e.time;
        // Both ends allow the same tolerance, so an event fires once. If time sums to 0.4999999,
        // an event at 0.5 fires there (limit 0.5000009), and the next exclusive stretch, starting
        // after 0.5000009, skips it.
        bool after = inclusive ? t + kTimeEpsilon >= from : t > from + kTimeEpsilon;
        if (!after) continue;
        if (t > to + kTimeEpsilon) break;
        if (onEvent) {
            // Called through a copy, since the handler may assign onEvent and so destroy the
            // function being run.
            auto fn = onEvent;
            fn(e.name);
        }
        GameObject* o = gameObject();
        if (IsDestroyed() || !o || o->IsDestroyed()) return false;
        auto comps = o->components();
        for (auto& c : comps) {
            if (c->IsDestroyed()) continue;
            if (auto* r = dynamic_cast<AnimationEventReceiver*>(c.get())) r->OnAnimationEvent(e.name);
            if (IsDestroyed() || o->IsDestroyed()) return false;
        }
        // A receiver that switched the state or the controller ends this clip's events.
        if (controller_ != ctrl || state_ != state || !isActiveAndEnabled()) return false;
    }
    return true;
}

void Animator::Step(double dt) {
    if (!controller_ || state_ < 0) return;
    bool moved = tryTransitions(ended_);
    // Read after the transition, so the new state's speed applies. Negative products become 0;
    // time never runs backwards.
    double d = std::max(0.0, dt * speed * controller_->states[state_].speed);
    int state = state_;
    auto ctrl = controller_;
    double len = clip_ ? clip_->length : 0;
    if (clip_ && clip_->loop && len > 0) {
        // Looping: stretches [from, to), so an event at the end fires as the next loop's start.
        double left = d;
        // With length 1, time 0.9 and a move of 0.3, the first pass fires the tail from 0.9 and
        // leaves 0.2, the second fires from 0 to 0.2. Time beyond the wrap limit is dropped.
        for (int wraps = 0; wraps < kMaxWrapsPerStep; ++wraps) {
            if (time_ + left < len) {
                double from = time_;
                time_ += left;
                // fire adds one epsilon back, so this stretch ends one epsilon before time_, just
                // where the next inclusive one begins.
                if (!fire(from, time_ - kTimeEpsilon * 2, true)) return;
                break;
            }
            double from = time_;
            left -= len - time_;
            time_ = 0;
            if (!fire(from, len - kTimeEpsilon * 2, true)) return;
            if (controller_ != ctrl || state_ != state) return;
        }
        fresh_ = false;
        return;
    }
    // Not looping: stretches (from, to], and [0, to] in the step the state was entered.
    double from = time_;
    // Once the end is reached, from and to both equal the length, so later steps fire nothing
    // again.
    double to = std::min(len, time_ + d);
    bool inclusive = fresh_;
    // Flag and time are stored before firing, because a receiver may set a controller, and writing
    // them afterwards would overwrite the new state's start.
    fresh_ = false;
    time_ = to;
    if (!fire(from, to, inclusive)) return;
    if (controller_ != ctrl || state_ != state) return;
    if (!ended_ && to + kTimeEpsilon >= len) {
        ended_ = true;
        // If this step already took a transition, ended_ stays set and the next step tries the
        // atEnd ones.
        if (!moved) tryTransitions(true);
    }
}

// Warned keys are kept per animator and survive a change of controller.
void Animator::warnOnce(const std::string& what, const std::string& name) {
    if (!warned_.insert(what + "|" + name).second) return;
    Log::Warn("animator of {}: {} \"{}\"", gameObject() ? gameObject()->Path() : "?", what, name);
}

void Animator::OnEnable() { Runtime::Get().Service<AnimationSystem>().Add(this); }

void Animator::OnDisable() {
    // Without a system there is no list to leave.
    if (auto* s = Runtime::Get().FindService<AnimationSystem>()) s->Remove(this);
}

}  // namespace engine
