#pragma once
// A fresh world for one test: a fresh game (GameTest) on a fixture database, the hub of the
// first scene with the world clock and its neighbours, and a player. Saves go to the test's
// temporary data folder.
#include <string>

#include "data/CunD.h"
#include "data/DRen.h"
#include "data/LinS.h"
#include "scenes/SceneMangerFun.h"
#include "support/GameTest.h"
#include "world/ShijianManger.h"

namespace testsupport {

class WorldTest : public GameTest {
  protected:
    /// Preloads `rowsSql` (on top of the schema), builds the hub and files a player (person 0)
    /// with health and inner force caps of 1000.
    /// With `sceneFiles` the place scenes and the overworld are laid out from the built scene
    /// descriptions (else each place holds only its controller; the ferries are there either way).
    void StartWorld(const std::string& rowsSql = "", bool sceneFiles = false);
    /// A person of the world (filed into CunD::RenDic).
    DRen& AddRen(int zid, const std::string& name = "路人", int level = 10);
    /// A sect of the world (filed into CunD::MenpaiDic) with its members' ids.
    DMenpai& AddMenpai(ZEMenpai mp, const std::vector<int>& members = {});

    SceneMangerFun& smf() { return *smf_; }
    ShijianManger& clock() { return *smf_->ShijianManger; }
    DRen& player() { return *CunD::RenDic.At(0); }
    /// The day counter a save file holds; -1 when the file is missing.
    int SavedJHTime(const std::string& file) const;
    /// Whether some notice shown so far has exactly this text.
    bool Told(const std::string& text) const;
    bool JLTold(const std::string& text) const;

    std::unique_ptr<FixtureDb> db_;
    SceneMangerFun* smf_ = nullptr;
};

}  // namespace testsupport
