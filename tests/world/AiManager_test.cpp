// The monthly growth of sects and persons, on small fixture worlds with scripted draws.
#include "world/AiManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/ZFun.h"
#include "engine/Paths.h"
#include "support/PersonsWorld.h"
#include "support/WorldTest.h"

using testsupport::WorldTest;

namespace {

class MonthlyGrowth : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld();
        player().Level = 99;  // high enough that the month's experience never lifts a level
    }
    AiManager& ai() { return *smf().AiManager; }
    /// A person of level 99 (no learning pass), quality pz, in no sect.
    DRen& Ren(int zid, int level = 99, int pz = 0) {
        DRen& r = AddRen(zid, "路人", level);
        r.Exp = 0;
        r.Pinzhi = static_cast<ZEPinzhi>(pz);
        return r;
    }
    /// A sect of its head `head` (level 0: the facility roll never passes) and n more members
    /// first, first + 1, ... in that order. The stock and training cases use the player's sect,
    /// which keeps its vacant offices (every other sect fills them from its members).
    DMenpai& Sect(ZEMenpai mp, int first, int n, int head) {
        Ren(head, 0);
        std::vector<int> ids{head};
        for (int i = 0; i < n; ++i) ids.push_back(Ren(first + i).Zid);
        DMenpai& m = AddMenpai(mp, n > 0 ? ids : std::vector<int>{});
        if (n == 0) CunD::RenDic.At(head)->Menpai = mp;
        m.Zhangmen = head;
        return m;
    }
};

TEST_F(MonthlyGrowth, VacantOfficersCountAtThreeTenths) {
    DMenpai& poor = Sect(ZEMenpai::Shaolin, 0, 0, 1);
    DMenpai& famous = Sect(ZEMenpai::Wudang, 0, 0, 2);
    famous.Shengwang = 400;
    DMenpai& own = Sect(ZEMenpai::Player, 0, 0, 3);
    ai().MeiyueUp();
    EXPECT_EQ(poor.Exp, 300);
    EXPECT_EQ(poor.Level, ZFun::GO().GetLevelFromExp(300));
    EXPECT_EQ(poor.Shengwang, 2);
    EXPECT_EQ(poor.Tiekuang, 60);
    EXPECT_EQ(poor.Mucai, 60);
    EXPECT_EQ(poor.Shiwu, 60);
    EXPECT_EQ(famous.Shengwang, 400);
    EXPECT_EQ(famous.Tiekuang, 150);
    EXPECT_EQ(own.Exp, 150);
    EXPECT_EQ(own.Shengwang, 1);
    EXPECT_EQ(own.Shiwu, 60);
}

TEST_F(MonthlyGrowth, OfficersByLevelSkippingHeadAndPlayerAndTheirCoefficients) {
    DMenpai& m = Sect(ZEMenpai::Shaolin, 10, 8, 1);
    m.RenList.push_back(CunD::RenDic.At(0));                              // the player is a member too
    for (int i = 0; i < 8; ++i) CunD::RenDic.At(10 + i)->Level = 20 + i;  // 17 highest
    CunD::RenDic.At(1)->Level = 90;  // the head outranks everyone but is no officer
    DRen& merit = *CunD::RenDic.At(12);
    merit.Pinzhi = ZEPinzhi::Cyan;  // 0.018 x 22 + 0.15 x 2 = 0.696
    ai().MeiyueUp();
    EXPECT_EQ(m.ZuoHufa, 17);
    EXPECT_EQ(m.Youhufa, 16);
    EXPECT_EQ(m.ZhifaZL, 15);
    EXPECT_EQ(m.ChuangongZL, 14);
    EXPECT_EQ(m.WaishiZL, 13);
    EXPECT_EQ(m.GongdeZL, 12);
    EXPECT_EQ(m.Exp, static_cast<int>(1000.0f * ai().JSXishuFromRen(22, 2)));
    EXPECT_EQ(m.Shengwang, static_cast<int>(7.0f * ai().JSXishuFromRen(25, 0)));

    // five members: the last office stays vacant
    DMenpai& small = Sect(ZEMenpai::Wudang, 30, 5, 2);
    ai().MeiyueUp();
    EXPECT_NE(small.WaishiZL, -1);
    EXPECT_EQ(small.GongdeZL, -1);
}

