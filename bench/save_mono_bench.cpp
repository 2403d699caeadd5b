// Our save and load of the world (the starter world and one of 2,000 persons) beside Mono's
// BinaryFormatter on the same save file in the same run, and the floor: the same bytes written
// plainly to a file. Mono's times come from a small C# program compiled once with mcs over the
// classes generated from the records' field lists; it reads our save and writes it back N times.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "BenchWorld.h"
#include "data/CunD.h"
#include "data/Singleton.h"
#include "engine/BackgroundWriter.h"
#include "engine/BlockPool.h"
#include "engine/Log.h"
#include "engine/NrbfTyped.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "persons/FRen.h"
#include "scenes/SceneMangerFun.h"
#include "start/WorldHub.h"
#include "support/MonoPeer.h"
#include "world/StarterWorld.h"

namespace {

constexpr double kFrameMs = 33.0;

struct SaveWorld : benchsupport::BenchWorld {
    SaveWorld() : BenchWorld("vanto-bench-save-mono") {}
    std::filesystem::path SaveFile() const { return data / CunD::kSaveFile; }
};

// Reads the file N times and writes the graph back N times, file to file as the game does.
const char* kTimer = R"CS(
using System;
using System.IO;
using System.Diagnostics;
using System.Globalization;
using System.Runtime.Serialization.Formatters.Binary;

static class SaveTimer {
    static int Main(string[] args) {
        try {
            string input = args[0]; int n = int.Parse(args[1]); string output = args[2];
            var f = new BinaryFormatter();
            object root;
            using (var s = File.OpenRead(input)) root = f.Deserialize(s);
            using (var s = File.Create(output)) f.Serialize(s, root);
            var sw = Stopwatch.StartNew();
            for (int i = 0; i < n; ++i) using (var s = File.OpenRead(input)) root = f.Deserialize(s);
            double load = sw.Elapsed.TotalMilliseconds / n;
            sw.Restart();
            for (int i = 0; i < n; ++i) using (var s = File.Create(output)) f.Serialize(s, root);
            double save = sw.Elapsed.TotalMilliseconds / n;
            Console.WriteLine(save.ToString("R", CultureInfo.InvariantCulture) + " " +
                              load.ToString("R", CultureInfo.InvariantCulture));
            return 0;
        } catch (Exception e) { Console.Error.WriteLine(e.ToString()); return 2; }
    }
}
)CS";

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

/// The compiled timer's folder, built once per run; empty with `problem` set when it cannot be.
const std::filesystem::path& TimerDir(std::string& problem) {
    static std::string failure;
    static std::filesystem::path dir = [] {
        auto d =
            std::filesystem::temp_directory_path() / ("vanto-bench-mono-timer-" + std::to_string(::getpid()));
        std::error_code ec;
        std::filesystem::remove_all(d, ec);
        std::filesystem::create_directories(d);
        // The classes of every record the world can hold, from the same field lists as the save.
        engine::nrbf::CSharpDecls decls{CunD::SaveSchema(), {}, {}};
        auto collect = [&](std::string_view, auto& field, const auto&...) {
            engine::nrbf::CollectCSharp<std::remove_reference_t<decltype(field)>>(decls);
        };
        CunD::Fields(collect);
        nrbftest::MonoPeer peer(d, decls.text + nrbftest::MonoPeer::PassthroughRoot("CunD"));
        if (!peer.Available()) {
            failure = peer.Problem();
            return std::filesystem::path();
        }
        // The checker's source holds the generated classes; the timer is a second entry point.
        // The assembly keeps the name the save's library record gives.
        engine::Paths::WriteFileAtomic(d / "Timer.cs", kTimer);
        std::string cmd = "cd " + Quote(d.string()) +
                          " && mcs -nologo -warn:0 -main:SaveTimer -out:Assembly-CSharp.exe Checker.cs "
                          "Timer.cs > timer-mcs.log 2>&1";
        if (std::system(cmd.c_str()) != 0) {
            failure = "mcs failed on the timer: " + engine::Paths::ReadFile(d / "timer-mcs.log").value_or("");
            return std::filesystem::path();
        }
        return d;
    }();
    // the folder goes with the run
    static const struct Goes {
        ~Goes() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    } goes;
    problem = failure;
    return dir;
}

struct MonoTimes {
    bool ok = false;
    std::string problem;
    double saveMs = 0, loadMs = 0;
};

