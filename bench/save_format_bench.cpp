// Writing and reading a save-sized object graph: 2,000 person-like records with skills (shared
// from a pool), lists and maps, beside the cost of putting the same bytes in a file.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>

#include "engine/NrbfStream.h"
#include "engine/NrbfTyped.h"
#include "engine/Paths.h"

namespace {

// Times a synthetic save through the record serialiser. Every benchmark starts from MakeWorld,
// which fills a World of Person and Skill records; each of those types lists its members in a
// Fields template, and the serialiser walks these to write or read them. The write rows time the
// encoding of a world built beforehand, the read and check rows encode once untimed and then time
// only the way back, and the file row times putting those bytes on disk. Throughput is the encoded
// size times the iterations.
enum class Kind { A = 0, B, C, D };
// The argument only selects this overload and its value is ignored; an enum cannot carry a static
// kSaveClass as the structs do.
constexpr const char* SaveClass(Kind) { return "Kind"; }

struct Skill {
    static constexpr const char* kSaveClass = "Skill";
    int Zid = 0, Level = 1, Power = 100, Cost = 40;
    float Crit = 0.05f, Dodge = 0.1f;
    std::string Name = "skill";
    Kind Type = Kind::A;
    std::vector<Kind> Buffs{Kind::B, Kind::C};
    // The visitor gets each name with a non-const reference to its member, so this one list serves
    // both writing, which reads the member, and loading, which assigns it.
    template <class V>
    void Fields(V& v) {
        v("Zid", Zid);
        v("Level", Level);
        v("Power", Power);
        v("Cost", Cost);
        v("Crit", Crit);
        v("Dodge", Dodge);
        v("Name", Name);
        v("Type", Type);
        v("Buffs", Buffs);
    }
};

struct Person {
    static constexpr const char* kSaveClass = "Person";
    int Zid = 0;
    std::string Name, Look = "M01020355";
    Kind Sect = Kind::A;
    int Values[40] = {};
    float Rates[12] = {};
    bool Flags[6] = {};
    // Known holds the person's skills, while Equipped and Inner point at some of the same objects,
    // so a person has 16 references to 12 skills.
    std::vector<std::shared_ptr<Skill>> Known;
    std::vector<std::shared_ptr<Skill>> Equipped;
    engine::Dic<Kind, int> Styles;
    std::shared_ptr<Skill> Inner;
    template <class V>
    void Fields(V& v) {
        v("Zid", Zid);
        v("Name", Name);
        v("Look", Look);
        v("Sect", Sect);
        // Static, so the names are not put together again for each person, and the pointers stay
        // valid after the visit.
        static const char* kValueNames[40] = {
            "V0",  "V1",  "V2",  "V3",  "V4",  "V5",  "V6",  "V7",  "V8",  "V9",  "V10", "V11", "V12", "V13",
            "V14", "V15", "V16", "V17", "V18", "V19", "V20", "V21", "V22", "V23", "V24", "V25", "V26", "V27",
            "V28", "V29", "V30", "V31", "V32", "V33", "V34", "V35", "V36", "V37", "V38", "V39"};
        static const char* kRateNames[12] = {"R0", "R1", "R2", "R3", "R4",  "R5",
                                             "R6", "R7", "R8", "R9", "R10", "R11"};
        static const char* kFlagNames[6] = {"F0", "F1", "F2", "F3", "F4", "F5"};
        // Each array element is visited as a member of its own, not as an array: 40 + 12 + 6 give
        // 58 named members. The bounds must match both the arrays and the name tables.
        for (int i = 0; i < 40; ++i) v(kValueNames[i], Values[i]);
        for (int i = 0; i < 12; ++i) v(kRateNames[i], Rates[i]);
        for (int i = 0; i < 6; ++i) v(kFlagNames[i], Flags[i]);
        v("Known", Known);
        v("Equipped", Equipped);
        v("Styles", Styles);
        v("Inner", Inner);
    }
};

struct World {
    static constexpr const char* kSaveClass = "World";
    engine::Dic<int, std::shared_ptr<Person>> People;
    std::vector<int> Party;
    template <class V>
    void Fields(V& v) {
        v("People", People);
        v("Party", Party);
    }
};

// Shared by the writes, reads and checks here, so a save is read back under the same names it was
// written with.
const engine::nrbf::Schema kSchema{"Bench.", "Bench, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"};

// The result depends on nothing but the count, so rows given the same count work on equal data.
// With 0 persons People stays empty, but Party is still filled.
World MakeWorld(int persons) {
    World w;
    for (int p = 0; p < persons; ++p) {
        auto person = std::make_shared<Person>();
        person->Zid = p;
        person->Name = "person " + std::to_string(p);
        for (int i = 0; i < 40; ++i) person->Values[i] = p * 40 + i;
        for (int i = 0; i < 12; ++i) person->Rates[i] = 0.01f * static_cast<float>(i);
        for (int s = 0; s < 12; ++s) {
            auto skill = std::make_shared<Skill>();
            // Unique over the world because s stays below 100: person 3's skill 7 gets 307.
            skill->Zid = p * 100 + s;
            skill->Name = "skill " + std::to_string(s);
            person->Known.push_back(skill);
        }
        person->Equipped = {person->Known[0], person->Known[1], person->Known[2]};  // shared
        person->Inner = person->Known[3];
        person->Styles.Add(Kind::B, 3);
        person->Styles.Add(Kind::D, 1);
        w.People.Add(p, person);
    }
    w.Party = {1, 2, 3};
    return w;
}

void BM_SaveWrite(benchmark::State& state) {
    World w = MakeWorld(static_cast<int>(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        std::string s = engine::nrbf::WriteRecord(w, kSchema);
        bytes = s.size();
        // Keeps the compiler from discarding the encoding as unused. The string is freed at the
        // end of each pass, so its release is timed too.
        benchmark::DoNotOptimize(s.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_SaveWrite)->Arg(2000)->Unit(benchmark::kMillisecond);

// The same bytes straight from the records, with no intermediate graph (what the game saves with).
void BM_SaveStreamWrite(benchmark::State& state) {
    World w = MakeWorld(static_cast<int>(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        std::string s = engine::nrbf::StreamRecord(w, kSchema);
        bytes = s.size();
        benchmark::DoNotOptimize(s.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_SaveStreamWrite)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_SaveRead(benchmark::State& state) {
    std::string s = engine::nrbf::WriteRecord(MakeWorld(static_cast<int>(state.range(0))), kSchema);
    for (auto _ : state) {
        // A new World each pass, so no people remain from the pass before; its destruction falls
        // inside the timed loop.
        World w;
        auto err = engine::nrbf::ReadRecord(s, kSchema, w);
        // This does not leave the body: the rest of the pass still runs, and the loop ends at its
        // next check.
        if (err) state.SkipWithError(err->c_str());
        benchmark::DoNotOptimize(w.People.Count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(s.size()) * state.iterations());
}
BENCHMARK(BM_SaveRead)->Arg(2000)->Unit(benchmark::kMillisecond);

// Checking a save whole, as a read-back does: the graph built and dropped (arg 0) against the
// check that builds none (arg 1), with the page faults each pays.
void BM_SaveCheckWhole(benchmark::State& state) {
    // The size is fixed here because the argument picks the mode instead.
    std::string s = engine::nrbf::WriteRecord(MakeWorld(2000), kSchema);
    const engine::nrbf::ReadOptions options = engine::nrbf::OptionsFor<World>(kSchema);
    const bool graph = state.range(0) == 0;
    rusage before{};
    // Taken after the save is encoded, so those page faults stay out of the difference. The count
    // is for the whole process.
    getrusage(RUSAGE_SELF, &before);
    for (auto _ : state) {
        // The result is a temporary that dies with this statement, so freeing the graph is part of
        // the time measured.
        bool ok =
            graph ? engine::nrbf::Read(s, options).graph.has_value() : engine::nrbf::Check(s, options).ok;
        if (!ok) state.SkipWithError("the save does not read");
    }
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    // An average over the loop: 5,000 faults in 10 iterations are reported as 500.
    state.counters["minor_faults_per_read"] =
        static_cast<double>(after.ru_minflt - before.ru_minflt) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(s.size()) * state.iterations());
}
BENCHMARK(BM_SaveCheckWhole)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor: the same bytes written to a file, plainly and as the atomic save write does.
void BM_SaveBytesToFile(benchmark::State& state) {
    std::string s = engine::nrbf::WriteRecord(MakeWorld(2000), kSchema);
    auto dir = std::filesystem::temp_directory_path() / "vanto_save_bench";
    std::filesystem::create_directories(dir);
    for (auto _ : state) {
        // Argument 0 is the plain write, 1 the atomic one.
        if (state.range(0) == 0) {
            // The temporary stream closes at the end of the statement, so its buffer is handed to
            // the system within the timing. Opening truncates the file, so it does not grow from
            // pass to pass.
            std::ofstream(dir / "plain.sav", std::ios::binary)
                .write(s.data(), static_cast<std::streamsize>(s.size()));
        } else {
            auto err = engine::Paths::WriteFileAtomic(dir / "atomic.sav", s);
            if (err) state.SkipWithError(err->c_str());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(s.size()) * state.iterations());
    // Removed only after the loop, so neither making nor deleting the folder is timed.
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveBytesToFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
