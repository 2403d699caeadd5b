#include "FuzzGame.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "data/LinS.h"
#include "data/SQLiteHelper.h"
#include "data/Singleton.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "start/GameStart.h"

namespace fuzzgame {

namespace {
std::filesystem::path dataDir;

void RemoveDataDir() {
    std::error_code ec;
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
}
/// Where the data folder goes: $TMPDIR when set, else memory (/dev/shm) where there is such a
/// folder, since the settings fuzzer writes and syncs files at every input, else /tmp.
std::filesystem::path TempBase() {
    if (const char* t = std::getenv("TMPDIR"); t && *t) return t;
    if (access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}
}  // namespace

const std::filesystem::path& Start() {
    if (!dataDir.empty()) return dataDir;
    engine::Log::SetLevel(engine::Log::Level::Off);  // thousands of refused inputs a second
    std::string pattern = (TempBase() / "vanto-fuzz-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) Fail("no temporary data folder");
    dataDir = buf.data();
    std::atexit(RemoveDataDir);
    engine::Paths::SetDataDir(dataDir);
    gamestart::Install();  // the preload files the fixed persons only through the installed factory
    ResetGameState();
    SQLiteHelper db;
    db.QueryReload();
    db.SQLiteClose();
    if (LinS::DD().PreRenDic.Empty() || LinS::DD().PreJinengDic.Empty())
        Fail("the preload filed no persons or skills");
    if (engine::Log::ErrorCount() > 0)
        Fail("the packaged game database did not preload: " + engine::Log::LastProblem());
    return dataDir;
}

void DefaultMaxLen(int* argc, char*** argv, size_t bytes) {
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], "-max_len=", 9) == 0) return;
    // libFuzzer reads the arguments after this call; the new list lives as long as the process
    static std::vector<char*> args;
    static std::string flag;
    flag = "-max_len=" + std::to_string(bytes);
    args.assign(*argv, *argv + *argc);
    args.push_back(flag.data());
    args.push_back(nullptr);
    *argc += 1;
    *argv = args.data();
}

void Fail(std::string_view what) {
    std::fprintf(stderr, "fuzz finding: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace fuzzgame
