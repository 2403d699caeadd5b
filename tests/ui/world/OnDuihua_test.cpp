// The dialogue box: each kind of step in its own layout, option rows numbered by their place in
// the list (empty entries make no row but keep their number) that block "next" and report the
// choice, and story lines that fade in over 2.5 s.
#include "ui/world/OnDuihua.h"

#include <gtest/gtest.h>

#include "engine/Ui.h"
#include "engine/UiDriver.h"
#include "support/Concrete.h"
#include "support/WorldEvents.h"
#include "support/WorldTest.h"

using engine::UiDriver;
using testsupport::CacheEvent;
using testsupport::Lines;
using testsupport::WorldTest;

namespace {

// The tests reach the box in two ways: ShowDuihua puts up a single step directly, while DoShijian
// runs an event whose options act on the player's silver.
class OnDuihuaTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld();
    }
    OnDuihua& box() { return *Concrete<OnDuihua>(smf().Duihua); }
    /// The option parent of the layout shown.
    engine::GameObject* XuanParent() {
        // Each kind has an option parent of its own, so the rows and paths used by the tests must
        // follow the kind of the step now shown.
        switch (box().Kind) {
            case ZEDuihuaType::Npc:
                return box().NXuanParent.get();
            case ZEDuihuaType::Player:
                return box().PXuanParent.get();
            default:
                return box().PangbaiXuanParent.get();
        }
    }
    std::vector<OneXuanzeBtn*> Rows(engine::GameObject* parent) {
        std::vector<OneXuanzeBtn*> out;
        // Destroyed rows can stay among the children until the frame ends, so they are skipped;
        // otherwise the rows of a closed step would be counted with the new ones.
        for (auto& c : parent->children())
            if (!c->IsDestroyed())
                if (auto* b = c->GetComponent<OneXuanzeBtn>()) out.push_back(b);
        return out;
    }
    /// A shop talk whose option 0 buys for 30 silver.
    Sp<Shijian> Shop(std::vector<std::string> options) {
        auto sj = CacheEvent(40010);
        sj->DuihuaSList = Lines({{1, "买吗？"}});
        sj->JiaXuanzeIndex = 0;
        sj->XuanzeSList = std::move(options);
        // Only option 0 costs anything: with 100 silver, choosing 2 leaves 100 and choosing 0
        // leaves 70.
        sj->ZDChufaXuanI = 0;
        sj->WPYinliang = 30;
        return sj;
    }
};

TEST_F(OnDuihuaTest, EachKindShowsItsOwnLayoutAndName) {
    AddRen(57, "张三");
    struct Case {
        ZEDuihuaType kind;
        int zid;
        const char* layout;
        const char* nameText;  // nullptr: the narrator has no name
        int renZidAfter;
    } cases[] = {{ZEDuihuaType::Npc, 57, "NPCDuihua", "张三", 57},
                 {ZEDuihuaType::Npc, 999, "NPCDuihua", "某某", 999},
                 {ZEDuihuaType::Player, 0, "PDuihua", "玩家", 0},
                 {ZEDuihuaType::Pangbai, 57, "Pangbai", nullptr, 0}};  // narration keeps the last speaker
    // One box runs through all cases, so their order matters: the narration is given id 57 but
    // must still hold the 0 of the player's line before it.
    for (const auto& c : cases) {
        smf().ShowDuihua(c.kind, c.zid, "一句话", nullptr);
        // Exactly one of the three layouts may be visible, so the one from the step before has to
        // be hidden.
        for (const char* l : {"NPCDuihua", "PDuihua", "Pangbai"})
            EXPECT_EQ(UiDriver::IsShown(std::string("Duihua/") + l), std::string(l) == c.layout) << l;
        if (c.nameText) {
            EXPECT_EQ(box().RenName, c.nameText);
        }
        EXPECT_EQ(box().RenZid, c.renZidAfter);
        EXPECT_FALSE(box().IsInXuanze);
    }
    // The loop ended on narration, so its layout holds the line. IsNoDian stays true while the box
    // is open and turns false once a choice closes it, as the next test shows.
    EXPECT_EQ(UiDriver::ReadText("Duihua/Pangbai/PangbaiHua"), "一句话");
    EXPECT_TRUE(LinS::DD().IsNoDian);
}

