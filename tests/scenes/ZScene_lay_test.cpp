// The lay of a place scene: encounter chances, anchors, the re-lay gate, fixed persons, the
// month's event persons, newcomers, and the records the persons carry.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "data/CunD.h"
#include "data/LinS.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Model.h"
#include "engine/Physics.h"
#include "engine/Prefs.h"
#include "engine/Sound.h"
#include "persons/ZRen.h"
#include "scenes/Make1.h"
#include "scenes/Xuanfu.h"
#include "scenes/ZScene.h"
#include "scenes/ZSceneEncounters.h"
#include "support/Concrete.h"
#include "support/WorldTest.h"
#include "ui/character/EUIRen.h"
#include "ui/world/UIJiaohu.h"
#include "ui/world/UIMenpaiList.h"

using testsupport::WorldTest;
using K = ZEDidianType;
using T = ZESceneType;

namespace {

// The encounter events a test scene may hand out, as bare rows: who stands and with which sides
// is the scene's, the texts are not looked at here.
std::string EventRows() {
    // The rows differ in JQType: the encounters get 2, and the monthly event 30001 gets 1 with its
    // scene, anchor kind and persons. Placing an event by its id, tested further down, accepts the
    // second sort and refuses the first.
    std::string sql;
    for (int id :
         {101,  1101, 201,  301,  601,  1201, 1401, 1501, 1601, 1701, 1801, 1901,  2001,  3201,  2101,
          2201, 2301, 2401, 3301, 2501, 2601, 2701, 2801, 2901, 3101, 3401, 80701, 81101, 81301, 80501})
        sql += "INSERT INTO Shijian (Zid, JQType, Name) VALUES (" + std::to_string(id) + ", 2, '事" +
               std::to_string(id) + "');\n";
    sql +=
        "INSERT INTO Shijian (Zid, JQType, Name, Scene, DidianType, NpcZidList, TimeI) VALUES "
        "(30001, 1, '月事', 'CJTest', 'Shijian', '40|41|42|43', 1);\n";
    return sql;
}

// Builds place scenes in code instead of loading them, with as many anchors of each kind as a test
// needs. Most tests make the scene with type None, which has no encounter rows, so that waking it
// uses no anchors for random persons. They then set the real type and run single slots by hand
// with scripted draws.
class Lay : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld(EventRows());
        // persons of every identity the tables name, a few each
        int zid = 10;
        // Ids run on from 10 without a gap, three to an identity, so every identity from Xiake to
        // Baixing has someone to be drawn. Adding an identity between those two shifts the ids of
        // the ones after it.
        for (int s = I(ZEShenfen::Xiake); s <= I(ZEShenfen::Baixing); ++s)
            for (int i = 0; i < 3; ++i, ++zid)
                AddRen(zid, "人" + std::to_string(zid)).Shenfen = static_cast<ZEShenfen>(s);
        for (int id : {162, 163, 165, 197, 200}) AddRen(id, "定" + std::to_string(id));
        CunD::RenDic.At(165)->Shenfen = ZEShenfen::Xiake;
        CunD::RenDic.At(162)->Shenfen = ZEShenfen::None;  // named by id, never drawn by identity
        // Called after the last identity is assigned, the two overrides above included, so that
        // the grouping is made from the final values.
        smf().RenShenfenFenlei();
        CunD::JHTime = 10;  // day 10 of the first month
    }

    /// A place scene of the given kind with `anchors` anchors of each kind, laid as it wakes.
    ZScene& Scene(T type, std::map<K, int> anchors, const std::string& name = "CJTest",
                  ZEMenpai menpai = ZEMenpai::None, bool withMarkers = false) {
        // The root is switched off before the component is added and switched on again at the end.
        // The scene lays itself on waking, so its name, type, sect, anchors and markers must all
        // be in place by then.
        engine::GameObject* root = engine::GameObject::Create(name);
        root->SetActive(false);
        auto* z = root->AddComponent<ZScene>();
        z->SceneName = name;
        z->SceneType = type;
        z->Menpai = menpai;
        z->ChushiDian = engine::GameObject::Create("ChushiDian", root);
        // The order is that of the anchor kinds, whose values start at 1: kind k goes to lists[k -
        // 1]. A list moved or left out here would send anchors to the wrong kind without any
        // error.
        ZScene::MarkerList* lists[] = {&z->ZhangmenList, &z->DiziList,   &z->MuzhuangList,  &z->ShuguiList,
                                       &z->LiandanList,  &z->LianqiList, &z->BiguanList,    &z->ShijianList,
                                       &z->GaoshiList,   &z->MaiyiList,  &z->ShangdianList, &z->KezhanList,
                                       &z->WuguanList};
        float x = 0;
        // The map hands out the kinds by rising enum value, not in the order a test wrote them.
        // The anchors stand in one row, 2 apart: the first at x = 2, the next at x = 4.
        for (auto [k, n] : anchors)
            for (int i = 0; i < n; ++i) {
                engine::GameObject* a = engine::GameObject::Create(EnumName(k) + std::to_string(i), root);
                a->localPosition = {x += 2, 0, 5};
                lists[I(k) - 1]->emplace_back(a);
            }
        // The markers for particular persons are left unset unless asked for. Tests of the
        // newcomers and of the fixed persons need them.
        if (withMarkers) {
            z->BiaoshiTS = engine::Ref<engine::GameObject>(engine::GameObject::Create("BiaoshiTS", root));
            z->Gushang1TS = engine::Ref<engine::GameObject>(engine::GameObject::Create("Gushang1TS", root));
            z->NewRenTS = engine::Ref<engine::GameObject>(engine::GameObject::Create("NewRenTS", root));
        }
        // Waking happens inside this call, so draws scripted for the scene's own lay must be fed
        // before Scene() is called.
        root->SetActive(true);
        return *z;
    }

    /// The persons standing in a scene, by person id (fixed, random and event persons alike).
    static std::map<int, int> Standing(ZScene& z) {
        // The value is how often a person stands, so a 2 would reveal someone placed twice.
        // Objects that are not of type Npc, or have no person record, are left out.
        std::map<int, int> out;
        for (ZRen* r : z.gameObject()->GetComponentsInChildren<ZRen>())
            if (r->MeRenType == ZERenType::Npc && r->Ren) ++out[r->Ren->Zid];
        return out;
    }
    // Adds up the counts and not the keys, so the same person standing twice counts as two.
    static int Count(const std::map<int, int>& m) {
        int n = 0;
        for (auto [id, c] : m) n += c;
        return n;
    }
    // Stands in for the working state of a lay when a test runs slots directly. Person 0, the
    // player, is excluded from the start, and everyone in the world is on offer.
    static ZScene::Lay FreshLay() {
        ZScene::Lay lay;
        lay.paichu = {0};
        for (const auto& [id, r] : CunD::RenDic) lay.all.push_back(id);
        return lay;
    }
};

