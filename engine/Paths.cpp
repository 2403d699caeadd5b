/*
 * Resolves the data and assets folders afresh on each call, from an override, then the
 * environment, then fixed fallbacks, and reads and writes whole files. DataDir makes its folder on
 * first use and notes that in a flag which the data folder setters clear. WriteFileAtomic goes
 * through open, write, sync, close and rename, asking the injected fault ahead of each, and the
 * target changes only at the rename.
 */
#include "engine/Paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <utility>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine::Paths {
namespace {
std::optional<fs::path> dataOverride;
std::optional<fs::path> assetsOverride;
bool dataCreated = false;
// Set by a test on the main thread and asked by the save writer's thread.
std::mutex faultMu;
WriteFault writeFault;

// The errno the test seam injects at this step, 0 when the step is to run.
int injected(WriteStep step, const fs::path& file) {
    WriteFault f;
    {
        // Copied under the lock but called outside it, so a fault that itself calls SetWriteFault
        // does not deadlock.
        std::lock_guard lk(faultMu);
        f = writeFault;
    }
    return f ? f(step, file) : 0;
}

fs::path resolveData() {
    if (dataOverride) return *dataOverride;
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* v = std::getenv("VANTO_DATA_DIR"); v && *v) return v;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "vanto";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "vanto";
    return fs::current_path() / "vanto-data";
}
}  // namespace

fs::path DataDir() {
    fs::path d = resolveData();
    if (!dataCreated) {
        std::error_code ec;
        fs::create_directories(d, ec);
        // A failure is only logged: the path is returned all the same, and the error surfaces
        // again when a file in it is opened.
        if (ec) Log::Error("data folder {} cannot be created: {}", d.string(), ec.message());
        dataCreated = true;
    }
    return d;
}

void SetDataDir(const fs::path& dir) {
    dataOverride = dir;
    dataCreated = false;
}
void ResetDataDir() {
    dataOverride.reset();
    dataCreated = false;
}

fs::path AssetsDir() {
    if (assetsOverride) return *assetsOverride;
    if (const char* v = std::getenv("VANTO_ASSETS_DIR"); v && *v) return v;
    fs::path build = VANTO_BUILD_ASSETS_DIR;
    std::error_code ec;
    // The error_code form answers false for a path that cannot be examined instead of throwing.
    if (fs::is_directory(build, ec)) return build;
    return VANTO_INSTALL_ASSETS_DIR;
}
void SetAssetsDir(const fs::path& dir) { assetsOverride = dir; }

void SetWriteFault(WriteFault fault) {
    std::lock_guard lk(faultMu);
    writeFault = std::move(fault);
}

std::optional<std::string> WriteFileAtomic(const fs::path& file, const std::string& bytes) {
    fs::path tmp = file;
    // += extends the file name, so "prefs.json" becomes "prefs.json.tmp" in the same folder;
    // rename needs both names on one file system. The name is fixed per target, so two writes of
    // one file must not overlap.
    tmp += ".tmp";
    auto failed = [&](const char* what, const fs::path& which, int err) {
        return std::string(what) + " " + which.string() + ": " + std::strerror(err);
    };
    int e = injected(WriteStep::Open, file);
    int fd = e ? -1 : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failed("open", tmp, e ? e : errno);
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        e = injected(WriteStep::Write, file);
        ssize_t n = e ? -1 : ::write(fd, p, left);
        if (n < 0) {
            // Only a real interruption is retried; an injected EINTR is reported as a failure.
            if (!e && errno == EINTR) continue;
            // The reason is built before close and unlink, since either may overwrite errno.
            std::string why = failed("write", tmp, e ? e : errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return why;
        }
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        p += n;
        left -= static_cast<size_t>(n);
    }
    e = injected(WriteStep::Sync, file);
    if (e || ::fsync(fd) != 0) {
        std::string why = failed("fsync", tmp, e ? e : errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return why;
    }
    e = injected(WriteStep::Close, file);
    // close runs first even when a fault is injected, so the descriptor is not leaked.
    if (::close(fd) != 0 || e) {
        std::string why = failed("close", tmp, e ? e : errno);
        ::unlink(tmp.c_str());
        return why;
    }
    e = injected(WriteStep::Rename, file);
    if (e || ::rename(tmp.c_str(), file.c_str()) != 0) {
        std::string why = failed("rename to", file, e ? e : errno);
        ::unlink(tmp.c_str());
        return why;
    }
    // Make the rename itself durable.
    int dfd = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return std::nullopt;
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // Sized from the start: a save of megabytes is read into one buffer, not grown by doubling
    // and copied out of a string stream (three times its size at the peak).
    std::string out;
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) {
        auto size = fs::file_size(file, ec);
        if (!ec && size > 0) {
            out.resize(static_cast<size_t>(size));
            in.read(out.data(), static_cast<std::streamsize>(size));
            // Cuts the buffer to what arrived if the file shrank after it was measured. That short
            // read also sets the stream's end flag, so the loop below is skipped.
            out.resize(static_cast<size_t>(in.gcount()));
        }
    }
    // whatever the size did not tell (a file that grew meanwhile, or one without a size)
    char chunk[1 << 14];
    while (in) {
        in.read(chunk, sizeof chunk);
        out.append(chunk, static_cast<size_t>(in.gcount()));
    }
    // Reaching the end is not an error; only a failed read sets bad. An empty file therefore gives
    // an empty string, not nullopt.
    if (in.bad()) return std::nullopt;
    return out;
}

}  // namespace engine::Paths
