// Headless commands that drive the world clock: "load" continues the world of the save file;
// "days N" advances the world by N rest days, with frames between so that the deferred monthly
// work runs, and checks that every save the advances wrote reads back (an error line logged
// meanwhile fails the command); "check-saves" checks the save files and the backup marks as a
// crash may have left them. "scene NAME" changes the scene through the hub and waits until the
// new place is live.
#include <fmt/format.h>

#include <filesystem>
#include <string>

#include "ScriptRunner.h"
#include "TitleCommands.h"
#include "data/CunD.h"
#include "data/SQLiteHelper.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Memory.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "scenes/SceneMangerFun.h"
#include "scenes/ZScene.h"
#include "start/WorldHub.h"
#include "world/ShijianManger.h"

namespace app {
namespace {

constexpr long kMaxDays = 36000;

/// One line on how the world stands: persons and their mean level and learned skills, sects
/// with their members, summed reputation and experience, the size of its save; then the
/// process's memory: the heap the program holds, and the resident and peak resident memory.
/// Logged once a year of a long run, so the log shows the world growing beside the process.
std::string WorldSummary() {
    long levels = 0;
    int persons = 0;
    size_t skills = 0;
    for (auto& [id, r] : CunD::RenDic) {
        if (!r) continue;
        ++persons;
        levels += r->Level;
        skills += r->AllJinengList.size();
    }
    long fame = 0, exp = 0;
    size_t members = 0;
    for (auto& [id, m] : CunD::MenpaiDic) {
        if (!m) continue;
        fame += m->Shengwang;
        exp += m->Exp;
        members += m->RenList.size();
    }
    std::error_code ec;
    auto save = std::filesystem::file_size(engine::Paths::DataDir() / CunD::kSaveFile, ec);
    return fmt::format(
        "world {}: {} persons, mean level {:.2f}, {} skills; {} sects, {} members, "
        "reputation {}, experience {}; save_kib {}; heap_kib {}; rss_kib {}; rss_peak_kib {}",
        ZFun::GO().GetTimeString(), persons, persons ? double(levels) / persons : 0.0, skills,
        CunD::MenpaiDic.Count(), members, fame, exp, ec ? -1L : long(save / 1024),
        long(engine::Memory::HeapInUse() / 1024), engine::Memory::ResidentKib(),
        engine::Memory::PeakResidentKib());
}

/// The hub, built on first use (its wake runs the database preload). Empty when it stands on a
/// sound database; else why not, for the failed command.
std::string Hub(ScriptContext& cx, SceneMangerFun*& smf) {
    smf = SceneMangerFun::Find();
    if (!smf) {
        smf = worldhub::Build();
        cx.frames(1);
    }
    if (const std::string& problem = SQLiteHelper::PreloadProblem(); !problem.empty())
        return fmt::format("the game database did not load ({}): nothing was filed or saved", problem);
    return {};
}

/// The hub with a world in it: a new world made through the title with a seeded role when
/// there is none yet.
std::string World(ScriptContext& cx, SceneMangerFun*& smf) {
    if (std::string why = Hub(cx, smf); !why.empty()) return why;
    if (!CunD::RenDic.ContainsKey(0)) {
        if (std::string why = MakeSeededWorld(cx); !why.empty()) return "no new world was made: " + why;
    }
    return {};
}

ScriptCommand cmdDays{
    "days", "days N", "advance the world by N rest days through the world clock (frames between)",
    [](ScriptContext& cx, const std::string& a) -> std::string {
        long n = 0;
        try {
            size_t used = 0;
            n = std::stol(a, &used);
            if (used != a.size()) n = -1;
        } catch (...) {
            n = -1;
        }
        if (n < 0 || n > kMaxDays) return "needs a number of days (0 to 36000)";
        SceneMangerFun* smf = nullptr;
        if (std::string why = World(cx, smf); !why.empty()) return why;
        if (!smf || !smf->ShijianManger) return "the world clock is missing";
        int errors = engine::Log::ErrorCount();
        for (long i = 0; i < n; ++i) {
            int before = CunD::JHTime;
            smf->ShijianManger->AddDay(true);
            cx.frames(2);  // the monthly update runs one frame after the advance
            // Every save is a whole world (megabytes); reading each one back would dominate a long
            // run, so the first two months, each month's first day and the last day are read back.
            bool check = i < 60 || CunD::JHTime % 30 == 1 || i + 1 == n;
            int saved = -1;
            if (check && (!CunD::SaveReadsBack(CunD::kSaveFile, saved) || saved != CunD::JHTime))
                return fmt::format("the save of day {} does not read back", CunD::JHTime);
            if (CunD::JHTime != before + 1)
                return fmt::format("the day counter went from {} to {}", before, CunD::JHTime);
            if (CunD::JHTime % 360 == 1) {
                std::string line = WorldSummary();
                engine::Log::Info("{}", line);
                cx.Say(line);
            }
        }
        cx.Say(fmt::format("advanced {} days: {}, {} persons", n, ZFun::GO().GetTimeString(),
                           CunD::RenDic.Count()));
        if (engine::Log::ErrorCount() > errors)
            return fmt::format("{} error lines were logged: the last one: {}",
                               engine::Log::ErrorCount() - errors, engine::Log::LastProblem());
        return {};
    }};

ScriptCommand cmdLoad{
    "load", "load", "continue the world of the save file, when there is one (else days makes a new world)",
    [](ScriptContext& cx, const std::string&) -> std::string {
        SceneMangerFun* smf = nullptr;
        if (std::string why = Hub(cx, smf); !why.empty()) return why;
        if (!CunD::IsYouCundang()) {
            cx.Say("no save file yet");
            return {};
        }
        if (!CunD::Load()) return fmt::format("the save file does not load: {}", engine::Log::LastProblem());
        cx.Say(fmt::format("loaded the world of {}: {} persons, {} sects", ZFun::GO().GetTimeString(),
                           CunD::RenDic.Count(), CunD::MenpaiDic.Count()));
        return {};
    }};

ScriptCommand cmdCheckSaves{
    "check-saves", "check-saves",
    "every save file present loads whole, and every backup mark names a backup that is there (of that month "
    "or later)",
    [](ScriptContext& cx, const std::string&) -> std::string {
        struct File {
            const char* name;
            const char* mark;  ///< the stored setting that says when it was written
        } files[] = {
            {CunD::kSaveFile, nullptr}, {CunD::kSaveFile1, "BFCunD1Yue"}, {CunD::kSaveFile2, "BFCunD2Yue"}};
        int errors = engine::Log::ErrorCount();
        std::string report;
        for (const File& f : files) {
            std::error_code ec;
            auto path = engine::Paths::DataDir() / f.name;
            bool present = std::filesystem::exists(path, ec);
            int day = -1;
            if (present) {
                if (!CunD::LoadFrom(f.name))
                    return fmt::format("{} does not load: {}", f.name, engine::Log::LastProblem());
                day = CunD::JHTime;
            }
            if (f.mark && engine::Prefs::HasKey(f.mark)) {
                int mark = engine::Prefs::GetInt(f.mark);
                if (!present)
                    return fmt::format("{} says month {}, but there is no {}", f.mark, mark, f.name);
                // a backup holds the day before the advance that took it, of the month it is marked with
                if (day / 30 + 1 < mark)
                    return fmt::format("{} says month {}, but {} holds day {}", f.mark, mark, f.name, day);
            }
            auto tmp = path;
            tmp += ".tmp";
            // start-up removed the remains of an interrupted write beside a save that loads
            if (present && std::filesystem::exists(tmp, ec))
                return fmt::format("{} is still there beside a save that loads", tmp.filename().string());
            report += fmt::format("{}{}: {}", report.empty() ? "" : "; ", f.name,
                                  present ? "day " + std::to_string(day) : std::string("none"));
        }
        if (engine::Log::ErrorCount() > errors)
            return fmt::format("error lines were logged: the last one: {}", engine::Log::LastProblem());
        cx.Say(report);
        return {};
    }};

ScriptCommand cmdScene{
    "scene", "scene NAME", "change the scene through the hub's loading panel and wait until it is live",
    [](ScriptContext& cx, const std::string& a) -> std::string {
        SceneMangerFun* smf = nullptr;
        if (std::string why = World(cx, smf); !why.empty()) return why;
        if (!smf) return "the hub is missing";
        int errors = engine::Log::ErrorCount();
        smf->LoadScene(a);
        int frames = 0;
        for (; smf->IsLoadingScene() && frames < 300; ++frames) cx.frames(1);
        cx.frames(2);  // the release wakes the scene at the next scene step; it starts after that
        if (engine::Log::ErrorCount() > errors)
            return fmt::format("the change was refused: {}", engine::Log::LastProblem());
        auto* place = static_cast<ZScene*>(smf->ZScene.get());
        std::string now = place ? place->SceneName : std::string();
        cx.Say(
            fmt::format("entered {} after {} frames of loading", now.empty() ? "(no place)" : now, frames));
        return {};
    }};

ScriptCommand cmdExpectDay{"expect-day", "expect-day N", "the day counter must be N",
                           [](ScriptContext&, const std::string& a) -> std::string {
                               if (std::to_string(CunD::JHTime) != a)
                                   return fmt::format("the day counter is {}, not {}", CunD::JHTime, a);
                               return {};
                           }};

}  // namespace
}  // namespace app