TEST_F(Lay, EachKindsSlotsHaveTheirChanceThresholdsInTableOrder) {
    struct Case {
        T type;
        int budget;
        std::vector<int> thresholds;
    } cases[] = {
        {T::Menpai, 200, {35, 40, 31, 29}},
        {T::Yequ, 100, {30, 23, 16, 19, 17, 20, 20}},
        {T::Migong, 100, {30, 23, 16, 19, 17, 20, 20}},
        {T::Dukou, 120, {32, 30, 28, 21, 24}},
        {T::Cheng, 250, {40, 43, 36, 34, 57, 35, 23, 31, 19, 27, 25, 103}},
        {T::Zhen, 250, {40, 43, 36, 34, 57, 35, 23, 31, 19, 27, 25, 103}},
    };
    // Type None keeps the scene's own lay from touching the budget. The budget is then set once
    // for each kind, before its first row, and the rows are asked in table order without setting
    // it again.
    ZScene& z = Scene(T::None, {});
    for (const auto& c : cases) {
        z.NpcJilv = c.budget;
        std::vector<int> got;
        // Towns and cities end on a threshold of 103. The highest draw fed in these tests is 99,
        // so a last slot like that would not fail on its chance.
        for (const auto& row : encounters::RowsOf(c.type)) got.push_back(z.JsNpcJilv(row.base));
        EXPECT_EQ(got, c.thresholds) << placedesc::SceneTypeName(c.type);
    }
    EXPECT_TRUE(encounters::RowsOf(T::None).empty());
}

// For a sect seat with a budget of 200 the first threshold is 35: a draw of 34 places someone and
// a draw of 35 does not. In both cases the budget goes from 200 to 180, so a refused slot still
// changes the chances of those after it.
TEST_F(Lay, ASlotIsTriedOnADrawBelowItsThresholdAndNotAtIt) {
    struct Case {
        T type;
        int budget, threshold;
    } cases[] = {{T::Menpai, 200, 35}, {T::Yequ, 100, 30}, {T::Dukou, 120, 32}, {T::Cheng, 250, 40}};
    for (const auto& c : cases)
        for (int draw : {c.threshold - 1, c.threshold}) {
            // Two anchors are enough for the first row of every kind tried here, including the
            // ferry's, which places a pair. Too few would refuse the slot for a reason other than
            // the draw.
            ZScene& z = Scene(T::None, {{K::Shijian, 2}});
            z.SceneType = c.type;
            z.NpcJilv = c.budget;
            ZScene::Lay lay = FreshLay();
            rng->Ints({draw});
            bool placed = encounters::RunSlot(z, lay, encounters::RowsOf(c.type)[0]);
            EXPECT_EQ(placed, draw < c.threshold) << placedesc::SceneTypeName(c.type) << " draw " << draw;
            EXPECT_EQ(z.NpcJilv, c.budget - 20) << "the budget falls whatever comes of it";
            EXPECT_EQ(Count(Standing(z)), placed ? (c.type == T::Dukou ? 2 : 1) : 0)
                << placedesc::SceneTypeName(c.type);
            // Destroyed at once, so the next pass starts without this scene's persons and anchors.
            engine::GameObject::DestroyImmediate(z.gameObject());
        }
}