/// Mono's per-operation times on `save`, measured once per world size.
const MonoTimes& MonoOn(int persons, const std::string& save) {
    static std::map<int, MonoTimes> cache;
    if (auto it = cache.find(persons); it != cache.end()) return it->second;
    MonoTimes& m = cache[persons];
    const auto& dir = TimerDir(m.problem);
    if (dir.empty()) return m;
    engine::Paths::WriteFileAtomic(dir / "in.sav", save);
    int n = persons >= 1000 ? 5 : 20;
    std::string cmd = "cd " + Quote(dir.string()) + " && mono Assembly-CSharp.exe in.sav " +
                      std::to_string(n) + " out.sav 2> timer.log";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[256];
        while (size_t k = std::fread(buf, 1, sizeof buf, p)) out.append(buf, k);
        if (pclose(p) != 0) {
            m.problem = "mono failed: " + engine::Paths::ReadFile(dir / "timer.log").value_or("");
            return m;
        }
    } else {
        m.problem = "mono could not be started";
        return m;
    }
    std::istringstream in(out);
    in.imbue(std::locale::classic());
    if (!(in >> m.saveMs >> m.loadMs) || m.saveMs <= 0 || m.loadMs <= 0) {
        m.problem = "mono printed no times: " + out;
        return m;
    }
    m.ok = true;
    return m;
}

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

/// Drops the file's pages from the page cache, so that the next read comes from the disk (a cold
/// read, as the first load after a start). The pages are clean (the writer flushed them).
void Evict(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

/// The floor: the same bytes written plainly to a file (as the Mono timer does), or read back
/// whole (warm, or cold from the disk). A row takes one sample beside each of its own, so that
/// both see the machine alike: a shared or virtual machine's speed drifts by half within seconds,
/// and a floor timed on its own afterwards skewed the ratio as much.
class Floor {
  public:
    Floor(const std::filesystem::path& dir, const std::string& save, bool read, bool cold)
        : plain_(dir / (cold ? "plain-cold.sav" : "plain.sav")), save_(save), read_(read), cold_(cold) {
        Write();
    }
    void Sample() {
        if (cold_) Evict(plain_);
        auto a = Clock::now();
        if (read_)
            benchmark::DoNotOptimize(engine::Paths::ReadFile(plain_));
        else
            Write();
        t_.push_back(::Ms(a, Clock::now()));
    }
    double Median() const { return ::Median(t_); }

  private:
    void Write() {
        std::ofstream(plain_, std::ios::binary)
            .write(save_.data(), static_cast<std::streamsize>(save_.size()));
    }
    std::filesystem::path plain_;
    const std::string& save_;
    bool read_, cold_;
    std::vector<double> t_;
};

/// The floor alone, the median of a few.
double FloorMs(const std::filesystem::path& dir, const std::string& save, bool read, bool cold) {
    Floor f(dir, save, read, cold);
    for (int i = 0; i < 9; ++i) f.Sample();
    return f.Median();
}

enum class Mode { Save, LoadWarm, LoadCold, LoadGraphWarm, LoadGraphCold };

/// Our save (the snapshot on the main thread and its encoding on the writer's, the disk left out;
/// BM_SaveWriter_PerSave has the parts apart) or load (warm: the file in the page cache and the reader's
/// blocks kept from the load before; cold: neither) beside Mono's, and beside the file floor.
void SaveOrLoad(benchmark::State& state, Mode mode) {
    int persons = static_cast<int>(state.range(0));
    SaveWorld w;
    w.Fill(persons);
    state.counters["persons"] = static_cast<double>(CunD::RenDic.Count());
    if (!CunD::SaveTo(CunD::kSaveFile) || !CunD::WaitForSaves()) {
        state.SkipWithError("the world could not be saved");
        return;
    }
    std::string save = engine::Paths::ReadFile(w.SaveFile()).value_or("");
    const MonoTimes& mono = MonoOn(persons, save);
    if (!mono.ok) {
        state.SkipWithError(mono.problem.c_str());
        return;
    }
    bool cold = mode == Mode::LoadCold || mode == Mode::LoadGraphCold;
    Floor floor(w.data, save, mode != Mode::Save, cold);
    std::vector<double> t;
    for (auto _ : state) {
        state.PauseTiming();
        floor.Sample();
        state.ResumeTiming();
        if (mode != Mode::Save) {
            state.PauseTiming();
            // the world the load before replaced is freed by the writer meanwhile: a player's loads
            // are seconds apart, not back to back
            CunD::WaitForSaves();
            if (mode == Mode::LoadCold || mode == Mode::LoadGraphCold) {
                Evict(w.SaveFile());
                engine::nrbf::ReleaseKeptBlocks();
            }
            state.ResumeTiming();
        }
        auto t0 = Clock::now();
        if (mode != Mode::Save) {
            if (mode == Mode::LoadGraphWarm || mode == Mode::LoadGraphCold) {
                // the load as it was before it read straight into the records: through the graph
                auto bytes = engine::Paths::ReadFile(w.SaveFile()).value_or("");
                auto read = engine::nrbf::ReadFieldsDeferred(
                    bytes, CunD::kSaveClass, [](auto& v) { CunD::Fields(v); }, CunD::SaveNames(),
                    CunD::SaveSchema());
                if (!read.ok()) state.SkipWithError("the save could not be loaded");
                CunD::LoadDefaults();
                read.Commit();
            } else if (!CunD::Load()) {
                state.SkipWithError("the save could not be loaded");
            }
        } else {
            CunD::Save();
        }
        t.push_back(Ms(t0, Clock::now()));
        if (mode == Mode::Save) {
            state.PauseTiming();
            CunD::WaitForSaves();  // the writer's disk time is not counted, its encoding is
            t.back() += engine::BackgroundWriter::LastCost().makeMs;
            state.ResumeTiming();
        }
    }
    double ours = Median(t);
    double floorMs = floor.Median();
    state.counters["bytes"] = static_cast<double>(save.size());
    state.counters["ours_ms"] = ours;
    state.counters["floor_ms"] = floorMs;
    // over the file floor (the aim is at most 3)
    state.counters["floor_ratio"] = floorMs > 0 ? ours / floorMs : 0;
    // how many times faster than Mono (the aim is at least 30)
    if (mode != Mode::Save) {
        state.counters["mono_load_ms"] = mono.loadMs;
        state.counters["mono_ratio"] = mono.loadMs / ours;
    } else {
        state.counters["mono_save_ms"] = mono.saveMs;
        state.counters["mono_ratio"] = mono.saveMs / ours;
    }
}

void BM_SaveMono_Save(benchmark::State& state) { SaveOrLoad(state, Mode::Save); }
void BM_SaveMono_Load(benchmark::State& state) { SaveOrLoad(state, Mode::LoadWarm); }
void BM_SaveMono_LoadCold(benchmark::State& state) { SaveOrLoad(state, Mode::LoadCold); }
BENCHMARK(BM_SaveMono_Save)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SaveMono_Load)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SaveMono_LoadCold)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(10);
// The same loads through the graph, the way they went before they read straight into the records.
void BM_SaveMono_LoadGraph(benchmark::State& state) { SaveOrLoad(state, Mode::LoadGraphWarm); }
void BM_SaveMono_LoadGraphCold(benchmark::State& state) { SaveOrLoad(state, Mode::LoadGraphCold); }
BENCHMARK(BM_SaveMono_LoadGraph)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SaveMono_LoadGraphCold)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(10);

