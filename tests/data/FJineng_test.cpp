/*
 * Checks how skill records and their attached effects are built, scaled, copied and relevelled,
 * using a small set of fixture rows. Tests that need those rows open a FixtureDb, call Preload,
 * and then read the shared PreJinengDic or ask ZFun, FJineng and FTexiao for fresh objects.
 * Expected numbers follow one chain: a skill's quality and level give an effect weight, and the
 * weight gives the effect's value, stacks and text. The final test compares the one-step levelled
 * copy with the three-step route across the fixture skills.
 */
#include "data/FJineng.h"

#include <gtest/gtest.h>

#include "data/FTexiao.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "support/GameTest.h"

using testsupport::FixtureDb;

namespace {

class FJinengTest : public testsupport::GameTest {};

// Each row serves particular cases. Skill 1 alone has non-zero stats, so it carries the scaling
// checks, and its lists hold an empty middle item, a trailing separator and 'None'. Skills 4 and 5
// are momentum skills with ranged effects, and 6 has a stacking effect. Skill 7 names effect 99,
// which has no row, and skill 8 names 68, at the cutoff for attaching. Changing a number here
// changes expectations in several tests.
const char* kRows = R"(
    INSERT INTO Texiao (Zid, Name, Miaoshu, Type, IsF, Xia, Shang) VALUES
        (70, '运气', '气势+X', 5, 0, 10, 20),
        (71, '聚气', '回复X%内力', 5, 1, 0.1, 0.2),
        (72, '激励', '攻击提升', 1, 0, 0, 0),
        (73, '坏值', '无', 3, 0, NULL, NULL);
    INSERT INTO Jineng (Zid, Menpai, Name, Miaoshu, Type, Pinzhi, Zhaoshi, Weili, NHPUp, NGong, QJiqi, ZZhaojia,
                        PuBuffList, TeBuffList, PuDeBuffList, TeDeBuffList, Texiao1, CDHuihe) VALUES
        (1, 'None', '长拳', '拳法', 'Quan', 'White', 'Gang', 150, 100, 100, 100, 0.5,
            'Zhongji||Baoji', 'None', 'Wuli', 'Hunmi|', 0, 4),
        (2, 'Wudang', '太极功', '内功心法', 'Neigong', 'Purple', 'Rou', 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, 0, 0),
        (3, 'None', '铁布衫', '招架', 'Teji', 'Green', 'Man', 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, 0, 0),
        (4, 'None', '运气诀', '自身描述', 'Qishi', 'Red', 'Zheng', 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, 70, 3),
        (5, 'None', '聚气诀', '自身描述', 'Qishi', 'Yellow', 'Zheng', 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, 71, 2),
        (6, 'None', '激励拳', '拳法', 'Quan', 'Red', 'Gang', 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, 72, 0),
        (7, 'None', '缺效果', '拳法', 'Quan', 'Red', 'Gang', 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, 99, 0),
        (8, 'None', '低编号', '拳法', 'Quan', 'Red', 'Gang', 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, 68, 0);
)";

TEST_F(FJinengTest, LevelScalingTruncatesSinglePrecisionProducts) {
    FixtureDb db(kRows);
    Preload(db);
    struct Case {
        int level, weili, nhpup, ngong, qjiqi;
        float zzhaojia;
    } cases[] = {
        {1, 100, 138, 46, 46, 0.23f},  // 0.46 x 150 = 69, raised to 100
        {9, 140, 281, 93, 93, 0.47f},  // 0.94 is just under in single precision: 100 gives 93
        {10, 150, 300, 100, 100, 0.5f},
    };
    for (auto& c : cases) {
        auto jn = ZFun::GO().SCJieng(1, c.level);
        ASSERT_TRUE(jn);
        EXPECT_EQ(jn->Weili, c.weili) << c.level;
        EXPECT_EQ(jn->NHPUp, c.nhpup) << c.level;
        EXPECT_EQ(jn->NGong, c.ngong) << c.level;
        EXPECT_EQ(jn->QJiqi, c.qjiqi) << c.level;
        EXPECT_FLOAT_EQ(jn->ZZhaojia, c.zzhaojia) << c.level;
    }
    // A requested level above the maximum is clamped, so 12 yields a level 10 skill.
    EXPECT_EQ(FJineng::GO().SCDJineng(1, 12)->Level, 10);
}

