// A seeded battle of the starter world's persons, seven a side (five on the field, two
// reserves), fought headless in auto mode at the fixed step of 1/30 s from the hub's battle
// entry to its return. "x_realtime" is game time over the time the frames took (the goal is 200
// or more). "allocs_per_gauge_frame" counts the heap allocations of the frames, after the first
// turn, in which only the gauges filled (no turn, no action: the gauges running alone);
// "allocs_per_gauge_fill" those of the gauge fill itself, every gauge of the field stepped once.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "BenchData.h"
#include "BenchWorld.h"
#include "battle/FightHH.h"
#include "battle/OneJiqiSlider.h"
#include "data/LinS.h"
#include "engine/Time.h"

namespace {
std::atomic<long> gAllocs{0};
}  // namespace

long benchsupport::HeapAllocations() { return gAllocs.load(std::memory_order_relaxed); }

namespace {
// out of line, so the compiler never sees a free() of memory from a new-expression
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }
}  // namespace

// Every allocation of the benchmark program is counted (the other benchmarks only pay an
// increment for it).
void* operator new(std::size_t n) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }

namespace {

void BM_Battle5v5(benchmark::State& state) {
    double game = 0, real = 0;
    long gaugeFrames = 0, gaugeAllocs = 0, fills = 0, fillAllocs = 0, turns = 0;
    uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::BenchWorld w("vanto-bench-battle");
        worldstart::FileStarterWorld();
        engine::Random::Seed(seed++);
        auto sink = std::make_shared<FightHH::FightLog>();
        FightHH::Sink = sink;
        auto& dd = LinS::DD();
        dd.PRenList.clear();
        dd.DRenList.clear();
        for (int id : {0, 1, 2, 3, 4, 5, 6}) dd.PRenList.push_back(CunD::RenDic.At(id));
        for (int id : {20, 21, 22, 23, 24, 25, 26}) dd.DRenList.push_back(CunD::RenDic.At(id));
        dd.CFFightType = ZECFFightType::None;
        w.smf->LoadFightScene();
        state.ResumeTiming();

        auto& rt = engine::Runtime::Get();
        const double start = engine::Time::timeExact();
        const auto t0 = std::chrono::steady_clock::now();
        for (int frame = 0; !sink->over && frame < 30 * 3600; ++frame) {
            auto* f = static_cast<FightHH*>(w.smf->FightHH.get());
            if (f && f->PAi == 0) f->PAi = 1;
            const bool running = f && f->IsJiqiRun;
            const int before = sink->turns;
            const long a0 = gAllocs.load(std::memory_order_relaxed);
            rt.Tick(1.0f / 30);
            const long a1 = gAllocs.load(std::memory_order_relaxed);
            f = static_cast<FightHH*>(w.smf->FightHH.get());
            // from the first turn on: the scene's start (settings read, toggles laid out) is not
            // the gauges' work
            if (running && before > 0 && f && f->IsJiqiRun && sink->turns == before) {
                ++gaugeFrames;
                gaugeAllocs += a1 - a0;
                // the fill alone, on copies of the gauge state, so the battle is not moved on
                state.PauseTiming();
                for (const auto& [id, ob] : f->JiqiDic)
                    if (auto* g = ob ? ob->GetComponent<OneJiqiSlider>() : nullptr) {
                        const float v = g->Value;
                        const bool ok = g->IsOK;
                        const bool run = f->IsJiqiRun;
                        f->IsJiqiRun = false;  // counts the check, never a turn
                        const long b0 = gAllocs.load(std::memory_order_relaxed);
                        g->Fill(1.0f / 30);
                        f->IsJiqiRun = run;
                        g->IsOK = true;
                        g->Fill(1.0f / 30);
                        fillAllocs += gAllocs.load(std::memory_order_relaxed) - b0;
                        g->Value = v;
                        g->IsOK = ok;
                        ++fills;
                    }
                state.ResumeTiming();
            }
        }
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        game += engine::Time::timeExact() - start;
        turns += sink->turns;
        state.PauseTiming();
        FightHH::Sink.reset();
        if (!sink->over) state.SkipWithError("the battle did not end within an hour of game time");
        state.ResumeTiming();
    }
    state.counters["x_realtime"] = real > 0 ? game / real : 0;
    state.counters["game_s"] = benchmark::Counter(game, benchmark::Counter::kAvgIterations);
    state.counters["turns"] =
        benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_gauge_frame"] =
        gaugeFrames ? static_cast<double>(gaugeAllocs) / static_cast<double>(gaugeFrames) : 0;
    state.counters["allocs_per_gauge_fill"] =
        fills ? static_cast<double>(fillAllocs) / static_cast<double>(fills) : 0;
}
BENCHMARK(BM_Battle5v5)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
