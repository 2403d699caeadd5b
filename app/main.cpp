// vanto: the game's window, or with --headless a fixed-step runner driven by a script.
#include <iostream>

#include "CommandLine.h"
#include "FrontEnd.h"
#include "engine/BackgroundWriter.h"
#include "engine/Runtime.h"
#include "start/GameStart.h"

int main(int argc, char** argv) {
    auto cl = app::ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!cl.options) return cl.exitCode;
    const app::Options& options = *cl.options;
    gamestart::Install();
    gamestart::RegisterFirstScene();  // the hub, which opens on the title
    int rc = options.headless ? app::RunHeadless(options) : app::RunWindow(options);
    engine::Runtime::Reset();          // scenes and their components go before the process does
    engine::BackgroundWriter::Stop();  // the last save lands before the process ends
    return rc;
}
