// The progress overlay: it blocks walking and fights while its bar fills, ends a ferry ride in
// the destination's scene, and holds the sect teaching conference ("SY") when it starts.
#include "ui/world/YanshiCS.h"

#include <gtest/gtest.h>

#include "data/ZFun.h"
#include "engine/Ui.h"
#include "engine/UiDriver.h"
#include "support/Concrete.h"
#include "support/WorldTest.h"

using testsupport::WorldTest;

namespace {

// Runs the progress overlay on simulated time and checks the world before, during and after the
// bar. smf().Yanshi starts a bar of a given number of seconds and Seconds() moves it on.
// LinS::DD().YanshiS names the ferry's destination, acted on when the bar is full, while an "SY"
// entry in YanshiWanL is carried out as soon as the bar starts, so the tests set both before
// calling Yanshi. The conference tests script the random draws, which makes gifts and gains exact.
class YanshiCSTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld(R"(
            INSERT INTO Yao2 (Zid, Name, Pinzhi) VALUES (3, '金疮药', 'White'), (6, '回气丹', 'White');
            INSERT INTO Zhuangbei (Zid, Name, Type) VALUES (7, '铁剑', 'Jian');
            INSERT INTO Jineng (Zid, Menpai, Name, Type, Pinzhi, Zhaoshi) VALUES
                (501, 'Wudang', '太极拳', 'Quan', 'Yellow', 'Gang'), (502, 'Wudang', '纯阳功', 'Neigong', 'Orange', 'Gang'),
                (503, 'Wudang', '梯云纵', 'Qinggong', 'White', 'Gang');
        )");
        CunD::JHTime = 365;  // not day 3 or 4, when the hub shows no overlay
    }
    YanshiCS& overlay() { return *Concrete<YanshiCS>(smf().YanshiCS); }
    void Conference() {
        overlay().YanshiWanL.push_back("SY");
        smf().Yanshi("门派授业大会", "你指点了门派弟子。", 10);
    }
    int MedicineCount(int zid) {
        for (auto& y : CunD::BaoguoYaoList)
            if (y->Zid == zid) return y->Count;
        return 0;
    }
};

TEST_F(YanshiCSTest, TheBarBlocksThePlayerUntilFullAndAFerryRideEndsAcross) {
    LinS::DD().YanshiS = "Longmen";
    smf().Yanshi("渡船", "船行水上", 3);
    EXPECT_TRUE(engine::UiDriver::IsShown("YanshiCS/ShowYanshi"));
    EXPECT_EQ(engine::UiDriver::ReadText("YanshiCS/ShowYanshi/TName"), "渡船");
    EXPECT_FALSE(LinS::DD().IsCanMove);
    EXPECT_FALSE(LinS::DD().IsCanFight);
    Seconds(1.5f);
    // Half of the 3 seconds gives half of a bar that is full at 1000; the margin of 20 allows for
    // whole frames.
    EXPECT_NEAR(overlay().Jindu, 500, 20);
    EXPECT_TRUE(smf().SceneLoadLog.empty());
    Seconds(1.6f);
    EXPECT_TRUE(LinS::DD().IsCanMove);
    EXPECT_TRUE(LinS::DD().IsCanFight);
    EXPECT_FALSE(engine::UiDriver::IsShown("YanshiCS/ShowYanshi"));
    EXPECT_EQ(smf().SceneLoadLog, (std::vector<std::string>{"CJLongmenkz"}));
    EXPECT_EQ(LinS::DD().YanshiS, "");
    EXPECT_EQ(overlay().ShouyeCount, 0) << "nothing was pending";
}

