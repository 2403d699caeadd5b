// Story, sect and crafting steps of a success: founding the player's sect with its outposts,
// the sect contest, the tournaments at a scroll's end, and making medicine and weapons.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/Ids.h"
#include "scenes/Xuanfu.h"
#include "support/Concrete.h"
#include "support/WorldEvents.h"
#include "support/WorldTest.h"
#include "ui/world/YanshiCS.h"
#include "world/Jieguo.h"
#include "world/OnJieguo.h"

using testsupport::CacheEvent;
using testsupport::WorldTest;

namespace {
namespace S = ShijianId;

// Tests either jump straight to an event's success through Succeed or let the clock run the event
// through DoShijian, so that its conditions, dialogue and waiting time take part as well.
class Story : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The four Wudang skills differ only in id, name and grade, so the exchange test can tell
        // by grade alone which of them are offered.
        StartWorld(R"(
            INSERT INTO Yao2 (Zid, Name, Pinzhi) VALUES (1, '一', 'White'), (2, '二', 'White'), (3, '三', 'White'),
                (4, '四', 'White'), (5, '五', 'White'), (6, '六', 'White'), (7, '七', 'White'), (8, '八', 'White');
            INSERT INTO Jineng (Zid, Menpai, Name, Type, Pinzhi, Zhaoshi) VALUES
                (253, 'None', '通用一', 'Quan', 'Green', 'Gang'), (216, 'None', '通用二', 'Quan', 'Cyan', 'Gang'),
                (501, 'Wudang', '武当黄', 'Jian', 'Yellow', 'Rou'), (502, 'Wudang', '武当橙', 'Jian', 'Orange', 'Rou'),
                (503, 'Wudang', '武当红', 'Jian', 'Red', 'Rou'), (504, 'Wudang', '武当紫', 'Jian', 'Purple', 'Rou');
        )");
    }
    // An event already in PreShijianDic is reused with whatever the test set on it, and kind is
    // then ignored; only an id not found there is cached anew with kind.
    void Succeed(int zid, ZEJQType kind = ZEJQType::Guding) {
        Sp<Shijian> sj =
            LinS::DD().PreShijianDic.Find(zid) ? LinS::DD().PreShijianDic.At(zid) : CacheEvent(zid, kind);
        // The event and its fulfilled condition are set by hand, because JieguoZheng is called
        // without the start that would normally settle them.
        clock().MeShijian = sj;
        clock().IsTiaojianOK = true;
        clock().JieguoZheng();
    }
    Xuanfu& hud() { return *Concrete<Xuanfu>(smf().Xuanfu); }
};

TEST_F(Story, FoundingTheSectHandsTheOutpostToTheNextGarrisonMember) {
    AddRen(57);
    auto qy = std::make_shared<DQYDian>();
    qy->Zid = 3;
    qy->Menpai = ZEMenpai::Wudang;
    qy->TaishouZid = 0;
    // The player, id 0, governs this outpost beside 57. Founding a sect takes him out of the
    // garrison, so 57 must be left as the only member and become the governor.
    qy->ChengyuanList = {0, 57};
    CunD::QYDic.Set(3, qy);
    AddRen(203);
    // 203 has to turn up again beside the player in the garrison of the new outpost 12.
    CunD::PDuiyouZidList = {203};  // one of the two companions travels along
    // The founding ends with this event as the current one, so it is cached before the success
    // runs.
    CacheEvent(S::NewSectMountain, ZEJQType::Zhu);
    Succeed(S::FoundSect, ZEJQType::Zhu);
    EXPECT_EQ(player().Menpai, ZEMenpai::Player);
    EXPECT_TRUE(player().IsZhangmen);
    EXPECT_TRUE(CunD::MenpaiDic.ContainsKey(ZEMenpai::Player));
    EXPECT_EQ(qy->TaishouZid, 57);
    EXPECT_EQ(qy->ChengyuanList, (std::vector<int>{57}));
    ASSERT_TRUE(CunD::QYDic.ContainsKey(12));
    EXPECT_EQ(CunD::QYDic.At(12)->Name, "竹海");
    EXPECT_EQ(CunD::QYDic.At(12)->ChengyuanList, (std::vector<int>{0, 203}));
    EXPECT_EQ(CunD::QYDic.At(12)->Menpai, ZEMenpai::Player);
    EXPECT_EQ(clock().MeShijian->Zid, S::NewSectMountain);
}