TEST_F(Lay, AnchorsRunOutAndPairKindsTakeTwo) {
    ZScene& z = Scene(T::None, {{K::Kezhan, 3}, {K::Shijian, 3}});
    z.SceneType = T::Cheng;
    ZScene::Lay lay = FreshLay();
    const auto& rows = encounters::RowsOf(T::Cheng);
    // Runs the nth row that carries the given event id, as one id may fill several rows. The
    // budget is restored and the draw is 0 each time, so a refusal comes from the anchors and not
    // from the chance.
    auto run = [&](int id, int nth = 0) {
        // nth is counted down only on a row whose id matches, because && stops at the first false
        // operand. With nth = 1 the first row of 1701 is passed over and the second is run.
        for (const auto& r : rows)
            if (r.id == id && nth-- == 0) {
                z.NpcJilv = 250;
                rng->Ints({0});
                return encounters::RunSlot(z, lay, r);
            }
        return false;
    };
    EXPECT_TRUE(run(1701, 0));
    EXPECT_TRUE(run(1701, 1));
    EXPECT_TRUE(run(1701, 2));
    EXPECT_FALSE(run(1901)) << "the inn's three anchors are taken";
    EXPECT_EQ(z.FreeAnchors(K::Kezhan), 0);
    // three Shijian anchors hold one pair; the next pair finds one free and is refused
    EXPECT_TRUE(run(1201));
    // Three anchors less the pair of 1201 leave one. The refused pair of 2001 must not use up that
    // last one, or a later single person would lose his place.
    EXPECT_EQ(z.FreeAnchors(K::Shijian), 1);
    EXPECT_FALSE(run(2001));
    EXPECT_EQ(z.FreeAnchors(K::Shijian), 1);
    // Three anchors have the indices 0 to 2, so asking for index 3 yields null instead of reading
    // past the list.
    EXPECT_EQ(z.GetDidianTS(K::Shijian, 3), nullptr);
}

// Rows 4, 5 and 6 of the city table all hold event 1701. If the three guests shared one record,
// SRenList[1] would name a single person for all of them, and the outcome of any talk would remove
// that one.
TEST_F(Lay, InnGuestsEachCarryARecordOfTheirOwnSoAnOutcomeRemovesThePersonTalkedTo) {
    ZScene& z = Scene(T::None, {{K::Kezhan, 3}});
    z.SceneType = T::Cheng;
    ZScene::Lay lay = FreshLay();
    for (int i = 0; i < 3; ++i) {
        z.NpcJilv = 250;
        rng->Ints({0});
        ASSERT_TRUE(encounters::RunSlot(z, lay, encounters::RowsOf(T::Cheng)[4 + i]));
    }
    std::vector<const Shijian*> records;
    for (ZRen* r : z.gameObject()->GetComponentsInChildren<ZRen>()) {
        if (r->MeRenType != ZERenType::Npc) continue;
        ASSERT_EQ(r->Shijians.size(), 1u);
        const Shijian& sj = *r->Shijians[0];
        EXPECT_EQ(sj.Zid, 1701);
        // the outcome of 1701 removes the person registered under SRenList[1]
        ASSERT_EQ(sj.SRenList.size(), 2u);
        EXPECT_EQ(sj.SRenList[1], r->Ren->Zid);
        // The object is registered under the person's id, not the event's. The event id is the
        // same for all three guests and could not tell them apart.
        EXPECT_EQ(LinS::DD().ShijianCFOBDic.Find(r->Ren->Zid)->get(), r->gameObject());
        records.push_back(&sj);
    }
    ASSERT_EQ(records.size(), 3u);
    // The addresses are compared, not the contents: records with equal fields would still be wrong
    // if they were one object.
    EXPECT_NE(records[0], records[1]);
    EXPECT_NE(records[1], records[2]);
}

// Copies have the name of the original but the id 9999, so they cannot be taken for the person in
// RenDic. As separate objects, a change to one fighter does not show in the others or in the
// world's record.
TEST_F(Lay, AFixedPersonNamedSeveralTimesAsAnEnemyStandsAsCopiesOfHisOwn) {
    ZScene& z = Scene(T::None, {{K::Shijian, 2}});
    z.SceneType = T::Dukou;
    z.NpcJilv = 120;
    ZScene::Lay lay = FreshLay();
    rng->Ints({0});
    ASSERT_TRUE(encounters::RunSlot(z, lay, encounters::RowsOf(T::Dukou)[0]));  // 2101
    const Shijian& sj = *LinS::DD().PreShijianDic.At(2101);
    ASSERT_GE(sj.DZhandouRenList.size(), 3u);
    const auto& side = sj.DZhandouRenList;
    EXPECT_EQ(side[1], CunD::RenDic.At(162)) << "the first time he is the world's record";
    // Starts at 2 because index 1 is the original the copies are compared with.
    for (size_t i = 2; i < side.size(); ++i) {
        EXPECT_NE(side[i], side[1]);
        EXPECT_EQ(side[i]->Name, side[1]->Name);
        EXPECT_EQ(side[i]->Zid, 9999);
    }
}

