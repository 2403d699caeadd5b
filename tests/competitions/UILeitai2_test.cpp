// The arena's opening: the player goes in at a random place (never last), the first 20 entrants
// that still exist are paired even against odd, and a short second side leaves a bye.
#include "competitions/UILeitai2.h"

#include <gtest/gtest.h>

#include "engine/Ui.h"
#include "online/NetManager.h"
#include "scenes/Xuanfu.h"
#include "support/Concrete.h"
#include "support/WorldTest.h"

using testsupport::WorldTest;

namespace {

// Plays the arena from its opening to the prize by scripting the random draws and comparing lists,
// rows and rewards. The player is id 0 in the lists. Draws are queued with rng->Ints before the
// call that uses them: ShowLeitai places the player and builds the pairs, BtnNext starts his
// battle, and FightHui reports the result, upon which the other pairs are settled and the next
// round or the prize follows. Checks that UnscriptedDraws is 0 show that no draw came unforeseen.
class UILeitai2Test : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld();
        for (int i = 1; i <= 30; ++i) AddRen(100 + i, "擂手" + std::to_string(i));
    }
    UILeitai2& arena() { return *Concrete<Xuanfu>(smf().Xuanfu)->UILeitaiOB->GetComponent<UILeitai2>(); }
    static std::vector<int> Given(int n) {
        std::vector<int> v;
        for (int i = 1; i <= n; ++i) v.push_back(100 + i);
        return v;
    }
    // The panel is reopened for several cases in one test, and rows already destroyed may still be
    // listed among the children, so they are left out.
    std::vector<OneLeiShow*> Rows() {
        std::vector<OneLeiShow*> out;
        for (auto& c : arena().LeiShowParent->children())
            if (!c->IsDestroyed()) out.push_back(c->GetComponent<OneLeiShow>());
        return out;
    }
};

TEST_F(UILeitai2Test, ThePlayerIsInsertedAndTheEntrantsPairedEvenAgainstOdd) {
    // With seven entrants and a draw of 3, the player lands at index 3. Even places give 101, 103,
    // 104, 106 and odd places 102, 0, 105, 107, so he meets 103.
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
             // Nineteen entrants and the player at index 19 make exactly twenty; 120 to 125 are
             // left out. A draw of 22 leaves the player out instead.
             auto v = Given(19);
             v.push_back(0);
             return v;
         }()},
    };
    for (const auto& c : cases) {
        // Nothing is queued for the empty list, since a value no draw takes would be left for the
        // next case.
        if (c.draw >= 0) rng->Ints({c.draw});
        Concrete<Xuanfu>(smf().Xuanfu)->ShowLeitai(c.given, true);
        Frames(1);
        EXPECT_EQ(arena().InitGRList, c.used);
        if (c.draw >= 0) {
            // The bounds come from the list as given: 101, 999, 102 asks with 0 and 2, although
            // 999 gets no place.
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
            // An odd number leaves the last of the first side alone, marked by -1: from 0, 101,
            // 102 the second row is 102 against nobody.
            EXPECT_EQ(rows[k]->RenZid2, k < side2.size() ? side2[k] : -1);
            EXPECT_EQ(rows[k]->IsHaveP, side1[k] == 0 || (k < side2.size() && side2[k] == 0));
        }
    }
    EXPECT_EQ(rng->UnscriptedDraws(), 0);
}

TEST_F(UILeitai2Test, OpeningBlocksThePlayerAndMarksTheSchoolContest) {
    // Six entrants and the player make seven: 101 to 105, 0, 106. That gives four rows, and the
    // last has 106 without an opponent.
    rng->Ints({5});
    Concrete<Xuanfu>(smf().Xuanfu)->ShowLeitai(Given(6), true);
    EXPECT_TRUE(Concrete<Xuanfu>(smf().Xuanfu)->UILeitaiOB->activeSelf());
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
    Concrete<Xuanfu>(smf().Xuanfu)->ShowLeitai(Given(3), false);
    EXPECT_FALSE(arena().IsShouye);
}

// ---- Rounds, battles and the final ----

class LeitaiRounds : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The champion's prize comes from these tables: both medicines, and a manual of the drawn
        // quality. With one Purple and one Yellow manual, the one received shows which quality was
        // drawn.
        StartWorld(R"(
            INSERT INTO Yao2 (Zid, Name, Pinzhi) VALUES (9, '龙血丹', 'Green'), (10, '灵莲丹', 'Green');
            INSERT INTO Jineng (Zid, Menpai, Name, Type, Pinzhi, Zhaoshi) VALUES
                (601, 'None', '紫霞功', 'Neigong', 'Purple', 'Gang'), (602, 'None', '黄沙掌', 'Quan', 'Yellow', 'Gang');
        )");
        for (int i = 1; i <= 3; ++i) AddRen(100 + i, "擂手" + std::to_string(i));
    }
    UILeitai2& arena() { return *Concrete<Xuanfu>(smf().Xuanfu)->UILeitaiOB->GetComponent<UILeitai2>(); }
    /// The hub's battle return: it shows the panel again and tells it.
    void Return(bool win) {
        smf().FightHui(win);
        Frames(1);
    }
    int Medicine(int zid) {
        for (auto& y : CunD::BaoguoYaoList)
            if (y->Zid == zid) return y->Count;
        return 0;
    }
};

