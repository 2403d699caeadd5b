// The HUD's controls on the logical 2160 x 1080 screen: the status bar across the top, the
// tracker at the left, the bottom button bar with the day-skip controls, the skip-days panel,
// the waiter's tips, the companion naming, the mask and the three holders of the panel stack,
// and the panels of the HUD itself (the medicine shop, and the cards of the panels not built yet).
// The hub's notice columns and the rumour ticker are on the hub's own screen (game/start).
#include <fmt/format.h>

#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Sound.h"
#include "engine/Ui.h"
#include "scenes/OnXiaoerBtn.h"
#include "scenes/Xuanfu.h"

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::TextAlign;
using engine::UiText;
using engine::Vec2;
using engine::ui::Place;

namespace {

// One palette serves the whole HUD: gold for labels and titles, ink for the two bars and the
// skip-days panel, track for the empty part of a meter, card behind the tracker and row for its
// clickable lines. A change here recolours all of those together.
const Color kGold = Color::Rgb255(236, 214, 160);
const Color kInk = Color::Rgb255(30, 25, 21, 255);
const Color kTrack = Color::Rgb255(60, 52, 44, 255);
const Color kCard = Color::Rgb255(24, 20, 17, 255);
const Color kRow = Color::Rgb255(46, 39, 32, 255);

// x, y from the parent's top-left corner, y downwards, as a layout is read.
Place at(float x, float y, float w, float h) { return Place::At({0, 1}, {x, -y}, {w, h}); }

// Sets the colour after creation, because the call to ui::Text passes none, and returns a Ref so
// that the draw methods can test the label before writing to it.
engine::Ref<UiText> text(const std::string& name, GameObject* parent, const Place& p, const std::string& t,
                         int size = 26, TextAlign align = TextAlign::MiddleLeft, Color c = Color::White()) {
    UiText* u = ui::Text(name, parent, p, t, size, align);
    u->color = c;
    return engine::Ref<UiText>(u);
}

engine::Ref<GameObject> ref(GameObject* o) { return engine::Ref<GameObject>(o); }

// The order is fixed by ShowXiaoer: ids 0 to 2 pick the first three pages, and id 99 shows index
// 3, the farewell. The key letters in the texts repeat the table in KeyDispatch by hand, so a
// rebound key has to be changed here too.
const char* const kXiaoerPages[4] = {
    "小二：客官初来乍到吧？点一下地面便能走过去，方向键也行。走近路人点他一下，便能攀谈。",
    "小二：按 C 看自己的人物，B 打开行囊，T 翻看任务，L 看门派排行，P 看队伍，Esc 关上最前面的面板。",
    "小二：按 H 或点「跳过一天」便歇息一日。左上的指引写着江湖大事，点一行便翻到那件任务。",
    "小二：客官已是老江湖了，小的就不多嘴了。有事再来找我！",
};

}  // namespace

// Holds only the widgets that change after the build. Their values live in Xuanfu's own fields,
// and DrawMain and DrawTracker copy them across. While view_ is null, both draw methods return at
// once, so the fields may be filled before the layout exists.
struct Xuanfu::View {
    engine::Ref<UiText> tMenpai, tLevel, tHP, tNeili, tYinliang, tJinyuan, tXiuliandan, tTime, tNandu;
    engine::Ref<GameObject> hpFill, mpFill;
    // Full width of a meter's fill in layout units. Both meters share this one value, so they must
    // stay equally wide.
    float barWidth = 0;
    engine::Ref<GameObject> xfAll, xfShow, xfKai, xfGuan, xfZhu, xfYiban, xfXing, xfQiyu, xfNewbie;
    engine::Ref<UiText> tZhuShengyu, tZhu, tYibanShengyu, tYiban, tXing, tQiyu, tNewbie, tZhangjie;
};

