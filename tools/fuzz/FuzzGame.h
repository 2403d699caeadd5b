#pragma once
// What every fuzzer and the seed maker share: a game started on the packaged database in a
// data folder of its own, and the input limit a fuzzer brings along.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzzgame {

/// Starts the game once: the start-up registrations, a fresh temporary data folder (removed at
/// exit), the packaged game database preloaded, the log silent (its counts still count). Returns
/// the data folder.
const std::filesystem::path& Start();

/// Adds "-max_len=<bytes>" to libFuzzer's arguments unless the command line sets one. Without it
/// libFuzzer cuts every input, seeds included, at 1 MiB, and a save is larger.
void DefaultMaxLen(int* argc, char*** argv, size_t bytes);

/// A fuzzer's finding: the message on stderr, then abort (libFuzzer keeps the input).
[[noreturn]] void Fail(std::string_view what);

}  // namespace fuzzgame
