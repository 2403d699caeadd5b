// The title scene "Denglu": the title screen and every panel of the title, built as UI-model
// controls, with the controller's handlers bound to them. Each panel is a canvas of its own
// (a dimming mask over the screen with a card in its middle), so a panel in front never shares
// a parent with the controls behind it.
#include "title/DengluScene.h"

#include <fmt/format.h>

#include "data/Enums.h"
#include "data/ZFun.h"
#include "engine/SceneManager.h"
#include "engine/Ui.h"
#include "scenes/OnXiaoerBtn.h"
#include "title/Denglu.h"
#include "title/TitleRows.h"

namespace titlescene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAlign;
using engine::ui::Place;
namespace ui = engine::ui;

const Color kInk = Color::Rgb255(18, 16, 14);
const Color kCard = Color::Rgb255(40, 34, 28, 248);
const Color kInset = Color::Rgb255(28, 24, 20, 255);
const Color kMask = Color::Rgb255(0, 0, 0, 160);
const Color kGold = Color::Rgb255(236, 214, 160);
const Color kPale = Color::Rgb255(214, 204, 186);

/// x, y from the parent's top-left corner, y downwards, as a layout is read.
Place At(float x, float y, float w, float h) { return Place::At({0, 1}, {x, -y}, {w, h}); }

// Places the text through At, so x and y count from the parent's top-left corner with y downwards.
// The colour is set on the finished control, after ui::Text has made it.
engine::UiText* Label(const std::string& name, GameObject* parent, float x, float y, float w, float h,
                      const std::string& text, int size = 28, TextAlign align = TextAlign::MiddleLeft,
                      Color color = kPale) {
    auto* t = ui::Text(name, parent, At(x, y, w, h), text, size, align);
    t->color = color;
    return t;
}

// M is left open so that whatever member of Denglu the listener list accepts can be passed
// straight in. Handlers that need an argument, such as BtnBanquan(bool), are not bound through
// this helper but through a lambda at the place of use.
template <typename M>
engine::UiButton* Btn(const std::string& name, GameObject* parent, float x, float y, float w, float h,
                      const std::string& label, Denglu* d, M method) {
    auto* b = ui::Button(name, parent, At(x, y, w, h), label);
    b->onClick.AddListener(d, method);
    return b;
}

/// A panel: a canvas with a mask over the screen (the panel's object, hidden until opened) and a
/// card of the given size in its middle with the title at its top. Returns the card.
GameObject* Panel(const std::string& name, int sort, float w, float h, const std::string& title,
                  GameObject*& mask) {
    // sort decides which panel lies in front, whatever order the panels are built in: the title
    // has 5 and the panels run from 19 to 40. A panel that opens on top of another needs the
    // higher number.
    GameObject* canvas = ui::Canvas("UI" + name, sort);
    // The mask goes back through the reference parameter, and that object is the one to store and
    // switch on or off. Callers reuse one variable for several panels, so each mask must be stored
    // in its field before the next call overwrites it.
    mask = ui::Image(name, canvas, Place::Fill(), kMask)->gameObject();
    GameObject* card = ui::Image("Card", mask, Place::At({0.5f, 0.5f}, {}, {w, h}), kCard)->gameObject();
    // The title keeps 200 units free on both sides, which is where cards put a corner button: on
    // the 1700 wide talent card it ends at 1500 and the button starts at 1530. The card has to be
    // wider than 400 for the title to have any width.
    Label("TTitle", card, 200, 16, w - 400, 64, title, 40, TextAlign::MiddleCenter, kGold);
    // Only the mask is switched off. The card stays active in itself, so switching the mask on is
    // enough to show the whole panel.
    mask->SetActive(false);
    return card;
}

/// A scroll view whose content lays its rows out as a column, with a hidden row template.
GameObject* List(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
    auto* img = ui::Image(name + "Bg", parent, At(x, y, w, h), kInset);
    auto* sv = ui::ScrollView(name, img->gameObject(), Place::Fill(8));
    // Rows are spaced by the layout group on the scroll view's content. If the content has none,
    // the list is still returned, only without this spacing.
    auto* g = sv->content->GetComponent<engine::UiLayoutGroup>();
    if (g) g->spacing = 6;
    return sv->content.get();
}

