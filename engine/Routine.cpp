/*
 * Builds the awaiters that park a routine. Each fills a RoutineWait with its kind and what ends
 * it: an absolute due time, the current frame or a predicate, which the runtime tests on its
 * routine step.
 */
#include "engine/Routine.h"

#include "engine/Time.h"

namespace engine {

detail::WaitAwaiter WaitSeconds(float seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Seconds;
    w.due = Time::timeExact() + static_cast<double>(seconds);
    return {std::move(w)};
}

detail::WaitAwaiter WaitSecondsRealtime(float seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealSeconds;
    w.due = Time::unscaledTimeExact() + static_cast<double>(seconds);
    return {std::move(w)};
}

detail::WaitAwaiter WaitFrame() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Frame;
    w.frame = Time::frameCount();
    return {std::move(w)};
}

detail::WaitAwaiter WaitUntil(std::function<bool()> pred) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.pred = std::move(pred);
    return {std::move(w)};
}

detail::WaitAwaiter WaitWhile(std::function<bool()> pred) {
    // Negating the predicate lets one wait kind serve both functions.
    return WaitUntil([p = std::move(pred)] { return !p(); });
}

}  // namespace engine