TEST_F(YanshiCSTest, TheOwnSectLearnsThePlayersSkillsItsMembersGainAndItProspers) {
    // Each person gains 500 experience plus 20 for every point of the three facilities: 2 + 1 + 3
    // gives 620, 5 + 5 + 5 gives 800. Prosperity rises by the draw but stops at 1000, so 990 + 25
    // ends at 1000.
    struct Case {
        int biguan, lianwu, cangjing, fanrong, draw;
        int gain, fanrongAfter;
    } cases[] = {{0, 0, 0, 100, 20, 500, 120}, {2, 1, 3, 990, 25, 620, 1000}, {5, 5, 5, 0, 49, 800, 49}};
    for (const auto& c : cases) {
        AddRen(57, "弟子甲");
        AddRen(58, "弟子乙");
        DMenpai& own = AddMenpai(ZEMenpai::Player, {0, 57, 58});
        own.Biguan = c.biguan;
        own.Lianwu = c.lianwu;
        own.Cangjing = c.cangjing;
        own.FanrongI = c.fanrong;
        auto held = ZFun::GO().SCJieng(501, 1);  // the library already has this skill by id
        own.JinengList = {held};
        auto known = ZFun::GO().SCJieng(501, 5), neigong = ZFun::GO().SCJieng(502, 2);
        player().AllJinengList = {known, neigong};
        int exp0 = player().Exp, exp57 = CunD::RenDic.At(57)->Exp;
        rng->Ints({c.draw});
        smf().TishiLog.clear();
        Conference();
        // The lists are compared by pointer: for skill 501 the library keeps its own record
        // although the player holds another, and 502 is added as the very object the player holds.
        EXPECT_EQ(own.JinengList, (std::vector<Sp<DJineng>>{held, neigong})) << "the player's own record";
        EXPECT_EQ(player().Exp, exp0 + c.gain);
        EXPECT_EQ(CunD::RenDic.At(57)->Exp, exp57 + c.gain);
        EXPECT_EQ(own.FanrongI, c.fanrongAfter);
        // The message gives the draw, 25 in the second case, though the cap lets only 10 through.
        EXPECT_TRUE(Told("门派繁荣增加：" + std::to_string(c.draw)));
        EXPECT_EQ(smf().ChuanyanLog.back().text, "门派授业会后，各门各派弟子武学大有长进。");
        EXPECT_TRUE(overlay().YanshiWanL.empty());
        Seconds(10.1f);
    }
}

TEST_F(YanshiCSTest, InAnotherSectThePlayerIsGivenMedicinesAndMaybeEquipmentAndAManual) {
    // The first draw decides the extras: at 40 medicines only, at 39 equipment too, at 19 a manual
    // as well. The manual's draw of 1 is an index into the skills left without the Orange one, 501
    // then 503, so it gives 503.
    struct Case {
        std::initializer_list<int> draws;  // r, quality, then equipment id, then the manual's pick
        bool zhuangbei, miji;
    } cases[] = {{{40, 2}, false, false}, {{39, 3, 7}, true, false}, {{19, 1, 7, 1}, true, true}};
    for (const auto& c : cases) {
        DMenpai& wd = AddMenpai(ZEMenpai::Wudang, {0});
        // the Orange skill is never handed out: the pick runs over the Yellow and the White one
        wd.JinengList = {ZFun::GO().SCJieng(502, 1), ZFun::GO().SCJieng(501, 1), ZFun::GO().SCJieng(503, 1)};
        CunD::BaoguoYaoList.clear();
        CunD::BaoguoZhuangbeiList.clear();
        CunD::BaoguoMijiList.clear();
        smf().JLTishiLog.clear();
        rng->Ints(c.draws);
        Conference();
        EXPECT_EQ(MedicineCount(3), 2);
        EXPECT_EQ(MedicineCount(6), 2);
        EXPECT_TRUE(JLTold("参加授业大会获得 丹药数枚"));
        ASSERT_EQ(CunD::BaoguoZhuangbeiList.size(), c.zhuangbei ? 1u : 0u);
        EXPECT_EQ(JLTold("参加授业大会获得装备 " + (c.zhuangbei ? CunD::BaoguoZhuangbeiList[0]->Name : "")),
                  c.zhuangbei);
        ASSERT_EQ(CunD::BaoguoMijiList.size(), c.miji ? 1u : 0u);
        if (c.miji) {
            EXPECT_EQ(CunD::BaoguoMijiList[0]->JinengZid, 503);
            EXPECT_TRUE(JLTold("参加授业大会获得武学 梯云纵"));
        }
        EXPECT_EQ(rng->IntsLeft(), 0u);
        Seconds(10.1f);
    }
    // Together with the emptied script after each case, this fixes the number of draws: one added
    // to or dropped from the conference fails here or there.
    EXPECT_EQ(rng->UnscriptedDraws(), 0);
}

}  // namespace
