/*
 * Brings the engine up from the command-line options and runs a script without a window.
 * RunHeadless calls StartEngine first, and only then prints the memory figure or reads the script
 * and hands it to RunScript with a callback that steps frames. StartEngine works in a fixed order:
 * data folder, log, seed, interrupted saves, scenes, first scene, then the optional fixture and
 * place. Loads are waited for by ticking the engine by hand.
 */
#include "FrontEnd.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "AppScenes.h"
#include "ScriptRunner.h"
#include "TitleCommands.h"
#include "data/CunD.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "scenes/SceneMangerFun.h"
#include "start/WorldHub.h"
#include "world/StarterWorld.h"

namespace app {

bool StartEngine(const Options& o, unsigned defaultSeed) {
    if (!o.dataDir.empty()) engine::Paths::SetDataDir(o.dataDir);
    engine::Log::Init(engine::Paths::DataDir());
    unsigned seed = o.seed.value_or(defaultSeed);
    engine::Random::Seed(seed);
    engine::Log::Info("vanto starting: data folder {}, seed {}", engine::Paths::DataDir().string(), seed);
    CunD::RemoveInterruptedSaves();  // before anything of this run saves
    SceneMangerFun::IsDeveloper = o.developer;
    RegisterScenes();
    engine::SceneManager::LoadFirst("Main");
    // A title fixture ends start-up here, so a place given beside it is not entered.
    if (IsTitleFixture(o.fixture)) return StartTitleFixture(o.fixture);
    if (!o.fixture.empty()) {
        // a fixture is shown alone: the hub does not open the title over it
        if (auto* smf = SceneMangerFun::Find()) smf->FirstScene.clear();
        auto op = engine::SceneManager::LoadSceneAsync(FixtureScene(o.fixture));
        // At most 100 frames, about 3.3 s of game time, so a load that never finishes ends in the
        // error below and not in a hang.
        for (int i = 0; i < 100 && !op->isDone; ++i) engine::Runtime::Get().Tick(1.0f / 30);
        if (!op->isDone || op->failed) {
            engine::Log::Error("fixture {} did not load", o.fixture);
            return false;
        }
    }
    if (!o.place.empty()) {
        // until the title screen opens the game, the starter world and a place of it
        SceneMangerFun* smf = SceneMangerFun::Find();
        if (!smf) {
            smf = worldhub::Build();
            engine::Runtime::Get().Tick(1.0f / 30);
        }
        // The left test comes first, so the starter world is filed only when RenDic has no entry
        // 0.
        if (!CunD::RenDic.ContainsKey(0) && !worldstart::FileStarterWorld()) {
            engine::Log::Error("the starter world could not be filed; no place to start in");
            return false;
        }
        smf->LoadScene(o.place);
        for (int i = 0; i < 300 && smf->IsLoadingScene(); ++i) engine::Runtime::Get().Tick(1.0f / 30);
        engine::Runtime::Get().Tick(1.0f / 30);
    }
    return true;
}

long ResidentKiB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    // A line such as "VmRSS:   5120 kB" gives 5120: the six characters of the label are skipped,
    // and strtol passes over the blanks and stops at the unit.
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

std::optional<std::string> ReadScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "vanto: cannot read script %s\n", path.c_str());
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int RunHeadless(const Options& o) {
    // The result is 2 when start-up fails or there is no readable script; RunScript's own result
    // is passed on unchanged.
    if (!StartEngine(o, 1)) return 2;
    if (o.printRss) {
        std::printf("rss_kib %ld\n", ResidentKiB());
        return 0;
    }
    if (o.script.empty()) {
        std::fprintf(stderr, "vanto: --headless needs --script FILE (or --print-rss)\n");
        return 2;
    }
    std::optional<std::string> text = ReadScript(o.script);
    if (!text) return 2;
    ScriptContext cx;
    cx.out = &std::cout;
    cx.frames = [](int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::Get().Tick(1.0f / 30);
    };
    std::cout << "running " << o.script << "\n";
    int rc = RunScript(*text, cx);
    std::cout.flush();
    return rc;
}

}  // namespace app