// A save in its two parts, the world unchanged from one save to the next (as on most days): the
// main thread's (the checks, the snapshot and the hand-over; the aim is a small share of a 33 ms
// frame) and the background writer's (the snapshot encoded, then the bytes written to a temporary,
// flushed to disk, renamed over the file and the folder flushed), beside the file floor and Mono's
// serialiser writing the same graph to a file. The writer's cost bounds how often a save can land.
void BM_SaveWriter_PerSave(benchmark::State& state) {
    int persons = static_cast<int>(state.range(0));
    SaveWorld w;
    w.Fill(persons);
    state.counters["persons"] = static_cast<double>(CunD::RenDic.Count());
    if (!CunD::SaveTo(CunD::kSaveFile) || !CunD::WaitForSaves()) {
        state.SkipWithError("the world could not be saved");
        return;
    }
    std::string save = engine::Paths::ReadFile(w.SaveFile()).value_or("");
    std::vector<double> mainMs, encodeMs, writeMs;
    for (auto _ : state) {
        auto t0 = Clock::now();
        CunD::Save();
        mainMs.push_back(Ms(t0, Clock::now()));
        state.PauseTiming();
        CunD::WaitForSaves();
        engine::BackgroundWriter::Cost c = engine::BackgroundWriter::LastCost();
        encodeMs.push_back(c.makeMs);
        writeMs.push_back(c.writeMs);
        state.ResumeTiming();
    }
    double main = Median(mainMs), encode = Median(encodeMs), write = Median(writeMs);
    double floor = FloorMs(w.data, save, false, false);
    state.counters["bytes"] = static_cast<double>(save.size());
    state.counters["main_ms"] = main;
    state.counters["frame_share"] = main / kFrameMs;  // of a 33 ms frame
    state.counters["encode_ms"] = encode;
    state.counters["write_ms"] = write;
    state.counters["writer_ms"] = encode + write;
    state.counters["floor_ms"] = floor;
    // the encoding and a plain write of its bytes over the plain write alone (the aim is at most 3)
    state.counters["floor_ratio"] = floor > 0 ? (encode + floor) / floor : 0;
    const MonoTimes& mono = MonoOn(persons, save);
    if (mono.ok) {
        state.counters["mono_save_ms"] = mono.saveMs;
        // Mono's graph written to a file against our encoding and a plain write of its bytes
        state.counters["mono_ratio"] = mono.saveMs / (encode + floor);
    }
}
BENCHMARK(BM_SaveWriter_PerSave)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

