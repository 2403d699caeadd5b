// Starting events: condition tests and their refusal notices, costs, refusals before the test,
// per-event set-ups that must not pile up, and the fighting sides.
#include <gtest/gtest.h>

#include "data/Ids.h"
#include "data/ZFun.h"
#include "support/Concrete.h"
#include "support/WorldEvents.h"
#include "support/WorldTest.h"
#include "ui/world/OnDuihua.h"

using testsupport::CacheEvent;
using testsupport::Lines;
using testsupport::Seal;
using testsupport::WorldTest;

namespace {
namespace S = ShijianId;

// A test builds an event with CacheEvent, sets its fields by hand and starts it through DoShijian,
// then reads the outcome from the shared state in CunD and LinS, the current event MeShijian, the
// flag IsTiaojianOK and the notice log. The second argument of DoShijian is -1 when no person is
// named; one test passes 57 to choose the opponent. Since the start writes to shared state, a test
// that starts several events has to set back what it compares.
class Runner : public WorldTest {
  protected:
    // The base set-up comes before StartWorld. Medicines 9 and 10 have to be in the tables because
    // tests make them by id with SCYao, and YoumingReturns hands out the same two ids as extra
    // rewards.
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld(R"(
            INSERT INTO Yao2 (Zid, Name, Pinzhi) VALUES (9, '金疮药', 'White'), (10, '回气丹', 'Green');
        )");
    }
    // This reads nothing but the panel's active flag, so a true result does not tell which lines
    // opened. Tests that care about that go on to compare Kind, Text and RenName.
    bool DialogueShown() { return Concrete<OnDuihua>(smf().Duihua)->gameObject()->activeSelf(); }
};

TEST_F(Runner, ConditionRefusalsShowTheirNoticeAndChangeNothing) {
    // Each row sets a single condition on its event, so the notice shows which test refused. The
    // amounts in the texts come from the event's own fields: WPYinliang = 500 gives 需要500银两 and
    // YQYouhaoDu = 10 gives 需要10友好度.
    struct Case {
        const char* what;
        std::function<void(Shijian&)> setup;
        std::string notice;  // empty: refused silently
    } cases[] = {
        {"extra condition", [](Shijian& s) { s.csIsFu = false; }, ""},
        {"attribute", [](Shijian& s) { s.PYQList = {MakeTupleThree(ZERenSX::Daode, true, 50)}; },
         "拜师失败，你的属性未达到要求"},
        {"medicine", [](Shijian& s) { s.WPYao = ZFun::GO().SCYao(9); }, "拜师失败，需求物品不足"},
        {"silver", [](Shijian& s) { s.WPYinliang = 500; }, "拜师失败，需要500银两"},
        {"gold", [](Shijian& s) { s.WPJinyuan = 3; }, "拜师失败，需要3金元"},
        {"friendship without entry",
         [](Shijian& s) {
             // Person 57 is never added in this test and no friendship with 57 is recorded. A
             // missing entry has to refuse like a value that is too low, not pass or fail on the
             // lookup.
             s.YQYouhaoRenI = 57;
             s.YQYouhaoDu = 10;
         },
         "拜师失败，需要10友好度"},
    };
    for (const Case& c : cases) {
        // The event is cached again for each row, so a condition set by one row is not carried
        // into the next. Its name 拜师 matters too, as it opens the refusal notices the rows expect.
        auto sj = CacheEvent(40000, ZEJQType::Yiban, "拜师");
        sj->DuihuaSList = Lines({{1, "来吧"}});
        c.setup(*sj);
        // 100 silver is below the 500 asked and 0 gold is below the 3 asked, so those two rows
        // must fail. A purse still at 100 afterwards shows that a refusal takes no part payment.
        CunD::PYinliang = 100;
        CunD::PJinyuan = 0;
        // Without clearing, a notice left by an earlier row could satisfy Told, and the silent row
        // could not be checked for an empty log.
        smf().TishiLog.clear();
        clock().DoShijian(sj, -1);
        EXPECT_FALSE(clock().IsTiaojianOK) << c.what;
        EXPECT_EQ(CunD::PYinliang, 100) << c.what;
        EXPECT_FALSE(DialogueShown()) << c.what;  // no failure lines: nothing opens
        if (c.notice.empty())
            EXPECT_TRUE(smf().TishiLog.empty()) << c.what;
        else
            EXPECT_TRUE(Told(c.notice)) << c.what;
    }
}

