#include "support/GameTest.h"

#include "data/SQLiteHelper.h"
#include "data/Singleton.h"
#include "engine/Paths.h"

namespace testsupport {

void GameTest::SetUp() {
    EngineTest::SetUp();
    savedAssets_ = engine::Paths::AssetsDir();
    ResetGameState();
    // A fixture database holds the rows its test needs; the preload's rule that every table has
    // rows is for the game's own database (the tests of a failed preload ask for it again).
    SQLiteHelper::TablesNeedingRows.clear();
}

void GameTest::TearDown() {
    ResetGameState();
    engine::Paths::SetAssetsDir(savedAssets_);
    EngineTest::TearDown();
}

void GameTest::UseDatabase(const FixtureDb& db) { engine::Paths::SetAssetsDir(db.folder()); }

void GameTest::Preload(const FixtureDb& db) {
    UseDatabase(db);
    SQLiteHelper h;
    h.QueryReload();
    h.SQLiteClose();
}

}  // namespace testsupport
