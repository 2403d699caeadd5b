// One frame of the world HUD over the starter world: the engine's tick with the hub, the HUD and
// its panels (two of them open on the stack), and the HUD redrawing its status bar and its tracker
// in that frame as after a day change, the most it does in one frame. The budget is 2 % of a
// 33 ms frame; the counters give one frame's cost and its share.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchWorld.h"
#include "engine/Runtime.h"
#include "scenes/Xuanfu.h"

namespace {

constexpr double kFrameMs = 1000.0 / 30;

void BM_HudFrame(benchmark::State& state) {
    benchsupport::BenchWorld world("vanto_bench_hud");
    worldstart::FileStarterWorld();
    auto* hud = static_cast<Xuanfu*>(world.smf->Xuanfu.get());
    hud->ShowXuanfu(hud->UIRenwuOB.get());
    hud->ShowXuanfu(hud->UIXingnangOB.get());
    auto& rt = engine::Runtime::Get();
    rt.Tick(1.0f / 30);
    double ms = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        rt.Tick(1.0f / 30);
        hud->RefreshMain();
        hud->ReAndShowXuanfu();
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    double perFrame = state.iterations() ? ms / static_cast<double>(state.iterations()) : 0;
    state.counters["frame_ms"] = benchmark::Counter(perFrame);
    state.counters["budget_share_%"] = benchmark::Counter(perFrame / kFrameMs * 100);
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
