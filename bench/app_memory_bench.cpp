// Resident memory of the front ends right after start-up: the headless runner (budget 50 MB)
// and the window under a virtual X display (budget 300 MB). Each starts the real program with
// --print-rss, which prints its VmRSS once the first scene is up (and, for the window, a few
// frames have been drawn) and quits.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Runs the command and returns the rss_kib it printed, or -1.
long spawnRss(const std::string& cmd) {
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    long kib = -1;
    char line[256];
    while (std::fgets(line, sizeof line, p))
        if (std::sscanf(line, "rss_kib %ld", &kib) == 1) break;
    while (std::fgets(line, sizeof line, p)) {
    }
    pclose(p);
    return kib;
}

std::string dataDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("vanto-bench-" + std::string(name));
    std::filesystem::create_directories(dir);
    return dir.string();
}

void report(benchmark::State& state, long kib, double budgetMb) {
    if (kib < 0) {
        state.SkipWithError("the front end did not report its memory");
        return;
    }
    double mb = static_cast<double>(kib) / 1024.0;
    state.counters["rss_MB"] = mb;
    state.counters["budget_MB"] = budgetMb;
    state.counters["within_budget"] = mb < budgetMb ? 1 : 0;
}

const std::string kVanto = std::string(VANTO_BINARY_DIR) + "/app/vanto";

void BM_HeadlessRunnerMemory(benchmark::State& state) {
    long kib = -1;
    for (auto _ : state)
        kib = spawnRss(kVanto + " --headless --print-rss --fixture ui-demo --data-dir " +
                       dataDir("headless") + " 2>/dev/null");
    report(state, kib, 50);
}
BENCHMARK(BM_HeadlessRunnerMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WindowMemory(benchmark::State& state) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        state.SkipWithError("xvfb-run is not installed (scripts/setup installs it)");
        for (auto _ : state) {
        }
        return;
    }
    long kib = -1;
    for (auto _ : state)
        kib = spawnRss("xvfb-run -a -s '-screen 0 1600x900x24' " + kVanto +
                       " --print-rss --fixture ui-demo --data-dir " + dataDir("window") + " 2>/dev/null");
    report(state, kib, 300);
}
BENCHMARK(BM_WindowMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
