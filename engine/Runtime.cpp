/*
 * Advances the game frame by frame: Tick moves the clock, then goes through systems, components,
 * delayed calls and routines, and endOfFrame removes what was destroyed on the way. Components,
 * calls and routines that end during a frame are first marked and leave their lists at fixed
 * points, so the index loops stay valid while callbacks start or cancel work. A routine is a chain
 * of coroutine frames linked from parent to child, and the innermost one is the one resumed.
 */
#include "engine/Runtime.h"

#include <algorithm>

#include "engine/BackgroundWriter.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

namespace engine {

namespace {
Runtime* instance = nullptr;
constexpr double kTimeEpsilon = 1e-6;  // fixed-step sums of 1/30 s land a hair off the due time
}  // namespace

Runtime& Runtime::Get() {
    // Never destroyed at exit: components may still reach it from static destructors.
    if (!instance) instance = new Runtime();
    return *instance;
}

void Runtime::Reset() {
    if (instance) {
        instance->tearingDown_ = true;
        instance->scenes_->teardown();
        // A coroutine handle does not own its frame, so clearing the list alone would leak the
        // frames.
        for (auto& e : instance->routines_) destroyChain(e->root);
        instance->routines_.clear();
        // Flushes objects still queued for destruction while the services exist for their
        // components to reach.
        instance->endOfFrame();
        // Services go after the objects: components unregister from them as they are destroyed.
        while (!instance->services_.empty()) instance->services_.pop_back();
        delete instance;
        // Cleared last, so a Get during the teardown returns this runtime and does not make a
        // second one.
        instance = nullptr;
    }
}

Runtime::Runtime() : scenes_(new SceneManager()) {}
Runtime::~Runtime() = default;

void Runtime::Tick(float dt) {
    if (dt < 0) dt = 0;
    clock_.unscaledDelta = dt;
    // With dt 0.1 and a time scale of 0.5, scaled time gains 0.05 and unscaled time 0.1.
    clock_.delta = static_cast<double>(dt) * static_cast<double>(clock_.timeScale);
    clock_.unscaledTime += clock_.unscaledDelta;
    clock_.time += clock_.delta;
    ++clock_.frame;

    runSystems(Phase::Input);
    runSystems(Phase::Physics);

    // The count is fixed before the loop, so a component registered by a Start gets its own Start
    // next frame. The later loops may meet it but skip it, since started_ is not set yet.
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
    n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->started_ && c->isActiveAndEnabled()) c->Update();
    }
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
    }

    // Delayed calls, in the order they fall due.
    size_t ni = invokes_.size();
    std::vector<size_t>& due = dueInvokes_;
    due.clear();
    // Looks at the calls present now; one added by a called function waits for the next frame,
    // even with no delay.
    for (size_t i = 0; i < ni; ++i)
        if (!invokes_[i].cancelled && clock_.time + kTimeEpsilon >= invokes_[i].due) due.push_back(i);
    // by due time, equal times in the order they were asked for (a sort that needs no buffer)
    std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
        // Calls at indices 0, 1, 2 due at 1.0, 0.5, 1.0 run in the order 1, 0, 2.
        return invokes_[a].due < invokes_[b].due || (invokes_[a].due == invokes_[b].due && a < b);
    });
    for (size_t i : due) {
        InvokeEntry& e = invokes_[i];
        // An earlier call in this loop may have cancelled this one.
        if (e.cancelled) continue;
        auto owner = e.owner.lock();
        if (!owner || owner->IsDestroyed()) {
            e.cancelled = true;
            continue;
        }
        auto fn = e.fn;  // the call may add invokes and move the vector
        // Steps from the due time and not from the clock, so a repeating call keeps its rhythm:
        // due at 1.0 with a rate of 0.5, it is next due at 1.5 even if this frame came at 1.02. A
        // rate of zero or less runs once. The entry is updated before fn runs, because e may
        // dangle afterwards.
        if (e.rate > 0)
            e.due += e.rate;
        else
            e.cancelled = true;
        fn();
    }
    // Compacted after the loop, since the indices in due must hold until the last call.
    invokes_.erase(
        std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return e.cancelled; }),
        invokes_.end());

    // A routine started from here on has already run to its first wait, so it is left for the next
    // frame.
    size_t nr = routines_.size();
    for (size_t i = 0; i < nr; ++i) {
        // Entries are held by pointer, so e stays valid when a step starts routines and the vector
        // grows.
        RoutineEntry& e = *routines_[i];
        if (!e.finished) stepRoutine(e);
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& e) { return e->finished; }),
                    routines_.end());

    runSystems(Phase::Tweens);
    runSystems(Phase::Animation);
    runSystems(Phase::Scenes);
    scenes_->step();
    runSystems(Phase::EndOfFrame);
    endOfFrame();
}

