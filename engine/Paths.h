#pragma once
// Where the game keeps its files: the persistent data folder (saves, settings, the working copy
// of the database, the log) and the packaged read-only assets folder.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine::Paths {

/// The data folder: the override if set, else $VANTO_DATA_DIR, else $XDG_DATA_HOME/vanto,
/// else ~/.local/share/vanto. Created on first use.
std::filesystem::path DataDir();
/// Sets the data folder (the --data-dir option; tests point it at a temporary folder).
void SetDataDir(const std::filesystem::path& dir);
/// Forgets the override so the next call resolves from the environment again.
void ResetDataDir();

/// The packaged assets folder: $VANTO_ASSETS_DIR, else the build tree's, else the install prefix's.
std::filesystem::path AssetsDir();
void SetAssetsDir(const std::filesystem::path& dir);

/// Writes a whole file atomically: a temporary file beside it, flushed to disk, then renamed
/// over the target. On failure the old file is untouched and the reason is returned.
std::optional<std::string> WriteFileAtomic(const std::filesystem::path& file, const std::string& bytes);

/// The steps of an atomic write, in order.
enum class WriteStep { Open, Write, Sync, Close, Rename };
/// Test seam: asked before each step of every atomic write; an errno it returns makes the step
/// fail as the system would (a full disk, a read-only disk), which folder permissions cannot
/// show when the tests run as root. 0 lets the step run. Empty, the default, asks nothing. It is
/// asked on the thread that writes (the save writer's), so what it touches must be safe to share.
using WriteFault = std::function<int(WriteStep step, const std::filesystem::path& file)>;
void SetWriteFault(WriteFault fault);
/// Reads a whole file; nullopt when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

}  // namespace engine::Paths
