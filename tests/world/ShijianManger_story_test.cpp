// Story, sect and crafting steps of a success: founding the player's sect with its outposts,
// the sect contest, the tournaments at a scroll's end, and making medicine and weapons.
#include <gtest/gtest.h>

#include "scenes/Xuanfu.h"
#include "support/WorldEvents.h"
#include "support/WorldTest.h"
#include "ui/world/YanshiCS.h"
#include "world/Jieguo.h"
#include "world/OnJieguo.h"

using testsupport::CacheEvent;
using testsupport::WorldTest;

namespace {

class Story : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld(R"(
            INSERT INTO Yao2 (Zid, Name, Pinzhi) VALUES (1, '一', 'White'), (2, '二', 'White'), (3, '三', 'White'),
                (4, '四', 'White'), (5, '五', 'White'), (6, '六', 'White'), (7, '七', 'White'), (8, '八', 'White');
        )");
    }
    void Succeed(int zid, ZEJQType kind = ZEJQType::Guding) {
        Sp<Shijian> sj =
            LinS::DD().PreShijianDic.Find(zid) ? LinS::DD().PreShijianDic.At(zid) : CacheEvent(zid, kind);
        clock().MeShijian = sj;
        clock().IsTiaojianOK = true;
        clock().JieguoZheng();
    }
    Xuanfu& hud() { return *smf().Xuanfu; }
};

TEST_F(Story, FoundingTheSectHandsTheOutpostToTheNextGarrisonMember) {
    AddRen(57);
    auto qy = std::make_shared<DQYDian>();
    qy->Zid = 3;
    qy->Menpai = ZEMenpai::Wudang;
    qy->TaishouZid = 0;
    qy->ChengyuanList = {0, 57};
    CunD::QYDic.Set(3, qy);
    CacheEvent(12312, ZEJQType::Zhu);
    Succeed(12311, ZEJQType::Zhu);
    EXPECT_EQ(player().Menpai, ZEMenpai::Player);
    EXPECT_TRUE(player().IsZhangmen);
    EXPECT_TRUE(CunD::MenpaiDic.ContainsKey(ZEMenpai::Player));
    EXPECT_EQ(qy->TaishouZid, 57);
    EXPECT_EQ(qy->ChengyuanList, (std::vector<int>{57}));
    ASSERT_TRUE(CunD::QYDic.ContainsKey(12));
    EXPECT_EQ(CunD::QYDic.At(12)->Name, "竹海");
    EXPECT_EQ(CunD::QYDic.At(12)->ChengyuanList, (std::vector<int>{0}));
    EXPECT_EQ(clock().MeShijian->Zid, 12312);
}

TEST_F(Story, TheSectContestTakesAtMost19Members) {
    std::vector<int> ids = {0};
    for (int i = 0; i < 26; ++i) {
        AddRen(100 + i);
        ids.push_back(100 + i);
    }
    DMenpai& wd = AddMenpai(ZEMenpai::Wudang, ids);
    wd.Zhangmen = 125;  // one of the 26 heads the sect: 25 take part
    player().Menpai = ZEMenpai::Wudang;
    CacheEvent(11401, ZEJQType::Zhu);
    Succeed(12201, ZEJQType::Zhu);  // starts 11401, whose step runs at once
    EXPECT_EQ(clock().MeShijian->Zid, 11401);
    EXPECT_EQ(hud().ShowLeitaiCount, 1);
    EXPECT_TRUE(hud().LeitaiIsShouye);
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
    Succeed(11401, ZEJQType::Zhu);
    // the conference is held as the overlay starts; the overlay then runs its 10 s
    EXPECT_EQ(smf().YanshiCS->ShouyeCount, 1);
    EXPECT_TRUE(smf().YanshiCS->YanshiWanL.empty());
    EXPECT_TRUE(smf().YanshiCS->IsRunning);
    Seconds(10.2f);
    EXPECT_FALSE(smf().YanshiCS->IsRunning);
}

TEST_F(Story, MakingMedicineByTheMedicineSkill) {
    struct Case {
        int yiliao;
        std::initializer_list<int> rolls;
        bool made, learnt;
    } cases[] = {{90, {99, 1, 4}, true, true}, {90, {99, 1, 5}, true, false}, {100, {0, 1, 0}, true, false},
                 {5, {29, 1, 99}, true, true}, {5, {30}, false, false},       {40, {49, 1, 20}, true, false}};
    for (const auto& c : cases) {
        player().BaseYiliao = player().Yiliao = c.yiliao;
        rng->Ints(c.rolls);
        rng->Ints({99});  // the adventure roll at the end
        smf().TishiLog.clear();
        Succeed(80201);
        Sp<Jieguo> j = smf().Jieguo->MeJieguo;
        bool shown = smf().Jieguo->gameObject()->activeSelf() && j;
        EXPECT_EQ(shown && !j->YaoList.empty(), c.made) << c.yiliao;
        EXPECT_EQ(shown && !j->RenSXList.empty(), c.learnt) << c.yiliao;
        if (!c.made) EXPECT_TRUE(Told("很遗憾，炼丹失败"));
        smf().Jieguo->BtnConfirm();
        smf().Jieguo->MeJieguo = nullptr;
    }
}

TEST_F(Story, TheMidYearTournamentDrawsOneMemberOfEachOtherSect) {
    AddRen(57, "近", 14);
    AddRen(58, "远", 40);
    AddRen(59, "别派", 3);
    AddMenpai(ZEMenpai::Emei, {57, 58});
    AddMenpai(ZEMenpai::Huashan, {59});
    AddMenpai(ZEMenpai::Wudang, {0});
    player().Menpai = ZEMenpai::Wudang;
    player().Level = 10;  // L = 14: 57 is near, 58 is not
    auto sj = CacheEvent(81601, ZEJQType::Zhu);
    sj->XiaoguoList = {"比武大会开始了"};
    clock().DoShijian(sj, -1);
    Seconds(8);
    EXPECT_EQ(hud().ShowLeitaiCount, 1);
    std::vector<int> got = hud().LeitaiRenList;
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<int>{57, 59}));
    EXPECT_FALSE(hud().LeitaiIsShouye);
}

}  // namespace