TEST_F(MonthlyGrowth, CoefficientAndShareFormulas) {
    EXPECT_FLOAT_EQ(ai().JSXishuFromRen(0, 0), 0.2f);
    EXPECT_FLOAT_EQ(ai().JSXishuFromRen(99, 6), 1.8f);
    EXPECT_FLOAT_EQ(ai().JSXishuFromRen(10, 1), 0.018f * 10 + 0.15f);
    EXPECT_EQ(ai().JSExpFromPinzhi(1000, 0), 500);
    EXPECT_EQ(ai().JSExpFromPinzhi(1000, 6), 2000);
    EXPECT_EQ(ai().JSExpFromPinzhi(-100, 3), 0);
}

TEST_F(MonthlyGrowth, TrainingWithFood) {
    struct Case {
        int members, food, gain;
    } cases[] = {{5, 2940, 93}, {10, 1940, 0}, {4, 5000, 0}};
    int next = 100;
    for (const Case& c : cases) {
        CunD::MenpaiDic.Clear();
        DMenpai& m = Sect(ZEMenpai::Player, next, c.members - 1, next - 1);
        next += 20;
        m.Level = 1;
        m.Exp = -300;                      // stays at level 1 after the month's 300
        m.Shiwu = c.food;                  // +60 from the month's stocks first
        CunD::PlayerExpUp = player().Exp;  // no share of a player's gain in these cases
        ai().MeiyueUp();
        const DRen& first = *m.RenList.back();
        // every person also gains 400 in the persons' pass
        EXPECT_EQ(first.Exp, c.gain + 400) << c.members << " members, food " << c.food;
        EXPECT_EQ(m.Shiwu, c.members >= 5 ? c.food + 60 - 1000 : c.food + 60);
    }
}

TEST_F(MonthlyGrowth, IronBuysWeaponPicks) {
    struct Case {
        int iron, picks;
    } cases[] = {{2499, 0}, {2500, 1}, {2999, 1}, {3000, 2}, {9999, 2}};
    int next = 100;
    for (const Case& c : cases) {
        CunD::MenpaiDic.Clear();
        DMenpai& m = Sect(ZEMenpai::Player, next, 4, next - 1);
        next += 20;
        m.Lianqi = 10;  // every pick's roll passes
        m.Tiekuang = c.iron - 60;
        for (auto& r : m.RenList) {
            r->Wuqi->Zid = 1;
            r->Wuqi->Pinzhi = ZEPinzhi::Orange;
        }
        // facility roll, then the picks' positions and each pick's roll
        rng->Ints({799, 1, 2, 0, 0});
        ai().MeiyueUp();
        EXPECT_EQ(m.Tiekuang, std::min(c.iron, 9999) - 500 * c.picks) << c.iron;
        int upgraded = 0;
        for (auto& r : m.RenList) upgraded += r->Wuqi->Pinzhi == ZEPinzhi::Red;
        EXPECT_EQ(upgraded, c.picks) << c.iron;
        while (rng->IntsLeft() > 0) engine::Random::Range(0, 1000);
    }
}

TEST_F(MonthlyGrowth, OnlyRecordedWeaponsBelowTheTopQualityAreUpgraded) {
    DMenpai& m = Sect(ZEMenpai::Player, 10, 4, 1);
    m.Lianqi = 10;
    m.Tiekuang = 3000;
    DRen& bare = *CunD::RenDic.At(10);  // picked at position 1
    bare.Wuqi->Zid = 0;
    bare.Wuqi->Pinzhi = ZEPinzhi::Green;
    DRen& top = *CunD::RenDic.At(11);  // position 2
    top.Wuqi->Zid = 5;
    top.Wuqi->Pinzhi = ZEPinzhi::Red;
    rng->Ints({799, 1, 2, 0, 0});
    ai().MeiyueUp();
    EXPECT_EQ(m.Tiekuang, 3060 - 1000);
    EXPECT_EQ(bare.Wuqi->Pinzhi, ZEPinzhi::Green);
    EXPECT_EQ(top.Wuqi->Pinzhi, ZEPinzhi::Red);
}

