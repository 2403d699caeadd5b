// The place scenes over the starter world: one lay of Yangzhou's persons (the fixed persons
// stand; the month's persons, the passes of encounters and the gate as a day's re-lay runs
// them), and one frame of Yangzhou with a hundred persons standing (their actors, the player's
// walking and the HUD's updates). Each should stay well under 2 % of a 33 ms frame (0.66 ms), also
// the lay of a new day, which stores the day.
#include <benchmark/benchmark.h>

#include "BenchWorld.h"
#include "data/CunD.h"
#include "data/LinS.h"
#include "engine/BackgroundWriter.h"
#include "engine/Runtime.h"
#include "persons/ZRen.h"
#include "scenes/ZScene.h"

namespace {

struct PlaceBench : benchsupport::BenchWorld {
    ZScene* z = nullptr;
    PlaceBench() : BenchWorld("vanto-bench-place") {
        Fill(0);
        smf->LoadScene("CJYangzhou");
        for (int i = 0; i < 100 && (smf->IsLoadingScene() || !smf->ZScene); ++i)
            engine::Runtime::Get().Tick(1.0f / 30);
        engine::Runtime::Get().Tick(1.0f / 30);
        z = static_cast<ZScene*>(smf->ZScene.get());
    }
    int Standing() const {
        int n = 0;
        for (ZRen* r : z->gameObject()->GetComponentsInChildren<ZRen>()) n += r->MeRenType == ZERenType::Npc;
        return n;
    }
};

void BM_Place_LayYangzhou(benchmark::State& state) {
    PlaceBench w;
    if (!w.z) {
        state.SkipWithError("Yangzhou did not load");
        return;
    }
    long persons = 0, lays = 0;
    for (auto _ : state) {
        w.z->IsQiangReNpc = true;  // a day's forced re-lay: past the gate
        w.z->ReBuzhi();
        state.PauseTiming();
        engine::Runtime::Get().Tick(1.0f / 30);  // the persons of the lay before go at the frame's end
        persons += w.Standing();
        ++lays;
        state.ResumeTiming();
    }
    state.counters["persons"] = static_cast<double>(persons) / static_cast<double>(lays ? lays : 1);
}
BENCHMARK(BM_Place_LayYangzhou)->Unit(benchmark::kMicrosecond);

// The lay of a day tick on a new day: the day it stores differs from the one the settings hold,
// so they are written out (by the writer thread, which the lay does not wait for).
void BM_Place_LayYangzhouNextDay(benchmark::State& state) {
    PlaceBench w;
    if (!w.z) {
        state.SkipWithError("Yangzhou did not load");
        return;
    }
    for (auto _ : state) {
        ++CunD::JHTime;
        w.z->IsQiangReNpc = true;
        w.z->ReBuzhi();
        state.PauseTiming();
        engine::Runtime::Get().Tick(1.0f / 30);
        engine::BackgroundWriter::Wait();  // one write at a time, as days pass
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Place_LayYangzhouNextDay)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_Place_FrameWith100Persons(benchmark::State& state) {
    PlaceBench w;
    if (!w.z) {
        state.SkipWithError("Yangzhou did not load");
        return;
    }
    // a hundred persons of the world at the scene's anchors, a few to an anchor
    std::vector<engine::GameObject*> spots;
    for (const auto& [k, list] : w.z->DidianDic)
        for (const auto& a : list)
            if (a) spots.push_back(a.get());
    int placed = w.Standing();
    int id = 1;
    for (size_t i = 0; placed < 100 && !spots.empty(); ++i, ++id) {
        const Sp<DRen>* r = CunD::RenDic.Find(id);
        if (!r || !*r) continue;
        if (w.z->FangRen(*r, spots[i % spots.size()], ZEDongzuo::Zhanli)) ++placed;
    }
    engine::Runtime::Get().Tick(1.0f / 30);
    for (auto _ : state) engine::Runtime::Get().Tick(1.0f / 30);
    state.counters["persons"] = w.Standing();
}
BENCHMARK(BM_Place_FrameWith100Persons)->Unit(benchmark::kMicrosecond);

}  // namespace
