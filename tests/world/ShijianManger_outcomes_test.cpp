// Success and failure of events: errands, sparring, raids, the adventures, death and its
// restart, chained events, and what each costs in days.
#include <gtest/gtest.h>

#include "engine/Prefs.h"
#include "scenes/Xuanfu.h"
#include "support/WorldEvents.h"
#include "support/WorldTest.h"
#include "world/Jieguo.h"
#include "world/OnJieguo.h"

using testsupport::CacheEvent;
using testsupport::Lines;
using testsupport::WorldTest;

namespace {

class Outcome : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld(R"(
            INSERT INTO Shijian (Zid, JQType, Name, XiaoguoList) VALUES (11201, 0, '身死', '你倒下了');
        )");
        LinS::DD().JLMPYouhao = 1;
    }
    /// Makes `sj` the running event as if its start had passed.
    void Running(const Sp<Shijian>& sj) {
        clock().MeShijian = sj;
        clock().IsTiaojianOK = true;
    }
};

TEST_F(Outcome, TheIntelErrandGoesToASectOfTheRightAlignmentAndPaysByChapter) {
    LinS::DD().MPZhengL = {ZEMenpai::Wudang, ZEMenpai::Shaolin};
    LinS::DD().MPZhongL = {ZEMenpai::Emei};
    LinS::DD().MPXieL = {ZEMenpai::Xieyue};
    AddRen(57, "掌门");
    DMenpai& wd = AddMenpai(ZEMenpai::Wudang, {0, 57});
    wd.Zhangmen = 57;
    player().Menpai = ZEMenpai::Wudang;
    rng->Ints({1});  // the second of Shaolin, Emei
    Running(CacheEvent(81201, ZEJQType::Guding));
    clock().JieguoZheng();
    EXPECT_EQ(LinS::DD().QingbaoToMenpai, ZEMenpai::Emei);

    CunD::JHTime = 100;  // chapter 1
    CunD::PMengong = 0;
    rng->Ints({70, 2, 100});
    Running(CacheEvent(81202, ZEJQType::Guding));
    clock().JieguoZheng();
    EXPECT_EQ(CunD::PMengong, 420);
    EXPECT_EQ(CunD::PYouhaoDic.At(57), 2);
    EXPECT_EQ(CunD::PiXiuliandian, 100);
    EXPECT_TRUE(JLTold("完成门派情报任务，获得门贡420，掌门友好2，修炼点100"));
    EXPECT_EQ(LinS::DD().QingbaoToMenpai, ZEMenpai::None);

    CunD::JHTime = 300;  // chapter 2: a failed delivery pays the plain amount
    CunD::PMengong = 0;
    LinS::DD().QingbaoToMenpai = ZEMenpai::Emei;
    rng->Ints({180, 2, 100});
    auto fail = CacheEvent(81202, ZEJQType::Guding);
    Running(fail);
    clock().JieguoFu();
    EXPECT_EQ(CunD::PMengong, 180);
    EXPECT_TRUE(Told("很遗憾，〖测试事件〗失败"));
}

TEST_F(Outcome, EscortGoldGrowsWithTheYearUpTo72) {
    struct Case {
        int jhTime, d, gold;
    } cases[] = {{100, -7, 27}, {100, 6, 40}, {6 * 360 - 10, -7, 72}};
    for (auto c : cases) {
        CunD::JHTime = c.jhTime;
        CunD::PJinyuan = 0;
        LinS::DD().YunbiaoToMenpai = ZEMenpai::Dali;
        rng->Ints({300, c.d, 4});
        Running(CacheEvent(81302, ZEJQType::Guding));
        clock().JieguoZheng();
        EXPECT_EQ(CunD::PJinyuan, c.gold) << c.jhTime;
        EXPECT_EQ(LinS::DD().YunbiaoToMenpai, ZEMenpai::None);
    }
}

TEST_F(Outcome, AnEscortTargetIsNeverThePlayersOwnSect) {
    player().Menpai = ZEMenpai::Buye;
    CunD::JHTime = 300;
    rng->Ints({0});
    Running(CacheEvent(81301, ZEJQType::Guding));
    clock().JieguoZheng();
    EXPECT_EQ(LinS::DD().YunbiaoToMenpai, ZEMenpai::Dali);
}

