#include "FrontEnd.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "AppScenes.h"
#include "ScriptRunner.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"

namespace app {

namespace {

void usage() {
    std::puts(
        "usage: vanto [options]\n"
        "  --headless            run without a window (fixed 1/30 s frames)\n"
        "  --script FILE         headless: run the commands of FILE (see below)\n"
        "  --screenshot FILE     window: render a few frames, write a PNG and quit\n"
        "  --frames N            window: quit after N frames\n"
        "  --data-dir DIR        data folder (saves, settings, log)\n"
        "  --seed N              seed of the game's random source\n"
        "  --fixture NAME        load a test scene beside the first one (ui-demo, missing-glyph)\n"
        "  --size WxH            window size (default 1440x720)\n"
        "  --print-rss           print resident memory after start-up and quit\n"
        "  --version             print the version\n"
        "script commands:");
    for (auto& [name, info] : ScriptCommands())
        std::printf("  %-28s %s\n", info.usage.c_str(), info.help.c_str());
}

bool parseUnsigned(const char* s, unsigned long& out) {
    char* end = nullptr;
    out = std::strtoul(s, &end, 10);
    return *s && end && *end == '\0' && s[0] != '-';
}

}  // namespace

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "vanto: %s needs %s\n", a.c_str(), what);
                return nullptr;
            }
            return argv[++i];
        };
        unsigned long n = 0;
        if (a == "--help" || a == "-h") {
            usage();
            std::exit(0);
        } else if (a == "--version") {
            std::puts("vanto 0.1");
            std::exit(0);
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--print-rss") {
            o.printRss = true;
        } else if (a == "--script" || a == "--screenshot" || a == "--data-dir" || a == "--fixture") {
            const char* v = value("a value");
            if (!v) return std::nullopt;
            (a == "--script"       ? o.script
             : a == "--screenshot" ? o.screenshot
             : a == "--data-dir"   ? o.dataDir
                                   : o.fixture) = v;
        } else if (a == "--seed" || a == "--frames") {
            const char* v = value("a number");
            if (!v) return std::nullopt;
            if (!parseUnsigned(v, n) || n > 0xFFFFFFFFul) {
                std::fprintf(stderr, "vanto: %s needs a number, not \"%s\"\n", a.c_str(), v);
                return std::nullopt;
            }
            if (a == "--seed")
                o.seed = static_cast<unsigned>(n);
            else
                o.frames = static_cast<int>(std::min(n, 1000000ul));
        } else if (a == "--size") {
            const char* v = value("WxH");
            if (!v) return std::nullopt;
            int w = 0, h = 0;
            if (std::sscanf(v, "%dx%d", &w, &h) != 2 || w < 320 || h < 160 || w > 8192 || h > 8192) {
                std::fprintf(stderr, "vanto: --size needs WxH (320x160 to 8192x8192), not \"%s\"\n", v);
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else {
            std::fprintf(stderr, "vanto: unknown option \"%s\" (try --help)\n", a.c_str());
            return std::nullopt;
        }
    }
    if (!o.fixture.empty() && FixtureScene(o.fixture).empty()) {
        std::fprintf(stderr, "vanto: unknown fixture \"%s\"\n", o.fixture.c_str());
        return std::nullopt;
    }
    return o;
}

bool StartEngine(const Options& o, unsigned defaultSeed) {
    if (!o.dataDir.empty()) engine::Paths::SetDataDir(o.dataDir);
    engine::Log::Init(engine::Paths::DataDir());
    unsigned seed = o.seed.value_or(defaultSeed);
    engine::Random::Seed(seed);
    engine::Log::Info("vanto starting: data folder {}, seed {}", engine::Paths::DataDir().string(), seed);
    RegisterScenes();
    engine::SceneManager::LoadFirst("Main");
    if (!o.fixture.empty()) {
        auto op = engine::SceneManager::LoadSceneAsync(FixtureScene(o.fixture));
        for (int i = 0; i < 100 && !op->isDone; ++i) engine::Runtime::Get().Tick(1.0f / 30);
        if (!op->isDone || op->failed) {
            engine::Log::Error("fixture {} did not load", o.fixture);
            return false;
        }
    }
    return true;
}

long ResidentKiB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

int RunHeadless(const Options& o) {
    if (!StartEngine(o, 1)) return 2;
    if (o.printRss) {
        std::printf("rss_kib %ld\n", ResidentKiB());
        return 0;
    }
    if (o.script.empty()) {
        std::fprintf(stderr, "vanto: --headless needs --script FILE (or --print-rss)\n");
        return 2;
    }
    std::ifstream in(o.script, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "vanto: cannot read script %s\n", o.script.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    ScriptContext cx;
    cx.out = &std::cout;
    cx.frames = [](int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::Get().Tick(1.0f / 30);
    };
    std::cout << "running " << o.script << "\n";
    int rc = RunScript(text.str(), cx);
    std::cout.flush();
    return rc;
}

}  // namespace app