void BuildTitle(Denglu* d) {
    // Sort 5 is below that of every panel built here, so an opened panel covers the title and its
    // menu.
    GameObject* canvas = ui::Canvas("UIDenglu", 5);
    // the title screen stands aside while a battle of the opening is fought
    d->FightSceneClose = {Denglu::ObRef(canvas)};
    d->FightSceneOpen = {Denglu::ObRef(canvas)};
    // The dark ground is the parent of TitleOB, not part of it. Hiding TitleOB takes away the
    // name, the menu and the bottom bar but leaves the ground on the screen.
    GameObject* back = ui::Image("BgOB", canvas, Place::Fill(), kInk)->gameObject();
    GameObject* bg = ui::Node("TitleOB", back, Place::Fill());
    d->TitleOB = bg;
    // the drifting snow of the title: a few pale flakes in the sky above the name
    GameObject* snow = ui::Node("XueFTX", bg, At(80, 40, 1300, 200));
    // Offsets inside the 1300 by 200 snow node, not on the screen. With a flake size of 14 the
    // furthest ones end at 1234 across and 164 down, so all of them stay inside it.
    const float flakes[][2] = {{40, 30},  {210, 120}, {380, 60},  {560, 150},
                               {720, 20}, {900, 110}, {1060, 40}, {1220, 140}};
    // The count has to match the rows of flakes: a new flake needs both a new pair and a higher
    // limit here.
    for (int i = 0; i < 8; ++i)
        ui::Image("Xue" + std::to_string(i), snow, At(flakes[i][0], flakes[i][1], 14, 14),
                  Color::Rgb255(235, 235, 240, 150));
    d->XueFTX = snow;
    Label("TName", bg, 200, 300, 1100, 200, "江湖行", 150, TextAlign::MiddleLeft, kGold);
    Label("TSub", bg, 210, 520, 1100, 70, "一剑一人行，天涯任我游。", 40, TextAlign::MiddleLeft, kPale);

    // The menu entries are 86 high at a pitch of 106, which leaves gaps of 20. The sixth starts at
    // 530 and ends at 616, just inside the node's 620, so a seventh needs a taller node.
    GameObject* menu = ui::Node("Menu", bg, At(1560, 250, 420, 620));
    Btn("BtnDJLoad", menu, 0, 0, 420, 86, "继续江湖", d, &Denglu::BtnDJLoad);
    Btn("BtnDJLoadOpen", menu, 0, 106, 420, 86, "读取存档", d, &Denglu::BtnDJLoadOpen);
    Btn("BtnDJNew", menu, 0, 212, 420, 86, "新建角色", d, &Denglu::BtnDJNew);
    Btn("BtnOpenDenglu", menu, 0, 318, 420, 86, "账号登录", d, &Denglu::BtnOpenDenglu);
    Btn("BtnSet", menu, 0, 424, 420, 86, "游戏设置", d, &Denglu::BtnSet);
    Btn("BtnQuit", menu, 0, 530, 420, 86, "退出游戏", d, &Denglu::BtnQuit);

    GameObject* bar = ui::Node("Bottom", bg, At(200, 960, 1300, 64));
    Btn("BtnOpenGonggao", bar, 0, 0, 240, 64, "公告", d, &Denglu::BtnOpenGonggao);
    // BtnBanquan takes a flag, true to open and false to close, so a lambda supplies it. The close
    // button on the panel itself calls the same handler with false; the privacy panel is wired the
    // same way.
    ui::Button("BtnBanquan", bar, At(260, 0, 240, 64), "版权")->onClick.AddListener(d, [](Denglu& c) {
        c.BtnBanquan(true);
    });
    ui::Button("BtnOpenYinsi", bar, At(520, 0, 240, 64), "隐私")->onClick.AddListener(d, [](Denglu& c) {
        c.BtnOpenYinsi(true);
    });
    Btn("BtnOpenXiaocx", bar, 780, 0, 240, 64, "小程序", d, &Denglu::BtnOpenXiaocx);
    Btn("BtnCopyQQQun", bar, 1040, 0, 260, 64, "复制群号", d, &Denglu::BtnCopyQQQun);
    Label("TBanben", bg, 1660, 990, 460, 50, "单机版 · 离线游戏", 24, TextAlign::MiddleRight);
}

