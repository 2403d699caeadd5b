// The stored settings file (prefs.json) as the game finds it in its data folder, whatever put it
// there: it is read on first use; what was read is written out by Flush, and that file reads back
// as the same settings (written again, it is the same text).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzGame.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"

namespace {

constexpr size_t kMaxInput = 64 * 1024;  // settings files are a few hundred bytes

std::filesystem::path folders[2];

/// Puts `text` as the settings file of folder i, makes that the data folder (the settings are
/// read from it on their next use), reads it and writes it out again; the text written.
std::string ReadAndFlush(int i, const std::string& text) {
    auto file = folders[i] / engine::Prefs::kFileName;
    if (auto err = engine::Paths::WriteFileAtomic(file, text)) fuzzgame::Fail(*err);
    engine::Paths::SetDataDir(folders[i]);
    engine::Prefs::HasKey("LastScene");
    if (!engine::Prefs::Flush()) fuzzgame::Fail("the settings read from a file cannot be written");
    auto written = engine::Paths::ReadFile(file);
    if (!written) fuzzgame::Fail("the written settings file cannot be read");
    return *written;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzgame::DefaultMaxLen(argc, argv, kMaxInput);
    const auto& data = fuzzgame::Start();
    for (int i = 0; i < 2; ++i) {
        folders[i] = data / ("prefs" + std::to_string(i));
        std::filesystem::create_directories(folders[i]);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // the two folders take turns, so each input is read afresh (a folder's file is read once)
    std::string first = ReadAndFlush(0, std::string(reinterpret_cast<const char*>(data), size));
    std::string second = ReadAndFlush(1, first);
    if (second != first) fuzzgame::Fail("written settings read back as other settings");
    return 0;
}
