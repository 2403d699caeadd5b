#pragma once
// A registry of services found by their interface type. A lower part of the game declares the
// interface of what it needs from a higher part; the higher part registers its implementation
// when it starts and withdraws it when it goes; tests register a recording fake instead.
#include <vector>

namespace engine {

class Services {
  public:
    /// The registered implementation of I, or null when none is registered.
    template <typename I>
    static I* Get() {
        return static_cast<I*>(slot<I>());
    }
    /// Registers `impl` as I, replacing any earlier one.
    template <typename I>
    static void Set(I* impl) {
        slot<I>() = impl;
    }
    /// Withdraws `impl` if it is the one registered as I (a newer registration stays).
    template <typename I>
    static void Clear(I* impl) {
        if (slot<I>() == impl) slot<I>() = nullptr;
    }
    /// Withdraws every registration (between tests, and when the game shuts down).
    static void ResetAll() {
        for (void** s : slots()) *s = nullptr;
    }

  private:
    template <typename I>
    static void*& slot() {
        static void** s = add(new void*(nullptr));
        return *s;
    }
    static void** add(void** s) {
        slots().push_back(s);
        return s;
    }
    static std::vector<void**>& slots() {
        static std::vector<void**> all;
        return all;
    }
};

}  // namespace engine