void BuildSmallPanels(Denglu* d) {
    // One variable serves all five panels. Panel overwrites it on every call, so the line that
    // stores ob in its field has to stay between one Panel call and the next.
    GameObject* ob = nullptr;
    GameObject* card = Panel("BanquanOB", 21, 1000, 460, "版权信息", ob);
    Label("TText", card, 60, 110, 880, 220,
          "本游戏为单机作品，游戏内的人物、门派与事件皆为虚构，如有雷同，纯属巧合。", 30,
          TextAlign::UpperLeft);
    ui::Button("BtnClose", card, At(380, 360, 240, 70), "关闭")->onClick.AddListener(d, [](Denglu& c) {
        c.BtnBanquan(false);
    });
    d->BanquanOB = ob;

    card = Panel("GonggaoOB", 22, 1000, 460, "公告", ob);
    Label("TText", card, 60, 110, 880, 220,
          "江湖路远，诸位少侠一路珍重。游戏进度保存在本机，每月初自动留存两份备份。", 30,
          TextAlign::UpperLeft);
    Btn("BtnClose", card, 380, 360, 240, 70, "关闭", d, &Denglu::BtnCloseGonggao);
    d->GonggaoOB = ob;

    card = Panel("YinsiOB", 23, 1000, 460, "隐私说明", ob);
    Label("TText", card, 60, 110, 880, 220,
          "游戏不收集任何个人信息，账号密码不会保存在本机，所有数据仅存于你的电脑。", 30,
          TextAlign::UpperLeft);
    ui::Button("BtnClose", card, At(380, 360, 240, 70), "关闭")->onClick.AddListener(d, [](Denglu& c) {
        c.BtnOpenYinsi(false);
    });
    d->YinsiOB = ob;

    card = Panel("XiaocxOB", 24, 1000, 460, "小程序", ob);
    Label("TText", card, 60, 110, 600, 220, "扫码可在手机上查看江湖攻略。", 30, TextAlign::UpperLeft);
    Btn("BtnErweima", card, 700, 120, 240, 70, "查看二维码", d, &Denglu::BtnErweima);
    Btn("BtnClose", card, 380, 360, 240, 70, "关闭", d, &Denglu::BtnCloseXcx);
    d->XiaocxOB = ob;

    // Sort 29 puts this card in front of the panel with sort 24, which holds the button for
    // viewing the code. The smaller card would otherwise lie behind that panel's mask.
    card = Panel("DaerweimaOB", 29, 640, 640, "二维码", ob);
    ui::Image("Erweima", card, At(170, 110, 300, 300), Color::Rgb255(230, 226, 216));
    Btn("BtnClose", card, 200, 520, 240, 70, "关闭", d, &Denglu::BtnCloseErweima);
    d->DaerweimaOB = ob;
}

void BuildLoad(Denglu* d) {
    GameObject* ob = nullptr;
    GameObject* card = Panel("LoadP", 25, 900, 560, "读取存档", ob);
    Label("T1", card, 80, 120, 300, 90, "上月存档", 30);
    // The button itself is kept in a field, besides being bound, because its caption is looked up
    // from it below and stored for later changes.
    d->BtnLoad1Yue = Btn("BtnLoad1Yue", card, 400, 120, 420, 90, "追忆江湖", d, &Denglu::BtnDJLoad1);
    Label("T2", card, 80, 250, 300, 90, "前月存档", 30);
    d->BtnLoad2Yue = Btn("BtnLoad2Yue", card, 400, 250, 420, 90, "梦回江湖", d, &Denglu::BtnDJLoad2);
    // The caption is reached through the button's child named "Text". This relies on ui::Button
    // making a child of that name with a UiText on it: if either changes there, this line and the
    // other lookups of the same kind break.
    d->TLoad1Yue = d->BtnLoad1Yue->gameObject()->FindChild("Text")->GetComponent<engine::UiText>();
    d->TLoad2Yue = d->BtnLoad2Yue->gameObject()->FindChild("Text")->GetComponent<engine::UiText>();
    Btn("BtnDJLoadClose", card, 330, 440, 240, 76, "关闭", d, &Denglu::BtnDJLoadClose);
    OnXiaoerBtn::Make("BtnXiaoerLoad", card, At(816, 20, 56, 56), 6);  // what the three records are
    d->LoadP = ob;

    // Sort 40 is the highest in the scene, so this question lies in front of the load panel (25)
    // and of anything else that may be open. Its text starts empty and is kept in a field, to be
    // filled in for the backup being asked about.
    card = Panel("BeifenQueren", 40, 1100, 440, "读取备份", ob);
    d->TBeifenQueren = Label("TBeifenQueren", card, 80, 110, 940, 180, "", 30, TextAlign::UpperLeft);
    Btn("BtnBeifenYes", card, 250, 320, 260, 76, "确定读取", d, &Denglu::BtnBeifenYes);
    Btn("BtnBeifenNo", card, 590, 320, 260, 76, "取消", d, &Denglu::BtnBeifenNo);
    d->BeifenQueren = ob;

    // Below the new-role panel: "continue" opens the role in front and leaves this panel waiting
    // behind it, so that coming back from the role finds the question still asked.
    card = Panel("YiyouOB", 19, 1100, 440, "已有存档", ob);
    Label("TText", card, 80, 110, 940, 180,
          "当前已有存档。新建角色后，在创建江湖时将覆盖当前存档。\n「继续设定」保留上次选定的难度。", 30,
          TextAlign::UpperLeft);
    Btn("BtnDJGoon", card, 50, 320, 230, 76, "确定新建", d, &Denglu::BtnDJGoon);
    Btn("BtnYiyouJixu", card, 310, 320, 230, 76, "继续设定", d, &Denglu::BtnYiyouJixu);
    Btn("BtnDJFangqiNew", card, 570, 320, 230, 76, "放弃", d, &Denglu::BtnDJFangqiNew);
    Btn("BtnCloseYiyou", card, 830, 320, 230, 76, "关闭", d, &Denglu::BtnCloseYiyou);
    d->YiyouOB = ob;
}

