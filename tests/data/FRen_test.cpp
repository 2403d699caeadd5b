/*
 * Checks the computed values of a person, first with ReErji on records built by hand, then on the
 * persons Preload makes from Ren rows. ReErji rewrites the record it is given, deriving level,
 * attributes, ceilings and main style from Exp, the Base values, the equipped inner skill and the
 * style map, so each test sets its inputs before the call. The row tests share kPeople and read
 * the LinS caches, which also hold the talents and skill routes they compare with.
 */
#include "persons/FRen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "support/GameTest.h"

using testsupport::FixtureDb;

namespace {

class FRenTest : public testsupport::GameTest {};

TEST_F(FRenTest, RedNpcWithoutSkillsGetsItsGradeBonuses) {
    DRen r;
    r.Zid = 50;
    r.Pinzhi = ZEPinzhi::Red;
    r.Exp = 10000;
    r.Fuyuan = 40;
    r.BaseHPUP = 500;
    r.BaseNeiliUP = 300;
    r.BaseGong = r.BaseQing = 100;
    r.BaseGongUP = r.BaseQingUP = 200;
    r.HP = 3;
    // Level is the root of Exp / 100, here the root of 100, so 10. Gong and GongUP both end 46
    // above their bases of 100 and 200.
    FRen::GO().ReErji(r, false);
    EXPECT_EQ(r.Level, 10);
    EXPECT_EQ(r.Gong, 146);
    EXPECT_EQ(r.Qing, 146);
    EXPECT_EQ(r.GongUP, 246);
    EXPECT_EQ(r.HPUP, 2560);
    EXPECT_EQ(r.NeiliUP, 1100);
    EXPECT_FLOAT_EQ(r.Mingzhong, 0.1f);
    EXPECT_EQ(r.Jiqi, 65);
    EXPECT_EQ(r.HP, 2560);  // not of the player's side: healed to full
}

TEST_F(FRenTest, LevelCapsAndHealthOfThePlayersSide) {
    DRen r;
    r.Zid = 60;
    r.IsPSide = true;
    // The root of 300000 / 100 is about 54.8, so the level 50 below comes from a cap and not from
    // the formula.
    r.Exp = 300000;
    r.BaseGong = 600;
    r.BaseGongUP = 900;
    r.HP = 5;
    r.BaseHPUP = 100;
    CunD::Nandu = 2;
    FRen::GO().ReErji(r, false);
    EXPECT_EQ(r.Level, 50);
    EXPECT_EQ(r.GongUP, 450);
    EXPECT_EQ(r.Gong, 450);
    EXPECT_EQ(r.HP, 5);  // a wounded member keeps its health
    struct {
        int exp, level;
    } levels[] = {{0, 1}, {399, 1}, {400, 2}, {250000, 50}};
    // Level 1 is the floor, since the root for 0 would be 0. 399 against 400 shows that the root
    // is cut down, not rounded: 1.997 still gives 1.
    for (auto& c : levels) {
        r.Exp = c.exp;
        FRen::GO().ReErji(r, false);
        EXPECT_EQ(r.Level, c.level) << c.exp;
    }
}

TEST_F(FRenTest, ThePlayersStylesAreOrderedByWeightTheFirstKeyIsTheMainStyle) {
    DRen r;
    r.IsPlayer = true;
    r.ZhaoshiDic.Set(ZEZhaoshi::Zheng, 20);
    r.ZhaoshiDic.Set(ZEZhaoshi::Sha, 50);
    r.ZhaoshiDic.Set(ZEZhaoshi::Gang, 20);
    // Zheng and Gang tie at 20 and must keep the order in which they were added, so the sort has
    // to be stable.
    FRen::GO().ReErji(r, false);
    EXPECT_EQ(r.ZhaoshiDic.Keys(),
              (std::vector<ZEZhaoshi>{ZEZhaoshi::Sha, ZEZhaoshi::Zheng, ZEZhaoshi::Gang}));
    EXPECT_EQ(r.MainZhaoshi, ZEZhaoshi::Sha);

    // an NPC keeps its map order: the style first added is its main style
    DRen n;
    n.ZhaoshiDic.Set(ZEZhaoshi::Rou, 20);
    n.ZhaoshiDic.Set(ZEZhaoshi::Kuai, 50);
    FRen::GO().ReErji(n, false);
    EXPECT_EQ(n.MainZhaoshi, ZEZhaoshi::Rou);
}

TEST_F(FRenTest, InnerSkillCountsItsRatesFromLevelEight) {
    DRen r;
    r.IsPlayer = true;
    r.ZBNeigong = std::make_shared<DJineng>();
    r.ZBNeigong->Zid = 5;
    r.ZBNeigong->NBaoji = 0.1f;
    r.ZBNeigong->NQuan = 7;
    r.ZBNeigong->NGong = 4;
    r.BaseXiQuanUP = 100;
    r.BaseGongUP = 100;
    // At level 7 NGong already counts, while NBaoji and NQuan stay out until level 8. The ceilings
    // of 100 leave room for the 4 and the 7.
    r.ZBNeigong->Level = 7;
    FRen::GO().ReErji(r, false);
    EXPECT_FLOAT_EQ(r.Baoji, 0);
    EXPECT_EQ(r.XiQuan, 0);
    EXPECT_EQ(r.Gong, 4);
    r.ZBNeigong->Level = 8;
    FRen::GO().ReErji(r, false);
    EXPECT_FLOAT_EQ(r.Baoji, 0.1f);
    EXPECT_EQ(r.XiQuan, 7);
}

// Exp holds a level and Wuqi is id|quality. Persons 1 and 2 differ in IsZhangmen, 3 to 5 have no
// sect, and 6 leaves out Exp and the weapon.
const char* kPeople = R"(
    INSERT INTO Tianfu (Zid, Name, Pinzhi, Gong) VALUES (1, '神力', 'Green', 5);
    INSERT INTO Zhuangbei (Zid, Name, Type, Gong) VALUES (16, '铁拳套', 'Quan', 10), (20, '怪环', 'None', 3);
    INSERT INTO Yao2 (Zid, Name, Pinzhi) VALUES (3, '药', 'White'), (5, '丹', 'White');
    INSERT INTO Ren (Zid, Name, Pinzhi, Menpai, Xingge1, Shenfen, Exp, IsZhangmen, Wuqi, Tianfu, Yao, SQLJineng,
                     Michuan, BaseXiQuanUP, BaseXiJianUP, BaseXiDao, BaseXiJian) VALUES
        (1, '甲', 'Green', 'Shaolin', 'Miao', 'Fodao', 12, 0, '16|3', '1', '3||5', '9|x|0|9|4', 4, 150, 30, 0, 0),
        (2, '乙', 'Green', 'Shaolin', 'Zheng', 'Fodao', 12, 1, '16|3', NULL, NULL, NULL, 0, 0, 0, 0, 0),
        (3, '丙', 'Purple', 'None', 'Zheng', 'Xiake', 3, 0, NULL, NULL, NULL, NULL, 0, 0, 0, 5, 9),
        (4, '丁', 'White', 'None', 'Zheng', 'Xiake', 3, 0, NULL, NULL, NULL, NULL, 0, 0, 0, 9, 9),
        (5, '戊', 'White', 'None', 'Zheng', 'Xiake', 3, 0, '20|0', NULL, NULL, NULL, 0, 0, 0, 0, 0);
    INSERT INTO Ren (Zid, Name, Pinzhi, Menpai, Xingge1, Shenfen) VALUES (6, '己', 'White', 'Shaolin', 'Zheng', 'Xiake');
)";

