// The monthly update of the world (AiManager::MeiyueUp, its end save included) over the starter
// world filled up with random persons to 500 and to 2,000 persons, each month from the same
// world. The scaling benchmark times both sizes in every iteration and reports the ratio of
// their times beside the ratio of their sizes (4): the update should grow no faster than the
// number of persons.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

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

/// A world of n persons kept as values, so every month can start from the same state.
struct WorldSnapshot {
    std::vector<DRen> persons;
    std::vector<DMenpai> sects;
    int playerExpUp = 0;

    void Take() {
        persons.clear();
        sects.clear();
        for (const auto& [id, r] : CunD::RenDic) persons.push_back(*r);
        for (const auto& [k, mp] : CunD::MenpaiDic) sects.push_back(*mp);
        playerExpUp = CunD::PlayerExpUp;
    }
    /// The saved world becomes the snapshot again, with records of its own.
    void Restore() const {
        CunD::RenDic.Clear();
        for (const DRen& r : persons) {
            auto c = std::make_shared<DRen>(r);
            c->Wuqi = std::make_shared<DZhuangbei>(*r.Wuqi);
            CunD::RenDic.Set(c->Zid, c);
        }
        CunD::MenpaiDic.Clear();
        for (const DMenpai& m : sects) {
            auto c = std::make_shared<DMenpai>(m);
            c->RenList.clear();
            for (int id : c->RenZidList)
                if (const Sp<DRen>* r = CunD::RenDic.Find(id)) c->RenList.push_back(*r);
            CunD::MenpaiDic.Set(c->ZEMenpai, c);
        }
        CunD::PlayerExpUp = playerExpUp;
        CunD::JHTime = 900 + 28;
    }
};

struct MonthlyBenchWorld {
    std::filesystem::path data;
    MonthlyBenchWorld() {
        engine::Log::SetLevel(engine::Log::Level::Error);
        data = std::filesystem::temp_directory_path() / "vanto-bench-monthly";
        std::filesystem::create_directories(data);
        engine::Paths::SetDataDir(data);
        engine::Paths::SetAssetsDir(std::filesystem::path(VANTO_BINARY_DIR) / "assets");
        ResetGameState();
        engine::Random::Seed(11);
        SQLiteHelper h;
        h.QueryReload();
        h.SQLiteClose();
    }
    ~MonthlyBenchWorld() {
        ResetGameState();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    /// The starter world, cut or filled up to n persons; two of every three new persons join a
    /// sect in turn, the rest wander.
    WorldSnapshot Make(int n) {
        worldstart::FileStarterWorld();
        CunD::JHTime = 900;  // chapter 3: a world well into its growth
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
    state.counters["persons"] = static_cast<double>(snap.persons.size());
    state.counters["per_person"] =
        benchmark::Counter(static_cast<double>(snap.persons.size()),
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
        static_cast<double>(large.persons.size()) / static_cast<double>(small.persons.size());
    state.counters["time_ratio"] = tSmall > 0 ? tLarge / tSmall : 0;
}
BENCHMARK(BM_AiManager_MeiyueUp_Scaling)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
