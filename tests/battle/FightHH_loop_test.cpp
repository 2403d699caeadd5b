// The battle as a whole: set-up and placement, the turn start, the momentum gain, the gauges,
// deaths and the end, the fight AI's choices, and the faults of the loop (stale actions, double
// reports, temporary changes left on the records, a person twice).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/FightLoopTest.h"
#include "data/ZFun.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Ui.h"

namespace {

using K = FightHH::LogLine::Kind;
using Z = ZEZhaoshi;
using battletest::FightLoopTest;

Sp<DJineng> Skill(int zid, ZEJNType type, Z zs, ZEPinzhi pz = ZEPinzhi::White) {
    auto j = std::make_shared<DJineng>();
    j->Zid = zid;
    j->Name = "招" + std::to_string(zid);
    j->Type = type;
    j->Zhaoshi = zs;
    j->Pinzhi = pz;
    j->Weili = 200;
    j->NeedMP = 100;
    j->NeedQishiI = 10;
    return j;
}

// ---- Set-up and placement ----

TEST_F(FightLoopTest, PlacementWithReservesAndCheering) {
    std::vector<int> side;
    for (int i = 1; i <= 11; ++i) {
        Person(i).Exp = 0;
        side.push_back(i);
        if (i == 2) side.push_back(0);  // the player listed third
    }
    Person(20, "甲");
    Person(21);
    Person(22);
    Begin(side, {20, 21, 22});
    // the 11th and 12th of the side cheer with their combat power and are dropped
    const int cheer = ZFun::GO().JSRenJDZhanli(*Rec(10)) + ZFun::GO().JSRenJDZhanli(*Rec(11));
    EXPECT_EQ(fight->PZhuwei, cheer);
    EXPECT_EQ(fight->TPZhuwei->text, std::to_string(cheer));
    EXPECT_EQ(fight->DZhuwei, 0);
    EXPECT_EQ(fight->TDZhuwei->text, "无");
    // the player first, the others in their order; ids 0..4 on the player's side, 5..7 enemies
    std::vector<int> zids;
    for (auto& [id, ob] : fight->PRenDic) zids.push_back(Z(id)->Ren->Zid);
    EXPECT_EQ(zids, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(fight->JueseParentDic.At(0).Second, 0);
    EXPECT_EQ(fight->DRenDic.Count(), 3);
    EXPECT_EQ(fight->JueseParentDic.At(7).Second, 2);
    EXPECT_FALSE(fight->JueseParentDic.At(7).First);
    EXPECT_EQ(fight->PDiZrenI, 5);
    // reserves 6 to 9 wait in order; nothing of the enemy side is left
    std::vector<int> reserves;
    for (auto& r : LinS::DD().PRenList) reserves.push_back(r->Zid);
    EXPECT_EQ(reserves, (std::vector<int>{5, 6, 7, 8, 9}));
    EXPECT_TRUE(LinS::DD().DRenList.empty());
    EXPECT_EQ(fight->JiqiDic.Count(), 8);
    EXPECT_EQ(fight->StatusDic.Count(), 8);
    EXPECT_TRUE(fight->PStatusList[4]->activeSelf());
    EXPECT_FALSE(fight->DStatusList[3]->activeSelf());
    EXPECT_EQ(fight->GetSideI(true), -1);
    EXPECT_EQ(fight->GetSideI(false), 3);
    EXPECT_FALSE(fight->UseSideI(false, 5));
    EXPECT_TRUE(fight->IsJiqiRun);
}

TEST_F(FightLoopTest, TenOfASideCheerWithNothing) {
    std::vector<int> side{0};
    for (int i = 1; i <= 9; ++i) side.push_back(Person(i).Zid);
    Person(30);
    Begin(side, {30});
    EXPECT_EQ(fight->PZhuwei, 0);
    EXPECT_EQ(fight->TPZhuwei->text, "无");
    EXPECT_EQ(LinS::DD().PRenList.size(), 5u);
}

TEST_F(FightLoopTest, GaugeSpeedFactorByMeanSpeed) {
    struct {
        float mean, factor;
    } rows[] = {{99.9f, 15}, {100, 12}, {199, 12}, {200, 10}, {300, 8},
                {400, 7},    {499, 7},  {500, 5},  {2000, 5}};
    for (auto r : rows) EXPECT_EQ(FightHH::JiqiFactor(r.mean), r.factor) << r.mean;
    Person(30).Jiqi = 99;
    player().Jiqi = 101;  // mean 100
    Begin({0}, {30});
    EXPECT_EQ(fight->JiqiFoat, 12);
    EXPECT_EQ(Gauge(1)->JiqiF, 12);
    fight->IsFightJiasu = true;
    fight->PinghengJQ();
    EXPECT_EQ(Gauge(0)->JiqiF, 24);
}

TEST_F(FightLoopTest, GaugesFillRestartWithHeadStartsAndTheFirstFullOneActs) {
    Person(30).Jiqi = 50;
    player().Jiqi = 100;
    Begin({0}, {30});
    OneJiqiSlider* g = Gauge(0);
    g->Fill(0.1f);
    EXPECT_FLOAT_EQ(g->Value, 0.1f * 100 * 15);
    fight->IsJiqiRun = false;
    g->Fill(0.1f);
    EXPECT_FLOAT_EQ(g->Value, 0.1f * 100 * 15) << "still while the gauges stand";
    struct {
        bool kuai, lianji;
        float value;
    } rows[] = {{false, false, 0}, {true, false, 200}, {false, true, 300}, {true, true, 500}};
    for (auto r : rows) {
        g->ReStart(r.kuai, r.lianji);
        EXPECT_EQ(g->Value, r.value);
        EXPECT_FALSE(g->IsOK);
    }
    // both full in one frame: only the first reported starts a turn
    fight->IsJiqiRun = true;
    Gauge(0)->Value = Gauge(1)->Value = OneJiqiSlider::kFull - 1;
    Frames(1);
    EXPECT_FALSE(fight->IsJiqiRun);
    EXPECT_EQ(FightHH::Sink->turns, 1);
    EXPECT_FALSE(Gauge(1)->IsOK && Gauge(0)->IsOK);
}

TEST_F(FightLoopTest, TrueLadderOpponentsAreNeverMuchSlowerThanThePlayer) {
    player().Jiqi = 300;
    Person(30).Jiqi = 100;
    LinS::DD().IsZhenTianti = true;
    Begin({0}, {30});
    EXPECT_EQ(Gauge(1)->JiqiSudu, 210);
    EXPECT_EQ(Gauge(0)->JiqiSudu, 300);
    LinS::DD().IsZhenTianti = false;
}

// ---- Turn start ----

TEST_F(FightLoopTest, PlayersPoisonTicksAfterTheCountdownAndControlLosesTheTurn) {
    Person(30);
    Begin({0}, {30});
    fight->PAi = 0;
    ZRen* p = Z(0);
    auto start = [&] {
        fight->OpenPlayerUI(false);
        fight->IsJiqiRun = true;
        fight->JieshouJiqiOK(0);
    };
    struct {
        int hp, want;
    } rows[] = {{500, 470}, {40, 30}, {10, 30}};
    for (auto r : rows) {
        p->BuffDic.Clear();
        p->BuffDic.Set(ZEJueBuff::Zhongdu, MakeTupleTwo(3, false));
        player().HP = r.hp;
        start();
        EXPECT_EQ(player().HP, r.want) << r.hp;
    }
    // three turns of poison tick at the next two turn starts only
    p->BuffDic.Clear();
    p->BuffDic.Set(ZEJueBuff::Zhongdu, MakeTupleTwo(3, false));
    player().HP = 900;
    start();
    start();
    start();
    EXPECT_EQ(player().HP, 900 - 30 - 30);
    EXPECT_FALSE(p->BuffDic.ContainsKey(ZEJueBuff::Zhongdu));

    // Yuhe with the special flag heals a tenth; then Hunmi loses the turn without a panel
    player().HPUP = 1234;
    player().HP = 100;
    p->BuffDic.Set(ZEJueBuff::Yuhe, MakeTupleTwo(3, true));
    p->BuffDic.Set(ZEJueBuff::Hunmi, MakeTupleTwo(3, false));
    int lost = Count(K::Lost);
    start();
    EXPECT_EQ(player().HP, 223);
    EXPECT_EQ(Count(K::Lost), lost + 1);
    EXPECT_TRUE(fight->IsPXingdong) << "no command panel for a lost turn";
    Seconds(0.5f);
    EXPECT_TRUE(fight->IsJiqiRun) << "the lost turn restarts after 0.4 s";
}

TEST_F(FightLoopTest, AlliesAndEnemiesTickThroughTheAIWithoutTheRegeneration) {
    Person(30).HuiheHP = 0.5f;
    Begin({0}, {30});
    ZRen* e = Z(1);
    e->BuffDic.Set(ZEJueBuff::Zhongdu, MakeTupleTwo(3, true));
    e->BuffDic.Set(ZEJueBuff::Mangluan, MakeTupleTwo(3, false));
    Rec(30)->HP = 500;
    fight->IsJiqiRun = true;
    fight->JieshouJiqiOK(1);
    EXPECT_EQ(Rec(30)->HP, 400) << "10 % of poison for the special variant, no regeneration";
    EXPECT_EQ(Count(K::Lost, 1), 1);
}

TEST_F(FightLoopTest, TenTurnBattleIsWonAtTheStartOfTheTenthPlayerTurn) {
    Person(30);
    LinS::DD().Is10Huihe = true;
    Begin({0}, {30});
    fight->PAi = 0;
    for (int i = 0; i < 9; ++i) {
        fight->IsJiqiRun = true;
        fight->OpenPlayerUI(false);
        fight->JieshouJiqiOK(0);
    }
    EXPECT_FALSE(FightHH::Sink->over);
    Z(0)->BuffDic.Set(ZEJueBuff::Yuhe, MakeTupleTwo(3, false));
    player().HP = 10;
    fight->IsJiqiRun = true;
    fight->JieshouJiqiOK(0);
    EXPECT_TRUE(FightHH::Sink->over);
    EXPECT_TRUE(FightHH::Sink->isPWin);
    EXPECT_EQ(player().HP, 210) << "no tick of the tenth turn; the winner's heal of the return only";
    // the return clears the flag, so the next battle of another kind does not inherit it
    EXPECT_FALSE(LinS::DD().Is10Huihe);
    EXPECT_FALSE(LinS::DD().IsInFight);
}

// ---- Momentum gain ----

TEST_F(FightLoopTest, MomentumGainOfThePlayerAndOfAnEnemy) {
    Person(30);
    Begin({0}, {30});
    ZRen* p = Z(0);
    DRen& r = player();
    auto zero = [](ZRen* z) {
        for (auto& [k, v] : z->ZhaoshiDic) v = 0;
    };
    r.F_NeedZhaoshiL = {Z::Gang};
    r.ZBNeigong = Skill(1, ZEJNType::Neigong, Z::Gang, ZEPinzhi::Purple);
    r.ZBQinggong = std::make_shared<DJineng>();
    r.ZBZhaojiao = std::make_shared<DJineng>();
    r.ZhaoshiDic.Clear();
    zero(p);
    fight->AddZhaoshi(*p);
    EXPECT_EQ(p->ZhaoshiDic.At(Z::Gang), 8) << "a Purple inner skill of a needed style";
    // of a style not needed: half to a needed style, half to its own
    r.ZBNeigong->Zhaoshi = Z::Rou;
    zero(p);
    fight->AddZhaoshi(*p);
    EXPECT_EQ(p->ZhaoshiDic.At(Z::Gang), 4);
    EXPECT_EQ(p->ZhaoshiDic.At(Z::Rou), 4);
    // the player's weights count a quarter, of needed styles only
    r.ZBNeigong = std::make_shared<DJineng>();
    r.F_NeedZhaoshiL = {Z::Gang, Z::Kuai};
    r.ZhaoshiDic.Set(Z::Gang, 50);
    r.ZhaoshiDic.Set(Z::Kuai, 20);
    r.ZhaoshiDic.Set(Z::Sha, 90);
    zero(p);
    p->ZhaoshiDic[Z::Gang] = 195;
    fight->AddZhaoshi(*p);
    EXPECT_EQ(p->ZhaoshiDic.At(Z::Gang), 200) << "195 + 12, capped";
    EXPECT_EQ(p->ZhaoshiDic.At(Z::Kuai), 5);
    EXPECT_EQ(p->ZhaoshiDic.At(Z::Sha), 0);

    // an enemy: half of a third of a weight of a style it does not need goes to a needed style
    ZRen* e = Z(1);
    DRen& d = *Rec(30);
    d.F_NeedZhaoshiL = {Z::Qi};
    d.ZhaoshiDic.Clear();
    d.ZhaoshiDic.Set(Z::Man, 60);
    zero(e);
    fight->AddZhaoshi(*e);
    EXPECT_EQ(e->ZhaoshiDic.At(Z::Qi), 10);
    EXPECT_EQ(e->ZhaoshiDic.At(Z::Man), 10);
    // only the three largest gains of a turn reach the store
    d.F_NeedZhaoshiL.clear();
    d.ZhaoshiDic.Clear();
    d.ZBNeigong = Skill(2, ZEJNType::Neigong, Z::Zheng, ZEPinzhi::White);  // 4
    d.ZhaoshiDic.Set(Z::Rou, 30);                                          // 10
    d.ZhaoshiDic.Set(Z::Miao, 9);                                          // 3
    d.ZhaoshiDic.Set(Z::Xian, 60);                                         // 20
    zero(e);
    fight->AddZhaoshi(*e);
    EXPECT_EQ(e->ZhaoshiDic.At(Z::Xian), 20);
    EXPECT_EQ(e->ZhaoshiDic.At(Z::Rou), 10);
    EXPECT_EQ(e->ZhaoshiDic.At(Z::Zheng), 4);
    EXPECT_EQ(e->ZhaoshiDic.At(Z::Miao), 0);
}

// ---- Death and the end ----

TEST_F(FightLoopTest, TheLastEnemyDiesAndTheReserveEntersThenTheBattleIsWon) {
    int got = -1, calls = 0;
    smf().SetFightReceiver(ZECFFightType::Tianti, [&](bool win) {
        got = win;
        ++calls;
    });
    LinS::DD().CFFightType = ZECFFightType::Tianti;
    Person(30);
    Person(31, "乙");
    Begin({0}, {30, 31});
    ASSERT_EQ(fight->DRenDic.Count(), 2);
    // the first enemy (place 0) falls while the second stands: no reserve yet
    Rec(30)->HP = 0;
    fight->JueseDie(1, false);
    fight->JueseDie(1, false);  // a second report of the same death changes nothing
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    Seconds(3);  // 0.5 s of game time under the slow motion of 0.2
    EXPECT_FALSE(fight->DRenDic.ContainsKey(1));
    EXPECT_FALSE(fight->DWeizhiDic.At(0));
    EXPECT_EQ(fight->PDiZrenI, 2) << "the selection moves to the first enemy on the field";
    EXPECT_EQ(Count(K::Death), 1);
    // then the last one, with no reserve: a win, delivered once
    Rec(31)->HP = 0;
    fight->JueseDie(2, false);
    Seconds(0.2f);
    EXPECT_FALSE(FightHH::Sink->over) << "the death routine waits 0.5 s of scaled time";
    Seconds(3);
    EXPECT_TRUE(FightHH::Sink->over);
    EXPECT_EQ(got, 1);
    fight->BtnTouxiang();
    fight->FightOver(true);
    EXPECT_EQ(calls, 1) << "the return runs once per battle";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(FightLoopTest, TwoEnemiesFallInOneStrikeWithOneReserveLeft) {
    Person(30);
    Person(31);
    Person(32, "丙");
    LinS::DD().DRenList.clear();
    std::vector<int> d{30, 31, 32, 33, 34, 35};
    for (int i = 33; i <= 35; ++i) Person(i);
    Begin({0}, d);
    ASSERT_EQ(LinS::DD().DRenList.size(), 1u);
    Rec(30)->HP = Rec(31)->HP = 0;
    fight->JueseDie(1, false);
    fight->JueseDie(2, false);
    Seconds(4);
    EXPECT_EQ(Count(K::Enter), 1);
    EXPECT_TRUE(Told("<敌> 人35上场"));
    EXPECT_EQ(fight->DRenDic.Count(), 4);
    EXPECT_FALSE(FightHH::Sink->over);
    // the reserve took the first dead fighter's slot in the map and its place
    EXPECT_EQ(fight->DRenDic.begin()->first, 6);
    EXPECT_EQ(fight->JueseParentDic.At(6).Second, 0);
}

TEST_F(FightLoopTest, ThePlayersDeathEndsNothingWhileAnAllyStands) {
    Person(1);
    Person(30);
    Begin({0, 1}, {30});
    player().HP = 0;
    fight->JueseDie(0, false);
    Seconds(4);
    EXPECT_FALSE(FightHH::Sink->over);
    Rec(1)->HP = 0;
    fight->JueseDie(1, false);
    Seconds(4);
    EXPECT_TRUE(FightHH::Sink->over);
    EXPECT_FALSE(FightHH::Sink->isPWin);
}

TEST_F(FightLoopTest, TheBattlesTemporaryChangesComeOffTheRecordsAtTheEnd) {
    Person(30);
    LinS::DD().IsBossFight = true;
    Begin({0}, {30});
    EXPECT_EQ(Rec(30)->HPUP, 8000) << "boss scaling";
    fight->AddBuff(0, ZEJueBuff::Jianren, true);
    fight->AddBuff(0, ZEJueBuff::Chidun, false);
    EXPECT_EQ(player().HPUP, 1200);
    player().HP = 1150;
    fight->BtnTouxiang();
    EXPECT_EQ(player().HPUP, 1000);
    EXPECT_EQ(player().HP, 1000);
    EXPECT_EQ(player().Jiqi, 100);
    EXPECT_EQ(Rec(30)->HPUP, 1000);
    EXPECT_EQ(Rec(30)->HP, 1000);
    EXPECT_EQ(Rec(30)->Jiqi, 100);
    EXPECT_FALSE(LinS::DD().IsBossFight);
    EXPECT_FALSE(player().IsPSide) << "the battle's side mark comes off too";
}

TEST_F(FightLoopTest, APersonTwiceFightsAsTwoFightersWithTheirOwnHealth) {
    Person(30);
    Begin({0, 30}, {30, 30});
    ASSERT_EQ(fight->DRenDic.Count(), 2);
    ZRen* a = Z(1);
    ZRen* b = Z(2);
    ZRen* c = Z(3);
    EXPECT_EQ(a->Ren, Rec(30)) << "the first fights on the record itself";
    EXPECT_NE(b->Ren, a->Ren);
    EXPECT_NE(c->Ren, b->Ren);
    b->Ren->HP = 5;
    EXPECT_EQ(Rec(30)->HP, 1000);
    EXPECT_TRUE(a->Ren->IsPSide);
    EXPECT_FALSE(b->Ren->IsPSide);
}

// ---- The action's timing ----

TEST_F(FightLoopTest, AChargeResolvesNoStaleActionAndEndsTheTurnInPlace) {
    Person(30);
    Begin({0}, {30});
    fight->PAi = 0;
    fight->IsJiqiRun = true;
    fight->JieshouJiqiOK(0);
    ASSERT_FALSE(fight->IsPXingdong);
    // the enemy's earlier attack left its target and skill behind
    fight->AiMubiaoId = 0;
    fight->AiMubiaoZRen = engine::Ref<ZRen>(Z(0));
    fight->BtnTiaoguoQishi();
    fight->BtnPlayerXuli();
    EXPECT_TRUE(fight->IsPXingdong);
    fight->BtnPlayerPutong();  // refused: the panel is closed
    Seconds(1.5f);             // the cast, not yet the restart 1.2 s after it
    EXPECT_EQ(player().HP, 1000);
    EXPECT_EQ(Rec(30)->HP, 1000);
    EXPECT_EQ(Count(K::Gongji), 0);
    EXPECT_EQ(Count(K::Xuli), 1);
}

TEST_F(FightLoopTest, AMomentumCastTakesNoSecondCommandUntilItsEnd) {
    Person(30);
    Begin({0}, {30});
    auto jn = Skill(260, ZEJNType::Qishi, Z::Gang);
    jn->NeedMP = 0;
    fight->PAi = 0;
    fight->IsJiqiRun = true;
    fight->JieshouJiqiOK(0);
    fight->JieshouQishiBtn(jn, nullptr);
    EXPECT_FALSE(fight->IsPXingdong) << "the momentum command leaves the panel open";
    fight->JieshouQishiBtn(jn, nullptr);
    fight->BtnTiaoguoQishi();
    fight->BtnPlayerXuli();
    EXPECT_EQ(Count(K::Qishi), 1);
    EXPECT_EQ(Count(K::Xuli), 0);
    EXPECT_TRUE(fight->IsQishiIng());
    Seconds(2);
    EXPECT_FALSE(fight->IsQishiIng()) << "the cast's end opens the attack phase";
}

TEST_F(FightLoopTest, AFighterWithoutAWeaponOrClipStillEndsItsActions) {
    player().Wuqi->Type = ZEWQType::None;
    Person(30).Wuqi->Type = ZEWQType::None;
    Rec(30)->HPUP = Rec(30)->HP = 300;
    Begin({0}, {30});
    Frames(1);
    fight->PAi = 1;
    ASSERT_TRUE(RunToEnd(600));
    EXPECT_GT(Count(K::Turn), 2);
    EXPECT_EQ(Count(K::End), 1);
}

// ---- Fight AI ----

TEST_F(FightLoopTest, AIChoices) {
    Person(1).AIType = ZEAIType::Yi;
    Person(30);
    Person(31);
    Person(32);
    Begin({0, 1}, {30, 31, 32});
    Rec(30)->HP = 900;
    Rec(31)->HP = 400;
    Rec(32)->HP = 400;
    auto act = [&](int id) {
        fight->AiZRen = engine::Ref<ZRen>(Z(id));
        fight->AiOB = engine::Ref<engine::GameObject>(Z(id)->gameObject());
        fight->NowId = id;
        const bool p = fight->PRenDic.ContainsKey(id);
        fight->NowGongDic = p ? &fight->PRenDic : &fight->DRenDic;
        fight->NowFangDic = p ? &fight->DRenDic : &fight->PRenDic;
    };
    // the lowest health, the first of a tie
    act(0);
    EXPECT_EQ(fight->GetGongMubiao(), 3);
    // a boss goes for the highest threat, the last of a tie
    LinS::DD().IsBossFight = true;
    act(2);
    Rec(1)->FightChouhenI = 300;
    player().FightChouhenI = 300;
    EXPECT_EQ(fight->GetGongMubiao(), 1);
    player().FightChouhenI = -1;
    Rec(1)->FightChouhenI = -5;
    EXPECT_EQ(fight->GetGongMubiao(), -1);
    LinS::DD().IsBossFight = false;

    // momentum skills: 260 stands before 252 in the priority list
    DRen& h = *Rec(1);
    auto s252 = Skill(252, ZEJNType::Qishi, Z::Gang), s260 = Skill(260, ZEJNType::Qishi, Z::Gang);
    h.QishiJinengL = {s252, s260};
    act(1);
    fight->SetIsQishiIng(true);
    fight->AISikao(1);
    EXPECT_EQ(fight->NowQishiJN, s260);
    EXPECT_TRUE(fight->IsQishiIng());
    // a healer heals the ally of the lowest share below 0.8, itself included
    h.Yiliao = 30;
    h.HP = 700;
    player().HP = 750;
    act(1);
    fight->AISikao2();
    EXPECT_TRUE(fight->IsDoYiliao);
    EXPECT_EQ(fight->AiMubiaoId, 1);
    h.Yiliao = 29;
    act(1);
    fight->AISikao2();
    EXPECT_FALSE(fight->IsDoYiliao) << "Yiliao 29 never heals";
    h.Yiliao = 30;
    h.Neili = 40;  // 4 %
    act(1);
    fight->AISikao2();
    EXPECT_FALSE(fight->IsDoYiliao);
    // usable outer skills, best quality first; none usable is the normal attack
    ZRen* z = Z(1);
    auto lo = Skill(5, ZEJNType::Jian, Z::Kuai, ZEPinzhi::Green),
         hi = Skill(6, ZEJNType::Jian, Z::Sha, ZEPinzhi::Orange);
    h.ZBWaigongList = {lo, hi};
    h.Neili = 1000;
    z->ZhaoshiDic[Z::Kuai] = 10;
    z->ZhaoshiDic[Z::Sha] = 10;
    EXPECT_EQ(FightHH::PaixuZBWaiYang(*z), (std::vector<Sp<DJineng>>{hi, lo}));
    z->ZhaoshiDic[Z::Sha] = 9;
    hi->NeedMP = 10;
    EXPECT_EQ(FightHH::PaixuZBWaiYang(*z), (std::vector<Sp<DJineng>>{lo}));
    h.Neili = 99;
    EXPECT_TRUE(FightHH::PaixuZBWaiYang(*z).empty());
    // the player in auto mode with a selected enemy attacks that enemy
    act(0);
    fight->PAi = 1;
    fight->PDiZrenI = 2;
    fight->SetIsQishiIng(false);
    fight->AISikao2();
    EXPECT_EQ(fight->AiMubiaoId, 2);
    EXPECT_TRUE(fight->IsPugong);
}

}  // namespace

namespace {

using battletest::FightLoopTest;

TEST_F(FightLoopTest, ABattleWithoutEnemiesEndsAtItsStart) {
    Begin({0}, {});
    Frames(1);
    EXPECT_TRUE(FightHH::Sink->over);
    EXPECT_TRUE(FightHH::Sink->isPWin);
}

TEST_F(FightLoopTest, OnlyTheActingFightersAnimationMovesTheTurnOn) {
    Person(30);
    Begin({0}, {30});
    fight->PAi = 0;
    fight->IsJiqiRun = true;
    fight->JieshouJiqiOK(0);
    // the enemy's counter or hit reaction plays clips of its own: their events are not the turn's
    const int hits = fight->GJPutongCount, ends = fight->DongzuoOverCount;
    Z(1)->GJPutong();
    Z(1)->DongzuoOver();
    EXPECT_EQ(fight->GJPutongCount, hits);
    EXPECT_EQ(fight->DongzuoOverCount, ends);
    Z(0)->GJPutong();
    EXPECT_EQ(fight->GJPutongCount, hits + 1);
}

TEST_F(FightLoopTest, SurrenderDuringAnActionEndsAtOnceAndNothingActsAfterwards) {
    Person(30);
    Begin({0}, {30});
    Frames(1);
    fight->PAi = 1;
    for (int i = 0; i < 30 * 20 && Count(K::Gongji) == 0; ++i) Frames(1);
    ASSERT_EQ(Count(K::Gongji), 1);
    Frames(5);  // the attacker on its way to the target
    fight->BtnTouxiang();
    EXPECT_TRUE(FightHH::Sink->over);
    EXPECT_FALSE(FightHH::Sink->isPWin);
    EXPECT_FALSE(LinS::DD().IsInFight);
    const size_t lines = FightHH::Sink->lines.size();
    const int hp0 = player().HP, hp1 = Rec(30)->HP;
    Seconds(5);
    EXPECT_EQ(FightHH::Sink->lines.size(), lines) << "no turn, hit or death after the return";
    EXPECT_EQ(player().HP, hp0);
    EXPECT_EQ(Rec(30)->HP, hp1);
}

}  // namespace
