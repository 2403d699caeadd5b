// Edges of a battle's set-up and end: the tutorial skip and the one return it may share with a
// surrender or a last death, the refills of the arena and the territory war, a player's side
// without the player, and the player's own ticks in auto mode.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/FightLoopTest.h"
#include "battle/OneUIStatus.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "world/Services.h"

namespace {

using K = FightHH::LogLine::Kind;
using battletest::FightLoopTest;

/// The person panel, as far as a battle's return uses it: it counts the automatic medicines.
class MedicineCount : public IEUIRen {
  public:
    int hp = 0, mp = 0;
    void FightOverHpYao() override { ++hp; }
    void FightOverMpYao() override { ++mp; }
    bool GetWupin(const Sp<DMiji>&) override { return true; }
    bool GetWupin(const Sp<DZhuangbei>&) override { return true; }
    bool GetWupin(int) override { return true; }
    bool GetWupin(const Sp<DTaskWupin>&) override { return true; }
    void ReDuanzaoLevel() override {}
    void ZInit(const Sp<DRen>&, bool) override {}
    void ZInit(ZRen&, bool) override {}
    void FirstZInit(const Sp<DRen>&) override {}
    void OpenXingnang() override {}
};

/// A battle whose result goes to a receiver that counts what the return delivers.
class FightEdges : public FightLoopTest {
  protected:
    void SetUp() override {
        FightLoopTest::SetUp();
        meds = engine::GameObject::Create("EUIRen")->AddComponent<MedicineCount>();
        smf().EUIRen = engine::Ref<IEUIRen>(meds);
        smf().SetFightReceiver(ZECFFightType::LiuyanTiaozhan, [this](bool win) { results.push_back(win); });
        LinS::DD().CFFightType = ZECFFightType::LiuyanTiaozhan;
    }
    void TearDown() override {
        engine::Time::setTimeScale(1);
        FightLoopTest::TearDown();
    }