TEST_F(FRenTest, FixedPersonsFromTheirRows) {
    FixtureDb db(kPeople);
    Preload(db);
    auto& c = LinS::DD().PreRenDic;
    const DRen& a = *c.At(1);
    EXPECT_EQ(a.Level, 12);
    // Level 12 becomes 12 * 12 * 100 = 14400, without the extra 1 that a sect's experience gets.
    EXPECT_EQ(a.Exp, 14400);
    EXPECT_EQ(a.BaseXiQuanUP, 220);
    EXPECT_EQ(a.BaseXiJianUP, 130);
    EXPECT_EQ(a.Wuqi->Zid, 16);
    EXPECT_EQ(a.Wuqi->Gong, 13);                 // the values of quality 3 ...
    EXPECT_EQ(a.Wuqi->Pinzhi, ZEPinzhi::White);  // ... under the quality White of a non-head
    EXPECT_EQ(c.At(2)->Wuqi->Pinzhi, ZEPinzhi::Yellow);
    EXPECT_EQ(a.TianfuList.at(0), LinS::DD().PreTianfuDic.At(1));
    EXPECT_EQ(a.YaoList.size(), 2u);
    // Michuan 4 goes first. Of '9|x|0|9|4' only the first 9 is left: x is no number, 0 is dropped,
    // and the second 9 and the 4 are repeats.
    EXPECT_EQ(a.SQLJinengZidList, (std::vector<int>{4, 9}));  // secret skill first, no duplicates
    EXPECT_EQ(a.ZhaoshiDic.Keys(), (std::vector<ZEZhaoshi>{ZEZhaoshi::Miao, ZEZhaoshi::Man}));
    EXPECT_EQ(a.ZhaoshiDic.At(ZEZhaoshi::Man), 20);
    EXPECT_EQ(a.Haogan, 0);
    EXPECT_EQ(a.HP, a.HPUP);
    EXPECT_EQ(c.At(6)->Exp, 100);  // an absent level
    EXPECT_EQ(c.At(6)->Level, 1);
    EXPECT_EQ(c.At(6)->Wuqi->Zid, 0);
    EXPECT_EQ(LinS::DD().PreMCRenL.At(1), 4);
}

TEST_F(FRenTest, SectlessPersonsLearnTheRoutesOfTheirLineAndGrade) {
    FixtureDb db(kPeople);
    Preload(db);
    auto& c = LinS::DD().PreRenDic;
    auto route = [](const char* key) {
        std::vector<int> ids;
        for (auto& s : SplitListText(LinS::DD().FMPJNLuxianDic.At(key), '|', true))
            ids.push_back(std::stoi(s));
        return ids;
    };
    // Builds the wanted list from the live route table, so a changed route needs no change here.
    // The order of the keys matters, and an id shared by two routes counts only at its first
    // place.
    auto expect = [&](const DRen& r, std::vector<const char*> keys) {
        std::vector<int> want;
        for (auto* k : keys)
            for (int id : route(k))
                if (std::find(want.begin(), want.end(), id) == want.end()) want.push_back(id);
        EXPECT_EQ(r.SQLJinengZidList, want) << r.Name;
    };
    expect(*c.At(3), {"Jiangao", "NeiZhong", "QingZhong", "ZhaoZhong"});  // Purple, sword strongest
    expect(*c.At(4), {"DaoDi", "NeiDi", "QingDi", "ZhaoDi"});             // blade and sword tie: blade
    expect(*c.At(5), {"NeiDi", "QingDi", "ZhaoDi"});  // a weapon of no kind: no outer route
}

}  // namespace
