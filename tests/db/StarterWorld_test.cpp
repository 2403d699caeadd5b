// The starter world read through the game's own preload: every cache the rules draw from is
// filled, and the records the rules name come out as those rules use them.
#include <gtest/gtest.h>

#include "data/DRen.h"
#include "data/LinS.h"
#include "engine/Log.h"
#include "support/GameTest.h"

namespace {

using testsupport::FixtureDb;

class StarterWorld : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        db = FixtureDb::CopyOfBuilt();
        errors = engine::Log::ErrorCount();
        Preload(*db);
    }
    std::unique_ptr<FixtureDb> db;
    int errors = 0;
};

TEST_F(StarterWorld, PreloadFillsEveryCacheWithoutComplaint) {
    EXPECT_EQ(engine::Log::ErrorCount(), errors) << engine::Log::LastProblem();
    auto& dd = LinS::DD();
    EXPECT_EQ(dd.PreTianfuDic.Count(), 80);
    EXPECT_EQ(dd.PreJinengDic.Count(), 269);
    EXPECT_EQ(dd.PreMijiDic.Count(), 269);
    EXPECT_EQ(dd.PreZhuangbeiDic.Count(), 54);
    EXPECT_EQ(dd.PreYaoDic.Count(), 12);
    EXPECT_EQ(dd.PreMenpaiDic.Count(), 16);
    EXPECT_EQ(dd.PreRenDic.Count(), 230);
    for (ZEPinzhi q : {ZEPinzhi::White, ZEPinzhi::Green, ZEPinzhi::Cyan, ZEPinzhi::Yellow, ZEPinzhi::Purple,
                       ZEPinzhi::Orange, ZEPinzhi::Red})
        EXPECT_FALSE(dd.PreMijiPinzhiDic.At(q).empty()) << int(q);
    EXPECT_FALSE(dd.PreYuanbaoMijiList.empty());
    EXPECT_FALSE(dd.PreYuanbaoGaoMijiList.empty());
    for (ZEJNType k : dd.JHJinengDic.Keys()) EXPECT_FALSE(dd.JHJinengDic.At(k).empty()) << int(k);
    EXPECT_FALSE(dd.MPZhengL.empty());
    EXPECT_FALSE(dd.MPZhongL.empty());
    EXPECT_FALSE(dd.MPXieL.empty());
    // Secret skills and their keepers name each other.
    ASSERT_EQ(dd.PreMCJinengL.Count(), 3);
    for (int skill : dd.PreMCJinengL.Keys()) EXPECT_EQ(dd.PreMCRenL.At(dd.PreMCJinengL.At(skill)), skill);
}

TEST_F(StarterWorld, NamedRecordsComeOutAsTheRulesUseThem) {
    auto& dd = LinS::DD();
    struct {
        int id;
        ZEJNType kind;
    } kinds[] = {{151, ZEJNType::Quan},     {163, ZEJNType::Jian},    {175, ZEJNType::Dao},
                 {187, ZEJNType::Qi},       {204, ZEJNType::Neigong}, {202, ZEJNType::Neigong},
                 {218, ZEJNType::Qinggong}, {216, ZEJNType::Zhaojia}, {253, ZEJNType::Qishi}};
    for (const auto& k : kinds) EXPECT_EQ(dd.PreJinengDic.At(k.id)->Type, k.kind) << k.id;
    // Every momentum skill carries an effect whose value the skill can divide by.
    for (int id = 252; id <= 269; ++id) {
        const auto& skill = dd.PreJinengDic.At(id);
        ASSERT_FALSE(skill->TexiaoL.empty()) << id;
        EXPECT_GT(skill->TexiaoL[0]->XSZhi, 0) << id;
    }
    // Every sect head exists, heads its sect and carries a weapon a fighter can swing.
    for (int zid : dd.PreMenpaiDic.Keys()) {
        const auto& sect = dd.PreMenpaiDic.At(zid);
        ASSERT_TRUE(dd.PreRenDic.ContainsKey(sect->Zhangmen)) << zid;
        const auto& head = dd.PreRenDic.At(sect->Zhangmen);
        EXPECT_TRUE(head->IsZhangmen);
        EXPECT_EQ(head->Menpai, sect->ZEMenpai);
        EXPECT_NE(head->Wuqi->Type, ZEWQType::None);
    }
    // A non-head keeps the values of the weapon quality in the cell but shows White.
    EXPECT_EQ(dd.PreRenDic.At(5)->Wuqi->Zid, 16);
    EXPECT_EQ(dd.PreRenDic.At(5)->Wuqi->Pinzhi, ZEPinzhi::White);
    EXPECT_GT(dd.PreRenDic.At(5)->Wuqi->Gong, dd.PreZhuangbeiDic.At(16)->Gong);
    // The low-grade head of Xieyue keeps the quality of its weapon.
    EXPECT_EQ(dd.PreRenDic.At(130)->Wuqi->Pinzhi, ZEPinzhi::Yellow);
}

}  // namespace
