// The travel map: the trip's days, the destination card, the icon's trip with its travel days and
// road-robber checks, the robbers' strength, allies, and the battle's two returns.
#include <gtest/gtest.h>

#include <cmath>

#include "data/ZFun.h"
#include "engine/Ui.h"
#include "scenes/DamapLayout.h"
#include "scenes/OnDamapDian.h"
#include "scenes/Xuanfu.h"
#include "scenes/ZScene.h"
#include "support/Concrete.h"
#include "support/TravelWorld.h"

using testsupport::TravelWorld;

namespace {

TEST(TravelDays, FollowTheDistanceTheLightnessAndTheCaps) {
    struct Case {
        float d;
        int qing, days;
    } cases[] = {
        {600, 100, 4},  // a = 4, v = 130: b = 4
        {600, 200, 2},  // v = 260: b = 2
        {1000, 50, 5},  // a = 7, b = 15: the cap
        {100, 100, 1},  // a = 1
        {70, 100, 0},   // a short hop rounds to no day
        {75, 100, 0},   // a half rounds to the even neighbour, 0
        {225, 10, 2},   // 1.5 to 2
        {375, 10, 2},   // 2.5 to 2
        {525, 10, 4},   // 3.5 to 4
        {600, 231, 2},  // v clamped at 300
        {600, 400, 2},  // and stays there
        {5000, 1, 5},   // v clamped at 10; the cap
        {140, 300, 1},  // b below 1 counts as 1
    };
    for (const auto& c : cases) EXPECT_EQ(Xuanfu::TravelDays(c.d, c.qing), c.days) << c.d << " " << c.qing;
}

class TravelMap : public TravelWorld {
  protected:
    void SetUp() override {
        TravelWorld::SetUp();
        StartTravelWorld({151, 162, 168, 198});
        player().Qing = 100;
    }
    float DistanceTo(int from, int to) {
        const auto& at = damap::MapPositions();
        return (at[to - 1] - at[from - 1]).Length();
    }
    /// Opens the map in Yangzhou's place and confirms a trip to `to`.
    void Trip(int to) {
        LinS::DD().NowSceneString = "CJYangzhou";
        hud().ShowDaMap();
        hud().JieshouDamapDian(to);
        hud().BtnDMYes();
    }
};

TEST_F(TravelMap, TheMapOpensAtTheCurrentPlaceElseTheLastSceneElseYangzhou) {
    LinS::DD().NowSceneString = "CJXiangyang";
    hud().ShowDaMap();
    EXPECT_TRUE(hud().DaMapOB->activeSelf());
    EXPECT_EQ(hud().NowDamapDianZid, 2);
    EXPECT_EQ(hud().DamapZhiD.Count(), 35);
    EXPECT_EQ(hud().TMapTime->text, ZFun::GO().TimeIToS(10));
    LinS::DD().NowSceneString = "Damap";
    CunD::LastScene = "CJEmei";
    hud().ShowDaMap();
    EXPECT_EQ(hud().NowDamapDianZid, 10);
    CunD::LastScene = "XYXDuo";
    hud().ShowDaMap();
    EXPECT_EQ(hud().NowDamapDianZid, 1);
    auto* icon = hud().DMRenIconTS->GetComponent<engine::UiRect>();
    EXPECT_EQ(icon->anchoredPosition, damap::MapPositions()[0]);
}

TEST_F(TravelMap, TheCardShowsTheDaysTheTripCharges) {
    rng->Ints({99, 99, 99, 99, 99});  // no robbers
    LinS::DD().NowSceneString = "CJYangzhou";
    hud().ShowDaMap();
    hud().JieshouDamapDian(1);  // where the icon stands: nothing
    EXPECT_FALSE(hud().DMShowOB->activeSelf());
    hud().JieshouDamapDian(2);
    ASSERT_TRUE(hud().DMShowOB->activeSelf());
    int days = std::max(1, Xuanfu::TravelDays(DistanceTo(1, 2), 100));
    EXPECT_EQ(hud().TDMTime->text, std::to_string(days) + "天");
    EXPECT_EQ(hud().TDMQi->text, "地点1");
    EXPECT_EQ(hud().TDMZhong->text, "地点2");
    EXPECT_EQ(hud().TDMQing->text, "100");
    EXPECT_EQ(hud().TDMMiaoshu->text, "地点2的描述");
    hud().BtnDMYes();
    EXPECT_TRUE(hud().IsDamapMoving);
    Seconds(days * 1.8f + 0.1f);
    EXPECT_FALSE(hud().DaMapOB->activeSelf());
    EXPECT_EQ(CunD::JHTime, 10 + days);
    Settle();
    EXPECT_EQ(Scene(), "CJXiangyang");
    EXPECT_EQ(smf().FightLoadCount, 0);  // the scripted draws kept the robbers away
}

TEST_F(TravelMap, AHopThatRoundsToNoDayIsShownAndChargedAsOne) {
    // Yangzhou (1) and the Xijin ferry (25) are close neighbours on the map
    ASSERT_EQ(Xuanfu::TravelDays(DistanceTo(1, 25), 100), 1);
    // make the hop shorter than half a day by moving the ferry's button next to Yangzhou
    LinS::DD().NowSceneString = "CJYangzhou";
    hud().ShowDaMap();
    auto* d = hud().DamapZhiD.At("CJXijindukou")->gameObject()->GetComponent<engine::UiRect>();
    d->anchoredPosition = damap::MapPositions()[0] + engine::Vec2{60, 0};
    hud().JieshouDamapDian(25);
    EXPECT_EQ(hud().TDMTime->text, "1天");
    rng->Ints({99});
    hud().BtnDMYes();
    Seconds(1.3f);
    EXPECT_EQ(rng->IntsLeft(), 1u);  // the one check comes at 1.35 s
    Seconds(0.1f);
    EXPECT_EQ(rng->IntsLeft(), 0u);
    Seconds(0.5f);
    EXPECT_EQ(CunD::JHTime, 11);
}

TEST_F(TravelMap, TravelDaysComeEvery144SecondsWithARobberCheckEach) {
    // the far east to the far west: five days
    LinS::DD().NowSceneString = "CJYangzhou";
    hud().ShowDaMap();
    hud().JieshouDamapDian(17);
    ASSERT_EQ(hud().DMNeedTime, 5);
    rng->Ints({99, 99, 99, 99, 99});
    hud().BtnDMYes();
    EXPECT_FLOAT_EQ(hud().DamapMoveTF, 1.44f);
    // each travel day 1.44 s after the last, counted in whole frames: the 44th frame (the timer
    // restarts at 0 at each day, the part of a frame beyond 1.44 s is not carried)
    int frames = 0;
    for (int day = 1; day <= 5; ++day) {
        int due = 44 * day;
        Frames(due - 2 - frames);
        EXPECT_EQ(hud().DamapDayCount, day - 1);
        Frames(3);
        frames = due + 1;
        EXPECT_EQ(hud().DamapDayCount, day);
        EXPECT_EQ(rng->IntsLeft(), static_cast<size_t>(5 - day));
    }
    EXPECT_EQ(CunD::JHTime, 10);  // the world's days come at the arrival
    Seconds(1.9f);
    EXPECT_EQ(CunD::JHTime, 15);
    EXPECT_EQ(SavedJHTime(CunD::kSaveFile), 15);
}

TEST_F(TravelMap, NoSecondTripWhileOneRuns) {
    rng->Ints({99, 99, 99, 99, 99});
    Trip(17);
    Seconds(2);
    int days = hud().DamapDayCount;
    hud().ShowDaMap();  // the M key or a portal during the trip
    EXPECT_EQ(hud().DamapDayCount, days);
    EXPECT_TRUE(hud().IsDamapMoving);
    hud().JieshouDamapDian(3);
    EXPECT_FALSE(hud().DMShowOB->activeSelf());
    hud().BtnDMYes();
    Seconds(8);
    EXPECT_EQ(CunD::JHTime, 15);
    Settle();
    EXPECT_EQ(Scene(), "CJKunlun");
    EXPECT_EQ(smf().SceneLoadLog.size(), 1u);
}

TEST_F(TravelMap, RobbersComeWhenTheDrawIsAtMostTheThreshold) {
    struct Case {
        ZEMenpai qingbao, yunbiao;
        int jhTime;  ///< sets the month and the chapter
        int threshold, f, person;
    } cases[] = {
        {ZEMenpai::None, ZEMenpai::None, 10, 13, 1, 162},      // chapter 1, no errand
        {ZEMenpai::None, ZEMenpai::None, 600, 13, 3, 168},     // chapter 3
        {ZEMenpai::Wudang, ZEMenpai::None, 10, 25, 3, 168},    // intelligence, month 1
        {ZEMenpai::Wudang, ZEMenpai::None, 200, 35, 5, 198},   // intelligence, month 7
        {ZEMenpai::None, ZEMenpai::Emei, 10, 19, 3, 168},      // escort, chapter 1
        {ZEMenpai::None, ZEMenpai::Emei, 2000, 35, 7, 151},    // escort, chapter 5
        {ZEMenpai::Wudang, ZEMenpai::Emei, 2000, 35, 5, 198},  // intelligence goes first
    };
    for (const auto& c : cases) {
        for (int r : {c.threshold + 1, c.threshold}) {
            LinS::DD().QingbaoToMenpai = c.qingbao;
            LinS::DD().YunbiaoToMenpai = c.yunbiao;
            CunD::JHTime = c.jhTime;
            int fights = smf().FightLoadCount;
            rng->Ints({r});
            Trip(2);
            Seconds(1.45f);
            bool met = r <= c.threshold;
            ASSERT_EQ(smf().FightLoadCount, fights + (met ? 1 : 0)) << c.jhTime << " r " << r;
            if (met) {
                ASSERT_EQ(LinS::DD().DRenList.size(), 1u);
                const DRen& robber = *LinS::DD().DRenList[0];
                EXPECT_EQ(robber.Name, "影·人" + std::to_string(c.person));
                EXPECT_EQ(robber.Exp, static_cast<int>(1000.0f * (static_cast<float>(c.f) * 0.1f + 0.7f)));
                EXPECT_EQ(hud()._jfNandu, c.f);
                EXPECT_EQ(LinS::DD().CFFightType, ZECFFightType::MapGuai);
                EXPECT_FALSE(hud().DaMapOB->activeSelf());
                EXPECT_TRUE(Told("行路途中遭遇劫匪【影·人" + std::to_string(c.person) + "】"));
                smf().FightHui(false);  // back at the start, no days
                EXPECT_FALSE(hud().IsTripOn());
            } else {
                EXPECT_TRUE(hud().IsDamapMoving);
                hud().MapTweener.Kill(false);  // call this trip off for the next case
            }
            hud()._mapFailCount = 0;
        }
    }
}

TEST_F(TravelMap, AtMostTwoRobberBattlesATripAndAWinPaysAndGoesOn) {
    CunD::PYinliang = 100;
    rng->Ints({0, 10, 0, 0, 0, 0});  // day 1: robbers, silver 10; day 2: robbers, silver 0 -> 7
    Trip(17);                        // five days
    Seconds(1.45f);
    ASSERT_EQ(smf().FightLoadCount, 1);
    EXPECT_FALSE(hud().MapTweener.IsPlaying());
    Seconds(3);  // the trip waits for the battle
    EXPECT_EQ(hud().DamapDayCount, 1);
    smf().FightHui(true);
    EXPECT_EQ(CunD::PYinliang, 110);
    EXPECT_TRUE(Told("劫匪夺路而逃，落下了银两10"));
    EXPECT_TRUE(hud().DaMapOB->activeSelf());
    EXPECT_TRUE(hud().IsDamapMoving);
    Seconds(1.45f);
    ASSERT_EQ(smf().FightLoadCount, 2);
    smf().FightHui(true);
    EXPECT_EQ(CunD::PYinliang, 117);
    Seconds(7);  // days 3 to 5 draw, but no third robbers
    EXPECT_EQ(smf().FightLoadCount, 2);
    EXPECT_EQ(CunD::JHTime, 15);
    Settle();
    EXPECT_EQ(Scene(), "CJKunlun");
}

TEST_F(TravelMap, ALossSendsTheIconBackWithoutDaysAndThreeLossesEndTheChecks) {
    for (int loss = 1; loss <= 3; ++loss) {
        rng->Ints({0});
        Trip(2);
        Seconds(1.45f);
        ASSERT_EQ(smf().FightLoadCount, loss);
        smf().FightHui(false);
        EXPECT_EQ(hud()._mapFailCount, loss);
        EXPECT_TRUE(hud().DaMapOB->activeSelf());
        EXPECT_FALSE(hud().MapLineImg->activeSelf());
        EXPECT_EQ(hud().DMRenIconTS->GetComponent<engine::UiRect>()->anchoredPosition,
                  damap::MapPositions()[0]);
        Seconds(6);
        EXPECT_EQ(CunD::JHTime, 10);
        EXPECT_TRUE(smf().SceneLoadLog.empty());
    }
    // the fourth trip is safe: no draws at all, and its arrival re-arms the robbers
    size_t left = rng->IntsLeft();
    Trip(2);
    Seconds(6);
    EXPECT_EQ(rng->IntsLeft(), left);
    EXPECT_EQ(smf().FightLoadCount, 3);
    EXPECT_EQ(hud()._mapFailCount, 0);
    EXPECT_GT(CunD::JHTime, 10);
}

TEST_F(TravelMap, AGoodFriendOrASectBrotherMayComeAlong) {
    AddRen(30, "好友");
    AddRen(31, "泛友");
    AddRen(32, "师兄").Pinzhi = ZEPinzhi::Green;  // needs 20 x 1 + 50
    CunD::PYouhaoDic.Set(31, 150);
    CunD::PYouhaoDic.Set(32, 70);
    CunD::PYouhaoDic.Set(30, 201);
    player().Menpai = ZEMenpai::Wudang;
    AddMenpai(ZEMenpai::Wudang, {0, 32});
    rng->Ints({0, 1});  // robbers; the second candidate
    Trip(2);
    Seconds(1.45f);
    ASSERT_EQ(LinS::DD().PRenList.size(), 2u);
    EXPECT_EQ(LinS::DD().PRenList[0]->Zid, 0);
    EXPECT_EQ(LinS::DD().PRenList[1]->Zid, 32);
    std::vector<int> order;
    for (const auto& [id, v] : CunD::PYouhaoDic) order.push_back(id);
    EXPECT_EQ(order, (std::vector<int>{30, 31, 32}));  // the save keeps them by friendship
}

TEST_F(TravelMap, AMissingRobberIsReplacedAndWithoutAnyTheRoadIsQuiet) {
    CunD::RenDic.Remove(168);
    CunD::JHTime = 600;  // chapter 3: person 168
    rng->Ints({0});
    Trip(2);
    Seconds(1.45f);
    ASSERT_EQ(smf().FightLoadCount, 1);
    EXPECT_EQ(LinS::DD().DRenList[0]->Name, "影·人162");
    smf().FightHui(false);
    CunD::RenDic.Remove(162);
    rng->Ints({0});
    Trip(2);
    Seconds(1.45f);
    EXPECT_EQ(smf().FightLoadCount, 1);
    EXPECT_TRUE(hud().IsDamapMoving);
}

TEST_F(TravelMap, AnArrivalUnderABattleWaitsForItsEnd) {
    rng->Ints({99, 99, 99});
    Trip(2);
    LinS::DD().IsInFight = true;  // a battle somebody else started
    Seconds(8);
    EXPECT_TRUE(smf().SceneLoadLog.empty());
    EXPECT_EQ(CunD::JHTime, 10);
    LinS::DD().IsInFight = false;
    Frames(2);
    EXPECT_GT(CunD::JHTime, 10);
    Settle();
    EXPECT_EQ(Scene(), "CJXiangyang");
}

TEST_F(TravelMap, ThePlaceButtonsAndTheCardAreDrivenByClicks) {
    LinS::DD().NowSceneString = "CJYangzhou";
    hud().ShowDaMap();
    OnDamapDian* b = hud().DamapZhiD.At("CJShaolin");
    EXPECT_EQ(b->MeZid, 8);
    ASSERT_TRUE(b->MeDidianCS);
    EXPECT_EQ(b->MeDidianCS->Name, "地点8");
    EXPECT_EQ(b->gameObject()->GetComponent<engine::UiButton>()->Click(), "");
    EXPECT_TRUE(hud().DMShowOB->activeSelf());
    hud().BtnDMNo();
    EXPECT_FALSE(hud().DMShowOB->activeSelf());
    hud().BtnCloseDamap();
    EXPECT_FALSE(hud().DaMapOB->activeSelf());
}

}  // namespace
