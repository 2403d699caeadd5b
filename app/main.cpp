// vanto: the game's window, or with --headless a fixed-step runner driven by a script.
#include <cstdio>
#include <string>

#include "engine/Log.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--version") {
            std::puts("vanto 0.1");
            return 0;
        }
    engine::Log::Info("vanto starting");
    return 0;
}