TEST_F(Outcome, SparringWinsRewardByTier) {
    DRen& purple = AddRen(57, "紫衣", 30);
    purple.Pinzhi = ZEPinzhi::Purple;
    DRen& white = AddRen(58, "白衣", 10);
    player().Level = 10;
    clock().bwRenZid = 57;
    rng->Ints({300});
    clock().JieshouBiwuFightOver(true);
    EXPECT_EQ(CunD::PiXiuliandian, 300);
    EXPECT_EQ(player().Shengwang, 2);
    EXPECT_EQ(clock().bwRenZid, 0);
    clock().bwRenZid = 58;
    int exp = player().Exp;
    rng->Ints({500});
    clock().JieshouBiwuFightOver(true);
    EXPECT_EQ(player().Exp, exp + 158);
    EXPECT_EQ(player().Shengwang, 3);
    EXPECT_TRUE(Told("与白衣比武中，获得经验值158"));
    (void)white;
    clock().JieshouBiwuFightOver(true);  // no opponent: nothing
    EXPECT_EQ(player().Shengwang, 3);
}

TEST_F(Outcome, AmbushLossesEndTheErrandAndNeverGoNegative) {
    LinS::DD().YunbiaoToMenpai = ZEMenpai::Dali;
    CunD::PYinliang = 30;
    CunD::PJinyuan = 5;
    clock().JsMPYunbiaoFightOver(false);
    EXPECT_EQ(CunD::PYinliang, 0);
    EXPECT_EQ(CunD::PJinyuan, 0);
    EXPECT_EQ(LinS::DD().YunbiaoToMenpai, ZEMenpai::None);
    EXPECT_TRUE(JLTold("扣除银两五十，金元十"));
    LinS::DD().QingbaoToMenpai = ZEMenpai::Emei;
    clock().JsMPQingbaoFightOver(true);
    EXPECT_EQ(LinS::DD().QingbaoGuaiCount, 1);
    EXPECT_EQ(LinS::DD().QingbaoToMenpai, ZEMenpai::Emei);
}

TEST_F(Outcome, ARaidRecordsItsTakeAndThePanelMovesIt) {
    DMenpai& own = AddMenpai(ZEMenpai::Player, {0});
    DMenpai& emei = AddMenpai(ZEMenpai::Emei);
    emei.Tiekuang = 5000;
    emei.Mucai = 2000;
    emei.Shiwu = 2500;
    LinS::DD().MenpaiFightZE = ZEMenpai::Emei;
    LinS::DD().IsMenpaiFight = true;
    rng->Ints({10, 99});
    auto sj = CacheEvent(80801, ZEJQType::Guding);
    sj->ZhengMenpaiI = I(ZEMenpai::Emei);
    Running(sj);
    clock().JieguoZheng();
    Seconds(3);
    EXPECT_EQ(own.Tiekuang, 300);
    EXPECT_EQ(own.Mucai, 200);
    EXPECT_EQ(own.Shiwu, 200);
    EXPECT_EQ(emei.Tiekuang, 4700);
    EXPECT_EQ(CunD::MenpaiGuanxiDic.At(I(ZEMenpai::Emei)), -50);
    EXPECT_TRUE(Told("门派2被掠夺了不少物资"));
}

TEST_F(Outcome, AFullAttackStripsTheSectAndItsMembersLevels) {
    AddMenpai(ZEMenpai::Player, {0});
    AddRen(57, "甲", 7);
    AddRen(58, "乙", 12);
    DMenpai& emei = AddMenpai(ZEMenpai::Emei, {57, 58});
    emei.Tiekuang = 5000;
    emei.Mucai = 2000;
    emei.Shiwu = 2500;
    emei.Shengwang = 50;
    LinS::DD().MenpaiFightZE = ZEMenpai::Emei;
    rng->Ints({60, 99});
    Running(CacheEvent(80901, ZEJQType::Guding));
    clock().JieguoZheng();
    EXPECT_EQ(emei.Tiekuang, 3500);
    EXPECT_EQ(emei.Mucai, 500);
    EXPECT_EQ(emei.Shiwu, 1000);
    EXPECT_EQ(emei.Shengwang, 0);
    EXPECT_EQ(CunD::RenDic.At(57)->Level, 5);
    EXPECT_EQ(CunD::RenDic.At(57)->Exp, 2500);
    EXPECT_EQ(CunD::RenDic.At(58)->Level, 7);
    EXPECT_EQ(CunD::RenDic.At(58)->Exp, 4900);
    EXPECT_TRUE(LinS::DD().IsQiangReUIMenpai);
}