TEST_F(OnDuihuaTest, OptionRowsKeepTheirNumbersBlockNextAndReportTheChoice) {
    CunD::PYinliang = 100;
    clock().DoShijian(Shop({"买", "", "不买"}), -1);
    ASSERT_TRUE(box().IsInXuanze);
    auto rows = Rows(XuanParent());
    // The rows are indexed below, so the test must stop here if one is lacking. Three entries with
    // an empty one in the middle give two rows, numbered 0 and 2.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->MeID, 0);
    EXPECT_EQ(rows[1]->MeID, 2);
    EXPECT_EQ(rows[1]->ShowS, "不买");
    // The click itself succeeds; it is the button's handler that must leave the box open.
    ASSERT_TRUE(UiDriver::Click("Duihua/BtnNext"));
    EXPECT_TRUE(box().gameObject()->activeSelf()) << "next does nothing while options show";

    // A row's object is named after its number in the list, so the second visible row is
    // OneXuanze2 and not OneXuanze1.
    ASSERT_TRUE(UiDriver::Click(XuanParent()->Path() + "/OneXuanze2"));
    EXPECT_FALSE(box().gameObject()->activeSelf()) << "a choice closes the box";
    EXPECT_FALSE(LinS::DD().IsNoDian);
    EXPECT_EQ(CunD::PYinliang, 100);

    // Lets the rows of the closed step go before the same event is shown again. Both steps name a
    // row OneXuanze0, and the path used below should meet just the new one.
    Frames(1);
    clock().DoShijian(Shop({"买", "", "不买"}), -1);
    Frames(1);  // the rows of the earlier step are gone by now
    ASSERT_TRUE(UiDriver::Click(XuanParent()->Path() + "/OneXuanze0"));
    EXPECT_EQ(CunD::PYinliang, 70);
    EXPECT_EQ(Rows(XuanParent()).size(), 2u) << "the old rows went with the new step";
}

TEST_F(OnDuihuaTest, AStepWithOnlyEmptyOptionsLeavesNextWorking) {
    // The list is given but holds nothing to show, which is a different case from passing null for
    // no options.
    std::vector<std::string> empty{"", ""};
    smf().ShowDuihua(ZEDuihuaType::Pangbai, 0, "路口", &empty);
    EXPECT_FALSE(box().IsInXuanze);
    EXPECT_FALSE(UiDriver::IsShown("Duihua/Pangbai/PangbaiXuanParent"));
    // Both empty entries are kept, so later numbers would not shift; waiting for a choice depends
    // on the rows made and not on this count.
    EXPECT_EQ(box().Options.size(), 2u);
}

// The next-line button has a strip of its own beside the shown layout, and a line keeps clear of
// the choices' column, in every kind of step with and without choices.
TEST_F(OnDuihuaTest, NoLayoutLiesUnderTheButtonAndNoLineUnderTheChoices) {
    // The comparisons are strict, so areas that only share an edge do not overlap: one ending at x
    // 100 and one starting at 100 pass.
    auto overlap = [](const engine::UiArea& a, const engine::UiArea& b) {
        return a.x < b.right() && b.x < a.right() && a.y < b.top() && b.y < a.top();
    };
    std::vector<std::string> choices{"好", "不好"};
    for (ZEDuihuaType kind : {ZEDuihuaType::Npc, ZEDuihuaType::Player, ZEDuihuaType::Pangbai})
        for (bool withChoices : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << static_cast<int>(kind) << (withChoices ? " with choices" : ""));
            smf().ShowDuihua(kind, 0, "一句话", withChoices ? &choices : nullptr);
            // In every kind the option parent hangs directly under its layout, so one step up
            // gives the layout's own rectangle.
            engine::GameObject* layout = XuanParent()->parent();
            engine::GameObject* next = box().gameObject()->FindChild("BtnNext");
            ASSERT_TRUE(next);
            EXPECT_FALSE(overlap(layout->GetComponent<engine::UiRect>()->ScreenArea(),
                                 next->GetComponent<engine::UiRect>()->ScreenArea()));
            engine::GameObject* hua = kind == ZEDuihuaType::Npc      ? box().NHua.get()
                                      : kind == ZEDuihuaType::Player ? box().PHua.get()
                                                                     : box().PangbaiHua.get();
            // The choices' column must also disappear again, since the same box has just shown
            // another kind with choices.
            EXPECT_EQ(XuanParent()->activeSelf(), withChoices);
            if (withChoices) {
                EXPECT_FALSE(overlap(hua->GetComponent<engine::UiRect>()->ScreenArea(),
                                     XuanParent()->GetComponent<engine::UiRect>()->ScreenArea()));
            }
        }
}

TEST_F(OnDuihuaTest, AStoryLineFadesInOverTwoAndAHalfSeconds) {
    auto* canvas = engine::ui::Canvas("Story");
    auto* row = engine::ui::Text("Line", canvas, engine::ui::Place::Fill(), "");
    auto* line = row->gameObject()->AddComponent<OneZhuxianText>();
    line->ZInit("江湖路远");
    EXPECT_EQ(UiDriver::ReadText("Story/Line"), "江湖路远");
    // The group is fetched after ZInit because the line must have one by then, already at alpha 0,
    // or the text would flash before fading in.
    auto* group = row->gameObject()->GetComponent<engine::UiGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 0);
    // Half of the 2.5 s. The wide limits only ask that the fade is under way and do not fix its
    // curve.
    Seconds(1.25f);
    EXPECT_GT(group->alpha, 0.05f);
    EXPECT_LT(group->alpha, 0.95f);
    // 1.25 + 1.2 makes 2.45 s, just short of the end; the next 0.1 s passes it, and alpha must
    // then rest at 1.
    Seconds(1.2f);
    EXPECT_LT(group->alpha, 1);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

}  // namespace
