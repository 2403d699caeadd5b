#pragma once
// Diagnostic log: lines go to vanto.log in the data folder and to stderr, each written out at
// once, so a crash loses none; the previous run's log is kept beside it as vanto.log.1. Never
// shown to the player. Before Log::Init the lines go to stderr only.
#include <fmt/format.h>

#include <filesystem>
#include <string>

namespace engine::Log {

/// Off is for SetLevel only: nothing is written (the counts below still count).
enum class Level { Debug, Info, Warn, Error, Off };

/// Opens the log file in the given folder (created when missing), keeping the log there from
/// before as vanto.log.1. Safe to call again: the open log of the same folder stays as it is.
void Init(const std::filesystem::path& folder);
/// Closes the log file (the lines go on to stderr), as the end of a run does.
void Close();
void Write(Level level, const std::string& line);
/// Lowest level written; tests lower it to Error to keep their output short.
void SetLevel(Level level);
/// Counts of lines written at Warn and Error since start (tests check that bad input was logged).
int WarnCount();
int ErrorCount();
/// The last line written at Warn or Error, for tests.
std::string LastProblem();

template <typename... A>
void Debug(fmt::format_string<A...> f, A&&... a) {
    Write(Level::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <typename... A>
void Info(fmt::format_string<A...> f, A&&... a) {
    Write(Level::Info, fmt::format(f, std::forward<A>(a)...));
}
template <typename... A>
void Warn(fmt::format_string<A...> f, A&&... a) {
    Write(Level::Warn, fmt::format(f, std::forward<A>(a)...));
}
template <typename... A>
void Error(fmt::format_string<A...> f, A&&... a) {
    Write(Level::Error, fmt::format(f, std::forward<A>(a)...));
}

}  // namespace engine::Log