// With no options to choose from, the start itself takes the costs. Both the payment and the first
// spoken line can therefore be checked after one DoShijian call, with no click in between.
TEST_F(Runner, CostsAreTakenBeforeTheDialogueOpensWhenThereAreNoOptions) {
    auto sj = CacheEvent(40001);
    sj->WPYinliang = 50;
    sj->WPYao = ZFun::GO().SCYao(9);
    // The number in front of a line is the speaker's place in SRenList. Speaker 1 is person 57,
    // which gives the Npc kind and the name 张三. In the text <1> becomes 张三 and <0>, the player,
    // becomes 你.
    sj->DuihuaSList = Lines({{1, "<1>见过<0>"}, {0, "嗯"}});
    sj->SRenList = {0, 57};
    AddRen(57, "张三");
    auto y = ZFun::GO().SCYao(9);
    // The event asks for medicine 9 without a count, and the bag holds a stack of three. This
    // tells taking the stack from taking one piece, which would leave two.
    y->Count = 3;
    CunD::BaoguoYaoList = {y};
    CunD::PYinliang = 80;
    clock().DoShijian(sj, -1);
    EXPECT_TRUE(clock().IsTiaojianOK);
    EXPECT_EQ(CunD::PYinliang, 30);
    EXPECT_TRUE(Told("扣除银两50"));
    EXPECT_TRUE(CunD::BaoguoYaoList.empty());  // the whole stack goes
    ASSERT_TRUE(DialogueShown());
    EXPECT_EQ(Concrete<OnDuihua>(smf().Duihua)->Text, "张三见过你");
    EXPECT_EQ(Concrete<OnDuihua>(smf().Duihua)->Kind, ZEDuihuaType::Npc);
    EXPECT_EQ(Concrete<OnDuihua>(smf().Duihua)->RenName, "张三");
}

// The condition is failed by csIsFu alone, and both line lists are filled, so the text proves
// which list was used. Speaker -1 stands for no participant and gives the Pangbai kind, not a
// person's line.
TEST_F(Runner, FailedConditionsShowTheFailureLines) {
    auto sj = CacheEvent(40002);
    sj->csIsFu = false;
    sj->DuihuaSList = Lines({{1, "好"}});
    sj->NoDuihuaSList = Lines({{-1, "你被拒之门外"}});
    clock().DoShijian(sj, -1);
    ASSERT_TRUE(DialogueShown());
    EXPECT_EQ(Concrete<OnDuihua>(smf().Duihua)->Kind, ZEDuihuaType::Pangbai);
    EXPECT_EQ(Concrete<OnDuihua>(smf().Duihua)->Text, "你被拒之门外");
}

// Here DoShijian gives up before it makes the new event current, so MeShijian must still be 40003
// after each attempt. That differs from a failed condition test, where the new event has already
// become current and IsTiaojianOK is false.
TEST_F(Runner, RefusalsBeforeTheTestKeepTheCurrentEvent) {
    auto before = CacheEvent(40003);
    clock().DoShijian(before, -1);
    // This is an ASSERT because the later checks compare with 40003. If this first start had not
    // taken hold, they would prove nothing about the refusals.
    ASSERT_EQ(clock().MeShijian->Zid, 40003);

    LinS::DD().MenpaiFightZE = ZEMenpai::Emei;  // no such sect in the world
    clock().DoShijian(CacheEvent(S::SectRaid, ZEJQType::Guding), -1);
    EXPECT_EQ(clock().MeShijian->Zid, 40003);

    AddMenpai(ZEMenpai::Emei);
    // Now the sect exists, so the earlier reason for refusal is gone. Being in YueJHMenpaiL marks
    // it as attacked this month, which is what stops the full attack.
    CunD::YueJHMenpaiL = {ZEMenpai::Emei};
    clock().DoShijian(CacheEvent(S::FullAttack, ZEJQType::Guding), -1);
    EXPECT_TRUE(Told("阁下请手下留情，下月再来吧。"));
    EXPECT_EQ(clock().MeShijian->Zid, 40003);

    CunD::JHTime = 100;  // chapter 1
    clock().DoShijian(CacheEvent(S::EscortStart, ZEJQType::Guding), -1);
    EXPECT_TRUE(Told("第二章 开启运镖"));
    clock().DoShijian(CacheEvent(S::IntelDelivery, ZEJQType::Guding), -1);  // no errand running
    EXPECT_EQ(clock().MeShijian->Zid, 40003);
}

