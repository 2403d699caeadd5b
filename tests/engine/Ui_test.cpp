// The UI model: controls, their handlers, copies made from templates, layout and draw order.
#include "engine/Ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UiDriver.h"
#include "support/EngineFixture.h"

using namespace engine;
using ui::Place;

namespace {

class UiTest : public testsupport::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::LoadFirst("Main");
        root = ui::Canvas("Canvas");
    }
    GameObject* root = nullptr;
    std::vector<std::string> heard;
};

// A row as panels make them: it keeps references to its own children and its button calls it.
struct RowWidget : Component {
    Ref<UiText> label;
    Ref<UiButton> button;
    int clicks = 0;
    void BtnMe() {
        ++clicks;
        if (UiText* t = label.get()) t->text = "点过";
    }
    void OnCloned(const CloneMap& map) override {
        map.Remap(label);
        map.Remap(button);
    }
};

}  // namespace

TEST_F(UiTest, ToggleGroupKeepsOneOnAndHandlersHearChangesMadeFromCode) {
    auto* group = ui::Node("Sects", root, Place::Fill())->AddComponent<UiToggleGroup>();
    std::vector<UiToggle*> t;
    for (int i = 0; i < 3; ++i) {
        t.push_back(ui::Toggle("T" + std::to_string(i), group->gameObject(), Place::At({0, 1}, {}, {200, 40}),
                               "门派", group));
        t[i]->onValueChanged.AddListener(
            [this, i](bool on) { heard.push_back("T" + std::to_string(i) + (on ? "+" : "-")); });
    }
    t[0]->setIsOn(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"T0+"}));

    // Switching from one toggle to another: the old one reports off first, then the new one on,
    // so an "on" handler that looks for the first toggle on finds the new one.
    heard.clear();
    t[2]->setIsOn(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"T0-", "T2+"}));
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_EQ(group->ActiveToggles(), (std::vector<UiToggle*>{t[2]}));

    // The last toggle on cannot be switched off in a group that must keep one on; the handler
    // still hears the attempt, as "on".
    heard.clear();
    t[2]->setIsOn(false);
    EXPECT_TRUE(t[2]->isOn());
    EXPECT_EQ(heard, (std::vector<std::string>{"T2+"}));

    // Setting the value it already has reports nothing; the silent form reports nothing either.
    heard.clear();
    t[2]->setIsOn(true);
    t[1]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(t[2]->isOn());

    group->allowSwitchOff = true;
    t[1]->setIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiTest, ToggleGroupSwitchesTheFirstOnAtStartAndHiddenTogglesLeaveIt) {
    auto* group = ui::Node("Tabs", root, Place::Fill())->AddComponent<UiToggleGroup>();
    auto* a = ui::Toggle("A", group->gameObject(), Place::Fill(), "甲", group);
    auto* b = ui::Toggle("B", group->gameObject(), Place::Fill(), "乙", group);
    b->onValueChanged.AddListener([this](bool on) { heard.push_back(on ? "B+" : "B-"); });
    Frames(1);
    EXPECT_TRUE(a->isOn());

    // A hidden toggle is not a member: the group neither switches it nor counts it.
    b->gameObject()->SetActive(false);
    b->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(a->isOn());
    // Shown again while on, it takes over and the other goes off.
    b->gameObject()->SetActive(true);
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
}

TEST_F(UiTest, TogglesAreTappedOnlyWhenUsable) {
    auto* t = ui::Toggle("Fast", root, Place::Fill(), "加速");
    int changes = 0;
    t->onValueChanged.AddListener([&](bool) { ++changes; });
    EXPECT_EQ(t->Click(), "");
    EXPECT_TRUE(t->isOn());
    t->interactable = false;
    EXPECT_EQ(t->Click(), "is not interactable");
    EXPECT_TRUE(t->isOn());
    // Code may still set a toggle the player cannot tap.
    t->setIsOn(false);
    EXPECT_EQ(changes, 2);
}

