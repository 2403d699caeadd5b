// The sect rankings: rebuilt only when shown while the world asks for it, three stable
// orderings, and the row's marks, relation colours and vacant posts.
#include "ui/world/UIMenpaiList.h"

#include <gtest/gtest.h>

#include "data/ZFun.h"
#include "engine/Ui.h"
#include "support/WorldTest.h"

using testsupport::WorldTest;

namespace {

// Three sects whose orders differ by page: levels of 10, 30 and 10 put Wudang first on page 0,
// while Mucai of 50, 10 and 90 puts Emei first on page 2.
class UIMenpaiListTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld();
        AddRen(101, "少林甲", 10);
        AddRen(102, "武当甲", 30);
        AddRen(103, "峨眉甲", 10);
        AddMenpai(ZEMenpai::Shaolin, {101}).Mucai = 50;
        AddMenpai(ZEMenpai::Wudang, {102}).Mucai = 10;
        AddMenpai(ZEMenpai::Emei, {103}).Mucai = 90;
    }
    UIMenpaiList& list() { return *smf().UIMenpaiList; }
    void Show() {
        // Switching on a list that is already on changes nothing, so it goes off first to make
        // this a real showing.
        list().gameObject()->SetActive(false);
        list().gameObject()->SetActive(true);
        Frames(1);  // rows taken down by a rebuild go at the end of the frame
    }
    void Rebuild() {
        // Builds the rows directly, without the world's flag, and leaves the list hidden.
        list().ZInit(false);
        Frames(1);
    }
    std::vector<ZEMenpai> Page(int i) {
        std::vector<ZEMenpai> out;
        // Rows replaced by a rebuild may still hang here until the frame ends and would make sects
        // appear twice.
        for (auto& c : list().ParentList[static_cast<size_t>(i)]->children())
            if (!c->IsDestroyed()) out.push_back(c->GetComponent<OneMengpaiList>()->MeMenpai->ZEMenpai);
        return out;
    }
    // Looks on page 0 only and gives null for a sect without a row. The tests use the result
    // unchecked, so the sect must be in the world and the list built.
    engine::GameObject* Row(ZEMenpai mp) {
        for (auto& c : list().ParentList[0]->children())
            if (!c->IsDestroyed() && c->GetComponent<OneMengpaiList>()->MeMenpai->ZEMenpai == mp)
                return c.get();
        return nullptr;
    }
    static std::string Text(engine::GameObject* row, const char* name) {
        return row->FindChild(name)->GetComponent<engine::UiText>()->text;
    }
};

TEST_F(UIMenpaiListTest, RowsAreRebuiltOnlyWhenShownWhileTheWorldAsksForIt) {
    Show();
    EXPECT_EQ(list().RebuildCount, 0);
    LinS::DD().IsQiangReUIMenpai = true;
    Show();
    EXPECT_EQ(list().RebuildCount, 1);
    // The rebuild takes the request back, or every later showing would build the rows again.
    EXPECT_FALSE(LinS::DD().IsQiangReUIMenpai);
    EXPECT_TRUE(list().gameObject()->activeSelf());
    CunD::RenDic.At(101)->Level = 50;  // the world changes, but asks nothing
    Show();
    EXPECT_EQ(list().RebuildCount, 1);
    // Shaolin's new level of 50 would beat Wudang's 30, so the old order proves that the rows were
    // not touched; the next request puts Shaolin first.
    EXPECT_EQ(Page(0), (std::vector<ZEMenpai>{ZEMenpai::Wudang, ZEMenpai::Shaolin, ZEMenpai::Emei}));
    LinS::DD().IsQiangReUIMenpai = true;
    Show();
    EXPECT_EQ(list().RebuildCount, 2);
    EXPECT_EQ(Page(0).front(), ZEMenpai::Shaolin);
}

