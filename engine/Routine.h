#pragma once
// Timed routines as C++20 coroutines, run by the frame loop:
//
//   Routine Component::IEShow() {
//       co_await WaitSeconds(1.0f);      // scaled time
//       co_await WaitFrame();            // the next frame
//       co_await WaitUntil([&] { return ready; });
//       co_await IEOther();              // runs another routine to its end first
//   }
//   StartRoutine(IEShow());
//
// A routine runs at once up to its first wait. It is owned by the component that started it and
// stops when that component's object is deactivated or destroyed, or when it is stopped by handle.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, Frame, Seconds, RealSeconds, Until, Child } kind = Kind::None;
    double due = 0;              ///< time at which a Seconds/RealSeconds wait ends
    int64_t frame = 0;           ///< frame at which a Frame wait was asked
    std::function<bool()> pred;  ///< Until: resume once true
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;   ///< a routine awaited by this one
        std::coroutine_handle<promise_type> parent;  ///< the routine awaiting this one
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    /// Hands the coroutine over (to the runtime or an awaiting routine).
    Handle Release() { return std::exchange(h_, {}); }
    bool Valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine runs it as a child: the awaiting routine resumes when the child ends.
    bool await_ready() const noexcept { return !h_; }
    void await_suspend(Handle parent) {
        Handle c = Release();
        parent.promise().child = c;
        parent.promise().wait.kind = RoutineWait::Kind::Child;
        c.promise().parent = parent;
    }
    void await_resume() const noexcept {}

  private:
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait w;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(w); }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `seconds` of scaled time (a time scale of 0 holds it).
detail::WaitAwaiter WaitSeconds(float seconds);
/// Waits `seconds` of unscaled time.
detail::WaitAwaiter WaitSecondsRealtime(float seconds);
/// Waits until the next frame's routine step.
detail::WaitAwaiter WaitFrame();
/// Waits until the predicate is true; it is tested once per frame.
detail::WaitAwaiter WaitUntil(std::function<bool()> pred);
/// Waits while the predicate is true.
detail::WaitAwaiter WaitWhile(std::function<bool()> pred);

/// Identifies a started routine, to stop it.
struct RoutineId {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineId&) const = default;
};

}  // namespace engine