// The gate compares days of the month and is stamped by the lays that pass it. Day 13 passes
// because it is 3 after the stamp of day 10; the refused visit on day 12 did not renew it.
TEST_F(Lay, TheReLayGateHoldsWithinThreeDaysOfTheSameScene) {
    struct Step {
        int jhTime;
        const char* scene;
        bool forced;
        bool laysRandom;
    } steps[] = {
        {10, "CJTest", false, true},   // day 10
        {12, "CJTest", false, false},  // day 12: within the gate, fixed and monthly persons only
        {13, "CJTest", false, true},   // day 13: three days on
        {14, "CJTest", true, true},    // a forced re-lay ignores the gate
        {15, "CJOther", false, true},  // another scene lays
        {16, "CJTest", false, true},   // so this one lays again the next day
        {29, "CJTest", false, true},   // day 29
        {31, "CJTest", false, true},   // day 1 of the next month: 28 apart
        {32, "CJTest", false, false},  // day 2
    };
    for (const auto& s : steps) {
        CunD::JHTime = s.jhTime;
        ZScene& z = Scene(T::None, {{K::Shijian, 2}}, s.scene);
        // The scene has already laid itself under the gate when it woke, one day after the last
        // stamp. The flag and the second lay show that force overrides that result.
        if (s.forced) {
            z.IsQiangReNpc = true;
            z.ReBuzhi();
        }
        EXPECT_EQ(z.IsCanRe, s.laysRandom) << "day " << s.jhTime << " in " << s.scene;
        engine::GameObject::DestroyImmediate(z.gameObject());
    }
    // Day 31 of the count was the last to lay persons and is day 1 of its month, so 1 is stored.
    // The refused visit on day 32 leaves it alone.
    EXPECT_EQ(engine::Prefs::GetInt("NpcReTime", 0), 1);
}

// Single days add up in pairs: the second and the fourth tick re-lay. A two-day tick re-lays at
// once, and when one day is already waiting, as at the end, it still brings one re-lay and not
// two. The lay made on waking is not counted, which is why the first tick expects 0.
TEST_F(Lay, DayTicksReLayEverySecondDayOrAtOnceOnTwoDays) {
    ZScene& z = Scene(T::None, {});
    struct Step {
        bool isTwo;
        int relays;
    } steps[] = {{false, 0}, {false, 1}, {false, 1}, {false, 2}, {true, 3}, {false, 3}, {true, 4}};
    for (const auto& s : steps) {
        z.AddZSceneTime(s.isTwo);
        EXPECT_EQ(z.ReBuzhiCount, s.relays);
    }
}

// This scene has a real type and plenty of anchors, so random persons come and go around the fixed
// ones. A fixed person placed again by a re-lay would show as a count of 2.
TEST_F(Lay, FixedPersonsStandOnceAndStayThroughReLays) {
    ZScene& z = Scene(T::Cheng, {{K::Shijian, 8}, {K::Kezhan, 4}, {K::Wuguan, 4}, {K::Shangdian, 4}},
                      "CJYangzhou", ZEMenpai::None, true);
    for (int i = 0; i < 3; ++i) {
        std::map<int, int> s = Standing(z);
        EXPECT_EQ(s[197], 1) << "lay " << i;
        EXPECT_EQ(s[200], 1) << "lay " << i;
        // Forced each time, since the day does not move and the gate would otherwise hold back the
        // random part of the lay.
        z.IsQiangReNpc = true;
        z.ReBuzhi();
        // The frame lets work put off until the end of a frame finish before the next count.
        Frames(1);
    }
    for (ZRen* r : z.gameObject()->GetComponentsInChildren<ZRen>())
        if (r->Ren && r->Ren->Zid == 197) {
            // Person 197 has two events at once, and their order in the list is checked too: 81101
            // comes before 81301.
            EXPECT_TRUE(r->IsOnlyZhu);
            ASSERT_EQ(r->Shijians.size(), 2u);
            EXPECT_EQ(r->Shijians[0]->Zid, 81101);
            EXPECT_EQ(r->Shijians[1]->Zid, 81301);
        }
}

TEST_F(Lay, TheMonthsEventPutsItsFirstTwoPersonsAtTheFirstAnchorsOfItsKind) {
    for (int id : {40, 41, 42, 43}) AddRen(id);
    CunD::RenDic.Remove(40);  // a person the world lost is skipped
    LinS::DD().NowYueYiban = LinS::DD().PreShijianDic.At(30001);
    // Filled in before the scene is made, because the month's event is placed while it wakes. The
    // player's 0 and the missing 40 are passed over without using up one of the two places, so 41
    // and 42 stand and 43 does not.
    LinS::DD().NowYueYiban->SRenList = {0, 40, 41, 42, 43};
    ZScene& z = Scene(T::None, {{K::Shijian, 4}});
    std::map<int, int> s = Standing(z);
    EXPECT_EQ(s, (std::map<int, int>{{41, 1}, {42, 1}}));
    EXPECT_EQ(z.didianSetDic.At(K::Shijian), 2);
    ASSERT_TRUE(LinS::DD().ShijianNPCOBDic.Find(30001));
    EXPECT_EQ(LinS::DD().ShijianNPCOBDic.Find(30001)->size(), 2u);
    EXPECT_EQ(z.GetDidianTS(K::Shijian, 0)->childCount(), 1);
    EXPECT_EQ(z.GetDidianTS(K::Shijian, 1)->childCount(), 1);
}