int Runtime::AddSystem(Phase phase, std::function<void()> fn) {
    systems_.push_back({nextSystem_, phase, std::move(fn)});
    return nextSystem_++;
}

void Runtime::RemoveSystem(int id) {
    systems_.erase(
        std::remove_if(systems_.begin(), systems_.end(), [id](const System& s) { return s.id == id; }),
        systems_.end());
}

void Runtime::runSystems(Phase p) {
    for (size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i].phase == p) {
            // Copied, so the function outlives its entry if the call changes the list of systems.
            auto fn = systems_[i].fn;
            fn();
        }
}

void Runtime::registerComponent(Component* c) {
    c->serial_ = nextSerial_++;
    components_.push_back(c);
}

int Runtime::LiveComponents() const {
    return static_cast<int>(
        std::count_if(components_.begin(), components_.end(), [](Component* c) { return !c->destroyed_; }));
}
int Runtime::RunningRoutines() const {
    return static_cast<int>(
        std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return !e->finished; }));
}
int Runtime::PendingInvokes() const {
    return static_cast<int>(
        std::count_if(invokes_.begin(), invokes_.end(), [](auto& e) { return !e.cancelled; }));
}

// ---- routines ----

RoutineId Runtime::startRoutine(Component* owner, Routine r) {
    if (!r.Valid()) return {};
    auto e = std::make_unique<RoutineEntry>();
    e->id = nextRoutine_++;
    e->owner = owner;
    // The weak reference tells stepRoutine when the owner is gone; the raw pointer is what
    // stopRoutinesOf and routinesOf compare.
    e->ownerRef = owner->weak_from_this();
    e->root = r.Release();
    // The entry is listed before its first run, so the routine's own code can already be stopped
    // through its owner.
    RoutineEntry* raw = e.get();
    routines_.push_back(std::move(e));
    // A routine runs at once up to its first wait.
    resumeChain(*raw, raw->root);
    return RoutineId{raw->id};
}

// Collects the frames first and destroys them from the innermost outward, because the link to a
// child lives in the promise that destroy frees. An empty handle gives an empty chain.
void Runtime::destroyChain(Routine::Handle root) {
    std::vector<Routine::Handle> chain;
    for (Routine::Handle h = root; h; h = h.promise().child) chain.push_back(h);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}

// Goes down to the innermost routine and tests its wait; the ones above it are waiting for their
// child.
void Runtime::stepRoutine(RoutineEntry& e) {
    auto owner = e.ownerRef.lock();
    if (!owner || owner->IsDestroyed()) {
        destroyChain(e.root);
        e.finished = true;
        return;
    }
    Routine::Handle h = e.root;
    while (h.promise().child) h = h.promise().child;
    const RoutineWait& w = h.promise().wait;
    bool ready = false;
    switch (w.kind) {
        case RoutineWait::Kind::None:
            ready = true;
            break;
        case RoutineWait::Kind::Frame:
            // A wait asked for in frame 7 ends in frame 8, never in the frame that asked.
            ready = clock_.frame > w.frame;
            break;
        case RoutineWait::Kind::Seconds:
            ready = clock_.time + kTimeEpsilon >= w.due;
            break;
        case RoutineWait::Kind::RealSeconds:
            ready = clock_.unscaledTime + kTimeEpsilon >= w.due;
            break;
        case RoutineWait::Kind::Until:
            ready = !w.pred || w.pred();
            break;
        case RoutineWait::Kind::Child:
            ready = false;
            break;
    }
    if (ready && !e.stopRequested && !e.finished) resumeChain(e, h);
}

