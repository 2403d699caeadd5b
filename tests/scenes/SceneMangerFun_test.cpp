// The scene hub: scene changes behind the loading panel, the place scenes as they wake and start,
// battle entry and return, and the music rotation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "battle/FightHH.h"
#include "data/CunD.h"
#include "data/LinS.h"
#include "data/SQLiteHelper.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Sound.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "engine/UiDriver.h"
#include "persons/ZRen.h"
#include "scenes/Xuanfu.h"
#include "scenes/ZScene.h"
#include "start/WorldHub.h"
#include "support/Concrete.h"
#include "support/WorldEvents.h"
#include "support/WorldTest.h"
#include "ui/world/OnDuihua.h"
#include "world/OnJieguo.h"
#include "world/StarterWorld.h"

using testsupport::CacheEvent;
using testsupport::Lines;
using testsupport::WorldTest;

namespace {

// Starts the world without entering a place, so a test chooses its first scene itself. Scene
// changes are spread over frames, and the helpers below advance the frames and look at the panel.
class Hub : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld();
    }
    // Asks the scene manager which scenes exist, independently of the names the hub keeps in LinS;
    // the tests compare the two.
    bool Loaded(const std::string& name) { return engine::SceneManager::GetSceneByName(name) != nullptr; }
    /// Frames until the scene change under way has released its scene and the scene has woken.
    void Settle() {
        // The limit of 60 frames turns a load that never finishes into failed expectations instead
        // of a test that hangs.
        for (int i = 0; i < 60 && smf().IsLoadingScene(); ++i) Frames(1);
        Frames(2);
    }
    // LoadScene merely begins the change, so the place can be examined only after the frames that
    // Settle runs.
    void Enter(const std::string& name) {
        smf().LoadScene(name);
        Settle();
    }
    int ShownPictures() {
        int n = 0;
        // Adds 1 for each picture that exists and is active; empty entries in the list are
        // skipped.
        for (auto& ob : smf().ImageYList) n += ob && ob->activeSelf();
        return n;
    }
    bool Panel() { return smf().LoadingOB->activeSelf(); }
    float Bar() { return smf().LoadingSlider->value(); }
    LinS& dd() { return LinS::DD(); }
};

// ---- Scene changes ----

TEST_F(Hub, AChangeRunsBehindThePanelUntilTheBarIsFullAndTheSceneIsReleased) {
    // Read beforehand because starting the world may already have refreshed the main panel; the
    // change must add exactly one.
    int refreshes = Concrete<Xuanfu>(smf().Xuanfu)->RefreshMainCount;
    smf().LoadScene("");  // an empty name stands for Yangzhou
    EXPECT_TRUE(Panel());
    EXPECT_EQ(ShownPictures(), 1);
    const auto& tips = dd().Tips;
    // The test does not know which tip will be chosen, so it asks that the text be one from the
    // list.
    EXPECT_NE(std::find(tips.begin(), tips.end(), smf().TLoadTip->text), tips.end());
    // During a change LoadSceneString holds the destination while NowSceneString keeps the place
    // being left, which is empty here. The second follows when the panel closes.
    EXPECT_EQ(dd().LoadSceneString, "CJYangzhou");
    EXPECT_EQ(dd().NowSceneString, "");
    EXPECT_EQ(Concrete<Xuanfu>(smf().Xuanfu)->RefreshMainCount, refreshes + 1);
    EXPECT_FLOAT_EQ(Bar(), 0);

    float last = 0;
    int frames = 0;
    // Steps one frame at a time to watch the whole change: the bar may pause but not fall, and the
    // scene must stay unloaded while the panel is up. The cap of 60 ends a load that hangs.
    while (Panel() && frames < 60) {
        Frames(1);
        ++frames;
        EXPECT_GE(Bar(), last) << "the bar never goes back";
        last = Bar();
        if (Panel()) {
            EXPECT_FALSE(Loaded("CJYangzhou")) << "not released before the bar is full";
        }
    }
    EXPECT_FLOAT_EQ(Bar(), 1);
    // at least ten frames of bar growth and one more before the release
    EXPECT_GE(frames, 11);
    EXPECT_EQ(dd().NowSceneString, "CJYangzhou");
    // The panel closes before the scene has woken, so ZScene and the player's actor are examined
    // one frame later.
    Frames(1);
    ASSERT_TRUE(Loaded("CJYangzhou"));
    ASSERT_TRUE(smf().ZScene);
    EXPECT_EQ(Concrete<ZScene>(smf().ZScene)->SceneName, "CJYangzhou");
    ASSERT_TRUE(smf().PRen);
    ASSERT_TRUE(smf().PRen->GetComponent<ZRen>());
    EXPECT_EQ(smf().PRen->GetComponent<ZRen>()->MeRenType, ZERenType::Player);
    EXPECT_TRUE(Concrete<Xuanfu>(smf().Xuanfu)->IsMainOpen);
}

