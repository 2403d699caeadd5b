// The outcome panel: groups applied in their fixed order 0.8 s apart, the reward multipliers,
// the clamps, items into the bag, and confirming early.
#include "world/OnJieguo.h"

#include <gtest/gtest.h>

#include "data/ZFun.h"
#include "engine/Time.h"
#include "support/WorldTest.h"
#include "ui/character/EUIRen.h"
#include "world/Jieguo.h"

using testsupport::WorldTest;

namespace {

// Shows outcome records on the panel in a small world and checks what reaches the player's data
// and the message log. SetUp stores one medicine (9) and one task item (3) and fixes the
// multipliers, so the expected amounts can be worked out by hand. A test fills a Jieguo, scripts
// the random draw when silver or experience is involved, calls ShowJieguo and then steps time,
// because the groups are applied as frames pass and not inside the call. Checks made straight
// after ShowJieguo would therefore see nothing.
class Panel : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld(R"(
            INSERT INTO Yao2 (Zid, Name, Pinzhi) VALUES (9, '金疮药', 'White');
            INSERT INTO TaskWupin (Zid, Name) VALUES (3, '密信');
        )");
        LinS& dd = LinS::DD();
        dd.JLYinliang = 10;
        dd.JLJinyuan = 2;
        dd.JLExp = 3;
        dd.JLRenYouhao = 2;
        dd.JLMPYouhao = 1;
        dd.JLQishi = 2;
        dd.JLMPZiyuan = 4;
    }
    OnJieguo& panel() { return *smf().Jieguo; }
    // Keeps the log order, so comparing the whole vector checks wording, order and count together;
    // a repeated line fails it too.
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (auto& l : smf().JLTishiLog) out.push_back(l.text);
        return out;
    }
};

TEST_F(Panel, GroupsComeInTheirOrderEightTenthsOfASecondApart) {
    AddRen(57, "张三");
    auto j = std::make_shared<Jieguo>();
    j->Yinliang = 5;
    j->Jinyuan = 1;
    j->RenSXList = {MakeTupleThree(0, ZERenSX::Daode, 2)};
    j->YaoList = {ZFun::GO().SCYao(9)};
    j->TaskwupinList = {ZFun::GO().SCTaskWupin(3)};
    j->YouhaoDuRenI = 57;
    j->YouhaoDu = 3;
    j->QishiType = ZEZhaoshi::Kuai;
    j->QishiZhi = 1;
    rng->Ints({4});  // the silver's random part
    CunD::PYinliang = 0;
    smf().ShowJieguo(true, j);
    EXPECT_TRUE(smf().JLTishiLog.empty());  // nothing before the first frame
    Frames(1);
    ASSERT_EQ(Lines().size(), 1u);
    // 5 x 10 plus the drawn 4.
    EXPECT_EQ(Lines()[0], "银两 54");
    EXPECT_EQ(CunD::PYinliang, 54);
    Seconds(0.8f);
    EXPECT_EQ(Lines().size(), 2u);
    // Seven groups need six gaps after the first frame. One has passed, so these six leave one to
    // spare for frame rounding.
    Seconds(0.8f * 6);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "银两 54", "金元 2", ZFun::GO().GetRenSXChinese(ZERenSX::Daode) + " 2",
                           "获得丹药 金疮药", "获得物品 密信", "与张三关系提高了6点",
                           "【" + ZFun::GO().GetZhaoshiName(ZEZhaoshi::Kuai) + "】 气势提高了2"}))
        << "the attribute line uses the attribute's display name";
    EXPECT_EQ(CunD::PJinyuan, 2);
    EXPECT_EQ(player().Daode, 2);
    ASSERT_EQ(CunD::BaoguoTaskwupinList.size(), 1u);  // a task item announced is in the bag
    EXPECT_EQ(CunD::BaoguoYaoList.size(), 1u);
    EXPECT_EQ(CunD::PYouhaoDic.At(57), 6);
    // Showing a record uses it up: the person's id is back at 0 once the friendship is applied, so
    // the same object cannot be shown again for the same effect.
    EXPECT_EQ(j->YouhaoDuRenI, 0);
    EXPECT_FALSE(LinS::DD().IsMenpaiFight);
    EXPECT_EQ(LinS::DD().MenpaiFightZE, ZEMenpai::Player);
}

