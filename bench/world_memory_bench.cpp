// Resident memory over the ten-year headless run of the starter world: the runner prints a world
// summary at every new year with the world's size (persons, learned skills, save file) and the
// process's memory (heap held by the program, resident and peak resident memory). The resident
// memory at the end must stay within 10 % of that after the first year: the world may grow, the
// process must not. The world's own growth is reported beside it, so a reader sees how much of
// the process's growth the world accounts for.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

/// The numbers of one yearly summary line.
struct Year {
    double persons = -1, skills = -1, saveKib = -1, heapKib = -1, rssKib = -1, peakKib = -1;
};

/// The number after `key` in `line` ("231 persons": key " persons" reads backwards), or -1.
double After(const std::string& line, const std::string& key) {
    auto at = line.find(key);
    if (at == std::string::npos) return -1;
    return std::strtod(line.c_str() + at + key.size(), nullptr);
}
double Before(const std::string& line, const std::string& key) {
    auto at = line.find(key);
    if (at == std::string::npos) return -1;
    auto start = line.find_last_of(' ', at == 0 ? 0 : at - 1);
    start = start == std::string::npos ? 0 : start + 1;
    return std::strtod(line.c_str() + start, nullptr);
}

Year Parse(const std::string& s) {
    Year y;
    y.persons = Before(s, " persons");
    y.skills = Before(s, " skills");
    y.saveKib = After(s, "save_kib ");
    y.heapKib = After(s, "heap_kib ");
    y.rssKib = After(s, "rss_kib ");
    y.peakKib = After(s, "rss_peak_kib ");
    return y;
}

double Growth(double first, double last) { return first > 0 ? 100.0 * (last - first) / first : 0; }

void BM_TenYearRunMemory(benchmark::State& state) {
    const std::string vanto = std::string(VANTO_BINARY_DIR) + "/app/vanto";
    const std::string script = std::string(VANTO_SOURCE_DIR) + "/tests/world/scripts/world_ten_years.vscript";
    auto dir = std::filesystem::temp_directory_path() / "vanto-bench-ten-years";
    Year first, last;
    int years = 0;
    double wall = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        years = 0;
        std::string cmd = vanto + " --headless --seed 5 --data-dir " + dir.string() + " --script " + script +
                          " 2>/dev/null";
        auto t0 = std::chrono::steady_clock::now();
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) break;
        char line[2048];
        while (std::fgets(line, sizeof line, p)) {
            std::string s(line);
            if (s.find("rss_kib ") == std::string::npos) continue;
            Year y = Parse(s);
            if (years++ == 0) first = y;
            last = y;
        }
        pclose(p);
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    std::filesystem::remove_all(dir);
    if (first.rssKib <= 0 || years < 2) {
        state.SkipWithError("the run printed no yearly memory lines");
        return;
    }
    double growth = Growth(first.rssKib, last.rssKib);
    state.counters["years"] = years;
    // the whole run's wall time, over its aim of 10 s
    state.counters["wall_s"] = wall;
    state.counters["wall_goal_ratio"] = wall / 10.0;
    state.counters["rss_year1_MB"] = first.rssKib / 1024.0;
    state.counters["rss_end_MB"] = last.rssKib / 1024.0;
    state.counters["rss_growth_pct"] = growth;
    state.counters["within_10pct"] = growth <= 10.0 ? 1 : 0;
    // what the world itself grew by: its persons, their learned skills, its save file, and the
    // heap the program holds for it
    state.counters["world_persons_growth_pct"] = Growth(first.persons, last.persons);
    state.counters["world_skills_growth_pct"] = Growth(first.skills, last.skills);
    state.counters["world_save_growth_pct"] = Growth(first.saveKib, last.saveKib);
    state.counters["heap_in_use_growth_pct"] = Growth(first.heapKib, last.heapKib);
    // the peak is set by reading a whole save back, so it follows the save's size
    state.counters["rss_peak_growth_pct"] = Growth(first.peakKib, last.peakKib);
}
BENCHMARK(BM_TenYearRunMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
