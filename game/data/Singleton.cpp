#include "data/Singleton.h"

#include <vector>

#include "data/CunD.h"

namespace gamestate {
namespace {
std::vector<void (*)()>& resets() {
    static std::vector<void (*)()> r;
    return r;
}
}  // namespace

void RegisterReset(void (*reset)()) { resets().push_back(reset); }
}  // namespace gamestate

void ResetGameState() {
    // Later singletons may hold records of earlier ones: drop them newest first.
    auto& r = gamestate::resets();
    for (auto it = r.rbegin(); it != r.rend(); ++it) (*it)();
    CunD::ResetToStart();
}