TEST_F(Lay, NewcomersStandInTheOwnSeatOnADrawOf66OrMore) {
    AddMenpai(ZEMenpai::Player, {});
    player().Menpai = ZEMenpai::Player;
    for (int c : {65, 66, 94}) {
        // Placing marks the newcomer's record through IsNewRen, so each pass needs a fresh one.
        // Otherwise the mark from a draw of 66 would still be set for the next.
        LinS::DD().NewRen = std::make_shared<DRen>();
        LinS::DD().ShijianNPCOBDic.Clear();
        // Five days are more than the gate's three, so the result depends on the draw alone: 65
        // brings nobody, 66 and 94 do.
        CunD::JHTime += 5;  // past the gate
        rng->Ints({c});
        ZScene& z = Scene(T::None, {}, "CJCuiyushan", ZEMenpai::Player, true);
        bool placed = c >= 66;
        EXPECT_EQ(LinS::DD().NewRen->IsNewRen, placed) << c;
        EXPECT_EQ(z.NewRenTS->childCount(), placed ? 1 : 0) << c;
        EXPECT_EQ(LinS::DD().ShijianNPCOBDic.ContainsKey(80701), placed) << c;
        engine::GameObject::DestroyImmediate(z.gameObject());
    }
    // within the gate nobody new comes
    LinS::DD().NewRen = std::make_shared<DRen>();
    // A draw of 99 would be enough, but the day has not moved since the last pass in this same
    // scene. The refusal therefore comes from the gate.
    rng->Ints({99});
    ZScene& z = Scene(T::None, {}, "CJCuiyushan", ZEMenpai::Player, true);
    EXPECT_FALSE(z.IsCanRe);
    EXPECT_FALSE(LinS::DD().NewRen->IsNewRen);
}

// The old object is kept alive throughout, so the entries vanish because the scene clears them and
// not because their target was destroyed. Left in place, they would let the new scene find persons
// who do not stand in it.
TEST_F(Lay, ANewSceneStartsWithoutTheEventPersonsOfTheSceneLeftBehind) {
    LinS& dd = LinS::DD();
    engine::GameObject* old = engine::GameObject::Create("Left");
    dd.ShijianNPCOBDic.Set(1201, {engine::Ref<engine::GameObject>(old)});
    dd.ShijianNPCOBDic.Set(1501, {engine::Ref<engine::GameObject>(old)});
    dd.ShijianCFOBDic.Set(57, engine::Ref<engine::GameObject>(old));
    ZScene& z = Scene(T::None, {});
    EXPECT_TRUE(dd.ShijianNPCOBDic.Empty());
    EXPECT_TRUE(dd.ShijianCFOBDic.Empty());
    // and an unloaded scene takes its entries with it
    dd.ShijianNPCOBDic.Set(1201, {engine::Ref<engine::GameObject>(old)});
    engine::GameObject::DestroyImmediate(z.gameObject());
    EXPECT_TRUE(dd.ShijianNPCOBDic.Empty());
}

// The argument lists the persons who may not be picked, and -1 means nobody. The picker makes up
// to three draws: 0, 0, 1 hits the excluded 11 twice and then finds 12. With 0, 0, 0 it gives up
// although 12 was free.
TEST_F(Lay, TheFollowedPersonPickerSkipsThePlayerAndThePersonsStanding) {
    ZScene& z = Scene(T::None, {});
    EXPECT_EQ(z.GetGuanzhuRen({0}), -1) << "nobody followed";
    CunD::GuanzhuL = {0};
    rng->Ints({0});
    EXPECT_EQ(z.GetGuanzhuRen({0}), -1) << "only the player";
    CunD::GuanzhuL = {11, 12};
    rng->Ints({0, 0, 1});
    EXPECT_EQ(z.GetGuanzhuRen({0, 11}), 12);
    rng->Ints({0, 0, 0});
    EXPECT_EQ(z.GetGuanzhuRen({0, 11}), -1) << "three draws of a person standing";
}

// Above 200 the condition holds without a draw, and at 100 or less it fails without one. In
// between it needs a draw below 30, so at a reputation of 150 a 29 passes and a 30 fails.
TEST_F(Lay, TheAdmirersExtraConditionFollowsThePlayersReputation) {
    struct Case {
        int shengwang, draw;
        bool fuhe;
    } cases[] = {{250, 99, true}, {150, 29, true}, {150, 30, false}, {100, 0, false}};
    // Found by id, so a change in the table's order does not matter here. The pointer outlives the
    // loop, which relies on RowsOf returning a reference to a lasting table.
    const encounters::Row* admirer = nullptr;
    for (const auto& r : encounters::RowsOf(T::Yequ))
        if (r.id == 3101) admirer = &r;
    ASSERT_TRUE(admirer);
    for (const auto& c : cases) {
        player().Shengwang = c.shengwang;
        ZScene& z = Scene(T::None, {{K::Shijian, 2}});
        z.SceneType = T::Yequ;
        z.NpcJilv = 100;
        ZScene::Lay lay = FreshLay();
        // the chance, the player's likeness (above 50), the second person, and the condition's
        // draw only where the reputation leaves it to chance
        if (c.shengwang > 100 && c.shengwang <= 200)
            rng->Ints({0, 99, 0, c.draw});
        else
            rng->Ints({0, 99, 0});
        ASSERT_TRUE(encounters::RunSlot(z, lay, *admirer)) << c.shengwang;
        EXPECT_EQ(LinS::DD().PreShijianDic.At(3101)->csIsFu, c.fuhe) << c.shengwang << " " << c.draw;
        EXPECT_EQ(LinS::DD().PreShijianDic.At(3101)->SRenList[1], 0) << "the player meets his likeness";
        engine::GameObject::DestroyImmediate(z.gameObject());
    }
}