TEST_F(Hub, LeavingAPlaceRecordsThePositionUnloadsItAndDestroysItsFog) {
    Enter("CJYangzhou");
    ASSERT_TRUE(smf().ZScene && Concrete<ZScene>(smf().ZScene)->POB);
    Concrete<ZScene>(smf().ZScene)->POB->setPosition({3, 0, 4});
    engine::GameObject* fog = engine::GameObject::Create("Fog");
    dd().LastFogOB = fog;
    Concrete<Xuanfu>(smf().Xuanfu)->KGDuihua(true);

    smf().LoadScene("CJXiangyang");
    // Checked before any frame has run: the position must be recorded and the talk prompt closed
    // inside LoadScene, while the old place and its player object still exist.
    EXPECT_EQ(dd().LastSceneV3, (engine::Vec3{3, 0, 4}));
    EXPECT_FALSE(Concrete<Xuanfu>(smf().Xuanfu)->IsDuihuaPrompt);
    Settle();
    // The fog object was destroyed with the change, and the reference to it must then test as
    // empty rather than point at a dead object.
    EXPECT_FALSE(dd().LastFogOB);
    EXPECT_FALSE(Loaded("CJYangzhou"));
    EXPECT_TRUE(Loaded("CJXiangyang"));
    EXPECT_EQ(Concrete<ZScene>(smf().ZScene)->SceneName, "CJXiangyang");
    EXPECT_EQ(Concrete<ZScene>(smf().ZScene)->POB->position(),
              (engine::Vec3{}));  // a different scene: the spawn point
}

TEST_F(Hub, EnteringTheSameSceneAgainPutsThePlayerWhereHeLeftIt) {
    Enter("CJYangzhou");
    // A position other than the spawn point, so that a plain fresh start of the scene could not
    // pass for a return.
    Concrete<ZScene>(smf().ZScene)->POB->setPosition({-2, 0, 5});
    Enter("CJYangzhou");
    // Counts by name, since a second copy loaded beside the first would still satisfy a lookup of
    // the name.
    int copies = 0;
    for (engine::Scene* s : engine::SceneManager::LoadedScenes()) copies += s->name() == "CJYangzhou";
    EXPECT_EQ(copies, 1);
    ASSERT_TRUE(smf().ZScene);
    EXPECT_EQ(Concrete<ZScene>(smf().ZScene)->POB->position(), (engine::Vec3{-2, 0, 5}));
}

