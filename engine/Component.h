#pragma once
// Components: behaviour attached to an object, with the usual life cycle:
// Awake (first activation), OnEnable, Start (before its first Update), Update, LateUpdate,
// OnDisable, OnDestroy. Components own their timed routines and their named delayed calls.
#include <functional>
#include <memory>
#include <string>

#include "engine/Routine.h"

namespace engine {

class GameObject;

class Component : public std::enable_shared_from_this<Component> {
  public:
    Component() = default;
    /// Copies only the settings a template carries (enabled); never the run-time state.
    Component(const Component& o) : std::enable_shared_from_this<Component>(), enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// After Instantiate: point references at the copy's own objects (see CloneMap).
    virtual void OnCloned(const class CloneMap& map) {}

    GameObject* gameObject() const { return owner_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }
    std::shared_ptr<Component> SharedSelf() { return shared_from_this(); }

    // Timed routines.
    RoutineId StartRoutine(Routine r);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    int RunningRoutines() const;

    // Delayed and repeating calls by name (scaled time). A name may be scheduled several times.
    void Invoke(const std::string& name, float delay, std::function<void()> fn);
    void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

  private:
    friend class GameObject;
    friend class Runtime;
    std::function<std::shared_ptr<Component>(const Component&)> cloner_;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  ///< OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    uint64_t serial_ = 0;  ///< registration order in the runtime
};

}  // namespace engine