TEST_F(UiTest, ButtonRefusesClicksThePlayerCouldNotMake) {
    auto* panel = ui::Node("Panel", root, Place::Fill());
    auto* b = ui::Button("Ok", panel, Place::At({0.5f, 0.5f}, {}, {200, 60}), "确定");
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });

    EXPECT_EQ(b->Click(), "");
    EXPECT_EQ(clicks, 1);

    struct Case {
        std::function<void()> block, unblock;
        std::string why;
    } cases[] = {
        {[&] { panel->SetActive(false); }, [&] { panel->SetActive(true); },
         "is hidden (Canvas/Panel is not shown)"},
        {[&] { b->setEnabled(false); }, [&] { b->setEnabled(true); }, "is switched off"},
        {[&] { b->interactable = false; }, [&] { b->interactable = true; }, "is not interactable"},
        {[&] { panel->AddComponent<UiGroup>()->interactable = false; },
         [&] { panel->RemoveComponent(panel->GetComponent<UiGroup>()); },
         "is not interactable (transparency group on Canvas/Panel)"},
        {[&] { panel->AddComponent<UiGroup>()->blocksRaycasts = false; },
         [&] { panel->RemoveComponent(panel->GetComponent<UiGroup>()); },
         "takes no clicks (transparency group on Canvas/Panel lets them through)"},
    };
    for (auto& c : cases) {
        c.block();
        EXPECT_EQ(b->Click(), c.why);
        EXPECT_EQ(clicks, 1) << c.why;
        c.unblock();
        Frames(1);  // removed components go at the end of the frame
    }
    EXPECT_EQ(b->Click(), "");
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, InputFieldLimitCountsChineseCharactersAndTypingEndsTheEdit) {
    auto* f = ui::InputField("Name", root, Place::Fill(), 8);
    f->onValueChanged.AddListener([this](const std::string& s) { heard.push_back("change:" + s); });
    f->onEndEdit.AddListener([this](const std::string& s) { heard.push_back("end:" + s); });

    EXPECT_EQ(f->Type("顾长风林秋白苏映雪沈青禾"), "");
    EXPECT_EQ(f->text(), "顾长风林秋白苏映");  // 8 characters (24 bytes), not 8 bytes
    EXPECT_EQ(heard, (std::vector<std::string>{"change:顾长风林秋白苏映", "end:顾长风林秋白苏映"}));

    // Setting from code reports a change, applies the limit and ends no edit.
    heard.clear();
    f->setText("沈青禾");
    EXPECT_EQ(heard, (std::vector<std::string>{"change:沈青禾"}));
    f->setCharacterLimit(2);
    EXPECT_EQ(f->text(), "沈青");

    // A single-line field drops line breaks; malformed bytes read as U+FFFD.
    f->setCharacterLimit(0);
    f->setText("a\nb\tc\xFF");
    EXPECT_EQ(f->text(), "abc\xEF\xBF\xBD");

    f->interactable = false;
    EXPECT_EQ(f->Type("任我行"), "is not interactable");
    EXPECT_EQ(f->text(), "abc\xEF\xBF\xBD");
}

TEST_F(UiTest, SliderClampsRoundsAndReportsChangesFromCode) {
    auto* s = ui::Slider("Volume", root, Place::Fill(), 0, 200);
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    s->setValue(250);
    s->setValue(250);  // unchanged: nothing reported
    s->setValue(-3);
    s->setWholeNumbers(true);
    s->setValue(2.5f);  // halves go to the even number
    s->setValue(std::nanf(""));
    s->setMaxValue(1);  // the range moves under the value: re-clamped and reported
    EXPECT_EQ(seen, (std::vector<float>{200, 0, 2, 1}));
    EXPECT_EQ(s->value(), 1);
    EXPECT_EQ(s->normalizedValue(), 1);
    s->interactable = false;
    EXPECT_EQ(s->Drag(0), "is not interactable");
}

