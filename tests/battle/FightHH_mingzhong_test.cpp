/*
 * Drives a resolved strike or a heal through the fight and checks what it leaves behind: health,
 * Neili, momentum stores, aggro, shown texts and deaths. The strike tests call Duel, build a
 * FightD with Hit, put it in NowFightD and call DoGongjiJieguo, while the heal and dispatch tests
 * enter through JieshouGJPutong. Random draws are queued in the order the code takes them, and
 * zero unscripted draws shows that no further roll was made.
 */
#include <string>
#include <vector>

#include "battle/BattleTest.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Sound.h"

namespace {

using battletest::Above;

class MingzhongTest : public battletest::BattleTest {
  protected:
    void SetUp() override {
        BattleTest::SetUp();
        fight->SetIsQishiIng(false);
        fight->OnJueseDie = [this](int id, bool isAi) { deaths.push_back({id, isAi}); };
    }
    // LinS::DD() outlives the single test, so a boss fight left switched on would reach the tests
    // that run after it.
    void TearDown() override {
        LinS::DD().IsBossFight = false;
        BattleTest::TearDown();
    }

    /// Attacker on the player's side, the main target and its side opposite.
    void Duel(ZRen* a, ZRen* t) {
        // The attacker has to come from Place(true) and the target from Place(false), or they
        // would not match the two dictionaries set here.
        Act(a, t);
        fight->NowGongDic = &fight->PRenDic;
        fight->NowFangDic = &fight->DRenDic;
    }

    static FightD Hit(int value) {
        FightD fd;
        fd.IsMingzhong = true;
        fd.Value = value;
        return fd;
    }

    // Looks for an exact match among all texts so far, those of earlier cases included. In a loop,
    // an expected text must therefore be new to its case, or the check passes on the old one.
    bool Shown(const std::string& s) const {
        for (const auto& t : Texts())
            if (t.text == s) return true;
        return false;
    }