TEST_F(Story, TheSectContestTakesAtMost19Members) {
    std::vector<int> ids = {0};
    // Ids 100 to 125 join the player, so the sect has 27 members, and the last one added becomes
    // its head below.
    for (int i = 0; i < 26; ++i) {
        AddRen(100 + i);
        ids.push_back(100 + i);
    }
    DMenpai& wd = AddMenpai(ZEMenpai::Wudang, ids);
    wd.Zhangmen = 125;  // one of the 26 heads the sect: 25 take part
    player().Menpai = ZEMenpai::Wudang;
    CacheEvent(S::SectContest, ZEJQType::Zhu);
    Succeed(S::SectContestStory, ZEJQType::Zhu);  // starts the contest, whose step runs at once
    EXPECT_EQ(clock().MeShijian->Zid, S::SectContest);
    EXPECT_EQ(hud().ShowLeitaiCount, 1);
    EXPECT_TRUE(hud().LeitaiIsShouye);
    // Without the player and the head 25 candidates remain, more than the 19 places, so this
    // checks the cap and not merely the size of the sect.
    EXPECT_EQ(hud().LeitaiRenList.size(), 19u);
    for (int id : hud().LeitaiRenList) {
        EXPECT_NE(id, 0);
        EXPECT_NE(id, 125);
    }
}

TEST_F(Story, InTheOwnSectTheContestIsTheTeachingMeeting) {
    AddMenpai(ZEMenpai::Player, {0});
    player().Menpai = ZEMenpai::Player;
    CunD::JHTime = 365;  // not day 3 or 4, when interludes show nothing
    // The event is the same one as in the contest above; only the player's sect differs, and that
    // turns it into the overlay instead of a fight list.
    Succeed(S::SectContest, ZEJQType::Zhu);
    // the conference is held as the overlay starts; the overlay then runs its 10 s
    EXPECT_EQ(Concrete<YanshiCS>(smf().YanshiCS)->ShouyeCount, 1);
    EXPECT_TRUE(Concrete<YanshiCS>(smf().YanshiCS)->YanshiWanL.empty());
    EXPECT_TRUE(Concrete<YanshiCS>(smf().YanshiCS)->IsRunning);
    Seconds(10.2f);
    EXPECT_FALSE(Concrete<YanshiCS>(smf().YanshiCS)->IsRunning);
}

// The first roll decides whether the medicine succeeds and the third whether something is learnt.
// With a skill of 5 a roll of 29 succeeds and 30 fails; with 90 a third roll of 4 teaches and 5
// does not, while with 100 not even 0 teaches. A failure lists one roll, since no further ones are
// drawn for the making.
TEST_F(Story, MakingMedicineByTheMedicineSkill) {
    struct Case {
        int yiliao;
        std::initializer_list<int> rolls;
        bool made, learnt;
    } cases[] = {{90, {99, 1, 4}, true, true}, {90, {99, 1, 5}, true, false}, {100, {0, 1, 0}, true, false},
                 {5, {29, 1, 99}, true, true}, {5, {30}, false, false},       {40, {49, 1, 20}, true, false}};
    for (const auto& c : cases) {
        // Base and current value are set together, so the step works with the case's skill
        // whichever of the two it reads.
        player().BaseYiliao = player().Yiliao = c.yiliao;
        rng->Ints(c.rolls);
        rng->Ints({99});  // the adventure roll at the end
        smf().TishiLog.clear();
        Succeed(S::MakeMedicine);
        Sp<Jieguo> j = smf().Jieguo->MeJieguo;
        // After a failure there may be no result at all. shown is false then, and the short
        // circuits in the checks below keep j from being dereferenced.
        bool shown = smf().Jieguo->gameObject()->activeSelf() && j;
        EXPECT_EQ(shown && !j->YaoList.empty(), c.made) << c.yiliao;
        EXPECT_EQ(shown && !j->RenSXList.empty(), c.learnt) << c.yiliao;
        if (!c.made) {
            EXPECT_TRUE(Told("很遗憾，炼丹失败"));
        }
        smf().Jieguo->BtnConfirm();
        // Dropping the result keeps a later failing case from finding the medicine of an earlier
        // success.
        smf().Jieguo->MeJieguo = nullptr;
    }
}