TEST_F(MonthlyGrowth, WoodRaisesTheCapsOfThePickedMembers) {
    DMenpai& m = Sect(ZEMenpai::Player, 10, 4, 1);
    m.Liandan = 20;  // 40, held to 30
    m.Mucai = 3000;
    rng->Ints({799, 3});
    // with no iron to spend, the next draws are the wood picks
    rng->Ints({0});
    ai().MeiyueUp();
    EXPECT_EQ(m.Mucai, 3060 - 1000);
    EXPECT_EQ(CunD::RenDic.At(12)->BaseHPUP, 30);  // position 3
    EXPECT_EQ(CunD::RenDic.At(12)->BaseNeiliUP, 30);
    EXPECT_EQ(CunD::RenDic.At(1)->BaseHPUP, 30);  // position 0, the head
    EXPECT_EQ(CunD::RenDic.At(11)->BaseHPUP, 0);
}

TEST_F(MonthlyGrowth, FacilitiesRiseWhenTheHeadsRollPasses) {
    DMenpai& m = Sect(ZEMenpai::Shaolin, 0, 0, 1);
    DRen& head = *CunD::RenDic.At(1);
    head.Level = 50;
    head.Pinzhi = ZEPinzhi::Red;  // threshold 50 + 48 = 98
    m.Lianwu = 10;
    rng->Ints({97});
    ai().MeiyueUp();
    EXPECT_EQ(m.Cangjing, 1);
    EXPECT_EQ(m.Lianwu, 10);
    rng->Ints({98});
    ai().MeiyueUp();
    EXPECT_EQ(m.Cangjing, 1);
    EXPECT_EQ(rng->IntRanges().back(), (std::pair<int, int>{0, 799}));
}

TEST_F(MonthlyGrowth, RelationDriftsByTheDistanceInStanding) {
    struct Case {
        int shane, from, to;
    } cases[] = {{9, 0, 20},   {10, 0, 15},   {29, 0, 3},    {30, 0, -15},     {59, 0, -20},
                 {60, 0, -25}, {-60, 0, -25}, {0, 290, 300}, {100, -290, -300}};
    Sect(ZEMenpai::Player, 0, 0, 1).Shane = 0;
    for (const Case& c : cases) {
        DMenpai& m = Sect(ZEMenpai::Emei, 0, 0, 2);
        m.Shane = c.shane;
        m.Guanxi = c.from;
        ai().MeiyueUp();
        EXPECT_EQ(m.Guanxi, c.to) << "standing " << c.shane;
    }
    // no own sect: no drift
    CunD::MenpaiDic.Clear();
    DMenpai& alone = Sect(ZEMenpai::Emei, 0, 0, 2);
    alone.Guanxi = 7;
    ai().MeiyueUp();
    EXPECT_EQ(alone.Guanxi, 7);
}

TEST_F(MonthlyGrowth, PlayersSectRechecksSkillsAndGivesNewYearMerit) {
    DMenpai& own = Sect(ZEMenpai::Player, 10, 2, 1);
    struct Case {
        int day, merit;
    } cases[] = {{1, 1}, {30, 1}, {39, 1}, {40, 0}, {61, 0}, {360, 0}};
    int total = 0;
    for (const Case& c : cases) {
        CunD::JHTime = 360 + c.day;
        ai().MeiyueUp();
        total += c.merit;
        EXPECT_EQ(own.RenList[1]->Gonglao, total) << "day " << c.day;
    }
}

TEST_F(MonthlyGrowth, PersonsGainTheirShareAndLearnWhenALevelIsReached) {
    player().Exp = 5000;
    CunD::PlayerExpUp = 0;  // the player gained 5000 this month: g = 1000
    DRen& wanderer = Ren(5, 99, 2);
    DRen& member = Ren(6, 99, 0);
    DMenpai& m = AddMenpai(ZEMenpai::Wudang, {6});
    m.Zhangmen = 6;
    ai().MeiyueUp();
    EXPECT_EQ(CunD::PlayerExpUp, 5000);
    EXPECT_EQ(wanderer.Exp, 1000 + 400 + 400);  // share 0.5 g + 0.5 g x 0.5 x 2, plus 400 + 400
    EXPECT_EQ(wanderer.BaseHPUP, 5);
    EXPECT_EQ(wanderer.BaseNeiliUP, 5);
    EXPECT_EQ(member.Exp, 500 + 400);
    EXPECT_EQ(member.BaseHPUP, 0);
    EXPECT_EQ(player().Exp, 5000 + 500 + 400);
    EXPECT_EQ(player().BaseHPUP, 5);  // without a sect the player grows like a wanderer
}

