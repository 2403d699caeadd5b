// The transient state's start values and reward amounts, and the saved world's start values,
// Clear and load defaults.
#include "data/LinS.h"

#include <gtest/gtest.h>

#include "data/CunD.h"
#include "data/Singleton.h"
#include "data/ZFun.h"
#include "support/GameTest.h"

namespace {

// Some tests read start values such as JHTime 1 without setting them, so each one needs a state
// untouched by the tests before it. The unnamed namespaces further down use this fixture too.
class StateTest : public testsupport::GameTest {};

TEST_F(StateTest, RewardAmountsFollowThePlayersLevel) {
    auto& dd = LinS::DD();
    EXPECT_EQ(dd.JLYinliang, 100);  // before the first recomputation
    EXPECT_EQ(dd.JLJinyuan, 2);
    auto p = std::make_shared<DRen>();
    CunD::RenDic.Set(0, p);
    struct {
        int level, silver, xiulian, qishi;
    } cases[] = {
        {14, 300, 480, 2}, {15, 400, 600, 4}, {44, 500, 720, 6}, {45, 500, 720, 6}, {99, 500, 720, 6}};
    // ReJL reads the level of person 0 in CunD::RenDic, so the player must be stored first. Level
    // 15 opens the second step, and 44 is already in the top one.
    for (auto& c : cases) {
        p->Level = c.level;
        dd.ReJL();
        EXPECT_EQ(dd.JLYinliang, c.silver) << c.level;
        EXPECT_EQ(dd.JLXiuliandian, c.xiulian) << c.level;
        EXPECT_EQ(dd.JLQishi, c.qishi) << c.level;
        EXPECT_EQ(dd.JLRenYouhao, 4);
        EXPECT_EQ(dd.JLMPYouhao, 1);
    }
}

TEST_F(StateTest, FixedTablesOfTheTransientState) {
    auto& dd = LinS::DD();
    EXPECT_EQ(dd.PreMijiPinzhiDic.Count(), 7);
    EXPECT_FALSE(dd.PreMijiPinzhiDic.ContainsKey(ZEPinzhi::None));
    // Keys are case-sensitive, so a route must be asked for with exactly this spelling.
    EXPECT_TRUE(dd.FMPJNLuxianDic.ContainsKey("Jiangao"));
    EXPECT_FALSE(dd.FMPJNLuxianDic.ContainsKey("JianGao"));
    EXPECT_EQ(dd.DidianStoZid.At("CJKumudao"), 35);
    EXPECT_EQ(dd.DidianItoS.At(1), "CJYangzhou");
    EXPECT_EQ(dd.Tips.size(), 17u);
    EXPECT_EQ(dd.BQListXia.size() + dd.BQListZhong.size() + dd.BQListShang.size() + dd.BQListJi.size(), 78u);
    EXPECT_EQ(dd.MTouList.size(), 33u);
    EXPECT_EQ(dd.FTouList.size(), 21u);
    EXPECT_EQ(dd.LiuyanHuaL.size(), 15u);
}

TEST_F(StateTest, ClearResetsForANewGameAndLeavesTheRest) {
    CunD::SuijiRenZid = 812;
    CunD::Nandu = 3;
    CunD::TianfuDian = 40;
    CunD::IsLunhuiDie = true;
    CunD::LHMijiList = {5};
    CunD::QYValue = 9;
    CunD::QYDic.Set(1, std::make_shared<DQYDian>());
    CunD::PYinliang = 5;
    CunD::JHTime = 400;
    CunD::LastScene = "CJDali";
    CunD::TiantiPHZhen = 4;
    auto oldBag = &CunD::BaoguoYaoList;
    CunD::BaoguoYaoList.push_back(std::make_shared<DYao>());
    // The fields from SuijiRenZid to QYDic, and TiantiPHZhen, outlive Clear, while money, day,
    // scene and bag go back to new-game values. A field moved from one group to the other changes
    // what a new game inherits.
    CunD::Clear();
    EXPECT_EQ(CunD::SuijiRenZid, 812);
    EXPECT_EQ(CunD::Nandu, 3);
    EXPECT_EQ(CunD::TianfuDian, 40);
    EXPECT_TRUE(CunD::IsLunhuiDie);
    EXPECT_EQ(CunD::LHMijiList.size(), 1u);
    EXPECT_EQ(CunD::QYValue, 9);
    EXPECT_EQ(CunD::QYDic.Count(), 1);
    EXPECT_EQ(CunD::TiantiPHZhen, 4);
    EXPECT_EQ(CunD::PYinliang, 100);
    EXPECT_EQ(CunD::JHTime, 2);
    EXPECT_EQ(CunD::LastScene, "DomeYequ");
    EXPECT_EQ(oldBag, &CunD::BaoguoYaoList);
    EXPECT_TRUE(CunD::BaoguoYaoList.empty());
}

TEST_F(StateTest, LoadDefaultsDifferFromTheStartWhereTheSaveFormatSaysSo) {
    // Three sets of values must be kept apart: at the start JHTime is 1 and LastScene is DomeYequ,
    // Clear gives 2 and DomeYequ, and LoadDefaults gives 2 and Xinshoucun.
    EXPECT_EQ(CunD::JHTime, 1);
    EXPECT_EQ(CunD::ChushiXuanMenpai, ZEMenpai::Wudang);
    EXPECT_EQ(CunD::LastScene, "DomeYequ");
    CunD::PMenpaiExpUp = 9;
    CunD::LoadDefaults();
    EXPECT_EQ(CunD::JHTime, 2);
    EXPECT_EQ(CunD::ChushiXuanMenpai, ZEMenpai::Qingcheng);
    EXPECT_EQ(CunD::LastScene, "Xinshoucun");
    EXPECT_EQ(CunD::PMenpaiExpUp, 9);  // not saved, so never loaded
    EXPECT_EQ(CunD::SuijiRenZid, 700);
    EXPECT_EQ(CunD::TiantiPH, -1);
    EXPECT_EQ(CunD::PMengong, 200);
}

TEST_F(StateTest, ResetGameStateDropsEverySingleton) {
    // Taking the address makes sure a ZFun exists before the reset. The pointer is not followed
    // afterwards, as its object may be gone; the last check asks GO() again.
    auto* z = &ZFun::GO();
    LinS::DD().IsSqliteOK = true;
    CunD::PYinliang = 7;
    ResetGameState();
    EXPECT_FALSE(LinS::DD().IsSqliteOK);
    EXPECT_EQ(CunD::PYinliang, 100);
    EXPECT_EQ(ZFun::GO().JiJueBuffL.size(), 7u);
    (void)z;
}

}  // namespace