TEST_F(FJinengTest, BuildReadsKindsTextsAndBuffLists) {
    FixtureDb db(kRows);
    Preload(db);
    auto& c = LinS::DD().PreJinengDic;
    const DJineng& quan = *c.At(1);
    EXPECT_EQ(quan.Level, 1);
    EXPECT_EQ(quan.NeedMP, 90);
    EXPECT_EQ(quan.QishiCD, 0);  // only momentum skills read their cooldown
    // The buff column comes first and the debuff column is appended to the same list, so order
    // matters in this comparison. The empty item between the two separators adds nothing.
    EXPECT_EQ(quan.PuBuffList,
              (std::vector<ZEJueBuff>{ZEJueBuff::Zhongji, ZEJueBuff::Baoji, ZEJueBuff::Wuli}));
    EXPECT_EQ(quan.TeBuffList, std::vector<ZEJueBuff>{ZEJueBuff::Hunmi});
    // The row holds only the first four characters; the bracketed note is added while building
    // this Neigong skill.
    EXPECT_EQ(c.At(2)->Miaoshu, "内功心法（部分效果需八级体现）");
    EXPECT_EQ(c.At(2)->Menpai, ZEMenpai::Wudang);
    EXPECT_EQ(c.At(3)->Type, ZEJNType::Zhaojia);  // "Teji" reads as a parry skill
    EXPECT_EQ(c.At(4)->QishiCD, 3);
    EXPECT_EQ(c.At(4)->Miaoshu, c.At(4)->TexiaoL.at(0)->Miaoshu);  // momentum skill shows its effect
    EXPECT_EQ(c.At(4)->NeedQishiI, 70);
    EXPECT_TRUE(c.At(8)->TexiaoL.empty());  // ids 68 and below attach nothing
}

TEST_F(FJinengTest, AnEffectIdWithoutARowAttachesNoEmptyEffect) {
    FixtureDb db(kRows);
    // The count is taken before Preload because the missing effect row is reported during loading;
    // comparing with a baseline keeps earlier errors from satisfying the check.
    int errors = engine::Log::ErrorCount();
    Preload(db);
    EXPECT_TRUE(LinS::DD().PreJinengDic.At(7)->TexiaoL.empty());
    EXPECT_GT(engine::Log::ErrorCount(), errors);
}

TEST_F(FJinengTest, EffectWeightsByQualityAndLevel) {
    auto& f = FTexiao::GO();
    // These values match 0.6 x level for Yellow and 0.75 x level for Purple, truncated but never
    // below 1. Purple at level 7 is 5.25, giving 5.
    int yellow[10] = {1, 1, 1, 2, 3, 3, 4, 4, 5, 6};
    int purple[10] = {1, 1, 2, 3, 3, 4, 5, 6, 6, 7};
    for (int l = 1; l <= 10; ++l) {
        EXPECT_EQ(f.JSJinengQuanzhong(I(ZEPinzhi::White), l), 1) << l;
        EXPECT_EQ(f.JSJinengQuanzhong(I(ZEPinzhi::Yellow), l), yellow[l - 1]) << l;
        EXPECT_EQ(f.JSJinengQuanzhong(I(ZEPinzhi::Purple), l), purple[l - 1]) << l;
        EXPECT_EQ(f.JSJinengQuanzhong(I(ZEPinzhi::Red), l), l) << l;
    }
}

TEST_F(FJinengTest, EffectValuesAndStacksByWeight) {
    FixtureDb db(kRows);
    Preload(db);
    auto& f = FTexiao::GO();
    struct Case {
        int weight;
        float xs;
        const char* text;
    } plain[] = {
        {1, 19, "气势+19"}, {5, 15, "气势+15"}, {10, 10, "气势+10"}, {0, 19, "气势+19"}, {12, 10, "气势+10"}};
    // A higher weight lowers the value: 20 - weight x (20 - 10) / 10 gives 15 at weight 5. Weights
    // 0 and 12 take the values of 1 and 10, yet QuanzI keeps the number passed in.
    for (auto& c : plain) {
        auto t = f.SCTexiao(70, c.weight);
        EXPECT_FLOAT_EQ(t->XSZhi, c.xs) << c.weight;
        EXPECT_EQ(t->Miaoshu, c.text) << c.weight;
        EXPECT_EQ(t->QuanzI, c.weight);
    }
    // With IsF set, the value is a fraction shown as a percentage: 0.2 - 0.01 = 0.19 becomes 19 in
    // place of X.
    EXPECT_EQ(f.SCTexiao(71, 1)->Miaoshu, "回复19%内力");
    EXPECT_EQ(f.SCTexiao(71, 5)->Miaoshu, "回复15%内力");
    EXPECT_EQ(f.SCTexiao(71, 10)->Miaoshu, "回复10%内力");
    // First stacks equal half the weight rounded down, with a minimum of 1: weight 7 gives 3.
    // Later stacks step from 1 to 2 at weight 8.
    int first[10] = {1, 1, 1, 2, 2, 3, 3, 4, 4, 5};
    for (int w = 1; w <= 10; ++w) {
        auto t = f.SCTexiao(72, w);
        EXPECT_EQ(t->BuffChushi, first[w - 1]) << w;
        EXPECT_EQ(t->BuffAddi, w >= 8 ? 2 : 1) << w;
    }
    EXPECT_EQ(f.SCTexiao(72, 10)->Miaoshu, "攻击提升，首次5层，每次2层");
    auto odd = f.SCTexiao(73, 5);  // no range: the template text, no value
    EXPECT_EQ(odd->Miaoshu, "无");
    EXPECT_FLOAT_EQ(odd->XSZhi, 0);
    // An unknown effect id returns an empty pointer, so callers must test the result before using
    // it.
    EXPECT_FALSE(f.SCTexiao(999, 1));
}