class MonthlyLearning : public MonthlyGrowth {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld(testsupport::kPersonsWorldSql);
        player().Level = 99;
    }
};

TEST_F(MonthlyLearning, OnlyPersonsWhoseLevelRisesLearn) {
    DRen& young = Ren(5, 1);  // 400 experience: level 3
    young.BaseXiQuan = 30;
    DRen& old = Ren(6, 99);
    ai().MeiyueUp();
    EXPECT_GT(young.Level, 1);  // the learning pass stores the new level
    EXPECT_FALSE(young.AllJinengList.empty());
    EXPECT_TRUE(old.AllJinengList.empty());
    EXPECT_EQ(old.Level, 99);
}

TEST_F(MonthlyGrowth, StraysOfThePlayersSectLeaveUnlessTheWorldStillHoldsThem) {
    DMenpai& own = Sect(ZEMenpai::Player, 10, 1, 1);
    auto stray = [&](int zid) {
        Ren(zid).Menpai = ZEMenpai::Player;
        return zid;
    };
    int gone = stray(20), party = stray(21), listed = stray(22), record = stray(23), followed = stray(24),
        garrison = stray(25);
    CunD::PDuiyouZidList = {party};
    CunD::GuanzhuL = {followed};
    DMenpai& other = Sect(ZEMenpai::Emei, 0, 0, 2);
    other.RenZidList.push_back(listed);
    own.RenList.push_back(CunD::RenDic.At(record));  // a member whose id entry went missing
    auto qy = std::make_shared<DQYDian>();
    qy->ChengyuanList = {garrison};
    CunD::QYDic.Set(1, qy);
    ai().MeiyueUp();
    EXPECT_FALSE(CunD::RenDic.ContainsKey(gone));
    for (int kept : {party, listed, record, followed, garrison, 0, 1, 10})
        EXPECT_TRUE(CunD::RenDic.ContainsKey(kept)) << kept;
}

TEST_F(MonthlyGrowth, WithoutAPlayersSectEveryUnheldMarkedPersonLeaves) {
    Ren(20).Menpai = ZEMenpai::Player;
    Ren(21).Menpai = ZEMenpai::Player;
    Ren(22);
    player().Menpai = ZEMenpai::Player;  // the player himself never leaves
    ai().MeiyueUp();
    EXPECT_FALSE(CunD::RenDic.ContainsKey(20));
    EXPECT_FALSE(CunD::RenDic.ContainsKey(21));
    EXPECT_TRUE(CunD::RenDic.ContainsKey(22));
    EXPECT_TRUE(CunD::RenDic.ContainsKey(0));
}

TEST_F(MonthlyGrowth, SavesAtTheEndUnlessOnlyThePlayerIsLeft) {
    Ren(5);
    CunD::JHTime = 388;
    ai().MeiyueUp();
    EXPECT_EQ(SavedJHTime("VantoSave.sav"), 388);
    EXPECT_TRUE(LinS::DD().IsQiangReUIMenpai);

    CunD::RenDic.Remove(5);
    LinS::DD().IsQiangReUIMenpai = false;
    DMenpai& m = Sect(ZEMenpai::Emei, 0, 0, 2);
    CunD::RenDic.Remove(2);  // a head missing from the world: no facility roll, no crash
    CunD::JHTime = 418;
    player().Exp = 100;
    ai().MeiyueUp();
    EXPECT_EQ(SavedJHTime("VantoSave.sav"), 388);
    EXPECT_FALSE(LinS::DD().IsQiangReUIMenpai);
    EXPECT_EQ(m.Exp, 300);         // the sects still grew
    EXPECT_EQ(player().Exp, 100);  // but nobody's experience did
}

TEST_F(MonthlyGrowth, MonthlyRunThroughTheClockSavesItsGrowth) {
    Ren(5);
    DMenpai& m = Sect(ZEMenpai::Emei, 0, 0, 2);
    CunD::JHTime = 360 + 27;
    clock().AddDay(false);
    EXPECT_EQ(m.Exp, 0);  // deferred: the advance saves first
    EXPECT_EQ(SavedJHTime("VantoSave.sav"), 388);
    std::filesystem::remove(engine::Paths::DataDir() / "VantoSave.sav");
    Frames(2);
    EXPECT_EQ(m.Exp, 300);
    EXPECT_EQ(SavedJHTime("VantoSave.sav"), 388);  // written again after the update
}

}  // namespace