void Xuanfu::buildLayout() {
    // Building twice would add a second set of children under the root and append four more pages
    // to XiaoerL, whose indices ShowXiaoer relies on.
    if (view_) return;
    view_ = std::make_shared<View>();
    View& v = *view_;
    GameObject* root = gameObject();
    engine::Ref<Xuanfu> self(this);
    // The callback gets the HUD as an argument, so the lambdas passed in need not capture it. The
    // click handler tests self first and does nothing once the HUD is gone.
    auto button = [&](const std::string& name, GameObject* parent, const Place& p, const std::string& label,
                      std::function<void(Xuanfu&)> fn, int fontSize = 26) {
        engine::UiButton* b = ui::Button(name, parent, p, label);
        // Relies on ui::Button making a child named "Text" that carries a UiText; the lookup is
        // not checked for null.
        b->gameObject()->FindChild("Text")->GetComponent<UiText>()->fontSize = fontSize;
        b->onClick.AddListener([self, fn] {
            if (self) fn(*self);
        });
        return b;
    };

    // ---- MainOB: status bar, tracker, bottom bar (no rect of its own: its parts are the siblings) ----
    GameObject* main = GameObject::Create("MainOB", root);
    MainOB = ref(main);
    // Matches the SetActive(false) on main at the end of this function; the flag and the object
    // must start in the same state.
    IsMainOpen = false;  // the world's scenes show it as they wake; the title keeps it hidden

    auto* bar = ui::Image("StatusBar", main, Place::At({0.5f, 1}, {0, 0}, {2160, 80}), kInk)->gameObject();
    v.tMenpai = text("TMenpai", bar, at(20, 8, 220, 64), "", 28, TextAlign::MiddleLeft, kGold);
    text("LLevel", bar, at(250, 8, 60, 64), "等级", 24, TextAlign::MiddleLeft, kGold);
    v.tLevel = text("TLevel", bar, at(310, 8, 70, 64), "", 26);
    // Lays out one meter from its left edge: the label takes 60, then comes a track of 240 with
    // the numbers beneath it. The first, at x 390, therefore ends at 690, just short of the second
    // at 700.
    auto meter = [&](const char* label, const char* barName, const char* textName, float x, Color fill,
                     engine::Ref<GameObject>& fillRef, engine::Ref<UiText>& textRef) {
        text(std::string("L") + barName, bar, at(x, 8, 60, 64), label, 24, TextAlign::MiddleLeft, kGold);
        auto* track = ui::Image(barName, bar, at(x + 60, 12, 240, 22), kTrack)->gameObject();
        // Anchored at the middle of the track's left edge, so that when DrawMain shrinks the
        // width, the bar empties from the right.
        auto* f = ui::Image("Fill", track, Place::At({0, 0.5f}, {0, 0}, {240, 22}), fill)->gameObject();
        fillRef = ref(f);
        textRef = text(textName, bar, at(x + 60, 38, 240, 36), "", 22, TextAlign::MiddleCenter);
        v.barWidth = 240;
    };
    meter("气血", "HpBar", "THP", 390, Color::Rgb255(178, 54, 48), v.hpFill, v.tHP);
    meter("内力", "MpBar", "TNeili", 700, Color::Rgb255(60, 110, 190), v.mpFill, v.tNeili);
    text("LYinliang", bar, at(1010, 8, 60, 64), "银两", 24, TextAlign::MiddleLeft, kGold);
    v.tYinliang = text("TYinliang", bar, at(1070, 8, 130, 64), "", 26);
    text("LJinyuan", bar, at(1210, 8, 60, 64), "元宝", 24, TextAlign::MiddleLeft, kGold);
    v.tJinyuan = text("TJinyuan", bar, at(1270, 8, 110, 64), "", 26);
    text("LXiuliandan", bar, at(1390, 8, 90, 64), "修炼点", 24, TextAlign::MiddleLeft, kGold);
    v.tXiuliandan = text("TXiuliandan", bar, at(1480, 8, 100, 64), "", 26);
    v.tTime = text("TTime", bar, at(1590, 8, 320, 64), "", 26, TextAlign::MiddleCenter);
    text("LNandu", bar, at(1920, 8, 60, 64), "难度", 24, TextAlign::MiddleLeft, kGold);
    v.tNandu = text("TNanduShow", bar, at(1980, 8, 110, 64), "", 26, TextAlign::MiddleCenter);
    // what opens the higher difficulties, from the waiter
    OnXiaoerBtn::Make("BtnXiaoerNandu", bar, at(2096, 16, 48, 48), 1);

    // ---- the tracker: chapter title, the lines of what lies ahead, the beginner step ----
    auto* tracker = ui::Node("XFTracker", main, at(20, 92, 560, 480));
    // The group stacks the chapter card, the guide card and the beginner row, which is why each of
    // them is created at 0, 0: only their sizes matter. When the guide card changes height, the
    // beginner row moves with it.
    tracker->AddComponent<engine::UiLayoutGroup>()->spacing = 6;
    // Every part of the tracker stands on an opaque card: the floor of a place shows light and
    // dark tones and persons walk under it, and the lines must read the same over all of them.
    auto* chapter = ui::Image("XFZhangjieOB", tracker, at(0, 0, 560, 44), kCard)->gameObject();
    v.tZhangjie = text("TXFZhangjie", chapter, at(12, 0, 536, 44), "", 28, TextAlign::MiddleLeft, kGold);
    auto* all = ui::Image("XFAllOB", tracker, at(0, 0, 560, 48), kCard)->gameObject();
    v.xfAll = ref(all);
    text("TXFHead", all, at(12, 4, 300, 40), "江湖指引", 24, TextAlign::MiddleLeft, kGold);
    // The fold and unfold buttons share one rectangle and call the same toggle. DrawTracker shows
    // just one of them, according to XFShowShown, so the two never overlap on screen.
    v.xfKai = ref(button(
                      "XFKaiOB", all, at(444, 4, 108, 40), "收起", [](Xuanfu& x) { x.BtnXFKaiguan(); }, 22)
                      ->gameObject());
    v.xfGuan = ref(button(
                       "XFGuanOB", all, at(444, 4, 108, 40), "展开", [](Xuanfu& x) { x.BtnXFKaiguan(); }, 22)
                       ->gameObject());
    v.xfGuan->SetActive(false);
    // Starts with no height, since the rows are yet to come; DrawTracker sets the height from the
    // group's content length.
    auto* body = ui::Node("XFShowOB", all, at(0, 48, 560, 0));
    auto* bodyGroup = body->AddComponent<engine::UiLayoutGroup>();
    bodyGroup->spacing = 4;
    bodyGroup->padding = 4;
    v.xfShow = ref(body);
    // one tracker row: a button opening the task book on its line, with a badge and its texts
    auto row = [&](const char* name, GameObject* parent, int lb, const char* badge, float h) {
        auto* b = ui::Image(name, parent, at(0, 0, 560, h), kRow)->gameObject();
        auto* btn = b->AddComponent<engine::UiButton>();
        // The number goes through BtnXFShowTask into XFShowTaskID before the task book is opened.
        // The rows below use 1 to 5, and these values are what tells the task book which line was
        // clicked.
        btn->onClick.AddListener([self, lb] {
            if (self) self->BtnXFShowTask(lb);
        });
        text("TBadge", b, at(8, 0, 56, h), badge, 22, TextAlign::MiddleCenter, kGold);
        return b;
    };
    GameObject* zhu = row("XFZhuOB", body, 1, "主线", 56);
    v.xfZhu = ref(zhu);
    // The title ends at 460 and leaves room for the remaining count, which spans 464 to 552. Rows
    // without such a count give their text a width of 482 instead, which ends at the same 552.
    v.tZhu = text("TXFZhu", zhu, at(70, 0, 390, 56), "", 22);
    v.tZhuShengyu = text("TXFZhuShengyu", zhu, at(464, 0, 88, 56), "", 22, TextAlign::MiddleRight);
    GameObject* yiban = row("XFYibanOB", body, 2, "轶事", 56);
    v.xfYiban = ref(yiban);
    v.tYiban = text("TXFYiban", yiban, at(70, 0, 390, 56), "", 22);
    v.tYibanShengyu = text("TXFYibanShengyu", yiban, at(464, 0, 88, 56), "", 22, TextAlign::MiddleRight);
    GameObject* xing = row("XFXingOB", body, 3, "差事", 56);
    v.xfXing = ref(xing);
    v.tXing = text("TXFXing", xing, at(70, 0, 482, 56), "", 22);
    GameObject* qiyu = row("XFQiyuOB", body, 4, "奇遇", 84);
    v.xfQiyu = ref(qiyu);
    v.tQiyu = text("TXFQiyu", qiyu, at(70, 4, 482, 76), "", 22, TextAlign::MiddleLeft);
    // A child of the tracker and not of the foldable body, so folding the guide leaves the
    // beginner step in view.
    GameObject* newbie = row("XFNewbieOB", tracker, 5, "指引", 56);
    v.xfNewbie = ref(newbie);
    v.tNewbie = text("TXFNewbie", newbie, at(70, 0, 482, 56), "", 22);

    // ---- the bottom bar: the foldable panel buttons, the day-skip controls ----
    auto* down = ui::Image("DownBar", main, Place::At({0.5f, 0}, {0, 0}, {2160, 84}), kInk)->gameObject();
    // The foldable buttons have a node of their own, so BtnDownKaiguan can hide them in one call
    // while the fold button and the day-skip controls, which are children of the bar itself, stay.
    auto* panelBar = ui::Node("DownBtnPanelOB", down, at(100, 10, 1640, 64));
    DownBtnPanelOB = ref(panelBar);
    struct Btn {
        const char* name;
        const char* label;
        void (Xuanfu::*fn)();
    };
    const Btn btns[] = {
        {"BtnPlayerInfo", "人物 C", &Xuanfu::BtnPlayerInfo},
        {"BtnPlayerXingnang", "行囊 B", &Xuanfu::BtnPlayerXingnang},
        {"BtnRenwu", "任务 T", &Xuanfu::BtnRenwu},
        {"BtnMenpai", "门派 L", &Xuanfu::BtnMenpai},
        {"BtnDuiyou", "队伍 P", &Xuanfu::BtnDuiyou},
        {"BtnTianti", "天梯 Y", &Xuanfu::BtnTianti},
        {"BtnBaiyitu", "百艺图", &Xuanfu::BtnBaiyitu},
        {"BtnGonglue", "攻略", &Xuanfu::BtnGonglue},
        {"BtnDFTop", "巅峰", &Xuanfu::BtnDFTop},
        {"BtnYunyue", "江湖榜", &Xuanfu::BtnYunyue},
        {"BtnSettings", "设置", &Xuanfu::BtnSettings},
    };
    // Each button is 140 wide and the step is 149, leaving a gap of 9. The eleventh starts at 1490
    // and ends at 1630, inside the node's 1640; a twelfth would run under the day-skip button.
    float x = 0;
    for (const Btn& b : btns) {
        // Copies the member pointer out of the table, because the click handler outlives this
        // local array and must not refer to it.
        auto fn = b.fn;
        engine::UiButton* ub =
            button(b.name, panelBar, at(x, 0, 140, 64), b.label, [fn](Xuanfu& h) { (h.*fn)(); });
        // Kept because DrawMain switches this button between enabled and disabled. The match is by
        // name: if the table entry is renamed, the Ref stays null and DrawMain skips it.
        if (std::string(b.name) == "BtnTianti") BtnTiantiB = engine::Ref<engine::UiButton>(ub);
        x += 149;
    }
    // Both buttons stand in the same spot. The bar starts unfolded, so the unfold button is hidden
    // below, and BtnDownKaiguan swaps the two from then on.
    DownGuan =
        ref(button(
                "DownGuan", down, at(16, 10, 72, 64), "收起", [](Xuanfu& h) { h.BtnDownKaiguan(false); }, 22)
                ->gameObject());
    DownKai =
        ref(button(
                "DownKai", down, at(16, 10, 72, 64), "展开", [](Xuanfu& h) { h.BtnDownKaiguan(true); }, 22)
                ->gameObject());
    DownKai->SetActive(false);
    button("BtnTiaoguoDay", down, at(1790, 10, 200, 64), "跳过一天 H", [](Xuanfu& h) { h.BtnTiaoguoDay(); });
    button("BtnZDOpen", down, at(2000, 10, 140, 64), "跳过多日", [](Xuanfu& h) { h.BtnZDOpen(true); });

    // ---- the skip-days panel, above the day-skip buttons ----
    auto* zd = ui::Image("ZhudianOB", main, Place::At({1, 0}, {-20, 100}, {560, 200}), kInk)->gameObject();
    text("TZhudianTitle", zd, at(20, 10, 300, 50), "跳过多日", 28, TextAlign::MiddleLeft, kGold);
    button("BtnZDClose", zd, at(420, 10, 120, 50), "关闭", [](Xuanfu& h) { h.BtnZDOpen(false); });
    float zx = 20;
    // The day count is captured by value for each button. With a width of 92 and a step of 106,
    // five buttons end at 536 within the panel's 560; a sixth would stick out.
    for (int days : kZhudianDays) {
        button("BtnZDDay" + std::to_string(days), zd, at(zx, 100, 92, 64), std::to_string(days) + "天",
               [days](Xuanfu& h) { h.BtnZDDay(days); });
        zx += 106;
    }
    ZhudianOB = ref(zd);
    zd->SetActive(false);

    // ---- the waiter's tips ----
    auto* xiaoer = ui::Image("XiaoerOB", main, Place::At({0.5f, 0}, {0, 110}, {960, 220}),
                             Color::Rgb255(52, 40, 30, 240))
                       ->gameObject();
    // All four pages occupy the same rectangle, and showPage leaves one of them active. The bound
    // must equal the size of kXiaoerPages, and the push order gives each page its index.
    for (int i = 0; i < 4; ++i) {
        auto t = text("XiaoerPage" + std::to_string(i), xiaoer, at(24, 16, 912, 120), kXiaoerPages[i], 28,
                      TextAlign::UpperLeft);
        XiaoerL.push_back(ref(t->gameObject()));
    }
    button("BtnXiaoer", xiaoer, at(776, 146, 160, 60), "知道了", [](Xuanfu& h) { h.BtnXiaoer(); });
    XiaoerOB = ref(xiaoer);
    xiaoer->SetActive(false);

    // ---- the companion naming ----
    auto* er = ui::Image("ErHuobanOB", main, Place::At({0.5f, 0.5f}, {0, 0}, {900, 420}),
                         Color::Rgb255(52, 40, 30, 245))
                   ->gameObject();
    text("TErTitle", er, at(0, 24, 900, 60), "为儿时的伙伴取个名字", 36, TextAlign::MiddleCenter, kGold);
    engine::UiInputField* field = ui::InputField("ErIPF", er, at(150, 130, 600, 70));
    // Only a hint: the field itself is given no limit here. BtnChooseHuoban counts the characters
    // and refuses fewer than two or more than eight.
    field->placeholder = "两到八个字";
    ErIPF = engine::Ref<engine::UiInputField>(field);
    // The ids 0 and 1 are the only ones BtnChooseHuoban accepts; it maps them to the persons 203
    // and 204.
    button(
        "BtnHuoban0", er, at(150, 280, 280, 72), "儿时大哥", [](Xuanfu& h) { h.BtnChooseHuoban(0); }, 30);
    button(
        "BtnHuoban1", er, at(470, 280, 280, 72), "儿时小妹", [](Xuanfu& h) { h.BtnChooseHuoban(1); }, 30);
    ErHuobanOB = ref(er);
    er->SetActive(false);

    // ---- the panel stack: the back holder, the mask, the front holder; closed panels at home ----
    auto* home = GameObject::Create("XFOriginParent", root);
    XFOriginParent = ref(home);
    auto* back = GameObject::Create("XFHouParent", root);
    auto* backGroup = back->AddComponent<engine::UiGroup>();
    backGroup->alpha = 0;  // the panels behind wait unseen until they come forward again
    // Alpha alone would leave the unseen panels clickable. With these two flags off, they neither
    // react to the pointer nor keep it from what lies beneath them.
    backGroup->interactable = false;
    backGroup->blocksRaycasts = false;
    XFHouParent = ref(back);
    auto* mask = GameObject::Create("XFZheOB", root);
    mask->AddComponent<engine::UiImage>()->color = Color{0, 0, 0, 0.6f};
    XFZheOB = ref(mask);
    // KJESC takes an active mask as the sign that a panel is open and then closes the front one;
    // otherwise it turns to the settings. The mask must therefore start hidden.
    mask->SetActive(false);
    XFQianParent = ref(GameObject::Create("XFQianParent", root));

    // ---- the HUD's own panels ----
    auto* shop =
        ui::Image("YaoListOB", home, Place::At({0.5f, 0.5f}, {}, {1600, 860}), Color::Rgb255(40, 34, 28))
            ->gameObject();
    text("TPanelTitle", shop, Place::At({0.5f, 1}, {0, -20}, {600, 64}), "药铺", 40, TextAlign::MiddleCenter,
         kGold);
    button("BtnCloseXFZhe", shop, Place::At({1, 1}, {-30, -20}, {120, 60}), "关闭",
           [](Xuanfu& h) { h.BtnCloseXFZhe(); });
    auto* list = ui::ScrollView("YaoList", shop, Place::At({0.5f, 0.5f}, {0, -40}, {1400, 680}));
    list->content->GetComponent<engine::UiLayoutGroup>()->spacing = 8;
    // Left empty here. fillYaoList adds the rows and returns early once there are children, so
    // putting anything else into this node would keep the shop's list from being filled.
    YaoListParent = list->content;
    shop->SetActive(false);
    YaoListOB = ref(shop);

    UIItemOB = ref(EmptyPanel("UIItemOB", "物品"));
    UISkillOB = ref(EmptyPanel("UISkillOB", "武学"));
    UIMenpaiOB = ref(EmptyPanel("UIMenpaiOB", "门派"));
    UIXingnangOB = ref(EmptyPanel("UIXingnangOB", "行囊"));
    UIDuiyouOB = ref(EmptyPanel("UIDuiyouOB", "队伍"));
    UIBaiyituOB = ref(EmptyPanel("UIBaiyituOB", "百艺图"));
    UIGonglueOB = ref(EmptyPanel("UIGonglueOB", "攻略"));
    UIDFTopOB = ref(EmptyPanel("UIDFTopOB", "巅峰挑战"));
    // YunyueOB, the online board outside the stack, is its panel's own (the online services)
    main->SetActive(false);
}

