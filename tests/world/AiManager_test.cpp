// The monthly growth: sect numbers with vacant officers, training, weapons from iron, relation
// drift, officer appointment, strays of the player's sect, and the persons' growth.
#include "world/AiManager.h"

#include <gtest/gtest.h>

#include "data/ZFun.h"
#include "support/WorldTest.h"

using testsupport::WorldTest;

namespace {

class Growth : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld();
        AddRen(1, "路人");  // a world of two persons grows
    }
    AiManager& ai() { return *smf().AiManager; }
    /// Five members of which only three can hold an office (the player and the head cannot), so
    /// the teaching, outside-affairs and merit elders stay vacant.
    std::vector<int> FiveWithHead(int first) {
        std::vector<int> ids = Members(first, 3);
        AddRen(first + 9, "掌门", 1);
        ids.push_back(first + 9);
        ids.push_back(0);
        return ids;
    }
    std::vector<int> Members(int first, int n, int level = 1) {
        std::vector<int> ids;
        for (int i = 0; i < n; ++i) {
            AddRen(first + i, "弟子", level);
            ids.push_back(first + i);
        }
        return ids;
    }
};

TEST_F(Growth, VacantOfficersGiveTheBaseSectGains) {
    DMenpai& wd = AddMenpai(ZEMenpai::Wudang);
    DMenpai& own = AddMenpai(ZEMenpai::Player);
    DMenpai& famous = AddMenpai(ZEMenpai::Emei);
    famous.Shengwang = 400;
    ai().MeiyueUp();
    EXPECT_EQ(wd.Exp, 300);
    EXPECT_EQ(wd.Shengwang, 2);
    EXPECT_EQ(wd.Tiekuang, 60);
    EXPECT_EQ(wd.Shiwu, 60);
    EXPECT_EQ(wd.Mucai, 60);
    EXPECT_EQ(own.Exp, 150);
    EXPECT_EQ(own.Shengwang, 1);
    EXPECT_EQ(famous.Shengwang, 400);
    EXPECT_EQ(famous.Tiekuang, 150);
    EXPECT_TRUE(LinS::DD().IsQiangReUIMenpai);
}

TEST_F(Growth, StocksStopAt9999) {
    DMenpai& wd = AddMenpai(ZEMenpai::Wudang, Members(100, 4));
    wd.Tiekuang = wd.Shiwu = wd.Mucai = 9990;  // fewer than five members: nothing is spent
    ai().MeiyueUp();
    EXPECT_EQ(wd.Tiekuang, 9999);
    EXPECT_EQ(wd.Shiwu, 9999);
    EXPECT_EQ(wd.Mucai, 9999);
}

TEST_F(Growth, TrainingWithFoodAndItsShortfall) {
    DMenpai& five = AddMenpai(ZEMenpai::Wudang, FiveWithHead(100));
    five.Zhangmen = 109;
    five.Exp = -300;    // level 1 after this month's 300
    five.Shiwu = 2940;  // 3000 after this month's 60
    std::vector<int> tenIds = Members(200, 8);
    AddRen(209, "掌门");
    tenIds.push_back(209);
    DMenpai& ten = AddMenpai(ZEMenpai::Emei, tenIds);
    ten.Zhangmen = 209;
    ten.Shiwu = 1940;  // 2000 after the month's gain, 1000 left after paying
    int e100 = CunD::RenDic.At(100)->Exp, e200 = CunD::RenDic.At(200)->Exp;
    ai().MeiyueUp();
    ASSERT_EQ(five.Level, 1);
    // members also grow as persons: 400 for a White person, and half of a fifth of the
    // player's own gain this month (the player trains with the sect: 93 -> 18 -> 9)
    EXPECT_EQ(CunD::RenDic.At(100)->Exp, e100 + 93 + 9 + 400);
    EXPECT_EQ(five.Shiwu, 2000);
    EXPECT_LT(CunD::RenDic.At(200)->Exp, e200 + 400 + 20);  // the shortfall leaves next to nothing
}

TEST_F(Growth, WeaponsFromIron) {
    struct Case {
        int iron, left;
    } cases[] = {{2439, 2499}, {2440, 2000}, {2940, 2000}, {3440, 2500}};
    for (const Case& c : cases) {
        CunD::MenpaiDic.Clear();
        DMenpai& wd = AddMenpai(ZEMenpai::Wudang, FiveWithHead(100));
        wd.Tiekuang = c.iron;  // + 60 this month
        ai().MeiyueUp();
        EXPECT_EQ(wd.Tiekuang, c.left) << c.iron;
    }
}