namespace {

/// What any load into the world's records must at least do: make them. Every person, sect, skill,
/// effect, talent, weapon and medicine record of the saved world is copied from the world already
/// in memory (from the block pool, as the load makes them), with no bytes decoded at all, beside a
/// warm and a cold read of the save file. The ratio of this alone to the warm read bounds from
/// below what a load can reach against that read.
void BM_SaveMono_LoadRecordFloor(benchmark::State& state) {
    int persons = static_cast<int>(state.range(0));
    SaveWorld w;
    w.Fill(persons);
    if (!CunD::SaveTo(CunD::kSaveFile) || !CunD::WaitForSaves() || !CunD::Load()) {
        state.SkipWithError("the world could not be saved and loaded");
        return;
    }
    CunD::WaitForSaves();
    std::string save = engine::Paths::ReadFile(w.SaveFile()).value_or("");
    // the distinct records, gathered untimed
    std::vector<const DRen*> ren;
    std::vector<const DMenpai*> sects;
    std::vector<const DJineng*> skills;
    std::vector<const DTexiao*> effects;
    std::vector<const DTianfu*> talents;
    std::vector<const DZhuangbei*> weapons;
    std::vector<const DYao*> medicines;
    std::unordered_set<const void*> seen;
    auto once = [&](const void* p) { return p && seen.insert(p).second; };
    auto skill = [&](const Sp<DJineng>& j) {
        if (!once(j.get())) return;
        skills.push_back(j.get());
        for (const auto& t : j->TexiaoL)
            if (once(t.get())) effects.push_back(t.get());
    };
    for (const auto& [id, r] : CunD::RenDic) {
        if (!once(r.get())) continue;
        ren.push_back(r.get());
        for (const auto* l : {&r->AllJinengList, &r->ZBWaigongList, &r->JNLuxianList, &r->QishiJinengL})
            for (const auto& j : *l) skill(j);
        for (const auto* j : {&r->ZBNeigong, &r->ZBQinggong, &r->ZBZhaojiao}) skill(*j);
        for (const auto& t : r->TianfuList)
            if (once(t.get())) talents.push_back(t.get());
        if (once(r->Wuqi.get())) weapons.push_back(r->Wuqi.get());
        for (const auto& y : r->YaoList)
            if (once(y.get())) medicines.push_back(y.get());
    }
    for (const auto& [k, mp] : CunD::MenpaiDic) {
        if (once(mp.get())) sects.push_back(mp.get());
        for (const auto& j : mp->JinengList) skill(j);
    }
    Floor warm(w.data, save, true, false), cold(w.data, save, true, true);
    std::vector<double> t;
    std::vector<std::shared_ptr<void>> made;
    size_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        made.clear();
        made.reserve(ren.size() + sects.size() + skills.size() + effects.size() + talents.size() +
                     weapons.size() + medicines.size());
        warm.Sample();
        cold.Sample();
        state.ResumeTiming();
        auto t0 = Clock::now();
        auto copy = [&](const auto& list) {
            for (const auto* p : list) {
                using T = std::remove_cv_t<std::remove_pointer_t<std::decay_t<decltype(p)>>>;
                made.push_back(std::allocate_shared<T>(engine::PoolAllocator<T>(), *p));
            }
        };
        copy(ren);
        copy(sects);
        copy(skills);
        copy(effects);
        copy(talents);
        copy(weapons);
        copy(medicines);
        t.push_back(Ms(t0, Clock::now()));
        records = made.size();
    }
    made.clear();
    double ms = Median(t), warmMs = warm.Median(), coldMs = cold.Median();
    state.counters["records"] = static_cast<double>(records);
    state.counters["bytes"] = static_cast<double>(save.size());
    state.counters["make_ms"] = ms;
    state.counters["warm_read_ms"] = warmMs;
    state.counters["cold_read_ms"] = coldMs;
    state.counters["warm_ratio"] = warmMs > 0 ? ms / warmMs : 0;
    state.counters["cold_ratio"] = coldMs > 0 ? ms / coldMs : 0;
}
BENCHMARK(BM_SaveMono_LoadRecordFloor)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
