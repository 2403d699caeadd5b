/*
 * Checks an actor outside battle: how its figure is built from an appearance code, which stances
 * and actions it accepts, and how walking, talking distance, events and the title behave. Tests
 * fill a person record, create an actor from a template and set it up with ZInit, then give it
 * axes or a position and let frames run. Results are read from the actor, from the real HUD and
 * from shared state such as LinS::DD() and CunD::JHTime. Appearance and weapon must be in the
 * record before ZInit.
 */
#include "persons/ZRen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Model.h"
#include "engine/Ui.h"
#include "persons/RenArt.h"
#include "scenes/Xuanfu.h"
#include "support/Concrete.h"
#include "support/WorldTest.h"

namespace {

using engine::GameObject;

class ZRenTest : public testsupport::WorldTest {
  protected:
    // Empties the registries before the world starts, so nothing loaded by an earlier test is
    // reused. The player gets an appearance and a weapon here because the actor is built from
    // them.
    void SetUp() override {
        WorldTest::SetUp();
        engine::Resources::GO().Clear();
        engine::AnimationLibrary::GO().Clear();
        StartWorld();
        player().MoxingS = "M01020334";
        player().Wuqi->Type = ZEWQType::Jian;
        player().Wuqi->MoxingS = "J16";
        player().Qing = 100;
    }
    void TearDown() override {
        engine::Resources::GO().Clear();
        engine::AnimationLibrary::GO().Clear();
        WorldTest::TearDown();
    }
    static Sp<DRen> Person(int zid, ZEWQType wq = ZEWQType::Jian, const std::string& model = "J16") {
        auto r = std::make_shared<DRen>();
        r->Zid = zid;
        r->Name = "路人";
        r->MoxingS = "M01020334";
        r->Wuqi->Type = wq;
        r->Wuqi->MoxingS = model;
        r->Shenfen = ZEShenfen::Xiake;
        r->Menpai = ZEMenpai::Shaolin;
        return r;
    }
    // Without arguments ZInit works from the player's own record, so a test that wants another
    // appearance or weapon changes player() before calling this.
    ZRen* Player() {
        ZRen* z = ZRen::CreateTemplate(true);
        z->ZInit();
        return z;
    }
    // Each call makes a new person, but with the same Zid 5. The actor is left where the template
    // puts it, and the distance tests measure from the origin.
    ZRen* Npc(ZEDongzuo stance = ZEDongzuo::Zhanli, bool yiban = false) {
        ZRen* z = ZRen::CreateTemplate(true);
        z->ZInit(Person(5), ZERenType::Npc, stance, yiban);
        return z;
    }
    // The cast from the interface to the real HUD class gives access to fields such as JiaohuOB
    // and IsDuihuaPrompt.
    Xuanfu& hud() { return *Concrete<Xuanfu>(smf().Xuanfu); }
    static engine::Color Ty(ZEColor c) { return ZFun::GO().GetTYColor(c); }
};

// ---- Figure ----

TEST_F(ZRenTest, TheFigureIsBuiltFromTheAppearanceCodeAndTheWeapon) {
    // The code is read in pieces after the letter: 01 gives head MT1 without the leading zero, 99
    // gives body MS99, the next 99 gives MX99, then 3 is the height step and 4 the head size step.
    player().MoxingS = "M01999934";
    player().Wuqi->MoxingS = "GJ17";
    ZRen* z = Player();
    EXPECT_EQ(z->equipment_Tou, "MT1");
    EXPECT_EQ(z->equipment_Shenti, "MS99");
    EXPECT_EQ(z->equipment_Xia, "MX99");
    ASSERT_TRUE(z->ShengaoGJ && z->ToudaxiaoGJ && z->WuqiPT);
    // Height step 3 gives 1 + 0.105 = 1.105 and head step 4 gives 1 + 0.168 = 1.168. The collider
    // checked below must follow the height, or it would no longer fit the body.
    EXPECT_FLOAT_EQ(z->ShengaoGJ->localScale.x, 1 + 0.035f * 3);
    EXPECT_FLOAT_EQ(z->ToudaxiaoGJ->localScale.y, 1 + 0.042f * 4);
    EXPECT_FLOAT_EQ(z->gameObject()->GetComponent<engine::Collider>()->height, 1 + 0.035f * 3);
    ASSERT_TRUE(z->WeaponInstance);
    EXPECT_EQ(z->WeaponInstance->parent(), z->WuqiPT.get());
    EXPECT_FLOAT_EQ(z->WeaponInstance->localRotationX, 90);  // a "G" model hangs turned
    EXPECT_EQ(z->_Atr->controller()->name, "AtrControll/Jian");
    auto* smr = z->gameObject()->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_TRUE(smr);
    EXPECT_EQ(z->OutlineOf()->target.get(), smr);
}

// A weapon model is shown even when the weapon kind is None, since the kind only selects the
// animation set. An empty appearance code stops the whole build: the second person has the J16
// model in the record, yet no weapon appears.
TEST_F(ZRenTest, PortraitWeaponsGoOnTheirOwnLayerAndAnEmptyCodeBuildsNothing) {
    auto r = Person(7, ZEWQType::None, "S90");
    ZRen* z = ZRen::CreateTemplate(false);
    z->ZInitXiaoxiang(r);
    ASSERT_TRUE(z->WeaponInstance);
    EXPECT_EQ(z->WeaponInstance->layer, 11);
    EXPECT_EQ(z->_Atr->controller()->name, "AtrControll/Base");  // no kind: the template's set
    EXPECT_EQ(z->OutlineOf()->color, ZRen::kNeutral);

    auto blank = Person(8);
    blank->MoxingS = "";
    ZRen* b = ZRen::CreateTemplate(true);
    b->ZInitXiaoxiang(blank);
    EXPECT_FALSE(b->WeaponInstance);
    EXPECT_EQ(b->equipment_Tou, "");
}

TEST_F(ZRenTest, TheNpcAndFighterTemplatesLoadByTheirPaths) {
    // Comes first so that the four paths can be instantiated, as this test creates no template
    // itself.
    ZRen::EnsureRegistered();
    for (const char* path : {"Ren/MN0", "Ren/FN0", "Ren/MF0", "Ren/FF0"}) {
        GameObject* ob = engine::Resources::GO().Instantiate(path);
        ASSERT_TRUE(ob) << path;
        ZRen* z = ob->GetComponent<ZRen>();
        ASSERT_TRUE(z) << path;
        EXPECT_FLOAT_EQ(z->MoveSpeed, 5);
        EXPECT_TRUE(z->HealthBar);
    }
}

// Copying an actor must redirect its references to the copy's own children and components. If they
// still pointed at the template, the name would be written there, which is why the template's
// title is checked to be empty.
TEST_F(ZRenTest, ACopiedTemplateShowsItsOwnTitle) {
    ZRen* tmpl = ZRen::CreateTemplate(true);
    GameObject* copy = GameObject::Instantiate(tmpl->gameObject(), nullptr);
    ZRen* z = copy->GetComponent<ZRen>();
    ASSERT_TRUE(z && z != tmpl);
    z->ZInit(Person(5), ZERenType::Npc, ZEDongzuo::Zhanli, false);
    EXPECT_EQ(z->NPCTitleTS->parent(), copy);
    EXPECT_EQ(z->HealthBar.get(), copy->GetComponent<engine::HealthBar>());
    EXPECT_EQ(z->NpcTName->GetComponent<engine::UiText>()->text, "路人");
    EXPECT_EQ(tmpl->NpcTName->GetComponent<engine::UiText>()->text, "");
}

// ---- Stances ----

TEST_F(ZRenTest, StanceCodesSetFlagsUntilTheFirstAction) {
    // Pao and Beizhan exclude each other: setting one flag clears the other. Neither counts as an
    // action, so isDZing stays down until Kan fires its trigger.
    ZRen* z = Player();
    auto* atr = z->_Atr.get();
    z->DZDo(ZEDongzuo::Pao);
    EXPECT_TRUE(atr->GetBool("IsPao"));
    EXPECT_FALSE(atr->GetBool("IsInfight"));
    z->DZDo(ZEDongzuo::Beizhan);
    EXPECT_TRUE(atr->GetBool("IsInfight"));
    EXPECT_FALSE(atr->GetBool("IsPao"));
    z->DZDo(ZEDongzuo::None);
    EXPECT_FALSE(z->isDZing);
    z->DZDo(ZEDongzuo::Kan);
    EXPECT_TRUE(atr->IsTriggerSet("TKan"));
    EXPECT_TRUE(z->isDZing);
    z->DZDo(ZEDongzuo::Zhanli);  // ignored from the first action on
    EXPECT_TRUE(atr->GetBool("IsInfight"));
}

TEST_F(ZRenTest, EveryActionCodeFiresItsTrigger) {
    struct Case {
        ZEDongzuo code;
        const char* trigger;
    };
    for (Case c : {Case{ZEDongzuo::Shouji, "TShouji"}, Case{ZEDongzuo::Pi, "TPi"}, Case{ZEDongzuo::Na, "TNa"},
                   Case{ZEDongzuo::Zhang, "TZhangPT"}, Case{ZEDongzuo::TT1, "TT1"},
                   Case{ZEDongzuo::TT12, "TT12"}, Case{ZEDongzuo::Yiliao, "TYiliao"},
                   Case{ZEDongzuo::Anqi, "TAnqi"}, Case{ZEDongzuo::Fanji, "TFanji"}}) {
        // A new actor for each code, because isDZing stays up after the first action and would
        // hide a code that does nothing.
        ZRen* z = Npc();
        z->DZDo(c.code);
        EXPECT_TRUE(z->_Atr->IsTriggerSet(c.trigger)) << c.trigger;
        EXPECT_TRUE(z->isDZing) << c.trigger;
    }
    ZRen* z = Npc();
    // A value outside the listed codes must be ignored and not leave the actor marked as busy.
    z->DZDo(static_cast<ZEDongzuo>(99));
    EXPECT_FALSE(z->isDZing);
}

TEST_F(ZRenTest, AnActorWithoutAStateMachinePlaysNothing) {
    ZRen* z = Npc();
    // The null pointer is given its full type so that the call resolves to the overload taking a
    // controller. Both ways of starting an action must then leave isDZing down, as no animation is
    // there to be in progress.
    z->_Atr->SetController(std::shared_ptr<const engine::AnimatorController>());
    z->DZDo(ZEDongzuo::Kan);
    z->DZTypeDo(ZEDZType::Shouji);
    EXPECT_FALSE(z->isDZing);
}

// The guard stance given to ZInit holds only until the next frame for an Npc. Fighters differ:
// they are still in it after several frames.
TEST_F(ZRenTest, AnNpcSetUpOnGuardStandsAfterItsNextFrame) {
    ZRen* z = Npc(ZEDongzuo::Beizhan);
    EXPECT_TRUE(z->_Atr->GetBool("IsInfight"));
    Frames(1);
    EXPECT_FALSE(z->_Atr->GetBool("IsInfight"));
    EXPECT_FALSE(z->_Atr->GetBool("IsPao"));
}

TEST_F(ZRenTest, SetUpsTagColourAndTitleTheirFigures) {
    ZRen* p = Player();
    EXPECT_EQ(p->gameObject()->tag, "Player");
    EXPECT_EQ(p->MeRenType, ZERenType::Player);
    EXPECT_TRUE(p->_isPlayer);
    EXPECT_FALSE(p->NPCTitleTS->activeSelf());
    EXPECT_EQ(p->OutlineOf()->color, Ty(ZEColor::Blue));
    ASSERT_TRUE(p->_Controller);
    EXPECT_FLOAT_EQ(p->_Controller->height, 2);
    EXPECT_FLOAT_EQ(p->_Controller->radius, 0.3f);

    ZRen* n = Npc();
    EXPECT_EQ(n->gameObject()->tag, "Npc");
    EXPECT_TRUE(n->NPCTitleTS->activeSelf());
    EXPECT_EQ(n->NpcTName->GetComponent<engine::UiText>()->text, "路人");
    EXPECT_EQ(n->NpcTMenpai->GetComponent<engine::UiText>()->text,
              ZFun::GO().GetMenpaiName(ZEMenpai::Shaolin));
    EXPECT_EQ(n->NpcTShenfen->GetComponent<engine::UiText>()->text,
              ZFun::GO().GetShenfenNameOneZi(ZEShenfen::Xiake));
    EXPECT_EQ(n->OutlineOf()->color, Ty(ZEColor::Caolv));
    // The last argument marks this person as isYibanNpc, which changes the outline from Caolv to
    // Orange.
    ZRen* y = Npc(ZEDongzuo::Zhanli, true);
    EXPECT_TRUE(y->isYibanNpc);
    EXPECT_EQ(y->OutlineOf()->color, Ty(ZEColor::Orange));

    ZRen* none = ZRen::CreateTemplate(true);
    // The ZInit form with a stance does its work for Npc alone. With Fight it leaves Ren unset;
    // fighters go through the form that takes a number and a speed flag.
    none->ZInit(Person(6), ZERenType::Fight, ZEDongzuo::Zhanli, false);  // only Npc sets up here
    EXPECT_FALSE(none->Ren);
}

// ---- Walking ----

TEST_F(ZRenTest, WalkingOnTheOverworldPassesADayEvery4SecondsAndCarriesTheRest) {
    // In 9.5 s of walking two days of 4 s pass and about 1.5 s is carried over.
    LinS::DD().IsOnDaditu = true;
    ZRen* z = Player();
    int day = CunD::JHTime;
    z->Move({1, 0});
    Seconds(9.5f);
    EXPECT_EQ(CunD::JHTime, day + 2);
    // the frame that reaches 4 s starts the count again from 0, so each day may cost one frame
    EXPECT_LE(LinS::DD().DamapTimeF, 1.5f + 1e-4f);
    // Two days may cost a frame each, so the lower bound is 1.5 - 2 / 30, about 1.433 s.
    EXPECT_GE(LinS::DD().DamapTimeF, 1.5f - 2.0f / 30 - 1e-4f);
    EXPECT_EQ(hud().DateText, ZFun::GO().GetTimeString());
    EXPECT_TRUE(LinS::DD().IsNoDian);
    EXPECT_TRUE(z->_Atr->GetBool("IsPao"));
    // standing keeps the carried time; the next walk goes on from it
    z->Move({0.01f, -0.01f});
    // Axes of 0.01 are too small to count as walking, so the carried time must stay exactly as it
    // is through the next five seconds.
    float carried = LinS::DD().DamapTimeF;
    Seconds(5);
    EXPECT_EQ(LinS::DD().DamapTimeF, carried);
    EXPECT_EQ(CunD::JHTime, day + 2);
    EXPECT_FALSE(LinS::DD().IsNoDian);
    EXPECT_FALSE(z->_Atr->GetBool("IsPao"));
    z->Move({0, -1});
    // Walks just the remainder: with 1.5 s carried, 2.6 s reaches the day's end with 0.1 s to
    // spare. Had the carried time been lost, no day would pass.
    Seconds(4 - carried + 0.1f);
    EXPECT_EQ(CunD::JHTime, day + 3);
}

// Both conditions are needed for time to pass. First the player walks while not on the overworld
// and really moves along z, then it is on the overworld with zero axes.
TEST_F(ZRenTest, WalkingInAPlaceSceneOrStandingPassesNoTime) {
    ZRen* z = Player();
    int day = CunD::JHTime;
    z->Move({0, 1});
    Seconds(9);
    EXPECT_EQ(CunD::JHTime, day);
    EXPECT_EQ(LinS::DD().DamapTimeF, 0);
    EXPECT_GT(z->gameObject()->position().z, 1);
    LinS::DD().IsOnDaditu = true;
    z->Move({0, 0});
    Seconds(9);
    EXPECT_EQ(CunD::JHTime, day);
}

TEST_F(ZRenTest, ThePlayerWalksByTheAxesAtItsSpeedAndFacesTheWay) {
    ZRen* z = Player();
    z->SetMoveSpeed(3);
    z->Move({1, 0});
    // Thirty frames are one second, so a speed of 3 brings x to 3. Heading along positive x is a
    // rotation of 90.
    Frames(30);
    EXPECT_NEAR(z->gameObject()->position().x, 3, 0.01f);
    EXPECT_NEAR(z->gameObject()->position().z, 0, 0.01f);
    EXPECT_FLOAT_EQ(z->gameObject()->localRotationY, 90);
    // a panel open: no walking, and the axes read as zero
    LinS::DD().IsCanMove = false;
    z->Move({1, 0});
    EXPECT_EQ(z->_h, 0);
    // Raised by hand so that the next frames have something to clear: a player who cannot move
    // must not keep the walking mark.
    LinS::DD().IsNoDian = true;
    Frames(10);
    EXPECT_NEAR(z->gameObject()->position().x, 3, 0.01f);
    EXPECT_FALSE(LinS::DD().IsNoDian);
}

// Qing 400 gives 6 and Qing 0 gives 1. The escort factor applies on the overworld only: 6 * 0.8 =
// 4.8. The refresh starts from the current speed, so calling it twice is not the same as once:
// with Qing 100 it goes from 5 to 3.75 and then to 3.4375.
TEST_F(ZRenTest, WalkingSpeed) {
    struct Case {
        int qing;
        bool daditu;
        bool escort;
        int calls;
        float speed;
    };
    for (Case c :
         {Case{400, false, false, 1, 6}, Case{400, true, false, 1, 6}, Case{400, true, true, 1, 4.8f},
          Case{400, false, true, 1, 6}, Case{100, false, false, 1, 3.75f},
          Case{100, false, false, 2, 3.4375f}, Case{0, true, false, 1, 1}}) {
        player().Qing = c.qing;
        LinS::DD().IsOnDaditu = c.daditu;
        LinS::DD().YunbiaoToMenpai = c.escort ? ZEMenpai::Wudang : ZEMenpai::None;
        ZRen* z = Player();
        EXPECT_FLOAT_EQ(z->MoveSpeed, 5);
        for (int i = 0; i < c.calls; ++i) z->JSMoveSpeed();
        EXPECT_FLOAT_EQ(z->MoveSpeed, c.speed)
            << c.qing << " " << c.daditu << " " << c.escort << " " << c.calls;
    }
    ZRen* n = Npc();
    n->JSMoveSpeed();
    EXPECT_FLOAT_EQ(n->MoveSpeed, 5);  // only the player's actor
    ZRen* z = Player();
    // With entry 0 gone from RenDic there is no Qing to work from, and the speed falls back to 3.
    CunD::RenDic.Remove(0);
    z->JSMoveSpeed();
    EXPECT_FLOAT_EQ(z->MoveSpeed, 3);
}

// The return reaches the actor through PRen, so that has to be set first. 3.75 is the result of
// exactly one refresh from 5; a second one would give 3.4375.
TEST_F(ZRenTest, TheBattleReturnRefreshesThePlayersSpeed) {
    player().Qing = 100;
    ZRen* z = Player();
    smf().PRen = z->gameObject();
    smf().FightHui(true);
    EXPECT_FLOAT_EQ(z->MoveSpeed, 3.75f);
}

// ---- Talking distance ----

TEST_F(ZRenTest, ApproachingAnNpcTellsTheHudOncePerEntry) {
    // The player starts 5 away, outside the volume, and then stands 1 away, inside it. Each move
    // is followed by two frames so that the contact can be noticed.
    ZRen* n = Npc();
    ZRen* p = Player();
    p->gameObject()->setPosition({5, 0, 0});
    Frames(2);
    EXPECT_FALSE(n->IsPlayerIn);
    p->gameObject()->setPosition({1, 0, 0});
    Frames(2);
    EXPECT_TRUE(n->IsPlayerIn);
    EXPECT_EQ(n->OutlineOf()->color, Ty(ZEColor::Yellow));
    EXPECT_EQ(hud().JiaohuOB.get(), n->gameObject());
    EXPECT_TRUE(hud().IsDuihuaPrompt);
    // staying inside reports nothing more
    hud().JiaohuOB.reset();
    Frames(10);
    EXPECT_FALSE(hud().JiaohuOB);
    p->gameObject()->setPosition({5, 0, 0});
    Frames(2);
    EXPECT_FALSE(n->IsPlayerIn);
    EXPECT_EQ(n->OutlineOf()->color, Ty(ZEColor::Caolv));
    p->gameObject()->setPosition({1, 0, 0});
    Frames(2);
    EXPECT_EQ(hud().JiaohuOB.get(), n->gameObject());
}

TEST_F(ZRenTest, WalkingClearsTheHudPromptOnceItsHoldHasRunOut) {
    ZRen* n = Npc();
    ZRen* p = Player();
    p->gameObject()->setPosition({1, 0, 0});
    Frames(2);
    ASSERT_TRUE(hud().IsDuihuaPrompt);
    // Moves the player far out of reach and sets it walking, since walking is what clears the
    // prompt. After 0.5 s the hold of 1.2 s still protects it; after 1.5 s it must be gone.
    p->gameObject()->setPosition({20, 0, 0});
    p->Move({1, 0});
    Seconds(0.5f);
    EXPECT_TRUE(hud().IsDuihuaPrompt);  // held 1.2 s
    Seconds(1);
    EXPECT_FALSE(hud().IsDuihuaPrompt);
    EXPECT_FALSE(n->IsPlayerIn);
}

// The walker has a body and stands in reach but lacks the Player tag. It is tested before a player
// exists, so the first check cannot be influenced by one. A fighter keeps IsPlayerIn false even
// with a player about.
TEST_F(ZRenTest, OtherBodiesAndOtherActorsIgnoreTheVolumes) {
    ZRen* n = Npc();
    ZRen* fighter = ZRen::CreateTemplate(true);
    fighter->ZInit(Person(9), ZERenType::Fight, 1, false);
    GameObject* walker = GameObject::Create("Walker");
    walker->AddComponent<engine::CharacterController>();
    walker->setPosition({1, 0, 0});
    Frames(2);
    EXPECT_FALSE(n->IsPlayerIn);
    ZRen* p = Player();
    p->gameObject()->setPosition({1, 0, 0});
    fighter->gameObject()->setPosition({-1, 0, 0});
    Frames(2);
    EXPECT_TRUE(n->IsPlayerIn);
    EXPECT_FALSE(fighter->IsPlayerIn);
}

// ---- Events ----

TEST_F(ZRenTest, NpcEventsAreGivenAndRemovedById) {
    // GiveShijian adds the person's Zid to the event, turning {0} into {0, 5}, while
    // OnlyGiveShijian leaves the event's list alone. Two events share Zid 11, and one
    // DelOneShijian call must remove both, leaving just 12.
    ZRen* n = Npc();
    auto a = std::make_shared<Shijian>();
    a->Zid = 11;
    auto b = std::make_shared<Shijian>();
    b->Zid = 11;
    auto c = std::make_shared<Shijian>();
    c->Zid = 12;
    n->GiveShijian(a);
    EXPECT_EQ(a->SRenList, (std::vector<int>{0, 5}));  // the person joins the event
    n->OnlyGiveShijian(b);
    EXPECT_EQ(b->SRenList, (std::vector<int>{0}));
    n->OnlyGiveShijian(c);
    n->DelOneShijian(11);
    ASSERT_EQ(n->Shijians.size(), 1u);
    EXPECT_EQ(n->Shijians[0]->Zid, 12);
}

// ---- Title and spin ----

TEST_F(ZRenTest, TheTitleFacesTheCameraAndAFallenFighterSpins) {
    GameObject* camOb = GameObject::Create("Camera");
    camOb->tag = "MainCamera";
    auto* cam = camOb->AddComponent<engine::Camera>();
    cam->forward = {1, 0, 0};
    ZRen* n = Npc();
    n->gameObject()->localRotationY = 30;
    Frames(1);
    // The title is a child, so its own rotation adds to the actor's. A camera looking along x
    // means 90, and with the actor at 30 the title has to make up 60.
    EXPECT_NEAR(n->NPCTitleTS->localRotationY + 30, 90, 1e-3f);
    // Two frames turn the actor from 30 to 130, that is 50 a frame. Switching the spin off keeps
    // the angle reached and does not turn it back.
    n->DieXuanzhuan(true);
    Frames(2);
    EXPECT_FLOAT_EQ(n->gameObject()->localRotationY, 130);
    n->DieXuanzhuan(false);
    Frames(2);
    EXPECT_FLOAT_EQ(n->gameObject()->localRotationY, 130);
}

}  // namespace
