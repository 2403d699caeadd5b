// Weapons, medicines, manuals, task items and talents from their tables, and the records the
// caches hand out.
#include <gtest/gtest.h>

#include "data/FMiji.h"
#include "data/FZhuangbei.h"
#include "data/LinS.h"
#include "data/Shijian.h"
#include "data/ZFun.h"
#include "support/GameTest.h"

using testsupport::FixtureDb;

namespace {

class ItemsTest : public testsupport::GameTest {};

const char* kRows = R"(
    INSERT INTO Zhuangbei (Zid, Name, Type, MoxingS, Gong, Qing, QuanJC, QuanYQ) VALUES
        (1, '铁拳套', 'Quan', 'Q1', 10, 0, 0.15, 0),
        (2, '破刀', 'Dao', 'D1', -5, -20, 0, 30),
        (3, '无名', 'None', 'X', 15, 0, 0, 0),
        (4, '青锋剑', 'Jian', 'J1', 12, 0, 0, 0);
    INSERT INTO Yao2 (Zid, Name, Miaoshu, Pinzhi, Lujing, HpUP, HP) VALUES
        (1, '金疮药', '疗伤', 'White', 'y1', 0, 0.3), (3, '大还丹', '增寿', 'Orange', 'y3', 50, 0), (5, '毒药', '', 'Green', 'y5', -1, -1);
    INSERT INTO TaskWupin (Zid, Name, Miaoshu) VALUES (2, '密信', '一封信');
    INSERT INTO Tianfu (Zid, Name, Pinzhi, Fang, Baoji) VALUES (1, '铁骨', 'Green', 5, 3);
    INSERT INTO Tianfu (Zid, Name, Pinzhi, Gong) VALUES (2, '神力', 'Cyan', 5);
    INSERT INTO Tianfu (Zid, Name, Pinzhi, HPUp) VALUES (3, '长寿', 'Yellow', 25);
    INSERT INTO Tianfu (Zid, Name, Pinzhi, HPUp, Mianshang) VALUES (4, '残缺', 'Green', NULL, NULL);
    INSERT INTO Jineng (Zid, Menpai, Name, Type, Pinzhi, Zhaoshi) VALUES (9, 'None', '长拳', 'Quan', 'White', 'Gang');
)";

TEST_F(ItemsTest, WeaponsScaleByQualityAndDescribeThemselves) {
    FixtureDb db(kRows);
    Preload(db);
    const DZhuangbei& fist = *LinS::DD().PreZhuangbeiDic.At(1);
    EXPECT_EQ(fist.Gong, 10);
    EXPECT_FLOAT_EQ(fist.QuanJC, 0.15f);
    EXPECT_EQ(fist.Miaoshu, "这是一副粗糙品质的铁拳套。附加 攻击+10 拳脚加成+15%");
    const DZhuangbei& blade = *LinS::DD().PreZhuangbeiDic.At(2);
    EXPECT_EQ(blade.OGong, -5);
    // OGong keeps the raw -5 while the cached Gong stops at 0, so the text below names no bonus
    // after 附加.
    EXPECT_EQ(blade.Gong, 0);
    EXPECT_EQ(blade.Miaoshu, "这是一把粗糙品质的破刀。附加 。需求拳脚系数 30");
    EXPECT_EQ(LinS::DD().PreZhuangbeiDic.At(3)->Miaoshu, " 攻击+15");  // kind None: no opening

    auto cyan = FZhuangbei::GO().SCPreZhuangbei(2, I(ZEPinzhi::Cyan));
    EXPECT_EQ(cyan->Miaoshu.rfind("这是一把优秀品质的破刀。附加", 0), 0u);

    // copies made to a quality: their own minimums
    struct Case {
        int id;
        ZEPinzhi q;
        int gong, qing;
        float quanjc;
    } cases[] = {
        {1, ZEPinzhi::Yellow, 13, 0, 0.195f},  // lightness has no minimum of 1
        {3, ZEPinzhi::Red, 24, 0, 0.01f},
        {2, ZEPinzhi::White, 1, -10, 0.01f},  // a negative lightness stops at -10
    };
    for (auto& c : cases) {
        // Yellow multiplies by 1.3, so 10 becomes 13 and 0.15 becomes 0.195; Red takes 15 to 24. A
        // copy has floors of 1 for Gong and 0.01 for QuanJC, where the cached blade's Gong could
        // be 0.
        auto w = ZFun::GO().SCZhuangbei(c.id, c.q);
        EXPECT_EQ(w->Gong, c.gong) << c.id;
        EXPECT_EQ(w->Qing, c.qing) << c.id;
        EXPECT_FLOAT_EQ(w->QuanJC, c.quanjc) << c.id;
        EXPECT_EQ(w->Pinzhi, c.q);
    }
    auto sword = ZFun::GO().SCZhuangbei(4, ZEPinzhi::Purple);
    // The floors of a copy would otherwise show up as bonuses in the text, so these fields are
    // zeroed to leave Gong, 12 scaled to 16, as the only one. SCMiaoshu builds the text from the
    // values the record has now.
    sword->Qing = sword->Fang = sword->Quan = sword->Jian = sword->Dao = sword->Qi = 0;
    sword->Anqi = sword->Yiliao = sword->Dushu = 0;
    sword->QuanJC = sword->JianJC = sword->DaoJC = sword->QiJC = 0;
    EXPECT_EQ(ZFun::GO().SCMiaoshu(*sword), "这是一柄绝品品质的青锋剑。附加 攻击+16");
    // An unknown id gives a null pointer, so callers must test the result.
    EXPECT_FALSE(ZFun::GO().SCZhuangbei(77, ZEPinzhi::White));
}

