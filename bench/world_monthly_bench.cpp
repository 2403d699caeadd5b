// The monthly update of the world (AiManager::MeiyueUp) over the starter world filled up with
// random persons to 500 and to 2,000 persons, each month from the same world: with its end save,
// and alone (AiManager::MeiyueGrow). The scaling benchmarks time both sizes in every iteration
// and report the ratio of their times beside the ratio of their sizes (4): the update should grow
// no faster than the number of persons. The update alone has a budget of 3.3 ms at 2,000
// persons (a tenth of a frame); "budget_ratio" is its time over that budget, "allocs_2000" the
// heap allocations of the large world's month.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <unordered_set>
#include <vector>

#include "BenchData.h"
#include "data/CunD.h"
#include "data/LinS.h"
#include "data/SQLiteHelper.h"
#include "data/Singleton.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "persons/FRen.h"
#include "world/AiManager.h"
#include "world/StarterWorld.h"

namespace {

/// A world taken as it stands, so that every month can start from the same state: the same
/// person, sect, skill and weapon records (the update keeps what it left on them from one month
/// to the next, as a running game does) with the values they had.
struct WorldSnapshot {
    engine::Dic<int, Sp<DRen>> renDic;
    engine::Dic<ZEMenpai, Sp<DMenpai>> menpaiDic;
    std::vector<std::pair<Sp<DRen>, DRen>> persons;
    std::vector<std::pair<Sp<DMenpai>, DMenpai>> sects;
    std::vector<std::pair<Sp<DJineng>, DJineng>> skills;
    std::vector<std::pair<Sp<DZhuangbei>, DZhuangbei>> weapons;
    int playerExpUp = 0;

    size_t Persons() const { return persons.size(); }

