#pragma once
// What both front ends share: the options of the command line (read in CommandLine.h), and the
// start of the engine with its scenes.
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    std::string script;      ///< --script FILE (headless)
    std::string screenshot;  ///< --screenshot FILE (window)
    std::string dataDir;     ///< --data-dir DIR
    std::string fixture;     ///< --fixture NAME: a test scene loaded beside the first scene
    std::string place;       ///< --place NAME: start in that place scene over the starter world
    std::optional<unsigned> seed;
    int frames = -1;         ///< --frames N: the window quits after N frames
    bool printRss = false;   ///< --print-rss: print resident memory after start-up and quit
    bool developer = false;  ///< --developer: the developer test panel and frame-rate overlay
    bool windowed = false;   ///< --windowed: the window stays a window whatever the game asks
    int width = 1440, height = 720;
};

/// Data folder, log, random seed, scenes; loads the first scene and the fixture beside it,
/// stepping frames until the fixture is live. False (logged) when the fixture is unknown.
bool StartEngine(const Options& o, unsigned defaultSeed);
/// Resident memory of this process in KiB (VmRSS), -1 when unknown.
long ResidentKiB();
/// The whole text of the script file at path; none, said on stderr, when it cannot be read.
std::optional<std::string> ReadScript(const std::string& path);

int RunHeadless(const Options& o);
int RunWindow(const Options& o);

}  // namespace app
