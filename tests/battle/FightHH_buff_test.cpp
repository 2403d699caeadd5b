/*
 * Exercises how a battle lays, counts down and removes the timed states of a fighter. A state
 * lives in the fighter's BuffDic as remaining turns plus a special flag, while the status box
 * keeps its own HaveBuffDic of labels, so several tests check both. AddBuff fills them, JianBuffCD
 * runs at a turn start and takes off what has run out, and YichuBuff removes a state at once and
 * resets the attributes it had changed. Fighters come from the fixture with round values, which
 * lets the expected numbers be read as percentages.
 */
#include "battle/BattleTest.h"
#include "data/ZFun.h"
#include "engine/Log.h"

namespace {

using battletest::Above;
using battletest::GameObject;
using B = ZEJueBuff;

class BuffTest : public battletest::BattleTest {};

TEST_F(BuffTest, DebuffsAreResistedAtTheCappedRateBuffsNever) {
    struct Case {
        const char* name;
        float fudiyu;
        B buff;
        bool drawn;
        float draw;
        bool laid;
    };
    const Case cases[] = {
        {"rate 0.5 at the draw 0.5", 0.5f, B::Pojia, true, 0.5f, false},
        {"rate 0.5 just above", 0.5f, B::Pojia, true, Above(0.5f), true},
        {"rate 2.0 is held at 0.8", 2.0f, B::Pojia, true, 0.8f, false},
        {"rate 2.0 still takes one in five", 2.0f, B::Pojia, true, Above(0.8f), true},
        {"a buff is never resisted", 2.0f, B::Zhongji, true, 0, true},
        {"no rate, no draw", 0, B::Pojia, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZRen* z = Place(false);
        z->Ren->Fudiyu = c.fudiyu;
        if (c.drawn) rng->Floats({c.draw});
        fight->AddBuff(z->FightNum, c.buff, false);
        EXPECT_EQ(z->BuffDic.ContainsKey(c.buff), c.laid);
        EXPECT_EQ(BoxOf(z)->HaveBuffDic.ContainsKey(c.buff), c.laid);
        // Together these two counts fix the number of draws. The Zhongji row uses up its scripted
        // 0 although a buff lands regardless, while a rate of 0 draws nothing at all.
        EXPECT_EQ(rng->FloatsLeft(), 0u);
        EXPECT_EQ(rng->UnscriptedDraws(), 0);
    }
}

TEST_F(BuffTest, LayingAStateTakesItsTurnsAndFlagAndNeverRenewsIt) {
    ZRen* z = Place(true);
    fight->AddBuff(z->FightNum, B::Yuanhu, true);
    const auto* st = FightHH::GetBuff(*z, B::Yuanhu);
    ASSERT_TRUE(st);
    EXPECT_EQ(st->First, 6);
    EXPECT_TRUE(st->Second);
    // Lowered by hand so that a renewal would show: a fresh ordinary Yuanhu would put 4 here and
    // clear the special flag.
    z->BuffDic.At(B::Yuanhu)->First = 1;
    fight->AddBuff(z->FightNum, B::Yuanhu, false);
    EXPECT_EQ(FightHH::GetBuff(*z, B::Yuanhu)->First, 1) << "no renewal";
    EXPECT_TRUE(FightHH::GetBuff(*z, B::Yuanhu)->Second);
    EXPECT_EQ(z->BuffDic.Count(), 1);
}

// Laying adds a tenth of the fight-start maximum, or a fifth when special, to both maximum and
// current value: 950 of 1000 becomes 1050 of 1100. Removal restores the maximum and only caps the
// current value, so 1050 ends at 1000 and not at the earlier 950.
TEST_F(BuffTest, AttributeStatesChangeThePersonAndAreUndoneFromTheFightStartValues) {
    struct Case {
        B buff;
        bool te;
        int up, cur;  // maximum and current value after laying
        int upAfter, curAfter;
    };
    // F_HPUP and F_NeiliUP 1000 with 950 left; F_Jiqi 100
    const Case cases[] = {
        {B::Jianren, false, 1100, 1050, 1000, 1000},
        {B::Jianren, true, 1200, 1150, 1000, 1000},
        {B::Guiyuan, false, 1100, 1050, 1000, 1000},
        {B::Guiyuan, true, 1200, 1150, 1000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(I(c.buff) * 10 + c.te);
        ZRen* z = Place(true);
        DRen& r = *z->Ren;
        r.HP = r.Neili = 950;
        fight->AddBuff(z->FightNum, c.buff, c.te);
        // References, so the same two names also read the values after the removal below.
        int& up = c.buff == B::Jianren ? r.HPUP : r.NeiliUP;
        int& cur = c.buff == B::Jianren ? r.HP : r.Neili;
        EXPECT_EQ(up, c.up);
        EXPECT_EQ(cur, c.cur);
        fight->YichuBuff(z->FightNum, c.buff);
        EXPECT_EQ(up, c.upAfter);
        EXPECT_EQ(cur, c.curAfter);
        EXPECT_FALSE(z->BuffDic.ContainsKey(c.buff));
    }

    ZRen* z = Place(false);
    fight->AddBuff(z->FightNum, B::Chidun, false);
    // Chidun takes 30 off a Jiqi of 100, or 50 when special. The removal in between matters, since
    // a state still held would not be laid again.
    EXPECT_EQ(z->Ren->Jiqi, 70);
    fight->YichuBuff(z->FightNum, B::Chidun);
    EXPECT_EQ(z->Ren->Jiqi, 100);
    fight->AddBuff(z->FightNum, B::Chidun, true);
    EXPECT_EQ(z->Ren->Jiqi, 50);

    // the health bar of the box follows the new maximum
    ZRen* y = Place(true);
    fight->AddBuff(y->FightNum, B::Jianren, false);
    EXPECT_EQ(BoxOf(y)->THp->text, "1100/1100");
    EXPECT_EQ(BoxOf(y)->HPSlider->maxValue(), 1100);
}

// YichuBuff resets from the F_ values without asking whether the state is there. A maximum of 1500
// drops to 1000 and takes the 1400 health down with it, so a raise from any other source is lost
// too.
TEST_F(BuffTest, RemovingUndoesAlsoAStateNotHeld) {
    ZRen* z = Place(true);
    z->Ren->HPUP = 1500;  // raised by something else meanwhile
    z->Ren->HP = 1400;
    z->Ren->Jiqi = 10;
    fight->YichuBuff(z->FightNum, B::Jianren);
    fight->YichuBuff(z->FightNum, B::Chidun);
    EXPECT_EQ(z->Ren->HPUP, 1000);
    EXPECT_EQ(z->Ren->HP, 1000);
    EXPECT_EQ(z->Ren->Jiqi, 100);
}

TEST_F(BuffTest, TurnsOfEveryState) {
    struct Row {
        B buff;
        int ordinary, special;
    };
    const Row rows[] = {
        {B::Jianren, 4, 6}, {B::Guiyuan, 4, 6},   {B::Zhongji, 3, 4},  {B::Lianji, 2, 2},
        {B::Baoji, 2, 3},   {B::Yuhe, 4, 5},      {B::Nayuan, 4, 5},   {B::Bishan, 2, 3},
        {B::Bizhong, 4, 5}, {B::Bifan, 4, 5},     {B::Miankong, 4, 5}, {B::Xixing, 4, 5},
        {B::Yuanhu, 4, 6},  {B::Zhenshang, 4, 5}, {B::Qishang, 4, 5},  {B::Pofang, 4, 5},
        {B::Xixue, 4, 5},   {B::Xingyi, 0, 0},    {B::Guimei, 2, 3},   {B::Yichu, 0, 0},
        {B::Quanti, 2, 2},  {B::Mangluan, 3, 4},  {B::Hunmi, 3, 4},    {B::Shiming, 3, 4},
        {B::Chidun, 4, 5},  {B::Duoli, 3, 4},     {B::Pojia, 3, 4},    {B::Zengshang, 3, 4},
        {B::Zhongdu, 3, 3}, {B::Poling, 4, 5},    {B::Xuruo, 4, 5},    {B::Wuli, 4, 5},
    };
    // Guards the table against a dropped row, which the loop below could not notice.
    ASSERT_EQ(std::size(rows), 32u);
    for (const Row& r : rows) {
        EXPECT_EQ(FightHH::GetHuiheFromBuff(r.buff, false), r.ordinary) << I(r.buff);
        EXPECT_EQ(FightHH::GetHuiheFromBuff(r.buff, true), r.special) << I(r.buff);
    }
    // Values just outside the table answer 0 turns, the same as the listed Xingyi and Yichu, so 0
    // alone does not mark an unknown state.
    EXPECT_EQ(FightHH::GetHuiheFromBuff(static_cast<B>(32), false), 0);
    EXPECT_EQ(FightHH::GetHuiheFromBuff(static_cast<B>(-1), true), 0);
}

// Three states of different length share one fighter, so each call also shows that one running out
// leaves the others alone: Xingyi goes at the first call, Zhongdu at the third, Jianren at the
// fourth.
TEST_F(BuffTest, AStateOfNTurnsSurvivesNMinusOneTurnStarts) {
    ZRen* z = Place(false);
    fight->AddBuff(z->FightNum, B::Zhongdu, false);  // 3 turns
    fight->AddBuff(z->FightNum, B::Xingyi, false);   // 0 turns
    fight->AddBuff(z->FightNum, B::Jianren, false);  // 4 turns
    EXPECT_EQ(z->Ren->HPUP, 1100);
    fight->JianBuffCD(z->FightNum);
    EXPECT_FALSE(z->BuffDic.ContainsKey(B::Xingyi)) << "gone at the next turn start";
    EXPECT_TRUE(z->BuffDic.ContainsKey(B::Zhongdu));
    fight->JianBuffCD(z->FightNum);
    EXPECT_TRUE(z->BuffDic.ContainsKey(B::Zhongdu));
    fight->JianBuffCD(z->FightNum);
    EXPECT_FALSE(z->BuffDic.ContainsKey(B::Zhongdu)) << "taken off at the third";
    EXPECT_TRUE(z->BuffDic.ContainsKey(B::Jianren));
    fight->JianBuffCD(z->FightNum);
    EXPECT_FALSE(z->BuffDic.ContainsKey(B::Jianren));
    // Expiry has to undo attributes just as a direct removal does, or the extra 100 would outlast
    // the state.
    EXPECT_EQ(z->Ren->HPUP, 1000) << "running out undoes it";
    EXPECT_TRUE(BoxOf(z)->HaveBuffDic.Empty());
}

// Walks the values from 0 to Wuli, so a state wrongly counted as control fails as surely as one
// left out.
TEST_F(BuffTest, ControlDebuffs) {
    for (int b = 0; b <= I(B::Wuli); ++b) {
        bool want = b == I(B::Mangluan) || b == I(B::Hunmi) || b == I(B::Shiming) || b == I(B::Chidun) ||
                    b == I(B::Xuruo);
        EXPECT_EQ(FightHH::IsKongzhiDebuff(static_cast<B>(b)), want) << b;
    }
}

TEST_F(BuffTest, TheBoxShowsSixStatesAtMost) {
    ZRen* z = Place(true);
    // Bifan comes last on purpose: the first six take the labels and the seventh is held without
    // one. Fudiyu is 0 here, so the debuffs land without a draw.
    for (B b : {B::Zhongji, B::Baoji, B::Bishan, B::Pojia, B::Wuli, B::Duoli, B::Bifan})
        fight->AddBuff(z->FightNum, b, false);
    EXPECT_EQ(z->BuffDic.Count(), 7);
    OneUIStatus* box = BoxOf(z);
    EXPECT_EQ(box->HaveBuffDic.Count(), 6);
    EXPECT_FALSE(box->HaveBuffDic.ContainsKey(B::Bifan));
    // a debuff takes the debuff label, with its name
    GameObject* label = box->HaveBuffDic.At(B::Pojia).get();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->name(), "Yin(Clone)");
    EXPECT_EQ(label->child(0)->GetComponent<engine::UiText>()->text, ZFun::GO().GetJueBuffName(B::Pojia));
    fight->YichuBuff(z->FightNum, B::Pojia);
    EXPECT_FALSE(box->HaveBuffDic.ContainsKey(B::Pojia));
    // Five, not six: the freed place is not handed to Bifan, which the fighter still holds.
    EXPECT_EQ(box->HaveBuffDic.Count(), 5);
}

// No fighter was placed, so id 42 is unknown. Three calls add exactly two warnings, which means
// one of them passes over a missing fighter silently.
TEST_F(BuffTest, AFighterOffTheFieldIsLoggedAndNothingChanges) {
    int warns = engine::Log::WarnCount();
    fight->AddBuff(42, B::Zhongji, false);
    fight->YichuBuff(42, B::Zhongji);
    fight->JianBuffCD(42);
    EXPECT_EQ(engine::Log::WarnCount(), warns + 2);
}

}  // namespace