TEST_F(Lay, AnOrdinaryEventPlacedByItsIdStandsWithItsPersonsNotThePlayer) {
    for (int id : {41, 42, 43}) AddRen(id);
    // This is the world's own record, not a copy, so what one case does to it would carry over
    // into the next.
    Sp<Shijian> sj = LinS::DD().PreShijianDic.At(30001);
    // A placement adds to the event's persons and fighters, and some cases change its scene or its
    // finished mark. Without this, the second placed case would begin with 41 already in the lists
    // twice.
    auto reset = [&] {
        sj->SRenList = {0, 41, 42, 43};
        sj->DZhandouRenList.clear();
        sj->Scene = "CJTest";
        CunD::ShijianZidDic.Clear();
        LinS::DD().ShijianNPCOBDic.Clear();
    };
    // the refusals: no such event, not an ordinary event, another scene's, finished for good
    struct Case {
        const char* what;
        int zid;
        std::function<void()> arrange;
        bool placed;
    } cases[] = {
        {"missing", 99999, [] {}, false},
        {"an encounter", 1201, [] {}, false},
        {"another scene's", 30001, [&] { sj->Scene = "CJElse"; }, false},
        {"finished", 30001, [] { CunD::ShijianZidDic.Set(30001, true); }, false},
        {"failed (may stand again)", 30001, [] { CunD::ShijianZidDic.Set(30001, false); }, true},
        {"not recorded", 30001, [] {}, true},
    };
    for (const auto& c : cases) {
        reset();
        ZScene& z = Scene(T::None, {{K::Shijian, 4}});
        // Runs after the scene has woken, so the changed event meets FangJuqingRen and not the
        // scene's own lay.
        c.arrange();
        // A refusal must leave no trace: nobody stands and no anchor is marked as used. The mark
        // alone does not refuse an event; false means it failed and may stand again, while true
        // ends it.
        z.FangJuqingRen(c.zid);
        std::map<int, int> s = Standing(z);
        if (!c.placed) {
            EXPECT_TRUE(s.empty()) << c.what;
            EXPECT_EQ(z.didianSetDic.At(K::Shijian), 0) << c.what;
        } else {
            // the first two persons after the player, at the first two anchors of the kind
            EXPECT_EQ(s, (std::map<int, int>{{41, 1}, {42, 1}})) << c.what;
            EXPECT_EQ(z.didianSetDic.At(K::Shijian), 2);
            ZRen* first = z.GetDidianTS(K::Shijian, 0)->GetComponentInChildren<ZRen>();
            ASSERT_TRUE(first && first->Ren);
            EXPECT_EQ(first->Ren->Zid, 41);
            ASSERT_EQ(first->Shijians.size(), 1u);
            EXPECT_EQ(first->Shijians[0], sj);
            EXPECT_TRUE(z.GetDidianTS(K::Shijian, 1)->GetComponentInChildren<ZRen>()->Shijians.empty());
            // the one given the event joins its persons and its fighters; the player fights nobody
            // of his own likeness
            EXPECT_EQ(sj->SRenList, (std::vector<int>{0, 41, 42, 43, 41}));
            ASSERT_EQ(sj->DZhandouRenList.size(), 1u);
            EXPECT_EQ(sj->DZhandouRenList[0]->Zid, 41);
            EXPECT_EQ(LinS::DD().ShijianNPCOBDic.Find(30001)->size(), 2u);
        }
        engine::GameObject::DestroyImmediate(z.gameObject());
    }
}

