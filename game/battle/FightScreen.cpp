/*
 * Builds the battle scene in one pass: the field's places and marker objects first, then the
 * canvas with its gauges, status boxes, command panel and toggles. Helper functions each make one
 * kind of control and wire its references, and Build stores the results in the controller's
 * fields. Buttons and rows that are copied per skill or fighter exist here only as templates under
 * inactive parents. Bars are sliders that hold a value, and FightBarFill turns that value into a
 * width after the frame's updates. List order matters throughout, because an entry's index is its
 * place, line or move style number.
 */
#include "battle/FightScreen.h"

#include <string>

#include "battle/FightHH.h"
#include "battle/OnUI3MiaoClose.h"
#include "battle/OneFJineng.h"
#include "battle/OneJiqiSlider.h"
#include "battle/OneQishiSlider.h"
#include "battle/OneUIStatus.h"
#include "data/ZFun.h"
#include "engine/Camera.h"

namespace fightscreen {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::TextAlign;
using engine::Vec2;
using engine::Vec3;
using engine::ui::Place;
namespace ui = engine::ui;

// the screen's palette: dark ink, the warm gold accent, and the bars' own colours
const Color kPanel = Color::Rgb255(30, 27, 24, 228);
const Color kBox = Color::Rgb255(36, 33, 30, 235);
const Color kCell = Color::Rgb255(52, 46, 40, 240);
const Color kGold = Color::Rgb255(214, 170, 90);
const Color kTrack = Color::Rgb255(60, 54, 48);
const Color kHp = Color::Rgb255(196, 64, 52);
const Color kMp = Color::Rgb255(70, 120, 210);
const Color kJiqiP = Color::Rgb255(90, 170, 110);
const Color kJiqiD = Color::Rgb255(200, 110, 70);
const Color kSelect = Color::Rgb255(230, 60, 50);
// The alpha of 170 out of 255 darkens a closed button but leaves its name and numbers readable
// beneath.
const Color kShade = Color::Rgb255(10, 10, 10, 170);

/// A control placed by its top-left corner, y running down from the parent's top.
Place TL(float x, float y, float w, float h) { return Place::At({0, 1}, {x, -y}, {w, h}); }

// Lets the compiler deduce the reference type from the pointer, so the assignments below need not
// spell out Ref<UiText>, Ref<UiImage> and so on.
template <typename T>
Ref<T> R(T* p) {
    return Ref<T>(p);
}

// Padding is left at the group's default here; callers that need an exact fit set it on the
// returned group.
engine::UiLayoutGroup* Row(GameObject* o, float spacing) {
    auto* g = o->AddComponent<engine::UiLayoutGroup>();
    g->axis = engine::UiLayoutGroup::Axis::Horizontal;
    g->spacing = spacing;
    return g;
}

/// A bar: the slider that holds the value and the fill that shows it.
engine::UiSlider* Bar(const std::string& name, GameObject* parent, const Place& p, Color fill) {
    // The range starts as 0 to 1. An owner that writes raw values must raise the maximum, as
    // JiqiTemplate does; the fill follows the normalized value, so it works with either range.
    engine::UiSlider* s = ui::Slider(name, parent, p, 0, 1);
    s->interactable = false;
    s->setEnabled(false);  // shown by its fill, not as a handle the player drags
    GameObject* o = s->gameObject();
    o->AddComponent<engine::UiImage>()->color = kTrack;
    // Anchored at the middle of the left edge, so that when the driver changes the width the left
    // end stays put and the bar empties toward the left.
    engine::UiImage* f = ui::Image("Fill", o, Place::At({0, 0.5f}, {0, 0}, {p.size.x, p.size.y}), fill);
    auto* driver = o->AddComponent<FightBarFill>();
    driver->Bar = R(s);
    driver->Fill = R(f->gameObject()->GetComponent<engine::UiRect>());
    // The driver scales from this stored width, because the fill's own width is overwritten each
    // frame and cannot serve as the reference.
    driver->FullWidth = p.size.x;
    return s;
}

/// A frame of four strips around an area of w x h, inset by `in`; the frame object itself has no
/// rect, so it is no control beside the box's own.
GameObject* Frame(const std::string& name, GameObject* parent, float w, float h, float in, float t, Color c) {
    // The side strips start below the top one and end above the bottom one, so corners are not
    // drawn twice. With w 440, h 160, in 6 and t 3, the top is 428 x 3 at (6, 6), the bottom lies
    // at y 151, and the sides are 142 high from y 9, the right one at x 431.
    GameObject* f = GameObject::Create(name, parent);
    ui::Image("Top", f, TL(in, in, w - 2 * in, t), c);
    ui::Image("Bottom", f, TL(in, h - in - t, w - 2 * in, t), c);
    ui::Image("Left", f, TL(in, in + t, t, h - 2 * in - 2 * t), c);
    ui::Image("Right", f, TL(w - in - t, in + t, t, h - 2 * in - 2 * t), c);
    f->SetActive(false);
    return f;
}

/// The shade over a closed button: no rect of its own, it covers the button's area.
GameObject* Shade(GameObject* button) {
    GameObject* s = GameObject::Create("ZheOB", button);
    s->AddComponent<engine::UiImage>()->color = kShade;
    return s;
}

// The columns step by 166, which leaves 6 between boxes: the fifth starts at 664 and ends at 824,
// inside the 830 of its column. A taller box needs a larger step and column.
constexpr float kBoxW = 440, kBoxH = 160;

// Makes one fighter's box and hands its component every control it will write to. Texts start
// empty and the box ends up inactive, so nothing blank is seen for a place without a fighter.
OneUIStatus* StatusBox(const std::string& name, GameObject* parent, float top) {
    GameObject* o = ui::Image(name, parent, TL(0, top, kBoxW, kBoxH), kBox)->gameObject();
    auto* box = o->AddComponent<OneUIStatus>();
    o->AddComponent<engine::UiButton>()->onClick.AddListener(box, &OneUIStatus::BtnMe);
    box->Name = R(ui::Text("Name", o, TL(12, 6, 300, 32), "", 26));
    engine::UiImage* zs = ui::Image("ZhaoshiIMG", o, TL(376, 6, 52, 32), kCell);
    box->ZhaoshiIMG = R(zs);
    box->TZhaoshi = R(ui::Text("TZhaoshi", zs->gameObject(), Place::Fill(), "", 24, TextAlign::MiddleCenter));
    box->TZhaoshi->color = Color::Black();
    box->HPSlider = R(Bar("HPSlider", o, TL(12, 46, 240, 18), kHp));
    box->THp = R(ui::Text("THp", o, TL(262, 42, 170, 26), "", 22));
    box->MPSlider = R(Bar("MPSlider", o, TL(12, 74, 240, 18), kMp));
    box->TMp = R(ui::Text("TMp", o, TL(262, 70, 170, 26), "", 22));
    GameObject* bagua = ui::Node("BaguaParent", o, TL(12, 100, 416, 26));
    Row(bagua, 6);
    box->BaguaParent = R(bagua);
    GameObject* buff = ui::Node("BuffParent", o, TL(12, 128, 416, 28));
    Row(buff, 4);
    box->BuffParent = R(buff);

    // the row and label templates, kept hidden apart from the parents the box clears
    GameObject* tmpl = GameObject::Create("Templates", o);
    // The row is active itself and hidden only through its parent, so a copy put under an active
    // parent shows without being switched on. The child names stay with the copy.
    GameObject* row = ui::Node("OneBagua", tmpl, TL(0, 0, 134, 26));
    ui::Text("Name", row, TL(0, 0, 30, 26), "", 22);
    ui::Text("Zhi", row, TL(34, 0, 100, 26), "", 22);
    box->OneBagua = R(row);
    // Both buff labels share one layout and differ in name and background; the text fills the
    // label, so it stays centred if the size changes.
    auto label = [&](const char* n, Color c) {
        GameObject* l = ui::Image(n, tmpl, TL(0, 0, 66, 28), c)->gameObject();
        ui::Text("T", l, Place::Fill(), "", 20, TextAlign::MiddleCenter);
        return R(l);
    };
    box->OneBuffYang = label("OneBuffYang", Color::Rgb255(52, 110, 70));
    box->OneBuffYin = label("OneBuffYin", Color::Rgb255(120, 48, 60));
    tmpl->SetActive(false);

    // The two frames can be shown together: this one covers the outer 4 units and the red one lies
    // from 6 to 9, leaving a gap of 2 between them.
    box->BianXingdong = R(Frame("BianXingdong", o, kBoxW, kBoxH, 0, 4, kGold));
    box->BianRed = R(Frame("BianRed", o, kBoxW, kBoxH, 6, 3, kSelect));
    o->SetActive(false);  // shown when a fighter takes the place
    return box;
}

GameObject* JiqiTemplate(const std::string& name, GameObject* parent, Color fill) {
    GameObject* o = ui::Image(name, parent, TL(0, 0, 180, 100), kBox)->gameObject();
    auto* g = o->AddComponent<OneJiqiSlider>();
    g->TName = R(ui::Text("TName", o, TL(8, 8, 164, 40), "", 24, TextAlign::MiddleCenter));
    engine::UiSlider* s = Bar("MeSlider", o, TL(10, 62, 160, 20), fill);
    // Bar made the slider run to 1, but OneJiqiSlider writes its raw value, so the maximum has to
    // be kFull for the fill to be in proportion.
    s->setMaxValue(OneJiqiSlider::kFull);
    g->MeSlider = R(s);
    return o;
}

OneFJineng* SkillTemplate(FightHH& f, GameObject* parent) {
    (void)f;
    engine::UiImage* bg = ui::Image("OneFJineng", parent, TL(0, 0, 156, 88), kCell);
    GameObject* o = bg->gameObject();
    // TexiaoL is left empty for this template, so the marker loops in OneFJineng do nothing for
    // buttons copied from it.
    auto* b = o->AddComponent<OneFJineng>();
    o->AddComponent<engine::UiButton>()->onClick.AddListener(b, &OneFJineng::BtnMe);
    b->Bgimg = R(bg);
    b->TName = R(ui::Text("TName", o, TL(8, 6, 120, 40), "", 24));
    b->TNum = R(ui::Text("TNum", o, TL(130, 6, 20, 28), "", 20, TextAlign::MiddleRight));
    b->TNum->color = kGold;
    b->TQishi = R(ui::Text("TQishi", o, TL(8, 52, 40, 30), "", 22));
    b->TQishiNeed = R(ui::Text("TQishiNeed", o, TL(52, 52, 96, 30), "", 22, TextAlign::MiddleRight));
    // The shade is up from the start, which agrees with isOpen being false: a fresh copy is closed
    // until OpenClose(true) is called on it.
    b->ZheOB = R(Shade(o));
    return b;
}

// The momentum counterpart of SkillTemplate, narrower at 128 so that six fit the row. It has no
// style or cost text, and its click goes to OneFQishi::BtnMe, which accepts the opposite phase.
OneFQishi* QishiTemplate(GameObject* parent) {
    engine::UiImage* bg = ui::Image("OneFQishi", parent, TL(0, 0, 128, 88), Color::Rgb255(44, 58, 70, 240));
    GameObject* o = bg->gameObject();
    auto* b = o->AddComponent<OneFQishi>();
    o->AddComponent<engine::UiButton>()->onClick.AddListener(b, &OneFQishi::BtnMe);
    b->Bgimg = R(bg);
    b->TName = R(ui::Text("TName", o, TL(8, 30, 112, 50), "", 24, TextAlign::MiddleCenter));
    b->TNum = R(ui::Text("TNum", o, TL(96, 4, 26, 26), "", 20, TextAlign::MiddleRight));
    b->TNum->color = kGold;
    b->ZheOB = R(Shade(o));
    return b;
}

// The group and the text are created before OnUI3MiaoClose is added, so its Awake finds them
// whenever it runs; it then sets the alpha to 0, and the line stays invisible until ZInit.
OnUI3MiaoClose* SideLine(const std::string& name, GameObject* parent, float top, Color c) {
    GameObject* o = ui::Node(name, parent, TL(0, top, 360, 30));
    o->AddComponent<engine::UiGroup>();
    engine::UiText* t = ui::Text("TShow", o, Place::Fill(), "", 22);
    t->color = c;
    auto* line = o->AddComponent<OnUI3MiaoClose>();
    line->TShow = R(t);
    line->CG = R(o->GetComponent<engine::UiGroup>());
    return line;
}

// Connects the click directly to a method of the controller. The button does no phase or state
// check of its own, unlike the skill buttons.
engine::UiButton* CommandButton(const std::string& name, GameObject* parent, const Place& p,
                                const std::string& label, FightHH& f, void (FightHH::*handler)()) {
    engine::UiButton* b = ui::Button(name, parent, p, label);
    b->onClick.AddListener(&f, handler);
    return b;
}

}  // namespace

