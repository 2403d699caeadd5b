// The person rules on the starter world: FRen::ReErji over every person of a 2,000-person world
// (the preloaded fixed persons, filled up with random persons, all with learnt skills), and
// FRen::SCSuiji making 1,000 random persons. Both report the cost per person.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchData.h"
#include "data/CunD.h"
#include "data/LinS.h"
#include "data/SQLiteHelper.h"
#include "data/Singleton.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "persons/FRen.h"

namespace {

struct PersonsBenchWorld : benchsupport::BenchData {
    PersonsBenchWorld() : BenchData("vanto-bench-persons") {
        ResetGameState();
        engine::Random::Seed(7);
        SQLiteHelper h;
        h.QueryReload();
        h.SQLiteClose();
    }
};

void BM_FRen_ReErji_World2000(benchmark::State& state) {
    PersonsBenchWorld world;
    CunD::JHTime = 900;  // chapter 3: a world well into its growth
    for (auto& [id, r] : LinS::DD().PreRenDic) CunD::RenDic.Set(id, r);
    int star = 1;
    while (CunD::RenDic.Count() < 2000) {
        auto r =
            FRen::GO().SCSuiji(star, star % 3 != 0, static_cast<ZEZhaoshi>(star % 9), ZEShenfen::Baixing);
        r->Exp = 100 * (10 + star * 3) * (10 + star * 3);
        CunD::RenDic.Set(r->Zid, r);
        star = star % 10 + 1;
    }
    for (auto& [id, r] : CunD::RenDic) FRen::GO().NPCLearnJineng(*r);
    for (auto _ : state)
        for (auto& [id, r] : CunD::RenDic) benchmark::DoNotOptimize(&FRen::GO().ReErji(*r, false));
    state.SetItemsProcessed(state.iterations() * CunD::RenDic.Count());
    state.counters["persons"] = CunD::RenDic.Count();
    // seconds per person, shown with its SI prefix (u, n)
    state.counters["per_person"] =
        benchmark::Counter(static_cast<double>(CunD::RenDic.Count()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FRen_ReErji_World2000)->Unit(benchmark::kMillisecond);

void BM_FRen_SCSuiji_1000(benchmark::State& state) {
    PersonsBenchWorld world;
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i)
            benchmark::DoNotOptimize(
                FRen::GO().SCSuiji(i % 10 + 1, i % 2 == 0, ZEZhaoshi::Zheng, ZEShenfen::Baixing));
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["per_person"] =
        benchmark::Counter(1000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FRen_SCSuiji_1000)->Unit(benchmark::kMillisecond);

}  // namespace