TEST_F(ItemsTest, MedicinesTakeOnlyPositiveValuesAndAreRecordsOfTheirOwn) {
    FixtureDb db(kRows);
    Preload(db);
    const DYao& y = *LinS::DD().PreYaoDic.At(1);
    EXPECT_EQ(y.BaseHPUP, 0);
    EXPECT_FLOAT_EQ(y.HpF, 0.3f);
    EXPECT_EQ(LinS::DD().PreYaoDic.At(3)->BaseHPUP, 50);
    EXPECT_EQ(LinS::DD().PreYaoDic.At(5)->BaseHPUP, 0);
    EXPECT_FLOAT_EQ(LinS::DD().PreYaoDic.At(5)->HpF, 0);
    auto a = ZFun::GO().SCYao(1), b = ZFun::GO().SCYao(1);
    // SCYao makes a new record per call. A changed Count must reach neither the other record nor
    // the cache, or later medicines would start with the wrong count.
    a->Count = 7;
    EXPECT_EQ(b->Count, 1);
    EXPECT_EQ(LinS::DD().PreYaoDic.At(1)->Count, 1);
}

TEST_F(ItemsTest, TalentsDescribeTheirPositiveBonuses) {
    FixtureDb db(kRows);
    Preload(db);
    auto& c = LinS::DD().PreTianfuDic;
    EXPECT_EQ(c.At(1)->Fang, 5);
    EXPECT_FLOAT_EQ(c.At(1)->Baoji, 0.03f);
    EXPECT_EQ(c.At(1)->Miaoshu, " 防+5 暴击+3%");
    EXPECT_EQ(c.At(2)->Miaoshu, "攻+5");
    // HPUp is stored times 4, so 25 becomes 100, and an absent value, read as -1, becomes -4.
    // Percent columns are divided by 100, which turns 3 into 0.03 and -1 into -0.01. The text
    // skips the negative ones.
    EXPECT_EQ(c.At(3)->HPUp, 100);
    EXPECT_EQ(c.At(3)->Miaoshu, " 气血上限+100");
    EXPECT_EQ(c.At(4)->HPUp, -4);  // absent values are stored as read
    EXPECT_FLOAT_EQ(c.At(4)->Mianshang, -0.01f);
    EXPECT_EQ(c.At(4)->Miaoshu, "");
}

TEST_F(ItemsTest, ManualsByIdCarryASkillOfTheirOwn) {
    FixtureDb db(kRows);
    Preload(db);
    // The 9 is the skill's id, and the manual's name is built from the skill's name. SCMiji gives
    // the manual its own skill at level 1, while the cached manual points at the cached skill, so
    // a change made through that one would alter the cache.
    auto m = FMiji::GO().SCMiji(9);
    EXPECT_EQ(m->Name, "长拳秘籍");
    EXPECT_EQ(m->Miaoshu, "记录《长拳》的秘籍。");
    EXPECT_NE(m->Jineng, LinS::DD().PreJinengDic.At(9));
    EXPECT_EQ(m->Jineng->Level, 1);
    EXPECT_EQ(LinS::DD().PreMijiDic.At(9)->Jineng, LinS::DD().PreJinengDic.At(9));
    EXPECT_FALSE(ZFun::GO().SCMiji(404));
    EXPECT_EQ(ZFun::GO().SCTaskWupin(2)->Name, "密信");
}

