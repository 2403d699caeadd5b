// The ladder's monthly re-ranking: every person's power stored, the person table itself put in
// that order, the ladder list without the player and the two companions, the player's place
// brought back inside it; the rows rebuilt when the panel is next shown; and the challenges with
// their monthly limits, rewards by place and the true ladder of chapter 5.
#include "competitions/UITianti.h"

#include <gtest/gtest.h>

#include "data/ZFun.h"
#include "engine/Prefs.h"
#include "engine/Ui.h"
#include "online/NetManager.h"
#include "support/Concrete.h"
#include "support/WorldTest.h"

using testsupport::WorldTest;

namespace {

// Checks the ladder's ranking, its rows and its challenges, which share CunD's static tables.
// RePaiming stores the powers, sorts RenDic and derives TiantiDL and the player's place; the rows
// are built from these when the panel's object becomes active. A challenge takes two calls:
// JieshouTiaozhan starts the battle, and FightHui reports its end, which on a win pays the player
// and moves him. The ordinary and the true ladder each keep a place of their own, so the tests
// also check that the other one stays untouched.
class UITiantiTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld();
        // filed weakest first; 203 and 204 are the companions, never on the ladder
        int gongs[][2] = {{301, 10}, {203, 300}, {302, 200}, {204, 50}, {303, 200}, {304, 400}};
        for (auto [id, gong] : gongs) AddRen(id, "人" + std::to_string(id)).Gong = gong;
        player().Gong = 100;
    }
    UITianti& ladder() { return *Concrete<UITianti>(smf().UITianti); }
    // Returns the ids in the order the table is walked, which is the very thing RePaiming changes.
    static std::vector<int> Keys() {
        std::vector<int> k;
        for (const auto& [id, r] : CunD::RenDic) k.push_back(id);
        return k;
    }
};

TEST_F(UITiantiTest, RePaimingOrdersThePersonTableAndTheLadderByPower) {
    ladder().RePaiming();
    for (const auto& [id, r] : CunD::RenDic) EXPECT_EQ(r->Zhanli, ZFun::GO().JSRenZhanli(*r)) << id;
    // 302 and 303 are equally strong: they keep the order they had
    std::vector<int> byPower = Keys();
    for (size_t i = 1; i < byPower.size(); ++i)
        EXPECT_GE(CunD::RenDic.At(byPower[i - 1])->Zhanli, CunD::RenDic.At(byPower[i])->Zhanli);
    auto at = [&](int id) { return std::find(byPower.begin(), byPower.end(), id) - byPower.begin(); };
    // Both have a Gong of 200 and 302 was filed first, so the sorting must be stable.
    EXPECT_LT(at(302), at(303));
    EXPECT_EQ(byPower.front(), 304);
    EXPECT_EQ(byPower.back(), 301);
    std::vector<int> expected;
    // The companions are sorted within the person table but left off the ladder, which leaves 304,
    // 302, 303, 301.
    for (int id : byPower)
        if (id != 0 && id != 203 && id != 204) expected.push_back(id);
    EXPECT_EQ(CunD::TiantiDL, expected);
}

TEST_F(UITiantiTest, APlaceOutsideTheListBecomesItsSizeOnTheLadderInUse) {
    // Four persons are on the ladder, so -1 and 9 both become 4, which is behind everyone. A place
    // counts the persons ahead of the player, and 4 itself is therefore valid.
    struct Case {
        bool zhen;
        int place, after;
    } cases[] = {{false, -1, 4}, {false, 9, 4}, {false, 4, 4}, {false, 2, 2}, {true, -1, 4}, {true, 3, 3}};
    for (auto c : cases) {
        if (c.zhen)
            engine::Prefs::SetInt("TiantiIsZhen", 1);
        else
            engine::Prefs::DeleteKey("TiantiIsZhen");
        // Both ladders get the same starting place, so a change to the wrong one would show.
        CunD::TiantiPH = CunD::TiantiPHZhen = c.place;
        ladder().RePaiming();
        EXPECT_EQ(c.zhen ? CunD::TiantiPHZhen : CunD::TiantiPH, c.after)
            << c.place << (c.zhen ? " true" : "");
        EXPECT_EQ(c.zhen ? CunD::TiantiPH : CunD::TiantiPHZhen, c.place) << "the other ladder's place stays";
    }
}