TEST_F(Story, TheMidYearTournamentDrawsOneMemberOfEachOtherSect) {
    // Emei has a near and a far member, so the choice by level shows in 57 being drawn and not 58.
    // Huashan has 59 alone, who is drawn at level 3. The player's own sect sends nobody.
    AddRen(57, "近", 14);
    AddRen(58, "远", 40);
    AddRen(59, "别派", 3);
    AddMenpai(ZEMenpai::Emei, {57, 58});
    AddMenpai(ZEMenpai::Huashan, {59});
    AddMenpai(ZEMenpai::Wudang, {0});
    player().Menpai = ZEMenpai::Wudang;
    player().Level = 10;  // L = 14: 57 is near, 58 is not
    auto sj = CacheEvent(S::MidYearContest, ZEJQType::Zhu);
    sj->XiaoguoList = {"比武大会开始了"};
    clock().DoShijian(sj, -1);
    // The contest opens only after the outcome text has had its time on screen, so the clock must
    // run on before the checks.
    Seconds(8);
    EXPECT_EQ(hud().ShowLeitaiCount, 1);
    std::vector<int> got = hud().LeitaiRenList;
    // Sorting makes the check independent of the order in which the sects are gone through.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<int>{57, 59}));
    EXPECT_FALSE(hud().LeitaiIsShouye);
}

TEST_F(Story, TakingInADiscipleUpToForty) {
    DMenpai& own = AddMenpai(ZEMenpai::Player, {0});
    player().Menpai = ZEMenpai::Player;
    player().IsZhangmen = true;
    auto qy = std::make_shared<DQYDian>();
    qy->Menpai = ZEMenpai::Player;
    CunD::QYDic.Set(12, qy);
    auto sj = CacheEvent(S::Recruit, ZEJQType::Guding);
    sj->DuihuaSList = testsupport::Lines({{1, "弟子拜见掌门"}});
    // The player is the first member and the loop adds 39, which makes 40. Only RenList grows, not
    // RenZidList, so it is RenList that the limit has to be measured by.
    for (int i = 1; i < 40; ++i) own.RenList.push_back(std::make_shared<DRen>());  // 40 members
    auto nr = std::make_shared<DRen>();
    nr->Zid = 777;
    nr->Name = "新人";
    nr->IsNewRen = true;
    LinS::DD().NewRen = nr;
    clock().DoShijian(sj, -1);
    EXPECT_TRUE(Told("门派弟子人数已达上限四十"));
    EXPECT_FALSE(clock().IsTiaojianOK);
    // A refused candidate must not be registered, or he would exist in the world without belonging
    // to a sect.
    EXPECT_FALSE(CunD::RenDic.ContainsKey(777));

    own.RenList.pop_back();  // 39: room for one more
    // The same event is started again, so its condition is judged afresh and the earlier refusal
    // does not stick.
    clock().DoShijian(sj, -1);
    EXPECT_TRUE(clock().IsTiaojianOK);
    // Once accepted, the newcomer is registered and takes part in the dialogue, but he joins the
    // sect only when that dialogue ends.
    EXPECT_EQ(sj->SRenList, (std::vector<int>{0, 777}));
    EXPECT_TRUE(CunD::RenDic.ContainsKey(777));
    clock().JieshouDuihuaNext();  // the dialogue's end is the success
    EXPECT_EQ(nr->Menpai, ZEMenpai::Player);
    EXPECT_FALSE(nr->IsNewRen);
    EXPECT_EQ(own.RenList.back(), nr);
    EXPECT_EQ(own.RenZidList.back(), 777);
    EXPECT_EQ(CunD::PYouhaoDic.At(777), 52);
    EXPECT_TRUE(Told("新人加入门派。（门派人数上限四十）"));
    EXPECT_EQ(qy->ChengyuanList, (std::vector<int>{777}));  // posted to the sect's first outpost
    // The candidate has been used up, so the next recruiting must not offer the same person again.
    EXPECT_NE(LinS::DD().NewRen, nr);
}

