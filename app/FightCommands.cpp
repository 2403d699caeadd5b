// Headless battles: "fight SEED P_IDS vs D_IDS" fights the persons of two comma lists (a person
// may stand twice, or on both sides) and "fight-event SEED EVENT" runs an event of the database
// through its dialogue into its battle and its outcome; "fight-on" takes the battle the game is
// entering by itself (the opening's tutorial battle). All fight in auto mode with the game's
// random source seeded, print the result and a compact log (one line per turn: who acts, what,
// on whom, and every change of health; deaths and entries), and fail on a battle that stalls (no
// turn start for 60 s of game time) or does not end within an hour of game time.
#include "FightCommands.h"

#include <fmt/format.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ScriptRunner.h"
#include "battle/FightHH.h"
#include "data/CunD.h"
#include "data/LinS.h"
#include "data/SQLiteHelper.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "scenes/SceneMangerFun.h"
#include "start/WorldHub.h"
#include "world/OnJieguo.h"
#include "world/ShijianManger.h"
#include "world/StarterWorld.h"

namespace app {

bool TalkIntoBattle(ScriptContext& cx, ShijianManger& clock) {
    for (int i = 0; i < 600 && !LinS::DD().IsInFight; ++i) {
        cx.frames(1);
        if (LinS::DD().IsInFight) break;
        if (!clock.XuanzeList.empty() && clock.NowDuihuaI >= clock.JiaXuanzeIndex &&
            clock.JiaXuanzeIndex >= 0)
            clock.JieshouDuihuaXuan(0);
        else if (clock.NowDuihuaI < static_cast<int>(clock.DuihuaList.size()))
            clock.JieshouDuihuaNext();
    }
    return LinS::DD().IsInFight;
}

namespace {

constexpr double kStall = 60;      ///< game seconds without a turn start that count as a stall
constexpr double kLongest = 3600;  ///< game seconds a battle may last at most

std::string World(ScriptContext& cx, SceneMangerFun*& smf) {
    smf = SceneMangerFun::Find();
    if (!smf) {
        smf = worldhub::Build();
        cx.frames(1);
    }
    if (const std::string& problem = SQLiteHelper::PreloadProblem(); !problem.empty())
        return fmt::format("the game database did not load ({})", problem);
    if (!CunD::RenDic.ContainsKey(0) && !worldstart::FileStarterWorld())
        return "the starter world could not be filed";
    return {};
}

bool ParseSeed(const std::string& s, uint32_t& seed) {
    try {
        size_t used = 0;
        unsigned long v = std::stoul(s, &used);
        seed = static_cast<uint32_t>(v);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

bool ParseIds(const std::string& s, std::vector<int>& ids) {
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, ',')) {
        try {
            size_t used = 0;
            int v = std::stoi(part, &used);
            if (used != part.size()) return false;
            ids.push_back(v);
        } catch (...) {
            return false;
        }
    }
    return !ids.empty();
}

const char* KindWord(FightHH::LogLine::Kind k) {
    using K = FightHH::LogLine::Kind;
    switch (k) {
        case K::Turn:
            return "turn";
        case K::Lost:
            return "lost";
        case K::Qishi:
            return "momentum";
        case K::Yiliao:
            return "heal";
        case K::Gongji:
            return "attack";
        case K::Xuli:
            return "charge";
        case K::HP:
            return "hp";
        case K::Death:
            return "dies";
        case K::Enter:
            return "enters";
        case K::End:
            return "end";
    }
    return "?";
}

/// The compact log: a line per turn.
std::string Format(const FightHH::FightLog& log, const std::map<int, std::string>& names) {
    using K = FightHH::LogLine::Kind;
    auto who = [&](int id) {
        auto it = names.find(id);
        return it == names.end() ? fmt::format("#{}", id) : fmt::format("#{}{}", id, it->second);
    };
    std::string out, line;
    int turn = 0;
    for (const auto& l : log.lines) {
        if (l.kind == K::Turn) {
            if (!line.empty()) out += line + "\n";
            line = fmt::format("  T{} {:.2f}s {}", ++turn, l.time, who(l.id));
            continue;
        }
        switch (l.kind) {
            case K::HP:
                line += fmt::format(" {}{:+d}", who(l.id), l.value);
                break;
            case K::Gongji:
                line += l.value ? fmt::format(" attack {} skill {}", who(l.other), l.value)
                                : fmt::format(" attack {}", who(l.other));
                break;
            case K::Qishi:
                line += fmt::format(" momentum {} on {}", l.value, who(l.other));
                break;
            case K::Yiliao:
                line += fmt::format(" heal {}", who(l.other));
                break;
            case K::End:
                line += l.value ? " | won" : " | lost";
                break;
            default:
                line += fmt::format(" | {} {}", who(l.id), KindWord(l.kind));
                break;
        }
    }
    if (!line.empty()) out += line + "\n";
    return out;
}

/// Steps the battle the starter has just entered to its end, in auto mode; "" when it ended.
std::string FightOut(ScriptContext& cx, SceneMangerFun& smf, std::string& report) {
    auto sink = FightHH::Sink;
    std::map<int, std::string> names;
    const double start = engine::Time::timeExact();
    bool live = false;
    while (!sink->over) {
        cx.frames(1);
        if (sink->over) break;
        if (auto* f = static_cast<FightHH*>(smf.FightHH.get())) {
            if (!live)
                for (const auto& fr : f->Fighters) names[fr.id] = fr.ren ? fr.ren->Name : std::string();
            for (const auto& fr : f->Fighters)
                if (!names.count(fr.id)) names[fr.id] = fr.ren ? fr.ren->Name : std::string();
            live = true;
            // auto mode for this battle only; the stored setting is left alone
            if (f->PAi == 0) f->PAi = 1;
        } else if (!LinS::DD().IsInFight) {
            return fmt::format("the battle ended without a result ({} lines, {} turns)", sink->lines.size(),
                               sink->turns);
        }
        const double now = engine::Time::timeExact();
        if (live && now - sink->lastTurn > kStall)
            return fmt::format("stall: no turn start for {:.0f} s (last at {:.2f} s, now {:.2f} s)", kStall,
                               sink->lastTurn, now);
        if (now - start > kLongest) return fmt::format("the battle did not end within {:.0f} s", kLongest);
    }
    cx.frames(2);  // the battle scene goes and the world comes back
    std::string who;
    for (const auto& [id, name] : names) who += fmt::format(" #{}{}", id, name);
    report = fmt::format("battle {} after {} turns, {:.2f} s of game time; fighters:{}\n{}",
                         sink->isPWin ? "won" : "lost", sink->turns, engine::Time::timeExact() - start, who,
                         Format(*sink, names));
    return {};
}

/// Whether the outcome panel of the battle's starter came up after the battle.
const char* OutcomeShown(ScriptContext& cx, SceneMangerFun& smf) {
    cx.frames(3);
    OnJieguo* out = smf.Jieguo.get();
    return out && out->gameObject()->activeSelf() ? "shown" : "not shown";
}

std::vector<Sp<DRen>> Persons(const std::vector<int>& ids, std::string& missing) {
    std::vector<Sp<DRen>> l;
    for (int id : ids) {
        const Sp<DRen>* r = CunD::RenDic.Find(id);
        if (!r || !*r) {
            missing = fmt::format("no person {}", id);
            return {};
        }
        l.push_back(*r);
    }
    return l;
}

ScriptCommand cmdFight{
    "fight", "fight SEED P_IDS vs D_IDS",
    "fight the persons of two comma lists (the player's side first) in auto mode with the random source "
    "seeded; prints the result and a log of turns, actions, changes of health, deaths and entries",
    [](ScriptContext& cx, const std::string& a) -> std::string {
        std::stringstream in(a);
        std::string seedS, pS, vs, dS, rest;
        in >> seedS >> pS >> vs >> dS;
        uint32_t seed = 0;
        std::vector<int> p, d;
        if (!ParseSeed(seedS, seed) || vs != "vs" || !ParseIds(pS, p) || !ParseIds(dS, d) || (in >> rest))
            return "usage: fight SEED P_IDS vs D_IDS (ids as comma lists, e.g. fight 7 0,57 vs 30,31)";
        SceneMangerFun* smf = nullptr;
        if (std::string why = World(cx, smf); !why.empty()) return why;
        if (LinS::DD().IsInFight) return "a battle is already under way";
        std::string missing;
        auto pl = Persons(p, missing), dl = Persons(d, missing);
        if (!missing.empty()) return missing;
        engine::Random::Seed(seed);
        FightHH::Sink = std::make_shared<FightHH::FightLog>();
        LinS& dd = LinS::DD();
        dd.PRenList = pl;
        dd.DRenList = dl;
        // a battle of its own: no starter takes its result, and no flag of an earlier one applies
        dd.CFFightType = ZECFFightType::None;
        dd.Is10Huihe = dd.IsZhenTianti = dd.IsBossFight = dd.IsFightHard = false;
        dd.IsFirstJiaoxue = dd.IsFirstJXTiao = false;
        smf->LoadFightScene();
        std::string report;
        std::string why = FightOut(cx, *smf, report);
        FightHH::Sink.reset();
        if (!why.empty()) return why;
        cx.Say(report);
        return {};
    }};

ScriptCommand cmdFightEvent{
    "fight-event", "fight-event SEED EVENT [NPC]",
    "run an event of the database (offered by person NPC, when given) through its dialogue (first option "
    "where it asks) into its battle, fight it in auto mode with the random source seeded, and print the "
    "result, the log and the outcome",
    [](ScriptContext& cx, const std::string& a) -> std::string {
        std::stringstream in(a);
        std::string seedS, idS, npcS, rest;
        in >> seedS >> idS >> npcS;
        uint32_t seed = 0;
        std::vector<int> ids, npc;
        if (!ParseSeed(seedS, seed) || !ParseIds(idS, ids) || ids.size() != 1 ||
            (!npcS.empty() && (!ParseIds(npcS, npc) || npc.size() != 1)) || (in >> rest))
            return "usage: fight-event SEED EVENT [NPC]";
        SceneMangerFun* smf = nullptr;
        if (std::string why = World(cx, smf); !why.empty()) return why;
        ShijianManger* clock = smf->ShijianManger.get();
        if (!clock) return "the world clock is missing";
        Sp<Shijian> sj = clock->CachedShijian(ids[0]);
        if (!sj) return fmt::format("no event {}", ids[0]);
        engine::Random::Seed(seed);
        FightHH::Sink = std::make_shared<FightHH::FightLog>();
        if (!npc.empty() && !CunD::RenDic.ContainsKey(npc[0])) return fmt::format("no person {}", npc[0]);
        clock->DoShijian(sj, npc.empty() ? -1 : npc[0]);
        TalkIntoBattle(cx, *clock);
        if (!LinS::DD().IsInFight) {
            FightHH::Sink.reset();
            return fmt::format("event {} led to no battle", ids[0]);
        }
        // an event that takes its opponents from the person offering it has none without one
        const bool noOpponents = LinS::DD().DRenList.empty();
        std::string report;
        std::string why = FightOut(cx, *smf, report);
        FightHH::Sink.reset();
        if (!why.empty()) return why;
        if (noOpponents)
            return fmt::format(
                "event {}'s battle had no opponents (name the person who offers it: fight-event "
                "SEED EVENT NPC)",
                ids[0]);
        cx.Say(fmt::format("event {} ({}): {}outcome panel {}", ids[0], sj->Name, report,
                           OutcomeShown(cx, *smf)));
        return {};
    }};

ScriptCommand cmdFightOn{
    "fight-on", "fight-on [SEED]",
    "fight the battle the game is entering (an event's, the opening's) in auto mode to its end, the random "
    "source seeded when SEED is given; waits up to 10 s for the battle to begin, and prints the result, "
    "the log and whether the event's outcome panel opened",
    [](ScriptContext& cx, const std::string& a) -> std::string {
        std::stringstream in(a);
        std::string seedS, rest;
        in >> seedS;
        uint32_t seed = 0;
        if ((!seedS.empty() && !ParseSeed(seedS, seed)) || (in >> rest)) return "usage: fight-on [SEED]";
        SceneMangerFun* smf = SceneMangerFun::Find();
        if (!smf) return "no hub";
        // the last line of a dialogue starts its battle a moment later
        const double asked = engine::Time::timeExact();
        while (!LinS::DD().IsInFight && engine::Time::timeExact() - asked < 10) cx.frames(1);
        if (!LinS::DD().IsInFight) return "no battle began within 10 s";
        // Auto mode only takes turns that have not begun: a turn of the player's side already
        // waiting for a command would wait for ever.
        if (auto* f = static_cast<FightHH*>(smf->FightHH.get());
            f && !f->IsOver() && f->PAi == 0 && !f->IsPXingdong)
            return "the player's turn is already waiting for a command (fight-on must come before the "
                   "battle's first turn)";
        if (!seedS.empty()) engine::Random::Seed(seed);
        FightHH::Sink = std::make_shared<FightHH::FightLog>();
        // a battle set up already counts its stall from now
        FightHH::Sink->lastTurn = engine::Time::timeExact();
        std::string report;
        std::string why = FightOut(cx, *smf, report);
        FightHH::Sink.reset();
        if (!why.empty()) return why;
        cx.Say(fmt::format("{}outcome panel {}", report, OutcomeShown(cx, *smf)));
        return {};
    }};

}  // namespace
}  // namespace app