TEST_F(UITiantiTest, TheRowsAreRebuiltWhenShownAfterTheMonthlyReset) {
    // Ends with the panel inactive, so that the next call is a fresh activation and not a repeat
    // on an open panel.
    auto show = [&] {
        ladder().gameObject()->SetActive(true);
        ladder().gameObject()->SetActive(false);
    };
    auto names = [&](engine::GameObject* parent) {
        std::vector<int> ids;
        for (auto& c : parent->children())
            if (!c->IsDestroyed()) ids.push_back(c->GetComponent<OneTianti>()->RenZid);
        return ids;
    };
    show();
    EXPECT_TRUE(ladder().GuanTiantiOB->activeSelf()) << "no ladder yet: the closed view";
    CunD::TiantiPH = -1;
    ladder().RePaiming();
    show();
    EXPECT_FALSE(ladder().GuanTiantiOB->activeSelf());
    EXPECT_EQ(names(ladder().Qian5Parent.get()), CunD::TiantiDL);
    // The place -1 has become 4, so all four persons stand ahead and the player's row, id 0,
    // closes the list.
    EXPECT_EQ(names(ladder().PQianParent.get()), (std::vector<int>{CunD::TiantiDL[0], CunD::TiantiDL[1],
                                                                   CunD::TiantiDL[2], CunD::TiantiDL[3], 0}));

    // the monthly reset: the player has climbed; the rows follow only through ForceRe
    CunD::TiantiPH = 1;
    show();
    // Still five rows although the place is now 1: showing the panel again does not rebuild it.
    EXPECT_EQ(names(ladder().PQianParent.get()).size(), 5u);
    ladder().RePaiming();
    ladder().ForceRe = true;
    show();
    Frames(1);
    EXPECT_FALSE(ladder().ForceRe);
    // With place 1 there is one person ahead of the player, so only two rows remain.
    EXPECT_EQ(names(ladder().PQianParent.get()), (std::vector<int>{CunD::TiantiDL[0], 0}));
}

// ---- Challenges ----

class TiantiChallenge : public UITiantiTest {
  protected:
    /// Challenges person `zid` as if he stood at place `place`, and hands back the result.
    void Fight(int zid, int place, bool win) {
        ladder().JieshouTiaozhan(zid, place);
        smf().FightHui(win);
    }
};

TEST_F(TiantiChallenge, AWinPaysByTheBeatenPlaceAndTakesIt) {
    // Rewards fall with the place, and the true ladder doubles them: place 45 pays 6, 40 and 1, or
    // 12, 80 and 2. Further down the point depends on the draw: at place 70 a draw of 69 gives it
    // and 70 does not; at 149 a draw of 49 still does.
    struct Case {
        int place;
        bool zhen;
        int draw;
        int fame, gold, points;
    } cases[] = {{5, false, 0, 8, 50, 2},    {45, false, 99, 6, 40, 1}, {45, true, 99, 12, 80, 2},
                 {70, false, 69, 4, 20, 1},  {70, false, 70, 4, 20, 0}, {120, false, 50, 2, 10, 0},
                 {149, false, 49, 2, 10, 1}, {150, false, 29, 1, 5, 1}, {300, true, 30, 2, 10, 0}};
    for (auto c : cases) {
        // Every case beats the same person, so the monthly count and the list of those already
        // challenged are emptied; otherwise the second case would be refused.
        CunD::TiantiTZCount = 0;
        CunD::YueHaveTiaozhanL.clear();
        player().Shengwang = 0;
        CunD::PJinyuan = 0;
        CunD::TiantiPH = CunD::TiantiPHZhen = 500;
        ladder().isZhen = c.zhen;
        smf().JLTishiLog.clear();
        size_t queued = Concrete<NetManager>(smf().NetManager)->Log.size();
        rng->Ints({c.draw});
        Fight(302, c.place, true);
        EXPECT_FALSE(LinS::DD().IsZhenTianti) << "the return clears the true-ladder mark";
        EXPECT_EQ(player().Shengwang, c.fame) << c.place;
        EXPECT_EQ(CunD::PJinyuan, c.gold) << c.place;
        ASSERT_EQ(Concrete<NetManager>(smf().NetManager)->Log.size(), queued + 1) << "queued even when 0";
        EXPECT_EQ(Concrete<NetManager>(smf().NetManager)->Log.back().Second, c.points)
            << c.place << " draw " << c.draw;
        EXPECT_EQ(c.zhen ? CunD::TiantiPHZhen : CunD::TiantiPH, c.place);
        EXPECT_EQ(c.zhen ? CunD::TiantiPH : CunD::TiantiPHZhen, 500);
        EXPECT_EQ(ladder().TiaozhanPH, -1);
        EXPECT_EQ(LinS::DD().CFFightType, ZECFFightType::None);
        std::string pts =
            (c.zhen ? "真天梯，天赋点双倍，获得" : "挑战成功，天赋点获得") + std::to_string(c.points);
        // The message about points appears only for more than 0, while the queue above gets its
        // entry either way.
        EXPECT_EQ(JLTold(pts), c.points > 0);
        EXPECT_TRUE(
            JLTold((c.zhen ? "真天梯，元宝双倍，获得" : "挑战成功，获得元宝") + std::to_string(c.gold)));
    }
    // reputation stops at 400
    CunD::TiantiTZCount = 0;
    CunD::YueHaveTiaozhanL.clear();
    ladder().isZhen = false;
    // Four below the limit: place 5 paid 8 above, which from here would have made 404.
    player().Shengwang = 396;
    rng->Ints({0});
    Fight(303, 3, true);
    EXPECT_EQ(player().Shengwang, 400);
}