TEST_F(Panel, ClampsOnMoneyFriendshipAndRelations) {
    AddRen(57, "张三");
    player().Shengwang = 250;  // friendship factor 2
    CunD::PYouhaoDic.Set(57, 295);
    CunD::PYinliang = 3;
    CunD::MenpaiGuanxiDic.Set(I(ZEMenpai::Emei), -290);
    auto j = std::make_shared<Jieguo>();
    // -1 x 10 with a draw of 0 would take 3 silver to -7; the purse stops at 0.
    j->Yinliang = -1;
    j->YouhaoDuRenI = 57;
    j->YouhaoDu = 8;  // 8 x 2 x 2 = 32, at most 20 per record
    j->MenpaiI = I(ZEMenpai::Emei);
    j->MenpaiGuanxi = -50;
    rng->Ints({0});
    smf().ShowJieguo(true, j);
    Seconds(4);
    EXPECT_EQ(CunD::PYinliang, 0);
    EXPECT_TRUE(JLTold("与张三关系提高了20点"));
    // 295 + 20 would be 315. The message still names the 20 granted, not the 5 that fitted.
    EXPECT_EQ(CunD::PYouhaoDic.At(57), 300);
    // -290 - 50 x 1 would be -340, so relations stop at -300.
    EXPECT_EQ(CunD::MenpaiGuanxiDic.At(I(ZEMenpai::Emei)), -300);
}

TEST_F(Panel, ANegativeFriendshipShowsTheDropAndShaolinIsNeverARelationTarget) {
    AddRen(57, "张三");
    auto j = std::make_shared<Jieguo>();
    j->YouhaoDuRenI = 57;
    j->YouhaoDu = -3;
    j->MenpaiI = 0;
    j->MenpaiGuanxi = 40;
    smf().ShowJieguo(false, j);
    Seconds(3);
    // -3 x 2 = -6: the sign picks the wording and the number is printed without it. The false
    // passed to ShowJieguo does not hold the change back.
    EXPECT_TRUE(JLTold("与张三关系降低了6点"));
    EXPECT_FALSE(CunD::MenpaiGuanxiDic.ContainsKey(0));
}

TEST_F(Panel, ARaidMovesStocksFromTheAttackedSectUnscaled) {
    DMenpai& own = AddMenpai(ZEMenpai::Player);
    DMenpai& emei = AddMenpai(ZEMenpai::Emei);
    emei.Tiekuang = 1000;
    own.Tiekuang = 0;
    // The raid state has to be set before the record is shown, since it names the sect that pays.
    // The 150 gained by the player's sect leaves Emei, 1000 to 850; multiplied by JLMPZiyuan it
    // would have been 600.
    LinS::DD().IsMenpaiFight = true;
    LinS::DD().MenpaiFightZE = ZEMenpai::Emei;
    auto j = std::make_shared<Jieguo>();
    j->MenpaiSXList = {MakeTupleThree(I(ZEMenpai::Player), ZEMenpaiSX::Tiekuang, 150),
                       MakeTupleThree(I(ZEMenpai::Wudang), ZEMenpaiSX::Exp, 5)};  // no such sect: skipped
    smf().ShowJieguo(true, j);
    Seconds(2);
    EXPECT_EQ(own.Tiekuang, 150);
    EXPECT_EQ(emei.Tiekuang, 850);
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_FALSE(LinS::DD().IsMenpaiFight);
}