TEST_F(Growth, AForgeUpgradesWeaponsUpToRed) {
    DMenpai& wd = AddMenpai(ZEMenpai::Wudang, Members(100, 5));
    wd.Tiekuang = 2940;  // one pick
    wd.Lianqi = 10;      // a roll below 100 always upgrades
    for (int i = 0; i < 5; ++i) {
        auto w = std::make_shared<DZhuangbei>();
        w->Zid = 1;
        w->Pinzhi = ZEPinzhi::Orange;
        CunD::RenDic.At(100 + i)->Wuqi = w;
    }
    ai().MeiyueUp();
    int red = 0;
    for (int i = 0; i < 5; ++i) red += CunD::RenDic.At(100 + i)->Wuqi->Pinzhi == ZEPinzhi::Red;
    EXPECT_EQ(red, 1);
}

TEST_F(Growth, RelationDriftByTheDistanceOfStanding) {
    struct Case {
        int shane, change;
    } cases[] = {{9, 20}, {10, 15}, {29, 3}, {30, -15}, {59, -20}, {60, -25}};
    for (const Case& c : cases) {
        CunD::MenpaiDic.Clear();
        AddMenpai(ZEMenpai::Player).Shane = 0;
        DMenpai& wd = AddMenpai(ZEMenpai::Wudang);
        wd.Shane = c.shane;
        wd.Guanxi = 290;
        ai().MeiyueUp();
        EXPECT_EQ(wd.Guanxi, std::min(290 + c.change, 300)) << c.shane;
    }
}

TEST_F(Growth, OfficersAreTheStrongestMembersButNeverThePlayerOrTheHead) {
    std::vector<int> ids = Members(100, 8);
    for (int i = 0; i < 8; ++i) CunD::RenDic.At(100 + i)->Level = 10 + i;
    ids.push_back(0);
    player().Level = 99;
    DMenpai& wd = AddMenpai(ZEMenpai::Wudang, ids);
    wd.Zhangmen = 107;
    ai().MeiyueUp();
    EXPECT_EQ(wd.ZuoHufa, 106);
    EXPECT_EQ(wd.Youhufa, 105);
    EXPECT_EQ(wd.GongdeZL, 101);
}

TEST_F(Growth, MembersOfOneLevelKeepTheirOrderAndAnOrderedListStaysAsItIs) {
    // levels by place; the officers are the first six after ordering, highest level first
    struct Case {
        std::vector<int> levels;
        std::vector<int> order;  ///< member ids after the month
    } cases[] = {
        {{5, 9, 5, 9, 7, 5, 9, 3}, {101, 103, 106, 104, 100, 102, 105, 107}},
        {{9, 8, 8, 7, 7, 7, 2, 1}, {100, 101, 102, 103, 104, 105, 106, 107}},  // already in order
        {{4, 4, 4, 4, 4, 4, 4, 4}, {100, 101, 102, 103, 104, 105, 106, 107}},
        {{1, 2, 3, 4, 5, 6, 7, 8}, {107, 106, 105, 104, 103, 102, 101, 100}},
    };
    for (const Case& c : cases) {
        CunD::MenpaiDic.Clear();
        std::vector<int> ids = Members(100, 8);
        for (size_t i = 0; i < ids.size(); ++i) CunD::RenDic.At(ids[i])->Level = c.levels[i];
        DMenpai& wd = AddMenpai(ZEMenpai::Wudang, ids);
        wd.Zhangmen = 999;  // nobody of the list heads it
        ai().MeiyueUp();
        std::vector<int> got;
        for (const auto& r : wd.RenList) got.push_back(r->Zid);
        EXPECT_EQ(got, c.order) << ::testing::PrintToString(c.levels);
        EXPECT_EQ(wd.ZuoHufa, c.order[0]);
        EXPECT_EQ(wd.GongdeZL, c.order[5]);
    }
    // a large sect, with many of each level: by level, and in list order within a level
    CunD::MenpaiDic.Clear();
    std::vector<int> ids = Members(200, 40);
    for (size_t i = 0; i < ids.size(); ++i) CunD::RenDic.At(ids[i])->Level = static_cast<int>(i * 7 % 5);
    DMenpai& big = AddMenpai(ZEMenpai::Emei, ids);
    big.Zhangmen = 999;
    ai().MeiyueUp();
    std::vector<int> want;
    for (int level = 4; level >= 0; --level)
        for (int id : ids)
            if ((id - 200) * 7 % 5 == level) want.push_back(id);
    std::vector<int> got;
    for (const auto& r : big.RenList) got.push_back(r->Zid);
    EXPECT_EQ(got, want);
}

