/*
 * Tests how one attack is resolved, from the chance rolls to the final damage. Each test places an
 * attacker and a defender, adjusts their records or states, scripts the random numbers in the
 * order the attack draws them, and then reads the returned result. One table covers the outcome
 * flags and another the damage with its side amounts; the shorter tests cover pending bonuses, the
 * last style, the cost and the defaults. Fresh must come before a setup, and the script before the
 * roll. In the tables, a number left over or drawn without a script fails the case.
 */
#include <functional>

#include "battle/BattleTest.h"
#include "data/CunD.h"
#include "data/ZFun.h"

namespace {

using battletest::Above;
using B = ZEJueBuff;
using Z = ZEZhaoshi;

class GongFangTest : public battletest::BattleTest {
  protected:
    // Puts the shared battle back to a neutral state and places a new pair of fighters. The table
    // tests call it for each case, because the battle flags, difficulty, talent points and
    // cheering live outside the fighters and would otherwise leak from one case into the next.
    void Fresh() {
        auto& dd = LinS::DD();
        dd.IsBossFight = dd.IsFightHard = dd.Is10Huihe = dd.IsZhenTianti = false;
        CunD::Nandu = 0;
        CunD::TianfuDian = 0;
        fight->PZhuwei = fight->DZhuwei = 0;
        // A normal attack with no skill is the starting point; skill cases switch both fields
        // themselves.
        fight->IsPugong = true;
        fight->NowJineng = nullptr;
        // The attacker stands on the enemy side and the defender on the player's. Cases about the
        // player's side set the mark on the attacker's record instead of placing the pair again.
        a = Place(false, Ren("攻"));
        t = Place(true, Ren("守"));
        Act(a, t);
    }
    // Dereferences both fighters, so Fresh must have run in the same test.
    FightD Roll() { return fight->JSGongFang(*a, *t); }

