#pragma once
// A fresh engine for every test: empty scenes, frame clock at 0, a scripted random source and a
// temporary data folder that is removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"

namespace testsupport {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    /// Ticks n frames of 1/30 s.
    void Frames(int n, float dt = 1.0f / 30.0f);
    /// Ticks frames of 1/30 s until `seconds` of unscaled time have passed.
    void Seconds(float seconds);

    std::unique_ptr<TempDir> dataDir;
    std::shared_ptr<engine::ScriptedRandom> rng;
};

}  // namespace testsupport
