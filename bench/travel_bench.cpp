// Travelling on the starter world: one frame of the overworld with its fog recomputed over the
// whole extent (every fog vertex against the player), and a ten-day trip on the travel map run
// headless at 30 frames a second from the confirm to the arrival (robbers kept off), including
// the arrival's day advance, save and the place's loading. Both against the 33 ms of a frame.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"
#include "data/CunD.h"
#include "data/LinS.h"
#include "engine/Runtime.h"
#include "scenes/DaDitu.h"
#include "scenes/Fow.h"
#include "scenes/SceneMangerFun.h"
#include "scenes/Xuanfu.h"

namespace {

void Settle(SceneMangerFun* smf) {
    for (int i = 0; i < 300 && smf->IsLoadingScene(); ++i) engine::Runtime::Get().Tick(1.0f / 30);
    engine::Runtime::Get().Tick(1.0f / 30);
    engine::Runtime::Get().Tick(1.0f / 30);
}

void BM_Travel_OverworldFrameWithFog(benchmark::State& state) {
    benchsupport::BenchWorld w("vanto-bench-travel-fog");
    w.Fill(0);
    CunD::LastScene = "CJXiangyang";
    w.smf->LoadScene("Damap");
    Settle(w.smf);
    auto* fog = engine::GameObject::Find("FowCamera")->GetComponent<Fow_Script>();
    fog->updateFrequency = 0;  // recomputed every frame: the worst case
    for (auto _ : state) engine::Runtime::Get().Tick(1.0f / 30);
    state.counters["fog_vertices"] = static_cast<double>(fog->fogPlaneVertices.size());
    state.counters["frame_budget_ms"] = 33.3;
}
BENCHMARK(BM_Travel_OverworldFrameWithFog)->Unit(benchmark::kMillisecond);

void BM_Travel_TenDayTrip(benchmark::State& state) {
    benchsupport::BenchWorld w("vanto-bench-travel-trip");
    w.Fill(0);
    auto* hud = dynamic_cast<Xuanfu*>(w.smf->Xuanfu.get());
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.smf->LoadScene("CJYangzhou");
        Settle(w.smf);
        hud->ShowDaMap();
        hud->JieshouDamapDian(17);
        hud->DMNeedTime = 10;    // the card never asks more than 5; a trip holds up to 10
        hud->_mapFailCount = 3;  // no robbers: the trip alone
        state.ResumeTiming();
        hud->BtnDMYes();
        frames = 0;
        while (hud->IsTripOn() && frames < 30 * 30) {
            engine::Runtime::Get().Tick(1.0f / 30);
            ++frames;
        }
        Settle(w.smf);
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_Travel_TenDayTrip)->Unit(benchmark::kMillisecond);

}  // namespace