    MedicineCount* meds = nullptr;
    std::vector<bool> results;  ///< every result the return delivered, in order
};

// ---- The tutorial skip ----

TEST_F(FightEdges, TheTutorialSkipIsWonOneScaledSecondAfterTheStart) {
    // slow gauges: nobody acts before the skip
    Person(30).Jiqi = 1;
    player().Jiqi = 1;
    LinS::DD().IsFirstJXTiao = true;
    Begin({0}, {30});
    engine::Time::setTimeScale(0.5f);
    Frames(1);
    EXPECT_FALSE(LinS::DD().IsFirstJXTiao) << "the battle clears the flag as it starts";
    Seconds(1.9f);  // 0.95 s of scaled time
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(LinS::DD().IsInFight);
    Seconds(0.2f);
    ASSERT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(LinS::DD().IsInFight);
    EXPECT_FALSE(LinS::DD().IsFirstJXTiao);
}

TEST_F(FightEdges, TheTutorialSkipAndAnotherEndReturnTheBattleOnce) {
    // Whatever ends the battle first, the return runs once: one result, one heal of the winner,
    // one round of the automatic medicines, one end in the battle's log.
    struct Case {
        const char* name;
        float at;  ///< scaled seconds after the start
        std::function<void(FightHH&)> act;
        bool win;
    };
    auto kill = [](FightHH& f) {
        Rec(30)->HP = 0;
        f.JueseDie(1, false);
    };
    const Case cases[] = {
        {"nothing else", 0.0f, nullptr, true},
        {"the player's turn waiting for a command", 0.1f, [](FightHH& f) { f.JieshouJiqiOK(0); }, true},
        {"a surrender first", 0.5f, [](FightHH& f) { f.BtnTouxiang(); }, false},
        {"the last death first", 0.2f, kill, true},
        {"the last death after the skip", 0.8f, kill, true},
        {"a surrender after the skip", 1.2f, [](FightHH& f) { f.BtnTouxiang(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (fight) engine::GameObject::Destroy(fight->gameObject());
        results.clear();
        meds->hp = meds->mp = 0;
        FightHH::Sink = std::make_shared<FightHH::FightLog>();
        Person(30).Jiqi = 1;
        player().Jiqi = 1;
        player().HP = 500;
        player().Neili = 500;
        LinS::DD().IsFirstJXTiao = true;
        LinS::DD().CFFightType = ZECFFightType::LiuyanTiaozhan;
        Begin({0}, {30});
        const double t0 = engine::Time::timeExact();
        Frames(1);
        if (c.act) {
            for (int i = 0; i < 120 && engine::Time::timeExact() - t0 < c.at; ++i) Frames(1);
            c.act(*fight);
        }
        Seconds(4);
        ASSERT_EQ(results, std::vector<bool>{c.win});
        EXPECT_EQ(Count(K::End), 1);
        EXPECT_EQ(player().HP, c.win ? 700 : 500) << "the winner's heal, once";
        EXPECT_EQ(player().Neili, c.win ? 700 : 500);
        EXPECT_EQ(meds->hp, 1);
        EXPECT_EQ(meds->mp, 1);
        EXPECT_FALSE(LinS::DD().IsInFight);
    }
}

// ---- Refills at set-up ----

TEST_F(FightEdges, TheArenaRefillsThePlayersHealthAndInnerForceTheTerritoryWarOnlyHealth) {
    struct Row {
        ZECFFightType kind;
        int hp, neili;  ///< the player's at the end of set-up
    };
    const Row rows[] = {
        {ZECFFightType::Leitai, 1000, 1000},
        {ZECFFightType::Qunying, 1000, 300},
        {ZECFFightType::Shijian, 200, 300},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.kind));
        if (fight) engine::GameObject::Destroy(fight->gameObject());
        FightHH::Sink = std::make_shared<FightHH::FightLog>();
        // (everyone but the player starts whole in any battle)
        Person(30);
        player().HP = 200;
        player().Neili = 300;
        LinS::DD().CFFightType = r.kind;
        Begin({0}, {30});
        EXPECT_EQ(player().HP, r.hp);
        EXPECT_EQ(player().Neili, r.neili);
        // what the player's status box shows is what the player has
        OneUIStatus* box = fight->GetStatusFromId(0);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->THp->text, std::to_string(r.hp) + "/1000");
        EXPECT_EQ(box->HPSlider->value(), static_cast<float>(r.hp));
        EXPECT_EQ(box->TMp->text, std::to_string(r.neili) + "/1000");
        // the refill is no change of the battle: the first turn logs no health gained
        fight->PAi = 0;
        fight->IsJiqiRun = true;
        fight->JieshouJiqiOK(0);
        EXPECT_EQ(Count(K::HP, 0), 0);
        fight->OpenPlayerUI(false);
    }
}

// ---- A side without the player ----

TEST_F(FightEdges, ASideWithoutThePlayerIsCommandedThroughItsFirstPerson) {
    DRen& lead = Person(1, "领头");
    auto qishi = std::make_shared<DJineng>();
    qishi->Zid = 70;
    qishi->Name = "势";
    qishi->Type = ZEJNType::Qishi;
    auto waigong = std::make_shared<DJineng>();
    waigong->Zid = 71;
    waigong->Name = "剑招";
    waigong->Type = ZEJNType::Jian;
    lead.QishiJinengL = {qishi};
    lead.AllJinengList = {qishi, waigong};
    lead.ZBWaigongList = {waigong};
    Person(2);
    Person(30);
    Begin({1, 2}, {30});
    ASSERT_TRUE(Z(0));
    EXPECT_EQ(Z(0)->Ren->Zid, 1) << "the first listed person is fight id 0";
    EXPECT_EQ(fight->JueseParentDic.At(0).Second, 0);
    ASSERT_EQ(fight->KJQishiL.size(), 1u);
    ASSERT_EQ(fight->KJJinengL.size(), 1u);
    EXPECT_TRUE(fight->PQishiBtnDic.ContainsKey(Z(0)->Ren->QishiJinengL[0].get()));
    EXPECT_TRUE(fight->PJinengBtnDic.ContainsKey(Z(0)->Ren->ZBWaigongList[0].get()));
    EXPECT_EQ(fight->PDiZrenI, 2);
    // it is no player: its turns are the fight AI's, the command panel stays closed
    fight->PAi = 0;
    fight->IsJiqiRun = true;
    fight->JieshouJiqiOK(0);
    EXPECT_TRUE(fight->IsPXingdong);
    EXPECT_EQ(fight->PHuihe, 0);
    EXPECT_EQ(Count(K::Gongji, 0) + Count(K::Qishi, 0) + Count(K::Yiliao, 0), 1);
}

// ---- Auto mode ----

TEST_F(FightEdges, InAutoModeThePlayersTicksApplyOnceAndTheAIActsForThePlayer) {
    struct Row {
        const char* name;
        std::vector<ZEJueBuff> states;
        float huiheHP;
        int hp;     ///< after the turn start, from 500 of 1000
        bool acts;  ///< the AI chose an action for the player
    };
    const Row rows[] = {
        // the player's 3 %, not the AI's 8 % on top
        {"poison", {ZEJueBuff::Zhongdu}, 0, 470, true},
        {"a heal state", {ZEJueBuff::Yuhe}, 0, 580, true},
        {"the regeneration", {}, 0.1f, 600, true},
        {"control", {ZEJueBuff::Hunmi}, 0, 500, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        if (fight) engine::GameObject::Destroy(fight->gameObject());
        FightHH::Sink = std::make_shared<FightHH::FightLog>();
        Person(30);
        Begin({0}, {30});
        fight->PAi = 1;
        ZRen* p = Z(0);
        p->BuffDic.Clear();
        for (ZEJueBuff b : r.states) p->BuffDic.Set(b, MakeTupleTwo(3, false));
        player().HP = 500;
        player().HuiheHP = r.huiheHP;
        fight->IsJiqiRun = true;
        fight->JieshouJiqiOK(0);
        EXPECT_EQ(player().HP, r.hp);
        EXPECT_TRUE(fight->IsPXingdong) << "no command panel in auto mode";
        EXPECT_EQ(Count(K::Lost, 0), r.acts ? 0 : 1);
        EXPECT_EQ(Count(K::Gongji, 0) + Count(K::Qishi, 0) + Count(K::Yiliao, 0), r.acts ? 1 : 0);
    }
}

}  // namespace