TEST_F(Hub, AnUnknownSceneIsLoggedAndThePlayerGoesToTheDefaultPlace) {
    // a stored last scene of an older game ("DomeYequ") must not leave the loading panel up
    for (const char* from : {"", "CJXiangyang"}) {
        // The first round has no place to leave, the second leaves Xiangyang, so the fallback is
        // tested with and without an old scene to unload.
        if (*from) Enter(from);
        int errors = engine::Log::ErrorCount();
        smf().LoadScene("DomeYequ");
        // The error is logged within the call, before any frame runs, and SceneLoadLog keeps the
        // name that was asked for, not that of the place used instead.
        EXPECT_EQ(engine::Log::ErrorCount(), errors + 1) << from;
        EXPECT_EQ(smf().SceneLoadLog.back(), "DomeYequ");
        for (int i = 0; i < 60 && smf().IsLoadingScene(); ++i) Frames(1);
        Frames(2);
        EXPECT_FALSE(Panel()) << from;
        EXPECT_TRUE(Loaded("CJYangzhou")) << from;
        EXPECT_EQ(dd().NowSceneString, "CJYangzhou") << from;
        ASSERT_TRUE(smf().ZScene) << from;
        EXPECT_EQ(Concrete<ZScene>(smf().ZScene)->SceneName, "CJYangzhou") << from;
    }
}

TEST_F(Hub, AChangeAskedForDuringALoadFollowsItInsteadOfLoadingBesideIt) {
    Enter("CJYangzhou");
    smf().LoadScene("CJXiangyang");
    // Arrives while the first change is still under way. It must wait its turn, as two loads side
    // by side would leave two places in the world.
    smf().LoadScene("CJDali");
    // Settle may return between the two changes, when the first has ended and the next has not
    // begun, so it is run twice.
    Settle();
    Settle();
    EXPECT_FALSE(Loaded("CJYangzhou"));
    EXPECT_FALSE(Loaded("CJXiangyang"));
    EXPECT_TRUE(Loaded("CJDali"));
    EXPECT_EQ(dd().NowSceneString, "CJDali");
    EXPECT_EQ(engine::SceneManager::LoadedScenes().size(), 2u);  // the first scene and Dali
}

// ---- Place scenes as they wake and start ----

TEST_F(Hub, APlaceSceneSetsTheLastSceneTheBackdropAndTheOwnSectMark) {
    // Shaolin appears twice in a row with different player sects, so the own-sect mark has to be
    // worked out anew on entry and cannot be carried over from the last visit.
    struct Case {
        const char* scene;
        ZEMenpai playerSect;
        const char* backdrop;
        bool inMySect;
    } cases[] = {
        {"CJYangzhou", ZEMenpai::None, "Cheng", false},      // no seat is a sect-less player's home
        {"CJYoujiankz", ZEMenpai::Shaolin, "Cheng", false},  // a town
        {"CJShaolin", ZEMenpai::Shaolin, "Menpai", true},   {"CJShaolin", ZEMenpai::Wudang, "Menpai", false},
        {"CJCuiyushan", ZEMenpai::Player, "Menpai", true},  {"CJXijindukou", ZEMenpai::None, "Yewai", false},
        {"CJGaochangmg", ZEMenpai::None, "Yewai", false},   {"CJKumudao", ZEMenpai::None, "Yewai", false},
    };
    for (const auto& c : cases) {
        player().Menpai = c.playerSect;
        // The backdrop and the reward are set to values that no case expects, so the checks pass
        // only if entering the scene has written them.
        dd().FightHJS = "Xuan";
        dd().JLYinliang = 0;
        Enter(c.scene);
        EXPECT_EQ(CunD::LastScene, c.scene);
        EXPECT_EQ(engine::Prefs::GetString("LastScene"), c.scene);
        EXPECT_EQ(dd().FightHJS, c.backdrop) << c.scene;
        EXPECT_EQ(dd().IsInMyMenpai, c.inMySect) << c.scene;
        EXPECT_FALSE(dd().IsOnDaditu);
        EXPECT_EQ(dd().JLYinliang, 300) << "reward amounts for level 10";
    }
    // the setting was written out, not only set
    std::ifstream f(engine::Paths::DataDir() / engine::Prefs::kFileName);
    // Reads the settings file from disk, because the value in memory would look right even if it
    // had not been saved. CJKumudao is the last case, so its name must be the stored one.
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_NE(s.str().find("CJKumudao"), std::string::npos);
}

