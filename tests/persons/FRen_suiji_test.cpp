#include <gtest/gtest.h>

#include "data/CunD.h"
#include "data/LinS.h"
#include "persons/FRen.h"
#include "support/GameTest.h"
#include "support/PersonsWorld.h"

using testsupport::FixtureDb;

namespace {

class FRenSuijiTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        db = std::make_unique<FixtureDb>(testsupport::kPersonsWorldSql);
        Preload(*db);
    }
    std::unique_ptr<FixtureDb> db;
};

// The draws of a short name: family name, one given character, and a roll that ends the name.
constexpr int kName[] = {0, 0, 0};

TEST_F(FRenSuijiTest, StarOneIsAWhiteBeginner) {
    rng->Ints({kName[0], kName[1], kName[2], 16, /*styles*/ 10, /*fame*/ 5, /*looks*/ 4, 0, 17, 2, 1,
               /*Xia talent*/ 3, /*aptitude*/ 69, /*level*/ 3, /*exp, above its level*/ 1000, /*skills*/ 1, 1,
               /*weapon*/ 2});
    auto r = FRen::GO().SCSuiji(1, true, ZEZhaoshi::Gang, ZEShenfen::Baixing);
    EXPECT_EQ(rng->UnscriptedDraws(), 0);
    EXPECT_EQ(rng->IntsLeft(), 0u);
    EXPECT_EQ(r->Zid, 700);
    EXPECT_EQ(CunD::SuijiRenZid, 701);
    EXPECT_FALSE(CunD::RenDic.ContainsKey(700));  // the caller decides whether to keep it
    EXPECT_EQ(r->Age, 16);
    EXPECT_EQ(r->Pinzhi, ZEPinzhi::White);
    EXPECT_EQ(r->Menpai, ZEMenpai::None);
    EXPECT_EQ(r->Shenfen, ZEShenfen::Baixing);
    EXPECT_EQ(r->ZhaoshiDic.Count(), 1);
    EXPECT_EQ(r->ZhaoshiDic.At(ZEZhaoshi::Gang), 60);
    EXPECT_EQ(r->MainZhaoshi, ZEZhaoshi::Gang);
    EXPECT_EQ(r->Daode, 50);
    EXPECT_EQ(r->Shengwang, 5);
    EXPECT_EQ(r->MoxingS, "M05013821");  // MT5, MS1, MX38, height 2, head size 1
    ASSERT_EQ(r->TianfuList.size(), 1u);
    EXPECT_EQ(r->TianfuList[0], LinS::DD().PreTianfuDic.At(LinS::DD().BQListXia[3]));  // shared record
    EXPECT_EQ(r->Zizhi, 69);
    EXPECT_EQ(r->Fuyuan, 21);
    EXPECT_EQ(r->Exp, 899);  // drawn inside 100 x (L-1)^2 .. 100 x L^2 - 1 for the drawn level 3 ...
    EXPECT_EQ(r->Level, 2);  // ... which the recomputation's floor(sqrt(Exp / 100)) reads as level 2
    EXPECT_EQ(r->BaseXiQuan, 30);
    EXPECT_EQ(r->BaseXiQiUP, 150);
    EXPECT_EQ(r->BaseHPUP, 350);
    EXPECT_EQ(r->BaseNeiliUP, 350);
    EXPECT_EQ(r->BaseFang, 30);
    EXPECT_EQ(r->BaseQingUP, 160);
    ASSERT_EQ(r->AllJinengList.size(), 1u);
    EXPECT_EQ(r->AllJinengList[0]->Zid, 163);
    ASSERT_EQ(r->ZBWaigongList.size(), 1u);
    EXPECT_EQ(r->ZBWaigongList[0], r->AllJinengList[0]);
    EXPECT_EQ(r->AllJinengList[0]->Level, 2);  // re-levelled from the person's level
    EXPECT_EQ(r->Wuqi->Zid, 16);
    EXPECT_EQ(r->Wuqi->Pinzhi, ZEPinzhi::White);
    EXPECT_EQ(r->HP, r->HPUP);
    EXPECT_EQ(r->Neili, r->NeiliUP);
}

