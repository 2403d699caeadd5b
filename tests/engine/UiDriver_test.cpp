// Driving the UI by name without a window, as tests and the headless runner do.
#include "engine/UiDriver.h"

#include <gtest/gtest.h>

#include "engine/Ui.h"
#include "support/EngineFixture.h"

using namespace engine;
using ui::Place;

namespace {

// Builds a canvas HUD with two children: Panel, holding one control of each kind, and Other,
// holding a second button named Ok. The tests rely on these names and on Panel being made before
// Other.
class UiDriverTest : public testsupport::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::LoadFirst("Main");
        auto* canvas = ui::Canvas("HUD");
        auto* panel = ui::Node("Panel", canvas, Place::Fill());
        status = ui::Text("Status", panel, Place::Fill(), "江湖");
        ok = ui::Button("Ok", panel, Place::Fill(), "确定");
        // Gives a click a visible effect, so a test can see through Status that the handler ran.
        ok->onClick.AddListener([this] { status->text = "已确定"; });
        auto* other = ui::Node("Other", canvas, Place::Fill());
        ui::Button("Ok", other, Place::Fill(), "另一个");
        ui::Toggle("Fast", panel, Place::Fill(), "加速");
        ui::Slider("Volume", panel, Place::Fill(), 0, 1);
        // The last argument is the character limit, which the typing and dump tests both rely on.
        ui::InputField("Name", panel, Place::Fill(), 4);
    }
    UiText* status = nullptr;
    UiButton* ok = nullptr;
};

}  // namespace

TEST_F(UiDriverTest, FindsByFullPathOrByAPathFromAnyObject) {
    EXPECT_EQ(UiDriver::Find("HUD/Panel/Ok"), ok->gameObject());
    EXPECT_EQ(UiDriver::Find("Panel/Ok"), ok->gameObject());
    // The second Ok is out of reach by its bare name; the parent's name in the path picks it.
    EXPECT_EQ(UiDriver::Find("Other/Ok")->parent()->name(), "Other");
    EXPECT_EQ(UiDriver::Find("Ok"), ok->gameObject());  // the first in depth-first order
    EXPECT_EQ(UiDriver::Find("HUD/Missing"), nullptr);
    // An empty path matches nothing, rather than standing for the root.
    EXPECT_EQ(UiDriver::Find(""), nullptr);
}

TEST_F(UiDriverTest, ActionsChangeControlsAndRefusalsSayWhy) {
    EXPECT_TRUE(UiDriver::Click("Panel/Ok"));
    EXPECT_EQ(UiDriver::ReadText("Panel/Status"), "已确定");
    EXPECT_EQ(UiDriver::ReadText("Panel/Ok"), "确定");  // a button reads as its label

    EXPECT_TRUE(UiDriver::SetToggle("Fast", true));
    EXPECT_EQ(UiDriver::ReadText("Fast"), "on");
    EXPECT_TRUE(UiDriver::SetSlider("Volume", 0.25f));
    EXPECT_EQ(UiDriver::ReadText("Volume"), "0.25");
    // Five characters go into a field limited to four. The action still succeeds and the text is
    // cut, counted in characters and not bytes.
    EXPECT_TRUE(UiDriver::Type("Name", "韩松岚陆远"));
    EXPECT_EQ(UiDriver::ReadText("Name"), "韩松岚陆");

    ok->interactable = false;
    // The result converts to bool for success and carries the reason as text, led by the path as
    // the caller wrote it.
    UiResult r = UiDriver::Click("Panel/Ok");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.message, "Panel/Ok: refused, it is not interactable");
    // Hides the parent, not the field. The field is still found by name, and the refusal names the
    // ancestor that hides it by its full path.
    UiDriver::Find("Panel")->SetActive(false);
    EXPECT_EQ(UiDriver::Type("Name", "x").message, "Name: refused, it is hidden (HUD/Panel is not shown)");
    EXPECT_FALSE(UiDriver::IsShown("Name"));
    EXPECT_EQ(UiDriver::Click("Nowhere").message, "Nowhere: not found");
    // Status is under the hidden Panel too, yet the answer is about its kind: that is checked
    // before visibility.
    EXPECT_EQ(UiDriver::Click("Status").message, "Status: not a button");
}

TEST_F(UiDriverTest, DumpListsEveryControlWithKindStateTextAndValue) {
    UiDriver::SetToggle("Fast", true);
    UiDriver::Find("Other")->SetActive(false);
    std::string dump = UiDriver::Dump();
    EXPECT_NE(dump.find("HUD [Canvas] shown\n"), std::string::npos) << dump;
    // Each level is indented by two spaces, so a child of Panel, two levels below the canvas,
    // begins with four.
    EXPECT_NE(dump.find("    Status [Text] shown text=\"江湖\"\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("    Fast [Toggle] shown value=on\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Volume [Slider] shown value=0 range=0..1"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Name [InputField] shown text=\"\" limit=4"), std::string::npos) << dump;
    EXPECT_NE(dump.find("  Other [Rect] hidden\n"), std::string::npos) << dump;
}

TEST_F(UiDriverTest, ImmediateLabelsLastOneFrame) {
    struct Overlay : Component {
        // Draws anew in each Update, because a label is held for one frame only.
        void Update() override { UiLabels::Draw({0, 1000, 2160, 21}, "16.7 ms (60 fps)", 30); }
    };
    auto* o = GameObject::Create("Fps");
    auto* overlay = o->AddComponent<Overlay>();
    Frames(1);
    ASSERT_EQ(UiLabels::Current().size(), 1u);
    EXPECT_NE(UiDriver::Dump().find("label at (0,1000 2160x21) text=\"16.7 ms (60 fps)\""),
              std::string::npos);
    // A disabled component gets no Update, so the next frame draws nothing and the list comes out
    // empty.
    overlay->setEnabled(false);
    Frames(1);
    EXPECT_TRUE(UiLabels::Current().empty());
}