TEST_F(Hub, ComingBackFromSeclusionReplaysTheMissedMonthOnce) {
    dd().IsJustXYX = true;
    // Other routines may be running already, so the test counts from here. The first entry starts
    // the replay and clears the flag; a replay started again by the second entry would make it two
    // more.
    int before = clock().RunningRoutines();
    Enter("CJYangzhou");
    EXPECT_FALSE(dd().IsJustXYX);
    EXPECT_EQ(clock().RunningRoutines(), before + 1);  // the replay waits its second
    Enter("CJXiangyang");
    EXPECT_EQ(clock().RunningRoutines(), before + 1);  // and runs once
}

TEST_F(Hub, ThePlacesThatCanBeEnteredAreTheTravelPlacesAndTheTwoEventPlaces) {
    // Walks the game's own table of travel places, so a place added there without a registered
    // scene fails here.
    for (const auto& [id, scene] : dd().DidianItoS)
        EXPECT_TRUE(engine::SceneManager::IsRegistered(scene)) << scene;
    EXPECT_TRUE(engine::SceneManager::IsRegistered("CJTianshan"));
    EXPECT_TRUE(engine::SceneManager::IsRegistered("CJBeimoxd"));
    EXPECT_FALSE(engine::SceneManager::IsRegistered("CJChangan"));
}

// ---- Battles ----

class Battle : public Hub {
  protected:
    // Enters Yangzhou first, because the battle is loaded beside a place and returns to it, and
    // then adds the opponent the event names.
    void SetUp() override {
        Hub::SetUp();
        Enter("CJYangzhou");
        AddRen(57, "对手");
    }
    /// An event whose dialogue ends in a battle against person 57.
    Sp<Shijian> FightEvent() {
        auto sj = CacheEvent(40020, ZEJQType::Yiban, "比试");
        // A single line of dialogue, so one press of the next button ends it. The battle is set to
        // start at the end of the dialogue, which makes that press start the fight.
        sj->DuihuaSList = Lines({{1, "来战！"}});
        sj->ZDChufaType = ZETaskZDChufaType::JieshuDH;
        sj->DZDZidList = {57};
        sj->ZhengYinliang = 10;  // a win has something to show
        return sj;
    }
    void StartEventFight() {
        clock().DoShijian(FightEvent(), -1);
        Concrete<OnDuihua>(smf().Duihua)->BtnNext();
    }
    void FightUp() {
        // Returns as soon as the battle object exists, or after 60 frames without it; a test that
        // needs the battle has to check for it afterwards.
        for (int i = 0; i < 60 && !smf().FightHH; ++i) Frames(1);
    }
};

