#include "AppScenes.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "engine/Utf8.h"
#include "persons/RenArt.h"
#include "persons/RenMoxing.h"
#include "scenes/SceneMangerFun.h"
#include "scenes/Xuanfu.h"

namespace app {

using engine::Color;
using engine::GameObject;
using engine::TextAlign;
using engine::Vec2;
using engine::ui::Place;
namespace ui = engine::ui;

namespace {

// Hides the shell's bar while the world's HUD shows its own status bar over it.
struct ShellUnderHud : engine::Component {
    engine::Ref<GameObject> panel;
    void Update() override {
        SceneMangerFun* smf = SceneMangerFun::Find();
        auto* hud = smf ? static_cast<Xuanfu*>(smf->Xuanfu.get()) : nullptr;
        bool covered = hud && hud->MainOB && hud->MainOB->activeInHierarchy();
        if (panel && panel->activeSelf() == covered) panel->SetActive(!covered);
    }
};

// The shell shown before a world runs: a root panel and a bar.
void buildMain(engine::Scene&) {
    auto* canvas = ui::Canvas("HUD");
    auto* panel = ui::Node("MainPanel", canvas, Place::Fill());
    canvas->AddComponent<ShellUnderHud>()->panel = engine::Ref<GameObject>(panel);
    auto* bar = ui::Image("StatusBar", panel, Place::At({0.5f, 1}, {0, 0}, {2160, 72}),
                          Color::Rgb255(38, 30, 24, 230));
    auto* status = ui::Text("TStatus", bar->gameObject(), Place::Fill(), "江湖", 36, TextAlign::MiddleLeft);
    status->color = Color::Rgb255(236, 214, 160);
    // as tall as the bar, inset 24 at the sides
    status->gameObject()->GetComponent<engine::UiRect>()->sizeDelta = {-48, 0};
}

// A demo panel with one of every control, driven by the end-to-end UI script.
struct UiDemoPanel : engine::Component {
    engine::Ref<engine::UiText> count, sexShow, nameShow, volumeShow, picked, keys;
    engine::Ref<engine::UiToggle> male, female;
    int clicks = 0;
    int sexCalls = 0;
    int hPresses = 0;

