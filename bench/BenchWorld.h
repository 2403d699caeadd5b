#pragma once
// The starter world for benchmarks: a fresh engine and game in a temporary data folder, the hub
// built (its wake preloads the database), and Fill to grow the world with random persons.
#include <filesystem>
#include <string>

#include "BenchData.h"
#include "data/CunD.h"
#include "data/Singleton.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "persons/FRen.h"
#include "scenes/SceneMangerFun.h"
#include "start/WorldHub.h"
#include "world/StarterWorld.h"

namespace benchsupport {

struct BenchWorld : BenchData {
    SceneMangerFun* smf = nullptr;

    explicit BenchWorld(const std::string& folder) : BenchData(folder) {
        engine::Runtime::Reset();
        ResetGameState();
        engine::Random::Seed(11);
        smf = worldhub::Build();
        engine::Runtime::Get().Tick(1.0f / 30);
    }
    ~BenchWorld() { engine::Runtime::Reset(); }

    /// The starter world filled up to `persons` with random persons spread over the sixteen sects.
    void Fill(int persons) {
        worldstart::FileStarterWorld();
        CunD::JHTime = 900;
        int star = 1;
        while (CunD::RenDic.Count() < persons) {
            auto r =
                FRen::GO().SCSuiji(star, star % 3 != 0, static_cast<ZEZhaoshi>(star % 9), ZEShenfen::Baixing);
            r->Exp = 100 * (10 + star * 3) * (10 + star * 3);
            auto mp = static_cast<ZEMenpai>(r->Zid % 16);
            if (const Sp<DMenpai>* m = CunD::MenpaiDic.Find(mp)) {
                r->Menpai = mp;
                (*m)->RenList.push_back(r);
                (*m)->RenZidList.push_back(r->Zid);
            }
            CunD::RenDic.Set(r->Zid, r);
            star = star % 10 + 1;
        }
    }
};

}  // namespace benchsupport