TEST_F(TiantiChallenge, FourAMonthEachPersonOnceAndALossStillCounts) {
    ladder().isZhen = true;
    // 999 is nobody, so the party is the player and 301.
    CunD::PDuiyouZidList = {301, 999};
    ladder().JieshouTiaozhan(302, 1);
    EXPECT_EQ(LinS::DD().PRenList.size(), 2u) << "the true ladder brings the party that exists";
    EXPECT_TRUE(LinS::DD().IsBossFight);
    smf().FightHui(false);
    EXPECT_TRUE(Told("天梯挑战失败。"));
    EXPECT_EQ(CunD::TiantiTZCount, 1);
    int fights = smf().FightLoadCount;
    ladder().JieshouTiaozhan(302, 1);
    EXPECT_TRUE(Told("本月已挑战过他，换个对手吧"));
    EXPECT_EQ(smf().FightLoadCount, fights);
    ladder().JieshouTiaozhan(777, 1);  // nobody: silently nothing
    EXPECT_EQ(smf().FightLoadCount, fights);
    for (int id : {303, 304, 301}) Fight(id, 2, false);
    EXPECT_EQ(CunD::TiantiTZCount, 4);
    smf().TishiLog.clear();
    // 203 has not been challenged yet, so this refusal can only come from the limit of four.
    ladder().JieshouTiaozhan(203, 1);
    EXPECT_TRUE(Told("本月已挑战四次，下月再来吧"));
    EXPECT_EQ(CunD::TiantiTZCount, 4);
}

TEST_F(TiantiChallenge, TheTrueLadderOpensInChapterFive) {
    // Without a ranking the panel would show only its closed view.
    ladder().RePaiming();
    CunD::JHTime = 1000;  // chapter 3
    engine::Prefs::SetInt("TiantiIsZhen", 1);
    ladder().gameObject()->SetActive(true);
    EXPECT_FALSE(engine::Prefs::HasKey("TiantiIsZhen")) << "building before chapter 5 drops the choice";
    ladder().IsZhenTo->setIsOn(true);
    EXPECT_TRUE(Told("第五章 开启真天梯挑战"));
    EXPECT_FALSE(ladder().IsZhenTo->isOn());
    // The fallback of -1 tells a stored 0 from a missing key: the refused switch writes the choice
    // back as off.
    EXPECT_EQ(engine::Prefs::GetInt("TiantiIsZhen", -1), 0);
    CunD::JHTime = 1900;  // chapter 5
    ladder().IsZhenTo->setIsOn(true);
    EXPECT_EQ(engine::Prefs::GetInt("TiantiIsZhen"), 1);
    EXPECT_TRUE(ladder().isZhen);
    EXPECT_TRUE(ladder().ZhenZiOB->activeSelf());
}

}  // namespace
