#pragma once
// A world for the travel tests (the overworld, the travel map, ferries and fog): the 35 travel
// places as rows of table Map ("地点<id>"), the day counter at 10, the fixed persons the road's
// robbers and ambushers copy, and the helpers that reach the HUD and the overworld and wait for
// a scene change.
#include <fmt/format.h>

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "scenes/DaDitu.h"
#include "scenes/Xuanfu.h"
#include "scenes/ZScene.h"
#include "support/Concrete.h"
#include "support/WorldTest.h"

namespace testsupport {

inline std::string TravelMapRows() {
    std::string sql = "INSERT INTO Map (Zid, Name, Miaoshu) VALUES ";
    for (int i = 1; i <= 35; ++i)
        sql += fmt::format("{}({}, '地点{}', '地点{}的描述')", i > 1 ? ", " : "", i, i, i);
    return sql + ";";
}

class TravelWorld : public WorldTest {
  protected:
    /// The world with the given fixed persons (experience 1000 each), on day 10.
    void StartTravelWorld(std::initializer_list<int> persons) {
        StartWorld(TravelMapRows(), true);
        CunD::JHTime = 10;
        for (int id : persons) AddRen(id, "人" + std::to_string(id)).Exp = 1000;
    }
    Xuanfu& hud() { return *Concrete<Xuanfu>(smf().Xuanfu); }
    DaDitu& map() { return *smf().DaDitu; }
    engine::GameObject* Player() { return smf().PRen.get(); }
    /// The place scene the player is in; empty elsewhere.
    std::string Scene() { return smf().ZScene ? Concrete<ZScene>(smf().ZScene)->SceneName : ""; }
    /// Waits until a scene change is over and the new scene is live.
    void Settle() {
        for (int i = 0; i < 90 && smf().IsLoadingScene(); ++i) Frames(1);
        Frames(2);
    }
    void Go(const std::string& scene) {
        smf().LoadScene(scene);
        Settle();
    }
    /// The overworld's volume of the place a scene name names.
    const engine::SceneVolume& Volume(const std::string& to) {
        for (const auto& v : map().Description->base.portals)
            if (v.to == to) return v;
        throw std::runtime_error("no volume to " + to);
    }
};

}  // namespace testsupport
