/*
 * Puts the engine's global state back to a known start before and after each test, and gives the
 * test its own data folder, which goes away once background saves have finished.
 */
#include "support/EngineFixture.h"

#include <unistd.h>

#include <cmath>
#include <random>

#include "engine/BackgroundWriter.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Time.h"

namespace testsupport {

TempDir::TempDir() {
    // Seeded once per process; the process id in the name also keeps test programs running in
    // parallel apart.
    static std::mt19937_64 gen{std::random_device{}()};
    path_ = std::filesystem::temp_directory_path() /
            ("vanto-test-" + std::to_string(::getpid()) + "-" + std::to_string(gen()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // a save still on its way into the folder lands first; a failed one is not tried again elsewhere
    engine::BackgroundWriter::Wait();
    engine::BackgroundWriter::DropFailed();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void EngineTest::SetUp() {
    engine::Runtime::Reset();
    engine::Services::ResetAll();
    dataDir = std::make_unique<TempDir>();
    engine::Paths::SetDataDir(dataDir->path());
    rng = std::make_shared<engine::ScriptedRandom>();
    engine::Random::SetSource(rng);
    engine::WallClock::Set(nullptr);
}

void EngineTest::TearDown() {
    engine::Runtime::Reset();
    engine::Services::ResetAll();
    // The data path is reset before the folder it names is deleted.
    engine::Paths::ResetDataDir();
    dataDir.reset();
}

void EngineTest::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine::Runtime::Get().Tick(dt);
}

void EngineTest::Seconds(float seconds) {
    // Rounding matters: 0.7f * 30.0 is just under 21, and a plain cast would tick 20 frames.
    int n = static_cast<int>(std::lround(seconds * 30.0));
    Frames(n);
}

}  // namespace testsupport