    std::vector<std::pair<int, bool>> deaths;
};

TEST_F(MingzhongTest, HealOfTheMainTarget) {
    ZRen* a = Place(true);
    ZRen* t = Place(true);
    a->Ren->Yiliao = 50;
    t->Ren->HP = 950;
    fight->IsDoYiliao = true;
    LinS::DD().IsBossFight = true;
    Act(a, t);
    rng->Ints({199});
    rng->Floats({0});
    fight->JieshouGJPutong();
    // The full 100 is recorded and shown although the target lacks just 50: 950 + 100 stops at
    // 1000.
    EXPECT_EQ(fight->NowFightD.Value, 100);
    EXPECT_EQ(t->Ren->HP, 1000);  // capped at its maximum
    EXPECT_EQ(a->Ren->Neili, 900);
    EXPECT_EQ(a->Ren->FightChouhenI, 60);
    EXPECT_EQ(engine::Sound::CountPlayed("Zhang1"), 1);
    EXPECT_EQ(LastText(), "+ 100");

    // no target: nothing at all
    fight->AiMubiaoId = -1;
    fight->JieshouGJPutong();
    EXPECT_EQ(a->Ren->Neili, 900);
    EXPECT_EQ(rng->UnscriptedDraws(), 0);
}

TEST_F(MingzhongTest, SkillCostMissesAndComboMomentum) {
    struct Case {
        const char* name;
        bool hit, shanbi, zhaojia;
        ZEPinzhi pz;
        int comboBefore, comboAfter;
        const char* text;
    };
    const Case cases[] = {
        {"dodged", false, true, false, ZEPinzhi::Red, 0, 0, "闪避"},
        {"parried", false, false, true, ZEPinzhi::Red, 0, 0, "招架"},
        {"missed without a flag", false, false, false, ZEPinzhi::Red, 0, 0, nullptr},
        {"white hits", true, false, false, ZEPinzhi::White, 0, 10, nullptr},
        {"yellow hits", true, false, false, ZEPinzhi::Yellow, 0, 19, nullptr},
        {"red hits", true, false, false, ZEPinzhi::Red, 0, 46, nullptr},
        {"red hits a full store", true, false, false, ZEPinzhi::Red, 190, 200, nullptr},
        // the drawn state of a Red skill is left to the fallback draws

    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The guard roll draws for every fighter of the struck side, so a target left from the
        // last case would need a float of its own.
        fight->DRenDic.Clear();
        ZRen* a = Place(true);
        ZRen* t = Place(false);
        Duel(a, t);
        fight->IsPugong = false;
        fight->NowJineng = Skill(ZEJNType::Quan, ZEZhaoshi::Gang, 100, c.pz);
        ZEZhaoshi combo = ZFun::GO().JSXSZhaoshi(ZEZhaoshi::Gang);
        // If both were the same style, the emptying and the gain would act on one store and could
        // not be told apart.
        ASSERT_NE(combo, ZEZhaoshi::Gang);
        a->ZhaoshiDic.Set(ZEZhaoshi::Gang, 150);
        a->ZhaoshiDic.Set(combo, c.comboBefore);
        FightD fd = Hit(0);
        fd.IsMingzhong = c.hit;
        fd.IsShanbi = c.shanbi;
        fd.IsZhaojia = c.zhaojia;
        // The cost is paid on a miss as well: 1000 - 130 = 870, and the Gang store of 150 is
        // emptied either way.
        fd.XiaohaoMP = 130;
        fight->NowFightD = fd;
        size_t textsBefore = Texts().size();
        if (c.hit) {
            rng->Floats({0.99f});  // the guard roll
            rng->Ints({99});       // the skill's buff roll: nothing triggered below Orange
        }
        fight->DoGongjiJieguo();
        EXPECT_EQ(a->Ren->Neili, 870);
        EXPECT_EQ(a->ZhaoshiDic[ZEZhaoshi::Gang], 0);
        // A store ends at 200 at most: 190 plus the 46 of a Red skill would be 236. A miss adds
        // nothing.
        EXPECT_EQ(a->ZhaoshiDic[combo], c.comboAfter);
        if (!c.hit) {
            if (c.text)
                EXPECT_EQ(LastText(), c.text);
            else
                EXPECT_EQ(Texts().size(), textsBefore);
            EXPECT_EQ(t->Ren->HP, 1000);
        }
    }
}

TEST_F(MingzhongTest, SingleStrikeDamageStealReflectAndDeath) {
    struct Case {
        const char* name;
        int tHP, aHP;
        FightD fd;
        int tAfter, aAfter;
        bool dies;
        std::vector<std::string> texts;
    };
    auto fd = [](int v, int zhen, int zhenNeili, int xixue, int fan) {
        FightD d = Hit(v);
        d.ZhenShang = zhen;
        d.NeiliShang = zhenNeili;
        d.XiXueValue = xixue;
        d.FanValue = fan;
        d.IsFanzhen = fan > 0;
        return d;
    };
    // Shock damage adds up: 1000 - 100 - 20 - 30 = 850. Health stops at 0 when 20 hits 5, and a
    // steal of 150 on 900 stops at 1000 while the text still says 150. Reflection leaves the
    // attacker at 10 or more: 15 - 100 becomes 10, and 5 - 1 is lifted to 10 too.
    const Case cases[] = {
        {"shock damage", 1000, 1000, fd(100, 20, 30, 0, 0), 850, 1000, false, {"- 100", "真20 震30"}},
        {"five health hit for twenty", 5, 1000, fd(20, 0, 0, 0, 0), 0, 1000, true, {"- 20"}},
        {"steal, shown over the target", 1000, 900, fd(100, 0, 0, 150, 0), 900, 1000, false, {"吸血+150"}},
        {"reflect leaves ten", 1000, 15, fd(100, 0, 0, 0, 100), 900, 10, false, {"反震+100"}},
        {"reflect raises to ten", 1000, 5, fd(100, 0, 0, 0, 1), 900, 10, false, {"反震+1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deaths.clear();
        ZRen* a = Place(true);
        ZRen* t = Place(false);
        Duel(a, t);
        a->Ren->HP = c.aHP;
        t->Ren->HP = c.tHP;
        fight->IsPugong = true;
        fight->NowFightD = c.fd;
        // the draws of the guard roll: every fighter of the struck side, this one alone
        rng->Floats({0.99f});
        fight->DoGongjiJieguo();
        EXPECT_EQ(t->Ren->HP, c.tAfter);
        EXPECT_EQ(a->Ren->HP, c.aAfter);
        for (const auto& s : c.texts) EXPECT_TRUE(Shown(s)) << s;
        if (c.dies) {
            ASSERT_EQ(deaths.size(), 1u);
            EXPECT_EQ(deaths[0].first, t->FightNum);
            EXPECT_FALSE(deaths[0].second);
        } else {
            EXPECT_TRUE(deaths.empty());
        }
        // With both gone, the next case has one struck fighter again and its single guard float is
        // enough.
        fight->DRenDic.Remove(t->FightNum);
        fight->PRenDic.Remove(a->FightNum);
    }
    EXPECT_EQ(rng->UnscriptedDraws(), 0);
}

TEST_F(MingzhongTest, SideAmountsAreCapped) {
    ZRen* a = Place(true);
    ZRen* t = Place(false);
    Duel(a, t);
    t->Ren->Zhongdu = 90;
    t->Ren->Neishang = 50;
    t->Ren->Neili = 100;
    FightD d = Hit(10);
    d.Zhongdu = 20;
    d.Neishang = 20;
    d.MPShang = 300;
    fight->IsPugong = true;
    fight->NowFightD = d;
    rng->Floats({0.99f});
    fight->DoGongjiJieguo();
    // 90 + 20 stops at 100, 50 + 20 stays below the cap, and 100 - 300 stops at 0.
    EXPECT_EQ(t->Ren->Zhongdu, 100);
    EXPECT_EQ(t->Ren->Neishang, 70);
    EXPECT_EQ(t->Ren->Neili, 0);
}

TEST_F(MingzhongTest, BossFightAggro) {
    LinS::DD().IsBossFight = true;
    for (ZEAIType ai : {ZEAIType::Fang, ZEAIType::Gong}) {
        SCOPED_TRACE(static_cast<int>(ai));
        ZRen* a = Place(true);
        ZRen* t = Place(false);
        Duel(a, t);
        a->Ren->AIType = ai;
        fight->IsPugong = true;
        fight->NowFightD = Hit(100);
        rng->Floats({0.99f});
        fight->DoGongjiJieguo();
        // The same 100 damage counts one and a half times for Fang and half for Gong. New fighters
        // in each round keep the two sums apart.
        EXPECT_EQ(a->Ren->FightChouhenI, ai == ZEAIType::Fang ? 150 : 50);
        fight->DRenDic.Remove(t->FightNum);
    }
}

TEST_F(MingzhongTest, CounterAttackLandsOneFrameLater) {
    ZRen* a = Place(true);
    ZRen* t = Place(false);
    Duel(a, t);
    FightD d = Hit(100);
    d.IsFanji = true;
    fight->IsPugong = true;
    fight->NowFightD = d;
    rng->Floats({0.99f, 0.99f});  // the guard roll, then the counter's critical roll
    fight->DoGongjiJieguo();
    EXPECT_TRUE(Shown("反击"));
    // Read before the frames run: the counter is already worked out here but has not yet touched
    // the attacker, who still has 1000.
    const int counter = fight->FanjiD.Value;
    ASSERT_GT(counter, 0);
    EXPECT_EQ(a->Ren->HP, 1000);
    Frames(2);
    EXPECT_EQ(a->Ren->HP, 1000 - counter);
    EXPECT_EQ(t->Ren->HP, 900);
}

TEST_F(MingzhongTest, AreaStrikeHitsTheWholeSide) {
    struct Case {
        const char* name;
        int tFang, otherFang;
        std::vector<float> draws;  // the area factor, drawn only for a pair without defence
        int otherAfter;
    };
    // Where both defences are 0 the factor scales the strike's 100: 0.8 gives 80 and leaves 920,
    // 1.2 gives 120 and leaves 880. With positive defences the other fighter takes the plain 100,
    // though his defence is three times the main target's.
    const Case cases[] = {
        {"both defences positive", 100, 300, {}, 900},
        {"a pair without defence, lowest factor", 0, 0, {0.8f}, 920},
        {"a pair without defence, highest factor", 0, 0, {1.2f}, 880},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZRen* a = Place(true);
        ZRen* t = Place(false);
        ZRen* o = Place(false);
        Duel(a, t);
        t->Ren->Fang = c.tFang;
        o->Ren->Fang = c.otherFang;
        fight->IsPugong = false;
        fight->NowJineng = Skill(ZEJNType::Quan, ZEZhaoshi::Gang, 100);
        FightD d = Hit(100);
        d.IsQuanti = true;
        fight->NowFightD = d;
        // An area strike makes no guard roll, so this buff roll and the area factors are all that
        // is queued.
        rng->Ints({99});
        std::vector<float> draws = c.draws;
        // Both pairs get the same value, so the order in which the two fighters are struck does
        // not affect the result.
        if (c.tFang == 0) draws.insert(draws.begin(), c.draws[0]);  // the main target's own pair
        for (float f : draws) rng->Floats({f});
        fight->DoGongjiJieguo();
        EXPECT_EQ(o->Ren->HP, c.otherAfter);
        EXPECT_EQ(t->Ren->HP, c.tFang == 0 ? c.otherAfter : 900);
        EXPECT_EQ(rng->UnscriptedDraws(), 0);
        fight->DRenDic.Clear();
    }
}

TEST_F(MingzhongTest, AreaStrikeKillsEachFighterItBrings) {
    ZRen* a = Place(true);
    ZRen* t = Place(false);
    ZRen* o = Place(false);
    Duel(a, t);
    // 50 health cannot outlast the 100 that reaches the whole side, while the main target survives
    // it, so the one recorded death must be this fighter's.
    o->Ren->HP = 50;
    fight->IsPugong = false;
    fight->NowJineng = Skill(ZEJNType::Quan, ZEZhaoshi::Gang, 100);
    FightD d = Hit(100);
    d.IsQuanti = true;
    d.IsFanji = true;  // an area strike is never countered
    fight->NowFightD = d;
    rng->Ints({99});
    fight->DoGongjiJieguo();
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].first, o->FightNum);
    EXPECT_FALSE(Shown("反击"));
    EXPECT_EQ(rng->UnscriptedDraws(), 0);
}

TEST_F(MingzhongTest, NormalAttackUnderAnAreaStateUsesNoLeftoverSkill) {
    ZRen* a = Place(true);
    ZRen* t = Place(false);
    ZRen* o = Place(false);
    Duel(a, t);
    // the previous skill attack's record, left in place by the player's normal attack
    fight->NowJineng = Skill(ZEJNType::Quan, ZEZhaoshi::Gang, 100, ZEPinzhi::Red);
    fight->IsPugong = true;
    a->ZhaoshiDic.Set(ZEZhaoshi::Gang, 150);
    FightD d = Hit(100);
    d.IsQuanti = true;
    fight->NowFightD = d;
    // The struck side has two fighters and the guard roll draws for each, hence two values
    // although only the main target is hit.
    rng->Floats({0.99f, 0.99f});  // the guard roll of a single strike
    fight->DoGongjiJieguo();
    EXPECT_EQ(t->Ren->HP, 900);
    EXPECT_EQ(o->Ren->HP, 1000);
    // no cost, no emptied store, no combo momentum and no buff roll of that skill
    EXPECT_EQ(a->Ren->Neili, 1000);
    EXPECT_EQ(a->ZhaoshiDic[ZEZhaoshi::Gang], 150);
    EXPECT_EQ(a->ZhaoshiDic[ZFun::GO().JSXSZhaoshi(ZEZhaoshi::Gang)], 0);
    // An empty range list rules out even a buff roll that failed, which would leave no other
    // trace.
    EXPECT_TRUE(rng->IntRanges().empty());
    EXPECT_EQ(rng->UnscriptedDraws(), 0);
}

TEST_F(MingzhongTest, HitFrameDispatch) {
    ZRen* a = Place(true);
    ZRen* t = Place(false);
    Duel(a, t);
    a->Ren->Yiliao = 50;
    fight->IsDoYiliao = true;
    fight->SetIsQishiIng(true);
    fight->NowQishiJN = nullptr;  // the momentum phase: only the momentum skill runs
    fight->JieshouGJPutong();
    EXPECT_EQ(rng->UnscriptedDraws(), 0);
    EXPECT_EQ(a->Ren->Neili, 1000);
    fight->SetIsQishiIng(false);
    rng->Ints({199});
    rng->Floats({0});
    fight->JieshouGJPutong();
    EXPECT_EQ(a->Ren->Neili, 900);
    // Both hit frames count, also the one in the momentum phase that healed nobody and cost no
    // Neili.
    EXPECT_EQ(fight->GJPutongCount, 2);
}

}  // namespace