TEST_F(FJinengTest, CopiesShareNoListOrEffectWithTheirSource) {
    FixtureDb db(kRows);
    Preload(db);
    const auto& src = LinS::DD().PreJinengDic.At(4);
    auto copy = FJineng::GO().CopyJineng(*src);
    ASSERT_EQ(copy->TexiaoL.size(), 1u);
    // Distinct pointers show that the effect objects themselves are duplicated, not just the list
    // that holds them. The writes below then confirm that changes to the copy don't reach the
    // preloaded record.
    EXPECT_NE(copy->TexiaoL[0], src->TexiaoL[0]);
    copy->TexiaoL[0]->XSZhi = 99;
    copy->PuBuffList.push_back(ZEJueBuff::Yuhe);
    EXPECT_NE(src->TexiaoL[0]->XSZhi, 99);
    EXPECT_TRUE(src->PuBuffList.empty());
    EXPECT_EQ(copy->Name, src->Name);
}

TEST_F(FJinengTest, RelevellingReweighsOnlyMomentumEffects) {
    FixtureDb db(kRows);
    Preload(db);
    auto buff = ZFun::GO().SCJieng(6, 1);  // Red skill with a Buff effect
    std::string before = buff->TexiaoL.at(0)->Miaoshu;
    buff->Level = 10;
    FJineng::GO().RefreshDJineng(*buff);
    EXPECT_EQ(buff->TexiaoL[0]->Miaoshu, before);
    // A reweigh at level 10 would have given this Red skill weight 10 and 5 first stacks, so 1
    // shows the effect was left alone.
    EXPECT_EQ(buff->TexiaoL[0]->BuffChushi, 1);

    auto qishi = ZFun::GO().SCJieng(4, 1);  // Red momentum skill: weight follows the level
    EXPECT_EQ(qishi->TexiaoL[0]->QuanzI, 1);
    qishi->Level = 10;
    FJineng::GO().RefreshDJineng(*qishi);
    EXPECT_EQ(qishi->TexiaoL[0]->QuanzI, 10);
    // The skill's own text must be refreshed along with the effect: weight 10 turns the 10 to 20
    // range into 10.
    EXPECT_EQ(qishi->Miaoshu, "气势+10");
}

TEST_F(FJinengTest, ACopyAtALevelIsTheCopyRelevelled) {
    // The one-step copy must leave every skill as the copy, the level change and the refresh
    // did: momentum effects weighed by the new level, the others by the copied one; the
    // sources stand at level 1 and, for the second round, at 7.
    FixtureDb db(kRows);
    Preload(db);
    auto& dic = LinS::DD().PreJinengDic;
    for (int sourceLevel : {1, 7}) {
        // Only Level is written, with no refresh, and it is written into the shared preloaded
        // records. The whole dictionary is set before any skill is compared.
        for (auto& [id, src] : dic) src->Level = sourceLevel;
        for (const auto& [id, src] : dic) {
            for (int level = 1; level <= 10; ++level) {
                SCOPED_TRACE(testing::Message()
                             << "skill " << id << " from " << sourceLevel << " to " << level);
                // The reference result must keep this order: the copy sees the source's level,
                // then the new level is set, and the refresh acts on it.
                auto want = FJineng::GO().CopyJineng(*src);
                want->Level = level;
                FJineng::GO().RefreshDJineng(*want);
                auto got = FJineng::GO().CopyJineng(*src, level);
                EXPECT_EQ(got->Level, want->Level);
                EXPECT_EQ(got->Miaoshu, want->Miaoshu);
                EXPECT_EQ(got->QishiHuihe, 0);
                // The member pointers in this list must share one type for the loop to deduce it,
                // so the float ZZhaojia is compared separately.
                for (auto field : {&DJineng::Weili, &DJineng::NGong, &DJineng::NFang, &DJineng::NHPUp,
                                   &DJineng::NMPUp, &DJineng::NQing, &DJineng::QJiqi, &DJineng::NeedQishiI})
                    EXPECT_EQ((*got).*field, (*want).*field);
                EXPECT_EQ(got->ZZhaojia, want->ZZhaojia);
                // Stops the test on a size mismatch, since the loop below indexes both lists with
                // the same k.
                ASSERT_EQ(got->TexiaoL.size(), want->TexiaoL.size());
                for (size_t k = 0; k < got->TexiaoL.size(); ++k) {
                    const DTexiao& g = *got->TexiaoL[k];
                    const DTexiao& w = *want->TexiaoL[k];
                    EXPECT_NE(got->TexiaoL[k], src->TexiaoL[k]);
                    EXPECT_EQ(g.Zid, w.Zid);
                    EXPECT_EQ(g.QuanzI, w.QuanzI);
                    EXPECT_EQ(g.BuffChushi, w.BuffChushi);
                    EXPECT_EQ(g.BuffAddi, w.BuffAddi);
                    EXPECT_EQ(g.XSZhi, w.XSZhi);
                    EXPECT_EQ(g.Miaoshu, w.Miaoshu);
                }
            }
        }
    }
}

}  // namespace