TEST_F(UiTest, RowsFromATemplateKeepReferencesToTheirOwnChildren) {
    auto* list = ui::Node("List", root, Place::Fill());
    auto* group = list->AddComponent<UiToggleGroup>();
    group->allowSwitchOff = true;
    // The template: hidden, with a label child, a button bound to the row, a toggle in the
    // list's group (outside the template) and a free handler that must not be copied.
    auto* tmpl = ui::Node("OneRow", list, Place::At({0, 1}, {}, {400, 50}));
    auto* row = tmpl->AddComponent<RowWidget>();
    row->label = Ref<UiText>(ui::Text("Name", tmpl, Place::Fill(), "模板"));
    row->button = Ref<UiButton>(ui::Button("Btn", tmpl, Place::Fill(), "选"));
    row->button->onClick.AddListener(row, &RowWidget::BtnMe);
    int freeCalls = 0;
    row->button->onClick.AddListener([&] { ++freeCalls; });
    auto* pick = ui::Toggle("Pick", tmpl, Place::Fill(), "", group);
    tmpl->SetActive(false);

    GameObject* r1 = ui::Row(tmpl, list);
    GameObject* r2 = ui::Row(tmpl, list);
    ASSERT_TRUE(r1 && r2);
    EXPECT_EQ(r1->name(), "OneRow(Clone)");
    auto* w1 = r1->GetComponent<RowWidget>();
    auto* w2 = r2->GetComponent<RowWidget>();
    EXPECT_EQ(w1->label.get(), r1->FindChild("Name")->GetComponent<UiText>());
    EXPECT_EQ(w2->button.get(), r2->FindChild("Btn")->GetComponent<UiButton>());

    // The copy's button calls the copy's row; the template and the other row are untouched.
    EXPECT_EQ(w2->button->Click(), "");
    EXPECT_EQ(w2->clicks, 1);
    EXPECT_EQ(w2->label->text, "点过");
    EXPECT_EQ(w1->clicks, 0);
    EXPECT_EQ(row->clicks, 0);
    EXPECT_EQ(row->label->text, "模板");
    EXPECT_EQ(freeCalls, 0);

    // Both copies joined the group outside the template, so they exclude each other.
    auto* p1 = r1->FindChild("Pick")->GetComponent<UiToggle>();
    auto* p2 = r2->FindChild("Pick")->GetComponent<UiToggle>();
    EXPECT_EQ(p1->group(), group);
    p1->setIsOn(true);
    p2->setIsOn(true);
    EXPECT_FALSE(p1->isOn());
    EXPECT_FALSE(pick->isOn());

    // Destroying a row takes its handlers with it: the template's button still works alone.
    GameObject::DestroyImmediate(r2);
    tmpl->SetActive(true);
    EXPECT_EQ(row->button->Click(), "");
    EXPECT_EQ(row->clicks, 1);
    EXPECT_EQ(freeCalls, 1);
}

TEST_F(UiTest, ScrollViewContentInTheTemplateIsTheCopysOwn) {
    auto* sv = ui::ScrollView("Scroll", root, Place::At({0.5f, 0.5f}, {}, {400, 200}));
    sv->gameObject()->SetActive(false);
    GameObject* copy = GameObject::Instantiate(sv->gameObject(), root);
    auto* sv2 = copy->GetComponent<UiScrollView>();
    EXPECT_EQ(sv2->content.get(), copy->FindChild("Content"));
    EXPECT_NE(sv2->content.get(), sv->content.get());
}

TEST_F(UiTest, RectsFollowAnchorsPivotLayoutAndScrolling) {
    auto* panel = ui::Node("Panel", root, Place::At({0, 0}, {100, 50}, {800, 400}));
    EXPECT_EQ(UiAreaOf(panel), (UiArea{100, 50, 800, 400}));
    auto* centred = ui::Node("Centre", panel, Place::At({0.5f, 0.5f}, {10, 0}, {200, 100}));
    EXPECT_EQ(UiAreaOf(centred), (UiArea{410, 200, 200, 100}));
    auto* fill = ui::Node("Fill", panel, Place::Fill(20));
    EXPECT_EQ(UiAreaOf(fill), (UiArea{120, 70, 760, 360}));

    // A column of rows inside a scroll view of 200 high; three rows of 100 overflow by 100.
    auto* sv = ui::ScrollView("Scroll", root, Place::At({0, 0}, {0, 0}, {400, 200}));
    GameObject* content = sv->content.get();
    content->GetComponent<UiLayoutGroup>()->spacing = 0;
    std::vector<GameObject*> rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back(ui::Node("R" + std::to_string(i), content, Place::At({}, {}, {0, 100})));
    EXPECT_EQ(UiAreaOf(rows[0]), (UiArea{0, 100, 400, 100}));
    EXPECT_EQ(UiAreaOf(rows[1]), (UiArea{0, 0, 400, 100}));
    EXPECT_EQ(sv->ContentSize().y, 300);
    sv->setVerticalNormalizedPosition(0);  // bottom: everything moves up by the overflow
    EXPECT_EQ(UiAreaOf(rows[2]), (UiArea{0, 0, 400, 100}));
    // Hidden rows take no room; sibling order is layout order.
    rows[0]->SetActive(false);
    rows[2]->SetAsFirstSibling();
    sv->setVerticalNormalizedPosition(1);
    EXPECT_EQ(UiAreaOf(rows[2]), (UiArea{0, 100, 400, 100}));
    EXPECT_EQ(UiAreaOf(rows[1]), (UiArea{0, 0, 400, 100}));
}

