// Resident memory over the ten-year headless run of the starter world: the runner prints a world
// summary with its VmRSS at every new year; the memory at the end must stay within 10 % of that
// after the first year (the world may grow, the process must not leak).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

void BM_TenYearRunMemory(benchmark::State& state) {
    const std::string vanto = std::string(VANTO_BINARY_DIR) + "/app/vanto";
    const std::string script = std::string(VANTO_SOURCE_DIR) + "/tests/world/scripts/world_ten_years.vscript";
    auto dir = std::filesystem::temp_directory_path() / "vanto-bench-ten-years";
    std::filesystem::remove_all(dir);
    long first = -1, last = -1;
    int years = 0;
    for (auto _ : state) {
        std::string cmd = vanto + " --headless --seed 5 --data-dir " + dir.string() + " --script " + script + " 2>/dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) break;
        char line[1024];
        while (std::fgets(line, sizeof line, p)) {
            std::string s(line);
            auto at = s.find("rss_kib ");
            if (at == std::string::npos) continue;
            long kib = std::strtol(s.c_str() + at + 8, nullptr, 10);
            if (first < 0) first = kib;
            last = kib;
            ++years;
        }
        pclose(p);
    }
    if (first <= 0 || years < 2) {
        state.SkipWithError("the run printed no yearly memory lines");
        return;
    }
    double growth = 100.0 * static_cast<double>(last - first) / static_cast<double>(first);
    state.counters["rss_year1_MB"] = first / 1024.0;
    state.counters["rss_end_MB"] = last / 1024.0;
    state.counters["growth_%"] = growth;
    state.counters["within_10%"] = growth <= 10.0 ? 1 : 0;
}
BENCHMARK(BM_TenYearRunMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
