/*
 * Checks how SetFightChushi readies a person for battle: the mean power, order and styles of the
 * equipped skills, the scaling of a boss, and the healing of fighters other than the player. A
 * test fills a record, makes the call and reads the results back from that same record. The boss
 * cases also depend on shared state, the boss flag in LinS and the player stored under key 0 in
 * CunD, which must be set before the call.
 */
#include <gtest/gtest.h>

#include "data/CunD.h"
#include "data/LinS.h"
#include "persons/FRen.h"
#include "support/GameTest.h"

namespace {

class FRenFightTest : public testsupport::GameTest {};

// The id is derived from the power, so skills of different power get different ids, while two of
// equal power share one.
Sp<DJineng> Skill(ZEPinzhi pz, int weili, ZEZhaoshi zs, ZEJNType type = ZEJNType::Quan) {
    auto j = std::make_shared<DJineng>();
    j->Zid = 100 + weili;
    j->Pinzhi = pz;
    j->Weili = weili;
    j->Zhaoshi = zs;
    j->Type = type;
    return j;
}

TEST_F(FRenFightTest, MeanPowerOfTheEquippedOuterSkills) {
    struct Case {
        std::vector<int> weili;
        // The mean is held between 100 and 1000: two skills of 1500 give 1000, and a single 40
        // gives 100. The division drops the remainder, so 301 / 3 is 100. No skills at all also
        // give 100.
        int expected;
    } cases[] = {{{}, 100}, {{1500, 1500}, 1000}, {{40}, 100}, {{100, 100, 101}, 100}, {{300, 500}, 400}};
    for (auto& c : cases) {
        DRen v;
        for (int w : c.weili) v.ZBWaigongList.push_back(Skill(ZEPinzhi::White, w, ZEZhaoshi::Gang));
        FRen::GO().SetFightChushi(v);
        EXPECT_EQ(v.F_PinjunWeili, c.expected) << c.weili.size();
    }
}

TEST_F(FRenFightTest, OuterSkillsBestFirstStylesOnceMomentumSkillsListed) {
    DRen v;
    // The expected order is Red, Purple, Green. Styles are collected in that order, so Gang comes
    // before Kuai, and the second Kuai is not repeated.
    v.ZBWaigongList = {Skill(ZEPinzhi::Green, 200, ZEZhaoshi::Kuai),
                       Skill(ZEPinzhi::Red, 300, ZEZhaoshi::Gang),
                       Skill(ZEPinzhi::Purple, 400, ZEZhaoshi::Kuai)};
    v.AllJinengList = v.ZBWaigongList;
    // The momentum skills are known but not equipped, so their powers of 10 and 20 stay out of the
    // mean: 900 / 3 = 300.
    v.AllJinengList.push_back(Skill(ZEPinzhi::White, 10, ZEZhaoshi::Zheng, ZEJNType::Qishi));
    v.AllJinengList.push_back(Skill(ZEPinzhi::Orange, 20, ZEZhaoshi::Zheng, ZEJNType::Qishi));
    FRen::GO().SetFightChushi(v);
    EXPECT_EQ(v.ZBWaigongList[0]->Pinzhi, ZEPinzhi::Red);
    EXPECT_EQ(v.ZBWaigongList[2]->Pinzhi, ZEPinzhi::Green);
    EXPECT_EQ(v.F_NeedZhaoshiL, (std::vector<ZEZhaoshi>{ZEZhaoshi::Gang, ZEZhaoshi::Kuai}));
    EXPECT_EQ(v.F_PinjunWeili, 300);
    ASSERT_EQ(v.QishiJinengL.size(), 2u);
    EXPECT_EQ(v.QishiJinengL[0]->Pinzhi, ZEPinzhi::Orange);
}

TEST_F(FRenFightTest, BossScalingKeepsTheGaugeWithinReachOfThePlayer) {
    auto player = std::make_shared<DRen>();
    player->IsPlayer = true;
    player->Jiqi = 120;
    // The player is stored first because the boss's gauge speed is fitted to the player's 120.
    CunD::RenDic.Set(0, player);
    LinS::DD().IsBossFight = true;
    struct Case {
        // No single factor fits: 50 becomes 150, three times as much, but 90 becomes 220 and not
        // 270. The results lie 30 and 100 above the player's 120.
        int jiqi, expected;
    } cases[] = {{50, 150}, {90, 220}};
    for (auto& c : cases) {
        DRen e;
        e.Jiqi = c.jiqi;
        e.HPUP = 1000;
        e.NeiliUP = 200;
        // A low health and a poisoning are left over from before, to show that the boss starts at
        // its scaled cap, 1000 x 8, and cured.
        e.HP = 3;
        e.Zhongdu = 4;
        FRen::GO().SetFightChushi(e);
        EXPECT_EQ(e.Jiqi, c.expected);
        EXPECT_EQ(e.F_Jiqi, c.expected);
        EXPECT_EQ(e.HPUP, 8000);
        EXPECT_EQ(e.HP, 8000);
        EXPECT_EQ(e.F_HPUP, 8000);
        EXPECT_EQ(e.NeiliUP, 1000);
        EXPECT_EQ(e.Zhongdu, 0);
    }
    DRen ally;
    ally.IsPSide = true;
    ally.HPUP = 1000;
    ally.HP = 10;
    ally.Neishang = 3;
    FRen::GO().SetFightChushi(ally);
    EXPECT_EQ(ally.HPUP, 1000);  // not scaled, yet whole and cured
    EXPECT_EQ(ally.HP, 1000);
    EXPECT_EQ(ally.Neishang, 0);
}

TEST_F(FRenFightTest, ThePlayerFightsAsTheWorldLeftThem) {
    DRen p;
    p.IsPlayer = true;
    p.HPUP = 500;
    p.HP = 120;
    p.Neili = 7;
    p.NeiliUP = 300;
    p.Zhongdu = 2;
    p.Neishang = 3;
    // The boss flag is on, yet the player's cap stays 500 and the wounds remain.
    LinS::DD().IsBossFight = true;
    FRen::GO().SetFightChushi(p);
    EXPECT_EQ(p.HP, 120);
    EXPECT_EQ(p.Neili, 7);
    EXPECT_EQ(p.Zhongdu, 2);
    EXPECT_EQ(p.Neishang, 3);
    EXPECT_EQ(p.F_HPUP, 500);
}

}  // namespace