TEST_F(FRenSuijiTest, StarTenIsARedMaster) {
    rng->Ints({kName[0],         kName[1], kName[2], 30,
               /*styles*/ 80,    0,        7,
               /*fame*/ 19,
               /*looks*/ 0,      0,        0,        0,  0,
               /*Zhong*/ 5,
               /*Shang*/ 0,      1,
               /*Ji*/ 0,         0,        1,        2,
               /*aptitude*/ 159,
               /*level*/ 9,      8000,
               /*skills*/ 2,     0,        4,
               /*weapon*/ 7});
    auto r = FRen::GO().SCSuiji(10, false, ZEZhaoshi::Qi, ZEShenfen::Xiake);
    EXPECT_EQ(rng->UnscriptedDraws(), 0);
    EXPECT_EQ(rng->IntsLeft(), 0u);
    EXPECT_EQ(r->Age, 24);
    EXPECT_EQ(r->Pinzhi, ZEPinzhi::Red);
    EXPECT_FALSE(r->IsMan);
    EXPECT_EQ(r->MoxingS, "F01010100");
    // the main style first, then the first and the last of the other eight
    EXPECT_EQ(r->ZhaoshiDic.Keys(),
              (std::vector<ZEZhaoshi>{ZEZhaoshi::Qi, ZEZhaoshi::Zheng, ZEZhaoshi::Sha}));
    EXPECT_EQ(r->ZhaoshiDic.Values(), (std::vector<int>{30, 20, 10}));
    EXPECT_EQ(r->MainZhaoshi, ZEZhaoshi::Qi);
    std::vector<int> talents;
    for (auto& t : r->TianfuList) talents.push_back(t->Zid);
    auto& dd = LinS::DD();
    EXPECT_EQ(talents, (std::vector<int>{dd.BQListZhong[5], dd.BQListShang[0], dd.BQListShang[1],
                                         dd.BQListJi[0], dd.BQListJi[1], dd.BQListJi[2]}));
    EXPECT_EQ(r->Zizhi, 100);  // a draw of 159 is held at 100
    EXPECT_EQ(r->Fuyuan, 80);
    EXPECT_EQ(r->Exp, 8000);
    EXPECT_EQ(r->Level, 8);  // 8000 experience is level 8 by the recomputation
    EXPECT_EQ(r->BaseXiJian, 75);
    EXPECT_EQ(r->BaseXiJianUP, 195);
    EXPECT_EQ(r->BaseHPUP, 800);
    EXPECT_EQ(r->BaseGong, 75);
    EXPECT_EQ(r->BaseGongUP, 250);
    ASSERT_EQ(r->AllJinengList.size(), 2u);
    EXPECT_EQ(r->ZBWaigongList.size(), 1u);
    EXPECT_EQ(r->ZBWaigongList[0]->Zid, 151);
    EXPECT_EQ(r->ZBNeigong->Zid, 202);  // an inner starter fills its slot, not the outer list
    EXPECT_EQ(r->Wuqi->Zid, 43);
}

TEST_F(FRenSuijiTest, MoveStylesByTheFirstRoll) {
    struct Case {
        int roll;
        std::vector<int> pos;
        std::vector<int> weights;
    } cases[] = {
        {49, {}, {60}}, {50, {2, 3}, {40, 20}}, {79, {2, 2, 3}, {40, 20}}, {80, {1, 6}, {30, 20, 10}}};
    for (auto& c : cases) {
        testsupport::GameTest::TearDown();
        SetUp();
        rng->Ints({0, 0, 0, 20, c.roll});
        for (int p : c.pos) rng->Ints({p});
        auto r = FRen::GO().SCSuiji(5, true, ZEZhaoshi::Zheng, ZEShenfen::Baixing);
        EXPECT_EQ(r->ZhaoshiDic.Values(), c.weights) << c.roll;
        EXPECT_EQ(r->ZhaoshiDic.First().first, ZEZhaoshi::Zheng) << c.roll;
        if (c.weights.size() > 1) {  // others exclude the main style: position 2 of Rou.. is Miao
            EXPECT_EQ(r->ZhaoshiDic.Keys()[1], static_cast<ZEZhaoshi>(c.pos[0] + 1)) << c.roll;
        }
    }
}

TEST_F(FRenSuijiTest, StarLevelsOutsideTheTableGiveNoTalents) {
    auto a = FRen::GO().SCSuiji(0, true, ZEZhaoshi::Rou, ZEShenfen::Baixing);
    auto b = FRen::GO().SCSuiji(11, true, ZEZhaoshi::Rou, ZEShenfen::Baixing);
    EXPECT_EQ(b->Zid, a->Zid + 1);  // one after another
    EXPECT_TRUE(a->TianfuList.empty());
    EXPECT_TRUE(b->TianfuList.empty());
    EXPECT_EQ(a->Pinzhi, ZEPinzhi::White);
    EXPECT_EQ(b->Pinzhi, ZEPinzhi::Red);
    EXPECT_EQ(a->BaseXiDao, 25);
    EXPECT_EQ(a->BaseHPUP, 300);
    EXPECT_EQ(b->BaseXiDaoUP, 200);
    EXPECT_EQ(b->BaseGongUP, 260);
    EXPECT_EQ(a->Zizhi + a->Fuyuan, 80);
    EXPECT_EQ(b->Zizhi + b->Fuyuan, 190);
}

TEST_F(FRenSuijiTest, TalentTiersThatAreTooSmallGiveNone) {
    LinS::DD().BQListJi = {60, 61};  // star 10 asks for three
    auto r = FRen::GO().SCSuiji(10, true, ZEZhaoshi::Rou, ZEShenfen::Baixing);
    EXPECT_EQ(r->TianfuList.size(), 3u);  // one middle and two high talents only
}

TEST_F(FRenSuijiTest, RandomAppearanceCodesUseThePartListsAndDigitsUpToFive) {
    rng->Ints({32, 35, 17, 99, 5});
    EXPECT_EQ(FRen::GO().GetSuijiMoxingS(true), "M92383855");
    for (int i = 0; i < 50; ++i) {
        std::string c = FRen::GO().GetSuijiMoxingS(false);
        ASSERT_EQ(c.size(), 9u);
        EXPECT_EQ(c[0], 'F');
        EXPECT_LE(c[7], '5');
        EXPECT_LE(c[8], '5');
    }
}

}  // namespace