    void Update() override {
        if (engine::Input::GetKeyDown(engine::Key::H)) keys->text = fmt::format("按键：H×{}", ++hPresses);
        engine::UiLabels::Draw({20, 1040, 600, 30}, fmt::format("帧 {}", engine::Time::frameCount()), 24);
    }
    void BtnAdd() {
        ++clicks;
        count->text = fmt::format("点击：{}", clicks);
    }
    void ToggleSex(bool isOn) {
        ++sexCalls;  // every change, also the toggle going off
        if (!isOn) return;
        sexShow->text = fmt::format("性别：{}（{}次）", female->isOn() ? "女" : "男", sexCalls);
    }
    void NameDone(const std::string& name) {
        nameShow->text = fmt::format("名字：{}（{}字）", name, engine::utf8::Length(name));
    }
    void VolumeChanged(float v) { volumeShow->text = fmt::format("音量：{}", static_cast<int>(v * 100)); }
};

// One row of the demo list: keeps its own label and tells the panel which row was picked.
struct DemoRow : engine::Component {
    engine::Ref<engine::UiText> name;
    engine::Ref<UiDemoPanel> panel;
    void BtnPick() {
        if (panel && name) panel->picked->text = "选中：" + name->text;
    }
    void OnCloned(const engine::CloneMap& map) override { map.Remap(name); }
};

void buildUiDemo(engine::Scene&) {
    auto* canvas = ui::Canvas("Demo", 1);
    auto* panel = ui::Image("Panel", canvas, Place::At({0.5f, 0.5f}, {0, -20}, {1800, 900}),
                            Color::Rgb255(52, 44, 36, 240));
    GameObject* p = panel->gameObject();
    auto* demo = p->AddComponent<UiDemoPanel>();
    ui::Text("Title", p, Place::At({0.5f, 1}, {0, -50}, {800, 60}), "演示面板", 44, TextAlign::MiddleCenter);

    // x, y from the panel's top-left corner, y downwards, as a layout is read.
    auto at = [](float x, float y, float w, float h) { return Place::At({0, 1}, {x, -y}, {w, h}); };
    demo->count = engine::Ref<engine::UiText>(ui::Text("Count", p, at(60, 120, 300, 60), "点击：0"));
    ui::Button("BtnAdd", p, at(380, 120, 200, 60), "加一")->onClick.AddListener(demo, &UiDemoPanel::BtnAdd);
    ui::Button("BtnLocked", p, at(600, 120, 200, 60), "锁定")->interactable = false;
    auto* hidden = ui::Node("Hidden", p, at(820, 120, 200, 60));
    ui::Button("BtnHidden", hidden, Place::Fill(), "隐藏");
    hidden->SetActive(false);

    auto* sex = ui::Node("Sex", p, at(60, 210, 600, 60));
    auto* group = sex->AddComponent<engine::UiToggleGroup>();
    demo->male = engine::Ref<engine::UiToggle>(ui::Toggle("Male", sex, at(0, 0, 140, 60), "男", group));
    demo->female = engine::Ref<engine::UiToggle>(ui::Toggle("Female", sex, at(160, 0, 140, 60), "女", group));
    demo->male->SetIsOnWithoutNotify(true);
    demo->male->onValueChanged.AddListener(demo, &UiDemoPanel::ToggleSex);
    demo->female->onValueChanged.AddListener(demo, &UiDemoPanel::ToggleSex);
    demo->sexShow = engine::Ref<engine::UiText>(ui::Text("SexShow", p, at(680, 210, 500, 60), "性别：男"));

    auto* name = ui::InputField("Name", p, at(60, 300, 600, 60), 8);
    name->placeholder = "输入名字";
    name->onEndEdit.AddListener(demo, &UiDemoPanel::NameDone);
    demo->nameShow = engine::Ref<engine::UiText>(ui::Text("NameShow", p, at(680, 300, 900, 60), "名字："));

    auto* vol = ui::Slider("Volume", p, at(60, 390, 600, 40), 0, 1);
    vol->SetValueWithoutNotify(0.5f);
    vol->onValueChanged.AddListener(demo, &UiDemoPanel::VolumeChanged);
    demo->volumeShow =
        engine::Ref<engine::UiText>(ui::Text("VolumeShow", p, at(680, 380, 400, 60), "音量：50"));

    // A list of rows made from a hidden template under the scroll view's content.
    auto* list = ui::ScrollView("List", p, at(60, 470, 700, 300));
    GameObject* content = list->content.get();
    auto* tmpl = ui::Node("OneRow", content, Place::At({}, {}, {0, 70}));
    auto* row = tmpl->AddComponent<DemoRow>();
    row->panel = engine::Ref<UiDemoPanel>(demo);
    row->name = engine::Ref<engine::UiText>(ui::Text("TName", tmpl, Place::Fill(12), ""));
    auto* nameRect = row->name->gameObject()->GetComponent<engine::UiRect>();
    nameRect->sizeDelta = {-272, -24};  // ends 10 short of the button (160 wide, 90 from the right)
    nameRect->anchoredPosition = {-124, 0};
    auto* pick = ui::Button("BtnPick", tmpl, Place::At({1, 0.5f}, {-90, 0}, {160, 56}), "选");
    pick->onClick.AddListener(row, &DemoRow::BtnPick);
    tmpl->SetActive(false);
    const char* names[] = {"林秋白", "沈青禾", "顾长风", "苏映雪", "韩松岚", "陆远舟"};
    for (int i = 0; i < 6; ++i) {
        GameObject* r = ui::Row(tmpl, content);
        r->setName(fmt::format("Row{}", i));
        r->GetComponent<DemoRow>()->name->text = names[i];
    }
    demo->picked = engine::Ref<engine::UiText>(ui::Text("Picked", p, at(800, 470, 600, 60), "选中："));
    demo->keys = engine::Ref<engine::UiText>(ui::Text("Keys", p, at(1260, 560, 400, 80), "按键："));

    // A faded group: shown at half strength and closed to clicks.
    auto* faded = ui::Node("Faded", p, at(800, 560, 400, 80));
    auto* g = faded->AddComponent<engine::UiGroup>();
    g->alpha = 0.5f;
    g->interactable = false;
    ui::Button("BtnFaded", faded, Place::Fill(), "半透明");

    // A long line wraps inside its rect.
    ui::Text("Story", p, at(1260, 660, 480, 180),
             "江湖路远，侠客行于天地之间。一剑霜寒十四州，谁人不识君？此行向东三百里，便是扬州城。", 26,
             TextAlign::UpperLeft);

    // Vertical writing, and a button shown at half its size (its own scale, about its pivot).
    auto* vert =
        ui::Text("Vertical", p, at(1680, 120, 80, 360), "竖排文字\n第二列", 30, TextAlign::UpperLeft);
    vert->vertical = true;
    ui::Button("BtnSmall", p, at(1260, 120, 300, 80), "缩小")->gameObject()->localScale = {0.5f, 0.5f, 1};

    // A few objects on the floor plane for the window's scene view.
    struct Spot {
        const char* name;
        float x, z;
    } spots[] = {{"Player", 0, 0}, {"Npc_林秋白", 4, 2}, {"Npc_沈青禾", -3, 5}, {"Gate", 0, -6}};
    for (auto& s : spots) GameObject::Create(s.name)->localPosition = {s.x, 0, s.z};
}

// A text with a character no font has (U+0378, unassigned): the window must report it missing.
void buildMissingGlyph(engine::Scene&) {
    auto* canvas = ui::Canvas("Missing", 2);
    std::string text = "缺字：";
    engine::utf8::Append(text, 0x0378);  // built at run time so the glyph list never holds it
    ui::Text("TMissing", canvas, Place::At({0.5f, 0.5f}, {}, {600, 80}), text, 40, TextAlign::MiddleCenter);
}

// Two persons assembled from their appearance codes, so the window shows figures coloured by
// their parts.
void buildFigures(engine::Scene&) {
    RenArt::EnsureRegistered();
    RenMoxing man("M01020351");
    if (man.Instance) man.Instance->localPosition = {-2, 0, 0};
    RenMoxing woman("F03010244");
    if (woman.Instance) woman.Instance->localPosition = {2, 0, 0};
}

}  // namespace

void RegisterScenes() {
    if (!engine::SceneManager::IsRegistered("Main")) engine::SceneManager::Register("Main", buildMain);
    engine::SceneManager::Register("UiDemo", buildUiDemo);
    engine::SceneManager::Register("MissingGlyph", buildMissingGlyph);
    engine::SceneManager::Register("Figures", buildFigures);
}

std::string FixtureScene(const std::string& fixture) {
    if (fixture == "ui-demo") return "UiDemo";
    if (fixture == "missing-glyph") return "MissingGlyph";
    if (fixture == "figures") return "Figures";
    // the title and its panels: the game's own first scene opens them
    if (fixture == "title" || fixture == "new-role" || fixture == "talent") return "Denglu";
    return {};
}

std::vector<std::string> FixtureNames() {
    return {"ui-demo", "missing-glyph", "figures", "title", "new-role", "talent"};
}

}  // namespace app