// Copies the status fields into their widgets and works out no game values itself, so the fields
// must be up to date before the call.
void Xuanfu::DrawMain() {
    if (!view_) return;
    View& v = *view_;
    if (BtnTiantiB) BtnTiantiB->interactable = BtnTiantiInteractable;
    auto set = [](engine::Ref<UiText>& t, const std::string& s) {
        if (t) t->text = s;
    };
    set(v.tMenpai, TMenpai);
    set(v.tLevel, TLevel);
    set(v.tHP, THP);
    set(v.tNeili, TNeili);
    set(v.tYinliang, TYinliang);
    set(v.tJinyuan, TJinyuan);
    set(v.tXiuliandan, TXiuliandan);
    set(v.tTime, DateText);
    set(v.tNandu, TNanduShow);
    if (v.tNandu) v.tNandu->color = ZFun::GO().GetTYColor(NanduColor);
    auto fill = [&](engine::Ref<GameObject>& f, float value) {
        if (!f) return;
        float t = value > 1 ? 1 : value < 0 ? 0 : value;  // the bar never runs outside its track
        // The value is a fraction of the full bar: 0.25 gives a fill 60 wide out of 240, and 1.2
        // is cut to 240. At zero or below, the fill is hidden altogether.
        f->GetComponent<engine::UiRect>()->sizeDelta.x = v.barWidth * t;
        f->SetActive(t > 0);
    };
    fill(v.hpFill, HpBar);
    fill(v.mpFill, MpBar);
}