void BuildAccount(Denglu* d) {
    GameObject* ob = nullptr;
    GameObject* card = Panel("DLOb", 27, 960, 540, "账号登录", ob);
    Label("T1", card, 80, 120, 160, 70, "账号", 30);
    // Both input fields are stored in the controller, since the login handler is given no
    // arguments and has to read what was typed from them.
    d->IPFPassport = ui::InputField("IPFPassport", card, At(260, 120, 600, 70), 32);
    d->IPFPassport->placeholder = "输入账号";
    Label("T2", card, 80, 220, 160, 70, "密码", 30);
    d->IPFPassword = ui::InputField("IPFPassword", card, At(260, 220, 600, 70), 32);
    d->IPFPassword->placeholder = "输入密码";
    d->IPFPassword->isPassword = true;
    Label("TTip", card, 80, 310, 800, 60, "只记住账号，密码不会保存。", 26);
    Btn("BtnDenglu", card, 180, 420, 260, 76, "登录", d, &Denglu::BtnDenglu);
    Btn("BtnCloseDenglu", card, 520, 420, 260, 76, "关闭", d, &Denglu::BtnCloseDenglu);
    d->DLOb = ob;

    // One above the login panel's 27, so that a message shown while the login is still open
    // appears in front of it. The text is empty until something is written to TNetHui.
    card = Panel("NetHuiOB", 28, 900, 400, "网络服务", ob);
    d->TNetHui = Label("TNetHui", card, 80, 110, 740, 150, "", 30, TextAlign::MiddleCenter);
    Btn("BtnCloseNetHui", card, 320, 290, 260, 76, "知道了", d, &Denglu::BtnCloseNetHui);
    d->NetHuiOB = ob;
}

// The group given here ties the toggles of one row together as a single choice. Listeners are left
// to the caller, because every row has a handler of its own.
engine::UiToggle* Tog(const std::string& name, GameObject* parent, float x, float y, float w, float h,
                      const std::string& label, engine::UiToggleGroup* g) {
    auto* t = ui::Toggle(name, parent, At(x, y, w, h), label, g);
    return t;
}