TEST_F(LeitaiRounds, ThePlayerFightsEachRoundAndTheOpenFinalPaysTheChampion) {
    rng->Ints({0});  // the player first: (0, 101), (102, 103)
    Concrete<Xuanfu>(smf().Xuanfu)->ShowLeitai({101, 102, 103}, false);
    Frames(1);
    arena().BtnNext();
    EXPECT_EQ(smf().FightLoadCount, 1);
    EXPECT_EQ(LinS::DD().CFFightType, ZECFFightType::Leitai);
    ASSERT_EQ(LinS::DD().DRenList.size(), 1u);
    EXPECT_EQ(LinS::DD().DRenList[0]->Zid, 101);
    EXPECT_FALSE(Concrete<Xuanfu>(smf().Xuanfu)->UILeitaiOB->activeSelf());

    rng->Ints({0});  // 102 against 103, equal powers: the first side on a low draw
    Return(true);
    EXPECT_EQ(arena().InitGRList, (std::vector<int>{0, 102}));
    ASSERT_EQ(arena().ShowOBList.size(), 1u);
    EXPECT_EQ(arena().ShowOBList[0]->GetComponent<engine::UiText>()->text, "擂手2 战胜 擂手3");

    arena().BtnNext();
    EXPECT_EQ(LinS::DD().DRenList[0]->Zid, 102);
    int fame = player().Shengwang;
    rng->Ints({10, 0});  // a Purple manual, the first of them
    Return(true);
    EXPECT_EQ(player().Shengwang, fame + 20);
    EXPECT_EQ(CunD::PiXiuliandian, 1500);
    ASSERT_FALSE(Concrete<NetManager>(smf().NetManager)->Log.empty());
    // The talent points are queued in NetManager's log, with the kind in First and the amount in
    // Second.
    EXPECT_EQ(Concrete<NetManager>(smf().NetManager)->Log.back().First, ZENetType::TianfuDian);
    EXPECT_EQ(Concrete<NetManager>(smf().NetManager)->Log.back().Second, 5);
    ASSERT_EQ(CunD::BaoguoMijiList.size(), 1u);
    EXPECT_EQ(CunD::BaoguoMijiList[0]->JinengZid, 601);
    EXPECT_EQ(Medicine(9), 2);
    EXPECT_EQ(Medicine(10), 2);
    for (const char* l :
         {"个人争霸首席，声望上升二十", "修炼点一千五，天赋点五点", "武学紫霞功", "龙血丹和灵莲丹各两枚"})
        EXPECT_TRUE(JLTold(l)) << l;
    EXPECT_FALSE(Concrete<Xuanfu>(smf().Xuanfu)->UILeitaiOB->activeSelf());
    EXPECT_TRUE(LinS::DD().IsCanMove);
    EXPECT_EQ(rng->UnscriptedDraws(), 0);
}

TEST_F(LeitaiRounds, AnEliminatedPlayerSeesTheRestSettledAndIsToldSo) {
    rng->Ints({0});
    Concrete<Xuanfu>(smf().Xuanfu)->ShowLeitai({101, 102, 103}, false);
    Frames(1);
    arena().BtnNext();
    // The player's own pair is decided by the reported loss; this draw is for 102 against 103 and
    // lets 102 through.
    rng->Ints({0});
    Return(false);
    EXPECT_EQ(arena().InitGRList, (std::vector<int>{101, 102}));
    arena().BtnNext();  // no pair of the player: the final is not played
    EXPECT_EQ(smf().FightLoadCount, 1);
    EXPECT_TRUE(Told("此次个人争霸名次欠佳，下次再来！"));
    EXPECT_FALSE(Concrete<Xuanfu>(smf().Xuanfu)->UILeitaiOB->activeSelf());
    EXPECT_TRUE(LinS::DD().IsCanMove);
    EXPECT_TRUE(CunD::BaoguoMijiList.empty());
}

TEST_F(LeitaiRounds, PowerAndTheDrawDecideTheOtherPairs) {
    // The first side wins when the draw is below its chance, and the pairs of draws mark the
    // edges: 100 against 70 wins on 79 and loses on 80. Equal powers win only below 40, so an even
    // match favours the second side.
    struct Case {
        int levelA, levelB;  // sect powers are ten times the members' levels
        int draw;
        bool firstWins;
    } cases[] = {{10, 5, 99, true},  {10, 7, 79, true},  {10, 7, 80, false},  {10, 9, 59, true},
                 {10, 9, 60, false}, {10, 10, 39, true}, {10, 10, 40, false}, {7, 10, 19, true},
                 {7, 10, 20, false}, {5, 10, 0, false}};
    for (auto c : cases) {
        CunD::RenDic.At(101)->Level = c.levelA;
        CunD::RenDic.At(102)->Level = c.levelB;
        // One member each, so levels 10 and 7 make sects of 100 and 70.
        AddMenpai(ZEMenpai::Shaolin, {101});
        AddMenpai(ZEMenpai::Wudang, {102});
        rng->Ints({c.draw});
        EXPECT_EQ(arena().AIFight(ZEMenpai::Shaolin, ZEMenpai::Wudang), c.firstWins)
            << c.levelA * 10 << " against " << c.levelB * 10 << ", draw " << c.draw;
    }
}

}  // namespace
