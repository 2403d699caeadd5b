/*
 * Pairs OnEnable with OnDisable when the enabled flag changes, and forwards routines and delayed
 * calls to the Runtime singleton, keyed by the component itself. The pairing rests on
 * enabledCalled_, a flag GameObject shares: it sets and clears it when activation, removal or
 * teardown runs the same callbacks.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {

void Component::setEnabled(bool on) {
    if (enabled_ == on || destroyed_) return;
    enabled_ = on;
    // On an inactive object, or before Awake, just the flag is stored; GameObject::refreshActive
    // reads it when the object becomes active.
    if (!owner_ || !owner_->activeInHierarchy() || !awoken_) return;
    if (on && !enabledCalled_) {
        // Set before the callback, so a setEnabled(false) made inside OnEnable finds the pair open
        // and runs OnDisable.
        enabledCalled_ = true;
        OnEnable();
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return !destroyed_ && enabled_ && owner_ && owner_->activeInHierarchy();
}

RoutineId Component::StartRoutine(Routine r) {
    if (destroyed_ || !owner_ || !owner_->activeInHierarchy()) {
        Log::Warn("routine not started: {} is inactive or destroyed", owner_ ? owner_->Path() : "?");
        return {};
    }
    return Runtime::Get().startRoutine(this, std::move(r));
}
void Component::StopRoutine(RoutineId id) { Runtime::Get().stopRoutine(id); }
void Component::StopAllRoutines() { Runtime::Get().stopRoutinesOf(this); }
int Component::RunningRoutines() const { return Runtime::Get().routinesOf(this); }

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
    if (destroyed_) return;
    Runtime::Get().addInvoke(this, name, delay, -1, std::move(fn));
}
void Component::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn) {
    if (destroyed_) return;
    if (rate <= 0) {
        Log::Warn("InvokeRepeating {}: rate {} must be above 0; called once", name, rate);
        // -1 is what Invoke passes for a single call, so fn then runs once after the delay.
        rate = -1;
    }
    Runtime::Get().addInvoke(this, name, delay, rate, std::move(fn));
}
void Component::CancelInvoke(const std::string& name) { Runtime::Get().cancelInvoke(this, &name); }
void Component::CancelInvoke() { Runtime::Get().cancelInvoke(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return Runtime::Get().isInvoking(this, &name); }
bool Component::IsInvoking() const { return Runtime::Get().isInvoking(this, nullptr); }

}  // namespace engine