// The order inside the start is what counts here: the raid becomes current, the target goes into
// the month's list, and the condition is tested after that. No outcome method is called, so the
// entry in YueJHMenpaiL can come from nowhere but the start.
TEST_F(Runner, ARaidThatFailsItsConditionsHasUsedUpTheTargetForTheMonth) {
    AddMenpai(ZEMenpai::Emei);
    player().Menpai = ZEMenpai::Wudang;  // not the player's own sect: the raid is refused
    LinS::DD().MenpaiFightZE = ZEMenpai::Emei;
    auto sj = CacheEvent(S::SectRaid, ZEJQType::Guding);
    clock().DoShijian(sj, -1);
    EXPECT_EQ(clock().MeShijian->Zid, S::SectRaid);
    EXPECT_FALSE(clock().IsTiaojianOK);
    EXPECT_EQ(CunD::YueJHMenpaiL, (std::vector<ZEMenpai>{ZEMenpai::Emei}));
}

TEST_F(Runner, StartingAnEventAgainNeverAddsItsExtraRewardsTwice) {
    auto sj = CacheEvent(S::YoumingReturns, ZEJQType::Zhu);
    sj->ZhengYaoList = {ZFun::GO().SCYao(10)};
    // The seal has to come after ZhengYaoList is filled, so that medicine 10 belongs to the state
    // a new start goes back to.
    Seal(sj);
    clock().DoShijian(sj, -1);
    clock().DoShijian(sj, -1);
    std::vector<int> ids;
    for (auto& y : sj->ZhengYaoList) ids.push_back(y->Zid);
    // The event's own 10 comes first, then the added 9, 9 and 10. If the second start added to the
    // result of the first, the list would hold 1 + 3 + 3 = 7 entries.
    EXPECT_EQ(ids, (std::vector<int>{10, 9, 9, 10}));
    EXPECT_TRUE(sj->FuIsDie);
}

TEST_F(Runner, ANamedPersonIsTheOnlyOpponent) {
    AddRen(57, "甲");
    AddRen(58, "乙");
    auto sj = CacheEvent(40004);
    // Person 58 is set as the event's opponent so that there is something to override. Naming 57
    // in DoShijian must replace 58, not join it, and must also make 57 participant 1.
    sj->DZDZidList = {58};
    clock().DoShijian(sj, 57);
    EXPECT_EQ(sj->SRenList, (std::vector<int>{0, 57}));
    ASSERT_EQ(sj->DZhandouRenList.size(), 1u);
    EXPECT_EQ(sj->DZhandouRenList[0]->Zid, 57);
    ASSERT_EQ(sj->PZhandouRenList.size(), 1u);
    EXPECT_EQ(sj->PZhandouRenList[0]->Zid, 0);
}

