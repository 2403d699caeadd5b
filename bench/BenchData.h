#pragma once
// A benchmark's own data folder under the temporary folder, with the build tree's assets: the
// engine looks there from the start, and at the end the game state is reset and the folder goes.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "data/CunD.h"
#include "data/Singleton.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace benchsupport {

/// The heap allocations (operator new) of the benchmark program so far.
long HeapAllocations();

struct BenchData {
    std::filesystem::path data;

    explicit BenchData(const std::string& folder, engine::Log::Level level = engine::Log::Level::Error) {
        engine::Log::SetLevel(level);
        // One folder per run: runs of the benchmarks at the same time on one machine would
        // otherwise write, read and remove each other's saves.
        data = std::filesystem::temp_directory_path() / (folder + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data);
        engine::Paths::SetDataDir(data);
        engine::Paths::SetAssetsDir(std::filesystem::path(VANTO_BINARY_DIR) / "assets");
    }
    ~BenchData() {
        CunD::WaitForSaves();  // the saves on their way land before their folder goes
        ResetGameState();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    BenchData(const BenchData&) = delete;
    BenchData& operator=(const BenchData&) = delete;
};

}  // namespace benchsupport