TEST_F(ItemsTest, ListTextsParseTheirItems) {
    FixtureDb db(kRows);
    Preload(db);
    auto& zf = ZFun::GO();
    // The text is id|quality, with 1 as Green. An empty text and an unknown id both give a record
    // with Zid 0, so the result can be followed without a null test.
    auto w = zf.ZBFromS("1|1");
    EXPECT_EQ(w->Zid, 1);
    EXPECT_EQ(w->Pinzhi, ZEPinzhi::Green);
    EXPECT_EQ(zf.ZBFromS("")->Zid, 0);
    EXPECT_EQ(zf.ZBFromS("77|1")->Zid, 0);  // no such weapon: no weapon, never a null record

    auto yao = zf.YaoFromS("1||3");
    ASSERT_EQ(yao.size(), 2u);
    EXPECT_EQ(yao[1]->Zid, 3);
    EXPECT_EQ(zf.YaoFromS("1|x|404|3").size(), 2u);  // a bad item and a missing id are skipped

    // Items are split at | and their fields at ^. The middle field is a flag here: 1 is true, 0 is
    // false.
    auto req = zf.GetRenSXYaoqiuFromS("Gong^1^50|Daode^0^20");
    ASSERT_TRUE(req);
    ASSERT_EQ(req->size(), 2u);
    EXPECT_EQ((*req)[0]->First, ZERenSX::Gong);
    EXPECT_TRUE((*req)[0]->Second);
    EXPECT_EQ((*req)[0]->Third, 50);
    EXPECT_FALSE((*req)[1]->Second);
    EXPECT_EQ((*req)[1]->Third, 20);

    // An empty text is null from one parser and an empty list from the other, so a caller must
    // know which to test for.
    EXPECT_FALSE(zf.GetGaiSXFromS(""));
    EXPECT_TRUE(zf.GetXiaoguoListFromS("").empty());
    // Nope names no attribute, so that item is dropped and the third one moves up to index 1.
    auto gai = zf.GetGaiSXFromS("0^Exp^1|1^Nope^3|2^Daode^-5");
    ASSERT_EQ(gai->size(), 2u);
    EXPECT_EQ((*gai)[1]->First, 2);
    EXPECT_EQ((*gai)[1]->Third, -5);
    auto duihua = zf.GetDuihuaListFromS("0^你好|1^来者何人");
    EXPECT_EQ((*duihua)[1]->Second, "来者何人");
    auto zb = zf.GetZhuangbeiListFromS("4^Purple");
    EXPECT_EQ((*zb)[0]->Gong, 16);
    EXPECT_EQ((*zf.GetMenpaiSXFromS("3^Shiwu^100"))[0]->Second, ZEMenpaiSX::Shiwu);
    EXPECT_EQ(zf.BQListFromS("1|2").at(1), LinS::DD().PreTianfuDic.At(2));  // the cached talents
}

TEST_F(ItemsTest, SharedEventsComeBackWithTheirRunStateReset) {
    auto sj = std::make_shared<Shijian>();
    sj->Zid = 501;
    sj->IsFinished = true;
    sj->SRenList = {0, 12, 13};
    sj->PZhandouRenList.push_back(std::make_shared<DRen>());
    LinS::DD().PreShijianDic.Set(501, sj);
    // The result is the cached event itself, not a copy, so this call also resets it for anyone
    // still holding it from an earlier run.
    auto got = ZFun::GO().SCShijian(501);
    EXPECT_EQ(got, sj);
    EXPECT_FALSE(got->IsFinished);
    EXPECT_EQ(got->SRenList, std::vector<int>{0});
    EXPECT_TRUE(got->PZhandouRenList.empty());
    EXPECT_FALSE(ZFun::GO().SCShijian(502));
}

}  // namespace