TEST_F(Battle, EntryHidesTheWorldStopsTheMusicAndLoadsTheBattleBesideTheScene) {
    engine::GameObject* hud = engine::GameObject::Create("HudPart");
    engine::GameObject* town = engine::GameObject::Create("TownPart");
    // Two lists of objects to hide on entry, one for the hub's parts and one for the first
    // scene's. Objects to show again are listed separately and are filled in below, shortly before
    // the return.
    smf().FightSMFCloseList = {hud};
    smf().FightFirstSceneClose = {town};
    engine::GameObject* fog = engine::GameObject::Create("Fog");
    dd().LastFogOB = fog;
    engine::Sound::PlayMusic("BG3");

    StartEventFight();
    EXPECT_EQ(smf().FightLoadCount, 1);
    EXPECT_TRUE(dd().IsInFight);
    EXPECT_TRUE(Panel());
    EXPECT_EQ(engine::Sound::CurrentMusic(), "");
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_FALSE(town->activeSelf());
    ASSERT_TRUE(dd().LastFogOB);  // hidden, not destroyed
    EXPECT_FALSE(fog->activeSelf());
    FightUp();
    ASSERT_TRUE(smf().FightHH);
    EXPECT_FALSE(Panel());
    EXPECT_TRUE(Loaded("FightHH"));
    EXPECT_TRUE(Loaded("CJYangzhou"));  // the place stays under the battle
    EXPECT_EQ(dd().NowSceneString, "CJYangzhou");
    // the battle took its side out of the list and onto the field
    EXPECT_TRUE(dd().DRenList.empty());
    auto* fight = static_cast<FightHH*>(smf().FightHH.get());
    ASSERT_EQ(fight->DRenDic.Count(), 1);
    // The opponent was moved out of DRenList, so he is looked up through the battle's own
    // dictionary, by the key of its one entry.
    EXPECT_EQ(fight->GetZRenFromId(fight->DRenDic.begin()->first)->Ren->Zid, 57);

    smf().FightSMFOpenList = {hud};
    smf().FightFirstSceneOpen = {town};
    // Reports a win without fighting. The battle scene is gone after the next frame, the fog
    // reappears although it is in neither list, and the music rotation is scheduled again.
    smf().FightHui(true);
    Frames(1);
    EXPECT_FALSE(Loaded("FightHH"));
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_TRUE(town->activeSelf());
    EXPECT_TRUE(fog->activeSelf());
    EXPECT_TRUE(smf().IsInvoking("BGMusicScene"));
}

TEST_F(Battle, ThePortraitGoesWithTheBattleAndComesBackOnlyWithTheNextSpeaker) {
    ASSERT_TRUE(smf().Xiaoxiang);
    engine::GameObject* portrait = smf().Xiaoxiang->gameObject();
    smf().ShowXiaoxiang(57);  // the challenger's portrait is up as his battle begins
    StartEventFight();
    FightUp();
    // The portrait is hidden once the battle is up. Returning must not restore it as it restores
    // the world's objects; it takes a new call of ShowXiaoxiang.
    EXPECT_FALSE(portrait->activeSelf());
    smf().FightHui(true);
    Frames(1);
    EXPECT_FALSE(portrait->activeSelf());  // no empty frame over the world after the battle
    smf().ShowXiaoxiang(57);
    EXPECT_TRUE(portrait->activeSelf());
}

TEST_F(Battle, AnEventBattleIsFoughtToItsEndAndItsOutcomeFollows) {
    // online persons keep the values the test gives them
    for (DRen* r : {CunD::RenDic.At(0).get(), CunD::RenDic.At(57).get()}) {
        r->IsNetRen = true;
        r->Gong = r->Fang = 100;
        r->Jiqi = 100;
        r->HP = r->HPUP = r->Neili = r->NeiliUP = 1000;
    }
    // A fifth of the player's 1000, to make the win expected. It is read again at the end to show
    // that the battle left the stored person's limit alone.
    CunD::RenDic.At(57)->HPUP = 200;
    AddRen(58, "同伴");
    CunD::PDuiyouZidList = {58};
    // Rebuilds the party from the id list, so it must follow the assignment above. The size read
    // next includes the companion.
    smf().ReDuiwu();
    const size_t party = dd().PDuiwuList.size();
    StartEventFight();
    FightUp();
    auto* fight = static_cast<FightHH*>(smf().FightHH.get());
    ASSERT_TRUE(fight);
    Frames(1);
    fight->PAi = 1;  // auto mode
    // At 30 frames a second this allows ten minutes of game time, 18000 frames, and stops as soon
    // as the battle flag falls.
    for (int i = 0; i < 30 * 600 && dd().IsInFight; ++i) Frames(1);
    ASSERT_FALSE(dd().IsInFight) << "the battle ends by itself";
    EXPECT_FALSE(Loaded("FightHH"));
    ASSERT_TRUE(CunD::ShijianZidDic.ContainsKey(40020));
    EXPECT_TRUE(*CunD::ShijianZidDic.Find(40020)) << "the player beat the weak opponent";
    EXPECT_TRUE(smf().Jieguo->gameObject()->activeSelf());
    EXPECT_EQ(dd().PDuiwuList.size(), party) << "the party list survives the battle";
    EXPECT_EQ(CunD::RenDic.At(57)->HPUP, 200);
}

