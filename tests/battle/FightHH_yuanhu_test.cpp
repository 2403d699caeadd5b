/*
 * Checks the guard: a fighter who steps in front of a struck comrade and takes the hit for it.
 * Each test seats fighters on spots, scripts the draws and sends a hit through the battle's result
 * step, which rolls for guards, picks one and starts the moves. The choice of guard can be read at
 * once, but damage and returns need game time to pass. The last tests cover the return moves and
 * the damage text.
 */
#include <string>
#include <vector>

#include "battle/BattleTest.h"
#include "data/ZFun.h"

namespace {

using battletest::Above;
using engine::GameObject;

class YuanhuTest : public battletest::BattleTest {
  protected:
    void SetUp() override {
        BattleTest::SetUp();
        fight->SetIsQishiIng(false);
        // Records who dies in order, so a test can also see that nobody is reported twice.
        fight->OnJueseDie = [this](int id, bool) { deaths.push_back(id); };
        for (int i = 0; i < 5; ++i) {
            fight->PJueseParentList.emplace_back(GameObject::Create("PSlot" + std::to_string(i)));
            fight->DJueseParentList.emplace_back(GameObject::Create("DSlot" + std::to_string(i)));
        }
        // The place a guarded target steps aside to, one for each side.
        fight->PDuoParent = engine::Ref<GameObject>(GameObject::Create("PDuo"));
        fight->DDuoParent = engine::Ref<GameObject>(GameObject::Create("DDuo"));
    }

    /// A fighter on the field at its place, standing on the place's spot.
    ZRen* Seat(bool isPside, int place, Sp<DRen> ren = nullptr) {
        ZRen* z = Place(isPside, ren);
        // The recorded place and the object's parent must name the same spot, as the tests expect
        // fighters back there after a move.
        fight->JueseParentDic.Set(z->FightNum, TupleTwo<bool, int>(isPside, place));
        z->gameObject()->SetParent(Slot(isPside, place));
        return z;
    }
    GameObject* Slot(bool isPside, int place) const {
        return (isPside ? fight->PJueseParentList : fight->DJueseParentList)[static_cast<size_t>(place)]
            .get();
    }

    /// Attacker a on its side strikes t; the struck side is t's.
    void Strike(ZRen* a, ZRen* t, FightD fd) {
        Act(a, t);
        bool aP = a->Ren->IsPSide;
        // The result step takes no arguments, so everything it reads is set first. The maps follow
        // the attacker's side, because guards come from the side that is struck.
        fight->NowGongDic = aP ? &fight->PRenDic : &fight->DRenDic;
        fight->NowFangDic = aP ? &fight->DRenDic : &fight->PRenDic;
        fight->NowFightD = fd;
        fight->DoGongjiJieguo();
    }

    static FightD Hit(int value) {
        FightD fd;
        fd.IsMingzhong = true;
        fd.Value = value;
        return fd;
    }

