// Headless commands of the title and the new game: "title" waits for the title screen, "role"
// creates a role with given choices through the new-role panel, "continue" presses a continue
// button of the title. The world commands (days, scene) make their world here too.
#include "TitleCommands.h"

#include <fmt/format.h>

#include <sstream>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Ui.h"
#include "engine/UiDriver.h"
#include "scenes/SceneMangerFun.h"
#include "start/WorldHub.h"
#include "title/Denglu.h"
#include "title/DengluScene.h"
#include "title/TitleRows.h"

namespace app {
namespace {

// Null without a hub or without a title controller. The static_cast checks nothing at run time, so
// DengluCS must hold a Denglu whenever it is set.
Denglu* Title() {
    SceneMangerFun* smf = SceneMangerFun::Find();
    return smf ? static_cast<Denglu*>(smf->DengluCS.get()) : nullptr;
}

// Turns the driver's result into the string convention of the commands: empty on success, else the
// path with the reason, so callers can return it as it is.
std::string Click(const std::string& path) {
    engine::UiResult r = engine::UiDriver::Click(path);
    return r ? std::string() : path + ": " + r.message;
}

/// The offer row of a talent, when the title lists it.
OneTFX* TalentRow(Denglu* d, int zid) {
    for (auto& parent : d->TFXParentList) {
        if (!parent) continue;
        // The row that d->OneTFX itself points at is passed over even when its id matches, so only
        // the other rows under the parents count as offers.
        for (const auto& c : parent->children())
            if (auto* row = c->GetComponent<OneTFX>(); row && row->TFZid == zid && c.get() != d->OneTFX.get())
                return row;
    }
    return nullptr;
}

/// Parses "key=value" words; false with the reason on a word it does not know.
std::string ParseChoices(const std::string& args, RoleChoices& c) {
    // Returns an empty string on success, else the reason. Choices are written into c as they are
    // read, so after an error c holds a partial set and the caller must drop it.
    std::istringstream in(args);
    std::string word;
    // Words split at whitespace, so no value can contain a space: "name=A B" sets the name to A
    // and then fails on the word B.
    while (in >> word) {
        // Only the first '=' splits, so "name=a=b" gives the value "a=b".
        auto eq = word.find('=');
        if (eq == std::string::npos) return "needs key=value words, not \"" + word + "\"";
        std::string k = word.substr(0, eq), v = word.substr(eq + 1);
        try {
            if (k == "name") {
                c.name = v;
            } else if (k == "sect") {
                c.sectName = v;
            } else if (k == "sex") {
                if (v != "男" && v != "女") return "sex is 男 or 女";
                c.isMan = v == "男";
            } else if (k == "weapon") {
                const char* kinds[] = {"拳", "剑", "刀", "奇"};
                // -1 marks "no match yet", so an unknown word is caught below instead of leaving
                // the default weapon in place. The index in kinds is the stored number: 剑 gives 1,
                // 奇 gives 3.
                c.weapon = -1;
                for (int i = 0; i < 4; ++i)
                    if (v == kinds[i]) c.weapon = i;
                if (c.weapon < 0) return "weapon is 拳, 剑, 刀 or 奇";
            } else if (k == "menpai") {
                // 17 is the value for no sect, and 16 is refused: the panel toggles used in
                // CreateRole run from 0 to 15.
                c.menpai = v == "无" ? 17 : std::stoi(v);
                if (c.menpai != 17 && (c.menpai < 0 || c.menpai > 15)) return "menpai is 0..15 or 无";
            } else if (k == "nandu") {
                c.nandu = std::stoi(v);
                if (c.nandu < 0 || c.nandu > 4) return "nandu is 0..4";
            } else if (k == "talents") {
                // A later talents= word replaces an earlier one. "talents=3,5" gives {3, 5}; an
                // empty value leaves the list empty, which makes CreateRole pick the talents
                // itself.
                c.talents.clear();
                std::stringstream list(v);
                std::string id;
                while (std::getline(list, id, ',')) c.talents.push_back(std::stoi(id));
            } else if (k == "opening") {
                c.opening = v != "off";
            } else {
                return "unknown choice \"" + k + "\"";
            }
        } catch (...) {
            // std::stoi throws both on text without a leading number and on a number out of int's
            // range; both end here, as does an empty entry in "talents=3,,5".
            return "\"" + word + "\" needs a number";
        }
    }
    return {};
}

}  // namespace

// Safe to call again: with the title already up it only steps a few frames. At 1/30 s a frame, the
// default 600 frames allow 20 s for the load.
Denglu* WaitTitle(ScriptContext& cx, int maxFrames) {
    SceneMangerFun* smf = SceneMangerFun::Find();
    if (!smf) {
        smf = worldhub::Build();
        cx.frames(1);
    }
    cx.frames(1);  // a hub that has not started yet opens the title itself when it starts
    // Loading is asked for only when no load is running, so one that the hub began in the frame
    // above is not started twice.
    if (!Title() && !smf->IsLoadingScene()) smf->LoadScene(titlescene::kSceneName);
    // Waits for both conditions, since the controller can exist while the hub still reports
    // loading.
    for (int i = 0; i < maxFrames && (!Title() || smf->IsLoadingScene()); ++i) cx.frames(1);
    cx.frames(2);  // the scene's start runs after its wake
    return Title();
}

// Goes through the panel's own controls in the player's order and stops at the first one that
// refuses. A failure midway leaves the panel open with the choices made so far.
std::string CreateRole(ScriptContext& cx, const RoleChoices& c) {
    Denglu* d = WaitTitle(cx);
    if (!d) return "the title scene did not come up";
    if (engine::UiDriver::IsShown("UINewRoleOB/NewRoleOB")) {
        // the panel is open already (a reincarnation): the role is made in its world
    } else {
        if (std::string e = Click("BtnDJNew"); !e.empty()) return e;
        if (engine::UiDriver::IsShown("UIYiyouOB/YiyouOB"))
            if (std::string e = Click("BtnDJGoon"); !e.empty()) return e;
    }
    // Checked for both ways in, because a click that succeeds does not prove that the panel came
    // up.
    if (!engine::UiDriver::IsShown("UINewRoleOB/NewRoleOB")) return "the new-role panel did not open";
    if (auto r = engine::UiDriver::Type("IPFName", c.name); !r) return "IPFName: " + r.message;
    if (auto r = engine::UiDriver::Type("IPFMPName", c.sectName); !r) return "IPFMPName: " + r.message;
    if (auto r = engine::UiDriver::SetToggle(fmt::format("ToggleXingbie{}", c.isMan ? 0 : 1), true); !r)
        return r.message;
    // No sect has no toggle of its own, so it is expressed by switching all 16 off. The results
    // are ignored here, unlike for a chosen sect.
    if (c.menpai == 17) {
        for (int i = 0; i < 16; ++i) engine::UiDriver::SetToggle(fmt::format("ToggleMenpai{}", i), false);
    } else if (auto r = engine::UiDriver::SetToggle(fmt::format("ToggleMenpai{}", c.menpai), true); !r) {
        return r.message;
    }
    if (auto r = engine::UiDriver::SetToggle(fmt::format("ToggleNandu{}", c.nandu), true); !r)
        return r.message;
    if (auto r = engine::UiDriver::SetToggle(fmt::format("ToggleWaigong{}", c.weapon), true); !r)
        return r.message;
    if (std::string e = Click("BtnXuantianfu"); !e.empty()) return e;
    std::vector<int> talents = c.talents;
    if (talents.empty()) {
        // the first Green talents the points pay for
        int left = CunD::TianfuDian;
        for (const auto& [id, tf] : LinS::DD().PreTianfuDic)
            if (tf && tf->Pinzhi == ZEPinzhi::Green && id != 78 && id != 79 && id != 80 && left >= 20 &&
                talents.size() < 2) {
                talents.push_back(id);
                left -= ZFun::GO().JSTianfuJiage(ZEPinzhi::Green);
            }
    }
    for (int id : talents) {
        OneTFX* row = TalentRow(d, id);
        if (!row || !row->ToXuan) return fmt::format("talent {} is not offered", id);
        row->ToXuan->setIsOn(true);
        // The toggle gives no result to test, so a refusal is read from the controller. Checking
        // after each one lets the message name the talent that was turned down.
        if (!d->LastRefusal.empty()) return fmt::format("talent {}: {}", id, d->LastRefusal);
    }
    if (std::string e = Click("BtnCloseTFX"); !e.empty()) return e;
    d->StartOpening = c.opening;
    // Cleared right before the create button, so that text found after the click belongs to that
    // click.
    d->LastRefusal.clear();
    if (std::string e = Click("BtnChuangjian"); !e.empty()) return e;
    d->StartOpening = true;
    if (!d->LastRefusal.empty()) return "refused: " + d->LastRefusal;
    cx.Say(fmt::format("new world: {} of {}, {} persons, {} sects, {} outposts", c.name,
                       CunD::RenDic[0]->Menpai == ZEMenpai::None
                           ? std::string("no sect")
                           : ZFun::GO().GetMenpaiName(CunD::RenDic[0]->Menpai),
                       CunD::RenDic.Count(), CunD::MenpaiDic.Count(), CunD::QYDic.Count()));
    return {};
}

// Uses the RoleChoices defaults for everything but the opening, so changing a default there also
// changes the world these commands start from.
std::string MakeSeededWorld(ScriptContext& cx) {
    RoleChoices c;
    c.opening = false;
    return CreateRole(cx, c);
}

bool IsTitleFixture(const std::string& f) { return f == "title" || f == "new-role" || f == "talent"; }

bool StartTitleFixture(const std::string& fixture) {
    ScriptContext cx;
    // No script runs here, so the context is built by hand: frames tick the engine directly, and
    // anything said goes to a local stream that is thrown away.
    cx.frames = [](int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::Get().Tick(1.0f / 30);
    };
    std::ostringstream quiet;
    cx.out = &quiet;
    if (!WaitTitle(cx)) {
        engine::Log::Error("fixture {}: the title did not come up", fixture);
        return false;
    }
    if (fixture == "title") return true;
    // From here e carries the first failed click: each later step runs only while it is empty, and
    // the check at the end logs it once.
    std::string e = Click("BtnDJNew");
    if (e.empty() && engine::UiDriver::IsShown("UIYiyouOB/YiyouOB")) e = Click("BtnDJGoon");
    if (e.empty()) engine::UiDriver::Type("IPFName", "林秋白");
    if (e.empty()) engine::UiDriver::Type("IPFMPName", "逍遥门");
    if (e.empty() && fixture == "talent") e = Click("BtnXuantianfu");
    if (!e.empty()) {
        engine::Log::Error("fixture {}: {}", fixture, e);
        return false;
    }
    cx.frames(2);
    return true;
}

namespace {

// Constructing this static object is what puts the command in the table; nothing refers to it by
// name.
ScriptCommand cmdTitle{"title", "title", "wait until the title screen is up (loading it through the hub)",
                       [](ScriptContext& cx, const std::string&) -> std::string {
                           if (!WaitTitle(cx)) return "the title scene did not come up";
                           cx.Say("the title is up");
                           return {};
                       }};

ScriptCommand cmdRole{
    "role",
    "role [name=N] [sect=N] [sex=男|女] [weapon=拳|剑|刀|奇] [menpai=0..15|无] [nandu=0..4] "
    "[talents=ID,ID] [opening=on|off]",
    "create a role with these choices through the new-role panel and make its world",
    [](ScriptContext& cx, const std::string& a) -> std::string {
        RoleChoices c;
        // All words are parsed before the title is touched, so a typing mistake changes nothing in
        // the game.
        if (std::string why = ParseChoices(a, c); !why.empty()) return why;
        return CreateRole(cx, c);
    }};

}  // namespace
}  // namespace app