TEST_F(Battle, TheResultGoesBackToTheEventThatStartedTheFight) {
    for (bool win : {true, false}) {
        // Without this the second round would find the entry of the first and pass even if the
        // loss had not been delivered.
        CunD::ShijianZidDic.Clear();
        StartEventFight();
        FightUp();
        ASSERT_EQ(dd().CFFightType, ZECFFightType::Shijian);
        smf().FightHui(win);
        ASSERT_TRUE(CunD::ShijianZidDic.ContainsKey(40020)) << win;
        EXPECT_EQ(*CunD::ShijianZidDic.Find(40020), win);
        if (win) {
            EXPECT_TRUE(smf().Jieguo->gameObject()->activeSelf());
        }
        // A result panel left open would carry over into the next round, so it is confirmed
        // whenever it is up, although the test demands it after a win alone.
        if (smf().Jieguo->gameObject()->activeSelf()) smf().Jieguo->BtnConfirm();
        Frames(2);
    }
}

TEST_F(Battle, TheReturnClearsTheBattleFlagsWithTheTenTurnAndLadderFlags) {
    // Another person marked as the player for the battle; the mark must be taken off on return or
    // he would keep it in the world.
    AddRen(169, "师兄").IsPlayer = true;
    dd().Is10Huihe = true;
    dd().IsZhenTianti = true;
    dd().IsFightHard = dd().IsBossFight = dd().IsFirstJiaoxue = true;
    dd().CFFightType = ZECFFightType::Qiyu;  // delivers nothing
    smf().LoadFightScene();
    FightUp();
    smf().FightHui(false);
    EXPECT_FALSE(dd().IsInFight);
    EXPECT_FALSE(dd().IsFightHard);
    EXPECT_FALSE(dd().IsBossFight);
    EXPECT_FALSE(dd().IsFirstJiaoxue);
    EXPECT_FALSE(CunD::RenDic.At(169)->IsPlayer);
    // so the next battle of another starter, which does not set them, does not inherit them
    EXPECT_FALSE(dd().Is10Huihe);
    EXPECT_FALSE(dd().IsZhenTianti);
    EXPECT_EQ(dd().CFFightType, ZECFFightType::Qiyu);
    EXPECT_TRUE(dd().isFightHou3);
    // The flag lasts five seconds after the return: still set at 4.9, cleared by 5.1. The two
    // steps pin the time from both sides.
    Seconds(4.9f);
    EXPECT_TRUE(dd().isFightHou3);
    Seconds(0.2f);
    EXPECT_FALSE(dd().isFightHou3);
}

TEST_F(Battle, AWinHealsAFifthAtLeastTenAndALossHealsNobody) {
    struct Case {
        // The gain is a fifth of the limit in whole numbers, at least 10, and never past the
        // limit. 49 / 5 is 9, raised to 10; 55 / 5 is 11; 100 plus 200 is 300; 950 plus 200 stops
        // at 1000.
        int hpup, hp, after;
    } cases[] = {{49, 0, 10}, {55, 0, 11}, {1000, 100, 300}, {1000, 950, 1000}};
    for (bool win : {true, false})
        for (const auto& c : cases) {
            player().HPUP = player().NeiliUP = c.hpup;
            player().HP = player().Neili = c.hp;
            DRen& mate = AddRen(60, "同伴");
            mate.HPUP = c.hpup;
            mate.HP = c.hp;
            CunD::PDuiyouZidList = {60, 61};  // 61 left the world: skipped
            dd().CFFightType = ZECFFightType::None;
            // The result is handed back at once, without waiting for the battle to come up, as
            // healing depends on the outcome and not on a fight having taken place.
            smf().LoadFightScene();
            smf().FightHui(win);
            // After a loss the values must be exactly those from before, for the companion as well
            // as the player.
            int expect = win ? c.after : c.hp;
            EXPECT_EQ(player().HP, expect) << c.hpup << " " << win;
            EXPECT_EQ(player().Neili, expect) << c.hpup << " " << win;
            EXPECT_EQ(mate.HP, expect) << c.hpup << " " << win;
        }
}

