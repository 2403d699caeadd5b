// The overworld: where the player comes out, its walking day, its place cards, the map portals
// and boarding points of the place scenes, the ferry panel, and the errand ambushes of both
// controllers.
#include "scenes/DaDitu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/Prefs.h"
#include "persons/ZRen.h"
#include "scenes/Fow.h"
#include "scenes/UIDukou.h"
#include "scenes/Xuanfu.h"
#include "scenes/Yuguai.h"
#include "scenes/ZScene.h"
#include "support/Concrete.h"
#include "support/TravelWorld.h"

using testsupport::TravelWorld;

namespace {

// Each test starts a travel world holding persons 162, 198 and 199, the only ones the ambush tests
// can draw enemies from. Tests then either set the player down at a point or hold the up key to
// walk him, depending on whether the walk itself matters.
class Overworld : public TravelWorld {
  protected:
    void SetUp() override {
        TravelWorld::SetUp();
        // The base fixture is set up first and the world started on top of it. The ambush tests
        // look for these ids by name ("人199", "人198", "人162"), so dropping one here changes who
        // leads an ambush.
        StartTravelWorld({162, 198, 199});
    }
    /// Puts the player at a point of the floor and lets the triggers see him.
    void Stand(engine::Vec2 at) {
        // The floor point's y becomes the world's z. The position is set directly, so this works
        // even while walking is forbidden, and it spends no walking time; the frame after it is
        // what lets the volumes report him entering or leaving.
        Player()->setPosition({at.x, 0, at.y});
        Frames(1);
    }
    // Reads the place's marker, "D8" for id 8, from the description of the map now loaded. The
    // overworld must be the current scene and the marker must exist, since the result is
    // dereferenced at once.
    engine::Vec2 Marker(int zid) { return map().Description->base.Marker("D" + std::to_string(zid))->at; }
    void Walk(float seconds) {
        // The key stays down for the whole time and is released before the last frame. Without the
        // release he would walk on through the next steps and add to the day's clock.
        engine::Input::FeedKey(engine::Key::UpArrow, true);
        Seconds(seconds);
        engine::Input::FeedKey(engine::Key::UpArrow, false);
        Frames(1);
    }
};

TEST_F(Overworld, ThePlayerComesOutAtTheMarkerOfThePlaceHeLeft) {
    // The name kept in the prefs wins over CunD::LastScene when it is a known place: with
    // Xiangyang stored and Yangzhou last, marker 2 is used and not Yangzhou's 1. An empty or
    // unknown stored name falls back to the last scene, and if that has no marker either he stands
    // at the start marker.
    struct Case {
        std::string stored, last;
        int marker;  ///< 0: the start marker
    } cases[] = {{"CJXiangyang", "CJYangzhou", 2},
                 {"", "CJEmei", 10},
                 {"CJEmei", "CJEmei", 10},
                 {"", "XYXDuo", 0},
                 {"", "", 0},
                 {"Nowhere", "CJDali", 4}};
    for (const auto& c : cases) {
        // Both sources are written anew for each case, because the visit to Yangzhou at the end of
        // the round would otherwise leave its own traces in them.
        engine::Prefs::SetString("LastScene", c.stored);
        CunD::LastScene = c.last;
        Go("Damap");
        ASSERT_TRUE(smf().DaDitu);
        engine::Vec2 at = c.marker ? Marker(c.marker) : map().Description->base.spawn.at;
        engine::Vec3 p = Player()->position();
        EXPECT_NEAR(p.x, at.x, 1e-4f) << c.stored << "/" << c.last;
        EXPECT_NEAR(p.z, at.y, 1e-4f) << c.stored << "/" << c.last;
        EXPECT_TRUE(LinS::DD().IsOnDaditu);
        // Going into a place must clear the overworld flag and the hub's reference to the map, and
        // it also makes the next round enter the overworld afresh.
        Go("CJYangzhou");
        EXPECT_FALSE(LinS::DD().IsOnDaditu);
        EXPECT_FALSE(smf().DaDitu);
    }
}

TEST_F(Overworld, FourSecondsOfWalkingMakeADayAndTheRestCarriesOverAPlaceVisit) {
    CunD::LastScene = "";
    Go("Damap");
    Seconds(3);  // standing costs nothing
    EXPECT_EQ(CunD::JHTime, 10);
    engine::Vec3 from = Player()->position();
    // 3.5 s is under the four seconds of a day, so the counter stays at 10 and the time is kept in
    // DamapTimeF. The bound of 3.3 below leaves room for a few frames that do not count.
    Walk(3.5f);
    EXPECT_GT(Player()->position().z, from.z + 1);
    EXPECT_EQ(CunD::JHTime, 10);
    float carried = LinS::DD().DamapTimeF;
    EXPECT_GT(carried, 3.3f);
    Go("CJYangzhou");
    Go("Damap");
    // The carried time has to survive two scene loads unchanged, so it is compared exactly. It
    // lives in LinS, not in the map scene that was torn down.
    EXPECT_EQ(LinS::DD().DamapTimeF, carried);
    // About 3.5 + 0.6 = 4.1 s: one day passes and roughly 0.1 s is left over.
    Walk(0.6f);
    EXPECT_EQ(CunD::JHTime, 11);
    // The rest of 0.1 s plus 8.0 s passes the four-second mark twice, so the day goes from 11 to
    // 13.
    Walk(8.0f);
    EXPECT_EQ(CunD::JHTime, 13);
}

TEST_F(Overworld, APlaceVolumeShowsItsCardWhoseButtonEntersWithoutDays) {
    Go("Damap");
    const auto& v = Volume("CJShaolin");
    Stand(v.shape.center);
    ASSERT_TRUE(hud().MapDidianTS->activeSelf());
    EXPECT_EQ(hud().NowDidianZid, 8);
    EXPECT_EQ(hud().TMapDDName->text, "地点8");
    // 2.6 units towards negative z is already outside the volume, and leaving it takes the card
    // away. He then steps back in, because the button needs the card to be showing a place.
    Stand(v.shape.center + engine::Vec2{0, -2.6f});
    EXPECT_FALSE(hud().MapDidianTS->activeSelf());
    Stand(v.shape.center);
    hud().BtnMapEnter();
    // The load takes several frames, so it is polled with a limit of 90, which keeps a load that
    // hangs from stalling the test. Two more frames let the new scene settle before it is read.
    for (int i = 0; i < 90 && smf().IsLoadingScene(); ++i) Frames(1);
    Frames(2);
    EXPECT_EQ(Concrete<ZScene>(smf().ZScene)->SceneName, "CJShaolin");
    EXPECT_EQ(CunD::JHTime, 10);
}

TEST_F(Overworld, ScenesByNameAndTheClickEffectPool) {
    EXPECT_EQ(DaDitu::GetSceneIdFromS("CJYangzhou"), 1);
    EXPECT_EQ(DaDitu::GetSceneIdFromS("CJKumudao"), 35);
    // A scene name without an id gives 0, as the empty string does. That is the same 0 that stands
    // for the start marker in the first test.
    EXPECT_EQ(DaDitu::GetSceneIdFromS("CJTianshan"), 0);
    EXPECT_EQ(DaDitu::GetSceneIdFromS(""), 0);
    // The input value is not merely clamped: 0.75 becomes 0.5, while -3 is held at -1 and 0 stays
    // 0.
    EXPECT_FLOAT_EQ(DaDitu::EvaluateInputValue(0.75f), 0.5f);
    EXPECT_FLOAT_EQ(DaDitu::EvaluateInputValue(-3), -1);
    EXPECT_FLOAT_EQ(DaDitu::EvaluateInputValue(0), 0);
    Go("Damap");
    std::vector<engine::GameObject*> got;
    // The pool holds five effects and moves its index on before it hands one out, so the first
    // call gives entry 1, the fourth entry 4, the fifth entry 0 and the sixth entry 1 again.
    // Nothing is handed back by the caller; an effect still playing is simply taken over after
    // five clicks.
    for (int i = 0; i < 6; ++i) got.push_back(map().QuFloorQuan());
    EXPECT_EQ(got[0], map().FloorQuanL[1].get());
    EXPECT_EQ(got[3], map().FloorQuanL[4].get());
    EXPECT_EQ(got[4], map().FloorQuanL[0].get());
    EXPECT_EQ(got[5], map().FloorQuanL[1].get());
    // an effect plays where it was asked for and goes when its time is up
    map().ShowClickEffect({3, 0, 4});
    // After the call FloorQuanI is the index of the entry just shown, which is how the test finds
    // it. It was asked for at height 0 and stands at 0.15, a little above the floor.
    engine::GameObject* shown = map().FloorQuanL[static_cast<size_t>(map().FloorQuanI)].get();
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FLOAT_EQ(shown->position().y, 0.15f);
    Seconds(DaDitu::kFloorQuanLife + 0.1f);
    EXPECT_FALSE(shown->activeSelf());
    // and the player's shadow goes where he goes
    ASSERT_TRUE(map().Yingzi);
    EXPECT_EQ(map().Yingzi->parent(), map().POB.get());
}

TEST_F(Overworld, TheSmallMapPlacesThePlayersIcon) {
    Go("Damap");
    // The map picture covers x from -50 over 103.5 units and z from -28.3 over 56.3. Half of the
    // width and a quarter of the depth give the point (1.75, -14.225), so the icon must stand at
    // half the picture's width and a quarter of its height.
    Stand({-50 + 103.5f / 2, -28.3f + 56.3f / 4});
    map().BtnKGXiaoMap(true);
    ASSERT_TRUE(map().XiaoMapOB->activeSelf());
    engine::Vec2 size = map().MapRect->Size();
    EXPECT_NEAR(map().RenIconRect->anchoredPosition.x, size.x / 2, 0.01f);
    EXPECT_NEAR(map().RenIconRect->anchoredPosition.y, size.y / 4, 0.01f);
    // The M key closes the small map that the button opened. It is released afterwards so that it
    // does not count as held in later frames.
    engine::Input::FeedKey(engine::Key::M, true);
    Frames(1);
    engine::Input::FeedKey(engine::Key::M, false);
    EXPECT_FALSE(map().XiaoMapOB->activeSelf());
}

TEST_F(Overworld, AMapPortalOfAPlaceOpensTheTravelMap) {
    Go("CJYangzhou");
    auto* z = Concrete<ZScene>(smf().ZScene);
    ASSERT_FALSE(z->Objects.portals.empty());
    EXPECT_FALSE(hud().DaMapOB->activeSelf());
    // The gate's position is taken from the object built in the scene, so the test holds wherever
    // the description puts it. Touching it loads nothing; it opens the travel map with this
    // place's id, 1 for Yangzhou, as the starting point.
    engine::Vec3 gate = z->Objects.portals[0]->position();
    Stand({gate.x, gate.z});
    EXPECT_TRUE(hud().DaMapOB->activeSelf());
    EXPECT_EQ(hud().NowDamapDianZid, 1);
}

TEST_F(Overworld, TheFerryPanelListsTheOtherFerriesAndLeavingClosesOnlyIt) {
    for (int own = 0; own < UIDukou::kCount; ++own) {
        // The panel takes the ferry the player is at from CunD::LastScene, so each ferry is tried
        // as his own. Its entry must be hidden and the others shown, and reopening the panel has
        // to bring back the entry hidden in the round before.
        CunD::LastScene = UIDukou::DukouScene(UIDukou::DukouName(own));
        hud().ShowChengchuan();
        ASSERT_TRUE(hud().UIDukouOB->activeSelf());
        auto& d = *hud().UIDukouOB->GetComponent<UIDukou>();
        for (int i = 0; i < UIDukou::kCount; ++i) EXPECT_EQ(d.DukouL[i]->activeSelf(), i != own) << own;
        hud().CloseChengchuan();
        EXPECT_FALSE(hud().UIDukouOB->activeSelf());
    }
    // Yangzhou is no ferry, so the request must leave the panel closed.
    CunD::LastScene = "CJYangzhou";
    hud().ShowChengchuan();
    EXPECT_FALSE(hud().UIDukouOB->activeSelf());

    Go("CJXijindukou");
    auto* z = Concrete<ZScene>(smf().ZScene);
    ASSERT_EQ(z->Objects.boarding.size(), 1u);
    engine::Vec3 boat = z->Objects.boarding[0]->position();
    // Taken before he is moved to the boat, this is a point known to lie outside the boarding
    // volume, used later to step out of it.
    engine::Vec3 ashore = Player()->position();
    Stand({boat.x, boat.z});
    ASSERT_TRUE(hud().UIDukouOB->activeSelf());
    // The panel opened during the last frame; the ban on walking is checked one frame further on.
    Frames(1);
    EXPECT_FALSE(LinS::DD().IsCanMove);  // no walking about with the panel open
    // another panel comes in front; walking out of the volume closes the ferry panel only
    engine::GameObject* other = hud().UIXingnangOB.get();
    // With another panel in front, leaving the volume may not close whatever is on top. It has to
    // close the ferry panel by itself and leave the other one open.
    hud().ShowXuanfu(other);
    Stand({ashore.x, ashore.z});
    EXPECT_FALSE(hud().UIDukouOB->activeSelf());
    EXPECT_TRUE(other->activeSelf());
}

TEST(Yuguai, TheEnemiesStrengthFollowsTheDayCounter) {
    // The rows come in pairs on both sides of a step: day 180 still has the old factor and day 181
    // the new one. The first factor rises after days 180, 360 and 540 and then stays at 1.1. The
    // second rises after 180, 360, 720, 1800 and 2880, up to 2.0, so the two agree only through
    // day 360.
    struct Case {
        int day;
        float qingbao, yunbiao;
    } cases[] = {{1, 0.5f, 0.5f},    {180, 0.5f, 0.5f},  {181, 0.7f, 0.7f},  {360, 0.7f, 0.7f},
                 {361, 0.9f, 1.0f},  {540, 0.9f, 1.0f},  {541, 1.1f, 1.0f},  {720, 1.1f, 1.0f},
                 {721, 1.1f, 1.2f},  {1800, 1.1f, 1.2f}, {1801, 1.1f, 1.5f}, {2880, 1.1f, 1.5f},
                 {2881, 1.1f, 2.0f}, {3000, 1.1f, 2.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(yuguai::QingbaoBili(c.day), c.qingbao) << c.day;
        EXPECT_FLOAT_EQ(yuguai::YunbiaoBili(c.day), c.yunbiao) << c.day;
    }
}

TEST_F(Overworld, AmbushEnemiesByPartyAndDraw) {
    for (int id = 20; id < 24; ++id) AddRen(id, "队友");
    // The number of enemies is the player's side plus the draw, kept between 1 and 5. Alone with
    // -1 it is 1 - 1 = 0, raised to 1. With four companions and -1 it is 5 - 1 = 4, and with +1 it
    // is 6, cut to 5.
    struct Case {
        bool qingbao;
        int party, r, enemies;
    } cases[] = {{true, 0, -1, 1},  {true, 0, 0, 1},  {true, 4, -1, 4}, {true, 4, 0, 5},
                 {false, 0, -1, 1}, {false, 0, 0, 1}, {false, 0, 1, 2}, {false, 4, 1, 5}};
    for (const auto& c : cases) {
        CunD::PDuiyouZidList.clear();
        for (int i = 0; i < c.party; ++i) CunD::PDuiyouZidList.push_back(20 + i);
        // Day 200 lies between 181 and 360, where the factor is 0.7, so the leader's experience of
        // 1000 comes out as 700.
        CunD::JHTime = 200;
        // The first scripted number is the draw added to the party's size; the others answer the
        // draws that follow it.
        rng->Ints({c.r, 0, 1, 0, 1, 0});
        ASSERT_TRUE(c.qingbao ? yuguai::StartQingbao() : yuguai::StartYunbiao());
        const auto& e = LinS::DD().DRenList;
        ASSERT_EQ(static_cast<int>(e.size()), c.enemies) << c.qingbao << " " << c.party << " " << c.r;
        EXPECT_EQ(static_cast<int>(LinS::DD().PRenList.size()), c.party + 1);
        EXPECT_EQ(LinS::DD().CFFightType, c.qingbao ? ZECFFightType::MPQingbao : ZECFFightType::Yunbao);
        if (c.qingbao) {
            EXPECT_EQ(e[0]->Name, "劫·人199");
            if (e.size() > 1) {
                EXPECT_EQ(e[1]->Name, "劫·人198");
            }
            EXPECT_EQ(e[0]->Exp, static_cast<int>(1000 * 0.7f));
        } else {
            // no robber of the world to lead: one of the robbers' men leads
            EXPECT_EQ(e[0]->Name, "匪·人162");
            // Person 162 can stand in the fight several times. Only the leader bears the prefix,
            // so giving it to him must not change the name of the others.
            for (size_t i = 1; i < e.size(); ++i) EXPECT_EQ(e[i]->Name, "人162");
        }
        // The battle has to be ended before the next case starts one. The fresh source then drops
        // the scripted numbers this case did not use, which would otherwise be drawn first in the
        // next case and shift its results.
        smf().FightHui(true);
        rng = std::make_shared<engine::ScriptedRandom>();
        engine::Random::SetSource(rng);
    }
}

TEST_F(Overworld, NoEmptyFighterWhenTheAmbushersAreMissing) {
    // With all three possible enemies gone, both starts must report false and load no fight,
    // instead of opening a battle with nobody on the other side.
    CunD::RenDic.Remove(162);
    CunD::RenDic.Remove(198);
    CunD::RenDic.Remove(199);
    int fights = smf().FightLoadCount;
    EXPECT_FALSE(yuguai::StartQingbao());
    EXPECT_FALSE(yuguai::StartYunbiao());
    EXPECT_EQ(smf().FightLoadCount, fights);
}

TEST_F(Overworld, TheOverworldAmbushWaitsOutABattlesHoldAndSkipsAnEndedErrand) {
    LinS::DD().QingbaoToMenpai = ZEMenpai::Wudang;
    // The first number is the wait of 5 s, the second the new wait of 4 s that begins when the
    // first one ends during the hold. Only the intelligence errand is set, so a single ambush is
    // armed.
    rng->Floats({5.0f, 4.0f});
    Go("Damap");
    EXPECT_EQ(map().YuguaiArmed, 1);
    LinS::DD().isFightHou3 = true;  // a battle has just ended
    int fights = smf().FightLoadCount;
    // The wait runs out at 5 s while the hold is on. The ambush is put off, not lost: once the
    // hold is lifted, 4.1 s cover the second wait and the fight loads.
    Seconds(5.1f);
    EXPECT_EQ(smf().FightLoadCount, fights);
    LinS::DD().isFightHou3 = false;
    Seconds(4.1f);
    ASSERT_EQ(smf().FightLoadCount, fights + 1);
    EXPECT_EQ(LinS::DD().CFFightType, ZECFFightType::MPQingbao);
    smf().FightHui(true);

    // an errand that ends during the wait brings no ambush
    rng->Floats({4.0f});
    Go("CJYangzhou");
    Go("Damap");
    fights = smf().FightLoadCount;
    // The errand ends only after the map has been entered, so looking at it when the wait begins
    // is not enough. It must be looked at again when the wait is over.
    LinS::DD().QingbaoToMenpai = ZEMenpai::None;
    Seconds(7.5f);
    EXPECT_EQ(smf().FightLoadCount, fights);
}

TEST_F(Overworld, NoAmbushWhileTheIconTravelsTheMap) {
    LinS::DD().QingbaoToMenpai = ZEMenpai::Wudang;
    CunD::LastScene = "CJYangzhou";
    rng->Floats({4.0f, 4.0f});
    Go("Damap");
    // a long trip, its robbers kept off, under way when the ambush comes due
    hud()._mapFailCount = 3;
    hud().ShowDaMap();
    hud().JieshouDamapDian(17);
    hud().BtnDMYes();
    ASSERT_TRUE(hud().IsTripOn());
    int fights = smf().FightLoadCount;
    // 8.5 s cover both waits of 4 s, so the ambush comes due twice during the trip and must hold
    // back each time. The trip is checked again afterwards, since a trip already over would prove
    // nothing.
    Seconds(8.5f);
    EXPECT_EQ(smf().FightLoadCount, fights);
    EXPECT_TRUE(hud().IsTripOn());
}

TEST_F(Overworld, APlaceArmsOneAmbushPerVisitUnlessTheWorldIsHeld) {
    LinS::DD().YunbiaoToMenpai = ZEMenpai::Emei;
    // Two waits are scripted, one for each errand routine, and both end within 2.1 s. Only the
    // escort errand is set, so only one of them leads to a fight.
    rng->Floats({1.5f, 1.2f});
    int fights = smf().FightLoadCount;
    Go("CJXiangyang");
    Seconds(2.1f);
    ASSERT_EQ(smf().FightLoadCount, fights + 1);  // one: the intelligence routine finds no errand
    EXPECT_TRUE(Concrete<ZScene>(smf().ZScene)->IsYuguai);
    smf().FightHui(true);
    // Three more seconds after the battle show that a place does not arm a second ambush during
    // the same visit.
    Seconds(3);
    EXPECT_EQ(smf().FightLoadCount, fights + 1);

    rng->Floats({1.5f, 1.5f});
    Go("CJYangzhou");
    // Both waits of 1.5 s end while fighting is forbidden. Unlike the overworld, a place does not
    // wait again, so lifting the ban brings no fight for the rest of the visit.
    LinS::DD().IsCanFight = false;  // a dialogue holds the world
    Seconds(2.1f);
    LinS::DD().IsCanFight = true;
    Seconds(3);
    EXPECT_EQ(smf().FightLoadCount, fights + 1);
}

// The wild places and the maze lie under a fog that clears around the player (radius 6, no edge),
// which the towns and the ferries do not have; the fog of a scene left behind goes with it.
TEST_F(Overworld, TheFoggyPlacesClearTheFogAroundThePlayerOnly) {
    // The foggy scenes come before the clear ones, so the towns also show that the fog object of
    // the scene just left is no longer referenced.
    struct Case {
        const char* scene;
        bool fog;
    } cases[] = {
        {"CJLongyagu", true}, {"CJGaochangmg", true}, {"CJYangzhou", false}, {"CJFenglingdu", false}};
    for (const auto& c : cases) {
        Go(c.scene);
        ASSERT_EQ(Scene(), c.scene);
        engine::GameObject* plane = LinS::DD().LastFogOB.get();
        ASSERT_EQ(plane != nullptr, c.fog) << c.scene;
        if (!plane) continue;
        Frames(4);  // a recomputation has run
        auto* mesh = plane->GetComponent<FowPlane>();
        ASSERT_TRUE(mesh);
        engine::Vec3 p = Player()->position();
        // The nearest vertex is tracked because a plane lying far from the player would be opaque
        // throughout and still agree with the formula. On a grid one unit apart the nearest vertex
        // is at most about 0.71 away, a square of 0.5.
        float nearest = 1e9f, worst = 0;
        int clear = 0;
        for (size_t i = 0; i < mesh->vertices.size(); ++i) {
            engine::Vec3 w = mesh->WorldVertex(i);
            float d2 = (w.x - p.x) * (w.x - p.x) + (w.z - p.z) * (w.z - p.z);
            nearest = std::min(nearest, d2);
            // The distance stays squared, as the rule needs it: 3 units away gives 9 / 36 = 0.25,
            // and from 6 units on the value is held at 1. The largest deviation over the whole
            // plane is kept.
            worst = std::max(worst, std::fabs(mesh->colors[i].a - std::min(1.0f, d2 / 36)));
            clear += mesh->colors[i].a < 1;
        }
        EXPECT_LT(nearest, 1.0f) << c.scene << ": the plane covers the player";
        EXPECT_LT(worst, 1e-4f) << c.scene << ": alpha = d^2 / 36, opaque from 6 units on";
        // A circle of radius 6 covers about 113 such vertices; the limit of 80 leaves room for how
        // the grid happens to lie under it.
        EXPECT_GT(clear, 80) << c.scene;  // about pi x 36 vertices a unit apart
        EXPECT_EQ(plane->layer, fow::kFogLayer);
    }
}

}  // namespace