TEST_F(Story, SectAffairsAndTrips) {
    AddRen(57, "掌门");
    DMenpai& wd = AddMenpai(ZEMenpai::Wudang, {0, 57});
    wd.Zhangmen = 57;
    for (int id : {501, 502, 503, 504}) wd.JinengList.push_back(LinS::DD().PreJinengDic.At(id));
    player().Menpai = ZEMenpai::Wudang;
    struct Case {
        int zid;
        ZEJQType kind;
        int days;
        const char* scene;                 // loaded by the success; empty: none
        std::initializer_list<int> rolls;  // the step's own draws, then the adventure roll
    } cases[] = {
        {S::SectSkillExchange, ZEJQType::Guding, 0, "", {99}},
        {S::DefendSectName, ZEJQType::Yiban, 2, "", {20, 99}},
        {S::EscortLibrary, ZEJQType::Guding, 0, "", {999, 0, 99}},
        // a trip costs its day even as a plot step
        {S::TripToTianshan, ZEJQType::Zhu, 1, "CJTianshan", {99}},
        {S::ReturnToLongmen, ZEJQType::Guding, 1, "CJLongmenkz", {99}},
    };
    for (const Case& c : cases) {
        // The day, the scene log and the contribution are reset for each case, so what is checked
        // afterwards comes from that case alone.
        CunD::JHTime = 400;
        smf().SceneLoadLog.clear();
        CunD::PMengong = 0;
        rng->Ints(c.rolls);
        Succeed(c.zid, c.kind);
        EXPECT_EQ(CunD::JHTime - 400, c.days) << c.zid;
        if (*c.scene) {
            ASSERT_EQ(smf().SceneLoadLog.size(), 1u) << c.zid;
            EXPECT_EQ(smf().SceneLoadLog[0], c.scene);
        } else {
            EXPECT_TRUE(smf().SceneLoadLog.empty()) << c.zid;
        }
        if (c.zid == S::DefendSectName) {
            // The first scripted roll, 20, is itself the contribution gained; the 99 after it goes
            // to the adventure roll.
            EXPECT_EQ(CunD::PMengong, 20);  // only while the player has no sect of his own
            EXPECT_TRUE(JLTold("维护了门派声誉，获得门派贡献20"));
        }
    }
    // the exchange offers the ten common skills the database holds, then the sect's own
    // below Orange
    std::vector<int> offered;
    // The list was filled by the first case and is still there, as none of the later cases
    // replaces it.
    for (const auto& j : hud().JinengListBuy) offered.push_back(j->Zid);
    // Yellow 501 and Purple 504 are offered, while Orange 502 and Red 503 are held back. Of the
    // common skills only 253 and 216 were put into the database.
    EXPECT_EQ(offered, (std::vector<int>{253, 216, 501, 504}));
    EXPECT_EQ(hud().JinengListBuy[0]->Level, 1);

    AddMenpai(ZEMenpai::Player, {0});
    CunD::PMengong = 0;
    Succeed(S::DefendSectName, ZEJQType::Yiban);
    EXPECT_EQ(CunD::PMengong, 0);
    player().Menpai = ZEMenpai::Player;
    // The list still holds the four skills from before, so it is emptied first; staying empty then
    // shows that the exchange offers nothing in the player's own sect.
    hud().JinengListBuy.clear();
    Succeed(S::SectSkillExchange);
    EXPECT_TRUE(hud().JinengListBuy.empty());
}