TEST_F(Battle, AResultHandedBackBeforeTheBattleCameUpLeavesNoBattleBehind) {
    dd().CFFightType = ZECFFightType::None;
    smf().LoadFightScene();
    Frames(1);
    smf().FightHui(true);
    // Long enough for the load begun above to finish had it not been dropped, so a battle arriving
    // late would be caught.
    Frames(30);
    EXPECT_FALSE(Loaded("FightHH"));
    EXPECT_FALSE(smf().FightHH);
    EXPECT_FALSE(Panel());
    EXPECT_TRUE(Loaded("CJYangzhou"));
}

TEST_F(Battle, WalkingSpeedAfterABattleAndAfterALostEscort) {
    player().Qing = 100;
    ZRen* actor = smf().PRen ? smf().PRen->GetComponent<ZRen>() : nullptr;
    ASSERT_TRUE(actor);
    // The speed is worked out from its current value, so a known start is needed for the expected
    // numbers.
    actor->MoveSpeed = 5;
    dd().CFFightType = ZECFFightType::None;
    smf().LoadFightScene();
    smf().FightHui(true);
    // A quarter of the old speed is 1.25; adding 1 and 1.5 gives 3.75.
    EXPECT_FLOAT_EQ(actor->MoveSpeed, 5 * 0.25f + 1 + 1.5f);

    // on the overworld with an escort the speed is cut; losing the goods ends the cut at once
    dd().IsOnDaditu = true;
    dd().YunbiaoToMenpai = ZEMenpai::Emei;
    actor->MoveSpeed = 5;
    actor->JSMoveSpeed();
    // On the overworld the 1.5 is absent, and the escort takes a fifth off: 2.25 becomes 1.8.
    EXPECT_FLOAT_EQ(actor->MoveSpeed, (5 * 0.25f + 1) * 0.8f);
    clock().JsMPYunbiaoFightOver(false);
    EXPECT_EQ(dd().YunbiaoToMenpai, ZEMenpai::None);
    // Losing the goods must itself trigger a new calculation. It starts from the cut speed of 1.8,
    // so the result is 0.45 + 1 = 1.45.
    EXPECT_FLOAT_EQ(actor->MoveSpeed, (5 * 0.25f + 1) * 0.8f * 0.25f + 1);
}

// ---- Music ----

TEST(HubMusic, TracksByTheirDraw) {
    // An upper bound belongs to the lower track: 15 still gives BG1 and 15.5 gives BG2. The two
    // lists are cut at different draws, so 15.5 changes the scene track alone and 35.5 the fight
    // track alone.
    struct Case {
        float r;
        const char* scene;
        const char* fight;
    } cases[] = {{0, "BG1", "F4"},     {15, "BG1", "F4"},    {15.5f, "BG2", "F4"}, {35, "BG3", "F4"},
                 {35.5f, "BG3", "F3"}, {55, "BG4", "F3"},    {75, "BG5", "F2"},    {75.5f, "BG6", "F1"},
                 {90, "BG6", "F1"},    {90.5f, "BG7", "F1"}, {100, "BG7", "F1"}};
    for (const auto& c : cases) {
        EXPECT_STREQ(SceneMangerFun::SceneTrack(c.r), c.scene) << c.r;
        EXPECT_STREQ(SceneMangerFun::FightTrack(c.r), c.fight) << c.r;
    }
}