void BuildNewRole(Denglu* d) {
    GameObject* ob = nullptr;
    // The card is laid out in three columns that start at x 40, 660 and 1360. Widening a control
    // in one column means checking it against the start of the next.
    GameObject* card = Panel("NewRoleOB", 20, 2000, 1000, "创建角色", ob);
    d->NewRoleOB = ob;
    d->NewRoleCard = card;
    Btn("BtnCJFanhui", card, 1830, 16, 150, 64, "返回", d, &Denglu::BtnCJFanhui);

    // column A: names, the portrait, the rolled values
    Label("TLName", card, 40, 100, 140, 56, "角色名", 28);
    // The hint names the limit of two to eight characters, but the rule itself is enforced in
    // BtnChuangjian, when the create button is pressed. The sect name below works in the same way.
    d->IPFName = ui::InputField("IPFName", card, At(190, 100, 430, 56), 12);
    d->IPFName->placeholder = "两到八字";
    Label("TLMPName", card, 40, 162, 140, 52, "门派名", 28);
    d->IPFMPName = ui::InputField("IPFMPName", card, At(190, 162, 430, 52), 12);
    d->IPFMPName->placeholder = "两到八字";
    // the hub's portrait of the pending role stands in this frame
    GameObject* frame = ui::Image("PortraitFrame", card, At(180, 220, 400, 520), kInset)->gameObject();
    d->TPortrait = Label("TPortrait", frame, 10, 470, 380, 44, "", 22, TextAlign::MiddleCenter);
    // Pairs each caption with the controller field that will hold its value, so one loop can build
    // and bind all nine. The order of the rows is the order on the card, left to right and then
    // down.
    struct V {
        const char* label;
        Denglu::TextRef Denglu::*field;
    } values[] = {{"资质", &Denglu::TNZizhi}, {"体质", &Denglu::TNFuyuan}, {"拳法", &Denglu::TNQuan},
                  {"剑法", &Denglu::TNJian},  {"刀法", &Denglu::TNDao},    {"奇门", &Denglu::TNQi},
                  {"攻击", &Denglu::TNGong},  {"防御", &Denglu::TNFang},   {"轻功", &Denglu::TNQing}};
    for (int i = 0; i < 9; ++i) {
        // Two to a row: i = 5 gives x = 340 and y = 756 + 2 * 46 = 848. The ninth stands alone at
        // x = 40, y = 940 and ends at 982, close to the card's bottom edge at 1000.
        float x = 40 + static_cast<float>(i % 2) * 300, y = 756 + static_cast<float>(i / 2) * 46;
        Label(fmt::format("TL{}", i), card, x, y, 100, 42, values[i].label, 26);
        d->*values[i].field = Label(fmt::format("TV{}", i), card, x + 100, y, 180, 42, "", 26);
    }

    // column B: gender, weapon kind, difficulty, the starting sect
    Label("TLXingbie", card, 660, 100, 120, 56, "性别", 28);
    // The toggle rows of this column share one pattern: a node with a toggle group, the toggles
    // added to a list in the order shown, and a starting choice set without notice. A toggle's
    // place in the list is therefore its meaning, and reordering the labels changes what an index
    // selects.
    GameObject* sex = ui::Node("FirstXingbie", card, At(790, 100, 420, 56));
    auto* sexG = sex->AddComponent<engine::UiToggleGroup>();
    const char* sexes[] = {"男", "女"};
    for (int i = 0; i < 2; ++i) {
        auto* t = Tog(fmt::format("ToggleXingbie{}", i), sex, static_cast<float>(i) * 150, 0, 130, 56,
                      sexes[i], sexG);
        t->onValueChanged.AddListener(d, &Denglu::ToggleXingbie);
        d->FirstXingbieList.emplace_back(t);
    }
    // Set without notice so that ToggleXingbie does not run now, while fields such as the talent
    // panel's are still unbound. The controller's own starting values therefore have to agree with
    // this choice by themselves.
    d->FirstXingbieList[0]->SetIsOnWithoutNotify(true);
    Label("TLWaigong", card, 660, 166, 120, 56, "武学", 28);
    GameObject* wg = ui::Node("FirstWaigong", card, At(790, 166, 560, 56));
    auto* wgG = wg->AddComponent<engine::UiToggleGroup>();
    const char* kinds[] = {"拳", "剑", "刀", "奇"};
    for (int i = 0; i < 4; ++i) {
        auto* t = Tog(fmt::format("ToggleWaigong{}", i), wg, static_cast<float>(i) * 130, 0, 115, 56,
                      kinds[i], wgG);
        t->onValueChanged.AddListener(d, &Denglu::ToggleWaigong);
        d->FirstWaigongList.emplace_back(t);
    }
    // Index 1 is the sword, the second of the four kinds.
    d->FirstWaigongList[1]->SetIsOnWithoutNotify(true);
    Label("TLNandu", card, 660, 232, 64, 56, "难度", 28);
    OnXiaoerBtn::Make("BtnXiaoerRoleNandu", card, At(728, 232, 52, 56), 1);  // what opens each level
    GameObject* nd = ui::Node("Nandu", card, At(790, 232, 560, 56));
    auto* ndG = nd->AddComponent<engine::UiToggleGroup>();
    const char* levels[] = {"简单", "普通", "困难", "大侠", "求败"};
    for (int i = 0; i < 5; ++i) {
        auto* t =
            Tog(fmt::format("ToggleNandu{}", i), nd, static_cast<float>(i) * 112, 0, 106, 56, levels[i], ndG);
        t->onValueChanged.AddListener(d, &Denglu::NanduToChange);
        // locked until the contest points are counted: a role opened without that count (the
        // save-exists panel's "continue") must not find the higher levels open
        t->interactable = i < 2;
        d->NanduList.emplace_back(t);
    }
    // Index 1 is the second level, one of the two left unlocked above. A starting choice at 2 or
    // higher would select a toggle the player cannot press.
    d->NanduList[1]->SetIsOnWithoutNotify(true);
    Label("TLSlider", card, 660, 298, 120, 56, "挑战", 28);
    // The range 0 to 4 in whole steps gives five positions. The value is set before the listener
    // is added, and silently as well, so NDChangeSlider does not run during the build.
    auto* slider = ui::Slider("SliderNandu", card, At(800, 306, 360, 40), 0, 4);
    slider->setWholeNumbers(true);
    slider->SetValueWithoutNotify(0);
    slider->onValueChanged.AddListener(d, &Denglu::NDChangeSlider);
    d->SliderNandu = slider;
    // Text and grey colour are the look for slider position 0. They are written by hand because no
    // handler has run to set them; a different starting position needs both changed.
    d->TNandu = Label("TNandu", card, 1190, 298, 150, 56, "简单", 28);
    d->TNandu->color = ZFun::GO().GetTYColor(ZEColor::Gray);

    Label("TLMenpai", card, 660, 366, 300, 50, "初始门派", 28, TextAlign::MiddleLeft, kGold);
    GameObject* mp = ui::Node("FirstMenpai", card, At(660, 420, 660, 256));
    auto* mpG = mp->AddComponent<engine::UiToggleGroup>();
    mpG->allowSwitchOff = true;  // no sect at all is a choice too
    // The order has to follow the values of ZEMenpai, counted from 0, because the starting choice
    // below uses the enum value as an index into the list built from these names.
    const char* sects[] = {"少林", "武当", "峨眉", "华山", "全真", "丐帮", "崆峒", "青城",
                           "大理", "昆仑", "焚天", "密宗", "不夜", "明教", "烟雨", "邪月"};
    for (int i = 0; i < 16; ++i) {
        // A grid of four by four: i = 7 gives x = 3 * 165 = 495 and y = 64. The last row starts at
        // 192 and ends at 248, inside the node's height of 256.
        float x = static_cast<float>(i % 4) * 165, y = static_cast<float>(i / 4) * 64;
        auto* t = Tog(fmt::format("ToggleMenpai{}", i), mp, x, y, 155, 56, sects[i], mpG);
        t->onValueChanged.AddListener(d, &Denglu::ToggleMenpai);
        d->FirstMenpaiList.emplace_back(t);
    }
    d->FirstMenpaiList[static_cast<int>(ZEMenpai::Qingcheng)]->SetIsOnWithoutNotify(true);
    Label("TLMqishi", card, 660, 690, 160, 50, "门派招式", 26);
    d->TMenpaiMqishi = Label("TMenpaiMqishi", card, 830, 690, 490, 50, "", 26);
    Label("TLMwuqi", card, 660, 746, 160, 50, "门派兵器", 26);
    d->TMenpaiMwuqi = Label("TMenpaiMwuqi", card, 830, 746, 490, 50, "", 26);
    // The rebirth box is built with the rest but hidden, and kept in LunhuiTOB so that it can be
    // shown when there is a former life to draw on. Its button belongs to the memory panel's part
    // of the controller.
    GameObject* lh = ui::Image("LunhuiTOB", card, At(660, 816, 660, 150), kInset)->gameObject();
    Label("TLunhui", lh, 20, 10, 400, 60, "轮回转世", 30, TextAlign::MiddleLeft, kGold);
    Label("TLunhuiTip", lh, 20, 76, 380, 64, "可携前世武学入新生", 24);
    Btn("BtnLHConfirm", lh, 420, 40, 220, 70, "前世记忆", d, &Denglu::BtnLHConfirm);
    lh->SetActive(false);
    d->LunhuiTOB = lh;

    // column C: talents, then the two main buttons
    Label("TLTiandaodian", card, 1360, 100, 200, 56, "天赋点", 28, TextAlign::MiddleLeft, kGold);
    d->TTiandaodian = Label("TTiandaodian", card, 1560, 100, 110, 56, "40", 28, TextAlign::MiddleLeft, kGold);
    OnXiaoerBtn::Make("BtnXiaoerTianfu", card, At(1678, 100, 52, 56), 2);  // where talent points come from
    Btn("BtnXuantianfu", card, 1740, 100, 220, 56, "选择天赋", d, &Denglu::BtnXuantianfu);
    Label("TLZhizun", card, 1360, 170, 200, 48, "天赐", 26);
    GameObject* zz = ui::Node("ZhizunOB", card, At(1560, 170, 400, 48));
    {
        // A single fixed row, not a template: the component sits on the button itself and the
        // button's caption serves as its name text. The click goes to the row, not to Denglu, so
        // the row answers for the talent it shows.
        auto* b = ui::Button("ZhizunTFOne", zz, Place::Fill(), "");
        auto* row = b->gameObject()->AddComponent<OneTianfuShow>();
        row->TName = b->gameObject()->FindChild("Text")->GetComponent<engine::UiText>();
        b->onClick.AddListener(row, &OneTianfuShow::BtnMe);
        d->ZhizunTFOne = row;
    }
    d->ZhizunOB = zz;
    Label("TLTianfu", card, 1360, 230, 300, 48, "已选天赋", 26);
    GameObject* tfBox = ui::Image("TianfuBox", card, At(1360, 284, 600, 330), kInset)->gameObject();
    GameObject* parent = ui::Node("TianfuParent", tfBox, Place::Fill(10));
    auto* lg = parent->AddComponent<engine::UiLayoutGroup>();
    lg->spacing = 4;
    // The template lives under the same parent as the rows of the list, so code that empties the
    // list has to spare it. In contrast to the fixed row above, the component sits on the outer
    // node and the button is its child.
    GameObject* tmpl = ui::Node("OneTianfu", parent, Place::At({}, {}, {0, 48}));
    {
        auto* b = ui::Button("BtnMe", tmpl, Place::Fill(), "");
        auto* row = tmpl->AddComponent<OneTianfuShow>();
        row->TName = b->gameObject()->FindChild("Text")->GetComponent<engine::UiText>();
        b->onClick.AddListener(row, &OneTianfuShow::BtnMe);
    }
    tmpl->SetActive(false);
    d->TianfuParent = parent;
    d->OneTianfu = tmpl;
    Label("TRollTip", card, 1360, 640, 600, 100, "属性由天赋点随机生成，可免费重新随机。", 24,
          TextAlign::UpperLeft);
    Btn("BtnChongzhi", card, 1360, 890, 280, 80, "重新随机", d, &Denglu::BtnChongzhi);
    Btn("BtnChuangjian", card, 1680, 890, 280, 80, "创建江湖", d, &Denglu::BtnChuangjian);
}