TEST_F(Outcome, TheCliffIsSurvivedAtFirstAndDeadlyLater) {
    LinS::DD().QYZid = 1;
    rng->Ints({99});  // below 120: survived
    Running(CacheEvent(81701, ZEJQType::Guding));
    clock().JieguoZheng();
    EXPECT_EQ(LinS::DD().QYZid, 0);
    EXPECT_TRUE(Told("所幸数棵树木挡住，减轻了下坠力道，留住一条小命。"));
    EXPECT_EQ(engine::Prefs::GetInt("EnterDie", -1), 0);

    LinS::DD().QYZid = 1;
    CunD::QiyuCount = 4;  // the chance falls to 10
    rng->Ints({10});
    Running(CacheEvent(81701, ZEJQType::Guding));
    clock().JieguoZheng();
    EXPECT_EQ(engine::Prefs::GetInt("EnterDie", -1), 1);
    EXPECT_EQ(clock().MeShijian->Zid, 11201);
    EXPECT_TRUE(clock().JuanzhouOB->activeSelf());  // the death event's scroll
    Seconds(10);                                    // its scroll ends in its success: the life is over
    EXPECT_TRUE(CunD::IsLunhuiDie);
    EXPECT_FALSE(smf().Xuanfu->IsMainOpen);
    ASSERT_FALSE(smf().SceneLoadLog.empty());
    EXPECT_EQ(smf().SceneLoadLog.back(), "Denglu");
}

TEST_F(Outcome, ADeadlyFailureStartsTheDeathEventAndRecordsNothing) {
    auto sj = CacheEvent(40020, ZEJQType::Yiban);
    sj->FuIsDie = true;
    Running(sj);
    clock().JieguoFu();
    EXPECT_EQ(clock().MeShijian->Zid, 11201);
    EXPECT_FALSE(CunD::ShijianZidDic.ContainsKey(40020));
    EXPECT_FALSE(smf().Jieguo->gameObject()->activeSelf());
}

TEST_F(Outcome, ChainedFailureAndSuccessSteps) {
    auto a = CacheEvent(10901, ZEJQType::Yiban);
    auto b = CacheEvent(11001, ZEJQType::Yiban, "后续");
    b->FuYinliang = 5;
    auto c = CacheEvent(11101, ZEJQType::Yiban, "再续");
    Running(a);
    clock().JieguoFu();
    EXPECT_EQ(clock().MeShijian->Zid, 11001);
    ASSERT_TRUE(smf().Jieguo->MeJieguo);
    EXPECT_EQ(smf().Jieguo->MeJieguo->Yinliang, 5);  // the failure fields of 11001
    Running(a);
    clock().JieguoZheng();
    EXPECT_EQ(clock().MeShijian->Zid, 11101);  // 10901 starts 11001, and that at once 11101
    (void)c;
}

TEST_F(Outcome, DayCostOfSuccessAndFailure) {
    struct Case {
        int zid;
        ZEJQType kind;
        bool win;
        int days;
    } cases[] = {
        {40030, ZEJQType::Yiban, true, 1},  // a monthly event costs a day
        {40031, ZEJQType::Zhu, true, 0},    // a plot event not listed costs none
        {101, ZEJQType::Yiban, true, 2},    // two days for the listed ones
        {10, ZEJQType::Npc, false, 0},      // failed chat
        {16, ZEJQType::Npc, false, 2},      // listed failure, two days
        {40032, ZEJQType::Yiban, false, 1},
    };
    for (auto c : cases) {
        CunD::JHTime = 400;
        auto sj = CacheEvent(c.zid, c.kind);
        Running(sj);
        rng->Ints({99});
        if (c.win)
            clock().JieguoZheng();
        else
            clock().JieguoFu();
        EXPECT_EQ(CunD::JHTime - 400, c.days) << c.zid;
    }
}

TEST_F(Outcome, TalentPointsForAMonthlyEventByItsMonth) {
    struct Case {
        int timeI, points;
    } cases[] = {{12, 8}, {13, 12}, {48, 16}, {72, 20}, {73, 24}};
    for (auto c : cases) {
        CunD::TianfuDian = 0;
        auto sj = CacheEvent(40040, ZEJQType::Yiban);
        sj->TimeI = c.timeI;
        Running(sj);
        clock().JieguoZheng();
        EXPECT_EQ(CunD::TianfuDian, c.points) << c.timeI;
    }
}

}  // namespace
