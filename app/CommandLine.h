#pragma once
// The command line of vanto: its options, their help and the answer to a bad command line.
#include <iosfwd>
#include <optional>

#include "FrontEnd.h"

namespace app {

/// What reading the command line gives: the options to run with, or the exit code when the
/// command line was already answered (--help, --version: 0) or refused (2, the reason on `err`).
struct CommandLine {
    std::optional<Options> options;
    int exitCode = 0;
};

/// Reads argv[1..argc-1]. Help and version go to `out`; a bad option, a missing or bad value,
/// an unknown fixture or a stray argument goes to `err` with a pointer to --help.
CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace app
