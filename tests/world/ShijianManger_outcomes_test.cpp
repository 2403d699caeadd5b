// Success and failure of events: errands, sparring, raids, the adventures, death and its
// restart, chained events, and what each costs in days.
#include <gtest/gtest.h>

#include "data/Ids.h"
#include "data/ZFun.h"
#include "engine/Prefs.h"
#include "persons/ZRen.h"
#include "scenes/Xuanfu.h"
#include "support/Concrete.h"
#include "support/WorldEvents.h"
#include "support/WorldTest.h"
#include "ui/character/EUIRen.h"
#include "world/Jieguo.h"
#include "world/OnJieguo.h"

using testsupport::CacheEvent;
using testsupport::Lines;
using testsupport::WorldTest;

namespace {
namespace S = ShijianId;

// Most tests here skip the start: Running makes an event current and JieguoZheng or JieguoFu is
// called directly. Fights are reported through their own methods, such as JieshouBiwuFightOver.
// Random numbers are queued with rng->Ints in the order the outcome draws them, so a changed draw
// order changes what the numbers mean. Effects that a panel or a delay brings about need Seconds
// before they can be checked.
class Outcome : public WorldTest {
  protected:
    // The rows give each outcome something to find: event 11201 for a death, one skill of each of
    // five qualities for gifts and finds, and the weapon ids that forging and the armoury draw.
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld(R"(
            INSERT INTO Shijian (Zid, JQType, Name, XiaoguoList) VALUES (11201, 0, '身死', '你倒下了');
            INSERT INTO Jineng (Zid, Menpai, Name, Type, Pinzhi, Zhaoshi) VALUES
                (401, 'None', '黄功', 'Quan', 'Yellow', 'Gang'), (402, 'None', '紫功', 'Quan', 'Purple', 'Gang'),
                (403, 'None', '橙功', 'Quan', 'Orange', 'Gang'), (404, 'None', '白功', 'Quan', 'White', 'Gang'),
                (405, 'None', '红功', 'Quan', 'Red', 'Gang');
            INSERT INTO Zhuangbei (Zid, Name, Type) VALUES (1, '短剑', 'Jian'), (4, '匕首', 'Jian'), (5, '长剑', 'Jian'),
                (25, '木剑', 'Jian');
        )");
        // With the multiplier at 1, changes in sect relation keep their plain size, such as -50
        // for a raid. The failed raid sets it to 2 to show that it is applied.
        LinS::DD().JLMPYouhao = 1;
    }
    /// Fills the manual bag to its limit.
    void FullMijiBag() {
        while (CunD::BaoguoMijiList.size() < EUIRen::kBaoguoMax)
            CunD::BaoguoMijiList.push_back(ZFun::GO().SCMiji(404));
    }
    /// The player's actor on the overworld, slowed by a running escort.
    ZRen& SlowedPlayerActor() {
        auto* ob = engine::GameObject::Create("PlayerActor");
        auto* z = ob->AddComponent<ZRen>();
        z->MeRenType = ZERenType::Player;
        z->MoveSpeed = 4.8f;
        smf().PRen = engine::Ref<engine::GameObject>(ob);
        player().Qing = 400;
        LinS::DD().IsOnDaditu = true;
        return *z;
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
    // The player's own Wudang is taken out of its alignment list and the middle list is added,
    // which leaves Shaolin and Emei. Xieyue, from the third list, is not a candidate. Index 1 is
    // therefore Emei.
    rng->Ints({1});  // the second of Shaolin, Emei
    Running(CacheEvent(S::IntelStart, ZEJQType::Guding));
    clock().JieguoZheng();
    EXPECT_EQ(LinS::DD().QingbaoToMenpai, ZEMenpai::Emei);

    CunD::JHTime = 100;  // chapter 1
    CunD::PMengong = 0;
    // The three rolls are sect merit, friendship with the head and insight. The merit of 70 is
    // paid six times over, 420, while the other two are credited as drawn.
    rng->Ints({70, 2, 100});
    Running(CacheEvent(S::IntelDelivery, ZEJQType::Guding));
    clock().JieguoZheng();
    EXPECT_EQ(CunD::PMengong, 420);
    EXPECT_EQ(CunD::PYouhaoDic.At(57), 2);
    EXPECT_EQ(CunD::PiXiuliandian, 100);
    EXPECT_TRUE(JLTold("完成门派情报任务，获得门贡420，掌门友好2，修炼点100"));
    EXPECT_EQ(LinS::DD().QingbaoToMenpai, ZEMenpai::None);

    CunD::JHTime = 300;  // chapter 2: a failed delivery pays the plain amount
    CunD::PMengong = 0;
    // The successful delivery has cleared the target, so it must be set again before another
    // delivery can be run.
    LinS::DD().QingbaoToMenpai = ZEMenpai::Emei;
    rng->Ints({180, 2, 100});
    auto fail = CacheEvent(S::IntelDelivery, ZEJQType::Guding);
    Running(fail);
    clock().JieguoFu();
    EXPECT_EQ(CunD::PMengong, 180);
    EXPECT_TRUE(Told("很遗憾，〖测试事件〗失败"));
}

TEST_F(Outcome, EscortGoldGrowsWithTheYearUpTo72) {
    struct Case {
        // The middle roll is added to the base. On day 100 the base is 34, so -7 gives 27 and 6
        // gives 40. The last row is day 2150, near the end of the sixth year of 360 days, where
        // even the low roll of -7 gives 72.
        int jhTime, d, gold;
    } cases[] = {{100, -7, 27}, {100, 6, 40}, {6 * 360 - 10, -7, 72}};
    for (auto c : cases) {
        CunD::JHTime = c.jhTime;
        CunD::PJinyuan = 0;
        LinS::DD().YunbiaoToMenpai = ZEMenpai::Dali;
        rng->Ints({300, c.d, 4});
        Running(CacheEvent(S::EscortDelivery, ZEJQType::Guding));
        clock().JieguoZheng();
        EXPECT_EQ(CunD::PJinyuan, c.gold) << c.jhTime;
        EXPECT_EQ(LinS::DD().YunbiaoToMenpai, ZEMenpai::None);
    }
}

TEST_F(Outcome, AnEscortTargetIsNeverThePlayersOwnSect) {
    player().Menpai = ZEMenpai::Buye;
    CunD::JHTime = 300;
    // Roll 0 takes the first candidate. With Buye as the player's sect that is Dali, so the own
    // sect does not take up a place in the draw.
    rng->Ints({0});
    Running(CacheEvent(S::EscortStart, ZEJQType::Guding));
    clock().JieguoZheng();
    EXPECT_EQ(LinS::DD().YunbiaoToMenpai, ZEMenpai::Dali);
}

TEST_F(Outcome, SparringWinsRewardByTier) {
    DRen& purple = AddRen(57, "紫衣", 30);
    purple.Pinzhi = ZEPinzhi::Purple;
    DRen& white = AddRen(58, "白衣", 10);
    player().Level = 10;
    // The opponent is handed over through bwRenZid, not as an argument. The method sets it back to
    // 0, so it has to be set again before each fight, and a report without it changes nothing.
    clock().bwRenZid = 57;
    rng->Ints({300});
    clock().JieshouBiwuFightOver(true);
    EXPECT_EQ(CunD::PiXiuliandian, 300);
    EXPECT_EQ(player().Shengwang, 2);
    EXPECT_EQ(clock().bwRenZid, 0);
    clock().bwRenZid = 58;
    int exp = player().Exp;
    // The Purple opponent gave insight, exactly the 300 drawn. The White one gives experience, and
    // the drawn 500 is not paid as it stands: 158 is added.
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
    // Both amounts are below the loss of 50 silver and 10 gold, so a plain subtraction would leave
    // -20 and -5. The notice still names the full loss, not what was really taken.
    CunD::PYinliang = 30;
    CunD::PJinyuan = 5;
    clock().JsMPYunbiaoFightOver(false);
    EXPECT_EQ(CunD::PYinliang, 0);
    EXPECT_EQ(CunD::PJinyuan, 0);
    EXPECT_EQ(LinS::DD().YunbiaoToMenpai, ZEMenpai::None);
    EXPECT_TRUE(JLTold("扣除银两五十，金元十"));
    LinS::DD().QingbaoToMenpai = ZEMenpai::Emei;
    // A won ambush is not the end of the errand: the count goes up by one and the target stays, so
    // the delivery can still be made.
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
    auto sj = CacheEvent(S::SectRaid, ZEJQType::Guding);
    sj->ZhengMenpaiI = I(ZEMenpai::Emei);
    Running(sj);
    clock().JieguoZheng();
    // The success records the take, and the panel moves the goods while it runs. Checked at once,
    // the stores would still be unchanged. Iron shows both ends of the move: 300 arrive and 5000
    // falls to 4700.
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
    Running(CacheEvent(S::FullAttack, ZEJQType::Guding));
    clock().JieguoZheng();
    // All three stores lose the same 1500: 5000 to 3500, 2000 to 500 and 2500 to 1000. The
    // reputation of 50 ends at 0.
    EXPECT_EQ(emei.Tiekuang, 3500);
    EXPECT_EQ(emei.Mucai, 500);
    EXPECT_EQ(emei.Shiwu, 1000);
    EXPECT_EQ(emei.Shengwang, 0);
    EXPECT_EQ(CunD::RenDic.At(57)->Level, 5);
    // Experience is set to fit the new level and is not left at its old value. Both results are
    // the level squared times 100: 5 x 5 x 100 = 2500 and 7 x 7 x 100 = 4900.
    EXPECT_EQ(CunD::RenDic.At(57)->Exp, 2500);
    EXPECT_EQ(CunD::RenDic.At(58)->Level, 7);
    EXPECT_EQ(CunD::RenDic.At(58)->Exp, 4900);
    EXPECT_TRUE(LinS::DD().IsQiangReUIMenpai);
}

TEST_F(Outcome, TheCliffIsSurvivedAtFirstAndDeadlyLater) {
    LinS::DD().QYZid = 1;
    rng->Ints({99});  // below 120: survived
    Running(CacheEvent(S::CliffJump, ZEJQType::Guding));
    clock().JieguoZheng();
    EXPECT_EQ(LinS::DD().QYZid, 0);
    EXPECT_TRUE(Told("所幸数棵树木挡住，减轻了下坠力道，留住一条小命。"));
    // The default of -1 tells a stored 0 from a key that was never written, so the survival itself
    // must have saved the value.
    EXPECT_EQ(engine::Prefs::GetInt("EnterDie", -1), 0);

    LinS::DD().QYZid = 1;
    CunD::QiyuCount = 4;  // the chance falls to 10
    // The roll must be below the chance to live, so 10 against 10 is already deadly. It is the
    // lowest roll that fails.
    rng->Ints({10});
    Running(CacheEvent(S::CliffJump, ZEJQType::Guding));
    clock().JieguoZheng();
    EXPECT_EQ(engine::Prefs::GetInt("EnterDie", -1), 1);
    EXPECT_EQ(clock().MeShijian->Zid, S::Death);
    EXPECT_TRUE(clock().JuanzhouOB->activeSelf());  // the death event's scroll
    Seconds(10);                                    // its scroll ends in its success: the life is over
    EXPECT_TRUE(CunD::IsLunhuiDie);
    EXPECT_FALSE(Concrete<Xuanfu>(smf().Xuanfu)->IsMainOpen);
    ASSERT_FALSE(smf().SceneLoadLog.empty());
    EXPECT_EQ(smf().SceneLoadLog.back(), "Denglu");
}

// The death event takes the place of the failure completely. The event is not entered in
// ShijianZidDic, so it does not count as done, and no result panel opens over the scroll.
TEST_F(Outcome, ADeadlyFailureStartsTheDeathEventAndRecordsNothing) {
    auto sj = CacheEvent(40020, ZEJQType::Yiban);
    sj->FuIsDie = true;
    Running(sj);
    clock().JieguoFu();
    EXPECT_EQ(clock().MeShijian->Zid, S::Death);
    EXPECT_FALSE(CunD::ShijianZidDic.ContainsKey(40020));
    EXPECT_FALSE(smf().Jieguo->gameObject()->activeSelf());
}

TEST_F(Outcome, ChainedFailureAndSuccessSteps) {
    auto a = CacheEvent(S::StolenSilver, ZEJQType::Yiban);
    auto b = CacheEvent(S::BanditsDen, ZEJQType::Yiban, "后续");
    b->FuYinliang = 5;
    auto c = CacheEvent(S::ReturnedToOwner, ZEJQType::Yiban, "再续");
    // The return has to be cached although its pointer is not used: the chain looks it up by id
    // when the den succeeds.
    Running(a);
    clock().JieguoFu();
    EXPECT_EQ(clock().MeShijian->Zid, S::BanditsDen);
    ASSERT_TRUE(smf().Jieguo->MeJieguo);
    EXPECT_EQ(smf().Jieguo->MeJieguo->Yinliang, 5);  // the failure fields of 11001
    // The first event is made current again because the failure has moved MeShijian on. This time
    // success runs through two steps in one call, while the failure before stopped at the den.
    Running(a);
    clock().JieguoZheng();
    // the theft starts the den, and the den at once the return
    EXPECT_EQ(clock().MeShijian->Zid, S::ReturnedToOwner);
    (void)c;
}

TEST_F(Outcome, DayCostOfSuccessAndFailure) {
    struct Case {
        int zid;
        ZEJQType kind;
        bool win;
        int days;
    } cases[] = {
        {40030, ZEJQType::Yiban, true, 1},          // a monthly event costs a day
        {40031, ZEJQType::Zhu, true, 0},            // a plot event not listed costs none
        {S::EscortPlea, ZEJQType::Yiban, true, 2},  // two days for the listed ones
        {S::Chat, ZEJQType::Npc, false, 0},         // failed chat
        {S::Rob, ZEJQType::Npc, false, 2},          // listed failure, two days
        {40032, ZEJQType::Yiban, false, 1},
    };
    for (auto c : cases) {
        // The day is set back for each row, so the difference after the outcome is the cost of
        // that row alone.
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

TEST_F(Outcome, TheEscortsSlowDownEndsWhenTheGoodsAreLostOrDelivered) {
    // The two endings are separate paths, a lost ambush and a delivery, and both must recompute
    // the speed. Each turn needs a new actor and a new escort target, since the turn before used
    // them up.
    for (bool delivered : {false, true}) {
        ZRen& z = SlowedPlayerActor();
        LinS::DD().YunbiaoToMenpai = ZEMenpai::Dali;
        if (delivered) {
            Running(CacheEvent(S::EscortDelivery, ZEJQType::Guding));
            clock().JieguoZheng();
        } else {
            clock().JsMPYunbiaoFightOver(false);
        }
        // recomputed without the escort's 0.8: 4.8 x 400 / 400 + 1
        EXPECT_FLOAT_EQ(z.MoveSpeed, 5.8f) << (delivered ? "delivered" : "lost");
        engine::GameObject::Destroy(z.gameObject());
    }
}

TEST_F(Outcome, AFailedRaidCostsRelationAndReputationButTakesNothing) {
    DMenpai& own = AddMenpai(ZEMenpai::Player, {0});
    own.Shengwang = 100;
    own.Tiekuang = 500;
    DMenpai& emei = AddMenpai(ZEMenpai::Emei);
    emei.Tiekuang = 5000;
    LinS::DD().JLMPYouhao = 2;
    LinS::DD().MenpaiFightZE = ZEMenpai::Emei;
    LinS::DD().IsMenpaiFight = true;
    auto sj = CacheEvent(S::SectRaid, ZEJQType::Guding, "掠夺");
    sj->FuMenpaiI = I(ZEMenpai::Emei);
    Running(sj);
    // The drawn 20 is what the sect loses, 100 - 20 = 80. The stores on both sides are set so that
    // a wrongly moved take would show.
    rng->Ints({20});  // the reputation lost: 15..34
    int day = CunD::JHTime;
    clock().JieguoFu();
    Seconds(3);
    EXPECT_EQ(CunD::MenpaiGuanxiDic.At(I(ZEMenpai::Emei)), -100);  // -50 x the relation multiplier
    EXPECT_EQ(own.Shengwang, 80);
    EXPECT_EQ(own.Tiekuang, 500);
    EXPECT_EQ(emei.Tiekuang, 5000);
    EXPECT_TRUE(Told("很遗憾，〖掠夺〗失败"));
    EXPECT_FALSE(LinS::DD().IsMenpaiFight);  // the panel's end closes the attack
    EXPECT_EQ(CunD::JHTime, day + 2);        // a raid's failure costs its two days
}

TEST_F(Outcome, SparringWithAMasterGivesAGiftOnlyWhenTheBagHoldsIt) {
    DRen& master = AddRen(57, "宗师", 40);
    // The level gap of the master could give another tier, so the quality is set to fix it. The
    // skills cover all five qualities and repeat 401, which gives the gift draw more than one kind
    // to choose from.
    master.Pinzhi = ZEPinzhi::Orange;  // tier 3 whatever the levels
    for (int id : {401, 402, 403, 404, 405, 401})
        master.AllJinengList.push_back(LinS::DD().PreJinengDic.At(id));
    struct Case {
        bool full;
        // 199 is the last roll that gives a gift and 200 the first that gives insight instead. For
        // the master's level 40 the formula comes to 288 + 180 = 468, held to 300.
        int c;
        std::string notice;
        size_t manuals;
    } cases[] = {
        {false, 199, "恭喜！宗师把所学的紫功秘籍送给你！", 1},  // the second of four gift candidates
        {true, 199, "", 40},                                    // no room: nothing said, nothing given
        {false, 200, "与宗师比武中，获得感悟300", 0},           // past the gift: min(40 x 6 x 1.2 + 180, 300)
    };
    for (const Case& c : cases) {
        CunD::BaoguoMijiList.clear();
        if (c.full) FullMijiBag();
        smf().TishiLog.clear();
        CunD::PiXiuliandian = 0;
        // The reputation is not reset between rows, so it is read before each fight. The gain of 3
        // must come with a gift, with a full bag and without a gift.
        int sw = player().Shengwang;
        clock().bwRenZid = 57;
        rng->Ints({c.c, 1});
        clock().JieshouBiwuFightOver(true);
        EXPECT_EQ(CunD::BaoguoMijiList.size(), c.manuals) << c.c << (c.full ? " full" : "");
        if (!c.notice.empty()) {
            EXPECT_TRUE(Told(c.notice)) << c.notice;
        } else {
            // The log cannot be expected to be empty, because the notice about reputation is
            // written in each row. The loop looks for the words of the gift alone.
            for (const auto& l : smf().TishiLog) EXPECT_EQ(l.text.find("秘籍送给你"), std::string::npos);
        }
        EXPECT_EQ(player().Shengwang, sw + 3);
        EXPECT_TRUE(Told("战胜宗师此等高手，获得声望三点"));
    }
}

TEST_F(Outcome, TheTreasureFurnaceAndTheCliffAnnounceOnlyAManualThatFits) {
    struct Case {
        int zid, qyzid;
        // The furnace draws the quality and then the skill. The cliff first draws survival, then
        // the chance of Orange, and when that misses, another roll for Purple, which is why one
        // row has four numbers. The final 0 picks the first skill of that quality.
        std::initializer_list<int> rolls;
        bool full;
        std::string line;
    } cases[] = {
        {S::TreasureFurnace, 2, {79, 0}, false, "获得秘籍紫功秘籍"},  // 79 - 0 < 80: Purple
        {S::TreasureFurnace, 2, {80, 0}, false, "获得秘籍黄功秘籍"},  // Yellow
        {S::CliffJump, 1, {0, 59, 0}, false, "获得秘籍橙功秘籍"},     // lived; 59 < 60: Orange
        {S::CliffJump, 1, {0, 60, 79, 0}, false, "获得秘籍紫功秘籍"},
        {S::TreasureFurnace, 2, {0, 0}, true, ""},  // the find is lost in a full bag, and not announced
    };
    for (const Case& c : cases) {
        CunD::BaoguoMijiList.clear();
        if (c.full) FullMijiBag();
        smf().JLTishiLog.clear();
        LinS::DD().QYZid = c.qyzid;
        rng->Ints(c.rolls);
        Running(CacheEvent(c.zid, ZEJQType::Guding));
        clock().JieguoZheng();
        EXPECT_EQ(LinS::DD().QYZid, 0) << c.zid;
        if (c.line.empty()) {
            EXPECT_TRUE(smf().JLTishiLog.empty());
            // The bag must stay exactly at its limit: the find may not push it over, and no older
            // manual may be dropped to make room.
            EXPECT_EQ(CunD::BaoguoMijiList.size(), EUIRen::kBaoguoMax);
        } else {
            EXPECT_TRUE(JLTold(c.line)) << c.line;
            EXPECT_EQ(CunD::BaoguoMijiList.size(), 1u) << c.line;
        }
    }
    EXPECT_TRUE(Told("恭喜！战胜对手后，你搜刮了宝炉，发现武学宝典一本。"));
}

TEST_F(Outcome, ATalkWithAPersonMaySetOffAnAdventure) {
    struct Case {
        int zid;
        ZEJQType kind;
        // roll decides whether an adventure is set off, and 9 is the highest that does. pick then
        // chooses: up to 64 the cliff, from 65 the maze.
        int roll, pick, qyzid;
    } cases[] = {
        {601, ZEJQType::Npc, 9, 64, 1},               // the cliff, with its notice
        {601, ZEJQType::Npc, 9, 65, 2},               // the maze, in orange on the right
        {601, ZEJQType::Npc, 10, 0, 0},               // the roll misses
        {S::AskInstruction, ZEJQType::Npc, 0, 0, 0},  // the encounters (ids up to 100) never do
        {40050, ZEJQType::Yiban, 0, 0, 0},
    };
    for (const Case& c : cases) {
        LinS::DD().QYZid = 0;
        smf().TishiLog.clear();
        auto sj = CacheEvent(c.zid, c.kind);
        Running(sj);
        rng->Ints({c.roll, c.pick});
        clock().JieguoZheng();
        // The first wait ends at 1.4 s and the second at 1.6 s, one on each side of the delay.
        // QYZid must not be set early, or the adventure would be open before its notice.
        Seconds(1.4f);
        EXPECT_EQ(LinS::DD().QYZid, 0) << "announced after 1.5 s only";
        Seconds(0.2f);
        EXPECT_EQ(LinS::DD().QYZid, c.qyzid) << c.zid << " " << c.roll << " " << c.pick;
        if (c.qyzid == 1) {
            EXPECT_TRUE(Told("你闯荡江湖多年，心中疲惫不堪，竟然有轻生的念头！"));
        }
        if (c.qyzid == 2) {
            ASSERT_FALSE(smf().TishiLog.empty());
            EXPECT_EQ(smf().TishiLog.back().text, "传闻最近高昌迷宫齐聚武林中人！");
            EXPECT_EQ(smf().TishiLog.back().color, ZEColor::Orange);
        }
    }
}

TEST_F(Outcome, ForgingAndTheArmouryWeapons) {
    struct Case {
        int zid, skill;
        // Forging draws success, quality, weapon and learning in that order. In {39, 1, 1, 49}, 39
        // is below 40 and succeeds, 1 is Green, 1 is the weapon's id and 49 still teaches a point.
        // The armoury makes a single draw, which is the weapon's id.
        std::initializer_list<int> rolls;
        int weapon;  // 0: none
        ZEPinzhi quality;
        int skillAfter;
    } cases[] = {
        {S::Forging, 100, {99, 6, 1, 0}, 1, ZEPinzhi::Red, 100},   // sure at 100, any quality, no learning
        {S::Forging, 16, {39, 1, 1, 49}, 1, ZEPinzhi::Green, 17},  // 40 % band; quality 0..1; learns to 49
        {S::Forging, 16, {39, 1, 1, 50}, 1, ZEPinzhi::Green, 16},
        {S::Forging, 16, {40, 0}, 0, ZEPinzhi::White, 16},       // failed: "很遗憾，炼器失败"
        {S::Forging, 5, {29, 0, 1, 99}, 1, ZEPinzhi::White, 6},  // below 10 always learns
        {S::Smithy, 0, {4}, 4, ZEPinzhi::Cyan, 0},
        {S::Smithy, 0, {5}, 5, ZEPinzhi::Green, 0},
        {S::Smithy, 0, {25}, 25, ZEPinzhi::White, 0},
    };
    for (const Case& c : cases) {
        CunD::PiDazao = c.skill;
        smf().Jieguo->MeJieguo.reset();
        rng->Ints(c.rolls);
        Running(CacheEvent(c.zid, ZEJQType::Guding));
        clock().JieguoZheng();
        const Sp<Jieguo>& j = smf().Jieguo->MeJieguo;
        if (c.weapon == 0) {
            // A failed forging may leave no result at all or a result without weapons, and both
            // are accepted. That is also why MeJieguo is reset before each row, as the last weapon
            // would otherwise still be there.
            EXPECT_TRUE(!j || j->ZhuangbeiList.empty()) << c.zid << " " << c.skill;
        } else {
            ASSERT_TRUE(j && j->ZhuangbeiList.size() == 1u) << c.zid << " " << c.skill;
            EXPECT_EQ(j->ZhuangbeiList[0]->Zid, c.weapon);
            EXPECT_EQ(j->ZhuangbeiList[0]->Pinzhi, c.quality) << c.zid << " " << c.skill;
        }
        if (c.zid == S::Forging) {
            EXPECT_EQ(CunD::PiDazao, c.skillAfter) << c.skill;
        }
    }
    EXPECT_TRUE(Told("很遗憾，炼器失败"));
    EXPECT_TRUE(Told("恭喜，锻造后领悟一点锻造能力。"));
}

TEST_F(Outcome, TalentPointsForAMonthlyEventByItsMonth) {
    // Points rise in steps of 4 and the rows test where: 12 to 13 and 72 to 73 are crossings, with
    // 8 to 12 and 20 to 24 points. The month is the event's own TimeI, not the current day, which
    // this test never sets.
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
