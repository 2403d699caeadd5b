// The saved world as the game reads it. Built twice:
// - fuzz_save takes a save file as written (VantoSave.sav: one graph whose root members are named
//   under the save cipher), the bytes the game finds on disk; it also reads them as a bare graph
//   of any classes, which must write out again.
// - both read each input as a bare graph and check it without a graph: the two must agree.
// - fuzz_save_graph takes the same graph with the root members' names in the clear. Enciphered
//   names are twelve to thirty-two Base64 characters that a mutation almost never turns into
//   another field's name, so there the decode of the world's records is what gets explored.
// Either way: a refused input leaves the world as it was; a loaded world saves again, and that
// save loads too. And the load straight into the records agrees with the graph's: where it loads
// a stream, the graph loads it into the same world (the same bytes when saved again).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "FuzzGame.h"
#include "data/CunD.h"
#include "engine/Nrbf.h"
#include "engine/NrbfDirect.h"
#include "engine/NrbfStream.h"
#include "engine/NrbfTyped.h"

#ifndef VANTO_FUZZ_PLAIN_NAMES
#error "VANTO_FUZZ_PLAIN_NAMES must be 0 (the file as written) or 1 (plain root member names)"
#endif

namespace {

constexpr size_t kMaxInput = size_t{4} << 20;  // twice the largest save seen in play
constexpr int kUnloaded = -424242;             // the day counter before each input

const engine::nrbf::NameMap& Names() {
    static const engine::nrbf::NameMap names =
        VANTO_FUZZ_PLAIN_NAMES ? engine::nrbf::NameMap([](std::string_view n) { return std::string(n); })
                               : CunD::SaveNames();
    return names;
}

std::string Saved(size_t size) {
    return engine::nrbf::StreamFields(
        CunD::kSaveClass, [](auto& v) { CunD::Fields(v); }, Names(), CunD::SaveSchema(), size + size / 8);
}

// Loads by each path into a fresh world; the world saved again, or nullopt when nothing loaded.
std::optional<std::string> LoadedBy(bool direct, std::string_view bytes) {
    auto fields = [](auto& v) { CunD::Fields(v); };
    engine::nrbf::FieldReadResult read;
    if (direct) {
        auto d = engine::nrbf::direct::ReadFieldsDeferred(bytes, CunD::kSaveClass, fields, Names(),
                                                          CunD::SaveSchema());
        if (!d) return std::nullopt;
        read = std::move(*d);
    } else {
        read = engine::nrbf::ReadFieldsDeferred(bytes, CunD::kSaveClass, fields, Names(), CunD::SaveSchema());
        if (!read.ok()) return std::nullopt;
    }
    CunD::ResetToStart();
    CunD::LoadDefaults();
    read.Commit();
    return Saved(bytes.size());
}

void SameByBothPaths(std::string_view bytes) {
    std::optional<std::string> direct = LoadedBy(true, bytes);
    if (!direct) return;  // given up: the game reads it through the graph
    std::optional<std::string> graph = LoadedBy(false, bytes);
    if (!graph) fuzzgame::Fail("the direct load read a stream the graph refuses");
    if (*graph != *direct) fuzzgame::Fail("the direct load and the graph's give other worlds");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzgame::DefaultMaxLen(argc, argv, kMaxInput);
    fuzzgame::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    {
        auto any = engine::nrbf::Read(bytes);
        // The read that only checks must refuse exactly what the full read refuses, for the same fault.
        auto check = engine::nrbf::Check(bytes);
        if (check.ok != any.graph.has_value() || check.error != any.error)
            fuzzgame::Fail("the check and the read disagree: check \"" + check.error + "\", read \"" +
                           any.error + "\"");
        if (!VANTO_FUZZ_PLAIN_NAMES && any.graph)
            engine::nrbf::Write(*any.graph);  // throws (a finding) on a graph it cannot write
    }
    CunD::JHTime = kUnloaded;
    if (!CunD::LoadBytes(bytes, "fuzz input", Names())) {
        if (CunD::JHTime != kUnloaded) fuzzgame::Fail("a refused save changed the world");
        return 0;
    }
    std::string again;
    try {
        again = Saved(size);
        SameByBothPaths(bytes);
    } catch (const std::exception& e) {
        fuzzgame::Fail(std::string("a loaded world does not save: ") + e.what());
    }
    if (!CunD::LoadBytes(again, "fuzz input saved again", Names()))
        fuzzgame::Fail("the save of a loaded world does not load");
    return 0;
}