TEST_F(Growth, StraysOfThePlayersSectGoUnlessTheyStillBelongToTheWorld) {
    AddMenpai(ZEMenpai::Player, {0});
    AddRen(50).Menpai = ZEMenpai::Player;  // stray
    AddRen(51).Menpai = ZEMenpai::Player;  // in the party
    AddRen(52).Menpai = ZEMenpai::Player;  // posted to an outpost
    CunD::PDuiyouZidList = {51};
    auto qy = std::make_shared<DQYDian>();
    qy->ChengyuanList = {52};
    CunD::QYDic.Set(0, qy);
    ai().MeiyueUp();
    EXPECT_FALSE(CunD::RenDic.ContainsKey(50));
    EXPECT_TRUE(CunD::RenDic.ContainsKey(51));
    EXPECT_TRUE(CunD::RenDic.ContainsKey(52));
    EXPECT_TRUE(CunD::RenDic.ContainsKey(0));
}

TEST_F(Growth, PersonsGrowAndTheSectlessHardenAndThePlayerShares) {
    player().Exp = 1000;
    CunD::PlayerExpUp = 0;  // g = 200
    DRen& r = CunD::RenDic.At(1).operator*();
    r.Pinzhi = ZEPinzhi::Cyan;
    int e = r.Exp, hp = r.BaseHPUP;
    ai().MeiyueUp();
    EXPECT_EQ(CunD::PlayerExpUp, 1000);
    EXPECT_EQ(r.Exp, e + (100 + 100) + 400 + 400);  // 0.5 x 200 + 0.5 x 200 x 0.5 x 2
    EXPECT_EQ(r.BaseHPUP, hp + 5);
    EXPECT_EQ(player().Exp, 1000 + 100 + 400);
}

TEST_F(Growth, OnlyThePlayerLeftChangesTheSectsButSavesNothing) {
    CunD::RenDic.Remove(1);
    DMenpai& wd = AddMenpai(ZEMenpai::Wudang);
    ai().MeiyueUp();
    EXPECT_EQ(wd.Exp, 300);
    EXPECT_FALSE(LinS::DD().IsQiangReUIMenpai);
    EXPECT_EQ(SavedJHTime("VantoSave.sav"), -1);
}

TEST_F(Growth, IdentityOfANewMember) {
    rng->Ints({30, 29, 0, 29});
    EXPECT_EQ(ai().JSMenpaiShenfen(I(ZEMenpai::Shaolin), true), I(ZEShenfen::Fodao));
    EXPECT_EQ(ai().JSMenpaiShenfen(I(ZEMenpai::Player), true), I(ZEShenfen::Xiake));
    EXPECT_EQ(ai().JSMenpaiShenfen(I(ZEMenpai::Player), false), I(ZEShenfen::Meinv));
}

TEST_F(Growth, OfficerCoefficientsAndTheExperienceShare) {
    struct Xishu {
        int level, pinzhi;
        float coef;
    } xs[] = {{1, 0, 0.2f}, {0, 1, 0.2f}, {100, 6, 1.8f}, {100, 0, 1.8f}, {50, 0, 0.9f}, {20, 2, 0.66f}};
    for (const Xishu& x : xs)
        EXPECT_FLOAT_EQ(ai().JSXishuFromRen(x.level, x.pinzhi), x.coef) << x.level << " " << x.pinzhi;
    struct Share {
        int exp, pinzhi, gain;
    } sh[] = {{200, 0, 100}, {200, 2, 200}, {201, 1, 150}, {-50, 3, 0}};
    for (const Share& c : sh) EXPECT_EQ(ai().JSExpFromPinzhi(c.exp, c.pinzhi), c.gain) << c.exp;
}

TEST_F(Growth, StrongOfficersScaleTheSectsGains) {
    // the player's sect keeps its officers: a top merit and outside-affairs elder (1.8), a weak
    // law elder (0.2)
    AddRen(60, "长老", 100).Pinzhi = ZEPinzhi::Red;
    AddRen(61, "执法", 1);
    DMenpai& own = AddMenpai(ZEMenpai::Player, {0});
    own.GongdeZL = own.WaishiZL = 60;
    own.ZhifaZL = 61;
    // another sect appoints its six strongest: all at 1.8
    std::vector<int> ids = Members(100, 6, 100);
    for (int id : ids) CunD::RenDic.At(id)->Pinzhi = ZEPinzhi::Red;
    DMenpai& wd = AddMenpai(ZEMenpai::Wudang, ids);
    ai().MeiyueUp();
    EXPECT_EQ(own.GongdeZL, 60);
    EXPECT_EQ(own.Exp, 900);       // 500 x 1.8
    EXPECT_EQ(own.Shengwang, 0);   // 4 x 0.2, truncated
    EXPECT_EQ(own.Tiekuang, 360);  // 1.8 x (0 / 400 x 300 + 200)
    EXPECT_EQ(wd.Exp, 1800);       // 1000 x 1.8
    EXPECT_EQ(wd.Shengwang, 12);   // 7 x 1.8, truncated
    EXPECT_EQ(wd.Mucai, 376);      // 1.8 x trunc(12 / 400 x 300 + 200)
    EXPECT_EQ(wd.GongdeZL, ids[5]);
}

