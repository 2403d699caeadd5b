// Headless commands for the player's side of a battle: wait for the player's turn, select a
// fighter by its status box, give a command through the command panel's own controls (so the
// panel's rules and refusals are those a player meets), switch the automatic mode, print the
// status boxes, and play the player's turns by a plain rule until the battle ends.
#include <fmt/format.h>

#include <sstream>
#include <string>

#include "FightCommands.h"
#include "ScriptRunner.h"
#include "battle/FightHH.h"
#include "battle/FightScreen.h"
#include "battle/OneFJineng.h"
#include "battle/OneJiqiSlider.h"
#include "battle/OneUIStatus.h"
#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Random.h"
#include "engine/UiDriver.h"
#include "scenes/SceneMangerFun.h"
#include "start/WorldHub.h"
#include "world/ShijianManger.h"
#include "world/StarterWorld.h"

namespace app {
namespace {

using engine::GameObject;

/// Frames a wait for the player's turn may step at most (two minutes of battle).
constexpr int kMaxWaitFrames = 30 * 120;

// Looks the battle up afresh on each call, because any stepped frame may end it; fetch the pointer
// again after cx.frames instead of keeping the old one. A battle object that still exists while
// IsInFight is off counts as no battle.
FightHH* Battle() {
    GameObject* ob = GameObject::Find("FightHH");
    FightHH* f = ob ? ob->GetComponent<FightHH>() : nullptr;
    return f && !f->IsDestroyed() && LinS::DD().IsInFight ? f : nullptr;
}

/// "won" or "lost" by the log of the battle begun here, else "over".
std::string Result() {
    // The log outlives the battle object, so the result can still be read once the battle scene
    // has gone. A battle that is still running, or one begun without a log, also reads "over",
    // which matches neither "won" nor "lost".
    const FightHH::FightLog* l = FightHH::Sink.get();
    if (!l || !l->over) return "over";
    return l->isPWin ? "won" : "lost";
}

// Taken before a click and handed to NoticesSince afterwards, so that only notices logged in
// between are read. Without a hub the count is 0.
size_t NoticeCount() {
    SceneMangerFun* smf = SceneMangerFun::Find();
    return smf ? smf->TishiLog.size() : 0;
}

/// The notices shown since `from`, joined; empty when none.
std::string NoticesSince(size_t from) {
    // `from` is an index into the notice log. Nothing new, or no hub, leaves the loop without a
    // pass and the result empty, which Give reads as "no refusal".
    SceneMangerFun* smf = SceneMangerFun::Find();
    std::string out;
    for (size_t i = from; smf && i < smf->TishiLog.size(); ++i)
        out += (out.empty() ? "" : "; ") + smf->TishiLog[i].text;
    return out;
}

// There are only two answers: whatever is not the momentum phase is called the attack phase, also
// while nobody may give a command.
std::string Phase(const FightHH& f) { return f.IsQishiIng() ? "momentum phase" : "attack phase"; }

/// Steps frames until the player may give a command; false when the battle ended first or the
/// wait ran out (why, in `why`).
bool WaitTurn(ScriptContext& cx, int maxFrames, std::string& why) {
    // The test comes before the step, so a turn that is already open returns at once and costs no
    // frame. The battle is fetched again on each pass because the frame before may have ended it.
    for (int i = 0; i <= maxFrames; ++i) {
        FightHH* f = Battle();
        if (!f) {
            why = "the battle is " + Result();
            return false;
        }
        if (f->IsPlayerCommanding()) return true;
        cx.frames(1);
    }
    // Converts frames to seconds at 30 frames each: 3600 frames read as 120 seconds.
    why = fmt::format("no turn of the player in {} seconds", maxFrames / 30);
    return false;
}

/// The path of the control a command name stands for; empty with the reason in `why`.
std::string ControlOf(FightHH& f, const std::string& name, int n, std::string& why) {
    std::string panel = f.PlayerUIOB ? f.PlayerUIOB->Path() : std::string();
    if (name == "attack") return panel + "/BtnPutong";
    if (name == "heal") return panel + "/BtnYiliao";
    if (name == "charge") return panel + "/BtnXuli";
    if (name == "skip") return panel + "/BtnTiaoguo";
    if (name == "yang") return panel + "/BtnYang";
    if (name == "yin") return panel + "/BtnYin";
    // Surrender sits in the battle bar of the screen's canvas, not in the player's command panel
    // like the controls above.
    if (name == "surrender") return std::string(fightscreen::kCanvas) + "/FightBar/BtnTouxiang";
    if (name == "skill" || name == "momentum") {
        // Buttons are numbered from 1 for the script: "skill 2" takes list[1]. A missing number
        // arrives as 0 and is refused here, as is an empty slot in the list.
        auto& list = name == "skill" ? f.KJJinengL : f.KJQishiL;
        if (n < 1 || n > static_cast<int>(list.size()) || !list[static_cast<size_t>(n - 1)]) {
            why = fmt::format("the player has no {} button {} (there are {})", name, n, list.size());
            return {};
        }
        return list[static_cast<size_t>(n - 1)]->Path();
    }
    why = fmt::format(
        "unknown command \"{}\" (attack, heal, charge, skip, yang, yin, skill N, momentum N, surrender)",
        name);
    return {};
}

/// Gives a command by its control; "" when given, else why not (the notice of a refusal).
std::string Give(ScriptContext& cx, const std::string& args, bool mustTake) {
    FightHH* f = Battle();
    if (!f) return "no battle is being fought";
    std::istringstream in(args);
    std::string name;
    // A command without a number, such as "attack", leaves `n` at 0; only "skill" and "momentum"
    // look at it.
    int n = 0;
    in >> name >> n;
    std::string why;
    std::string path = ControlOf(*f, name, n, why);
    // An unknown command or button number fails whatever `mustTake` says, so fight-try tolerates
    // refusals by the game but not mistakes in the script.
    if (path.empty()) return why;
    // The notice count and the phase must be noted before the click: the outcome is judged below
    // by comparing them with the state one frame later.
    size_t notices = NoticeCount();
    const bool phase = f->IsQishiIng();
    engine::UiResult r = engine::UiDriver::Click(path);
    cx.frames(1);
    std::string told = NoticesSince(notices);
    // The click itself could not be made. Without `mustTake` the reason is only printed and the
    // script goes on.
    if (!r) {
        cx.Say(fmt::format("{}: not given ({})", name, r.message));
        return mustTake ? r.message : std::string();
    }
    // Any notice logged since the click counts as a refusal, so this test must come before the
    // checks that take silence as success.
    if (!told.empty()) {
        cx.Say(fmt::format("{}: refused: {}", name, told));
        return mustTake ? "refused: " + told : std::string();
    }
    // the two small buttons start no action: the panel stays as it was, open for the command
    if (name == "yang" || name == "yin") {
        cx.Say(name + " pressed");
        return {};
    }
    // taken: the battle ended, the panel closed or holds for the cast, or the phase moved on
    FightHH* after = Battle();
    // Nothing moved: the panel still waits for a command in the same phase, so the click had no
    // effect. A momentum command that leads straight to the attack phase also leaves the panel
    // open, but the phase differs, so it counts as given. A battle that ended gives null here and
    // counts as given too.
    if (after && after->IsPlayerCommanding() && after->IsQishiIng() == phase) {
        std::string why = fmt::format("refused in silence (not in the {})", Phase(*after));
        cx.Say(name + ": " + why);
        return mustTake ? why : std::string();
    }
    cx.Say(fmt::format("{} given", name + (n ? " " + std::to_string(n) : std::string())));
    return {};
}

// Name, health, inner force and stores are read from the texts of the status box rather than from
// the fighter's data, so the line shows what is on the screen.
std::string StatusLine(FightHH& f, int id, OneUIStatus& box) {
    ZRen* z = box.ZRenD.get();
    std::string stores;
    if (GameObject* rows = box.BaguaParent.get())
        for (auto& row : rows->children()) {
            // A destroyed row can still be listed among the children, and its old texts must not
            // be printed.
            if (row->IsDestroyed()) continue;
            auto texts = row->GetComponentsInChildren<engine::UiText>(true);
            // The first two texts of a row are printed as one pair; a row with fewer adds nothing.
            if (texts.size() >= 2) stores += fmt::format(" {}{}", texts[0]->text, texts[1]->text);
        }
    std::string states;
    for (auto& [buff, label] : box.HaveBuffDic) states += " " + ZFun::GO().GetJueBuffName(buff);
    bool isP = f.PRenDic.ContainsKey(id);
    std::string speed;
    // The gauge is optional: with no entry, an empty one or no slider on it, `speed` stays empty
    // and the line simply leaves that part out.
    if (const auto* g = f.JiqiDic.Find(id))
        if (auto* j = *g ? (*g)->GetComponent<OneJiqiSlider>() : nullptr)
            speed = fmt::format(" 集气 {}/{} 速{}", static_cast<int>(j->Value),
                                static_cast<int>(OneJiqiSlider::kFull), j->JiqiSudu);
    // The optional parts bring their own leading space, which is why their placeholders stand side
    // by side. The last one marks the selected fighter and the one now acting; a fighter may carry
    // both marks.
    return fmt::format(
        "{} {} {} 气血 {} 内力 {}{} 势{}{}{}{}", isP ? "友" : "敌", id, box.Name ? box.Name->text : "",
        box.THp ? box.THp->text : "", box.TMp ? box.TMp->text : "", speed, stores.empty() ? " 无" : stores,
        states.empty() ? "" : " 状态" + states,
        box.ZhaoshiIMG && box.ZhaoshiIMG->shown() && box.TZhaoshi ? " 末招 " + box.TZhaoshi->text : "",
        (id == f.PDiZrenI ? " [选中]" : "") + std::string(z && f.AiZRen.get() == z ? " [行动]" : ""));
}

/// The ids of a comma list; false when it is not one.
bool Ids(const std::string& s, std::vector<Sp<DRen>>& out, std::string& why) {
    // Each part must be a whole number: "1,,2" fails on its empty middle part. An id given twice
    // adds the same person twice. On failure `out` may already hold the persons read so far, so
    // callers must drop it.
    std::stringstream in(s);
    std::string one;
    while (std::getline(in, one, ',')) {
        int id = 0;
        try {
            size_t used = 0;
            id = std::stoi(one, &used);
            // Thrown into the handler just below, so "12x" gets the same message as a part with no
            // digits at all.
            if (used != one.size()) throw std::invalid_argument(one);
        } catch (...) {
            why = fmt::format("\"{}\" is no person id", one);
            return false;
        }
        const Sp<DRen>* r = CunD::RenDic.Find(id);
        if (!r || !*r) {
            why = fmt::format("no person {}", id);
            return false;
        }
        out.push_back(*r);
    }
    if (out.empty()) why = "a side needs a person";
    return !out.empty();
}

ScriptCommand cmdStart{
    "fight-start", "fight-start SEED P_IDS vs D_IDS",
    "begin a battle of the persons of two comma lists (the player's side first) with the random source "
    "seeded, "
    "and wait until it is on the screen; the player then fights it by fight-turn and fight-cmd",
    [](ScriptContext& cx, const std::string& a) -> std::string {
        std::stringstream in(a);
        std::string seedS, pS, vs, dS, rest;
        in >> seedS >> pS >> vs >> dS;
        unsigned long seed = 0;
        try {
            seed = std::stoul(seedS);
        } catch (...) {
            // Emptying `vs` makes the next check fail, so a bad seed is answered with the usage
            // line.
            vs.clear();
        }
        if (vs != "vs" || dS.empty() || (in >> rest)) return "usage: fight-start SEED P_IDS vs D_IDS";
        SceneMangerFun* smf = SceneMangerFun::Find();
        if (!smf) {
            smf = worldhub::Build();
            cx.frames(1);
        }
        // Person 0 serves as the sign that a world is loaded; the starter world is filed only when
        // that person is absent.
        if (!CunD::RenDic.ContainsKey(0) && !worldstart::FileStarterWorld())
            return "the starter world could not be filed";
        LinS& dd = LinS::DD();
        if (dd.IsInFight) return "a battle is already under way";
        std::vector<Sp<DRen>> p, d;
        std::string why;
        if (!Ids(pS, p, why) || !Ids(dS, d, why)) return why;
        // Seeded after the world is built and its frame stepped, and before the battle loads, so
        // that work done while building does not use up numbers of the seeded sequence.
        engine::Random::Seed(static_cast<uint32_t>(seed));
        // Must be in place before the scene loads. It is kept when this command returns, because
        // fight-play and expect-fight-result read the result from it later.
        FightHH::Sink = std::make_shared<FightHH::FightLog>();  // the battle's log, for its result
        dd.PRenList = p;
        dd.DRenList = d;
        // a battle of its own: no starter takes its result, no flag of an earlier one applies
        dd.CFFightType = ZECFFightType::None;
        dd.Is10Huihe = dd.IsZhenTianti = dd.IsBossFight = dd.IsFightHard = false;
        dd.IsFirstJiaoxue = dd.IsFirstJXTiao = false;
        smf->LoadFightScene();
        // Waits up to 300 frames, ten seconds at 30 a second, for the battle to exist and the
        // loading screen to be switched off. Commands click real controls, so they should not
        // start while that screen is still up.
        for (int i = 0; i < 300 && !(Battle() && smf->LoadingOB && !smf->LoadingOB->activeSelf()); ++i)
            cx.frames(1);
        FightHH* f = Battle();
        if (!f) return "the battle scene did not come up";
        cx.Say(fmt::format("battle begun: {} against {}", f->PRenDic.Count(), f->DRenDic.Count()));
        return {};
    }};

ScriptCommand cmdStartEvent{
    "fight-start-event", "fight-start-event SEED EVENT",
    "run an event of the database through its dialogue (first option where it asks) into its battle with the "
    "random source seeded, and wait until the battle is on the screen; the player then fights it by commands",
    [](ScriptContext& cx, const std::string& a) -> std::string {
        std::stringstream in(a);
        unsigned long seed = 0;
        int id = 0;
        std::string rest;
        // The first extraction fails on a missing or non-numeric seed or event; the second
        // succeeds only if a further word follows, which is also refused.
        if (!(in >> seed >> id) || (in >> rest)) return "usage: fight-start-event SEED EVENT";
        SceneMangerFun* smf = SceneMangerFun::Find();
        if (!smf) {
            smf = worldhub::Build();
            cx.frames(1);
        }
        if (!CunD::RenDic.ContainsKey(0) && !worldstart::FileStarterWorld())
            return "the starter world could not be filed";
        if (LinS::DD().IsInFight) return "a battle is already under way";
        ShijianManger* clock = smf->ShijianManger.get();
        if (!clock) return "the world clock is missing";
        Sp<Shijian> sj = clock->CachedShijian(id);
        if (!sj) return fmt::format("no event {}", id);
        // The seed and the log are set before the event starts, so the dialogue draws from the
        // seeded sequence as well and the log is there when the battle begins.
        engine::Random::Seed(static_cast<uint32_t>(seed));
        FightHH::Sink = std::make_shared<FightHH::FightLog>();
        // The -1 stands for no person offering the event, as in fight-event when no NPC is named.
        clock->DoShijian(sj, -1);
        // The return value is not needed, since the next line tests the same flag. The dialogue
        // gets at most 600 frames to reach its battle.
        TalkIntoBattle(cx, *clock);
        if (!LinS::DD().IsInFight) return fmt::format("event {} led to no battle", id);
        for (int i = 0; i < 300 && !(Battle() && smf->LoadingOB && !smf->LoadingOB->activeSelf()); ++i)
            cx.frames(1);
        FightHH* f = Battle();
        if (!f) return "the battle scene did not come up";
        cx.Say(fmt::format("battle of event {} begun: {} against {}", id, f->PRenDic.Count(),
                           f->DRenDic.Count()));
        return {};
    }};

ScriptCommand cmdTurn{
    "fight-turn", "fight-turn",
    "step the battle until the player's command panel takes a command (two minutes at most)",
    [](ScriptContext& cx, const std::string&) -> std::string {
        std::string why;
        if (!WaitTurn(cx, kMaxWaitFrames, why)) return why;
        // No frame passes between the success of WaitTurn and this call, so the battle it found is
        // still there.
        FightHH* f = Battle();
        cx.Say(fmt::format("the player's turn: {}", Phase(*f)));
        return {};
    }};

ScriptCommand cmdSelect{"fight-select", "fight-select ID",
                        "click the status box of the fighter with fight id ID",
                        [](ScriptContext& cx, const std::string& a) -> std::string {
                            FightHH* f = Battle();
                            if (!f) return "no battle is being fought";
                            int id = -1;
                            try {
                                id = std::stoi(a);
                            } catch (...) {
                                return fmt::format("\"{}\" is no fight id", a);
                            }
                            // StatusDic is keyed by fight id and holds both sides, so friend and
                            // enemy can be selected alike. An entry may exist with its box already
                            // gone, hence the second test.
                            const auto* box = f->StatusDic.Find(id);
                            if (!box || !box->get()) return fmt::format("no fighter {} on the field", id);
                            engine::UiResult r = engine::UiDriver::Click((*box)->Path());
                            if (!r) return r.message;
                            cx.frames(1);
                            cx.Say(fmt::format("selected {}", id));
                            return {};
                        }};

// This and fight-try share Give and differ only in its last argument, which decides whether a
// refusal fails the script.
ScriptCommand cmdCmd{"fight-cmd", "fight-cmd attack|heal|charge|skip|yang|yin|skill N|momentum N|surrender",
                     "give the player's command by its control; fails when it is refused, naming the notice",
                     [](ScriptContext& cx, const std::string& a) { return Give(cx, a, true); }};

ScriptCommand cmdTry{"fight-try", "fight-try attack|heal|charge|skip|yang|yin|skill N|momentum N|surrender",
                     "the same as fight-cmd, but a refusal is only reported",
                     [](ScriptContext& cx, const std::string& a) { return Give(cx, a, false); }};

ScriptCommand cmdRefuse{
    "fight-refuse", "fight-refuse attack|heal|charge|skip|skill N|momentum N NOTICE",
    "give the player's command by its control: it must be refused with exactly NOTICE, or with \"-\" in "
    "silence (a phase or panel guard)",
    [](ScriptContext& cx, const std::string& a) -> std::string {
        std::istringstream in(a);
        std::string name, second, notice;
        in >> name >> second;
        std::string cmd = name;
        // These two commands carry a number, so the word just read belongs to the command and the
        // notice starts one word later: in "skill 2 TEXT", `cmd` becomes "skill 2" and `second`
        // becomes "TEXT".
        if (name == "skill" || name == "momentum") {
            cmd += " " + second;
            in >> second;
        }
        std::getline(in, notice);
        // Puts the notice together again. For "attack too far", `second` holds "too" and getline
        // returns " far" with its space, giving "too far".
        notice = second + notice;
        if (notice.empty()) return "usage: fight-refuse COMMAND NOTICE";
        std::string got = Give(cx, cmd, true);
        // These texts must match the wording Give returns; a change there has to be made here too.
        std::string want = notice == "-" ? "refused in silence" : "refused: " + notice;
        // Only the beginning is compared, because the message for a silent refusal goes on with
        // the phase. An empty `got` means the command was accepted, which is a failure here.
        if (got.rfind(want, 0) != 0)
            return fmt::format("{} should be {}; it was {}", cmd, want, got.empty() ? "given" : got);
        return {};
    }};

ScriptCommand cmdResult{"expect-fight-result", "expect-fight-result won|lost",
                        "the battle begun by fight-start or fight-start-event has ended so",
                        [](ScriptContext&, const std::string& a) -> std::string {
                            std::string r = Result();
                            if (r != a) return fmt::format("the battle is {}, not {}", r, a);
                            return {};
                        }};

ScriptCommand cmdAuto{
    "fight-auto", "fight-auto MODE",
    "tap the automatic-battle toggle MODE (0 manual, 1 and 2 auto, 3 auto with healing)",
    [](ScriptContext& cx, const std::string& a) -> std::string {
        FightHH* f = Battle();
        if (!f) return "no battle is being fought";
        // Anything but a single digit becomes 99, an index past the toggles, so it ends in the
        // same "no toggle" message as a digit that is too high.
        size_t i = a.size() == 1 && a[0] >= '0' && a[0] <= '9' ? static_cast<size_t>(a[0] - '0') : 99;
        if (i >= f->PAiL.size() || !f->PAiL[i]) return fmt::format("no toggle \"{}\"", a);
        // A toggle that is already on is left alone, so asking for the current mode succeeds
        // without a click.
        if (!f->PAiL[i]->isOn())
            if (std::string why = f->PAiL[i]->Click(); !why.empty()) return why;
        cx.frames(1);
        // Reports the mode the battle holds after the frame, not the one that was asked for.
        cx.Say(fmt::format("automatic mode {}", f->PAi));
        return {};
    }};

ScriptCommand cmdStatus{"fight-status", "fight-status", "print every status box, the phase and the selection",
                        [](ScriptContext& cx, const std::string&) -> std::string {
                            FightHH* f = Battle();
                            if (!f) return "no battle is being fought";
                            // IsPXingdong is true once the player's side has its action under way,
                            // so the panel reads as closed then.
                            cx.Say(fmt::format("{}, panel {}, selected {}, mode {}", Phase(*f),
                                               f->IsPXingdong ? "closed" : "open", f->PDiZrenI, f->PAi));
                            for (auto& [id, ob] : f->StatusDic)
                                if (auto* box = ob ? ob->GetComponent<OneUIStatus>() : nullptr)
                                    cx.Say(StatusLine(*f, id, *box));
                            return {};
                        }};

/// One of the player's turns by a plain rule: the first ready momentum skill the player has the
/// inner force for, else the skip; then the first open skill with enough inner force on the
/// selected enemy, else a normal attack.
std::string PlayTurn(ScriptContext& cx, FightHH& f) {
    ZRen* z = f.AiZRen.get();
    // With no acting fighter or no person behind it the inner force counts as 0, and a skill with
    // any cost is passed over.
    int neili = z && z->Ren ? z->Ren->Neili : 0;
    if (f.IsQishiIng()) {
        // Takes the first button that is open and leaves 50 inner force over its cost: a skill
        // needing 100 is used from 150 upwards. The list index is raised by one because Give
        // counts buttons from 1.
        for (size_t i = 0; i < f.KJQishiL.size(); ++i)
            if (auto* b = f.KJQishiL[i] ? f.KJQishiL[i]->GetComponent<OneFQishi>() : nullptr;
                b && b->isOpen && b->MeJineng && neili >= b->MeJineng->NeedMP + 50)
                return Give(cx, fmt::format("momentum {}", i + 1), true);
        return Give(cx, "skip", true);
    }
    // an attack needs an enemy selected: the first on the field, by its status box
    if (!f.DRenDic.ContainsKey(f.PDiZrenI) && !f.DRenDic.Empty()) {
        // Runs only when the current selection is not an enemy on the field, so a target chosen
        // earlier by fight-select is kept while it stands. No frame is stepped here; Give steps
        // one after its own click.
        const auto* box = f.StatusDic.Find((*f.DRenDic.begin()).first);
        if (box && *box)
            if (engine::UiResult r = engine::UiDriver::Click((*box)->Path()); !r) return r.message;
    }
    // The same rule as for momentum skills, with the same reserve of 50. If no button qualifies,
    // the normal attack below is the fallback.
    for (size_t i = 0; i < f.KJJinengL.size(); ++i)
        if (auto* b = f.KJJinengL[i] ? f.KJJinengL[i]->GetComponent<OneFJineng>() : nullptr;
            b && b->isOpen && b->MeJineng && neili >= b->MeJineng->NeedMP + 50)
            return Give(cx, fmt::format("skill {}", i + 1), true);
    return Give(cx, "attack", true);
}

ScriptCommand cmdPlay{
    "fight-play", "fight-play [TURNS]",
    "play the player's turns by commands (a ready momentum skill or the skip, then a usable skill or a "
    "normal "
    "attack) until the battle ends or TURNS of the player's turns are played",
    [](ScriptContext& cx, const std::string& a) -> std::string {
        // Without an argument the limit is 1 << 30, about a thousand million turns, so in practice
        // only the end of the battle or an error stops the loop.
        int turns = a.empty() ? 1 << 30 : std::atoi(a.c_str());
        if (!Battle()) return "no battle is being fought";
        int played = 0;
        std::string result;
        while (played < turns) {
            std::string why;
            if (!WaitTurn(cx, kMaxWaitFrames, why)) {
                // WaitTurn fails for two reasons. A battle that is gone is the normal end, and its
                // text, such as "the battle is won", goes into the report; a wait that ran out
                // while the battle still stands is an error.
                if (!Battle()) {
                    result = why;
                    break;
                }
                return why;
            }
            FightHH* f = Battle();
            // Read before the turn is played, because the command may move the battle on to the
            // next phase.
            bool qishi = f->IsQishiIng();
            if (std::string err = PlayTurn(cx, *f); !err.empty()) return err;
            // Momentum commands are not counted. With TURNS 1, a momentum skill or skip leaves
            // `played` at 0, the loop goes round again, and the attack that follows makes it 1.
            if (!qishi) ++played;
        }
        cx.Say(Battle() ? fmt::format("played {} turns of the player", played)
                        : fmt::format("{} after {} turns of the player", result, played));
        return {};
    }};

}  // namespace
}  // namespace app