TEST_F(Runner, AFullAttackFightsTheTenStrongestAndLeavesTheSectSorted) {
    std::vector<int> ids;
    for (int i = 0; i < 14; ++i) {
        // (i * 7) % 14 is 0 for even i and 7 for odd i, so seven members have level 5 and seven
        // have level 12, in alternation. The ten strongest are all seven of level 12 and three of
        // level 5.
        AddRen(100 + i, "弟子", 5 + (i * 7) % 14);
        ids.push_back(100 + i);
    }
    DMenpai& emei = AddMenpai(ZEMenpai::Emei, ids);
    auto own = std::make_shared<DMenpai>();
    own->ZEMenpai = ZEMenpai::Player;
    CunD::MenpaiDic.Set(ZEMenpai::Player, own);
    // The attack passes its condition when the player belongs to the sect under ZEMenpai::Player.
    // With another sect, such as Wudang in the raid test above, it is refused.
    player().Menpai = ZEMenpai::Player;
    LinS::DD().MenpaiFightZE = ZEMenpai::Emei;
    auto sj = CacheEvent(S::FullAttack, ZEJQType::Guding);
    sj->IsDantiao = false;
    clock().DoShijian(sj, -1);
    ASSERT_EQ(sj->DZhandouRenList.size(), 10u);
    for (size_t i = 1; i < emei.RenList.size(); ++i)
        EXPECT_GE(emei.RenList[i - 1]->Level, emei.RenList[i]->Level);
    // Many members share a level, so the ids chosen among equals are not fixed. The check compares
    // levels: the last fighter must be as strong as the tenth member of the sorted list, level 5
    // here.
    EXPECT_EQ(sj->DZhandouRenList.back()->Level, emei.RenList[9]->Level);
    EXPECT_TRUE(LinS::DD().IsMenpaiFight);
    EXPECT_TRUE(LinS::DD().IsFightHard);
    EXPECT_TRUE(clock().IsTiaojianOK);
}

TEST_F(Runner, TheDuelWithoutCandidatesFightsTheCappedShadowOfThePlayer) {
    // No person is added, so there is nobody to pick as opponent. Five adventures would give a
    // ratio of 2.05 and a shadow with 20500 experience; the cap holds it to 2.0 x 10000.
    player().Exp = 10000;
    CunD::QiyuCount = 5;
    auto sj = CacheEvent(S::TreasureFurnace, ZEJQType::Guding);
    clock().DoShijian(sj, -1);
    ASSERT_EQ(sj->DZhandouRenList.size(), 1u);
    EXPECT_EQ(sj->DZhandouRenList[0]->Name, "影·玩家");
    EXPECT_EQ(sj->DZhandouRenList[0]->Exp, 20000);  // ratio 2.0, not 2.05
    EXPECT_EQ(sj->ZDChufaType, ZETaskZDChufaType::JieshuDH);
}

TEST_F(Runner, TheMastersTestNeedsFriendship100WithTheHead) {
    AddRen(57, "师父", 40);
    DMenpai& wd = AddMenpai(ZEMenpai::Wudang, {0, 57});
    wd.Zhangmen = 57;
    player().Menpai = ZEMenpai::Wudang;
    auto sj = CacheEvent(S::MastersTest, ZEJQType::Zhu);
    sj->NoDuihuaSList = Lines({{1, "你还差得远"}});
    sj->XiaoguoList = {"师父打量着你"};
    // 99 and 100 lie on the two sides of the limit. The same event object is started both times,
    // so the second start must also turn csIsFu, left false by the first, back to true.
    CunD::PYouhaoDic.Set(57, 99);
    clock().DoShijian(sj, -1);
    EXPECT_FALSE(sj->csIsFu);
    EXPECT_FALSE(clock().IsTiaojianOK);
    EXPECT_TRUE(sj->ZhengMijiList.empty());
    EXPECT_TRUE(clock().JuanzhouOB->activeSelf());  // the scroll opens before the failure lines
    CunD::PYouhaoDic.Set(57, 100);
    clock().DoShijian(sj, -1);
    EXPECT_TRUE(sj->csIsFu);
    ASSERT_EQ(sj->DZhandouRenList.size(), 1u);
    EXPECT_EQ(sj->DZhandouRenList[0]->Zid, 57);
}

