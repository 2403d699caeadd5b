// Data folder resolution and atomic file writes.
#include "engine/Paths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Sets an environment variable for one scope, or unsets it when value is null. old stays empty if
// the variable did not exist before, so the destructor can tell "was unset" from "was an empty
// string" and restores exactly that state.
struct EnvGuard {
    std::string name;
    std::optional<std::string> old;
    EnvGuard(std::string n, const char* value) : name(std::move(n)) {
        // The old value is copied into a string before the change below, because the pointer from
        // getenv may no longer be valid after setenv or unsetenv.
        if (const char* v = std::getenv(name.c_str())) old = v;
        if (value)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
    }
    ~EnvGuard() {
        if (old)
            setenv(name.c_str(), old->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};
}  // namespace

TEST(Paths, DataFolderFollowsOverrideThenEnvironmentThenXdgThenHome) {
    testsupport::TempDir tmp;
    auto p = tmp.path();
    // The chosen folder is shared by the whole process, so a choice left by an earlier test would
    // hide the environment here. The reset at the end protects later tests the same way.
    Paths::ResetDataDir();
    {
        EnvGuard a("VANTO_DATA_DIR", nullptr), b("XDG_DATA_HOME", nullptr), c("HOME", p.c_str());
        EXPECT_EQ(Paths::DataDir(), p / ".local/share/vanto");
        EXPECT_TRUE(fs::is_directory(p / ".local/share/vanto"));  // created on first use
    }
    {
        EnvGuard a("VANTO_DATA_DIR", nullptr), b("XDG_DATA_HOME", (p / "xdg").c_str());
        // No reset comes between the blocks, so DataDir has to notice the changed environment by
        // itself.
        EXPECT_EQ(Paths::DataDir(), p / "xdg/vanto");
    }
    {
        EnvGuard a("VANTO_DATA_DIR", (p / "env").c_str()), b("XDG_DATA_HOME", (p / "xdg").c_str());
        EXPECT_EQ(Paths::DataDir(), p / "env");
        Paths::SetDataDir(p / "option");
        // The option wins although both variables are still set.
        EXPECT_EQ(Paths::DataDir(), p / "option");
    }
    Paths::ResetDataDir();
}

TEST(Paths, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    testsupport::TempDir tmp;
    auto f = tmp.path() / "save.sav";
    // WriteFileAtomic returns an optional error text, so false means that the write succeeded.
    ASSERT_FALSE(Paths::WriteFileAtomic(f, "first version"));
    // Shorter than the first text, so a tail left over from it would show in the comparison.
    ASSERT_FALSE(Paths::WriteFileAtomic(f, "second"));
    EXPECT_EQ(Paths::ReadFile(f).value(), "second");
    EXPECT_FALSE(fs::exists(tmp.path() / "save.sav.tmp"));
}

TEST(Paths, FailedWriteAtAnyStepKeepsTheOldFileAndSaysWhy) {
    // The failure is injected: folder permissions do not stop root, and CI runs as root.
    struct Case {
        Paths::WriteStep step;
        int err;
        const char* says;
    } cases[] = {
        {Paths::WriteStep::Open, EACCES, "open"},    {Paths::WriteStep::Write, ENOSPC, "write"},
        {Paths::WriteStep::Sync, EIO, "fsync"},      {Paths::WriteStep::Close, EIO, "close"},
        {Paths::WriteStep::Rename, EROFS, "rename"},
    };
    testsupport::TempDir tmp;
    auto f = tmp.path() / "save.sav";
    ASSERT_FALSE(Paths::WriteFileAtomic(f, "old world"));
    // Clears the fault even when an ASSERT leaves the test early. The hook holds references to
    // locals of the loop and must not outlive them.
    struct Restore {
        ~Restore() { Paths::SetWriteFault({}); }
    } restore;
    for (const Case& c : cases) {
        int asked = 0;
        // The hook is asked before each step and gets the final path, not the temporary one. A
        // nonzero result is the errno the step fails with, and 0 lets it go on.
        Paths::SetWriteFault([&](Paths::WriteStep step, const fs::path& file) {
            EXPECT_EQ(file, f);
            ++asked;
            return step == c.step ? c.err : 0;
        });
        auto err = Paths::WriteFileAtomic(f, "new world");
        ASSERT_TRUE(err) << c.says;
        // This relies on WriteStep counting from 0 in the order the steps run: a fault at Open (0)
        // is asked about once, one at Rename (4) five times.
        EXPECT_EQ(asked, static_cast<int>(c.step) + 1) << c.says;  // the steps after it never ran
        EXPECT_NE(err->find(c.says), std::string::npos) << *err;
        EXPECT_NE(err->find("save.sav"), std::string::npos) << *err;
        EXPECT_NE(err->find(std::strerror(c.err)), std::string::npos) << *err;
        EXPECT_EQ(Paths::ReadFile(f).value(), "old world") << c.says;
        EXPECT_FALSE(fs::exists(tmp.path() / "save.sav.tmp")) << c.says;
    }
    Paths::SetWriteFault({});
    ASSERT_FALSE(Paths::WriteFileAtomic(f, "new world"));  // and without the fault it writes again
    EXPECT_EQ(Paths::ReadFile(f).value(), "new world");
}

TEST(Paths, WriteIntoMissingFolderFailsCleanly) {
    // a folder that does not exist, and one that cannot exist because a file holds its name
    // (refused to root as well)
    testsupport::TempDir tmp;
    ASSERT_FALSE(Paths::WriteFileAtomic(tmp.path() / "plain", "a file"));
    for (const fs::path& target : {tmp.path() / "no" / "such" / "file", tmp.path() / "plain" / "file"}) {
        auto err = Paths::WriteFileAtomic(target, "x");
        EXPECT_TRUE(err) << target;
        EXPECT_FALSE(Paths::ReadFile(target)) << target;
    }
    // The failed write must not have replaced the file that stood in for a folder.
    EXPECT_EQ(Paths::ReadFile(tmp.path() / "plain").value(), "a file");
}

TEST(Paths, ReadFileGivesEveryByte) {
    // around the size of one read chunk, and a save-sized file, with every byte value in it
    testsupport::TempDir tmp;
    auto f = tmp.path() / "bytes.bin";
    for (size_t n : {size_t{0}, size_t{1}, size_t{16383}, size_t{16384}, size_t{16385}, size_t{3} << 20}) {
        std::string bytes(n, '\0');
        // 131 is odd, so each full run of 256 bytes holds every value once. The i / 256 term
        // shifts each run by one: byte 0 is 0 and byte 16384 is 64, so neighbouring chunks that
        // were swapped or repeated would differ.
        for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 131 + i / 256) & 0xFF);
        ASSERT_FALSE(Paths::WriteFileAtomic(f, bytes));
        auto back = Paths::ReadFile(f);
        // For n = 0 this asks for a present but empty string, since an empty optional means the
        // read failed.
        ASSERT_TRUE(back) << n;
        EXPECT_TRUE(*back == bytes) << n;
    }
}