#include "engine/NrbfTyped.h"

namespace {

TEST_F(StateTest, RecordsRoundTripThroughTheSaveFormatKeepingSharedRecords) {
    // The format names a class together with its library, so writer and reader are given the same
    // prefix and assembly name.
    engine::nrbf::Schema schema{"Orvale.",
                                "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"};
    auto talent = std::make_shared<DTianfu>();
    talent->Zid = 5;
    talent->Baoji = 0.03f;
    DMenpai sect;
    auto a = std::make_shared<DRen>(), b = std::make_shared<DRen>();
    a->Zid = 1;
    // The talent is held by both persons, and the skill by AllJinengList, ZBNeigong and the sect.
    // Reading must give one object again for each of them; with separate copies, a change made
    // through one holder would not be seen by the others.
    a->TianfuList = {talent};
    a->ZhaoshiDic.Set(ZEZhaoshi::Sha, 50);
    a->ZhaoshiDic.Set(ZEZhaoshi::Xian, 20);
    // A new DRen already has a weapon record, so its Type can be set without making one.
    a->Wuqi->Type = ZEWQType::Qi;
    auto skill = std::make_shared<DJineng>();
    skill->Zid = 9;
    skill->TexiaoL.push_back(std::make_shared<DTexiao>());
    skill->PuBuffList = {ZEJueBuff::Hunmi};
    a->AllJinengList = {skill};
    a->ZBNeigong = skill;
    b->Zid = 2;
    b->TianfuList = {talent};
    sect.RenList = {a, b};
    sect.JinengList = {skill};
    std::string bytes = engine::nrbf::WriteRecord(sect, schema);
    DMenpai back;
    auto problem = engine::nrbf::ReadRecord(bytes, schema, back);
    // The result is empty on success and otherwise holds the text of the problem.
    ASSERT_FALSE(problem) << *problem;
    ASSERT_EQ(back.RenList.size(), 2u);
    EXPECT_EQ(back.RenList[0]->TianfuList[0], back.RenList[1]->TianfuList[0]);  // one talent again
    EXPECT_EQ(back.RenList[0]->ZBNeigong, back.RenList[0]->AllJinengList[0]);
    EXPECT_EQ(back.JinengList[0], back.RenList[0]->ZBNeigong);
    EXPECT_FLOAT_EQ(back.RenList[1]->TianfuList[0]->Baoji, 0.03f);
    EXPECT_EQ(back.RenList[0]->ZhaoshiDic.Keys(), (std::vector<ZEZhaoshi>{ZEZhaoshi::Sha, ZEZhaoshi::Xian}));
    EXPECT_EQ(back.RenList[0]->Wuqi->Type, ZEWQType::Qi);
    EXPECT_EQ(back.JinengList[0]->PuBuffList, std::vector<ZEJueBuff>{ZEJueBuff::Hunmi});
}

}  // namespace