TEST_F(Runner, TheBattleLeavesThePartyListWhetherOrNotThePartyIsTheSide) {
    struct Case {
        int zid;
        std::vector<int> side;
        size_t partyLeft;
    } cases[] = {
        {40005, {0, 57}, 2},               // the party fights on a list of the battle's own
        {S::YoumingReturns, {0, 169}, 2},  // the event's own side: the party list is left alone
    };
    AddRen(57, "同伴");
    AddRen(169, "侠士");
    CunD::PDuiyouZidList = {57};
    for (const Case& c : cases) {
        auto sj = CacheEvent(c.zid, ZEJQType::Zhu);
        sj->IsDantiao = false;
        // With this trigger the battle waits for the end of the dialogue. The event has a single
        // line, so one JieshouDuihuaNext call ends the talk and begins the fight.
        sj->ZDChufaType = ZETaskZDChufaType::JieshuDH;
        sj->DuihuaSList = Lines({{0, "走"}});
        clock().DoShijian(sj, -1);
        clock().JieshouDuihuaNext();
        std::vector<int> side;
        for (const auto& r : LinS::DD().PRenList) side.push_back(r->Zid);
        EXPECT_EQ(side, c.side) << c.zid;
        // The party list holds the player and person 57, so it must stay at two. If the battle
        // worked on that same list, it could drop people from the party; PRenList is therefore
        // compared separately from PDuiwuList.
        EXPECT_EQ(LinS::DD().PDuiwuList.size(), c.partyLeft) << c.zid;
        EXPECT_TRUE(sj->PZhandouRenList.empty()) << c.zid;
    }
}

TEST_F(Runner, PlotSetUpsNameTheirPersonsSidesAndScenes) {
    // The set-ups refer to these persons by fixed ids, so they must be in the world before an
    // event starts. Person 57 is added apart because two contests and joining the sect look for
    // the head of Wudang.
    for (int id : {169, 149, 148, 152, 121, 120, 119}) AddRen(id, "人" + std::to_string(id));
    AddRen(57, "掌门");
    DMenpai& wd = AddMenpai(ZEMenpai::Wudang, {0, 57});
    wd.Zhangmen = 57;
    const std::string home = ZFun::GO().GetMenpaiSceneNameFromZE(ZEMenpai::Wudang);
    auto ids = [](const std::vector<Sp<DRen>>& side) {
        std::vector<int> out;
        for (const auto& r : side) out.push_back(r->Zid);
        return out;
    };
    // The expected orders are part of the check, as in 121, 120, 119 for the last battle. An empty
    // dSide fits the summons, which has the player as its sole participant, so no participant 1
    // can stand in.
    struct Case {
        int zid;
        std::vector<int> ren, pSide, dSide;
        std::string toScene;
        bool jiaoxue, fuIsDie;
    } cases[] = {
        {S::SectSummons, {0}, {0}, {}, home, false, false},
        {S::SectContest, {0, 57}, {0}, {57}, "", false, false},
        {S::Opening, {0, 169, 149}, {169}, {149}, "", true, false},
        {S::JoinSect, {0, 169, 57, 148}, {0}, {169}, home, false, false},
        {S::SectContestStory, {0, 57}, {0}, {57}, "", false, false},
        {S::LastBattle, {0, 152}, {0, 152}, {121, 120, 119}, "", false, true},
    };
    for (const Case& c : cases) {
        auto sj = CacheEvent(c.zid, ZEJQType::Zhu);
        clock().DoShijian(sj, -1);
        EXPECT_EQ(sj->SRenList, c.ren) << c.zid;
        EXPECT_EQ(ids(sj->PZhandouRenList), c.pSide) << c.zid;
        EXPECT_EQ(ids(sj->DZhandouRenList), c.dSide) << c.zid;  // else participant 1 stands in
        EXPECT_EQ(sj->ToScene, c.toScene) << c.zid;
        // The opening sets this flag, and the rows after it expect false. A start must therefore
        // clear it, or later fights would still count as the tutorial.
        EXPECT_EQ(LinS::DD().IsFirstJiaoxue, c.jiaoxue) << c.zid;
        EXPECT_EQ(sj->FuIsDie, c.fuIsDie) << c.zid;
    }
    EXPECT_TRUE(CunD::RenDic.At(169)->IsPlayer);  // the hero fights the tutorial in the player's place
    EXPECT_EQ(CunD::TaskXiaojiaoYue, ZFun::GO().GetAllYue());

    // the player's own shadow, and insight only, for the trial of self
    auto self = CacheEvent(S::InnerDemon, ZEJQType::Guding);
    // A reward of 9 experience is put in to show that it is replaced and not added to. What
    // remains is a single change of 3 to Xiuliandian, and the shadow has 600 experience, 0.6 of
    // the player's 1000.
    self->ZhengRenGaiList = {MakeTupleThree(0, ZERenSX::Exp, 9)};
    player().Exp = 1000;
    clock().DoShijian(self, -1);
    ASSERT_EQ(self->DZhandouRenList.size(), 1u);
    EXPECT_EQ(self->DZhandouRenList[0]->Exp, 600);
    ASSERT_EQ(self->ZhengRenGaiList.size(), 1u);
    EXPECT_EQ(self->ZhengRenGaiList[0]->Second, ZERenSX::Xiuliandian);
    EXPECT_EQ(self->ZhengRenGaiList[0]->Third, 3);
}