TEST_F(Hub, ARotationSwitchKeepsItsTimingAndStartsATrackOfItsOwnList) {
    smf().StartBGXunhuan(false);
    Seconds(0.5f);
    // The first track is due a second after the first call. If this call restarted the wait, the
    // track would begin at 1.5 seconds and nothing would be playing yet at the 1.1 seconds checked
    // below.
    smf().StartBGXunhuan(false);  // already scheduled: untouched
    Seconds(0.6f);
    std::string track = engine::Sound::CurrentMusic();
    // The track is drawn at random, so just its prefix is checked; rfind with position 0 matches
    // at the start of the name and nowhere else.
    EXPECT_EQ(track.rfind("BG", 0), 0u) << track;
    smf().StartBGXunhuan(true);
    // The scene rotation has to be cancelled by the switch, or it would go on and replace the
    // battle music with a place track.
    EXPECT_FALSE(smf().IsInvoking("BGMusicScene"));
    Seconds(1.1f);
    track = engine::Sound::CurrentMusic();
    EXPECT_EQ(track.rfind("F", 0), 0u) << track;
}

// ---- A game database that does not load ----

class BrokenDatabase : public testsupport::GameTest {};

TEST_F(BrokenDatabase, ThePlayerIsToldAndNoWorldIsFiledOrSaved) {
    // the save of an earlier run, and its backup
    auto p = std::make_shared<DRen>();
    p->Name = "少侠";
    CunD::RenDic.Set(0, p);
    CunD::JHTime = 400;
    ASSERT_TRUE(CunD::SaveTo(CunD::kSaveFile));
    ASSERT_TRUE(CunD::SaveTo(CunD::kSaveFile1));
    // Saves are completed in the background, so the files must be finished before their contents
    // are read as the reference.
    ASSERT_TRUE(CunD::WaitForSaves());
    auto file = [](const char* f) { return *engine::Paths::ReadFile(engine::Paths::DataDir() / f); };
    const std::string save = file(CunD::kSaveFile), backup = file(CunD::kSaveFile1);
    // Empties memory as at the start of a new run, leaving the two save files as all that remains
    // of the earlier one.
    CunD::ResetToStart();

    SQLiteHelper::TablesNeedingRows = SQLiteHelper::PreloadTables();
    // Removes a whole table, which makes the preload fail for a definite reason that the test can
    // look for in the reported problem. The database must be in place before the hub is built.
    auto db = testsupport::FixtureDb::CopyOfBuilt("DROP TABLE Menpai;");
    UseDatabase(*db);
    SceneMangerFun* smf = worldhub::Build();
    Frames(1);
    // in the window, in front of everything
    auto shown = engine::UiDriver::ReadText("UIShujukuCuowu/Panel/TCuowu");
    ASSERT_TRUE(shown);
    EXPECT_NE(shown->find("游戏数据读取失败"), std::string::npos) << *shown;
    EXPECT_TRUE(engine::UiDriver::Find("UIShujukuCuowu")->activeInHierarchy());
    // and on stderr
    EXPECT_EQ(engine::Log::LastProblem(), *shown);
    EXPECT_NE(SQLiteHelper::PreloadProblem().find("table Menpai cannot be read"), std::string::npos);

    // The starter world is refused and no person is created, so a game without its data cannot
    // produce a world that might later be saved.
    EXPECT_FALSE(worldstart::FileStarterWorld());
    EXPECT_TRUE(CunD::RenDic.Empty());
    CunD::RenDic.Set(0, p);  // whatever is in memory is not written over the saves
    // Passing a day must not save by itself, and the direct call below must be refused too. Both
    // older files are compared byte for byte, and the third save file must not appear at all.
    smf->ShijianManger->AddDay(true);
    EXPECT_FALSE(CunD::SaveTo(CunD::kSaveFile));
    EXPECT_EQ(file(CunD::kSaveFile), save);
    EXPECT_EQ(file(CunD::kSaveFile1), backup);
    EXPECT_FALSE(std::filesystem::exists(engine::Paths::DataDir() / CunD::kSaveFile2));
}

}  // namespace