    std::vector<int> deaths;
};

TEST_F(YuanhuTest, GuardRollThresholds) {
    struct Case {
        const char* name;
        bool targetPSide;    // the struck side is the player's
        float yuanhu;        // the guard's own chance
        ZEAIType ai;         // the guard's role
        bool buff;           // the guard holds Yuanhu
        bool attackerZheng;  // the attacker's last style is Zheng
        bool guardZheng;     // the guard's own last style is Zheng
        float draw;          // the guard's draw
        bool guards;
    };
    // Each chance is inclusive: a draw equal to it guards, and the next float above does not. A
    // chance of 0.9 is cut to 0.35, while the Yuanhu state passes even a draw of 1.
    const Case cases[] = {
        {"own chance, at it", false, 0.2f, ZEAIType::Gong, false, false, false, 0.2f, true},
        {"own chance, above it", false, 0.2f, ZEAIType::Gong, false, false, false, Above(0.2f), false},
        {"capped, at the cap", false, 0.9f, ZEAIType::Gong, false, false, false, 0.35f, true},
        {"capped, above the cap", false, 0.9f, ZEAIType::Gong, false, false, false, Above(0.35f), false},
        {"the state, any draw", false, 0.0f, ZEAIType::Gong, true, false, false, 1.0f, true},
        {"defender for the player's side, at it", true, 0.0f, ZEAIType::Fang, false, false, false, 0.1f,
         true},
        {"defender for the player's side, above", true, 0.0f, ZEAIType::Fang, false, false, false,
         Above(0.1f), false},
        {"defender for the enemy side", false, 0.0f, ZEAIType::Fang, false, false, false, 0.1f, false},
        {"attacker's Zheng, at it", false, 0.0f, ZEAIType::Gong, false, true, false, 0.2f, true},
        {"attacker's Zheng, above", false, 0.0f, ZEAIType::Gong, false, true, false, Above(0.2f), false},
        {"the guard's own Zheng counts for nothing", false, 0.0f, ZEAIType::Gong, false, false, true, 0.2f,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fighters of the row before would otherwise still be candidates and use up draws meant
        // for this row.
        fight->PRenDic.Clear();
        fight->DRenDic.Clear();
        ZRen* a = Seat(!c.targetPSide, 0);
        ZRen* t = Seat(c.targetPSide, 0);
        ZRen* g = Seat(c.targetPSide, 1);
        g->Ren->Yuanhu = c.yuanhu;
        g->Ren->AIType = c.ai;
        if (c.buff) Give(g, ZEJueBuff::Yuanhu);
        if (c.attackerZheng) {
            a->IsHaveZhaoshi = true;
            a->LastZhaoshi = ZEZhaoshi::Zheng;
        }
        if (c.guardZheng) {
            g->IsHaveZhaoshi = true;
            g->LastZhaoshi = ZEZhaoshi::Zheng;
        }
        // -1 stands for no guard; without the reset a row could read the number left by the one
        // before.
        fight->YuanhuId = -1;
        fight->IsPugong = true;
        rng->Floats({0.0f, c.draw});  // the main target draws too, and never guards itself
        // The integer picks among the candidates, so it is scripted only where there is one. Left
        // unused, it would go to a later row.
        if (c.guards) rng->Ints({0});
        Strike(a, t, Hit(100));
        EXPECT_EQ(fight->YuanhuId, c.guards ? g->FightNum : -1);
        // guarded: the main target takes nothing and has stepped aside
        EXPECT_EQ(t->Ren->HP, c.guards ? 1000 : 900);
        // The two have changed spots: the guard stands where the target stood.
        if (c.guards) {
            EXPECT_EQ(t->gameObject()->parent(),
                      (c.targetPSide ? fight->PDuoParent : fight->DDuoParent).get());
            EXPECT_EQ(g->gameObject()->parent(), Slot(c.targetPSide, 0));
        }
        EXPECT_EQ(rng->UnscriptedDraws(), 0);
        // Lets the guard's move and the return run out before the next row clears the maps.
        Seconds(1);
    }
}

TEST_F(YuanhuTest, GuardChosenAmongCandidates) {
    ZRen* a = Seat(true, 0);
    ZRen* t = Seat(false, 0);
    ZRen* g1 = Seat(false, 1);
    ZRen* g2 = Seat(false, 2);
    Give(g1, ZEJueBuff::Yuanhu);
    Give(g2, ZEJueBuff::Yuanhu);
    fight->IsPugong = true;
    rng->Floats({0, 0, 0});
    rng->Ints({1});
    Strike(a, t, Hit(100));
    // A range of 0 to 1 means two candidates. The target drew 0 as well, but is not among them.
    EXPECT_EQ(rng->IntRanges().back(), std::make_pair(0, 1));
    EXPECT_EQ(fight->YuanhuId, g2->FightNum);
}

TEST_F(YuanhuTest, NobodyGuardsALoneFighter) {
    ZRen* a = Seat(true, 0);
    ZRen* t = Seat(false, 0);
    // Even the state that passes any draw does not make a target its own guard.
    Give(t, ZEJueBuff::Yuanhu);
    fight->IsPugong = true;
    rng->Floats({0});
    Strike(a, t, Hit(100));
    EXPECT_EQ(fight->YuanhuId, -1);
    EXPECT_EQ(t->Ren->HP, 900);
}

TEST_F(YuanhuTest, GuardShareByDefence) {
    struct Case {
        int t, g;
        float f;
        int taken;  // of a hit of 100
    };
    // The rows fit 1 - (g - t) / (g + t), held between 0.75 and 1. Defence 100 against 300 would
    // give 0.5 and is raised to 0.75, while 100 against 140 gives 0.833, so 83 of 100. A weaker
    // guard takes the full hit, and two zero defences give 1 instead of a division by zero.
    const Case cases[] = {
        {100, 300, 0.75f, 75}, {300, 100, 1.0f, 100}, {100, 140, 1.0f - 40.0f / 240.0f, 83},
        {100, 100, 1.0f, 100}, {0, 0, 1.0f, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.t) + " / " + std::to_string(c.g));
        EXPECT_FLOAT_EQ(FightHH::YuanhuXishu(c.t, c.g), c.f);
        fight->PRenDic.Clear();
        fight->DRenDic.Clear();
        ZRen* a = Seat(true, 0);
        ZRen* t = Seat(false, 0);
        ZRen* g = Seat(false, 1);
        t->Ren->Fang = c.t;
        g->Ren->Fang = c.g;
        Give(g, ZEJueBuff::Yuanhu);
        fight->IsPugong = true;
        rng->Floats({0, 0});
        rng->Ints({0});
        FightD fd = Hit(100);
        // The extras are not shared down: the first row costs the guard 75 + 5 + 7 = 87.
        fd.ZhenShang = 5;
        fd.NeiliShang = 7;
        Strike(a, t, fd);
        EXPECT_EQ(g->Ren->HP, 1000) << "the hit lands when the guard's move ends";
        Seconds(0.2f);
        EXPECT_EQ(g->Ren->HP, 1000 - c.taken - 12);
        EXPECT_EQ(t->Ren->HP, 1000);
        Seconds(1);
        // both back on their own places
        EXPECT_EQ(g->gameObject()->parent(), Slot(false, 1));
        EXPECT_EQ(t->gameObject()->parent(), Slot(false, 0));
        EXPECT_EQ(g->gameObject()->localPosition, engine::Vec3{});
        EXPECT_EQ(t->gameObject()->localPosition, engine::Vec3{});
    }
    EXPECT_EQ(rng->UnscriptedDraws(), 0);
}

TEST_F(YuanhuTest, GuardedTargetStillCountersAndTakesTheSkillsDebuff) {
    ZRen* a = Seat(true, 0);
    ZRen* t = Seat(false, 0);
    ZRen* g = Seat(false, 1);
    Give(g, ZEJueBuff::Yuanhu);
    // Not a plain attack, so the skill set below can put its state on the target.
    fight->IsPugong = false;
    fight->NowJineng = Skill(ZEJNType::Quan, ZEZhaoshi::Gang, 100, ZEPinzhi::Red);
    FightD fd = Hit(100);
    fd.IsFanji = true;
    rng->Floats({0, 0, 0.99f});  // the guard roll, then the counter's critical roll
    // the guard, then the skill's state roll: a Red skill's rare draw, its fourth extreme state
    rng->Ints({0, 0, 0, 3});
    Strike(a, t, fd);
    // The state is there before any frame has run, and it lands on the target although the guard
    // takes the damage.
    EXPECT_TRUE(FightHH::HasBuff(*t, ZEJueBuff::Hunmi));
    // The counter is worked out during the strike and lands later, so it is read here. Were it 0,
    // the attacker's health check at the end would prove nothing.
    const int counter = fight->FanjiD.Value;
    ASSERT_GT(counter, 0);
    Seconds(1);
    EXPECT_EQ(t->Ren->HP, 1000);
    EXPECT_EQ(g->Ren->HP, 900);
    EXPECT_EQ(a->Ren->HP, 1000 - counter);
}

TEST_F(YuanhuTest, AGuardKilledByTheHitDiesAndOnlyTheTargetReturns) {
    ZRen* a = Seat(true, 0);
    ZRen* t = Seat(false, 0);
    ZRen* g = Seat(false, 1);
    g->Ren->HP = 50;
    Give(g, ZEJueBuff::Yuanhu);
    fight->IsPugong = true;
    rng->Floats({0, 0});
    rng->Ints({0});
    Strike(a, t, Hit(100));
    Seconds(0.2f);
    // Health stops at 0 rather than going to 50 - 100 = -50.
    EXPECT_EQ(g->Ren->HP, 0);
    EXPECT_EQ(deaths, std::vector<int>{g->FightNum});
    Seconds(1);
    EXPECT_EQ(t->gameObject()->parent(), Slot(false, 0));
    EXPECT_EQ(g->gameObject()->parent(), Slot(false, 0)) << "the dead guard is left to its death";
    // The time that passed after the death has not reported it again.
    EXPECT_EQ(deaths.size(), 1u);
}

TEST_F(YuanhuTest, ReturnMoves) {
    ZRen* a = Seat(true, 2);
    ZRen* t = Seat(false, 0);
    Act(a, t);
    std::vector<std::pair<int, float>> restarts;
    fight->OnReStartJiqi = [&](int id, float wait) { restarts.emplace_back(id, wait); };
    // Puts the attacker under a foreign parent, shifted and turned, so the return has to restore
    // parent, position and rotation.
    a->gameObject()->SetParent(fight->DDuoParent.get());
    a->gameObject()->localPosition = {1, 0, 2};
    a->gameObject()->localRotationY = 90;
    fight->StartRoutine(fight->IEGongFanhui());
    // Half way, the gauge must not have restarted: that happens once, when the attacker is home,
    // and passes on a wait of 0.35.
    Seconds(0.4f);
    EXPECT_TRUE(restarts.empty());
    Seconds(0.4f);
    EXPECT_EQ(a->gameObject()->parent(), Slot(true, 2));
    EXPECT_EQ(a->gameObject()->localPosition, engine::Vec3{});
    EXPECT_EQ(a->gameObject()->localRotationY, 0);
    ASSERT_EQ(restarts.size(), 1u);
    EXPECT_EQ(restarts[0], std::make_pair(a->FightNum, 0.35f));

    // a counter-attacker snaps back at once after its wait
    t->gameObject()->localPosition = {0, 0, 1};
    t->gameObject()->localRotationY = 45;
    fight->StartRoutine(fight->IEHuiwei(engine::Ref<ZRen>(t)));
    // The wait ends between 0.4 and 0.6 seconds; until then the fighter keeps its shifted
    // position.
    Seconds(0.4f);
    EXPECT_NE(t->gameObject()->localPosition, engine::Vec3{});
    Seconds(0.2f);
    EXPECT_EQ(t->gameObject()->localPosition, engine::Vec3{});
    EXPECT_EQ(t->gameObject()->localRotationY, 0);
}

TEST_F(YuanhuTest, DamageText) {
    FightD fd;
    fd.Value = 100;
    EXPECT_EQ(FightHH::GetDamageSFromFightD(fd), "-100");
    fd.ZhenShang = 20;
    fd.NeiliShang = 30;
    fd.MPShang = 40;
    fd.Neishang = 5;
    fd.Zhongdu = 6;
    // Inner wound and poison are set but left out here, unlike in the extra damage text, which
    // prints both.
    EXPECT_EQ(FightHH::GetDamageSFromFightD(fd), "-100 真20 震30 杀内40");
}

}  // namespace