TEST_F(Runner, TheChallengeFightGrowsWithTheMonthAndItsLevelStopsAt40) {
    for (int i = 0; i < 5; ++i) AddRen(100 + i, "近", 25);  // inside 25..47 only when the level is 40, not 42
    for (int i = 0; i < 5; ++i) AddRen(200 + i, "远", 48);  // inside only were the level 42
    CunD::Yue3TiaozhanL.assign(12, 1);                      // 2 x 12 + 18 = 42, held to 40
    struct Case {
        int month;
        // Month 36 draws no number: three foes are fixed and its rolls are three picks. From month
        // 37 the first roll is the number, so {4, 0, 1, 2, 3} means four foes and then their four
        // picks. A roll too many or too few would shift the meaning of those that follow.
        std::initializer_list<int> rolls;  // the number drawn when it is drawn, then the picks
        size_t foes;
    } cases[] = {{36, {0, 1, 2}, 3}, {37, {4, 0, 1, 2, 3}, 4}, {61, {5, 0, 1, 2, 3, 4}, 5}};
    for (const Case& c : cases) {
        auto sj = CacheEvent(S::ChallengeFight, ZEJQType::Zhu);
        // Months have 30 days and are counted from 1, so month 36 starts on day 1050, month 37 on
        // day 1080 and month 61 on day 1800. The last two are exactly three and five years of 360
        // days.
        CunD::JHTime = (c.month - 1) * 30;
        rng->Ints(c.rolls);
        clock().DoShijian(sj, -1);
        ASSERT_EQ(sj->DZhandouRenList.size(), c.foes) << "month " << c.month;
        for (const auto& r : sj->DZhandouRenList) EXPECT_EQ(r->Level, 25) << "month " << c.month;
        EXPECT_EQ(sj->SRenList.size(), 2u);
        EXPECT_EQ(sj->SRenList[1], sj->DZhandouRenList[0]->Zid);
        EXPECT_FALSE(sj->IsDantiao);
        EXPECT_TRUE(sj->FuIsDie);
        EXPECT_EQ(sj->ZDChufaType, ZETaskZDChufaType::JieshuDH);
        ASSERT_EQ(sj->ZhengMenpaiGaiList.size(), 5u);
        EXPECT_EQ(sj->ZhengMenpaiGaiList[0]->Second, ZEMenpaiSX::Shengwang);
        EXPECT_EQ(sj->ZhengMenpaiGaiList[0]->Third, 10);
    }
    // fewer than two to fight: the start stops before its test, silently
    auto before = CacheEvent(40007);
    clock().DoShijian(before, -1);
    // Persons 101 to 104 are removed, leaving 100 as the one candidate in range. The five of level
    // 48 stay outside it, so they cannot fill the gap.
    for (int i = 1; i < 5; ++i) CunD::RenDic.Remove(100 + i);
    clock().DoShijian(CacheEvent(S::ChallengeFight, ZEJQType::Zhu), -1);
    EXPECT_EQ(clock().MeShijian, before);
}

}  // namespace