// Runs the chain until it waits, ends, fails or is told to stop, stepping down into a newly
// awaited child and back up when a child ends. While running is set, stopEntry only leaves a
// request, since a coroutine must not be destroyed while it executes.
void Runtime::resumeChain(RoutineEntry& e, Routine::Handle h) {
    e.running = true;
    while (true) {
        // Cleared before resuming, so a wait found afterwards was set by this run.
        h.promise().wait = RoutineWait{};
        h.resume();
        if (h.promise().error) {
            try {
                std::rethrow_exception(h.promise().error);
            } catch (const std::exception& ex) {
                Log::Error("routine of {} stopped by an error: {}",
                           e.owner && e.owner->gameObject() ? e.owner->gameObject()->Path() : "?", ex.what());
            } catch (...) {
                Log::Error("routine stopped by an unknown error");
            }
            // An error in a child ends the whole chain; it is logged here and not passed on to the
            // awaiting routine.
            e.stopRequested = true;
            break;
        }
        if (e.stopRequested) break;
        if (h.promise().wait.kind == RoutineWait::Kind::Child && h.promise().child) {
            h = h.promise().child;  // run the awaited routine to its first wait
            continue;
        }
        if (h.done()) {
            Routine::Handle parent = h.promise().parent;
            if (!parent) {
                e.finished = true;
                break;
            }
            // Unlinked before the destroy, or destroyChain would later follow a handle to a freed
            // frame.
            parent.promise().child = {};
            h.destroy();
            h = parent;  // the awaiting routine goes on in the same frame
            continue;
        }
        break;
    }
    e.running = false;
    if (e.stopRequested || e.finished) finishEntry(e);
}

void Runtime::finishEntry(RoutineEntry& e) {
    destroyChain(e.root);
    e.root = {};
    e.finished = true;
}

void Runtime::stopEntry(RoutineEntry& e) {
    if (e.running)
        e.stopRequested = true;
    else
        finishEntry(e);
}

void Runtime::stopRoutine(RoutineId id) {
    for (auto& e : routines_)
        if (e->id == id.id && !e->finished) stopEntry(*e);
}

void Runtime::stopRoutinesOf(const Component* owner) {
    for (auto& e : routines_)
        if (e->owner == owner && !e->finished) stopEntry(*e);
}

int Runtime::routinesOf(const Component* owner) const {
    int n = 0;
    for (auto& e : routines_)
        if (e->owner == owner && !e->finished && !e->stopRequested) ++n;
    return n;
}

// ---- delayed calls ----

void Runtime::addInvoke(Component* owner, const std::string& name, float delay, float rate,
                        std::function<void()> fn) {
    InvokeEntry e;
    e.id = nextInvoke_++;
    e.owner = owner->weak_from_this();
    e.name = name;
    // A negative delay counts as zero.
    e.due = clock_.time + std::max(0.0f, delay);
    e.rate = rate;
    e.fn = std::move(fn);
    invokes_.push_back(std::move(e));
}

// A null name matches every call of the owner. Entries are only marked, which keeps the indices
// used by Tick valid.
void Runtime::cancelInvoke(const Component* owner, const std::string* name) {
    for (auto& e : invokes_) {
        if (e.cancelled) continue;
        auto o = e.owner.lock();
        if (o.get() == owner && (!name || e.name == *name)) e.cancelled = true;
    }
}

bool Runtime::isInvoking(const Component* owner, const std::string* name) const {
    for (auto& e : invokes_) {
        if (e.cancelled) continue;
        auto o = e.owner.lock();
        if (o.get() == owner && (!name || e.name == *name)) return true;
    }
    return false;
}

// ---- destruction ----

void Runtime::queueDestroy(GameObject* obj) { destroyQueue_.emplace_back(obj); }

void Runtime::endOfFrame() {
    // Destroying may queue more (a component's OnDestroy destroying another object).
    for (size_t i = 0; i < destroyQueue_.size(); ++i)
        if (GameObject* o = destroyQueue_[i].get()) GameObject::DestroyImmediate(o);
    destroyQueue_.clear();
    // The list holds raw pointers, so destroyed components must leave it before the buried ones
    // are released below.
    components_.erase(
        std::remove_if(components_.begin(), components_.end(), [](Component* c) { return c->destroyed_; }),
        components_.end());
    graveyard_.clear();
    buriedComponents_.clear();
    // a save asked for while the writer was busy is taken once it is free, between frames
    BackgroundWriter::Settle();
}

}  // namespace engine
