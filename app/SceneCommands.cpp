// Headless commands in a place scene, driving the paths the player's mouse and keys drive:
// "persons" lists who stands here; "walk-to" walks the player to a point or a named object (a
// spot, a portal, an anchor, a person) as a click on the floor does; "click-person" clicks a
// person through the scene's camera, which opens his sheet; "click-spot" walks onto a fixed
// event spot and taps the prompt, which opens the spot's card; "talk" starts the first event of
// the open sheet and answers the dialogue until the event's outcome is applied.
#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ScriptRunner.h"
#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Ui.h"
#include "engine/UiDriver.h"
#include "persons/ZRen.h"
#include "scenes/SceneMangerFun.h"
#include "scenes/Xuanfu.h"
#include "scenes/ZScene.h"
#include "ui/character/EUIRen.h"
#include "ui/world/OnDuihua.h"
#include "ui/world/UIJiaohu.h"
#include "world/OnJieguo.h"

namespace app {
namespace {

// Reaches the live place scene through the scene hub. Null means there is no hub or the hub holds
// no place scene; the reason is then in why, and the commands below return that text as their own
// error. A non-null result also proves the hub exists, which is why later calls of
// SceneMangerFun::Find in those commands use it without a test.
ZScene* Place(std::string& why) {
    SceneMangerFun* smf = SceneMangerFun::Find();
    auto* z = smf && smf->ZScene ? static_cast<ZScene*>(smf->ZScene.get()) : nullptr;
    if (!z)
        why = "no place scene is live (use \"scene NAME\" first)";
    else if (!z->POB)
        why = "the place has no player actor";
    return z;
}

// Collects the persons that the commands can name, in the order the component search gives them.
// The filter keeps Npc figures only, drops those already marked destroyed, and drops those without
// a Ren, so callers may read r->Ren->Name and r->Ren->Zid without a test of their own.
std::vector<ZRen*> Persons(ZScene& z) {
    std::vector<ZRen*> out;
    for (ZRen* r : z.gameObject()->GetComponentsInChildren<ZRen>())
        if (r->MeRenType == ZERenType::Npc && r->Ren && !r->gameObject()->IsDestroyed()) out.push_back(r);
    return out;
}

// Joins the ids of the person's events with commas, skipping null entries: events 12 and 40 give
// "12,40", no events give an empty string. The text serves the reports only.
std::string Events(const ZRen& r) {
    std::string s;
    for (const auto& sj : r.Shijians)
        if (sj) s += (s.empty() ? "" : ",") + std::to_string(sj->Zid);
    return s;
}

/// A person by name, by "#id", or the first carrying one of "event:ID,ID..." ("event:any": any).
ZRen* FindPerson(ZScene& z, const std::string& sel) {
    std::vector<ZRen*> all = Persons(z);
    // The "event:" form is decided first, so a person whose name began with that prefix could not
    // be found by name.
    if (sel.rfind("event:", 0) == 0) {
        std::string list = sel.substr(6);
        std::vector<int> ids;
        std::stringstream in(list);
        // "event:7,3" gives the ids 7 and 3. The word "any" adds nothing to the list, so
        // "event:any" leaves it empty and the search below falls back to -1, while "event:any,7"
        // looks for 7 alone.
        for (std::string t; std::getline(in, t, ',');)
            if (t != "any") ids.push_back(std::atoi(t.c_str()));
        for (int id : ids.empty() ? std::vector<int>{-1} : ids)
            for (ZRen* r : all)
                for (const auto& sj : r->Shijians)
                    if (sj && (id == -1 || sj->Zid == id)) return r;
        return nullptr;
    }
    // Ids are compared as text, so "#12" finds person 12 but "#012" finds nobody. Where two
    // persons share a name, the first in the list is taken; the "#ID" form tells them apart.
    for (ZRen* r : all)
        if ((sel[0] == '#' && std::to_string(r->Ren->Zid) == sel.substr(1)) || r->Ren->Name == sel) return r;
    return nullptr;
}

// Searches depth first, testing an object before its children, so the first match in tree order
// wins when a name occurs twice. The root itself can match, and null means the whole subtree has
// no such name.
engine::GameObject* FindNamed(engine::GameObject* root, const std::string& name) {
    if (root->name() == name) return root;
    for (auto& ch : root->children())
        if (engine::GameObject* f = FindNamed(ch.get(), name)) return f;
    return nullptr;
}

/// Walks the player to p as a click on the floor does; false when he got stuck on the way.
bool WalkTo(ScriptContext& cx, ZScene& z, engine::Vec3 p, float near, std::string& report,
            const std::function<bool()>& there = nullptr) {
    // The scene plans the route and leaves its goal in WalkTarget; an empty WalkTarget right after
    // the call means no route was found, and no frame is stepped in that case.
    z.WalkTo(p);
    if (!z.WalkTarget) {
        report = "no way leads there";
        return false;
    }
    // a point inside an obstacle is reached at the free floor nearest it
    if (std::hypot(z.WalkTarget->x - p.x, z.WalkTarget->z - p.z) > near) p = *z.WalkTarget;
    // The position of the previous frame and the count of frames without progress, together the
    // test for a player who is stuck.
    engine::Vec3 last = z.POB->position();
    int still = 0;
    // At most 1800 frames are stepped, a minute of play at 30 frames a second, so a walk that
    // never arrives still gives control back to the script.
    for (int f = 0; f < 1800; ++f) {
        cx.frames(1);
        engine::Vec3 at = z.POB->position();
        float d = std::hypot(at.x - p.x, at.z - p.z);
        // Three things end the walk: the player is within near of the goal, the scene has dropped
        // its own target, or the caller's condition holds. The condition is tested after each
        // frame, so the walk stops on the first frame that meets it.
        if (d <= near || !z.WalkTarget || (there && there())) {
            // The movement is set to zero and both the target and the path are cleared, so no
            // remainder of the route carries the player on during the frames that the calling
            // command steps next.
            if (auto* actor = z.POB->GetComponent<ZRen>()) actor->Move({0, 0});
            z.WalkTarget.reset();
            z.WalkPath.clear();
            report = fmt::format("at ({:.1f}, {:.1f}) after {} frames", at.x, at.z, f + 1);
            // The scene may drop its target before the distance falls to near, so the result is
            // judged by the wider of near and kArrive with a margin of 0.05. A walk ended early by
            // the caller's condition can therefore return false, and such a caller has to judge
            // success by something else.
            return d <= std::max(near, ZScene::kArrive) + 0.05f;
        }
        // Any frame with a move of 0.001 or more in the floor plane sets the count back to zero,
        // so a short pause at a corner is forgiven. Only 31 frames in a row without progress,
        // about a second, count as stuck.
        still = std::hypot(at.x - last.x, at.z - last.z) < 0.001f ? still + 1 : 0;
        last = at;
        if (still > 30) break;
    }
    z.WalkTarget.reset();
    z.WalkPath.clear();
    engine::Vec3 at = z.POB->position();
    report = fmt::format("stopped at ({:.1f}, {:.1f})", at.x, at.z);
    return false;
}

// Prints one report line in which the persons are parted by "; ", each as name, id and event ids,
// such as "A #5 [12,40]; B #6 []". An empty place is no error: it reports 0 persons.
ScriptCommand cmdPersons{"persons", "persons", "list the persons standing in the place, with their events",
                         [](ScriptContext& cx, const std::string&) -> std::string {
                             std::string why;
                             ZScene* z = Place(why);
                             if (!z) return why;
                             std::vector<ZRen*> all = Persons(*z);
                             std::string s;
                             for (ZRen* r : all)
                                 s += fmt::format("{}{} #{} [{}]", s.empty() ? "" : "; ", r->Ren->Name,
                                                  r->Ren->Zid, Events(*r));
                             cx.Say(fmt::format("{} persons in {}: {}", all.size(), z->SceneName, s));
                             return {};
                         }};

// Tries the argument as coordinates first, then as a person, then as the name of any object below
// the scene, so a person hides an object of the same name. Failure to arrive is an error that
// stops the script.
ScriptCommand cmdWalkTo{"walk-to", "walk-to X Z | NAME",
                        "walk the player to a floor point or a named object (a person by name)",
                        [](ScriptContext& cx, const std::string& a) -> std::string {
                            std::string why;
                            ZScene* z = Place(why);
                            if (!z) return why;
                            engine::Vec3 p;
                            float near = ZScene::kArrive;
                            float x = 0, y = 0;
                            char extra = 0;
                            // The trailing %c catches surplus text. "3 4" converts exactly two
                            // values and is taken as a point; "3 4 5" or "3 4x" converts three and
                            // falls through to the search by name. The second number is the
                            // floor's z, though it is read into y.
                            if (std::sscanf(a.c_str(), "%f %f %c", &x, &y, &extra) == 2) {
                                p = {x, 0, y};
                            } else if (ZRen* r = FindPerson(*z, a)) {
                                p = r->gameObject()->position();
                                near = 1.0f;  // beside him, within his reach
                            } else if (engine::GameObject* ob = FindNamed(z->gameObject(), a)) {
                                p = ob->position();
                            } else {
                                return fmt::format("nothing named \"{}\" in {}", a, z->SceneName);
                            }
                            std::string report;
                            if (!WalkTo(cx, *z, p, near, report))
                                return fmt::format("could not reach {}: {}", a, report);
                            cx.Say(fmt::format("walked to {}: {}", a, report));
                            return {};
                        }};

// Feeds a real pointer position and button press into the engine's input, so the scene's own
// picking decides who was hit. The command then checks that the right person was picked and that
// the sheet is open.
ScriptCommand cmdClickPerson{
    "click-person", "click-person NAME | #ID | event:ID,..",
    "click a person through the scene's camera (his sheet opens)",
    [](ScriptContext& cx, const std::string& a) -> std::string {
        std::string why;
        ZScene* z = Place(why);
        if (!z) return why;
        ZRen* r = FindPerson(*z, a);
        if (!r) return fmt::format("nobody \"{}\" stands in {}", a, z->SceneName);
        engine::Camera* cam = engine::Camera::Main();
        if (!cam) return "the place has no camera";
        // the click aims at the figure's middle, where the player would
        engine::Vec3 s = cam->WorldToScreenPoint(r->gameObject()->position() + engine::Vec3{0, 1, 0});
        // A depth of zero or less means the point is not in front of the camera, where its x and y
        // would be meaningless. The other tests reject points outside the logical screen, since a
        // pointer there could not reach the figure.
        if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > engine::Input::kScreenWidth ||
            s.y > engine::Input::kScreenHeight)
            return fmt::format("{} is not on the screen", r->Ren->Name);
        SceneMangerFun* smf = SceneMangerFun::Find();
        auto* hud = smf->Xuanfu ? static_cast<Xuanfu*>(smf->Xuanfu.get()) : nullptr;
        cx.frames(2);  // a walking player clicks nobody: he stands first
        engine::Input::FeedPointer({s.x, s.y});
        // Press and release are each followed by a frame of their own. Without the frame between
        // them the scene would never run a frame with the button down.
        engine::Input::FeedButton(engine::PointerButton::Primary, true);
        cx.frames(1);
        engine::Input::FeedButton(engine::PointerButton::Primary, false);
        cx.frames(1);
        auto* sheet = smf->EUIRen ? smf->EUIRen->gameObject()->FindChild("JiaohuPanel") : nullptr;
        // An open sheet alone does not prove the click: the HUD's JiaohuOB must be this very
        // person's object, otherwise a figure standing in front took the click.
        if (!hud || hud->JiaohuOB.get() != r->gameObject() || !sheet || !sheet->activeSelf())
            return fmt::format("the click at ({:.0f}, {:.0f}) opened no sheet of {}", s.x, s.y, r->Ren->Name);
        cx.Say(fmt::format("clicked {} #{} at ({:.0f}, {:.0f}); his events: [{}]", r->Ren->Name, r->Ren->Zid,
                           s.x, s.y, Events(*r)));
        return {};
    }};

// Links three steps that each depend on the one before: the walk makes the HUD offer the spot's
// event, the offer brings up the prompt, and the prompt's button opens the card. Each failure
// names the step that was reached.
ScriptCommand cmdClickSpot{
    "click-spot", "click-spot NAME", "walk onto a fixed event spot and tap the prompt (its card opens)",
    [](ScriptContext& cx, const std::string& a) -> std::string {
        std::string why;
        ZScene* z = Place(why);
        if (!z) return why;
        engine::GameObject* spot = nullptr;
        for (engine::GameObject* s : z->Objects.spots)
            if (s->name() == a) spot = s;
        if (!spot) return fmt::format("no spot \"{}\" in {}", a, z->SceneName);
        SceneMangerFun* smf = SceneMangerFun::Find();
        auto* prompt = smf->UIJiaohu ? static_cast<UIJiaohu*>(smf->UIJiaohu.get()) : nullptr;
        // onto the spot until its prompt shows: walking on inside would let the prompt go again
        std::string report;
        auto* hud = smf->Xuanfu ? static_cast<Xuanfu*>(smf->Xuanfu.get()) : nullptr;
        if (!hud) return "the HUD is missing";
        // The result of the walk is ignored on purpose, since the condition may end it before the
        // spot's middle is reached. The prompt test below decides; the walk's report only goes
        // into the messages.
        WalkTo(cx, *z, spot->position(), 0.3f, report,
               [hud] { return hud->GDShijian && hud->GDShijian->Zid > 0; });
        cx.frames(2);
        if (!prompt || !prompt->IsPromptShown())
            return fmt::format("no prompt on the spot {} ({})", a, report);
        if (auto r = engine::UiDriver::Click("Xuanfu/UIJiaohu/GDJiaohuOB/BtnJiaohu"); !r.ok)
            return fmt::format("the prompt's button: {}", r.message);
        cx.frames(1);
        if (!prompt->GudingTS || !prompt->GudingTS->activeSelf()) {
            return fmt::format(
                "the spot's card did not open (the spot offers event {}, a person in reach: {})",
                hud->GDShijian ? hud->GDShijian->Zid : -1, hud->JiaohuOB ? "yes" : "no");
        }
        cx.Say(fmt::format("on {} ({}): the card shows {}", a, report, prompt->TGudingName->text));
        return {};
    }};

// Plays a whole event from the open sheet: it presses the event button, then steps frames and
// works the dialogue box until the outcome panel shows, confirms that panel and reports what
// changed. The same option number answers every choice in the dialogue.
ScriptCommand cmdTalk{
    "talk", "talk [OPTION]",
    "start the open sheet's first event and answer its dialogue (option number, default 0) until its "
    "outcome is applied",
    [](ScriptContext& cx, const std::string& a) -> std::string {
        SceneMangerFun* smf = SceneMangerFun::Find();
        if (!smf || !smf->EUIRen || !smf->EUIRen->gameObject()->activeSelf())
            return "no person's sheet is open";
        int option = a.empty() ? 0 : std::atoi(a.c_str());
        // The person is needed for the report only. If he cannot be read, the name becomes "?" and
        // the event id 0, and the button is still pressed.
        auto* ui = dynamic_cast<EUIRen*>(smf->EUIRen.get());
        ZRen* who = ui && ui->NowZRen ? ui->NowZRen.get() : nullptr;
        // The outcome may remove the person, so the final message tests this Ref instead of the
        // raw pointer. His name and event id are copied before the click for the same reason.
        engine::Ref<engine::GameObject> whoOb(who ? who->gameObject() : nullptr);
        std::string name = who && who->Ren ? who->Ren->Name : std::string("?");
        int eventId = who && !who->Shijians.empty() && who->Shijians[0] ? who->Shijians[0]->Zid : 0;
        // Day and silver are noted before the event starts, so that the report can set them
        // against the values after the outcome.
        int day0 = CunD::JHTime, silver0 = CunD::PYinliang;
        auto* jieguo = smf->Jieguo ? smf->Jieguo->gameObject() : nullptr;
        if (auto r = engine::UiDriver::Click("EUIRen/JiaohuPanel/ZhuBtn"); !r.ok)
            return fmt::format("the sheet's event button: {}", r.message);
        auto* box = smf->Duihua ? static_cast<OnDuihua*>(smf->Duihua.get()) : nullptr;
        int steps = 0, answers = 0;
        // The limit is 3000 frames, 100 seconds of play. Frames in which the dialogue box is
        // hidden count too, which leaves room for pauses before the dialogue opens and before the
        // outcome shows.
        for (int f = 0; f < 3000; ++f) {
            cx.frames(1);
            if (jieguo && jieguo->activeSelf()) break;
            if (!box || !box->gameObject()->activeSelf()) continue;
            // an option row of the shown layout, else the next line
            engine::GameObject* pick = nullptr;
            // The box has three option areas. activeInHierarchy leaves out an area whose parents
            // are hidden, even if its own flag is on.
            for (const auto& parent : {box->PXuanParent, box->NXuanParent, box->PangbaiXuanParent})
                if (parent && parent->activeInHierarchy()) {
                    std::vector<engine::GameObject*> rows;
                    // Hidden rows are skipped, so the option number counts visible rows from 0. It
                    // is clamped to them: with three rows, option 5 picks row 2 and option -1
                    // picks row 0.
                    for (int i = 0; i < parent->childCount(); ++i)
                        if (parent->child(i)->activeSelf()) rows.push_back(parent->child(i));
                    if (!rows.empty())
                        pick = rows[static_cast<size_t>(std::clamp<int>(option, 0, rows.size() - 1))];
                }
            // Acts on frames 9, 19, 29 and so on, at most 300 times in the whole run. The rows are
            // gathered anew in each frame, so a click goes to a row that exists now.
            if (f % 10 != 9) continue;  // a line is read before the next
            if (pick) {
                if (auto* b = pick->GetComponent<engine::UiButton>()) b->Click();
                ++answers;
            } else if (engine::GameObject* next = box->gameObject()->FindChild("BtnNext")) {
                if (auto* b = next->GetComponent<engine::UiButton>()) b->Click();
                ++steps;
            }
        }
        if (!jieguo || !jieguo->activeSelf())
            return fmt::format("the event reached no outcome ({} lines, {} answers)", steps, answers);
        auto* oj = static_cast<OnJieguo*>(smf->Jieguo.get());
        // The outcome is confirmed by a direct call, and two frames pass before the day, the
        // silver and the person's presence are read for the report.
        oj->BtnConfirm();
        cx.frames(2);
        cx.Say(fmt::format(
            "event {} with {}: the outcome is applied after {} lines and {} answers; day {} -> {}, "
            "silver {} -> {}; {} {}",
            eventId, name, steps, answers, day0, CunD::JHTime, silver0, CunD::PYinliang, name,
            whoOb ? "still stands" : "has left"));
        return {};
    }};

// Needs only the hub, not a live place scene. It does not wait for the change to finish: success
// means the hub says it is loading after one frame, and later commands must step the remaining
// frames.
ScriptCommand cmdSceneStart{"scene-start", "scene-start NAME",
                            "ask the hub for a scene change and step one frame, leaving the loading panel up",
                            [](ScriptContext& cx, const std::string& a) -> std::string {
                                SceneMangerFun* smf = SceneMangerFun::Find();
                                if (!smf) return "the hub is missing (use \"scene NAME\" first)";
                                smf->LoadScene(a);
                                cx.frames(1);
                                if (!smf->IsLoadingScene()) return fmt::format("no change to {} began", a);
                                return {};
                            }};

ScriptCommand cmdExpectStanding{
    "expect-standing", "expect-standing NAME | #ID | event:ID,.. yes|no",
    "whether such a person stands in the place", [](ScriptContext&, const std::string& a) -> std::string {
        std::string why;
        ZScene* z = Place(why);
        if (!z) return why;
        // Splits at the last space, so a selector may hold spaces itself: "A B no" asks whether "A
        // B" is absent. Without a space the answer defaults to yes, so "#12" means "#12 yes". A
        // name with a space needs the word spelled out, as "A B" alone would take "B" for the
        // answer and be refused.
        size_t cut = a.find_last_of(' ');
        std::string sel = cut == std::string::npos ? a : a.substr(0, cut);
        std::string want = cut == std::string::npos ? "yes" : a.substr(cut + 1);
        if (want != "yes" && want != "no") return "needs yes or no at the end";
        bool stands = FindPerson(*z, sel) != nullptr;
        if (stands != (want == "yes"))
            return fmt::format("{} {}", sel, stands ? "stands here" : "stands nowhere here");
        return {};
    }};

// The friendship an event's outcome gave is kept by person id, also for a person who has left
ScriptCommand cmdExpectFriendship{"expect-friendship", "expect-friendship #ID N",
                                  "the player's friendship with the person of that id must be N",
                                  [](ScriptContext&, const std::string& a) -> std::string {
                                      // The leading # is optional: "#12 5" and "12 5" both read id
                                      // 12 and value 5. No place scene is needed.
                                      std::istringstream in(a[0] == '#' ? a.substr(1) : a);
                                      int zid = 0, want = 0;
                                      if (!(in >> zid >> want)) return "needs a person id and a number";
                                      // A person without an entry counts as friendship 0, so "#12
                                      // 0" holds for someone the player never dealt with.
                                      const int* has = CunD::PYouhaoDic.Find(zid);
                                      int now = has ? *has : 0;
                                      if (now != want)
                                          return fmt::format("the friendship with #{} is {}, not {}", zid,
                                                             now, want);
                                      return {};
                                  }};

}  // namespace
}  // namespace app