TEST_F(Story, TheCompanionPanelAndTheUnfinishedOutcome) {
    CunD::IsErHuobanOK = false;
    Succeed(S::ChildhoodCompanion, ZEJQType::Zhu);
    EXPECT_EQ(hud().ShowErHuobanCount, 1);
    // With the flag set the event succeeds without opening the panel a second time, so the count
    // stays at 1.
    CunD::IsErHuobanOK = true;
    Succeed(S::ChildhoodCompanion, ZEJQType::Zhu);
    EXPECT_EQ(hud().ShowErHuobanCount, 1);

    auto sj = CacheEvent(40060, ZEJQType::Zhu);
    sj->ToScene = "CJXiangyang";
    // Had this change been applied, the player's Daode would be 5 at the end instead of 0.
    sj->WeiRenGaiList = {MakeTupleThree(0, ZERenSX::Daode, 5)};
    clock().MeShijian = sj;
    // Movement is blocked beforehand, so the check proves that the unfinished outcome gives it
    // back.
    LinS::DD().IsCanMove = false;
    smf().SceneLoadLog.clear();
    clock().JieguoWei();
    EXPECT_TRUE(LinS::DD().IsCanMove);
    EXPECT_EQ(smf().SceneLoadLog, (std::vector<std::string>{"CJXiangyang"}));
    EXPECT_EQ(player().Daode, 0);  // the unfinished changes are not applied
}

TEST_F(Story, TheSectsReturnHomeLoadsNoSceneAtTheClose) {
    AddMenpai(ZEMenpai::Player, {0});
    auto sj = CacheEvent(S::JoinSect, ZEJQType::Zhu);
    sj->ToScene = "CJWudang";
    clock().MeShijian = sj;
    smf().SceneLoadLog.clear();
    clock().CloseXiaoguo(false);
    EXPECT_TRUE(smf().SceneLoadLog.empty());
    // This event has the same target scene in the same world and differs in its id, which shows
    // that the exception belongs to the joining event.
    auto other = CacheEvent(40061, ZEJQType::Zhu);
    other->ToScene = "CJWudang";
    clock().MeShijian = other;
    clock().CloseXiaoguo(true);  // before a fight: no scene either
    EXPECT_TRUE(smf().SceneLoadLog.empty());
    // The ordinary close of the same event does load the scene, so the empty log before it was due
    // to the fight flag alone.
    clock().CloseXiaoguo(false);
    EXPECT_EQ(smf().SceneLoadLog, (std::vector<std::string>{"CJWudang"}));
}

TEST_F(Story, TheYearEndTournamentIsForAFoundedSect) {
    for (ZEMenpai mp : {ZEMenpai::Wudang, ZEMenpai::Emei}) AddMenpai(mp);
    auto sj = CacheEvent(S::YearEndContest, ZEJQType::Zhu);
    sj->XiaoguoList = {"年终大比"};
    clock().DoShijian(sj, -1);
    Seconds(8);
    EXPECT_EQ(hud().ShowLeitaiCount, 0);  // without the player's own sect nothing opens
    AddMenpai(ZEMenpai::Player, {0});
    // The same event is run again after the sect has been added, so nothing but the founding
    // explains the different result.
    clock().DoShijian(sj, -1);
    Seconds(8);
    EXPECT_EQ(hud().ShowLeitaiCount, 1);
    std::vector<ZEMenpai> got = hud().LeitaiMenpaiList;
    std::sort(got.begin(), got.end());
    // The player's own sect is not listed among the opponents. The expected order is that of the
    // enum values, because the list was sorted.
    EXPECT_EQ(got, (std::vector<ZEMenpai>{ZEMenpai::Wudang, ZEMenpai::Emei}));
}

}  // namespace
