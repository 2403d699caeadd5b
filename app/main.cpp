// vanto: the game's window, or with --headless a fixed-step runner driven by a script.
#include <cstdio>

#include "FrontEnd.h"
#include "engine/Runtime.h"
#include "start/GameStart.h"

int main(int argc, char** argv) {
    auto options = app::ParseOptions(argc, argv);
    if (!options) return 2;
    gamestart::Install();
    int rc = options->headless ? app::RunHeadless(*options) : app::RunWindow(*options);
    engine::Runtime::Reset();  // scenes and their components go before the process does
    return rc;
}