    void Take() {
        renDic = CunD::RenDic;
        menpaiDic = CunD::MenpaiDic;
        std::unordered_set<const void*> seen;
        auto skill = [&](const Sp<DJineng>& j) {
            if (j && seen.insert(j.get()).second) skills.emplace_back(j, *j);
        };
        for (const auto& [id, r] : CunD::RenDic) {
            persons.emplace_back(r, *r);
            for (const auto* l : {&r->AllJinengList, &r->ZBWaigongList, &r->JNLuxianList, &r->QishiJinengL})
                for (const auto& j : *l) skill(j);
            for (const auto* j : {&r->ZBNeigong, &r->ZBQinggong, &r->ZBZhaojiao}) skill(*j);
            if (r->Wuqi && seen.insert(r->Wuqi.get()).second) weapons.emplace_back(r->Wuqi, *r->Wuqi);
        }
        for (const auto& [k, mp] : CunD::MenpaiDic) sects.emplace_back(mp, *mp);
        playerExpUp = CunD::PlayerExpUp;
    }
    /// The world becomes the snapshot again; what the month added is dropped.
    void Restore() const {
        for (const auto& [p, v] : persons) *p = v;
        for (const auto& [p, v] : sects) *p = v;
        for (const auto& [p, v] : skills) *p = v;
        for (const auto& [p, v] : weapons) *p = v;
        CunD::RenDic = renDic;
        CunD::MenpaiDic = menpaiDic;
        CunD::PlayerExpUp = playerExpUp;
        CunD::JHTime = kDay;
    }
    static constexpr int kDay = 900 + 28;  ///< chapter 3: a world well into its growth
};

struct MonthlyBenchWorld : benchsupport::BenchData {
    MonthlyBenchWorld() : BenchData("vanto-bench-monthly") {
        ResetGameState();
        engine::Random::Seed(11);
        SQLiteHelper h;
        h.QueryReload();
        h.SQLiteClose();
    }
    /// The starter world, cut or filled up to n persons; two of every three new persons join a
    /// sect in turn, the rest wander.
    WorldSnapshot Make(int n, int settleMonths = 0) {
        worldstart::FileStarterWorld();
        CunD::JHTime = WorldSnapshot::kDay;
        std::vector<int> extra;
        for (const auto& [id, r] : CunD::RenDic)
            if (static_cast<int>(CunD::RenDic.Count()) - static_cast<int>(extra.size()) > n && id != 0)
                extra.push_back(id);
        for (int id : extra) {
            ZEMenpai mp = CunD::RenDic.At(id)->Menpai;
            if (const Sp<DMenpai>* s = CunD::MenpaiDic.Find(mp)) {
                auto& l = (*s)->RenZidList;
                l.erase(std::remove(l.begin(), l.end(), id), l.end());
            }
            CunD::RenDic.Remove(id);
        }
        int star = 1, turn = 0;
        while (CunD::RenDic.Count() < n) {
            auto r =
                FRen::GO().SCSuiji(star, star % 3 != 0, static_cast<ZEZhaoshi>(star % 9), ZEShenfen::Baixing);
            r->Exp = 100 * (10 + star * 3) * (10 + star * 3);
            FRen::GO().NPCLearnJineng(*r);
            if (++turn % 3 != 0) {
                auto mp = static_cast<ZEMenpai>(turn % 16);
                if (const Sp<DMenpai>* s = CunD::MenpaiDic.Find(mp)) {
                    r->Menpai = mp;
                    (*s)->RenZidList.push_back(r->Zid);
                }
            }
            CunD::RenDic.Set(r->Zid, r);
            star = star % 10 + 1;
        }
        for (auto& [k, mp] : CunD::MenpaiDic) {
            mp->RenList.clear();
            for (int id : mp->RenZidList)
                if (const Sp<DRen>* r = CunD::RenDic.Find(id)) mp->RenList.push_back(*r);
        }
        AiManager ai;
        for (int m = 0; m < settleMonths; ++m) {
            ai.MeiyueGrow();
            CunD::JHTime = WorldSnapshot::kDay;
        }
        WorldSnapshot snap;
        snap.Take();
        return snap;
    }
};

void BM_AiManager_MeiyueUp(benchmark::State& state) {
    MonthlyBenchWorld world;
    WorldSnapshot snap = world.Make(static_cast<int>(state.range(0)));
    AiManager ai;
    for (auto _ : state) {
        state.PauseTiming();
        snap.Restore();
        state.ResumeTiming();
        ai.MeiyueUp();
    }
    state.counters["persons"] = static_cast<double>(snap.Persons());
    state.counters["per_person"] =
        benchmark::Counter(static_cast<double>(snap.Persons()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AiManager_MeiyueUp)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_AiManager_MeiyueUp_Scaling(benchmark::State& state) {
    MonthlyBenchWorld world;
    WorldSnapshot small = world.Make(500);
    WorldSnapshot large = world.Make(2000);
    AiManager ai;
    using Clock = std::chrono::steady_clock;
    double tSmall = 0, tLarge = 0;
    for (auto _ : state) {
        state.PauseTiming();
        small.Restore();
        auto a = Clock::now();
        ai.MeiyueUp();
        tSmall += std::chrono::duration<double>(Clock::now() - a).count();
        large.Restore();
        a = Clock::now();
        ai.MeiyueUp();
        tLarge += std::chrono::duration<double>(Clock::now() - a).count();
        state.ResumeTiming();
    }
    state.counters["size_ratio"] =
        static_cast<double>(large.Persons()) / static_cast<double>(small.Persons());
    state.counters["time_ratio"] = tSmall > 0 ? tLarge / tSmall : 0;
}
BENCHMARK(BM_AiManager_MeiyueUp_Scaling)->Unit(benchmark::kMillisecond)->Iterations(20);

/// The timed month, out of line so that a profiler can be pointed at it alone
/// (valgrind --tool=callgrind --toggle-collect='*TimedMonth*').
[[gnu::noinline]] bool TimedMonth(AiManager& ai) { return ai.MeiyueGrow(); }

void BM_AiManager_MeiyueGrow(benchmark::State& state) {
    MonthlyBenchWorld world;
    WorldSnapshot snap = world.Make(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    AiManager ai;
    for (auto _ : state) {
        state.PauseTiming();
        snap.Restore();
        state.ResumeTiming();
        benchmark::DoNotOptimize(TimedMonth(ai));
    }
    state.counters["persons"] = static_cast<double>(snap.Persons());
    state.counters["per_person"] =
        benchmark::Counter(static_cast<double>(snap.Persons()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AiManager_MeiyueGrow)
    ->ArgNames({"persons", "settled"})
    ->Args({500, 0})
    ->Args({2000, 0})
    ->Args({500, 24})
    ->Args({2000, 24})
    ->Unit(benchmark::kMillisecond);

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

/// The update alone at both sizes in every iteration, as a world fresh from filling (settled 0)
/// or one that has grown for two years first (settled 24, where nearly nobody learns): the
/// median times, the time per person at each size and their ratio (1 when linear), and the large
/// world's time over its 3.3 ms budget. The time column is the large world's.
void BM_AiManager_MeiyueGrow_Scaling(benchmark::State& state) {
    MonthlyBenchWorld world;
    int settle = static_cast<int>(state.range(0));
    WorldSnapshot small = world.Make(500, settle);
    WorldSnapshot large = world.Make(2000, settle);
    AiManager ai;
    using Clock = std::chrono::steady_clock;
    std::vector<double> tSmall, tLarge, allocs;
    for (auto _ : state) {
        small.Restore();
        auto a = Clock::now();
        benchmark::DoNotOptimize(ai.MeiyueGrow());
        tSmall.push_back(std::chrono::duration<double>(Clock::now() - a).count());
        large.Restore();
        long n0 = benchsupport::HeapAllocations();
        a = Clock::now();
        benchmark::DoNotOptimize(ai.MeiyueGrow());
        tLarge.push_back(std::chrono::duration<double>(Clock::now() - a).count());
        allocs.push_back(static_cast<double>(benchsupport::HeapAllocations() - n0));
        state.SetIterationTime(tLarge.back());
    }
    double ms = Median(tSmall), ml = Median(tLarge);
    double nSmall = static_cast<double>(small.Persons()), nLarge = static_cast<double>(large.Persons());
    state.counters["ms_500"] = ms * 1e3;
    state.counters["ms_2000"] = ml * 1e3;
    state.counters["us_pp_500"] = ms / nSmall * 1e6;
    state.counters["us_pp_2000"] = ml / nLarge * 1e6;
    state.counters["per_person_ratio"] = ms > 0 ? (ml / nLarge) / (ms / nSmall) : 0;
    state.counters["budget_ratio"] = ml / 3.3e-3;
    state.counters["allocs_2000"] = Median(allocs);
}
BENCHMARK(BM_AiManager_MeiyueGrow_Scaling)
    ->ArgName("settled")
    ->Arg(0)
    ->Arg(24)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

}  // namespace