void BuildTalents(Denglu* d) {
    GameObject* ob = nullptr;
    // Sort 30 lies over the new-role panel (20), and the detail panel further down has 35 to lie
    // over this one in turn.
    GameObject* card = Panel("TFXOb", 30, 1700, 940, "选择天赋", ob);
    d->TFXOb = ob;
    Btn("BtnCloseTFX", card, 1530, 16, 150, 64, "完成", d, &Denglu::BtnCloseTFX);
    Label("TLShengyu", card, 40, 96, 200, 56, "剩余天赋点", 28);
    d->TTFXShengyu = Label("TTFXShengyu", card, 250, 96, 150, 56, "0", 28, TextAlign::MiddleLeft, kGold);
    Label("TLShu", card, 420, 96, 140, 56, "已选", 28);
    d->TTFXShu = Label("TTFXShu", card, 560, 96, 120, 56, "0/6", 28, TextAlign::MiddleLeft, kGold);
    GameObject* tabs = ui::Node("Tabs", card, At(720, 96, 940, 56));
    auto* g = tabs->AddComponent<engine::UiToggleGroup>();
    const char* names[] = {"绿色", "青色", "黄色", "紫色", "橙色", "红色"};
    for (int q = 0; q < 6; ++q) {
        auto* t = Tog(fmt::format("TFXLei{}", q), tabs, static_cast<float>(q) * 156, 0, 148, 56, names[q], g);
        // The tab's label takes the colour of its quality. Tab q stands for ZEPinzhi value q + 1:
        // tab 0 is value 1 and tab 5 is value 6, so value 0 has no tab.
        if (auto* l = t->gameObject()->FindChild("Label"))
            if (auto* lt = l->GetComponent<engine::UiText>())
                lt->color = ZFun::GO().GetColorFromPinzhi(static_cast<ZEPinzhi>(q + 1), 1);
        t->onValueChanged.AddListener(d, &Denglu::TFXTogXuan);
        d->TFXLeiToList.emplace_back(t);
    }
    // The first tab is chosen silently, so TFXTogXuan does not switch the pages. The loop that
    // builds them shows page 0 by itself to match.
    d->TFXLeiToList[0]->SetIsOnWithoutNotify(true);
    // the row template: the pick toggle with the name, the description and the price
    GameObject* store = ui::Node("Templates", card, At(0, 0, 10, 10));
    GameObject* tmpl = ui::Node("OneTFX", store, Place::At({}, {}, {0, 84}));
    {
        auto* row = tmpl->AddComponent<OneTFX>();
        auto* tog = ui::Toggle("ToXuan", tmpl, Place::At({0, 0.5f}, {20, 0}, {60, 60}), "");
        row->ToXuan = tog;
        tog->onValueChanged.AddListener(row, &OneTFX::ToChange);
        row->TName = ui::Text("TName", tmpl, Place::At({0, 0.5f}, {100, 0}, {300, 76}), "", 28);
        row->TMiaoshu = ui::Text("TMiaoshu", tmpl, Place::At({0, 0.5f}, {420, 0}, {960, 80}), "", 22,
                                 TextAlign::MiddleLeft);
        // The price is anchored to the right edge of the row, while the other parts are anchored
        // to the left. It therefore follows the row's width.
        row->TJiage = ui::Text("TJiage", tmpl, Place::At({1, 0.5f}, {-20, 0}, {120, 76}), "", 28,
                               TextAlign::MiddleCenter);
        row->TJiage->color = kGold;
    }
    tmpl->SetActive(false);
    store->SetActive(false);
    d->OneTFX = tmpl;
    // The toggles, contents and pages are stored in the same order, so one q reaches all three.
    // TFXParentList holds the scroll contents that take the rows; TFXLeiDownList holds the pages
    // around them, which are what gets shown or hidden.
    for (int q = 0; q < 6; ++q) {
        GameObject* page = ui::Node(fmt::format("TFXPage{}", q), card, At(40, 170, 1620, 740));
        GameObject* content = List(fmt::format("TFXList{}", q), page, 0, 0, 1620, 740);
        d->TFXParentList.emplace_back(content);
        d->TFXLeiDownList.emplace_back(page);
        page->SetActive(q == 0);
    }

    card = Panel("TFSOb", 35, 900, 460, "天赋详情", ob);
    d->TFSOb = ob;
    d->TTFSName = Label("TTFSName", card, 60, 100, 780, 60, "", 32, TextAlign::MiddleCenter, kGold);
    d->TTFSMiaoshu = Label("TTFSMiaoshu", card, 60, 170, 780, 170, "", 28, TextAlign::UpperLeft);
    Btn("BtnCloseTianfuShow", card, 320, 360, 260, 76, "关闭", d, &Denglu::BtnCloseTianfuShow);
}

