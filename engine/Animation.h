#pragma once
// Animation for figures without models: the state machine and the clip timing of a figure, with
// animation events fired on the frame clock (the Animation phase of Runtime::Tick), so a battle
// plays out the same headless and in a window.
//
// - A clip is a name, a fixed length and events at fixed times in it (a hit frame, the end of an
//   action). Clips and state-machine controllers are tables of the whole run in AnimationLibrary.
// - An Animator runs one controller: states that each play a clip, bool flags and triggers, and
//   transitions taken on conditions, or when a clip has played to its end (an action going back
//   to the stance by itself).
//
// One animation step, each frame, for each enabled animator with a controller:
//   1. The first transition whose conditions hold is taken: transitions from any state first,
//      then those from the current state, each list in its order; a transition marked `atEnd`
//      only once the current clip has played to its end. Triggers it tests are used up. At most
//      one transition per step, so states of length 0 cannot spin.
//   2. The state's time moves on by the frame time x `speed` x the state's speed, and every event
//      of its clip in the stretch passed is fired, in time order (an event at 0 when the state
//      was entered this step). A looping clip wraps and fires its events again; a clip that does
//      not loop holds its last frame.
//   3. When a clip that does not loop has just reached its end, its `atEnd` transitions are
//      tried at once, so the next state starts from the following step.
// Events go to `onEvent` and to every AnimationEventReceiver component on the animator's object.
// Time is scaled unless `unscaledTime` is set.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"

namespace engine {

struct AnimationEvent {
    float time = 0;    ///< seconds into the clip
    std::string name;  ///< what receivers are told
};

struct AnimationClip {
    std::string name;
    float length = 0;  ///< seconds
    bool loop = false;
    std::vector<AnimationEvent> events;
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Trigger };
    Mode mode = Mode::If;
    std::string parameter;
};

struct AnimatorTransition {
    std::string from;  ///< a state name; "" for any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool atEnd = false;  ///< only once the current clip has played to its end
};

struct AnimatorState {
    std::string name;
    std::string clip;  ///< a clip of the library
    float speed = 1;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorState> states;
    std::string defaultState;                         ///< "" for the first state
    std::vector<std::pair<std::string, bool>> bools;  ///< flag parameters with their start values
    std::vector<std::string> triggers;
    std::vector<AnimatorTransition> transitions;
};

/// The clip table and the controllers by name. Registering a name again replaces it.
class AnimationLibrary {
  public:
    static AnimationLibrary& GO();
    void AddClip(AnimationClip clip);
    std::shared_ptr<const AnimationClip> Clip(const std::string& name) const;
    void AddController(AnimatorController controller);
    std::shared_ptr<const AnimatorController> Controller(const std::string& name) const;
    /// Forgets every clip and controller (tests).
    void Clear();

  private:
    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> clips_;
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
};

/// Components that want the animation events of the animator on their object.
class AnimationEventReceiver {
  public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& name) = 0;
};

class Animator : public Component {
  public:
    float speed = 1;
    bool unscaledTime = false;
    std::function<void(const std::string& event)> onEvent;

    /// Runs a controller from its default state with its parameters at their start values.
    /// Null leaves the animator without one (then nothing plays and flags are ignored).
    void SetController(std::shared_ptr<const AnimatorController> c);
    /// The library's controller of that name; an unknown name is logged and changes nothing.
    bool SetController(const std::string& name);
    const AnimatorController* controller() const { return controller_.get(); }
    bool HasController() const { return controller_ != nullptr; }

    /// Unknown parameters are logged once each and ignored.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    /// The current state's name; "" without a controller.
    const std::string& CurrentState() const;
    bool IsInState(const std::string& name) const { return CurrentState() == name; }
    /// Seconds into the current state's clip (within the loop for a looping clip).
    float StateTime() const { return static_cast<float>(time_); }
    /// The current clip's length (0 without one).
    float ClipLength() const { return clip_ ? clip_->length : 0; }

    /// One animation step (the animation system calls it each frame).
    void Step(double dt);

    void OnEnable() override;
    void OnDisable() override;

  private:
    int findState(const std::string& name) const;
    void enter(int state);
    bool conditionsHold(const AnimatorTransition& t) const;
    bool tryTransitions(bool atEnd);
    /// Fires the events in [from, to] (from inclusive only when `inclusive`); false once the
    /// object is gone.
    bool fire(double from, double to, bool inclusive);
    void warnOnce(const std::string& what, const std::string& name);

    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<const AnimationClip> clip_;
    int state_ = -1;
    double time_ = 0;
    bool fresh_ = false;  ///< entered and not yet moved
    bool ended_ = false;  ///< a clip that does not loop has reached its end
    std::unordered_map<std::string, bool> bools_;
    std::unordered_map<std::string, bool> triggers_;
    std::set<std::string> warned_;
};

}  // namespace engine