TEST_F(Growth, RaidsBetweenSects) {
    LinS::DD().MPZhengL = {ZEMenpai::Wudang};
    LinS::DD().MPXieL = {ZEMenpai::Xieyue};
    AddRen(57, "护法");  // one guardian's strength is one unit
    ASSERT_GT(ZFun::GO().JSRenZhanli(*CunD::RenDic.At(57)), 0);
    struct Case {
        const char* what;
        int attackerGuards, targetGuards;
        std::initializer_list<int> rolls;
        bool won;
    } cases[] = {
        {"twice as strong always wins", 2, 1, {50, 1, 0, 99, 5}, true},
        {"as strong wins below 50", 1, 1, {50, 1, 0, 49, 5}, true},
        {"as strong loses from 50", 1, 1, {50, 1, 0, 50, 20}, false},
        {"half as strong wins below 10", 1, 2, {50, 1, 0, 9, 5}, true},
        {"half as strong loses from 10", 1, 2, {50, 1, 0, 10, 20}, false},
    };
    for (const Case& c : cases) {
        CunD::MenpaiDic.Clear();
        DMenpai& wd = AddMenpai(ZEMenpai::Wudang);  // righteous: raids the evil only
        wd.ZhengxieType = ZEZXType::Zheng;
        DMenpai& em = AddMenpai(ZEMenpai::Emei);
        em.ZhengxieType = ZEZXType::Zhong;
        DMenpai& xy = AddMenpai(ZEMenpai::Xieyue);
        xy.ZhengxieType = ZEZXType::Xie;
        wd.ZuoHufa = 57;
        if (c.attackerGuards == 2) wd.Youhufa = 57;
        xy.ZuoHufa = 57;
        if (c.targetGuards == 2) xy.Youhufa = 57;
        wd.Shengwang = 30;
        xy.Tiekuang = 3600;
        xy.Mucai = 600;
        xy.Shiwu = 0;
        smf().ChuanyanLog.clear();
        rng->Ints(c.rolls);
        ai().AiMenpaiLueduo();
        ASSERT_EQ(smf().ChuanyanLog.size(), 1u) << c.what;
        if (c.won) {
            EXPECT_EQ(xy.Tiekuang, 3100) << c.what;  // min(3600 / 6, 500)
            EXPECT_EQ(wd.Tiekuang, 500) << c.what;
            EXPECT_EQ(xy.Mucai, 500) << c.what;
            EXPECT_EQ(wd.Shengwang, 35) << c.what;
            EXPECT_EQ(smf().ChuanyanLog[0].text, "据说门派1掠夺门派15成功，收获500门派物资");
        } else {
            EXPECT_EQ(xy.Tiekuang, 3600) << c.what;
            EXPECT_EQ(wd.Shengwang, 10) << c.what;
            EXPECT_EQ(smf().ChuanyanLog[0].text, "据说门派1想掠夺门派15，结果大败而归，名声惨淡！");
        }
        EXPECT_EQ(smf().ChuanyanLog[0].color, ZEColor::White) << c.what;  // not the player's sect
    }
}

TEST_F(Growth, ARaidOnThePlayersSectIsImportantNews) {
    DMenpai& own = AddMenpai(ZEMenpai::Player, {0});
    own.Tiekuang = 60;
    DMenpai& friendly = AddMenpai(ZEMenpai::Emei);
    friendly.Guanxi = 200;
    DMenpai& hostile = AddMenpai(ZEMenpai::Kunlun);
    hostile.Guanxi = -150;
    hostile.Shengwang = 100;
    // a raid on the player (9), the strictest band (60): only the hostile sect, which wins
    // against an unguarded sect, takes a sixth of the iron
    rng->Ints({9, 60, 0, 0, 5});
    ai().AiMenpaiLueduo();
    EXPECT_EQ(own.Tiekuang, 50);
    EXPECT_EQ(hostile.Tiekuang, 10);
    ASSERT_EQ(smf().ChuanyanLog.size(), 1u);
    EXPECT_EQ(smf().ChuanyanLog[0].color, ZEColor::Orange);
    EXPECT_EQ(hostile.Shengwang, 105);
}

}  // namespace