    ZRen* a = nullptr;
    ZRen* t = nullptr;
};

// Hit value of a plain normal attack (no hit rate, no last style), and the two thresholds it
// makes against a defender without parry or dodge.
const float kN = 0.12f;
// Both thresholds come to about 0.72, and a parry or dodge needs a draw above them. They are float
// sums of the rule's own terms because the cases draw exactly on the limit and just above it,
// where a rounding difference would change the outcome.
const float kParry = kN + 0.6f - 0.0f;
const float kDodge = 0.0f + 0.6f + kN - 0.0f;

TEST_F(GongFangTest, EachRollAtItsThresholdAndTheStatesThatOverruleIt) {
    // The order matters, since the table fills these by position: a lone true in third place means
    // dodged.
    struct Flags {
        bool hit, parry, dodge, counter, reflect, crit;
    };
    // The number of draws is part of the expectation. A parry takes two, the parry roll and the
    // spread; a dodge takes three; a hit without a counter takes six.
    struct Case {
        const char* name;
        std::function<void(ZRen* a, ZRen* t)> setup;
        std::vector<float> draws;  // parry, dodge, counter, reflect, critical, spread: those that run
        Flags want;
    };
    // Added up as a rate of 0.1 plus a style bonus of 0.2, so that the draw falls on the limit
    // with the same rounding.
    const float rou = 0.1f + 0.2f;
    // Some draws are chosen to point the other way, so that only the tested state can explain the
    // result. Under Bishan the dodge draw is 0, which would normally be a hit. With L at -1 the
    // dodge threshold is -1 + 0.6 + 0.12 = -0.28, so even 0 lies above it. Where Bizhong overrules
    // Bishan, the parry draw succeeds and the dodge roll is left out; the attack is then turned
    // back into a hit and the four later rolls still run, five draws in all.
    const Case cases[] = {
        {"at every threshold it hits",
         nullptr,
         {kParry, kDodge, 1, 1, 1, 1},
         {true, false, false, false, false, false}},
        {"just above the parry threshold",
         nullptr,
         {Above(kParry), 1},
         {false, true, false, false, false, false}},
        {"a parry rate lowers the threshold",
         [](ZRen*, ZRen* t) { t->Ren->Zhaojia = 0.3f; },
         {Above(kN + 0.6f - 0.3f), 1},
         {false, true, false, false, false, false}},
        {"Miao adds 0.3 to the hit value",
         [](ZRen* a, ZRen*) { a->IsHaveZhaoshi = true, a->LastZhaoshi = Z::Miao; },
         {kN + 0.3f + 0.6f, 0.0f + 0.6f + (kN + 0.3f), 1, 1, 1, 1},
         {true, false, false, false, false, false}},
        {"under Mangluan no parry",
         [](ZRen*, ZRen* t) { Give(t, B::Mangluan); },
         {Above(kParry), kDodge, 1, 1, 1, 1},
         {true, false, false, false, false, false}},
        {"just above the dodge threshold",
         nullptr,
         {0, Above(kDodge), 1},
         {false, false, true, false, false, false}},
        {"Qi adds 0.2 to the dodge rate",
         [](ZRen*, ZRen* t) { t->IsHaveZhaoshi = true, t->LastZhaoshi = Z::Qi; },
         {0, Above(0.0f + 0.6f + kN - 0.2f), 1},
         {false, false, true, false, false, false}},
        // lightness 50 against 0: L = 1, so nothing dodges and every landed hit is critical
        {"L of 1",
         [](ZRen*, ZRen* t) { t->Ren->Qing = 0; },
         {0, 1, 1, 1, 1, 1},
         {true, false, false, false, false, true}},
        // 300 against 100 is 0 in integer division, not 0.5
        {"positive lightness values give L = 0",
         [](ZRen* a, ZRen* t) { a->Ren->Qing = 300, t->Ren->Qing = 100; },
         {0, kDodge, 1, 1, Above(0.0f), 1},
         {true, false, false, false, false, false}},
        {"L of -1 dodges everything",
         [](ZRen* a, ZRen*) { a->Ren->Qing = 0; },
         {0, 0, 1},
         {false, false, true, false, false, false}},
        {"Bishan always dodges",
         [](ZRen*, ZRen* t) { Give(t, B::Bishan); },
         {0, 0, 1},
         {false, false, true, false, false, false}},
        {"Bizhong overrules Bishan",
         [](ZRen* a, ZRen* t) { Give(t, B::Bishan), Give(a, B::Bizhong); },
         {Above(kParry), 1, 1, 1, 1},
         {true, false, false, false, false, false}},
        {"Hunmi is applied last and is hit through Bishan",
         [](ZRen*, ZRen* t) { Give(t, B::Bishan), Give(t, B::Hunmi); },
         {0, 0, 1},
         {true, false, false, false, false, false}},
        {"Bizhong with Shiming misses",
         [](ZRen* a, ZRen*) { Give(a, B::Bizhong), Give(a, B::Shiming); },
         {0, 0, 1, 1, 1, 1},
         {false, false, true, false, false, false}},
        {"a counter at its rate leaves out the reflect roll",
         [](ZRen*, ZRen* t) { t->Ren->Fanji = 0.3f; },
         {0, 0, 0.3f, 1, 1},
         {true, false, false, true, false, false}},
        {"a counter just above its rate",
         [](ZRen*, ZRen* t) { t->Ren->Fanji = 0.3f; },
         {0, 0, Above(0.3f), 1, 1, 1},
         {true, false, false, false, false, false}},
        {"Rou adds 0.2 to the counter rate",
         [](ZRen*, ZRen* t) { t->Ren->Fanji = 0.1f, t->IsHaveZhaoshi = true, t->LastZhaoshi = Z::Rou; },
         {0, 0, rou, 1, 1},
         {true, false, false, true, false, false}},
        {"Bifan counters after a parry",
         [](ZRen*, ZRen* t) { Give(t, B::Bifan); },
         {Above(kParry), 1},
         {false, true, false, true, false, false}},
        {"Duoli clears counter and reflect",
         [](ZRen*, ZRen* t) { t->Ren->Fanji = 1, t->Ren->Fanzhen = 1, Give(t, B::Duoli); },
         {0, 0, 0, 0, 1, 1},
         {true, false, false, false, false, false}},
        {"Man adds 0.2 to the reflect rate",
         [](ZRen*, ZRen* t) { t->Ren->Fanzhen = 0.1f, t->IsHaveZhaoshi = true, t->LastZhaoshi = Z::Man; },
         {0, 0, 1, rou, 1, 1},
         {true, false, false, false, true, false}},
        {"Xian adds 0.2 to the critical rate",
         [](ZRen* a, ZRen*) { a->Ren->Baoji = 0.1f, a->IsHaveZhaoshi = true, a->LastZhaoshi = Z::Xian; },
         {0, 0, 1, 1, 0.0f + rou, 1},
         {true, false, false, false, false, true}},
        {"a critical just above its rate",
         [](ZRen* a, ZRen*) { a->Ren->Baoji = 0.3f; },
         {0, 0, 1, 1, Above(0.3f), 1},
         {true, false, false, false, false, false}},
        {"the Baoji state is always critical",
         [](ZRen* a, ZRen*) { Give(a, B::Baoji); },
         {0, 0, 1, 1, 1, 1},
         {true, false, false, false, false, true}},
        {"Shiming always misses, counted as dodged",
         [](ZRen* a, ZRen* t) { Give(a, B::Shiming), t->Ren->Fanji = 1; },
         {0, 0, 0, 1, 1},
         {false, false, true, false, false, false}},
        {"Hunmi cannot answer",
         [](ZRen*, ZRen* t) { t->Ren->Fanji = 1, Give(t, B::Hunmi); },
         {0, 0, 0, 1, 1},
         {true, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // A setup works on top of the neutral state, and a null one leaves the plain pair as
        // placed.
        if (c.setup) c.setup(a, t);
        // The numbers are queued one at a time because they sit in a vector. A step that is
        // wrongly skipped leaves one behind, and a step too many draws without a script; the two
        // counts at the end tell these apart.
        for (float d : c.draws) rng->Floats({d});
        FightD fd = Roll();
        EXPECT_EQ(fd.IsMingzhong, c.want.hit);
        EXPECT_EQ(fd.IsZhaojia, c.want.parry);
        EXPECT_EQ(fd.IsShanbi, c.want.dodge);
        EXPECT_EQ(fd.IsFanji, c.want.counter);
        EXPECT_EQ(fd.IsFanzhen, c.want.reflect);
        EXPECT_EQ(fd.IsBaoji, c.want.crit);
        // exactly the draws of the steps that ran
        EXPECT_EQ(rng->FloatsLeft(), 0u);
        EXPECT_EQ(rng->UnscriptedDraws(), 0);
    }
}

TEST_F(GongFangTest, LianjiAndQuantiMarkTheResult) {
    Fresh();
    // The last argument gives the special variant, which raises the strike count from the default
    // 2 to 3. Quanti is given in its ordinary form at the same time, so both marks must be able to
    // stand together.
    Give(a, B::Lianji, true);
    Give(a, B::Quanti);
    rng->Floats({0, 0, 1, 1, 1, 1});
    FightD fd = Roll();
    EXPECT_TRUE(fd.IsLianji);
    EXPECT_TRUE(fd.IsQuanti);
    EXPECT_EQ(fd.LianjiCount, 3);
}

// Expected values worked out in single precision from the rule, step by step, for an enemy
// attacker (side factor 0.7) with the plain values of BattleTest::Ren on the same defender.
TEST_F(GongFangTest, DamageAndItsSideAmounts) {
    // Amounts that are left out default to zero, so a case that lists only the damage also demands
    // that there is no shock, lifesteal, poison or other side amount.
    struct Want {
        int value, neiliShang = 0, mp = 0, zhen = 0, xixue = 0, zhongdu = 0, neishang = 0;
    };
    // The three trailing fields steer the script: crit picks a critical draw of 0 or 1, spread is
    // the last float, and a closedDraw of 0 or more announces one integer draw. At -1 an integer
    // draw would be unscripted and fail the case.
    struct Case {
        const char* name;
        std::function<void(FightHH* f, ZRen* a, ZRen* t)> setup;
        Want want;
        bool crit = false;
        float spread = 1.0f;
        int closedDraw = -1;  // the true-ladder replacement, when it is drawn
    };
    // Turns the normal attack into a skill attack. Both fields must change together, because a
    // skill attack with no skill is fought as a normal one.
    auto skill = [](FightHH* f, ZEJNType type, Z zs, int weili) {
        f->IsPugong = false;
        f->NowJineng = Skill(type, zs, weili);
    };
    // Arms a fighter with a weapon of the given type. The case that leaves this out gets 174, the
    // same as a skill that does not fit its weapon.
    auto weapon = [](ZRen* z, ZEWQType wq) {
        z->Ren->Wuqi->Zid = 1;
        z->Ren->Wuqi->Type = wq;
    };
    auto pside = [](ZRen* a) { a->Ren->IsPSide = true; };
    // Most wants follow from the plain damage, about 142.3 before its fraction is dropped: spread
    // 0.9 gives 128, x1.5 gives 213, x2.2 gives 313. The power is 0.4 of the mean power, and
    // anything below 100 becomes 90. Attack and defence act through their difference over their
    // sum: 300 on 100 gives 1 + 200/400 = 1.5. With half of 100 ignored it is 1 + 50/150, hence
    // 189. Cheering works alike: 600 to 400 adds 0.2, which takes the player side's 396 to 475.
    const Case cases[] = {
        {"plain", nullptr, {142}},
        {"spread 0.9", nullptr, {128}, false, 0.9f},
        {"spread 1.1", nullptr, {156}, false, 1.1f},
        {"player side", [&](FightHH*, ZRen* a, ZRen*) { pside(a); }, {396}},
        {"player side, difficulty 4", [&](FightHH*, ZRen* a, ZRen*) { pside(a), CunD::Nandu = 4; }, {184}},
        {"mean power 200 gives 80, which becomes 90", [](FightHH*, ZRen* a, ZRen*) { a->Ren->F_PinjunWeili = 200; },
         {64}},
        {"mean power 250 gives 100", [](FightHH*, ZRen* a, ZRen*) { a->Ren->F_PinjunWeili = 250; }, {71}},
        {"mean power 249 truncates to 99", [](FightHH*, ZRen* a, ZRen*) { a->Ren->F_PinjunWeili = 249; }, {64}},
        {"Sha: 75 x 1.3 is still below 100",
         [](FightHH*, ZRen* a, ZRen*) { a->Ren->F_PinjunWeili = 188, a->IsHaveZhaoshi = true, a->LastZhaoshi = Z::Sha; },
         {64}},
        {"Sha: 77 x 1.3 passes 100",
         [](FightHH*, ZRen* a, ZRen*) { a->Ren->F_PinjunWeili = 193, a->IsHaveZhaoshi = true, a->LastZhaoshi = Z::Sha; },
         {71}},
        {"skill of power 150 gives 75, which becomes 90",
         [&](FightHH* f, ZRen* a, ZRen*) { skill(f, ZEJNType::Quan, Z::Zheng, 150), weapon(a, ZEWQType::Quan); },
         {87}},
        {"skill that fits the weapon",
         [&](FightHH* f, ZRen* a, ZRen*) { skill(f, ZEJNType::Quan, Z::Zheng, 400), weapon(a, ZEWQType::Quan); },
         {194}},
        {"skill that does not fit: x0.9",
         [&](FightHH* f, ZRen* a, ZRen*) { skill(f, ZEJNType::Jian, Z::Zheng, 400), weapon(a, ZEWQType::Quan); },
         {174}},
        {"the player's misfit: x0.75",
         [&](FightHH* f, ZRen* a, ZRen*) {
             // The skill and the weapon are those of the previous case, so the difference in the
             // result comes from the player mark alone.
             skill(f, ZEJNType::Jian, Z::Zheng, 400), weapon(a, ZEWQType::Quan), a->Ren->IsPlayer = true;
         },
         {405}},
        {"skill without a weapon", [&](FightHH* f, ZRen*, ZRen*) { skill(f, ZEJNType::Quan, Z::Zheng, 400); }, {174}},
        {"Pofang with equal values: x1.5", [](FightHH*, ZRen* a, ZRen*) { Give(a, B::Pofang); }, {213}},
        {"Pojia on the target: x1.5", [](FightHH*, ZRen*, ZRen* t) { Give(t, B::Pojia); }, {213}},
        {"attack 300 on 100", [](FightHH*, ZRen* a, ZRen*) { a->Ren->Gong = 300; }, {213}},
        {"defence 300 against 100", [](FightHH*, ZRen*, ZRen* t) { t->Ren->Fang = 300; }, {71}},
        {"defence ignored by half", [](FightHH*, ZRen* a, ZRen*) { a->Ren->WushiFang = 0.5f; }, {189}},
        {"defence ignored at most 0.8, and at least 10 left",
         [](FightHH*, ZRen* a, ZRen* t) { a->Ren->WushiFang = 0.95f, t->Ren->Fang = 12; },
         {258}},
        {"special Xuruo and ordinary Wuli", [](FightHH*, ZRen* a, ZRen* t) { Give(a, B::Xuruo, true), Give(t, B::Wuli); },
         {133}},
        {"weapon mastery",
         [](FightHH*, ZRen* a, ZRen* t) {
             a->WuqiType = ZEWQType::Jian, a->Ren->XiJian = 300;
             t->WuqiType = ZEWQType::Dao, t->Ren->XiJian = 100, t->Ren->XiDao = 200;
         },
         {194}},
        {"damage reduction kept at 0.3 at least", [](FightHH*, ZRen*, ZRen* t) { t->Ren->Mianshang = 0.9f; }, {42}},
        {"damage reduction 0.2", [](FightHH*, ZRen*, ZRen* t) { t->Ren->Mianshang = 0.2f; }, {113}},
        {"shock from the power at that step", [](FightHH*, ZRen* a, ZRen*) { a->Ren->Neishangbi = 0.3f; }, {142, 60}},
        {"shock below 10 is none", [](FightHH*, ZRen* a, ZRen*) { a->Ren->Neishangbi = 0.04f; }, {142, 0}},
        {"extra damage at most x2", [](FightHH*, ZRen* a, ZRen*) { a->Ren->Ewaishang = 1.5f; }, {284}},
        {"Gang x1.2", [](FightHH*, ZRen* a, ZRen*) { a->IsHaveZhaoshi = true, a->LastZhaoshi = Z::Gang; }, {170}},
        {"critical without the state x1.4", nullptr, {199}, true},
        {"critical under Baoji x1.5", [](FightHH*, ZRen* a, ZRen*) { Give(a, B::Baoji); }, {213}, true},
        {"critical under special Baoji x2", [](FightHH*, ZRen* a, ZRen*) { Give(a, B::Baoji, true); }, {284}, true},
        {"Quanti x0.8", [](FightHH*, ZRen* a, ZRen*) { Give(a, B::Quanti); }, {113}},
        {"special Quanti x1", [](FightHH*, ZRen* a, ZRen*) { Give(a, B::Quanti, true); }, {142}},
        {"Lianji x0.8 of the plain attack", [](FightHH*, ZRen* a, ZRen*) { Give(a, B::Lianji); }, {113}},
        {"special Lianji x1.5 of the plain attack", [](FightHH*, ZRen* a, ZRen*) { Give(a, B::Lianji, true); }, {213}},
        {"Zhongji x1.6", [](FightHH*, ZRen* a, ZRen*) { Give(a, B::Zhongji); }, {227}},
        {"special Zhongji x2.2", [](FightHH*, ZRen* a, ZRen*) { Give(a, B::Zhongji, true); }, {313}},
        {"special Qishang adds a tenth of the inner force", [](FightHH*, ZRen* a, ZRen*) { Give(a, B::Qishang, true); },
         {213}},
        {"Zengshang on the target x1.2", [](FightHH*, ZRen*, ZRen* t) { Give(t, B::Zengshang); }, {170}},
        {"the attacker's own inner injury and poison",
         [](FightHH*, ZRen* a, ZRen*) { a->Ren->Neishang = 50, a->Ren->Zhongdu = 100; },
         {27}},
        {"pending bonus at most 1.5", [](FightHH*, ZRen* a, ZRen*) { a->F_G_AddShanghaiL = {2.1f}; }, {355}},
        {"pending bonuses add up", [](FightHH*, ZRen* a, ZRen*) { a->F_G_AddShanghaiL = {0.2f, 0.3f}; }, {213}},
        {"the target's pending defence", [](FightHH*, ZRen*, ZRen* t) { t->F_HH_AddFangL = {0.5f, 0.5f}; }, {28}},
        {"hard battle, enemy", [](FightHH*, ZRen*, ZRen*) { LinS::DD().IsFightHard = true; }, {256}},
        {"hard battle, player side", [&](FightHH*, ZRen* a, ZRen*) { LinS::DD().IsFightHard = true, pside(a); }, {107}},
        {"side amounts",
         [](FightHH*, ZRen* a, ZRen*) {
             // The side amounts are parts of the finished 142. Poison is a fifth of the 30 in
             // Dushu, which gives 6.
             DRen& r = *a->Ren;
             r.Dushu = 30, r.Anqi = 29, r.ShaMP = 0.05f, r.Zhenshang = 0.3f, r.Xixue = 0.5f;
             // The Xixue state takes 0.2 and the record's rate adds 0.5, so the lifesteal is 0.7
             // of 142, cut to 99.
             Give(a, B::Xixing), Give(a, B::Zhenshang, true), Give(a, B::Xixue);
         },
         {142, 0, 14, 84, 99, 6, 0}},
        {"the lifesteal rate adds only to the Xixue state", [](FightHH*, ZRen* a, ZRen*) { a->Ren->Xixue = 0.5f; },
         {142, 0, 0, 0, 0}},
        {"the combo style x1.5, after the side amounts",
         [&](FightHH* f, ZRen* a, ZRen*) {
             // The fitting skill of power 400 alone gives 194, the value to compare with.
             skill(f, ZEJNType::Quan, Z::Gang, 400), weapon(a, ZEWQType::Quan);
             // The last style is Kuai and the skill's is Gang, which together make the combo. The
             // damage rises from 194 to 291, but the lifesteal stays at 38, a fifth of 194; a
             // fifth of 291 would be 58. Moving the combo factor before the side amounts would
             // break this case.
             a->IsHaveZhaoshi = true, a->LastZhaoshi = Z::Kuai, Give(a, B::Xixue);
         },
         {291, 0, 0, 0, 38}},
        {"boss battle: enemy on a defender",
         [](FightHH*, ZRen*, ZRen* t) { LinS::DD().IsBossFight = true, t->Ren->AIType = ZEAIType::Fang; },
         {156}},
        {"boss battle: enemy", [](FightHH*, ZRen*, ZRen*) { LinS::DD().IsBossFight = true; }, {312}},
        {"boss battle: a defender of the player's side",
         [&](FightHH*, ZRen* a, ZRen*) { LinS::DD().IsBossFight = true, pside(a), a->Ren->AIType = ZEAIType::Fang; },
         {277}},
        {"boss battle: a Po of the player's side",
         [&](FightHH*, ZRen* a, ZRen*) { LinS::DD().IsBossFight = true, pside(a), a->Ren->AIType = ZEAIType::Po; },
         {514}},
        {"cheering for the player's side, at most +0.35",
         [&](FightHH* f, ZRen* a, ZRen*) { f->PZhuwei = 1000, pside(a); },
         {534}},
        {"cheering against the enemy", [](FightHH* f, ZRen*, ZRen*) { f->PZhuwei = 1000; }, {92}},
        {"cheering 600 to 400", [&](FightHH* f, ZRen* a, ZRen*) { f->PZhuwei = 600, f->DZhuwei = 400, pside(a); },
         {475}},
        {"ten-turn battle against a player with no talent points",
         [](FightHH*, ZRen*, ZRen* t) { LinS::DD().Is10Huihe = true, t->Ren->IsPlayer = true; },
         {24}},
        {"ten-turn battle, 99 points",
         [](FightHH*, ZRen*, ZRen* t) { LinS::DD().Is10Huihe = true, t->Ren->IsPlayer = true, CunD::TianfuDian = 99; },
         {24}},
        {"ten-turn battle, 100 points",
         [](FightHH*, ZRen*, ZRen* t) { LinS::DD().Is10Huihe = true, t->Ren->IsPlayer = true, CunD::TianfuDian = 100; },
         {45}},
        {"ten-turn battle, 300 points",
         [](FightHH*, ZRen*, ZRen* t) { LinS::DD().Is10Huihe = true, t->Ren->IsPlayer = true, CunD::TianfuDian = 300; },
         {66}},
        {"ten-turn battle, 600 points",
         [](FightHH*, ZRen*, ZRen* t) { LinS::DD().Is10Huihe = true, t->Ren->IsPlayer = true, CunD::TianfuDian = 600; },
         {95}},
        {"ten-turn battle, 1299 points",
         [](FightHH*, ZRen*, ZRen* t) { LinS::DD().Is10Huihe = true, t->Ren->IsPlayer = true, CunD::TianfuDian = 1299; },
         {130}},
        {"ten-turn battle, 1300 points",
         [](FightHH*, ZRen*, ZRen* t) { LinS::DD().Is10Huihe = true, t->Ren->IsPlayer = true, CunD::TianfuDian = 1300; },
         {142}},
        {"ten-turn battle against anyone else", [](FightHH*, ZRen*, ZRen*) { LinS::DD().Is10Huihe = true; }, {142}},
        {"true ladder, player side: halved", [&](FightHH*, ZRen* a, ZRen*) { LinS::DD().IsZhenTianti = true, pside(a); },
         {198}},
        {"true ladder, player side: 1501 or more is drawn anew",
         [&](FightHH*, ZRen* a, ZRen* t) {
             // The numbers are made huge so that half the damage still reaches 1501. This also
             // fixes the order of steps: a damage cut to 3000 first would be halved to 1500 and
             // never be drawn anew.
             LinS::DD().IsZhenTianti = true, pside(a);
             a->Ren->F_PinjunWeili = 1000, a->Ren->Gong = 10000, t->Ren->Fang = 1;
             Give(a, B::Zhongji, true), Give(a, B::Baoji, true);
         },
         {1400},
         true,
         1.0f,
         1400},
        {"true ladder, enemy: 299 or less is drawn anew", [](FightHH*, ZRen*, ZRen*) { LinS::DD().IsZhenTianti = true; },
         {349},
         false,
         1.0f,
         349},
        {"true ladder, enemy: x1.5",
         [](FightHH*, ZRen* a, ZRen*) {
             // The damage must end above 299 to show the factor itself. With attack 1000 on 100 it
             // is 517 before the ladder and 775 after it, so no replacement is drawn; the plain
             // 142 would only reach 213.
             LinS::DD().IsZhenTianti = true;
             a->Ren->F_PinjunWeili = 1000, a->Ren->Gong = 1000;
         },
         {775}},
        {"never above 3000",
         [&](FightHH*, ZRen* a, ZRen* t) {
             // The same extreme values as in the ladder case, but without the ladder, so that only
             // the upper limit can bring the result down to 3000.
             pside(a), a->Ren->F_PinjunWeili = 1000, a->Ren->Gong = 10000, t->Ren->Fang = 1;
             Give(a, B::Zhongji, true), Give(a, B::Baoji, true);
         },
         {3000},
         true},
        {"never below 1",
         [](FightHH*, ZRen* a, ZRen* t) {
             // A minimal attack, full inner injury and poison, a huge defence and the strongest
             // damage reduction are piled up, so that the product falls below 1 and the lower
             // limit has to act.
             a->Ren->Gong = 1, a->Ren->Neishang = 100, a->Ren->Zhongdu = 100;
             t->Ren->Fang = 10000, t->Ren->Mianshang = 0.9f;
         },
         {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        if (c.setup) c.setup(fight, a, t);
        // Parry and dodge draws of 0 let the attack land, and draws of 1 keep counter and reflect
        // out. Only the critical roll and the spread vary between cases.
        rng->Floats({0, 0, 1, 1, c.crit ? 0.0f : 1.0f, c.spread});
        if (c.closedDraw >= 0) rng->Ints({c.closedDraw});
        FightD fd = Roll();
        // The damage figures mean nothing for an attack that did not land, so the test stops here
        // instead of reporting seven further mismatches.
        ASSERT_TRUE(fd.IsMingzhong);
        EXPECT_EQ(fd.IsBaoji, c.crit);
        EXPECT_EQ(fd.Value, c.want.value);
        EXPECT_EQ(fd.NeiliShang, c.want.neiliShang);
        EXPECT_EQ(fd.MPShang, c.want.mp);
        EXPECT_EQ(fd.ZhenShang, c.want.zhen);
        EXPECT_EQ(fd.XiXueValue, c.want.xixue);
        EXPECT_EQ(fd.Zhongdu, c.want.zhongdu);
        EXPECT_EQ(fd.Neishang, c.want.neishang);
        EXPECT_EQ(rng->FloatsLeft(), 0u);
        EXPECT_EQ(rng->UnscriptedDraws(), 0);
        if (c.closedDraw >= 0) {
            // The range of the last integer draw is compared as well, because the scripted number
            // alone would hide wrong bounds. A script of 1400 belongs to the player side's 1400 to
            // 1599, one of 349 to the enemy's 300 to 349.
            const auto& asked = rng->IntRanges().back();
            EXPECT_EQ(asked, (c.closedDraw >= 1400 ? std::make_pair(1400, 1599) : std::make_pair(300, 349)));
        }
    }
}

TEST_F(GongFangTest, TheBonusIsSpentOnAMissTheTargetsDefenceIsKept) {
    Fresh();
    // Both sides hold a pending change before the roll. A parry must use up the attacker's bonus
    // but leave the target's defence waiting for a later attack.
    a->F_G_AddShanghaiL = {0.5f};
    t->F_HH_AddFangL = {0.3f};
    // The first draw is just above the parry threshold and the second is the spread, so no damage
    // case is involved.
    rng->Floats({Above(kParry), 1});
    FightD fd = Roll();
    EXPECT_FALSE(fd.IsMingzhong);
    EXPECT_TRUE(a->F_G_AddShanghaiL.empty());
    ASSERT_EQ(t->F_HH_AddFangL.size(), 1u);
}

TEST_F(GongFangTest, ASkillThatHitsSetsTheLastStyleAndOneThatMissesDoesNot) {
    Fresh();
    fight->IsPugong = false;
    fight->NowJineng = Skill(ZEJNType::Quan, Z::Rou, 400);
    // A draw of 1 is above the parry threshold of 0.72, so the dodge roll is left out and only the
    // spread follows.
    rng->Floats({1, 1});  // parried
    FightD miss = Roll();
    // The cost and the countered style are reported on a miss too; only the last style and its
    // mark in the fighter's box depend on landing the hit.
    EXPECT_EQ(miss.XiaohaoMP, 130);
    EXPECT_EQ(miss.KZZhaoshi, ZFun::GO().GetKZZhaoshi(Z::Rou));
    EXPECT_FALSE(a->IsHaveZhaoshi);
    EXPECT_FALSE(BoxOf(a)->ZhaoshiIMG->shown());

    // Fresh is not called again, so the same fighter goes from no last style to having one, and
    // the change can only come from this hit.
    rng->Floats({0, 0, 1, 1, 1, 1});
    FightD hit = Roll();
    EXPECT_TRUE(hit.IsMingzhong);
    EXPECT_TRUE(a->IsHaveZhaoshi);
    EXPECT_EQ(a->LastZhaoshi, Z::Rou);
    EXPECT_TRUE(BoxOf(a)->ZhaoshiIMG->shown());
    EXPECT_EQ(BoxOf(a)->TZhaoshi->text, "柔");

    // a normal attack leaves the last style alone and costs nothing
    fight->IsPugong = true;
    rng->Floats({0, 0, 1, 1, 1, 1});
    FightD plain = Roll();
    EXPECT_EQ(plain.XiaohaoMP, 0);
    // Gang is the default of a fresh result, so a normal attack leaves this field as it was
    // created, while the fighter keeps Rou from the earlier skill.
    EXPECT_EQ(plain.KZZhaoshi, Z::Gang);
    EXPECT_EQ(a->LastZhaoshi, Z::Rou);
}

TEST_F(GongFangTest, ASkillAttackWithoutItsSkillIsFoughtAsANormalAttack) {
    Fresh();
    // The two fields contradict each other on purpose. The result must say normal attack, cost
    // nothing and give the plain 142, and no last style may be set from the absent skill.
    fight->IsPugong = false;
    fight->NowJineng = nullptr;
    rng->Floats({0, 0, 1, 1, 1, 1});
    FightD fd = Roll();
    EXPECT_TRUE(fd.IsPugong);
    EXPECT_EQ(fd.XiaohaoMP, 0);
    EXPECT_EQ(fd.Value, 142);
    EXPECT_FALSE(a->IsHaveZhaoshi);
}

TEST_F(GongFangTest, AFreshResultCountsTwoStrikesAndBreaksGang) {
    // The result is built directly, without a roll, so these are the values that stay wherever an
    // attack does not set them. The two strikes are what special Lianji raises to three.
    FightD fd;
    EXPECT_EQ(fd.LianjiCount, 2);
    EXPECT_EQ(fd.KZZhaoshi, Z::Gang);
    EXPECT_EQ(fd.Value, 0);
    EXPECT_FALSE(fd.IsMingzhong);
}

}  // namespace