TEST_F(Panel, PlayerExperienceSharesAQuarterWithTheParty) {
    AddRen(57);
    AddRen(58);
    CunD::PDuiyouZidList = {57, 58, 99};
    // Read before the record is shown, so the check does not depend on the experience AddRen
    // gives.
    int e57 = CunD::RenDic.At(57)->Exp;
    auto j = std::make_shared<Jieguo>();
    j->RenSXList = {MakeTupleThree(0, ZERenSX::Exp, 35)};  // 35 x 3 - 5 = 100
    rng->Ints({-5});
    smf().ShowJieguo(true, j);
    Seconds(1);
    // The quarter is taken from the final 100, not from the raw 35. Id 99 is in the party list but
    // not in the world, and must not stop the sharing.
    EXPECT_EQ(CunD::RenDic.At(57)->Exp, e57 + 25);
    EXPECT_TRUE(JLTold("队友实战经验提高了25"));
}

TEST_F(Panel, ConfirmingEarlyDropsTheGroupsNotYetApplied) {
    auto j = std::make_shared<Jieguo>();
    j->Yinliang = 1;
    j->Jinyuan = 1;
    j->QishiZhi = 1;
    rng->Ints({0});
    CunD::PYinliang = 0;
    smf().ShowJieguo(true, j);
    // Gold comes at 0.8 s and the next group is due at 1.6 s, so one second stops between the two.
    Seconds(1);  // silver and gold applied
    panel().BtnConfirm();
    // Runs well past 1.6 s: a sequence that was merely hidden would add its third line here.
    Seconds(3);
    EXPECT_EQ(Lines().size(), 2u);
    EXPECT_FALSE(panel().gameObject()->activeSelf());
    EXPECT_TRUE(LinS::DD().IsCanMove);
}

TEST_F(Panel, AnItemThatDoesNotFitIsLostAndNotAnnounced) {
    // 40 medicines fill the bag, so the one in the record has no room.
    for (int i = 0; i < 40; ++i) CunD::BaoguoYaoList.push_back(ZFun::GO().SCYao(9));
    auto j = std::make_shared<Jieguo>();
    j->YaoList = {ZFun::GO().SCYao(9)};
    smf().ShowJieguo(true, j);
    Seconds(1);
    EXPECT_TRUE(smf().JLTishiLog.empty());
    EXPECT_EQ(CunD::BaoguoYaoList.size(), 40u);
}

TEST_F(Panel, AnEmptyRecordOnlyEndsARaid) {
    LinS::DD().IsMenpaiFight = true;
    // No group is filled, so the raid flag has to be cleared without depending on one being
    // applied.
    smf().ShowJieguo(true, std::make_shared<Jieguo>());
    Frames(2);
    EXPECT_TRUE(smf().JLTishiLog.empty());
    EXPECT_FALSE(LinS::DD().IsMenpaiFight);
}

TEST_F(Panel, ANewRecordReplacesTheOneBeingShownAndEachGroupIsAppliedOnce) {
    auto first = std::make_shared<Jieguo>();
    first->Yinliang = 1;
    first->Jinyuan = 1;  // left pending when the second record arrives
    auto second = std::make_shared<Jieguo>();
    second->Jinyuan = 2;
    second->QishiZhi = 1;
    rng->Ints({0});
    CunD::PYinliang = 0;
    CunD::PJinyuan = 0;
    smf().ShowJieguo(true, first);
    Frames(1);  // the first record's silver
    smf().ShowJieguo(true, second);
    Seconds(4);  // both sequences run on, over the second record
    EXPECT_EQ(CunD::PYinliang, 10);
    // 2 x 2 = 4. Two sequences now read this record, so a group that was not emptied after its
    // first use would be added twice and give 8.
    EXPECT_EQ(CunD::PJinyuan, 4);  // the second record's gold, once; the first's never
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "银两 10", "金元 4",
                           "【" + ZFun::GO().GetZhaoshiName(ZEZhaoshi::Gang) + "】 气势提高了2"}));
}

}  // namespace