void Xuanfu::DrawTracker() {
    if (!view_) return;
    View& v = *view_;
    auto line = [](engine::Ref<GameObject>& row, bool shown) {
        if (row) row->SetActive(shown);
    };
    auto set = [](engine::Ref<UiText>& t, const std::string& s) {
        if (t) t->text = s;
    };
    // Each row's visibility is set before the heights are measured at the end, because the guide
    // card's size depends on which rows are showing.
    line(v.xfZhu, XFZhuShown);
    set(v.tZhuShengyu, TXFZhuShengyu);
    set(v.tZhu, TXFZhu);
    line(v.xfYiban, XFYibanShown);
    set(v.tYibanShengyu, TXFYibanShengyu);
    set(v.tYiban, TXFYiban);
    line(v.xfXing, XFXingShown);
    set(v.tXing, TXFXing);
    line(v.xfQiyu, XFQiyuShown);
    set(v.tQiyu, TXFQiyu);
    line(v.xfNewbie, XFNewbieShown);
    set(v.tNewbie, TXFNewbie);
    set(v.tZhangjie, TXFZhangjie);
    line(v.xfAll, XFAllShown);
    // One flag drives three widgets: unfolded shows the body and the fold button, folded shows
    // only the unfold button.
    line(v.xfShow, XFShowShown);
    line(v.xfKai, XFShowShown);
    line(v.xfGuan, !XFShowShown);
    // the tracker's card is as tall as the rows it shows
    if (v.xfShow && v.xfAll) {
        // A folded body counts as zero whatever its rows would need, so the card shrinks to its
        // header of 48. Unfolded with a content length of 120, the body becomes 120 tall and the
        // card 168.
        float rows = XFShowShown ? v.xfShow->GetComponent<engine::UiLayoutGroup>()->ContentLength() : 0;
        v.xfShow->GetComponent<engine::UiRect>()->sizeDelta.y = rows;
        v.xfAll->GetComponent<engine::UiRect>()->sizeDelta.y = 48 + rows;
    }
}
