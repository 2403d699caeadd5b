#pragma once
// Factories and libraries are single instances reached through GO(), made on first use. Each
// one is kept in a Singleton<T> slot, and every slot that has been filled is listed, so that
//
//     ResetGameState();
//
// -- the one way to start a test from a clean game -- drops them all (the next GO() builds a
// fresh one with its start values), drops the transient state LinS::DD() the same way and
// puts every field of the saved world CunD back to its start value.
#include <memory>

namespace gamestate {
/// Adds a reset function to the list ResetGameState runs (each slot adds itself once).
void RegisterReset(void (*reset)());
}  // namespace gamestate

/// Drops every singleton and the transient state, and puts the saved world back to its start.
void ResetGameState();

template <typename T>
class Singleton {
  public:
    static T& Get() {
        auto& p = slot();
        if (!p) {
            static const bool registered = (gamestate::RegisterReset(&Reset), true);
            (void)registered;
            p = std::make_unique<T>();
        }
        return *p;
    }
    static void Reset() { slot().reset(); }

  private:
    static std::unique_ptr<T>& slot() {
        static std::unique_ptr<T> p;
        return p;
    }
};
