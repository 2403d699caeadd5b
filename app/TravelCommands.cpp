// Headless commands for travelling: "travel PLACE" takes the travel map to a place (opening it,
// clicking the place's button and the card's confirm button, then running the trip until it
// arrives or robbers stop it), "travel-on" runs a stopped trip on, "battle-return win|lose" hands
// the battle under way its result through the hub's battle return, "walk-overworld PLACE" walks the
// player over the overworld to a place's volume with the held right pointer button, "enter"
// presses the place card's enter button, "board" steps into the ferry scene's boarding point,
// "cross PLACE" takes the ferry there; "expect-silver N" and "expect-scene NAME" check the result.
// A place is named by its scene ("CJXiangyang") or its shown name ("襄阳").
#include <fmt/format.h>

#include <cmath>
#include <queue>
#include <string>

#include "ScriptRunner.h"
#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "scenes/DaDitu.h"
#include "scenes/DamapLayout.h"
#include "scenes/OnDamapDian.h"
#include "scenes/SceneMangerFun.h"
#include "scenes/UIDukou.h"
#include "scenes/Xuanfu.h"
#include "scenes/ZScene.h"

namespace app {
namespace {

SceneMangerFun* Hub() { return SceneMangerFun::Find(); }
Xuanfu* Hud() {
    SceneMangerFun* smf = Hub();
    // Null when there is no hub, no HUD, or an object of another type; the commands test for it
    // before use.
    return smf && smf->Xuanfu ? dynamic_cast<Xuanfu*>(smf->Xuanfu.get()) : nullptr;
}

/// The travel place id of a scene name or a shown name; 0 for none.
int PlaceOf(const std::string& name) {
    // Either name must match exactly. The first match in the table's order wins, and 0 is kept for
    // "none", which is why callers test !zid.
    for (const auto& [zid, scene] : LinS::DD().DidianItoS)
        if (scene == name || ZFun::GO().GetSceneName(scene) == name) return zid;
    return 0;
}

std::string SceneNow() {
    SceneMangerFun* smf = Hub();
    // The overworld is asked first, so it wins if a place scene is set as well. With neither, the
    // result is empty.
    if (smf && smf->DaDitu) return damap::kOverworld;
    auto* z = smf && smf->ZScene ? dynamic_cast<ZScene*>(smf->ZScene.get()) : nullptr;
    return z ? z->SceneName : std::string();
}

/// Steps frames until a scene change is over and the new scene is live.
void Settle(ScriptContext& cx) {
    SceneMangerFun* smf = Hub();
    // Gives up after 300 frames (10 s) without reporting it; callers learn where they are from
    // SceneNow. The two extra frames run even when nothing was loading.
    for (int i = 0; smf && smf->IsLoadingScene() && i < 300; ++i) cx.frames(1);
    cx.frames(2);
}

/// Runs a trip until it arrives (and the place is live) or robbers stop it.
std::string RunTrip(ScriptContext& cx, Xuanfu& hud) {
    // The day is taken at this call, so after a stop by robbers the arrival message counts only
    // the days since the trip was resumed.
    int day = CunD::JHTime;
    // 30 * 30 is 900 frames, or 30 s of game time. The limit keeps a trip that never ends from
    // hanging the script.
    for (int i = 0; i < 30 * 30 && hud.IsTripOn(); ++i) {
        cx.frames(1);
        if (LinS::DD().IsInFight) {
            cx.Say(fmt::format("robbers on travel day {}: {}", hud.DamapDayCount,
                               LinS::DD().DRenList.empty() ? "?" : LinS::DD().DRenList[0]->Name));
            // Being stopped by robbers counts as success. The trip stays under way, so the script
            // can follow with battle-return and then travel-on.
            return {};
        }
    }
    if (hud.IsTripOn()) return "the trip did not arrive in 30 s";
    Settle(cx);
    cx.Say(fmt::format("arrived in {} after {} days: {}", SceneNow(), CunD::JHTime - day,
                       ZFun::GO().GetTimeString()));
    return {};
}

// Accepts null, so the result of FindChild can be passed in directly. Empty means the click went
// through, else the text says why not.
std::string Click(engine::GameObject* ob) {
    auto* b = ob ? ob->GetComponent<engine::UiButton>() : nullptr;
    if (!b) return "no button";
    return b->Click();
}

/// Opens the travel map, presses the place's button and the card's confirm: the trip starts.
std::string StartTrip(ScriptContext& cx, const std::string& a) {
    Xuanfu* hud = Hud();
    if (!hud) return "there is no HUD";
    int zid = PlaceOf(a);
    if (!zid) return fmt::format("\"{}\" is none of the travel places", a);
    hud->ShowDaMap();
    if (!hud->DaMapOB || !hud->DaMapOB->activeSelf()) return "the travel map did not open";
    // The buttons are keyed by scene name, so the id is turned back into one; At is given an id
    // that PlaceOf just found in that same table.
    OnDamapDian* const* b = hud->DamapZhiD.Find(LinS::DD().DidianItoS.At(zid));
    if (!b) return "the place has no button";
    if (std::string why = Click((*b)->gameObject()); !why.empty()) return "the place button: " + why;
    if (!hud->DMShowOB->activeSelf())
        return "the destination card did not open (is the player there already?)";
    // The card is reported before the confirm click, while its texts still describe the trip being
    // offered.
    cx.Say(fmt::format("card: {} -> {}, {}", hud->TDMQi->text, hud->TDMZhong->text, hud->TDMTime->text));
    engine::GameObject* yes = hud->DMShowOB->FindChild("BtnDMYes");
    if (std::string why = Click(yes); !why.empty()) return "the confirm button: " + why;
    if (!hud->IsTripOn()) return "the trip did not start";
    return {};
}

ScriptCommand cmdTravel{
    "travel", "travel PLACE",
    "take the travel map to a place: open it, press the place and the card's confirm, run the trip",
    [](ScriptContext& cx, const std::string& a) -> std::string {
        if (std::string why = StartTrip(cx, a); !why.empty()) return why;
        // The HUD can be dereferenced unchecked: StartTrip has just succeeded with it, and no
        // frame has run since.
        return RunTrip(cx, *Hud());
    }};

ScriptCommand cmdTravelStart{
    "travel-start", "travel-start PLACE",
    "start a trip on the travel map to a place and return while the icon moves",
    [](ScriptContext& cx, const std::string& a) -> std::string { return StartTrip(cx, a); }};

ScriptCommand cmdTravelOn{"travel-on", "travel-on", "run a trip that robbers stopped on to its end",
                          [](ScriptContext& cx, const std::string&) -> std::string {
                              Xuanfu* hud = Hud();
                              if (!hud || !hud->IsTripOn()) return "no trip is under way";
                              // While the battle is still on, this steps one frame and reports the
                              // robbers again, so the battle has to be ended first.
                              return RunTrip(cx, *hud);
                          }};

ScriptCommand cmdBattleReturn{"battle-return", "battle-return win|lose",
                              "test tool: end the battle under way unfought, with that result",
                              [](ScriptContext& cx, const std::string& a) -> std::string {
                                  SceneMangerFun* smf = Hub();
                                  if (!smf || !LinS::DD().IsInFight) return "no battle is under way";
                                  if (a != "win" && a != "lose") return "needs win or lose";
                                  // Kept from before the battle's end so that the message can show
                                  // what the result cost or earned.
                                  int silver = CunD::PYinliang;
                                  smf->FightHui(a == "win");
                                  cx.frames(2);
                                  cx.Say(fmt::format("battle {}: silver {} -> {}",
                                                     a == "win" ? "won" : "lost", silver, CunD::PYinliang));
                                  return {};
                              }};

/// A path over the overworld's floor from a point to a place's volume, on a grid around the
/// obstacles; empty when there is none.
std::vector<engine::Vec2> PathTo(const engine::SceneDescription& d, engine::Vec2 from,
                                 const engine::FloorShape& to) {
    // Cells are half a unit wide. A cell is usable only if a circle of radius 0.45 around its
    // centre stays on the floor and clear of the obstacles, which gives the walker some room.
    const float cell = 0.5f, body = 0.45f;
    engine::Vec2 lo = d.floor.Min();
    int nx = static_cast<int>(d.floor.half.x * 2 / cell), nz = static_cast<int>(d.floor.half.y * 2 / cell);
    auto centre = [&](int x, int z) {
        return engine::Vec2{lo.x + (x + 0.5f) * cell, lo.y + (z + 0.5f) * cell};
    };
    auto free = [&](int x, int z) {
        engine::Vec2 c = centre(x, z);
        if (!d.floor.ContainsCircle(c, body)) return false;
        for (const auto& o : d.obstacles)
            if (o.shape.OverlapsCircle(c, body)) return false;
        return true;
    };
    // prev is both the visited mark and the way back: -2 is not reached yet, -1 is the start, and
    // any other value is the index of the cell it was reached from.
    std::vector<int> prev(static_cast<size_t>(nx * nz), -2);
    auto idx = [&](int x, int z) { return z * nx + x; };
    // With lo.x = -10 and from.x = -7.3, 2.7 / 0.5 = 5.4 gives cell 5, whose centre is -7.25. The
    // clamp moves a point outside the floor to the edge cell. The start is not tested with free,
    // so a player standing close to an obstacle can still set off.
    int sx = std::clamp(static_cast<int>((from.x - lo.x) / cell), 0, nx - 1);
    int sz = std::clamp(static_cast<int>((from.y - lo.y) / cell), 0, nz - 1);
    std::queue<int> todo;
    prev[idx(sx, sz)] = -1;
    todo.push(idx(sx, sz));
    int goal = -1;
    while (!todo.empty() && goal < 0) {
        int i = todo.front();
        todo.pop();
        int x = i % nx, z = i / nx;
        // Cells leave the queue in order of steps from the start, so the first one inside the
        // place has the fewest steps. A diagonal counts as one step like a straight one, so this
        // need not be the shortest distance.
        if (to.Contains(centre(x, z))) goal = i;
        const int step[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
        for (const auto& s : step) {
            int ax = x + s[0], az = z + s[1];
            // The bounds come first because prev is indexed with them, and free comes last because
            // it goes through all the obstacles.
            if (ax < 0 || az < 0 || ax >= nx || az >= nz || prev[idx(ax, az)] != -2 || !free(ax, az))
                continue;
            if (s[0] && s[1] && (!free(x + s[0], z) || !free(x, z + s[1]))) continue;  // no corner cutting
            prev[idx(ax, az)] = i;
            todo.push(idx(ax, az));
        }
    }
    std::vector<engine::Vec2> path;
    // Follows prev from the goal back to the start's -1 and inserts at the front, so the path runs
    // from start to goal. With goal still -1 the loop does not run and the path stays empty.
    for (int i = goal; i >= 0; i = prev[i]) path.insert(path.begin(), centre(i % nx, i / nx));
    return path;
}

ScriptCommand cmdWalkTo{
    "walk-overworld", "walk-overworld PLACE",
    "walk the player over the overworld (right pointer button held) until the place's card shows",
    [](ScriptContext& cx, const std::string& a) -> std::string {
        SceneMangerFun* smf = Hub();
        Xuanfu* hud = Hud();
        if (!smf || !smf->DaDitu || !hud) return "the player is not on the overworld";
        DaDitu& map = *smf->DaDitu;
        int zid = PlaceOf(a);
        if (!zid) return fmt::format("\"{}\" is none of the travel places", a);
        if (!map.Description || !map.POB) return "the overworld has no description or no player";
        // Points into the map's description, which must stay alive while the volume is used. If
        // several portals lead to the place, the last one is taken.
        const engine::SceneVolume* volume = nullptr;
        for (const auto& v : map.Description->base.portals)
            if (v.to == LinS::DD().DidianItoS.At(zid)) volume = &v;
        if (!volume) return "the place has no volume on the overworld";
        engine::Vec3 p = map.POB->position();
        // The floor is flat: world x and z become the x and y of the 2D points, and height is
        // dropped.
        auto path = PathTo(map.Description->base, {p.x, p.z}, volume->shape);
        if (path.empty()) return "no way there on foot";
        int day = CunD::JHTime;
        size_t next = 0;
        // The button stays down for the whole walk. Every way out of the loop below passes the
        // release after it, so keep it free of returns; otherwise later commands would run with
        // the button held.
        engine::Input::FeedButton(engine::PointerButton::Secondary, true);
        int frames = 0;
        // 30 * 180 is 5400 frames, or 180 s. The arrival test comes before the frame, so a player
        // already at the place takes 0 frames.
        for (; frames < 30 * 180; ++frames) {
            if (hud->MapDidianTS->activeSelf() && hud->NowDidianZid == zid) break;
            engine::Vec3 at = map.POB->position();
            // aim 2 units ahead along the path, so the walk goes at full speed
            while (next + 1 < path.size() && (path[next] - engine::Vec2{at.x, at.z}).Length() < 2.0f) ++next;
            engine::Camera* cam = engine::Camera::Main();
            if (!cam) break;
            // The pointer is fed in screen coordinates, so the target is projected again each
            // frame to stay right when the camera or the target changes.
            engine::Vec3 s = cam->WorldToScreenPoint({path[next].x, 0, path[next].y});
            engine::Input::FeedPointer({s.x, s.y});
            cx.frames(1);
        }
        engine::Input::FeedButton(engine::PointerButton::Secondary, false);
        // Gives the engine a frame with the button up before the result is read.
        cx.frames(1);
        // The loop also ends on the time limit or without a camera, so arrival is tested again
        // instead of being assumed.
        if (!(hud->MapDidianTS->activeSelf() && hud->NowDidianZid == zid))
            return fmt::format("did not reach {} in 180 s", a);
        // The time comes from the frame count, not a clock: 450 frames print as 15.0 s. The days
        // are those that passed in the world on the way.
        cx.Say(fmt::format("walked to {} in {:.1f} s, {} days: {}", hud->TMapDDName->text, frames / 30.0f,
                           CunD::JHTime - day, ZFun::GO().GetTimeString()));
        return {};
    }};

ScriptCommand cmdEnter{
    "enter", "enter", "press the place card's enter button and wait until the place is live",
    [](ScriptContext& cx, const std::string&) -> std::string {
        Xuanfu* hud = Hud();
        if (!hud || !hud->MapDidianTS || !hud->MapDidianTS->activeSelf()) return "no place card is shown";
        // A card without this button is reported as "no button" by Click.
        if (std::string why = Click(hud->MapDidianTS->FindChild("BtnMapEnter")); !why.empty()) return why;
        Settle(cx);
        cx.Say("entered " + SceneNow());
        return {};
    }};

ScriptCommand cmdBoard{"board", "board", "step into the ferry scene's boarding point: the ferry panel opens",
                       [](ScriptContext& cx, const std::string&) -> std::string {
                           SceneMangerFun* smf = Hub();
                           auto* z = smf && smf->ZScene ? dynamic_cast<ZScene*>(smf->ZScene.get()) : nullptr;
                           if (!z || z->Objects.boarding.empty() || !z->POB)
                               return "this place has no boarding point";
                           // Puts the player straight on the first boarding point instead of
                           // walking there. The frames after it let the scene notice and open the
                           // panel.
                           z->POB->setPosition(z->Objects.boarding[0]->position());
                           cx.frames(2);
                           Xuanfu* hud = Hud();
                           if (!hud || !hud->UIDukouOB || !hud->UIDukouOB->activeSelf())
                               return "the ferry panel did not open";
                           cx.Say("the ferry panel is open");
                           return {};
                       }};

ScriptCommand cmdCross{
    "cross", "cross PLACE", "take the open ferry panel's boat to a ferry and wait for the landing",
    [](ScriptContext& cx, const std::string& a) -> std::string {
        Xuanfu* hud = Hud();
        if (!hud || !hud->UIDukouOB || !hud->UIDukouOB->activeSelf()) return "the ferry panel is not open";
        auto* d = hud->UIDukouOB->GetComponent<UIDukou>();
        int zid = PlaceOf(a), target = -1;
        // Ferries have their own numbering, so the place is matched by scene name. With zid 0
        // nothing matches and target stays -1, which the next check reports.
        for (int i = 0; i < UIDukou::kCount; ++i)
            if (zid && UIDukou::DukouScene(UIDukou::DukouName(i)) == LinS::DD().DidianItoS.At(zid))
                target = i;
        if (target < 0 || !d || target >= static_cast<int>(d->DukouL.size()))
            return fmt::format("\"{}\" is no ferry", a);
        // The ferry where the player stands is recognised by its hidden entry in the list.
        if (!d->DukouL[target]->activeSelf()) return "that is the ferry where the player stands";
        // Both are read before the click, since pressing the button may already charge the fare.
        int day = CunD::JHTime, silver = CunD::PYinliang;
        if (std::string why = Click(d->DukouL[target]->FindChild("BtnCheng")); !why.empty()) return why;
        SceneMangerFun* smf = Hub();
        // The change of scene need not start with the click, and Settle would return after two
        // frames if nothing were loading. So this waits up to 10 s for the load to begin, and
        // Settle then waits for its end.
        for (int i = 0; i < 30 * 10 && smf && !smf->IsLoadingScene(); ++i) cx.frames(1);
        Settle(cx);
        cx.Say(fmt::format("crossed to {}: {} days, silver {} -> {}", SceneNow(), CunD::JHTime - day, silver,
                           CunD::PYinliang));
        return {};
    }};

ScriptCommand cmdExpectSilver{"expect-silver", "expect-silver N", "the player's silver must be N",
                              [](ScriptContext&, const std::string& a) -> std::string {
                                  // Compared as text, so the number must be written plainly:
                                  // "0100" does not match a silver of 100.
                                  if (std::to_string(CunD::PYinliang) != a)
                                      return fmt::format("the silver is {}, not {}", CunD::PYinliang, a);
                                  return {};
                              }};

ScriptCommand cmdExpectScene{"expect-scene", "expect-scene NAME", "the scene the player is in must be NAME",
                             [](ScriptContext&, const std::string& a) -> std::string {
                                 // Takes only the scene name, not the shown name that the travel
                                 // commands also accept. On the overworld that is the value of
                                 // damap::kOverworld.
                                 if (SceneNow() != a)
                                     return fmt::format("the scene is {}, not {}", SceneNow(), a);
                                 return {};
                             }};

}  // namespace
}  // namespace app