// An index outside 0..4 is held at the nearest end, so the tables are never read out of bounds.
// PlaceSpot(true, 3) gives (-5.8, 0, 1.9), and PlaceSpot(false, 7) is treated as place 4 and gives
// (5.8, 0, -1.9).
Vec3 PlaceSpot(bool isPside, int p) {
    // a wedge in three files: place 0 alone in front, 1 and 2 behind it, 3 and 4 furthest back.
    // The files stand far enough apart that a figure with its name plate never reaches into the
    // next file, and the two places of a file one figure's height apart, so five a side never
    // cover each other; the window's side view is laid out for these spots.
    static constexpr float kX[5] = {2.4f, 4.1f, 4.1f, 5.8f, 5.8f};
    // Odd places stand on the far side of the centre line and even ones on the near side; place 0
    // is on it.
    static constexpr float kZ[5] = {0, 1.9f, -1.9f, 1.9f, -1.9f};
    int i = p < 0 ? 0 : p > 4 ? 4 : p;
    return {isPside ? -kX[i] : kX[i], 0, kZ[i]};
}

// Must run before the controller's wake, which uses these objects. Each list is cleared before it
// is filled, so that index and place number agree whatever the list held before.
void Build(FightHH& f) {
    // ---- the field ----
    GameObject* field = GameObject::Create(kField);
    for (int side = 0; side < 2; ++side) {
        bool isP = side == 0;
        auto& places = isP ? f.PJueseParentList : f.DJueseParentList;
        auto& duis = isP ? f.PDuiParentList : f.DDuiParentList;
        places.clear();
        duis.clear();
        for (int p = 0; p < 5; ++p) {
            Vec3 at = PlaceSpot(isP, p);
            GameObject* place = GameObject::Create((isP ? "PPlace" : "DPlace") + std::to_string(p), field);
            place->localPosition = at;
            places.push_back(R(place));
            // an attacker stands a step in front of the place, on the side of its opponents; a
            // short step, so that before a back place it does not walk into the file in front
            GameObject* dui = GameObject::Create((isP ? "PDui" : "DDui") + std::to_string(p), field);
            // Player place 0 at x -2.4 gets its spot at -1.4, and enemy place 0 at 2.4 gets 1.4.
            // From a back place at -5.8 the spot is -4.8, still 0.7 short of the middle file at
            // -4.1; a step of 1.7 would reach it.
            dui->localPosition = {at.x + (isP ? 1.0f : -1.0f), 0, at.z};
            duis.push_back(R(dui));
        }
    }
    GameObject* pduo = GameObject::Create("PDuoParent", field);
    // where a guarded fighter steps aside: behind its side's front, between the two rows
    pduo->localPosition = {-3.25f, 0, 0.6f};
    f.PDuoParent = R(pduo);
    GameObject* dduo = GameObject::Create("DDuoParent", field);
    // Mirrors the player's spot. 3.25 is midway between the files at 2.4 and 4.1, so it has to
    // move if the first two values of kX change.
    dduo->localPosition = {3.25f, 0, 0.6f};
    f.DDuoParent = R(dduo);
    GameObject* dieP = GameObject::Create("DieToMubiaoP", field);
    // Well outside the formation: 9.2 beyond the last file at 5.8, and raised by 6. The enemies'
    // target is its mirror image.
    dieP->localPosition = {-15, 6, 4};
    f.DieToMubiaoP = R(dieP);
    GameObject* dieD = GameObject::Create("DieToMubiaoD", field);
    dieD->localPosition = {15, 6, 4};
    f.DieToMubiaoD = R(dieD);
    // No position is set, so it stays at the field's origin, halfway between the two front places.
    GameObject* rest = GameObject::Create("OCamMB", field);
    f.OCamMB = R(rest);
    GameObject* cam = GameObject::Create("VCM", field);
    cam->AddComponent<engine::CameraFollow>();
    f.VCM = R(cam);
    f.HuanjingList.clear();
    for (int i = 0; i < 2; ++i) {
        GameObject* h = GameObject::Create("Huanjing" + std::to_string(i), field);
        h->SetActive(false);
        f.HuanjingList.push_back(R(h));
    }

    // ---- the screen ----
    GameObject* canvas = ui::Canvas(kCanvas, 5);
    // Has no rect, as it is only a holder. It is deactivated at the very end, once the gauge and
    // button templates have been built under it.
    GameObject* templates = GameObject::Create("Templates", canvas);

    // gauges at the top, the phase marker between them
    GameObject* pjiqi = ui::Node("PJiqiParent", canvas, TL(20, 10, 932, 100));
    Row(pjiqi, 8);
    f.PJiqiParent = R(pjiqi);
    GameObject* djiqi = ui::Node("DJiqiParent", canvas, TL(1208, 10, 932, 100));
    Row(djiqi, 8);
    f.DJiqiParent = R(djiqi);
    f.OnePJiqiSlider = R(JiqiTemplate("OnePJiqiSlider", templates, kJiqiP));
    f.OneDJiqiSlider = R(JiqiTemplate("OneDJiqiSlider", templates, kJiqiD));
    engine::UiText* qishi =
        ui::Text("IsQishiOB", canvas, TL(960, 10, 240, 50), "【积势】阶段", 28, TextAlign::MiddleCenter);
    qishi->color = Color::Rgb255(110, 210, 230);
    f.IsQishiOB = R(qishi->gameObject());
    // Takes the same rectangle as the other phase marker, so only one of the two may be active at
    // a time; the screen starts with the 积势 one showing.
    engine::UiText* gong =
        ui::Text("IsGongOB", canvas, TL(960, 10, 240, 50), "【攻】阶段", 28, TextAlign::MiddleCenter);
    gong->color = Color::Rgb255(240, 150, 70);
    f.IsGongOB = R(gong->gameObject());
    gong->gameObject()->SetActive(false);
    engine::UiText* zhen =
        ui::Text("IsZhenOB", canvas, TL(960, 64, 240, 40), "真·天梯", 24, TextAlign::MiddleCenter);
    zhen->color = kGold;
    f.IsZhenOB = R(zhen->gameObject());
    zhen->gameObject()->SetActive(false);

    // status boxes in a column on each side
    GameObject* pstatus = ui::Node("PStatus", canvas, TL(20, 124, kBoxW, 830));
    GameObject* dstatus = ui::Node("DStatus", canvas, TL(1700, 124, kBoxW, 830));
    f.PStatusList.clear();
    f.DStatusList.clear();
    for (int i = 0; i < 5; ++i) {
        // Box i belongs to place i on both sides. The names repeat between the columns, so a
        // lookup by path has to go through PStatus or DStatus.
        f.PStatusList.push_back(
            R(StatusBox("Status" + std::to_string(i), pstatus, 166.0f * i)->gameObject()));
        f.DStatusList.push_back(
            R(StatusBox("Status" + std::to_string(i), dstatus, 166.0f * i)->gameObject()));
    }

    // over the field: cheering strength, side texts and the tutorial hints
    for (int side = 0; side < 2; ++side) {
        bool isP = side == 0;
        // The two sides mirror each other: the player's blocks begin at x 470 and the enemies' end
        // at 1690, whatever their width (1450 + 240, and 1330 + 360 for the lines below).
        GameObject* zw = ui::Node(isP ? "PZhuwei" : "DZhuwei", canvas, TL(isP ? 470 : 1450, 124, 240, 36));
        ui::Text("Label", zw, TL(0, 0, 70, 36), "助威", 24)->color = kGold;
        engine::UiText* v = ui::Text("Zhi", zw, TL(74, 0, 166, 36), "无", 24);
        (isP ? f.TPZhuwei : f.TDZhuwei) = R(v);
        GameObject* lines = ui::Node(isP ? "TSP" : "TSD", canvas, TL(isP ? 470 : 1330, 170, 360, 128));
        auto& zheng = isP ? f.TSPZhengL : f.TSDZhengL;
        auto& fu = isP ? f.TSPFuL : f.TSDFuL;
        zheng.clear();
        fu.clear();
        // A line ignores new text while it is fading, so the second line of each kind can carry
        // another message meanwhile. The zheng lines lie at y 0 and 32 and the fu lines at 64 and
        // 96, which ends at 126 of 128.
        for (int i = 0; i < 2; ++i) {
            zheng.push_back(
                R(SideLine("Zheng" + std::to_string(i), lines, 32.0f * i, Color::Rgb255(120, 220, 130))
                      ->gameObject()));
            fu.push_back(
                R(SideLine("Fu" + std::to_string(i), lines, 64 + 32.0f * i, Color::Rgb255(235, 110, 90))
                      ->gameObject()));
        }
    }
    GameObject* jiaoxue = ui::Node("Jiaoxue", canvas, TL(840, 170, 480, 150));
    static const char* const kHints[4] = {"【积势】阶段：可施展势气技能", "不用势气技能时，按Q跳过",
                                          "点击敌人的状态框选定目标", "再点击武学技能，或按A普通攻击"};
    f.FirstJiaoxueL.clear();
    // All four hints start hidden, and FirstJiaoxueL keeps them in the order of kHints, so
    // reordering the texts changes what each index shows.
    for (int i = 0; i < 4; ++i) {
        engine::UiText* t = ui::Text("Hint" + std::to_string(i), jiaoxue, TL(0, 36.0f * i, 480, 34),
                                     kHints[i], 24, TextAlign::MiddleCenter);
        t->color = Color::Rgb255(250, 230, 160);
        t->gameObject()->SetActive(false);
        f.FirstJiaoxueL.push_back(R(t->gameObject()));
    }

    // the command panel at the bottom, and what stands in its place while it is closed
    GameObject* panel = ui::Image("PlayerUIOB", canvas, TL(470, 752, 1220, 184), kPanel)->gameObject();
    panel->AddComponent<engine::UiGroup>();
    f.PlayerUIOB = R(panel);
    // The letters in these captions are only text; no key is bound here, so a changed key needs
    // its caption changed too. Two columns of 146 and one of 72, with gaps of 8, end at 388, and
    // the skill rows begin at 396.
    CommandButton("BtnPutong", panel, TL(8, 8, 146, 80), "攻击 A", f, &FightHH::BtnPlayerPutong);
    CommandButton("BtnYiliao", panel, TL(162, 8, 146, 80), "医疗 S", f, &FightHH::BtnPlayerYiliao);
    CommandButton("BtnXuli", panel, TL(8, 96, 146, 80), "蓄力", f, &FightHH::BtnPlayerXuli);
    CommandButton("BtnTiaoguo", panel, TL(162, 96, 146, 80), "跳过 Q", f, &FightHH::BtnTiaoguoQishi);
    CommandButton("BtnYang", panel, TL(316, 8, 72, 80), "阳 W", f, &FightHH::BtnPlayerYang);
    CommandButton("BtnYin", panel, TL(316, 96, 72, 80), "阴 E", f, &FightHH::BtnPlayerYin);
    // five skill buttons or six momentum buttons fit a row
    GameObject* qishiRow = ui::Node("QishiParent", panel, TL(396, 0, 816, 88));
    Row(qishiRow, 8)->padding = 0;
    f.QishiParent = R(qishiRow);
    GameObject* jinengRow = ui::Node("JinengParent", panel, TL(396, 96, 816, 88));
    Row(jinengRow, 8);
    f.JinengParent = R(jinengRow);
    f.OneFQishi = R(QishiTemplate(templates)->gameObject());
    f.OneFJineng = R(SkillTemplate(f, templates)->gameObject());
    // The panel starts closed while PlayerAIOB, in the same rectangle, stays active, so the
    // waiting text is what shows first. Whoever opens one has to hide the other.
    panel->SetActive(false);
    engine::UiText* waiting =
        ui::Text("PlayerAIOB", canvas, TL(470, 752, 1220, 184), "战斗进行中", 28, TextAlign::MiddleCenter);
    waiting->color = Color::Rgb255(170, 160, 140);
    f.PlayerAIOB = R(waiting->gameObject());

    // the player's momentum bars: every move style with its store
    GameObject* bagua = ui::Image("BaguaSliders", canvas, TL(470, 944, 1220, 52), kPanel)->gameObject();
    Row(bagua, 4)->padding = 4;
    f.BaguaSliderList.clear();
    ZFun& zf = ZFun::GO();
    // Runs over the values 0 to Sha inclusive, so a bar's index in BaguaSliderList is the numeric
    // value of its move style. The strip holds nine cells: 9 x 130 + 8 x 4 of spacing + 8 of
    // padding = 1210 of 1220.
    for (int z = 0; z <= I(ZEZhaoshi::Sha); ++z) {
        auto zs = static_cast<ZEZhaoshi>(z);
        GameObject* cell = ui::Node("Bagua" + std::to_string(z), bagua, TL(0, 0, 130, 44));
        engine::UiText* n = ui::Text("Name", cell, TL(4, 0, 30, 26), zf.GetZhaoshiName(zs), 22);
        n->color = zf.GetZhaoshiColor(zs);
        engine::UiText* v = ui::Text("TZhi", cell, TL(38, 0, 88, 26), "", 22, TextAlign::MiddleRight);
        engine::UiSlider* s = Bar("MeSlider", cell, TL(4, 30, 122, 10), zf.GetZhaoshiColor(zs));
        // The cell is switched off while the component is added and its references are set, so
        // that it becomes active only with its text and slider in place.
        cell->SetActive(false);
        auto* bar = cell->AddComponent<OneQishiSlider>();
        bar->TZhi = R(v);
        bar->MeSlider = R(s);
        cell->SetActive(true);
        f.BaguaSliderList.push_back(R(bar));
    }

    // always at hand: the automatic-battle choices and the surrender
    GameObject* bar = ui::Image("FightBar", canvas, TL(470, 1004, 1220, 64), kPanel)->gameObject();
    auto* group = bar->AddComponent<engine::UiToggleGroup>();
    static const char* const kAi[4] = {"手动", "自动", "自动攻击", "自动医疗"};
    f.PAiL.clear();
    for (int i = 0; i < 4; ++i) {
        // The shared group makes the four choices exclusive. PAiL follows the order of kAi, with
        // 手动 at index 0, and all four report to the same handler, which is attached only after the
        // toggle has been made.
        engine::UiToggle* t =
            ui::Toggle("PAi" + std::to_string(i), bar, TL(8 + 178.0f * i, 4, 170, 56), kAi[i], group);
        t->onValueChanged.AddListener(&f, &FightHH::ChangePAiToggle);
        f.PAiL.push_back(R(t));
    }
    CommandButton("BtnTouxiang", bar, TL(1062, 4, 150, 56), "投降", f, &FightHH::BtnTouxiang);

    // Hides the templates as a group; each stays active itself, so copies placed elsewhere are
    // visible at once.
    templates->SetActive(false);
}

}  // namespace fightscreen

// Runs after the frame's Update calls, so a value set there is drawn in the same frame. Only the
// width changes: a full width of 240 at a quarter of the range gives 60. If the slider or the fill
// is gone, nothing is touched.
void FightBarFill::LateUpdate() {
    engine::UiSlider* s = Bar.get();
    engine::UiRect* r = Fill.get();
    if (!s || !r) return;
    r->sizeDelta.x = FullWidth * s->normalizedValue();
}
