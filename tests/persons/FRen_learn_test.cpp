/*
 * Checks how persons come to know, level and equip skills: the learning pass of an NPC, its
 * restart on reincarnation, the upkeep of disciples, and equipping by id. A learning pass first
 * settles the level, then draws candidates within the limits of quality and count, adds missing
 * basic skills, and finally equips and recomputes. The fixture loads the skill data and registers
 * a sect before a test starts, since skills are made from that data by id. The last tests compare
 * two shortcuts, kept derived values and an index of the sect list, with the full work they
 * replace.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Random.h"
#include "persons/FRen.h"
#include "support/GameTest.h"
#include "support/PersonsWorld.h"
#include "support/RecordText.h"

using testsupport::FixtureDb;

namespace {

class FRenLearnTest : public testsupport::GameTest {
  protected:
    // The order matters: the base fixture comes first, then the loaded database, and only then the
    // sect, whose four skills are made from the loaded data.
    void SetUp() override {
        GameTest::SetUp();
        db = std::make_unique<FixtureDb>(testsupport::kPersonsWorldSql);
        Preload(*db);
        auto mp = std::make_shared<DMenpai>();
        mp->ZEMenpai = ZEMenpai::Shaolin;
        for (int id : {301, 302, 303, 304}) mp->JinengList.push_back(ZFun::GO().SCJieng(id, 1));
        CunD::MenpaiDic.Set(ZEMenpai::Shaolin, mp);
    }
    // Keeps the order of the list, so comparing its result checks the order of the skills as well
    // as which ones are there.
    static std::vector<int> Ids(const std::vector<Sp<DJineng>>& l) {
        std::vector<int> ids;
        for (auto& j : l) ids.push_back(j->Zid);
        return ids;
    }
    static bool Knows(const DRen& v, int id) {
        auto ids = Ids(v.AllJinengList);
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    static DRen Npc(ZEPinzhi pz, int level) {
        DRen v;
        v.Zid = 77;
        v.Pinzhi = pz;
        // Gives exactly the experience at which the level begins: level 2 needs 400, so the 399
        // used below is still level 1.
        v.Exp = 100 * level * level;
        // Blade and sword are tied at 30 on purpose, so without a weapon the choice of the outer
        // line falls to the tie rule.
        v.BaseXiDao = v.BaseXiJian = 30;
        v.BaseXiQuan = 20;
        v.BaseXiQi = 10;
        return v;
    }
    std::unique_ptr<FixtureDb> db;
};

TEST_F(FRenLearnTest, LevelOneKnowsNothingAndOnlyStoresItsLevel) {
    for (int exp : {399, 0, -1, -2147483647}) {  // a negative experience is level 1 too
        DRen v = Npc(ZEPinzhi::Red, 1);
        v.Exp = exp;
        // Candidates are offered, so an empty skill list is due to the level and not to a lack of
        // skills to learn.
        v.SQLJinengZidList = {10, 11};
        FRen::GO().NPCLearnJineng(v);
        EXPECT_EQ(v.Level, 1) << exp;
        EXPECT_TRUE(v.AllJinengList.empty()) << exp;
        EXPECT_EQ(v.ZBNeigong->Zid, 0) << exp;
        // Reincarnation gets its own record, as the learning pass has already written to the first
        // one.
        DRen w = Npc(ZEPinzhi::Red, 1);
        w.Exp = exp;
        FRen::GO().NPCLunhuiCZ(w);
        EXPECT_EQ(w.Level, 1) << exp;
        EXPECT_TRUE(w.AllJinengList.empty()) << exp;
    }
}

TEST_F(FRenLearnTest, CandidatesAboveTheCapAreNotLearntButTheBasicsAre) {
    // chapter 1: base quality Green, so a White person's cap is White; two momentum skills are
    // already the chapter's limit
    DRen v = Npc(ZEPinzhi::White, 10);
    v.SQLJinengZidList = {11, 12, 13};
    v.AllJinengList = {ZFun::GO().SCJieng(254, 1), ZFun::GO().SCJieng(257, 1)};
    FRen::GO().NPCLearnJineng(v);
    // The known skills keep their places and the basics are appended after them. The offered 11,
    // 12 and 13 do not appear.
    EXPECT_EQ(Ids(v.AllJinengList), (std::vector<int>{254, 257, 204, 218, 253, 175}));
    EXPECT_EQ(v.ZBNeigong->Zid, 204);
    EXPECT_EQ(v.ZBQinggong->Zid, 218);
    EXPECT_EQ(Ids(v.ZBWaigongList), (std::vector<int>{175}));  // blade and sword tie: blade
    EXPECT_EQ(v.ZBWaigongList[0], v.AllJinengList[5]);         // the equipped entry is the known one
    EXPECT_EQ(v.ZBZhaojiao->Zid, 0);
    EXPECT_EQ(v.Level, 10);
    EXPECT_EQ(v.AllJinengList[2]->Level, 10);  // re-levelled by the recomputation
}

TEST_F(FRenLearnTest, TheOuterLineIsTheWeaponsKindElseTheBestAptitudeTiesToTheEarlierLine) {
    struct Case {
        // Ties go by the order blade, sword, fist, qi: with 10, 30, 30, 30 the sword wins.
        // Negative values are compared like others, so -5 is the best of the last row.
        int dao, jian, quan, qi;
        ZEJNType line;
    } cases[] = {
        {30, 30, 30, 30, ZEJNType::Dao}, {10, 30, 30, 30, ZEJNType::Jian}, {10, 20, 30, 30, ZEJNType::Quan},
        {10, 20, 30, 40, ZEJNType::Qi},  {40, 10, 20, 30, ZEJNType::Dao},  {-5, -9, -7, -6, ZEJNType::Dao},
    };
    for (const Case& c : cases) {
        DRen v;
        v.BaseXiDao = c.dao, v.BaseXiJian = c.jian, v.BaseXiQuan = c.quan, v.BaseXiQi = c.qi;
        EXPECT_EQ(FRen::WaigongLine(v), c.line) << c.dao << " " << c.jian << " " << c.quan << " " << c.qi;
        v.Wuqi = std::make_shared<DZhuangbei>();  // a weapon of no id counts as none
        v.Wuqi->Type = ZEWQType::Jian;
        EXPECT_EQ(FRen::WaigongLine(v), c.line);
        // Giving the weapon an id makes it count, and its kind then overrides the aptitudes in
        // each case.
        v.Wuqi->Zid = 16;
        EXPECT_EQ(FRen::WaigongLine(v), ZEJNType::Jian);
    }
}

TEST_F(FRenLearnTest, SectSkillsAreGatedByTheLearnersGrade) {
    CunD::JHTime = 2000;  // chapter 5: the cap is Red for everyone
    struct Case {
        // The grade decides how many of the sect's four skills are open: one for Cyan, two for
        // Yellow, all four for Orange. The head of the sect gets all four even at White.
        ZEPinzhi pz;
        bool head;
        std::vector<int> gets, never;
    } cases[] = {
        {ZEPinzhi::Yellow, false, {301, 302}, {303, 304}},
        {ZEPinzhi::Cyan, false, {301}, {302, 303, 304}},
        {ZEPinzhi::Orange, false, {301, 302, 303, 304, 227}, {}},
        {ZEPinzhi::White, true, {301, 302, 303, 304}, {}},
    };
    for (auto& c : cases) {
        DRen v = Npc(c.pz, 40);  // may know 20: every candidate is drawn
        v.Menpai = ZEMenpai::Shaolin;
        v.IsZhangmen = c.head;
        FRen::GO().NPCLearnJineng(v);
        for (int id : c.gets) EXPECT_TRUE(Knows(v, id)) << I(c.pz) << " " << id;
        for (int id : c.never) EXPECT_FALSE(Knows(v, id)) << I(c.pz) << " " << id;
        EXPECT_LE(v.ZBWaigongList.size(), 5u);
        // Momentum skills may be learnt, but they must not take one of the five places for
        // equipped outer skills.
        for (auto& j : v.ZBWaigongList) EXPECT_NE(j->Type, ZEJNType::Qishi);
    }
}

TEST_F(FRenLearnTest, DrawsFillUpToTheAllowedCount) {
    CunD::JHTime = 2000;
    // The allowed count is half the level, so level 30 gives 15. The twelve skills below leave
    // room for three draws.
    DRen v = Npc(ZEPinzhi::Red, 30);  // may know 15
    for (int id : {10, 11, 12, 13, 14, 15, 16, 17, 151, 163, 175, 253})
        v.AllJinengList.push_back(ZFun::GO().SCJieng(id, 1));
    v.SQLJinengZidList = {227, 301, 302, 303, 202};  // 202 is a seventh White: over its count
    FRen::GO().NPCLearnJineng(v);
    // three draws among 231, 227, 301, 302, 303 and a momentum skill; no basic skill is missing
    EXPECT_EQ(v.AllJinengList.size(), 15u);
    EXPECT_FALSE(Knows(v, 202));
    size_t before = v.AllJinengList.size();
    FRen::GO().NPCLearnJineng(v);  // 15 or more known: nothing more
    EXPECT_EQ(v.AllJinengList.size(), before);
}

TEST_F(FRenLearnTest, AWeaponOfNoKindGivesNoStarterOuterSkill) {
    // Level 4 is enough to be given basic skills, so the missing outer skill is due to the weapon
    // and not to the level.
    DRen v = Npc(ZEPinzhi::White, 4);
    v.Wuqi = ZFun::GO().SCZhuangbei(90, ZEPinzhi::White);
    FRen::GO().NPCLearnJineng(v);
    // IsWaigong also accepts momentum skills, so they are excluded here; the person may still have
    // learnt one.
    for (auto& j : v.AllJinengList)
        EXPECT_FALSE(ZFun::GO().IsWaigong(*j) && j->Type != ZEJNType::Qishi) << j->Zid;
    DRen s = Npc(ZEPinzhi::White, 4);
    s.Wuqi = ZFun::GO().SCZhuangbei(16, ZEPinzhi::White);
    FRen::GO().NPCLearnJineng(s);
    EXPECT_TRUE(Knows(s, 163));  // a sword gives the starter sword skill
}

TEST_F(FRenLearnTest, DisciplesOfThePlayersSectOnlyFollowTheirLevel) {
    DRen v = Npc(ZEPinzhi::White, 6);
    v.Level = 6;
    v.Menpai = ZEMenpai::Player;
    // A candidate is offered to show that a disciple of the player's sect does not learn it on its
    // own.
    v.SQLJinengZidList = {10};
    v.AllJinengList = {ZFun::GO().SCJieng(13, 1), ZFun::GO().SCJieng(11, 1)};
    FRen::GO().NPCLearnJineng(v);
    EXPECT_EQ(Ids(v.AllJinengList), (std::vector<int>{13, 11}));
    // 6 x 0.67 is 4.02, cut to 4. The skill below it follows the full level.
    EXPECT_EQ(v.AllJinengList[0]->Level, 4);  // Yellow at level 6: 6 x 0.67
    EXPECT_EQ(v.AllJinengList[1]->Level, 6);
    DRen p = Npc(ZEPinzhi::White, 20);
    // The player is passed over entirely: even at level 20 not a single basic skill is added.
    p.IsPlayer = true;
    FRen::GO().NPCLearnJineng(p);
    EXPECT_TRUE(p.AllJinengList.empty());
}

TEST_F(FRenLearnTest, DuplicatesGoTheLastOfEachIdStays) {
    DRen v = Npc(ZEPinzhi::White, 5);
    // The first and third are separate records with the same id, so the comparison of pointers
    // below can tell which of the two stayed.
    auto a = ZFun::GO().SCJieng(10, 1), b = ZFun::GO().SCJieng(11, 1), c = ZFun::GO().SCJieng(10, 1);
    v.AllJinengList = {a, b, c};
    FRen::GO().JCRenJineng(v);
    // The earlier duplicate is removed and the later one keeps its place, which leaves b before c.
    EXPECT_EQ(v.AllJinengList, (std::vector<Sp<DJineng>>{b, c}));
    EXPECT_EQ(v.ZBWaigongList.size(), 2u);  // and re-equipped
    DRen p = v;
    // For the player duplicates are removed as well, but the equipment is left alone, so the
    // emptied list stays empty.
    p.IsPlayer = true;
    p.ZBWaigongList.clear();
    p.AllJinengList = {a, b, c};
    FRen::GO().JCRenJineng(p);
    EXPECT_EQ(p.AllJinengList.size(), 2u);
    EXPECT_TRUE(p.ZBWaigongList.empty());
}

TEST_F(FRenLearnTest, QualityTablesAndEquipByIdOperations) {
    auto& f = FRen::GO();
    CunD::JHTime = 360;
    EXPECT_EQ(f.GetPinzhiIFromTime(), 2);
    CunD::JHTime = 1441;
    EXPECT_EQ(f.GetPinzhiIFromTime(), 6);
    EXPECT_EQ(f.GetPinzhiIFromCount(0, 9), 2);
    EXPECT_EQ(f.GetPinzhiIFromCount(3, 26), 4);
    EXPECT_EQ(f.GetPinzhiIFromCount(4, 34), 5);
    EXPECT_EQ(f.GetPinzhiIFromCount(5, 1), 6);
    EXPECT_EQ(f.GetPZCountUP(4), 4);
    EXPECT_EQ(f.GetPZCountUP(7), 1);
    DRen v;
    v.AllJinengList = {ZFun::GO().SCJieng(10, 1), ZFun::GO().SCJieng(15, 1), ZFun::GO().SCJieng(11, 1)};
    f.ZBWaigong(v, 10);
    // Equipping a skill a second time must not list it twice.
    f.ZBWaigong(v, 10);
    EXPECT_EQ(Ids(v.ZBWaigongList), (std::vector<int>{10}));
    // The list form replaces what was equipped and keeps the order given, so 10 moves behind 11.
    // The id 99 is not known and is skipped.
    f.ZBWaigong(v, std::vector<int>{11, 99, 10});
    EXPECT_EQ(Ids(v.ZBWaigongList), (std::vector<int>{11, 10}));
    f.ZBQinggong(v, 15);  // an inner skill is no lightness skill
    EXPECT_EQ(v.ZBQinggong->Zid, 0);
    f.ZBNeigong(v, 15);
    // The slot holds the known record itself and not a copy, so later changes of its level reach
    // both.
    EXPECT_EQ(v.ZBNeigong, v.AllJinengList[1]);
}

TEST_F(FRenLearnTest, TheRouteGivesTheFirstLevelSkills) {
    DRen v;
    v.Exp = 400;  // level 2
    // At level 2 only the first two entries of the route are taken, 10 and 15; 16 and 12 are left
    // out. What was learnt is also equipped.
    for (int id : {10, 15, 16, 12}) v.JNLuxianList.push_back(ZFun::GO().SCJieng(id, 1));
    FRen::GO().NPCSetSkill(v);
    EXPECT_EQ(Ids(v.AllJinengList), (std::vector<int>{10, 15}));
    EXPECT_EQ(v.ZBNeigong->Zid, 15);
    EXPECT_EQ(Ids(v.ZBWaigongList), (std::vector<int>{10}));
}

TEST_F(FRenLearnTest, ReincarnationStartsTheSkillsOverForTheNewLevel) {
    // The person is at level 1 but carries skills and equipment from before, so the empty results
    // show that old slots are cleared too.
    DRen one = Npc(ZEPinzhi::Green, 1);
    one.AllJinengList = {ZFun::GO().SCJieng(10, 1)};
    one.ZBWaigongList = one.AllJinengList;
    one.ZBNeigong = ZFun::GO().SCJieng(15, 1);
    one.Wuqi = ZFun::GO().SCZhuangbei(28, ZEPinzhi::Purple);
    // Saved before the call, because the weapon changes its grade from Purple to Green and the
    // attack value must come through unchanged.
    int gong = one.Wuqi->Gong;
    FRen::GO().NPCLunhuiCZ(one);
    EXPECT_TRUE(one.AllJinengList.empty());
    EXPECT_TRUE(one.ZBWaigongList.empty());
    EXPECT_EQ(one.ZBNeigong->Zid, 0);
    EXPECT_EQ(one.Wuqi->Pinzhi, ZEPinzhi::Green);  // the same weapon at the person's grade
    EXPECT_EQ(one.Wuqi->Gong, gong);

    DRen three = Npc(ZEPinzhi::Green, 3);
    three.SQLJinengZidList = {10};
    // Skill 11 is known but not among the candidates, so once forgotten it cannot come back by a
    // draw.
    three.AllJinengList = {ZFun::GO().SCJieng(11, 1), ZFun::GO().SCJieng(12, 1)};
    FRen::GO().NPCLunhuiCZ(three);
    EXPECT_LE(three.AllJinengList.size(), 5u);
    EXPECT_FALSE(Knows(three, 11));
    EXPECT_TRUE(Knows(three, 204));
    EXPECT_TRUE(Knows(three, 253));

    DRen p = Npc(ZEPinzhi::Red, 3);
    // Reincarnation leaves the player's skills as they are.
    p.IsPlayer = true;
    p.AllJinengList = {ZFun::GO().SCJieng(11, 1)};
    FRen::GO().NPCLunhuiCZ(p);
    EXPECT_EQ(p.AllJinengList.size(), 1u);
}

TEST_F(FRenLearnTest, ARedSectHeadRelearnsEverySectSkillUnderTheRedCap) {
    DRen h = Npc(ZEPinzhi::Red, 40);
    h.Menpai = ZEMenpai::Shaolin;
    h.IsZhangmen = true;
    // Skill 10 is not one of the sect's, and its absence afterwards shows that the old list was
    // dropped before relearning.
    h.AllJinengList = {ZFun::GO().SCJieng(10, 1)};
    FRen::GO().NPCLunhuiCZ(h);
    EXPECT_FALSE(Knows(h, 10));
    for (int id : {231, 301, 302, 303, 304, 204, 218, 253}) EXPECT_TRUE(Knows(h, id)) << id;
    EXPECT_FALSE(Knows(h, 175));  // a sword skill is known: no starter outer skill
    // Level 40 would allow 20 skills, but the eight checked above leave room for just one more, so
    // the pass does not fill up to the allowed count here.
    EXPECT_LE(h.AllJinengList.size(), 9u);
    EXPECT_EQ(h.ZBWaigongList[0]->Pinzhi, ZEPinzhi::Red);  // best first
    EXPECT_EQ(h.ZBQinggong->Zid, 218);
}

TEST_F(FRenLearnTest, DisciplesAreReEquippedAfterATeachOrAForget) {
    DRen d = Npc(ZEPinzhi::White, 10);
    d.Menpai = ZEMenpai::Player;
    d.AllJinengList = {ZFun::GO().SCJieng(16, 1), ZFun::GO().SCJieng(17, 1), ZFun::GO().SCJieng(253, 1),
                       ZFun::GO().SCJieng(10, 1)};
    // This record is in the slot but not in the known list, as after a forget. Re-equipping must
    // empty the slot and not keep the stale pointer.
    d.ZBNeigong = ZFun::GO().SCJieng(15, 1);  // forgotten: no longer known
    FRen::GO().PMenpaiDiziReJineng(d);
    EXPECT_EQ(d.ZBNeigong->Zid, 0);
    EXPECT_EQ(d.ZBQinggong->Zid, 17);  // the better lightness skill
    EXPECT_EQ(Ids(d.ZBWaigongList), (std::vector<int>{10}));
    DRen other = Npc(ZEPinzhi::White, 10);
    other.Menpai = ZEMenpai::Shaolin;
    // Another sect's person gets the same known skills and must stay without equipment: the call
    // acts on disciples of the player's sect.
    other.AllJinengList = d.AllJinengList;
    FRen::GO().PMenpaiDiziReJineng(other);
    EXPECT_TRUE(other.ZBWaigongList.empty());
    EXPECT_EQ(other.ZBQinggong->Zid, 0);
}

}  // namespace

namespace {

// A pass that teaches nothing keeps the equipment and derived values the pass before left, unless
// something they follow from changed since. Each change below is made between two passes; the
// second pass must end exactly as it does when it recomputes every time.
TEST_F(FRenLearnTest, APassThatTeachesNothingEndsAsTheFullRecomputation) {
    struct Case {
        const char* what;
        // A plain function pointer holds lambdas without captures, so a change can reach only the
        // person it is given and global state.
        void (*change)(DRen&);
        bool kept;  ///< whether the second pass may keep (or follow up) what the first left
    };
    // Only the first two rows may be kept: no change, and a gain in the base caps of an unhurt
    // person. The same gain with health down by 1 already demands the full recomputation.
    const Case cases[] = {
        {"nothing", [](DRen&) {}, true},
        {"the monthly health gain of a wanderer", [](DRen& v) { v.BaseHPUP += 5, v.BaseNeiliUP += 5; }, true},
        {"that gain on a wounded person", [](DRen& v) { v.BaseHPUP += 5, v.HP -= 1; }, false},
        {"a wound", [](DRen& v) { v.HP -= 7, v.Neili = 0; }, false},
        {"a boss's scaled caps", [](DRen& v) { v.HPUP *= 2, v.Jiqi *= 2; }, false},
        {"a base value", [](DRen& v) { v.BaseGong += 3; }, false},
        {"a level", [](DRen& v) { v.Exp = 100 * 21 * 21; }, false},
        {"the weapon's values", [](DRen& v) { v.Wuqi->Gong += 4, v.Wuqi->DaoJC = 0.5f; }, false},
        {"another weapon record", [](DRen& v) { v.Wuqi = std::make_shared<DZhuangbei>(*v.Wuqi); }, false},
        {"a talent", [](DRen& v) { v.TianfuList.push_back(LinS::DD().PreTianfuDic.At(3)); }, false},
        {"the difficulty", [](DRen&) { CunD::Nandu = 2; }, false},
        {"the equipped order",
         [](DRen& v) { v.ZBWaigongList.insert(v.ZBWaigongList.begin(), v.AllJinengList[0]); }, false},
        {"a skill record made anew",
         [](DRen& v) { v.AllJinengList[0] = ZFun::GO().SCJieng(v.AllJinengList[0]->Zid, 1); }, false},
        {"a skill's level", [](DRen& v) { v.AllJinengList.back()->Level = 3; }, false},
        {"an unequipped slot", [](DRen& v) { v.ZBNeigong = std::make_shared<DJineng>(); }, false},
        {"a standing out of range", [](DRen& v) { v.Daode = 300; }, false},
        {"a person who joined the player's sect",
         [](DRen& v) {
             // The person joins through the sect's list of ids while the person's own record stays
             // untouched, so comparing the record alone would not notice this change.
             auto own = std::make_shared<DMenpai>();
             own->ZEMenpai = ZEMenpai::Player;
             own->RenZidList = {v.Zid};
             CunD::MenpaiDic.Set(ZEMenpai::Player, own);
         },
         false},
    };
    for (const Case& c : cases) {
        std::string text[2];
        long long kept[2] = {};
        // Runs the case with the shortcut and then without it. The flag doubles as the index, so
        // entry 1 holds the reusing run and entry 0 the full one.
        for (int reuse : {1, 0}) {
            // The difficulty and the player's sect are global and some rows change them, so they
            // are put back before each run. The common seed gives both runs the same draws.
            CunD::Nandu = 0;
            CunD::MenpaiDic.Remove(ZEMenpai::Player);
            engine::Random::Seed(5);
            FRen::GO().ReuseUnchangedDerived = reuse == 1;
            // chapter 1, cap White: the first pass learns one momentum skill and the basics, the
            // second one nothing (the momentum limit is reached, every candidate is above the cap)
            DRen v = Npc(ZEPinzhi::White, 20);
            v.SQLJinengZidList = {11, 12, 13};
            v.Wuqi = ZFun::GO().SCZhuangbei(28, ZEPinzhi::White);
            FRen::GO().NPCLearnJineng(v);
            size_t known = v.AllJinengList.size();
            // Level 20 allows 10 skills. Fewer than 10 known means there was still room, so the
            // second pass has to get past the count limit before it finds nothing to teach.
            ASSERT_LT(known, 10u) << c.what;
            c.change(v);
            // The counter runs on across passes, so only its growth during the second pass is
            // taken.
            long long before = FRen::GO().KeptDerivedCount;
            FRen::GO().NPCLearnJineng(v);
            EXPECT_EQ(v.AllJinengList.size(), known) << c.what << ": the second pass teaches nothing";
            kept[reuse] = FRen::GO().KeptDerivedCount - before;
            // The next random draw is added to the text so that both ways must also use up the
            // same number of draws. A shortcut that skipped one would shift later random results.
            text[reuse] = testsupport::RecordText::Of(v) + " next draw " +
                          std::to_string(engine::Random::Closed(0, 1 << 30));
        }
        EXPECT_EQ(text[1], text[0]) << c.what;
        EXPECT_EQ(kept[1], c.kept ? 1 : 0) << c.what;
        EXPECT_EQ(kept[0], 0) << c.what;
    }
    // The flag belongs to the shared FRen object, so reuse is turned on again for the tests that
    // follow.
    FRen::GO().ReuseUnchangedDerived = true;
}

TEST(FRenOwnSectIndex, AnswersAsTheSearchWhileHeldAndSearchesAListChangedUnderIt) {
    std::vector<int> sect = {40, 7, 1002, 3}, other = {5, 6};
    // The plain search is the reference for the list under test. The second list is asked too, so
    // an index held for one list must not answer for the other.
    auto check = [&](const char* when) {
        for (int id : {0, 3, 5, 7, 40, 41, 1002, -1})
            EXPECT_EQ(FRen::InOwnSect(sect, id), std::find(sect.begin(), sect.end(), id) != sect.end())
                << when << " id " << id;
        EXPECT_TRUE(FRen::InOwnSect(other, 5)) << when;
        EXPECT_FALSE(FRen::InOwnSect(other, 7)) << when;
    };
    check("without an index");
    {
        // The index is in force for as long as this object lives, which is why the cases are
        // nested in blocks.
        FRen::OwnSectIndex index(sect);
        check("held");
        {
            // When the inner index ends, the outer list must still be answered correctly, which
            // the check after this block shows.
            FRen::OwnSectIndex inner(other);
            check("an inner index of another list");
        }
        check("the outer index again");
        // The index was built without 41. The answer must come from the list as it is now, so 41
        // has to be found.
        sect.push_back(41);  // changed under the index: searched
        check("grown under the index");
    }
    // With the index gone, removing 40 from the front must show at once: 40 is no longer found,
    // while 7 and 41 still are.
    sect.erase(sect.begin());
    check("after the index");
}

}  // namespace
