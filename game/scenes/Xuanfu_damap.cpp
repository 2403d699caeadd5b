// The HUD's travel map: the place buttons, the destination card with the trip's days, the icon
// moving along the dotted route, the travel days with their road-robber checks, the arrival; the
// overworld's place card; the ferry panel opened at a boarding point.
#include <algorithm>
#include <cmath>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/SQLiteHelper.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "engine/Ui.h"
#include "persons/FRen.h"
#include "scenes/DamapLayout.h"
#include "scenes/OnDamapDian.h"
#include "scenes/SceneMangerFun.h"
#include "scenes/UIDukou.h"
#include "scenes/Xuanfu.h"
#include "world/ShijianManger.h"

using engine::Color;
using engine::GameObject;
using engine::TextAlign;
using engine::Vec2;
using engine::ui::Place;
namespace ui = engine::ui;

// Resolves the button's place from MeZid, which BuildDamap sets before the map is first shown. The
// scene name and the record are kept together or not at all: if either is missing, MeS stays empty
// and InitDamap leaves the button out of the lookup.
void OnDamapDian::Awake() {
    SMF = SceneMangerFun::Find();
    LinS& dd = LinS::DD();
    const std::string* scene = dd.DidianItoS.Find(MeZid);
    const Sp<DMapDidian>* record = dd.PreMapDidianDic.Find(MeZid);
    if (scene && record && *record) {
        MeS = *scene;
        MeDidianCS = *record;
    } else {
        MeS.clear();
        MeDidianCS = nullptr;
    }
}

// SMF holds the HUD through its interface, so the cast reaches the travel-map handler.
// JieshouDamapDian then decides whether the click counts.
void OnDamapDian::BtnMe() {
    engine::Sound::Play("Button2", "UI");
    if (SMF && SMF->Xuanfu)
        if (auto* xf = dynamic_cast<Xuanfu*>(SMF->Xuanfu.get())) xf->JieshouDamapDian(MeZid);
}