TEST_F(Lay, TheFirstWorldSceneFillsThePersonPanelAndTheSectRankingOnce) {
    auto* hud = Concrete<Xuanfu>(smf().Xuanfu);
    ASSERT_FALSE(hud->IsChushiOK);
    AddRen(50);
    DMenpai& sect = AddMenpai(ZEMenpai::Shaolin, {50});
    sect.Level = sect.BaseLevel = 5;
    // This comes to 2501, just past 5 * 5 * 100 = 2500, while Level is still 5. The mismatch is
    // deliberate: a level of 6 afterwards proves that building the ranking also refreshed the
    // sect.
    sect.Exp = 5 * 5 * 100 + 1;  // as the database gives it: the first level-6 experience
    auto* list = hud->UIMenpaiListOB->GetComponent<UIMenpaiList>();
    ASSERT_TRUE(list);
    // The expectations compare with this count, so a build made before the scene does not upset
    // them.
    int builds = list->RebuildCount;
    ZScene& a = Scene(T::None, {});
    EXPECT_FALSE(hud->IsChushiOK) << "filled as the scene starts, not as it wakes";
    Frames(1);
    EXPECT_TRUE(hud->IsChushiOK);
    EXPECT_EQ(list->RebuildCount, builds + 1);
    EXPECT_EQ(Concrete<EUIRen>(smf().EUIRen)->ShowRen, CunD::RenDic.At(0));
    EXPECT_FALSE(hud->UIRenOB->activeSelf());
    EXPECT_FALSE(hud->UIMenpaiListOB->activeSelf());
    EXPECT_FALSE(hud->XFZheOB->activeSelf()) << "nothing is opened on the stack";
    // the ranking refreshed the sect: its level follows its experience
    EXPECT_EQ(sect.Level, 6);
    EXPECT_EQ(sect.Zhanli, 100);
    // the next scene of the same life fills nothing again
    engine::GameObject::DestroyImmediate(a.gameObject());
    // IsChushiOK lives on the HUD and not on the scene, so it survives the first scene's
    // destruction and keeps the second from filling the panels again.
    Scene(T::None, {});
    Frames(1);
    EXPECT_EQ(list->RebuildCount, builds + 1);
}

// The factories registered here note which figure is asked for. A man must yield exactly one call
// for his battle figure and a woman one for hers, with no call for the ordinary standing figure.
TEST_F(Lay, TheBattleFigureOnShowIsThePlayersOwnStanding) {
    for (bool man : {true, false}) {
        player().IsMan = man;
        ZRen::EnsureRegistered();
        std::vector<std::string> made;
        for (std::string path : {LinS::DD().FightMBase, LinS::DD().FightFBase, LinS::DD().NPCMBase})
            engine::Resources::GO().Register(
                path, [&made, path](const std::string&, engine::GameObject* parent) {
                    made.push_back(path);
                    ZRen* r = ZRen::CreateTemplate(path != LinS::DD().FightFBase, parent);
                    return r ? r->gameObject() : nullptr;
                });
        engine::GameObject* spot = engine::GameObject::Create("Weizhi");
        spot->localPosition = {4, 0, 1};
        auto* m = engine::GameObject::Create("Make1")->AddComponent<Make1>();
        // Set before the first frame runs, as the figure is made during a frame and needs its spot
        // by then.
        m->WeizhiTS = engine::Ref<engine::GameObject>(spot);
        Frames(1);
        EXPECT_EQ(made, (std::vector<std::string>{man ? "Ren/MF0" : "Ren/FF0"}));
        ASSERT_TRUE(m->zren);
        EXPECT_EQ(m->zren->gameObject()->parent(), spot);
        EXPECT_EQ(m->zren->gameObject()->localPosition, (engine::Vec3{}));
        EXPECT_EQ(m->zren->MeRenType, ZERenType::Npc);
        EXPECT_EQ(m->zren->Ren, CunD::RenDic.At(0));
        Frames(3);
        EXPECT_EQ(spot->childCount(), 1) << "made once";
        // The figure hangs under the spot and not under the Make1 object, so both have to be
        // destroyed to clear the way for the next pass.
        engine::GameObject::DestroyImmediate(m->gameObject());
        engine::GameObject::DestroyImmediate(spot);
        ZRen::EnsureRegistered();
    }
}

// The sect seat of the player's own sect, laid from its scene file.
class OwnSeat : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld("", true);
    }
};

TEST_F(OwnSeat, ShowsThePlayersBattleFigureBeforeItsHall) {
    player().IsMan = false;
    smf().LoadScene("CJCuiyushan");
    // Loading takes several frames. The limit of 90 turns a load that does not finish into a
    // failed assertion below instead of an endless loop.
    for (int i = 0; i < 90 && smf().IsLoadingScene(); ++i) Frames(1);
    Frames(2);
    auto* z = static_cast<ZScene*>(smf().ZScene.get());
    ASSERT_TRUE(z && z->SceneName == "CJCuiyushan");
    engine::GameObject* spot = z->Objects.Marker("WeizhiTS");
    ASSERT_TRUE(spot);
    // In the seat's scene file the component sits on the marker itself, so marker and spot are one
    // object and the figure's parent is that marker.
    auto* show = spot->GetComponent<Make1>();
    ASSERT_TRUE(show && show->zren);
    EXPECT_EQ(show->zren->Ren, CunD::RenDic.At(0));
    EXPECT_EQ(show->zren->gameObject()->parent(), spot);
}