void BuildMemory(Denglu* d) {
    GameObject* ob = nullptr;
    GameObject* card = Panel("LHPanel", 32, 1500, 860, "前世记忆", ob);
    d->LHPanel = ob;
    Label("TLMax", card, 40, 96, 320, 56, "最多可记忆", 28);
    // 3 is what LHMax gives with no contest points, so the text is right for a player who has
    // none.
    d->TLHMax = Label("TLHMax", card, 360, 96, 120, 56, "3", 28, TextAlign::MiddleLeft, kGold);
    // the cap grows with the contest points
    OnXiaoerBtn::Make("BtnXiaoerZhengfeng", card, At(490, 96, 52, 56), 3);
    Label("TLXuan", card, 40, 160, 680, 50, "前世武学（点选记忆）", 26);
    Label("TLOK", card, 780, 160, 680, 50, "已记忆（点选放弃）", 26);
    // Builds the hidden row for either list. The two lists get a template each, because a row on
    // the left is clicked to remember a skill and a row on the right to give it up.
    auto row = [&](const std::string& name, GameObject* parent) {
        GameObject* tmpl = ui::Node(name, parent, Place::At({}, {}, {0, 64}));
        auto* b = ui::Button("BtnMe", tmpl, Place::Fill(), "");
        auto* c = tmpl->AddComponent<LHzySkill>();
        c->TName = b->gameObject()->FindChild("Text")->GetComponent<engine::UiText>();
        b->onClick.AddListener(c, &LHzySkill::BtnMe);
        tmpl->SetActive(false);
        return tmpl;
    };
    d->LHXuanParent = List("LHXuanList", card, 40, 214, 680, 520);
    d->LHOKParent = List("LHOKList", card, 780, 214, 680, 520);
    // Both parents have to be set before this point, since each template is made inside the
    // content of its own list.
    d->LHXuanOne = row("LHXuanOne", d->LHXuanParent.get());
    d->LHOKOne = row("LHOKOne", d->LHOKParent.get());
    Btn("BtnLHConfirm2", card, 620, 760, 260, 76, "确认记忆", d, &Denglu::BtnLHConfirm2);
}

// The builders may run in any order, because layering comes from the sort numbers, but all of them
// must finish before the object is switched on at the end. A panel added after that would leave
// its fields unbound when the controller wakes.
void Build(engine::Scene&) {
    GameObject* ob = GameObject::Create("Denglu");
    ob->SetActive(false);  // woken once its panels are bound
    auto* d = ob->AddComponent<Denglu>();
    BuildTitle(d);
    BuildSmallPanels(d);
    BuildLoad(d);
    BuildAccount(d);
    BuildNewRole(d);
    BuildTalents(d);
    BuildMemory(d);
    ob->SetActive(true);
}

}  // namespace

// Only hands the builder over under the scene's name. No control is made until the scene manager
// calls Build.
void Register() { engine::SceneManager::Register(kSceneName, Build); }

}  // namespace titlescene