namespace {

TEST_F(StateTest, TheSavedWorldsFieldListCarriesTheMissingMemberDefaults) {
    engine::nrbf::Schema schema{"Orvale.",
                                "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"};
    int count = 0;
    // Fields calls its visitor once per saved field, so the 61 must be changed whenever a field
    // joins or leaves the list. The trailing pack takes whatever else is passed after name and
    // field.
    auto counter = [&count](std::string_view, auto&, auto&&...) { ++count; };
    CunD::Fields(counter);
    EXPECT_EQ(count, 61);
    // Writing and reading walk the same field list, so the two cannot drift apart.
    auto all = [](auto& v) { CunD::Fields(v); };

    CunD::JHTime = 435;
    CunD::ChushiXuanMenpai = ZEMenpai::Emei;
    CunD::RenDic.Set(0, std::make_shared<DRen>());
    // Both saves must be written before ResetToStart, because writing reads the live CunD fields.
    std::string whole = engine::nrbf::WriteFields("CunD", all, {}, schema);
    // an older save that has only the day counter
    std::string old = engine::nrbf::WriteFields(
        "CunD", [](auto& v) { v("JHTime", CunD::JHTime); }, {}, schema);

    CunD::ResetToStart();
    ASSERT_FALSE(engine::nrbf::ReadFields(whole, "CunD", all, {}, schema));
    EXPECT_EQ(CunD::JHTime, 435);
    EXPECT_EQ(CunD::ChushiXuanMenpai, ZEMenpai::Emei);
    EXPECT_TRUE(CunD::RenDic.ContainsKey(0));

    CunD::ResetToStart();
    CunD::PMenpaiExpUp = 9;
    // Only JHTime is in this save. The other saved fields must take their load defaults, not keep
    // what is in memory: after the reset that would be Wudang, but Qingcheng is wanted.
    ASSERT_FALSE(engine::nrbf::ReadFields(old, "CunD", all, {}, schema));
    EXPECT_EQ(CunD::JHTime, 435);
    EXPECT_EQ(CunD::ChushiXuanMenpai, ZEMenpai::Qingcheng);  // not the start value Wudang
    EXPECT_EQ(CunD::LastScene, "Xinshoucun");                // not "DomeYequ"
    EXPECT_EQ(CunD::TiantiPH, -1);
    EXPECT_EQ(CunD::PMenpaiExpUp, 9);  // not saved, so never loaded
    EXPECT_TRUE(CunD::RenDic.Empty());
}

}  // namespace
