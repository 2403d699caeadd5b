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
Level minLevel = Level::Info;

std::shared_ptr<spdlog::logger> get() {
    if (!logger) {
        logger = std::make_shared<spdlog::logger>("vanto", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        logger->set_pattern("[%H:%M:%S.%e] %l %v");
        logger->set_level(spdlog::level::debug);
    }
    return logger;
}
}  // namespace

void Init(const std::filesystem::path& folder) {
    std::lock_guard lk(mu);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    auto l = get();
    try {
        auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>((folder / "vanto.log").string(), true);
        file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] %l %v");
        auto sinks = l->sinks();
        if (sinks.size() > 1) sinks.resize(1);
        l->sinks() = sinks;
        l->sinks().push_back(file);
    } catch (const spdlog::spdlog_ex& e) {
        l->warn("log file in {} cannot be opened: {}", folder.string(), e.what());
    }
}

void SetLevel(Level level) { minLevel = level; }

void Write(Level level, const std::string& line) {
    if (level >= Level::Warn) {
        std::lock_guard lk(mu);
        (level == Level::Warn ? warns : errors)++;
        lastProblem = line;
    }
    if (level < minLevel) return;
    auto l = get();
    switch (level) {
        case Level::Debug: l->debug(line); break;
        case Level::Info: l->info(line); break;
        case Level::Warn: l->warn(line); break;
        case Level::Error: l->error(line); break;
        case Level::Off: return;
    }
    if (level >= Level::Warn) l->flush();
}

int WarnCount() { return warns; }
int ErrorCount() { return errors; }
std::string LastProblem() {
    std::lock_guard lk(mu);
    return lastProblem;
}

}  // namespace engine::Log
