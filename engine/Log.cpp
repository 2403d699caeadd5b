#include "engine/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <mutex>

namespace engine::Log {
namespace {
std::mutex mu;
std::shared_ptr<spdlog::logger> logger;
std::atomic<int> warns{0}, errors{0};
std::string lastProblem;
std::filesystem::path openFolder;  ///< the folder whose vanto.log is open; empty when none
std::atomic<Level> minLevel{Level::Info};

std::shared_ptr<spdlog::logger> get() {
    if (!logger) {
        logger = std::make_shared<spdlog::logger>("vanto",
                                                  std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        logger->set_pattern("[%H:%M:%S.%e] %l %v");
        logger->set_level(spdlog::level::debug);
        // Every line reaches the file as it is written: a crash loses none of them.
        logger->flush_on(spdlog::level::debug);
    }
    return logger;
}
}  // namespace

void Init(const std::filesystem::path& folder) {
    std::lock_guard lk(mu);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    auto l = get();
    if (l->sinks().size() > 1 && openFolder == folder) return;  // already writing there
    if (l->sinks().size() > 1) l->sinks().resize(1);
    openFolder.clear();
    auto path = folder / "vanto.log";
    // The previous run's log stays beside the new one: after a crash it is the one that says what
    // happened. A run that logged nothing leaves the one before in place.
    if (std::filesystem::file_size(path, ec) > 0 && !ec) {
        std::filesystem::rename(path, folder / "vanto.log.1", ec);
        if (ec) l->warn("log {} cannot be kept as vanto.log.1: {}", path.string(), ec.message());
    }
    try {
        auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string(), true);
        file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] %l %v");
        l->sinks().push_back(file);
        openFolder = folder;
    } catch (const spdlog::spdlog_ex& e) {
        l->warn("log file in {} cannot be opened: {}", folder.string(), e.what());
    }
}

void Close() {
    std::lock_guard lk(mu);
    auto l = get();
    l->flush();
    if (l->sinks().size() > 1) l->sinks().resize(1);
    openFolder.clear();
}

void SetLevel(Level level) { minLevel = level; }

void Write(Level level, const std::string& line) {
    if (level >= Level::Warn) {
        std::lock_guard lk(mu);
        (level == Level::Warn ? warns : errors)++;
        lastProblem = line;
    }
    if (level < minLevel) return;
    // the save writer logs from its own thread; the sinks change under the same lock (Init, Close)
    std::lock_guard lk(mu);
    auto l = get();
    switch (level) {
        case Level::Debug:
            l->debug(line);
            break;
        case Level::Info:
            l->info(line);
            break;
        case Level::Warn:
            l->warn(line);
            break;
        case Level::Error:
            l->error(line);
            break;
        case Level::Off:
            return;
    }
}

int WarnCount() { return warns; }
int ErrorCount() { return errors; }
std::string LastProblem() {
    std::lock_guard lk(mu);
    return lastProblem;
}

}  // namespace engine::Log
