// The monthly growth, the cases beside the main numbers: the draws of the facility roll and of
// the weapon and wood picks, the new-year merit, the learning pass, strays the world still
// holds, a missing head, and the end save with the clock's deferred run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "data/Singleton.h"
#include "data/ZFun.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "persons/FRen.h"
#include "support/GameTest.h"
#include "support/PersonsWorld.h"
#include "support/RecordText.h"
#include "support/WorldTest.h"
#include "world/AiManager.h"
#include "world/StarterWorld.h"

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

TEST_F(MonthlyGrowth, EmptyEntriesOfADamagedWorldAreStepPastNotFollowed) {
    Ren(5);
    CunD::RenDic.Set(6, nullptr);
    DMenpai& m = Sect(ZEMenpai::Emei, 10, 6, 1);
    m.RenList.insert(m.RenList.begin() + 2, nullptr);
    m.Tiekuang = m.Mucai = 3000;  // picks over a member list with a hole
    CunD::MenpaiDic.Set(ZEMenpai::Player, nullptr);
    ai().MeiyueUp();
    EXPECT_EQ(m.RenList.back(), nullptr);  // sorted last
    EXPECT_EQ(SavedJHTime("VantoSave.sav"), CunD::JHTime);
}

}  // namespace

namespace {

/// The starter world, grown by random persons to 300 (two of every three in a sect), stepped
/// month by month; between the months the world changes its persons as play does.
class MonthsOfTheStarterWorld : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        db = testsupport::FixtureDb::CopyOfBuilt();
    }
    /// The text of every person and sect and the next draw after `months` months, the learning
    /// pass keeping unchanged derived values or recomputing them every time.
    std::string Run(bool reuse, int months) {
        ResetGameState();
        engine::Random::Seed(9);
        Preload(*db);
        FRen& f = FRen::GO();
        f.ReuseUnchangedDerived = reuse;
        worldstart::FileStarterWorld();
        CunD::JHTime = 300;
        for (int star = 1, turn = 0; CunD::RenDic.Count() < 300; star = star % 10 + 1) {
            auto r = f.SCSuiji(star, star % 3 != 0, static_cast<ZEZhaoshi>(star % 9), ZEShenfen::Baixing);
            r->Exp = 100 * (8 + star * 3) * (8 + star * 3);
            f.NPCLearnJineng(*r);
            if (++turn % 3 != 0)
                if (const Sp<DMenpai>* s = CunD::MenpaiDic.Find(static_cast<ZEMenpai>(turn % 16))) {
                    r->Menpai = (*s)->ZEMenpai;
                    (*s)->RenZidList.push_back(r->Zid);
                    (*s)->RenList.push_back(r);
                }
            CunD::RenDic.Set(r->Zid, r);
        }
        AiManager ai;
        int turn = 0;
        for (int m = 0; m < months; ++m) {
            ai.MeiyueGrow();
            CunD::JHTime += 40;  // through the chapters: caps and momentum limits rise
            if (m == 4) CunD::Nandu = 1;
            for (auto& [id, r] : CunD::RenDic) {
                if (!r || id == 0 || ++turn % 7 != 0) continue;
                switch (turn / 7 % 6) {
                    case 0:  // a fight's wounds
                        r->HP /= 2;
                        break;
                    case 1:  // a boss's scaled caps stay until the next recomputation
                        r->HPUP *= 2;
                        r->Jiqi *= 2;
                        break;
                    case 2:  // a battle re-orders the equipped outer skills for good
                        std::reverse(r->ZBWaigongList.begin(), r->ZBWaigongList.end());
                        break;
                    case 3:  // a medicine
                        r->BaseGong += 2;
                        break;
                    case 4:  // the forge
                        if (r->Wuqi && r->Wuqi->Zid > 0) r->Wuqi->Gong += 3;
                        break;
                    case 5:  // a skill forgotten
                        if (!r->AllJinengList.empty()) r->AllJinengList.erase(r->AllJinengList.begin());
                        break;
                }
            }
        }
        kept = f.KeptDerivedCount;
        std::string text;
        for (const auto& [id, r] : CunD::RenDic) text += testsupport::RecordText::Of(*r) + "\n";
        for (const auto& [k, mp] : CunD::MenpaiDic) {
            for (int* x : {&mp->Exp, &mp->Tiekuang, &mp->Mucai, &mp->Shiwu, &mp->Lianqi, &mp->ZuoHufa})
                text += std::to_string(*x) + ",";
            text += "\n";
        }
        return text + "next draw " + std::to_string(engine::Random::Closed(0, 1 << 30));
    }
    std::unique_ptr<testsupport::FixtureDb> db;
    long long kept = 0;
};

TEST_F(MonthsOfTheStarterWorld, KeptDerivedValuesEndAsRecomputedOnes) {
    std::string recomputed = Run(false, 14);
    EXPECT_EQ(kept, 0);
    std::string reused = Run(true, 14);
    EXPECT_GT(kept, 1000);  // most passes of most months teach nothing
    ASSERT_EQ(reused.size(), recomputed.size());
    EXPECT_TRUE(reused == recomputed);  // (the texts are too long to print usefully)
}

}  // namespace