// Adds what a pointer needs to hit: a floor with a collider and one person at a known place. Input
// is fed to the engine and the scene picks it up during its frames, so the tests run the whole way
// from a click or a key to its effect.
class Pointer : public Lay {
  protected:
    /// A scene with a floor of 60 x 60 and one person standing north-east of the player.
    ZScene& Floored() {
        ZScene& z = Scene(T::None, {});
        // Scenes built in code have no floor of their own. Tag, layer, collider role and the
        // scene's own reference are all set by hand here; half sizes of 30 give the 60 x 60 area.
        engine::GameObject* floor = engine::GameObject::Create("Floor", z.gameObject());
        floor->tag = "Floor";
        floor->layer = ZScene::kFloorLayer;
        auto* c = floor->AddComponent<engine::Collider>();
        c->role = engine::Collider::Role::Floor;
        c->shape = engine::Collider::Shape::Box;
        c->halfSize = {30, 30};
        z.Objects.floor = floor;
        engine::GameObject* spot = engine::GameObject::Create("Spot", z.gameObject());
        spot->localPosition = {3, 0, 2};
        person = z.FangRen(CunD::RenDic.At(10), spot, ZEDongzuo::Beizhan);  // ready: he does not stroll
        Frames(2);
        return z;
    }
    // The pointer is moved before the button goes down, so the press is read at the new place.
    // Press and release each get a frame of their own, and the release lets the next call count as
    // a new press.
    void Click(engine::Vec2 at) {
        engine::Input::FeedPointer(at);
        engine::Input::FeedButton(engine::PointerButton::Primary, true);
        Frames(1);
        engine::Input::FeedButton(engine::PointerButton::Primary, false);
        Frames(1);
    }
    Xuanfu& hud() { return *Concrete<Xuanfu>(smf().Xuanfu); }
    // Set by Floored() and owned by its scene, so it is not valid before that call or after the
    // scene is destroyed.
    engine::GameObject* person = nullptr;
};

TEST_F(Pointer, AClickOnTheFloorWalksThereAndOnAPersonOpensHim) {
    ZScene& z = Floored();
    engine::Camera* cam = engine::Camera::Main();
    ASSERT_TRUE(cam);
    // Aims one unit above his feet, at the body; his position itself lies on the floor, where a
    // click could mean walking.
    engine::Vec3 s = cam->WorldToScreenPoint(person->position() + engine::Vec3{0, 1, 0});
    Click({s.x, s.y});
    EXPECT_EQ(hud().JiaohuOB.get(), person);
    EXPECT_FALSE(z.WalkTarget);
    // his sheet is on the panel stack and the player stands while it is open: close it first
    hud().CloseXFZhe();
    Frames(1);
    // the floor: the player walks to the point clicked
    engine::Vec3 goal{-4, 0, -3};
    engine::Vec3 g = cam->WorldToScreenPoint(goal);
    Click({g.x, g.y});
    ASSERT_TRUE(z.WalkTarget);
    Seconds(4);
    // The target is cleared on arrival, which tells a finished walk from one still under way. The
    // position is then allowed to be 0.4 off on each axis.
    EXPECT_FALSE(z.WalkTarget);
    EXPECT_NEAR(z.POB->position().x, goal.x, 0.4f);
    EXPECT_NEAR(z.POB->position().z, goal.z, 0.4f);
}

TEST_F(Pointer, ClicksOverTheTrackerAndTheButtonBarAreLeftToThem) {
    ZScene& z = Floored();
    // The points come in pairs that differ only in height: at x = 700 the click is the scene's at
    // 600 but not at 500, and at x = 900 it is the scene's at 300 but not at 150.
    struct Case {
        engine::Vec2 at;
        bool taken;
    } cases[] = {{{700, 500}, false}, {{700, 600}, true}, {{900, 300}, true}, {{900, 150}, false}};
    for (const auto& c : cases) {
        // An earlier click may have left the player walking. Without clearing both, its target
        // would make a click that the scene ignored look taken.
        z.WalkTarget.reset();
        z.WalkPath.clear();
        Click(c.at);
        EXPECT_EQ(z.WalkTarget.has_value(), c.taken) << c.at.x << ", " << c.at.y;
    }
}

// The keys are not passed to the HUD by hand here, since a place scene is awake and reads them in
// its own frame.
TEST_F(Pointer, HotkeysPlayTheirSoundOnlyWhileTheWorldTakesThem) {
    Floored();
    int before = CunD::JHTime;
    LinS::DD().IsCanFight = false;
    // Cleared after the scene is set up, so the counts below cover the key presses alone.
    engine::Sound::ClearRecord();
    engine::Input::FeedKey(engine::Key::H, true);
    Frames(1);
    engine::Input::FeedKey(engine::Key::H, false);
    Frames(1);
    EXPECT_EQ(engine::Sound::CountPlayed("TishiYes"), 0);
    EXPECT_EQ(CunD::JHTime, before);
    LinS::DD().IsCanFight = true;
    // Space without the prompt: the sound, nothing else
    engine::Input::FeedKey(engine::Key::Space, true);
    Frames(1);
    engine::Input::FeedKey(engine::Key::Space, false);
    Frames(1);
    // The count runs from the clearing above, so a total of 1 also confirms that the earlier H
    // stayed silent.
    EXPECT_EQ(engine::Sound::CountPlayed("TishiYes"), 1);
    EXPECT_FALSE(Concrete<EUIRen>(smf().EUIRen)->NowZRen);
}

}  // namespace