namespace {

// paper tones of the travel map
const Color kPaper = Color::Rgb255(226, 208, 168);
const Color kInk = Color::Rgb255(72, 52, 34);
const Color kFrame = Color::Rgb255(54, 42, 30);
const Color kGold = Color::Rgb255(236, 214, 160);
constexpr int kDots = 90;       ///< dots of the route line
constexpr float kDotStep = 22;  ///< layout units between two dots

// A look that matches none of the three names, including an empty one, gets the hills' tone.
Color LookColour(const std::string& look) {
    if (look == "water") return Color::Rgb255(150, 178, 184);
    if (look == "tree") return Color::Rgb255(150, 170, 118);
    if (look == "rock") return Color::Rgb255(196, 172, 128);
    return Color::Rgb255(170, 148, 110);  // hills
}

// Null for a null object or one without a UiRect, so callers test the result before moving
// anything.
engine::UiRect* RectOf(GameObject* o) { return o ? o->GetComponent<engine::UiRect>() : nullptr; }

void SetShown(const engine::Ref<GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

// The position is relative to the middle of the paper, the origin shared by the buttons, the icon
// and the route line. A null button gives (0, 0), which is that middle.
Vec2 Xuanfu::dianPos(const OnDamapDian* d) const {
    auto* r = d ? RectOf(d->gameObject()) : nullptr;
    return r ? r->anchoredPosition : Vec2{};
}

// Goes from id to scene name to button, so it finds nothing until InitDamap has filled DamapZhiD.
// The pointer is borrowed from the button's object and must not be deleted.
OnDamapDian* Xuanfu::dianOf(int zid) const {
    const std::string* scene = LinS::DD().DidianItoS.Find(zid);
    if (!scene) return nullptr;
    OnDamapDian* const* d = DamapZhiD.Find(*scene);
    return d ? *d : nullptr;
}

// Order matters in here: siblings made later are drawn over earlier ones, and the map is switched
// off before its buttons get their components. The handlers below rely on the controls kept in the
// fields and mostly test them for null, because the early return leaves them unset.
void Xuanfu::BuildDamap() {
    // a game whose database did not load goes no further than the message that says so
    if (!SQLiteHelper::PreloadProblem().empty()) return;
    GameObject* xf = gameObject();
    auto* frame = ui::Image("DaMapOB", xf, Place::Fill(), kFrame);
    // the whole screen: the HUD is put away while the map is open, and the place must not show
    // through anywhere
    GameObject* map = frame->gameObject();
    map->SetActive(false);  // the buttons wake at the first opening, when the places are known
    DaMapOB = map;
    ui::Text("TDamapTitle", map, Place::At({0.5f, 1}, {-120, -44}, {300, 60}), "江湖地图", 40,
             TextAlign::MiddleCenter)
        ->color = kGold;
    TMapTime = ui::Text("TMapTime", map, Place::At({0, 1}, {40, -44}, {460, 56}), "", 30);
    TMapTime->color = kGold;
    ui::Button("BtnCloseDamap", map, Place::At({1, 1}, {-110, -44}, {160, 56}), "关闭")
        ->onClick.AddListener(this, &Xuanfu::BtnCloseDamap);

    auto* paper = ui::Image("MapPaper", map, Place::At({0, 0}, {24, 24}, {1640, 940}), kPaper);
    GameObject* p = paper->gameObject();
    // the land: the overworld's mountains, lakes and forests, drawn behind the places
    GameObject* land = ui::Node("Dimao", p, Place::At({0.5f, 0.5f}, {}, {0, 0}));
    // Without an overworld description the paper simply stays bare; the places do not depend on
    // it.
    if (auto world = damap::Description(damap::kOverworld))
        for (const auto& o : world->obstacles) {
            // One overworld unit is 15 layout units, and the size is the obstacle's diameter. A
            // radius of 3 gives 90; a radius of 2 would give 60 and is raised to 72 so that the
            // name has room.
            float size = std::max(o.shape.radius * 2 * 15, 72.0f);
            // The overworld's x is shifted by 1.75 before scaling, so a centre at (11.75, 10)
            // lands at (150, 150) from the middle of the paper.
            Vec2 at{(o.shape.center.x - 1.75f) * 15, o.shape.center.y * 15};
            auto* img =
                ui::Image(o.name, land, Place::At({0.5f, 0.5f}, at, {size, size}), LookColour(o.look));
            ui::Text("TName", img->gameObject(), Place::Fill(), o.name, 20, TextAlign::MiddleCenter)->color =
                Color::Rgb255(96, 78, 56);
        }
    // A node without size at the middle of the paper: everything under it is placed by its offset
    // from that middle, which lets positions be copied between buttons, icon and route.
    GameObject* dians = ui::Node("Dians", p, Place::At({0.5f, 0.5f}, {}, {0, 0}));
    // the route first, so that the buttons and the icon are drawn over it
    GameObject* line = ui::Node("MapLineImg", dians, Place::At({0.5f, 0.5f}, {}, {0, 0}));
    // The dots are made once and reused for each route; ShowMapXuxian only moves, shows and hides
    // them. It walks the children by index, so nothing else should be added under this node.
    for (int i = 0; i < kDots; ++i)
        ui::Image("Dot" + std::to_string(i), line, Place::At({0.5f, 0.5f}, {}, {8, 8}),
                  Color::Rgb255(150, 40, 30));
    line->SetActive(false);
    MapLineImg = line;
    // Place ids start at 1 and the positions at index 0, so place 1 reads at[0]. The table needs
    // at least kPlaceCount entries.
    const auto& at = damap::MapPositions();
    for (int zid = 1; zid <= damap::kPlaceCount; ++zid) {
        const std::string* scene = LinS::DD().DidianItoS.Find(zid);
        // A place without a scene, or a scene without a name, still gets its button, labelled with
        // a question mark.
        std::string name = scene ? ZFun::GO().GetSceneName(*scene) : std::string();
        auto* b = ui::Button("Dian" + std::to_string(zid), dians,
                             Place::At({0.5f, 0.5f}, at[static_cast<size_t>(zid - 1)], {112, 44}),
                             name.empty() ? "？" : name);
        if (auto* img = b->gameObject()->GetComponent<engine::UiImage>())
            img->color = Color::Rgb255(120, 84, 52);
        if (auto* t = b->gameObject()->GetComponentInChildren<engine::UiText>()) {
            t->gameObject()->GetComponent<engine::UiRect>()->Fill(2);  // four characters on one line
            t->fontSize = 20;
            t->alignment = TextAlign::MiddleCenter;
            t->color = Color::Rgb255(250, 238, 210);
        }
        auto* d = b->gameObject()->AddComponent<OnDamapDian>();
        // Set while the map is still inactive, because Awake looks the place up by this id when
        // the map first opens.
        d->MeZid = zid;
        b->onClick.AddListener(d, &OnDamapDian::BtnMe);
        DMDianL.emplace_back(d);
    }
    // The node marks the spot itself and is what the trip moves; the visible badge hangs 40 units
    // above it, so it does not cover the name of the place it stands on.
    GameObject* icon = ui::Node("DMRenIconTS", dians, Place::At({0.5f, 0.5f}, {}, {0, 0}));
    auto* mark =
        ui::Image("Icon", icon, Place::At({0.5f, 0.5f}, {0, 40}, {44, 44}), Color::Rgb255(176, 40, 32));
    ui::Text("TIcon", mark->gameObject(), Place::Fill(), "侠", 26, TextAlign::MiddleCenter)->color = kGold;
    DMRenIconTS = icon;

    // the destination card, in the column right of the map
    auto* card =
        ui::Image("DMShowOB", map, Place::At({1, 0}, {-24, 24}, {440, 940}), Color::Rgb255(70, 56, 40));
    GameObject* c = card->gameObject();
    // y is the distance down from the card's top edge; it is negated because layout y grows
    // upwards. The text starts empty and ShowDamapDian fills it.
    auto row = [&](const char* name, float y, float h, int size, TextAlign align = TextAlign::MiddleLeft) {
        auto* t = ui::Text(name, c, Place::At({0.5f, 1}, {0, -y}, {392, h}), "", size, align);
        t->color = kGold;
        return engine::Ref<engine::UiText>(t);
    };
    TDMName = row("TDMName", 30, 64, 40, TextAlign::MiddleCenter);
    TDMMiaoshu = row("TDMMiaoshu", 120, 260, 26, TextAlign::UpperLeft);
    auto label = [&](const char* name, const char* text, float y) {
        ui::Text(name, c, Place::At({0, 1}, {40, -y}, {120, 50}), text, 28)->color = kGold;
    };
    // Shares its y with the label of the same row, and starts at 170, just past the label's span
    // of 40 to 160.
    auto value = [&](const char* name, float y) {
        auto* t = ui::Text(name, c, Place::At({0, 1}, {170, -y}, {250, 50}), "", 28);
        t->color = Color::White();
        return engine::Ref<engine::UiText>(t);
    };
    label("LQi", "起点", 420);
    TDMQi = value("TDMQi", 420);
    label("LZhong", "终点", 480);
    TDMZhong = value("TDMZhong", 480);
    label("LQing", "轻功", 540);
    TDMQing = value("TDMQing", 540);
    label("LTime", "路程", 600);
    TDMTime = value("TDMTime", 600);
    ui::Button("BtnDMYes", c, Place::At({0.5f, 0}, {-100, 80}, {170, 64}), "启程")
        ->onClick.AddListener(this, &Xuanfu::BtnDMYes);
    ui::Button("BtnDMNo", c, Place::At({0.5f, 0}, {100, 80}, {170, 64}), "取消")
        ->onClick.AddListener(this, &Xuanfu::BtnDMNo);
    c->SetActive(false);
    DMShowOB = c;

    // the overworld's place card, low in the middle of the screen
    auto* info = ui::Image("MapDidianTS", xf, Place::At({0.5f, 0}, {0, 200}, {760, 300}),
                           Color::Rgb255(46, 38, 30, 240));
    // Parented to the HUD root and not to the map, so this card can be shown while the travel map
    // is closed.
    GameObject* i = info->gameObject();
    TMapDDName =
        ui::Text("TMapDDName", i, Place::At({0.5f, 1}, {0, -40}, {700, 56}), "", 36, TextAlign::MiddleCenter);
    TMapDDName->color = kGold;
    TMapDDMiaoshu = ui::Text("TMapDDMiaoshu", i, Place::At({0.5f, 1}, {0, -110}, {700, 100}), "", 26,
                             TextAlign::UpperLeft);
    ui::Button("BtnMapEnter", i, Place::At({0.5f, 0}, {-120, 24}, {200, 60}), "进入")
        ->onClick.AddListener(this, &Xuanfu::BtnMapEnter);
    ui::Button("BtnCloseMapDidianInfo", i, Place::At({0.5f, 0}, {120, 24}, {200, 60}), "离开")
        ->onClick.AddListener(this, &Xuanfu::BtnCloseMapDidianInfo);
    i->SetActive(false);
    MapDidianTS = i;

    // Ties the end of a robber battle back to the trip. MapJiefei pauses the trip and sets the
    // same fight type; without this receiver nothing here would resume or cancel the paused
    // movement.
    if (SMF) SMF->SetFightReceiver(ZECFFightType::MapGuai, [this](bool isPWin) { MapGoOn(isPWin); });
}

// ---- Opening, the buttons and the card ----

void Xuanfu::ShowDaMap() {
    // A trip under way (also one a robber battle holds) goes to its end first: opening the map
    // again would restart the trip's counters under a moving icon and start a second trip.
    if (IsTripOn()) {
        engine::Log::Info("Xuanfu: the travel map stays as it is while a trip runs");
        return;
    }
    if (!DaMapOB) return;
    // Must come before InitDamap: activating the map wakes the buttons, and only then do they know
    // their scene names.
    DaMapOB->SetActive(true);
    SetShown(MapLineImg, false);
    IsDamapMoving = false;
    DamapMoveTF = 0;
    DamapDayCount = 0;
    // Filled at the first opening and kept afterwards, since the buttons stay the same.
    if (DamapZhiD.Empty()) InitDamap();
    LinS& dd = LinS::DD();
    OnDamapDian* at = nullptr;
    // The start is the current scene if it has a button, otherwise the last scene, otherwise
    // Yangzhou as place 1. The button and NowDamapDianZid are chosen together, because the icon is
    // drawn at one and the distance is measured from the other.
    if (OnDamapDian* const* d = dd.NowSceneString.empty() ? nullptr : DamapZhiD.Find(dd.NowSceneString)) {
        at = *d;
        NowDamapDianZid = dd.DidianStoZid.GetOr(dd.NowSceneString, 1);
    } else if (OnDamapDian* const* l = CunD::LastScene.empty() ? nullptr : DamapZhiD.Find(CunD::LastScene)) {
        at = *l;
        NowDamapDianZid = dd.DidianStoZid.GetOr(CunD::LastScene, 1);
    } else {
        at = DamapZhiD.GetOr("CJYangzhou", nullptr);
        NowDamapDianZid = 1;
    }
    if (auto* r = RectOf(DMRenIconTS.get()); r && at) r->anchoredPosition = dianPos(at);
    if (DMShowOB) DMShowOB->SetActive(false);
    ReMapTime();
}

// Buttons without a resolved place are skipped, and if two share a scene the first in layout order
// keeps it.
void Xuanfu::InitDamap() {
    for (auto& d : DMDianL)
        if (d && !d->MeS.empty() && !DamapZhiD.ContainsKey(d->MeS)) DamapZhiD.Add(d->MeS, d.get());
}

// The text is a snapshot, so it is rewritten when the map opens and again when a robber battle
// returns to it.
void Xuanfu::ReMapTime() {
    if (TMapTime) TMapTime->text = ZFun::GO().TimeIToS(CunD::JHTime);
}

void Xuanfu::BtnCloseDamap() {
    engine::Sound::Play("Button1", "UI");
    // The map cannot be closed under a moving icon; the click sound is still heard.
    if (IsDamapMoving) return;
    SetShown(DaMapOB, false);
}

// Clicks on the place where the icon stands and clicks during movement are dropped, so the
// destination cannot change under a running trip.
void Xuanfu::JieshouDamapDian(int zid) {
    if (zid != NowDamapDianZid && !IsDamapMoving) ShowDamapDian(zid);
}

// Takes the smallest of three limits. For distance 600 the distance alone gives 4 days. Lightness
// 100 gives a speed of 130 and 600 / 130 = 4, so still 4; lightness 200 gives 260 and 2 days. A
// distance of 375 is 2.5 and rounds to 2, while 60 rounds to 0, which callers must raise to 1
// themselves.
int Xuanfu::TravelDays(float distance, int qing) {
    // halves go to the even neighbour (the default rounding mode)
    int a = static_cast<int>(std::nearbyint(distance / 150.0f));
    // The floor of 10 keeps the division below valid at lightness 0; the ceiling of 300 is reached
    // from lightness 231.
    float v = std::clamp(1.3f * static_cast<float>(qing), 10.0f, 300.0f);
    int b = static_cast<int>(distance / v);
    if (b < 1) b = 1;
    return std::min({a, b, 5});
}

void Xuanfu::ShowDamapDian(int zid) {
    LinS& dd = LinS::DD();
    if (!dd.DidianItoS.ContainsKey(zid) || !dd.PreMapDidianDic.ContainsKey(zid)) return;
    OnDamapDian* d = dianOf(zid);
    OnDamapDian* s = dianOf(NowDamapDianZid);
    if (!d || !s) return;
    // Written only once both ends have a button. BtnDMYes and damapDaoda read the destination from
    // here, so it has to stay unchanged until the arrival.
    dd.DamapToDianID = zid;
    if (DMShowOB) DMShowOB->SetActive(true);
    // Person 0 is the player. If he is missing, lightness counts as 0 and the card still opens.
    const Sp<DRen>* p = CunD::RenDic.Find(0);
    int qing = p && *p ? (*p)->Qing : 0;
    auto name = [](OnDamapDian* o) { return o->MeDidianCS ? o->MeDidianCS->Name : std::string(); };
    if (TDMName) TDMName->text = name(d);
    if (TDMMiaoshu) TDMMiaoshu->text = d->MeDidianCS ? d->MeDidianCS->Miaoshu : std::string();
    if (TDMQi) TDMQi->text = name(s);
    if (TDMZhong) TDMZhong->text = name(d);
    if (TDMQing) TDMQing->text = std::to_string(qing);
    float dist = (dianPos(d) - dianPos(s)).Length();
    // The card shows what the trip will charge: a hop that rounds to no day is still a day's trip.
    DMNeedTime = std::clamp(TravelDays(dist, qing), 1, 10);
    if (TDMTime) TDMTime->text = std::to_string(DMNeedTime) + "天";
}

// Only hides the card; the chosen destination stays stored until another place is clicked.
void Xuanfu::BtnDMNo() {
    engine::Sound::Play("Button2", "UI");
    SetShown(DMShowOB, false);
}

// Moves the line's node to the start and lays the dots out from there along the direction of
// travel. A route of 300 units shows 300 / 22 = 13 dots, the last at 286.
void Xuanfu::ShowMapXuxian(Vec2 chufa, Vec2 target) {
    if (!MapLineImg) return;
    MapLineImg->SetActive(true);
    if (auto* r = RectOf(MapLineImg.get())) r->anchoredPosition = chufa;
    Vec2 dir = target - chufa;
    float length = dir.Length();
    // A route straight to the right gives 270 and one straight up gives 360. The dots follow the
    // unit vector below, not this angle.
    MapLineAngle = std::atan2(dir.y, dir.x) * 57.29578f + 270;
    // Two places at the same spot give length 0; the guard avoids dividing by it, and no dot is
    // shown.
    Vec2 unit = length > 0 ? dir * (1 / length) : Vec2{};
    int shown = static_cast<int>(length / kDotStep);
    int i = 0;
    for (const auto& child : MapLineImg->children()) {
        GameObject* dot = child.get();
        // Dot 0 would lie on the start itself and stays hidden. At most 89 dots show, so a route
        // longer than 1958 units is dotted only that far.
        bool on = i > 0 && i <= shown && i < kDots;
        dot->SetActive(on);
        if (auto* r = RectOf(dot); on && r) r->anchoredPosition = unit * (kDotStep * static_cast<float>(i));
        ++i;
    }
}

// Starts the trip that ShowDamapDian prepared. Two things then run side by side: the tween moves
// the icon and ends in damapDaoda, while damapStep counts the days and checks for robbers.
void Xuanfu::BtnDMYes() {
    engine::Sound::Play("Button2", "UI");
    SetShown(DMShowOB, false);
    LinS& dd = LinS::DD();
    if (IsTripOn()) return;  // one trip at a time
    if (NowDamapDianZid == dd.DamapToDianID) return;
    OnDamapDian* s = dianOf(NowDamapDianZid);
    OnDamapDian* d = dianOf(dd.DamapToDianID);
    if (!s || !d || !DMRenIconTS) return;
    // Also keeps the division by DMNeedTime below away from zero.
    DMNeedTime = std::clamp(DMNeedTime, 1, 10);
    ShowMapXuxian(dianPos(s), dianPos(d));
    _damapNowF = 0;
    // Reset here as well as in ShowDaMap, because after a lost battle the map stays open and a new
    // trip can start without reopening it. _mapFailCount is left alone: it runs on across trips
    // until an arrival.
    DamapDayCount = 0;
    IsDamapMoving = true;
    _JifeiCount = 0;
    float t = static_cast<float>(DMNeedTime) * 1.8f;
    // Days are spaced a little tighter than the movement, so the last check falls before the
    // arrival. Three days move for 5.4 s with a check each 1.44 s, the last at about 4.32 s; a
    // single day moves for 1.8 s and is checked at 1.35 s.
    DamapMoveTF = DMNeedTime == 1 ? 0.75f * t : 0.8f * t / static_cast<float>(DMNeedTime);
    auto* icon = RectOf(DMRenIconTS.get());
    // The tween's callbacks hold this reference and test it on each call instead of keeping the
    // bare pointer.
    engine::Ref<engine::UiRect> r(icon);
    MapTweener = engine::Tweens::To<Vec2>(
                     engine::TweenTarget(icon), [r] { return r ? r->anchoredPosition : Vec2{}; },
                     [r](Vec2 v) {
                         if (r) r->anchoredPosition = v;
                     },
                     dianPos(d), t)
                     .SetEase(engine::Ease::Linear)
                     .OnComplete([this] { damapDaoda(); });
}

// ---- The trip ----

void Xuanfu::damapStep(float dt) {
    // Finishes an arrival that damapDaoda put off, once the battle is over.
    if (_arrivalWaits && !LinS::DD().IsInFight) {
        _arrivalWaits = false;
        damapDaoda();
        return;
    }
    if (!IsDamapMoving || DamapDayCount >= DMNeedTime) return;
    _damapNowF += dt;
    if (_damapNowF < DamapMoveTF) return;
    // The surplus over the interval is dropped, so one call passes at most one day.
    _damapNowF = 0;
    ++DamapDayCount;
    // After three lost battles without an arrival the checks stop, so the player can reach a
    // destination; the arrival sets the count back to 0.
    if (_mapFailCount <= 2) MapJiefei();
}

void Xuanfu::damapDaoda() {
    LinS& dd = LinS::DD();
    // a battle that is up (one the trip did not start) ends first; the arrival follows it
    if (dd.IsInFight) {
        // The tween is already complete at this point, so this flag is what keeps IsTripOn true
        // and blocks a second trip until damapStep retries.
        _arrivalWaits = true;
        return;
    }
    IsDamapMoving = false;
    SetShown(MapLineImg, false);
    SetShown(DaMapOB, false);
    _mapFailCount = 0;
    // The whole trip is charged here in one call, before the new scene loads. DamapDayCount only
    // paced the robber checks.
    if (SMF && SMF->ShijianManger) SMF->ShijianManger->AddDayMap(DMNeedTime);
    const std::string* scene = dd.DidianItoS.Find(dd.DamapToDianID);
    if (SMF && scene) SMF->LoadScene(*scene);
}

namespace {

// The robbers by strength: the person copied (a shadow of a fixed person of the world).
int RobberOf(int f) {
    // Strengths outside 0 to 7 use the nearest end: 5 gives person 198, and 8 or more gives 151.
    static const int kRobber[] = {162, 162, 162, 168, 168, 198, 198, 151};
    return kRobber[std::clamp(f, 0, 7)];
}

// Turns an entry that holds a null person into a plain null, so callers need only one test.
const Sp<DRen>* Person(int id) {
    const Sp<DRen>* r = CunD::RenDic.Find(id);
    return r && *r ? r : nullptr;
}

// The allies a player may get on the road: good friends (the five best above 200), then the sect
// brothers who like him enough. Leaves CunD::PYouhaoDic ordered by friendship, highest first.
std::vector<int> AllyCandidates(int chapter) {
    std::vector<std::pair<int, int>> byFriendship;
    for (const auto& [id, v] : CunD::PYouhaoDic) byFriendship.emplace_back(id, v);
    std::stable_sort(byFriendship.begin(), byFriendship.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    // Refilled in sorted order, because the loop below takes the first five matches as the best
    // friends. The sort is stable, so equal friendships keep their previous order.
    engine::Dic<int, int> ordered;
    for (const auto& [id, v] : byFriendship) ordered.Add(id, v);
    CunD::PYouhaoDic = std::move(ordered);
    std::vector<int> out;
    int friends = 0;
    for (const auto& [id, v] : CunD::PYouhaoDic) {
        if (friends >= 5) break;
        // Friendship of exactly 200 is not enough. The player himself and ids without a person are
        // passed over and do not use up one of the five places.
        if (v > 200 && id != 0 && CunD::RenDic.ContainsKey(id)) {
            out.push_back(id);
            ++friends;
        }
    }
    const Sp<DRen>* p = Person(0);
    if (!p) return out;
    const Sp<DMenpai>* sect = nullptr;
    // Up to chapter 2 the player's current sect counts; from chapter 3 only a sect of his own
    // does, and otherwise the friends are the only candidates.
    if (chapter <= 2)
        sect = CunD::MenpaiDic.Find((*p)->Menpai);
    else if ((*p)->Menpai == ZEMenpai::Player)
        sect = CunD::MenpaiDic.Find(ZEMenpai::Player);
    if (sect && *sect)
        for (int id : (*sect)->RenZidList) {
            if (id == 0) continue;
            const int* yh = CunD::PYouhaoDic.Find(id);
            const Sp<DRen>* r = Person(id);
            // The bar rises with quality: a quality value of 3 needs 3 * 20 + 50 = 110, and
            // exactly 110 is enough. Someone with no friendship entry is not considered.
            if (yh && r && *yh >= 20 * static_cast<int>((*r)->Pinzhi) + 50) out.push_back(id);
        }
    return out;
}

}  // namespace

// Draws against a threshold t and, on a hit, stops the trip and starts a battle whose result comes
// back through MapGoOn. The checks that can still call it off come before the trip is touched, so
// a quiet day leaves the movement running.
void Xuanfu::MapJiefei() {
    LinS& dd = LinS::DD();
    ZFun& z = ZFun::GO();
    int r = engine::Random::Range(0, 100);
    int m = z.GetAllYue();
    int c = z.GetZhangI();
    int t = 13, f = c;
    // The first condition wins when both are set. The second scales with the chapter: chapter 3
    // gives t = 4 * 3 + 15 = 27 and strength 5, against 13 and 3 on an ordinary trip.
    if (dd.QingbaoToMenpai != ZEMenpai::None) {
        t = m <= 6 ? 25 : 35;
        f = m <= 6 ? 3 : 5;
    } else if (dd.YunbiaoToMenpai != ZEMenpai::None) {
        t = 4 * c + 15;
        f = c + 2;
    }
    // A draw equal to t still means robbers. The counter allows two battles per trip.
    if (r > t || _JifeiCount > 1) return;
    const Sp<DRen>* player = Person(0);
    // Without the robber's person (a world that lost him) the first robbers' person stands in;
    // without either the road is quiet that day: nobody fights an empty copy.
    const Sp<DRen>* k = Person(RobberOf(f));
    if (!k) {
        engine::Log::Warn("Xuanfu: no person {} for the robbers; person 162 stands in", RobberOf(f));
        k = Person(RobberOf(1));
    }
    if (!k || !player) {
        engine::Log::Warn("Xuanfu: no robber (or no player) to fight; the road stays quiet");
        return;
    }
    // Paused and not killed, so that a win can continue from the same spot and IsTripOn stays true
    // during the battle.
    MapTweener.Pause();
    IsDamapMoving = false;
    SetShown(DaMapOB, false);
    // Both fighter lists are cleared first so that nobody from an earlier battle joins. The player
    // goes in first, followed by at most one ally drawn at random.
    dd.PRenList.clear();
    dd.PRenList.push_back(*player);
    std::vector<int> allies = AllyCandidates(c);
    if (!allies.empty())
        dd.PRenList.push_back(
            CunD::RenDic.At(allies[static_cast<size_t>(engine::Random::PickIndex(allies.size()))]));
    dd.DRenList.clear();
    // The robber is a scaled copy, so the person he is modelled on is not the one who fights.
    // Strength 3 gives a factor of 1.0 and strength 5 gives 1.2; the factor uses the strength
    // before RobberOf limits it.
    Sp<DRen> robber = FRen::GO().CopyRen(**k, static_cast<float>(f) * 0.1f + 0.7f);
    dd.DRenList.push_back(robber);
    // Kept for MapGoOn, which sets the silver by it.
    _jfNandu = f;
    if (SMF) SMF->Tishi("行路途中遭遇劫匪【" + robber->Name + "】", ZETishiType::Zhongyao);
    ++_JifeiCount;
    // Set before the battle loads, and must match the type registered in BuildDamap for the result
    // to reach MapGoOn.
    dd.CFFightType = ZECFFightType::MapGuai;
    if (SMF) SMF->LoadFightScene();
}

// A win pays silver and resumes the same trip with its remaining days; a loss calls the trip off
// and leaves the map open at the starting place.
void Xuanfu::MapGoOn(bool isPWin) {
    SetShown(DaMapOB, true);
    if (isPWin) {
        // The draw is multiplied by the strength, so robbers of strength 3 leave between 21 and 42
        // silver.
        int s = engine::Random::Closed(7, 14) * _jfNandu;
        CunD::PYinliang += s;
        if (SMF) SMF->Tishi("劫匪夺路而逃，落下了银两" + std::to_string(s), ZETishiType::Zhongyao);
        RefreshMain();
        IsDamapMoving = true;
        SetShown(MapLineImg, true);
        MapTweener.Play();
    } else {
        SetShown(MapLineImg, false);
        IsDamapMoving = false;
        ++_mapFailCount;
        if (auto* r = RectOf(DMRenIconTS.get())) r->anchoredPosition = dianPos(dianOf(NowDamapDianZid));
        // Ends the paused movement, so IsTripOn turns false and a new trip can be confirmed. No
        // days are charged for the lost one, since only damapDaoda does that.
        MapTweener.Kill(false);
    }
    ReMapTime();
}

// ---- The overworld's place card ----

void Xuanfu::ShowDidian(int zid) {
    const Sp<DMapDidian>* d = LinS::DD().PreMapDidianDic.Find(zid);
    if (!d || !*d) return;
    SetShown(MapDidianTS, true);
    NowDidianZid = zid;
    if (TMapDDName) TMapDDName->text = (*d)->Name;
    if (TMapDDMiaoshu) TMapDDMiaoshu->text = (*d)->Miaoshu;
}

void Xuanfu::CloseShowDidian() { SetShown(MapDidianTS, false); }

void Xuanfu::BtnCloseMapDidianInfo() {
    engine::Sound::Play("Button1", "UI");
    SetShown(MapDidianTS, false);
}

void Xuanfu::BtnMapEnter() {
    engine::Sound::Play("Button1", "UI");
    SetShown(MapDidianTS, false);
    const std::string* scene = LinS::DD().DidianItoS.Find(NowDidianZid);
    if (SMF && scene) SMF->LoadScene(*scene);
}

// ---- The ferry's boarding point ----

void Xuanfu::ShowChengchuan() {
    // Looks for the ferry whose scene is the last one visited; -1 means that scene has none, and
    // the panel stays closed.
    int own = -1;
    for (int i = 0; i < UIDukou::kCount; ++i)
        if (UIDukou::DukouScene(UIDukou::DukouName(i)) == CunD::LastScene) own = i;
    if (own < 0 || !UIDukouOB) return;
    // a panel of the stack: the player stands still while it is open and walks again when it closes
    ShowXuanfu(UIDukouOB.get());
    // Filled after it has been brought forward, so the panel is already active when ZInit receives
    // the index of the boarding ferry.
    if (auto* d = UIDukouOB->GetComponent<UIDukou>()) d->ZInit(own);
}

void Xuanfu::CloseChengchuan() {
    // Panels in front and behind are both active, so this closes the ferry panel in either
    // position and does nothing when it is already closed.
    if (UIDukouOB && UIDukouOB->activeSelf()) ClosePanel(UIDukouOB.get());
}