TEST_F(UIMenpaiListTest, EachPageRanksHighestFirstAndTiesKeepTheTableOrder) {
    Rebuild();
    EXPECT_FALSE(list().gameObject()->activeSelf());
    // Shaolin and Emei have equal power: the sect table's order stands
    EXPECT_EQ(Page(0), (std::vector<ZEMenpai>{ZEMenpai::Wudang, ZEMenpai::Shaolin, ZEMenpai::Emei}));
    // Ranked by Mucai: 90, 50, 10.
    EXPECT_EQ(Page(2), (std::vector<ZEMenpai>{ZEMenpai::Emei, ZEMenpai::Shaolin, ZEMenpai::Wudang}));
    // The value shown belongs to the page: 300 on page 0 for a member of level 30, and the Mucai
    // itself on page 2.
    EXPECT_EQ(Text(Row(ZEMenpai::Wudang), "TValue"), "300");
    EXPECT_EQ(Text(list().ParentList[2]->children()[0].get(), "TValue"), "90");
}

TEST_F(UIMenpaiListTest, TheAlignmentMarkFollowsTheGoodEvilValue) {
    // The values sit on both sides of each limit: up to 34 gives mark 0, 35 to 65 gives mark 1,
    // and 66 onwards gives mark 2.
    struct Case {
        int shane, mark;
    } cases[] = {{34, 0}, {35, 1}, {65, 1}, {66, 2}};
    for (auto c : cases) {
        CunD::MenpaiDic.At(ZEMenpai::Shaolin)->Shane = c.shane;
        Rebuild();
        // All three marks are checked, so the two that don't apply must be hidden as well.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Row(ZEMenpai::Shaolin)->FindChild("Zhengxie" + std::to_string(i))->activeSelf(),
                      i == c.mark)
                << c.shane;
    }
}

TEST_F(UIMenpaiListTest, RelationsShowOnlyForTheOwnSectInTheirColours) {
    Rebuild();
    EXPECT_FALSE(Row(ZEMenpai::Shaolin)->FindChild("YouhaoOB")->activeSelf())
        << "the player is in no own sect";
    // Gives the player a sect with himself, id 0, as its head; from here on relations have a side
    // to be seen from.
    AddMenpai(ZEMenpai::Player, {0}).Zhangmen = 0;
    // The limits are not mirror images: -100 is still white and red starts at -101, while 100 is
    // already green.
    struct Case {
        int guanxi;
        ZEColor color;
    } cases[] = {{-101, ZEColor::Red}, {-100, ZEColor::White}, {99, ZEColor::White}, {100, ZEColor::Green}};
    for (auto c : cases) {
        // Relations are stored under the sect's number, so the enum is converted first. The rows
        // read the value when they are built, hence the rebuild in each round.
        CunD::MenpaiGuanxiDic.Set(I(ZEMenpai::Shaolin), c.guanxi);
        Rebuild();
        engine::GameObject* youhao = Row(ZEMenpai::Shaolin)->FindChild("YouhaoOB");
        EXPECT_TRUE(youhao->activeSelf());
        auto* t = youhao->FindChild("TYouhao")->GetComponent<engine::UiText>();
        EXPECT_EQ(t->text, std::to_string(c.guanxi));
        EXPECT_EQ(t->color, ZFun::GO().GetTYColor(c.color)) << c.guanxi;
    }
    engine::GameObject* own = Row(ZEMenpai::Player);
    // A sect has no relation to itself, so its row shows the mark of the own sect instead.
    EXPECT_FALSE(own->FindChild("YouhaoOB")->activeSelf());
    EXPECT_TRUE(own->FindChild("WodeMenpai")->activeSelf());
    EXPECT_EQ(Text(own, "TZhangmen"), "玩家");
    // Only the head was named, so this post is vacant. Shaolin was given a member but no head, so
    // even that post shows as vacant below.
    EXPECT_EQ(Text(own, "TZuo"), "<缺>");
    EXPECT_EQ(Text(Row(ZEMenpai::Shaolin), "TZhangmen"), "<缺>");
}

}  // namespace
