#pragma once
// The frame loop. One Tick(dt) is one frame, always in this order:
//   1. clock: unscaled time += dt, scaled time += dt * timeScale, frame counter + 1
//   2. Input systems (key and pointer state of this frame), then Physics systems (trigger enter
//      and exit, as the bodies stood after the last frame's moves)
//   3. Start of components that have not started, then Update, then LateUpdate
//   4. due delayed and repeating calls (Invoke)
//   5. due timed routines
//   6. Tween systems
//   7. Animation systems (clip timing and animation events)
//   8. Scene systems (loading progress, activation, unloading)
//   9. end of frame: objects destroyed with Destroy go, freed memory is released
// Tests and the headless runner tick at a fixed 1/30 s.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Time.h"

namespace engine {

class SceneManager;

enum class Phase { Input, Physics, Tweens, Animation, Scenes, EndOfFrame };

class Runtime {
  public:
    struct Clock {
        double delta = 0, unscaledDelta = 0, time = 0, unscaledTime = 0;
        float timeScale = 1;
        int64_t frame = 0;
    };

    static Runtime& Get();
    /// Tears down every scene, routine, call and system and starts again from nothing (tests).
    static void Reset();

    void Tick(float dt);
    Clock& clock() { return clock_; }
    SceneManager& scenes() { return *scenes_; }

    /// Registers a per-frame system in a phase; returns an id for RemoveSystem.
    int AddSystem(Phase phase, std::function<void()> fn);
    void RemoveSystem(int id);

    /// Asks the front end to quit (the game's quit button).
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    /// An engine service (tweens, sound, input, physics, animation) that lives as long as this
    /// runtime: made on first use, gone with Reset, so every test starts from fresh ones.
    template <typename T>
    T& Service() {
        if (T* s = FindService<T>()) return *s;
        auto p = std::make_shared<T>();
        T* raw = p.get();
        services_.emplace_back(&serviceKey<T>, std::move(p));
        return *raw;
    }
    /// The service if it has been made, else null (for unregistering without making one).
    template <typename T>
    T* FindService() const {
        for (auto& [key, ptr] : services_)
            if (key == &serviceKey<T>) return static_cast<T*>(ptr.get());
        return nullptr;
    }

    // Counts, for tests and benchmarks.
    int LiveComponents() const;
    int RunningRoutines() const;
    int PendingInvokes() const;

    ~Runtime();

  private:
    friend class Component;
    friend class GameObject;
    Runtime();

    struct RoutineEntry {
        uint64_t id = 0;
        Component* owner = nullptr;
        std::weak_ptr<Component> ownerRef;
        Routine::Handle root;
        bool running = false;
        bool stopRequested = false;
        bool finished = false;
    };
    struct InvokeEntry {
        uint64_t id = 0;
        std::weak_ptr<Component> owner;
        std::string name;
        double due = 0;
        float rate = -1;  ///< < 0: once
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct System {
        int id;
        Phase phase;
        std::function<void()> fn;
    };

    void registerComponent(Component* c);
    RoutineId startRoutine(Component* owner, Routine r);
    void stopRoutine(RoutineId id);
    void stopRoutinesOf(const Component* owner);
    int routinesOf(const Component* owner) const;
    void stepRoutine(RoutineEntry& e);
    void resumeChain(RoutineEntry& e, Routine::Handle h);
    static void destroyChain(Routine::Handle root);
    /// Destroys e's chain of frames and marks it finished.
    static void finishEntry(RoutineEntry& e);
    /// Stops e: at once when it is not running, else as soon as it yields.
    static void stopEntry(RoutineEntry& e);
    void addInvoke(Component* owner, const std::string& name, float delay, float rate,
                   std::function<void()> fn);
    void cancelInvoke(const Component* owner, const std::string* name);
    bool isInvoking(const Component* owner, const std::string* name) const;
    void runSystems(Phase p);
    void queueDestroy(GameObject* obj);
    void bury(std::shared_ptr<GameObject> obj) { graveyard_.push_back(std::move(obj)); }
    void bury(std::shared_ptr<Component> c) { buriedComponents_.push_back(std::move(c)); }
    void endOfFrame();

    Clock clock_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<Component*> components_;
    uint64_t nextSerial_ = 1;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    uint64_t nextRoutine_ = 1;
    std::vector<InvokeEntry> invokes_;
    std::vector<size_t> dueInvokes_;  ///< the frame's due calls; kept, so a frame allocates none
    uint64_t nextInvoke_ = 1;
    std::vector<System> systems_;
    int nextSystem_ = 1;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<std::shared_ptr<GameObject>> graveyard_;
    std::vector<std::shared_ptr<Component>> buriedComponents_;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
    template <typename T>
    static inline const char serviceKey = 0;  ///< its address tells one service type from another
    std::vector<std::pair<const void*, std::shared_ptr<void>>> services_;
};

}  // namespace engine