namespace app {
namespace {

ScriptCommand cmdWhere{
    "where", "where", "print the scene the player is in, the battles entered and the saved world's state",
    [](ScriptContext& cx, const std::string&) -> std::string {
        SceneMangerFun* smf = SceneMangerFun::Find();
        if (!smf) return "no hub";
        // Person 0 is the player. Find gives a pointer to a smart pointer, so both levels are
        // tested before use.
        const Sp<DRen>* p = CunD::RenDic.Find(0);
        cx.Say(
            fmt::format("scene {}; loading {}; battles {}; player {} level {}; day {}; dead mark {}; "
                        "remembered {}",
                        LinS::DD().NowSceneString, smf->IsLoadingScene() ? "yes" : "no", smf->FightLoadCount,
                        p && *p ? std::string((*p)->Name) : std::string("none"), p && *p ? (*p)->Level : 0,
                        CunD::JHTime, CunD::IsLunhuiDie ? "set" : "clear", CunD::LHMijiList.size()));
        return {};
    }};

}  // namespace
}  // namespace app

namespace app {
namespace {

ScriptCommand cmdExpectPlayer{
    "expect-player", "expect-player NAME", "the player of the world in memory is NAME",
    [](ScriptContext&, const std::string& a) -> std::string {
        const Sp<DRen>* p = CunD::RenDic.Find(0);
        // The whole argument text is compared exactly. Without a player the name becomes "(none)",
        // so a script can also expect that.
        std::string name = p && *p ? std::string((*p)->Name) : std::string("(none)");
        if (name != a) return fmt::format("the player is {}, not {}", name, a);
        return {};
    }};

}  // namespace
}  // namespace app
