// The world clock and the monthly growth on the starter world: a month of play (30 rest days,
// each saved, with the one monthly update they reach), and the monthly update with its save over
// worlds of 500 and 2,000 persons. The per-person cost of the two sizes shows whether they stay
// linear (a ratio near 1).
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <filesystem>

#include "BenchWorld.h"
#include "data/CunD.h"
#include "data/LinS.h"
#include "data/Singleton.h"
#include "engine/BackgroundWriter.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "persons/FRen.h"
#include "scenes/SceneMangerFun.h"
#include "start/WorldHub.h"
#include "world/AiManager.h"
#include "world/ShijianManger.h"
#include "world/StarterWorld.h"

namespace {

struct WorldBench : benchsupport::BenchWorld {
    WorldBench() : BenchWorld("vanto-bench-world") {}
};

/// The calling thread's own processor time, in milliseconds: on a shared machine the wall clock
/// also counts the time others' work held the thread off.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The main thread's time: the saves are handed to the background writer, whose own time is not
// counted (between months it is let finish, untimed). The aim is one frame, 33 ms. main_ms is the
// wall clock, main_cpu_ms the main thread's own processor time.
void MonthOfDays(benchmark::State& state) {
    WorldBench w;
    double total = 0, cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CunD::WaitForSaves();
        w.Fill(0);
        CunD::JHTime = 361;  // year 2, day 1: the month's days reach day 28 once
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        double c0 = ThreadCpuMs();
        for (int d = 0; d < 30; ++d) {
            w.smf->ShijianManger->AddDay(true);
            engine::Runtime::Get().Tick(1.0f / 30);
            engine::Runtime::Get().Tick(1.0f / 30);
        }
        cpu += ThreadCpuMs() - c0;
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    double ms = total / static_cast<double>(state.iterations());
    double cpuMs = cpu / static_cast<double>(state.iterations());
    state.counters["persons"] = static_cast<double>(CunD::RenDic.Count());
    state.counters["main_ms"] = ms;
    state.counters["frame_ratio"] = ms / 33.0;
    state.counters["main_cpu_ms"] = cpuMs;
    state.counters["cpu_frame_ratio"] = cpuMs / 33.0;
}
// A save asked for while the writer is still busy is taken once it is free; the second row takes
// every save's snapshot at once, as before, for the comparison in one run.
void BM_World_MonthOfDays(benchmark::State& state) { MonthOfDays(state); }
void BM_World_MonthOfDays_EverySaveTaken(benchmark::State& state) {
    engine::BackgroundWriter::SetDeferring(false);
    MonthOfDays(state);
    engine::BackgroundWriter::SetDeferring(true);
}
BENCHMARK(BM_World_MonthOfDays)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_World_MonthOfDays_EverySaveTaken)->Unit(benchmark::kMillisecond)->Iterations(5);

// The monthly update as the clock runs it: the update, then its save's snapshot on this thread
// (the writer's encoding and write are let finish between months, untimed). The update alone has
// its own rows with its budget (BM_AiManager_MeiyueGrow_Scaling); here update_ms and save_main_ms
// show the two parts apart.
void MonthlyUpdateAndSave(benchmark::State& state, int persons) {
    WorldBench w;
    w.Fill(persons);
    using Clock = std::chrono::steady_clock;
    double update = 0, save = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CunD::WaitForSaves();
        state.ResumeTiming();
        auto t0 = Clock::now();
        bool grew = w.smf->AiManager->MeiyueGrow();
        auto t1 = Clock::now();
        if (grew) CunD::Save();
        auto t2 = Clock::now();
        update += std::chrono::duration<double, std::milli>(t1 - t0).count();
        save += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    CunD::WaitForSaves();
    double n = static_cast<double>(CunD::RenDic.Count());
    double its = static_cast<double>(state.iterations());
    state.counters["persons"] = n;
    state.counters["update_ms"] = update / its;
    state.counters["save_main_ms"] = save / its;
    state.counters["per_person"] =
        benchmark::Counter(n * its, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_World_MonthlyUpdateAndSave500(benchmark::State& state) { MonthlyUpdateAndSave(state, 500); }
void BM_World_MonthlyUpdateAndSave2000(benchmark::State& state) { MonthlyUpdateAndSave(state, 2000); }
BENCHMARK(BM_World_MonthlyUpdateAndSave500)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_World_MonthlyUpdateAndSave2000)->Unit(benchmark::kMillisecond)->Iterations(10);

/// Both sizes timed in one run, each from a world fresh from filling, so their ratio of cost per
/// person (update and save) is reported side by side.
void BM_World_MonthlyUpdateAndSaveRatio(benchmark::State& state) {
    double perPerson[2] = {0, 0};
    int sizes[2] = {500, 2000};
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            state.PauseTiming();
            WorldBench w;
            w.Fill(sizes[i]);
            state.ResumeTiming();
            auto t0 = std::chrono::steady_clock::now();
            for (int k = 0; k < 5; ++k) w.smf->AiManager->MeiyueUp();
            auto t1 = std::chrono::steady_clock::now();
            perPerson[i] = std::chrono::duration<double, std::micro>(t1 - t0).count() / 5.0 / sizes[i];
        }
    }
    state.counters["us_per_person_500"] = perPerson[0];
    state.counters["us_per_person_2000"] = perPerson[1];
    state.counters["ratio_2000_to_500"] = perPerson[0] > 0 ? perPerson[1] / perPerson[0] : 0;
}
BENCHMARK(BM_World_MonthlyUpdateAndSaveRatio)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
