// The arena's opening: the player goes in at a random place (never last), the first 20 entrants
// that still exist are paired even against odd, and a short second side leaves a bye.
#include "competitions/UILeitai2.h"

#include <gtest/gtest.h>

#include "engine/Ui.h"
#include "scenes/Xuanfu.h"
#include "support/WorldTest.h"

using testsupport::WorldTest;

namespace {

class UILeitai2Test : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld();
        for (int i = 1; i <= 30; ++i) AddRen(100 + i, "擂手" + std::to_string(i));
    }
    UILeitai2& arena() { return *smf().Xuanfu->UILeitaiOB->GetComponent<UILeitai2>(); }
    static std::vector<int> Given(int n) {
        std::vector<int> v;
        for (int i = 1; i <= n; ++i) v.push_back(100 + i);
        return v;
    }
    std::vector<OneLeiShow*> Rows() {
        std::vector<OneLeiShow*> out;
        for (auto& c : arena().LeiShowParent->children())
            if (!c->IsDestroyed()) out.push_back(c->GetComponent<OneLeiShow>());
        return out;
    }
};

TEST_F(UILeitai2Test, ThePlayerIsInsertedAndTheEntrantsPairedEvenAgainstOdd) {
    struct Case {
        std::vector<int> given;
        int draw;  // the player's place; -1: no draw for an empty list
        std::vector<int> used;
    } cases[] = {
        {Given(7), 3, {101, 102, 103, 0, 104, 105, 106, 107}},
        {{101, 999, 102}, 0, {0, 101, 102}},  // 999 is no person of the world
        {{}, -1, {0}},
        {Given(25), 22, Given(20)},  // placed after the first twenty: left out
        {Given(25), 19,
         [] {
             auto v = Given(19);
             v.push_back(0);
             return v;
         }()},
    };
    for (const auto& c : cases) {
        if (c.draw >= 0) rng->Ints({c.draw});
        smf().Xuanfu->ShowLeitai(c.given, true);
        Frames(1);
        EXPECT_EQ(arena().InitGRList, c.used);
        if (c.draw >= 0) {
            EXPECT_EQ(rng->IntRanges().back(),
                      (std::pair<int, int>{0, static_cast<int>(c.given.size()) - 1}));
        }
        std::vector<int> side1, side2;
        for (size_t i = 0; i < c.used.size(); ++i) (i % 2 ? side2 : side1).push_back(c.used[i]);
        EXPECT_EQ(arena().GRList1, side1);
        EXPECT_EQ(arena().GRList2, side2);
        auto rows = Rows();
        ASSERT_EQ(rows.size(), side1.size());
        for (size_t k = 0; k < rows.size(); ++k) {
            EXPECT_EQ(rows[k]->RenZid1, side1[k]);
            EXPECT_EQ(rows[k]->RenZid2, k < side2.size() ? side2[k] : -1);
            EXPECT_EQ(rows[k]->IsHaveP, side1[k] == 0 || (k < side2.size() && side2[k] == 0));
        }
    }
    EXPECT_EQ(rng->UnscriptedDraws(), 0);
}

TEST_F(UILeitai2Test, OpeningBlocksThePlayerAndMarksTheSchoolContest) {
    rng->Ints({5});
    smf().Xuanfu->ShowLeitai(Given(6), true);
    EXPECT_TRUE(smf().Xuanfu->UILeitaiOB->activeSelf());
    EXPECT_TRUE(arena().IsShouye);
    EXPECT_TRUE(arena().isGeren);
    EXPECT_FALSE(LinS::DD().IsCanMove);
    EXPECT_FALSE(LinS::DD().IsCanFight);
    EXPECT_EQ(arena().TTitle->GetComponent<engine::UiText>()->text, "个人战");
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    engine::GameObject* bye = rows[3]->gameObject();
    EXPECT_EQ(bye->FindChild("TMenpai2")->GetComponent<engine::UiText>()->text, "轮空");
    EXPECT_EQ(bye->FindChild("TName2")->GetComponent<engine::UiText>()->text, "");
    rng->Ints({0});
    smf().Xuanfu->ShowLeitai(Given(3), false);
    EXPECT_FALSE(arena().IsShouye);
}

}  // namespace
