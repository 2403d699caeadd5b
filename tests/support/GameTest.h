#pragma once
// A fresh game for every test: a fresh engine (EngineTest), every singleton and the transient
// state dropped, the saved world back at its start values, and the assets folder restored
// afterwards. UseDatabase points the game at a fixture database; Preload runs the start-up
// preload on it.
#include <filesystem>

#include "support/EngineFixture.h"
#include "support/FixtureDb.h"

namespace testsupport {

class GameTest : public EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    /// The packaged database becomes this fixture (the working copy is refreshed from it).
    void UseDatabase(const FixtureDb& db);
    /// UseDatabase, then the start-up preload.
    void Preload(const FixtureDb& db);

  private:
    std::filesystem::path savedAssets_;
};

}  // namespace testsupport