TEST_F(UiTest, SiblingOrderIsDrawOrder) {
    auto* panel = ui::Node("Panel", root, Place::Fill());
    ui::Text("Back", panel, Place::Fill(), "后");
    auto* front = ui::Text("Front", panel, Place::Fill(), "前");
    front->gameObject()->SetAsFirstSibling();
    std::string dump = UiDriver::Dump();
    EXPECT_LT(dump.find("Front"), dump.find("Back"));
    front->gameObject()->SetAsLastSibling();
    dump = UiDriver::Dump();
    EXPECT_LT(dump.find("Back"), dump.find("Front"));
}

TEST_F(UiTest, TransparencyGroupsMultiplyUnlessOneIgnoresItsParents) {
    auto* outer = ui::Node("Outer", root, Place::Fill());
    outer->AddComponent<UiGroup>()->alpha = 0.5f;
    auto* inner = ui::Node("Inner", outer, Place::Fill());
    auto* g = inner->AddComponent<UiGroup>();
    g->alpha = 0.5f;
    auto* leaf = ui::Text("Leaf", inner, Place::Fill(), "字");
    EXPECT_FLOAT_EQ(UiEffectiveAlpha(leaf->gameObject()), 0.25f);
    g->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(UiEffectiveAlpha(leaf->gameObject()), 0.5f);
}

TEST_F(UiTest, HandlersOfDestroyedTargetsAreSkippedAndHandlersMayRemoveThemselves) {
    auto* b = ui::Button("Ok", root, Place::Fill(), "确定");
    auto* other = GameObject::Create("Other");
    auto* target = other->AddComponent<RowWidget>();
    b->onClick.AddListener(target, &RowWidget::BtnMe);
    int once = 0;
    int id = 0;
    id = b->onClick.AddListener([&] {
        ++once;
        b->onClick.RemoveListener(id);
    });
    EXPECT_EQ(b->Click(), "");
    EXPECT_EQ(target->clicks, 1);
    GameObject::DestroyImmediate(other);
    EXPECT_EQ(b->Click(), "");  // the destroyed row is skipped, the removed handler is gone
    EXPECT_EQ(once, 1);
    EXPECT_EQ(b->onClick.ListenerCount(), 1);
}

TEST_F(UiTest, RowsClearedAtOnceAreGoneBeforeTheFrameEndsAndTheTemplateStays) {
    GameObject* canvas = ui::Canvas("List");
    GameObject* parent = ui::Node("Rows", canvas, Place::Fill());
    GameObject* tmpl = ui::Node("Tmpl", parent, Place::At({0.5f, 0.5f}, {}, {10, 10}));
    tmpl->SetActive(false);
    for (int i = 0; i < 3; ++i) ui::Row(tmpl, parent);
    ui::ClearChildren(parent, tmpl);
    EXPECT_EQ(parent->children().size(), 4u) << "the ordinary clear waits for the frame's end";
    Frames(1);
    EXPECT_EQ(parent->children().size(), 1u);
    for (int i = 0; i < 3; ++i) ui::Row(tmpl, parent);
    ui::ClearChildrenNow(parent, tmpl);
    ASSERT_EQ(parent->children().size(), 1u);
    EXPECT_EQ(parent->children()[0].get(), tmpl);
    Frames(1);
    EXPECT_EQ(parent->children().size(), 1u);
}
