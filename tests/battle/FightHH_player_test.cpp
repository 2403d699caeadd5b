// The player's commands on the battle screen: their refusals (a notice the player can act on,
// silence for the phase and panel guards), what an accepted command leaves for the hit frame,
// the buttons, the selection, the automatic-battle toggles and the keys.
#include <functional>
#include <string>

#include "BattleTest.h"
#include "FightLoopTest.h"
#include "battle/FightScreen.h"
#include "battle/OneFJineng.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Sound.h"
#include "engine/UiDriver.h"
#include "scenes/SceneMangerFun.h"

namespace {

using battletest::BattleTest;
using engine::GameObject;

// Fixture that starts in the state where attack commands are accepted: player's turn, attack
// phase, panel open, enemy selected. A test moves one of these away to reach a refusal, so a
// change to this starting state shifts the meaning of the tests that rely on it.
class PlayerCommandTest : public BattleTest {
  protected:
    void SetUp() override {
        // The base set-up comes first, because the battle it provides is what the screen is built
        // on and the fighters are placed in. The screen in turn has to exist before the panel is
        // opened at the end.
        BattleTest::SetUp();
        // a hub for the notices, without the database preload behind it
        LinS::DD().PreRenDic.Set(-1, std::make_shared<DRen>());
        smf = GameObject::Create(SceneMangerFun::kObjectName)->AddComponent<SceneMangerFun>();
        fightscreen::Build(*fight);
        auto p = Ren("我");
        p->IsPlayer = true;
        // Above the minimum of 30 that a heal demands, so a heal is refused only where a test
        // lowers this or takes away something else.
        p->Yiliao = 60;
        player = Place(true, p);
        ally = Place(true, Ren("友"));
        enemy = Place(false, Ren("敌"));
        // the player's turn, attack phase, command panel open, the enemy selected
        Act(player, nullptr);
        fight->SetIsQishiIng(false);
        // The selection is kept as a fight number, not as a pointer. Attack commands read it to
        // find their target and to refuse a fighter of the player's own side.
        fight->PDiZrenI = enemy->FightNum;
        fight->OpenPlayerUI(true);
    }

  public:
    // the cases of a table reach the battle through the fixture
    using BattleTest::fight;
    using BattleTest::Skill;

    /// A new battle, as a new test would have.
    void Fresh() {
        // The old battle goes completely before the new one is made. The fixture's own pointers
        // are set again by SetUp, but buttons and skills a test made earlier belong to the
        // previous battle and have to be made anew.
        TearDown();
        SetUp();
    }

    std::string LastNotice() const {
        // The empty case is answered separately because back() on an empty log is undefined.
        return smf->TishiLog.empty() ? std::string() : smf->TishiLog.back().text;
    }
    size_t Notices() const { return smf->TishiLog.size(); }

    /// A button of the player made from the screen's template, as the set-up makes them.
    template <typename W>
    W* Button(GameObject* tmpl, GameObject* parent, Sp<DJineng> jn, int num) {
        // The row is copied from the template and bound to its skill, but it is not entered in any
        // of the battle's button tables or key lists. A test that needs a refresh or a key press
        // to reach the button has to register it there itself.
        GameObject* ob = engine::ui::Row(tmpl, parent);
        W* w = ob->GetComponent<W>();
        w->ZInit(jn, fight, num);
        return w;
    }

    SceneMangerFun* smf = nullptr;
    // Not owned here, and replaced whenever SetUp runs, so a copy taken before Fresh() must not be
    // used after it.
    ZRen *player = nullptr, *ally = nullptr, *enemy = nullptr;
};

// Each row runs in a battle of its own: arrange breaks one condition, a snapshot is taken, the
// command is given, and the snapshot must still hold. A refusal that left a half-set action behind
// would show up in the checks after the notice.
TEST_F(PlayerCommandTest, RefusalsTellWhatIsMissingAndChangeNothing) {
    struct Case {
        const char* what;
        // Plain function pointers, so the lambdas can capture nothing. They take the fixture as an
        // argument and look up its members when called, which matters because Fresh() replaces the
        // battle and the fighters between rows.
        void (*arrange)(PlayerCommandTest&);
        void (*command)(PlayerCommandTest&);
        const char* notice;  ///< nullptr: refused in silence
    };
    static const Case cases[] = {
        {"normal attack on an ally", [](PlayerCommandTest& t) { t.fight->PDiZrenI = t.ally->FightNum; },
         [](PlayerCommandTest& t) { t.fight->BtnPlayerPutong(); }, "选择敌人进行攻击"},
        {"normal attack in the momentum phase", [](PlayerCommandTest& t) { t.fight->SetIsQishiIng(true); },
         [](PlayerCommandTest& t) { t.fight->BtnPlayerPutong(); }, nullptr},
        {"heal below medicine 30", [](PlayerCommandTest& t) { t.player->Ren->Yiliao = 29; },
         [](PlayerCommandTest& t) { t.fight->BtnPlayerYiliao(); }, "需要医疗最低30"},
        {"heal short of inner force",
         [](PlayerCommandTest& t) {
             // The demand comes to 100 here, so 99 is one short. The accepted heal in a later test
             // has exactly 100, and the two together pin the limit.
             t.player->Ren->NeiliUP = 500;  // needs truncate(50) + 50
             t.player->Ren->Neili = 99;
         },
         [](PlayerCommandTest& t) { t.fight->BtnPlayerYiliao(); }, "你的内力不足以施展医术了"},
        {"heal in the momentum phase", [](PlayerCommandTest& t) { t.fight->SetIsQishiIng(true); },
         [](PlayerCommandTest& t) { t.fight->BtnPlayerYiliao(); }, nullptr},
        {"skill short of inner force", [](PlayerCommandTest& t) { t.player->Ren->Neili = 79; },
         [](PlayerCommandTest& t) {
             // With 79 the player could pay the cost of 30, yet the command is refused, because 50
             // must be there on top of the cost: 30 + 50 = 80.
             auto jn = Skill(ZEJNType::Jian, ZEZhaoshi::Kuai, 100);
             jn->NeedMP = 30;  // costs 30, needs 80
             t.fight->JieshouPJinengBtn(jn);
         },
         "你的内力不足了"},
        {"skill on an ally", [](PlayerCommandTest& t) { t.fight->PDiZrenI = t.ally->FightNum; },
         [](PlayerCommandTest& t) {
             t.fight->JieshouPJinengBtn(Skill(ZEJNType::Jian, ZEZhaoshi::Kuai, 100));
         },
         "选择敌人进行攻击"},
        {"momentum skill short of inner force",
         [](PlayerCommandTest& t) {
             t.fight->SetIsQishiIng(true);
             t.player->Ren->Neili = 100;
         },
         [](PlayerCommandTest& t) {
             // The cost alone is not the limit for momentum skills either: 100 covers the 60 and
             // the cast is still refused.
             auto jn = Skill(ZEJNType::Qishi, ZEZhaoshi::Gang, 100);
             jn->NeedMP = 60;
             t.fight->JieshouQishiBtn(jn, nullptr);
         },
         "你的内力不足了"},
        {"skill button in the momentum phase", [](PlayerCommandTest& t) { t.fight->SetIsQishiIng(true); },
         [](PlayerCommandTest& t) {
             auto* b = t.Button<OneFJineng>(t.fight->OneFJineng.get(), t.fight->JinengParent.get(),
                                            Skill(ZEJNType::Jian, ZEZhaoshi::Kuai, 100), 1);
             // Opened by hand, so that the refusal comes from the phase and not from a closed
             // button.
             b->OpenClose(true);
             b->BtnMe();
         },
         "【积势】阶段，请使用势气技能"},
        {"momentum button in the attack phase", [](PlayerCommandTest&) {},
         [](PlayerCommandTest& t) {
             auto* b = t.Button<OneFQishi>(t.fight->OneFQishi.get(), t.fight->QishiParent.get(),
                                           Skill(ZEJNType::Qishi, ZEZhaoshi::Gang, 100), 1);
             b->OpenClose(true);
             b->BtnMe();
         },
         "【攻】阶段，请使用武学技能"},
        {"charge with the panel closed", [](PlayerCommandTest& t) { t.fight->OpenPlayerUI(false); },
         [](PlayerCommandTest& t) { t.fight->BtnPlayerXuli(); }, nullptr},
        {"skip in the attack phase", [](PlayerCommandTest&) {},
         [](PlayerCommandTest& t) { t.fight->BtnTiaoguoQishi(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        c.arrange(*this);
        // Read after arrange, since arranging may itself close the panel or change the phase.
        // IsPXingdong is the inverse of an open panel: it is true once the player has acted or the
        // panel was closed.
        bool wasOpen = !fight->IsPXingdong;
        bool phase = fight->IsQishiIng();
        size_t before = Notices();
        int mp = player->Ren->Neili;
        c.command(*this);
        if (c.notice) {
            // An assertion that ends the test, because without a new entry the text compared next
            // would be missing or an older one.
            ASSERT_EQ(Notices(), before + 1);
            EXPECT_EQ(LastNotice(), c.notice);
        } else {
            EXPECT_EQ(Notices(), before);
        }
        EXPECT_EQ(!fight->IsPXingdong, wasOpen) << "the panel stays as it was";
        EXPECT_EQ(fight->IsQishiIng(), phase);
        EXPECT_FALSE(fight->IsDoYiliao);
        EXPECT_FALSE(fight->IsXuli);
        // -1 stands for no target. A refused command that had already written its target would
        // leave it for the next hit frame.
        EXPECT_EQ(fight->AiMubiaoId, -1) << "no target taken";
        EXPECT_EQ(player->Ren->Neili, mp) << "nothing is paid for a refused command";
    }
}

// Both guards are tried separately: first the momentum phase with the panel open, then the closed
// panel in the attack phase. The click sound is the evidence, since a guard placed after the sound
// would still refuse but be heard.
TEST_F(PlayerCommandTest, PhaseAndPanelGuardsAreSilentEvenBeforeTheirSound) {
    engine::Sound::ClearRecord();
    fight->SetIsQishiIng(true);
    fight->BtnPlayerPutong();
    fight->BtnPlayerYiliao();
    // Back to the attack phase before the panel closes, so that only the panel can be the reason
    // for the next two refusals.
    fight->SetIsQishiIng(false);
    fight->OpenPlayerUI(false);
    fight->BtnPlayerPutong();
    fight->BtnPlayerXuli();
    EXPECT_EQ(engine::Sound::CountPlayed("Button1"), 0);
    // a refusal the player is told about does play the click first
    fight->OpenPlayerUI(true);
    // The guards let this one through, so the click is played before the check of the target
    // refuses it. The count goes from 0 to 1.
    fight->PDiZrenI = ally->FightNum;
    fight->BtnPlayerPutong();
    EXPECT_EQ(engine::Sound::CountPlayed("Button1"), 1);
}

// A command only writes down what is to happen: the target, the kind of action and the skill. The
// effect itself waits for the hit frame, so the tests read those fields and not any damage or
// healing.
TEST_F(PlayerCommandTest, AcceptedCommandsCloseThePanelAndLeaveTheActionForTheHitFrame) {
    fight->BtnPlayerPutong();
    EXPECT_TRUE(fight->IsPXingdong);
    EXPECT_FALSE(fight->PlayerUIOB->activeSelf());
    EXPECT_TRUE(fight->PlayerAIOB->activeSelf());
    EXPECT_TRUE(fight->IsPugong);
    // The target is kept twice, as a fight number and as a reference, and both must name the same
    // fighter.
    EXPECT_EQ(fight->AiMubiaoId, enemy->FightNum);
    EXPECT_EQ(fight->AiMubiaoZRen.get(), enemy);
    EXPECT_EQ(LastText(), "普通攻击");

    // a heal with an enemy selected heals the player, with an ally selected the ally
    for (bool onAlly : {false, true}) {
        Fresh();
        player->Ren->NeiliUP = 500;
        player->Ren->Neili = 100;  // exactly truncate(50) + 50
        if (onAlly) fight->PDiZrenI = ally->FightNum;
        fight->BtnPlayerYiliao();
        EXPECT_TRUE(fight->IsDoYiliao);
        EXPECT_TRUE(fight->IsPXingdong);
        // A selected enemy is not refused by a heal as an ally is by an attack. The target falls
        // back to the player, so no heal can land on the other side.
        EXPECT_EQ(fight->AiMubiaoId, onAlly ? ally->FightNum : player->FightNum);
        EXPECT_EQ(LastText(), "治疗");
    }

    Fresh();
    // Exactly the cost of 30 plus the 50 that must be there as well, the lowest value that is
    // accepted.
    player->Ren->Neili = 80;
    auto jn = Skill(ZEJNType::Jian, ZEZhaoshi::Kuai, 100, ZEPinzhi::Purple);
    jn->Name = "快剑";
    jn->NeedMP = 30;
    fight->JieshouPJinengBtn(jn);
    EXPECT_TRUE(fight->IsPXingdong);
    // This flag tells a normal attack from a skill at the hit frame. With both marked, the skill
    // chosen by the player could not be told from a plain blow.
    EXPECT_FALSE(fight->IsPugong);
    EXPECT_EQ(fight->NowJineng, jn);
    EXPECT_EQ(player->Ren->Neili, 80) << "the hit frame takes the cost, not the command";
    EXPECT_EQ(LastText(), "快剑");
}

TEST_F(PlayerCommandTest, NormalAttackStrikesWithThePlayersOwnLastSkillNeverAnothers) {
    auto other = Skill(ZEJNType::Dao, ZEZhaoshi::Sha, 300, ZEPinzhi::Red);
    // NowJineng is one field shared by all fighters. The command has to overwrite it even when the
    // player has no skill to put there, or the plain blow would borrow the skill of whoever acted
    // before.
    fight->NowJineng = other;  // what an enemy's skill attack left behind
    fight->BtnPlayerPutong();
    EXPECT_EQ(fight->NowJineng, nullptr) << "the player has used no skill yet";
}

// The fields are filled with leftovers on purpose: a target and a momentum skill that a hit frame
// could act on. IsXuli has to win over them, so neither health, inner force nor the dice may move.
TEST_F(PlayerCommandTest, AChargeResolvesNothingAtItsHitFrameAndEndsTheTurnInEitherPhase) {
    // another fighter's action is still in the fields: its target and its momentum skill
    fight->AiMubiaoId = enemy->FightNum;
    fight->AiMubiaoZRen = engine::Ref<ZRen>(enemy);
    fight->NowQishiJN = Skill(ZEJNType::Qishi, ZEZhaoshi::Gang, 100);
    fight->SetIsQishiIng(true);
    fight->BtnPlayerXuli();
    EXPECT_TRUE(fight->IsXuli);
    EXPECT_TRUE(fight->IsPXingdong);
    EXPECT_FALSE(fight->IsQishiIng()) << "the end of the cast restarts the gauge";
    EXPECT_TRUE(fight->IsGongOB->activeSelf());
    int hp = enemy->Ren->HP, mp = player->Ren->Neili;
    // The handler of the hit frame is called directly, without waiting for an animation to reach
    // it.
    fight->JieshouGJPutong();
    EXPECT_EQ(enemy->Ren->HP, hp);
    EXPECT_EQ(player->Ren->Neili, mp);
    // Nothing was scripted for the dice in this test, so any roll at all would be counted here.
    EXPECT_EQ(rng->UnscriptedDraws(), 0) << "no roll of any attack";
}

// While a momentum skill is being cast the panel stays visible and IsPXingdong stays false, so
// neither of them can tell that input is barred. IsPlayerCommanding() does, and every way to give
// a second command is tried against it.
TEST_F(PlayerCommandTest, AMomentumCastTakesNoSecondCommandUntilItEnds) {
    fight->SetIsQishiIng(true);
    auto first = Skill(ZEJNType::Qishi, ZEZhaoshi::Gang, 100);
    first->Zid = 260;
    auto second = Skill(ZEJNType::Qishi, ZEZhaoshi::Rou, 100);
    second->Zid = 255;
    auto* b1 = Button<OneFQishi>(fight->OneFQishi.get(), fight->QishiParent.get(), first, 1);
    auto* b2 = Button<OneFQishi>(fight->OneFQishi.get(), fight->QishiParent.get(), second, 2);
    // The number keys pick from this list by position. Without it the press of 2 further down
    // would find no button and prove nothing.
    fight->KJQishiL = {engine::Ref<GameObject>(b1->gameObject()), engine::Ref<GameObject>(b2->gameObject())};
    b1->OpenClose(true);
    b2->OpenClose(true);
    b1->BtnMe();
    EXPECT_EQ(fight->NowQishiJN, first);
    EXPECT_FALSE(b1->isOpen);
    EXPECT_TRUE(fight->PlayerUIOB->activeSelf()) << "the panel stays up for the attack phase";
    EXPECT_FALSE(fight->IsPXingdong);
    EXPECT_FALSE(fight->PlayerUIOB->GetComponent<engine::UiGroup>()->interactable) << "shown dimmed";
    EXPECT_FALSE(fight->IsPlayerCommanding());
    // a second momentum skill, the skip, a charge and the keys all wait for the cast's end
    b2->BtnMe();
    fight->BtnTiaoguoQishi();
    fight->BtnPlayerXuli();
    // Fed keys are only seen when a frame runs, hence the single frame after them.
    engine::Input::FeedKey(engine::Key::Alpha2, true);
    engine::Input::FeedKey(engine::Key::Q, true);
    Frames(1);
    EXPECT_EQ(fight->NowQishiJN, first);
    EXPECT_TRUE(fight->IsQishiIng());
    EXPECT_FALSE(fight->IsXuli);
    // A press covers the button, as it closed the first one. A cover here would mean that the
    // second press had got through even though its skill was not cast.
    EXPECT_FALSE(b2->ZheOB->activeSelf()) << "the other button was not pressed";
}

// Two different conditions open a button. An attack skill compares the player's store of its own
// style with its need, and a momentum skill looks at its remaining cooldown.
TEST_F(PlayerCommandTest, ButtonsOpenByTheStoreOfTheirStyleAndMomentumButtonsWhenReady) {
    auto kuai = Skill(ZEJNType::Jian, ZEZhaoshi::Kuai, 100);
    kuai->NeedQishiI = 40;
    auto* jb = Button<OneFJineng>(fight->OneFJineng.get(), fight->JinengParent.get(), kuai, 1);
    // The table is keyed by the raw address of the skill, so the refresh finds the button only
    // through the same skill object. The local shared pointer keeps that object alive for the
    // test.
    fight->PJinengBtnDic.Set(kuai.get(), engine::Ref<GameObject>(jb->gameObject()));
    auto ready = Skill(ZEJNType::Qishi, ZEZhaoshi::Gang, 100);
    auto cooling = Skill(ZEJNType::Qishi, ZEZhaoshi::Gang, 100);
    // One round still to wait is enough to keep the button closed.
    cooling->QishiHuihe = 1;
    auto* q1 = Button<OneFQishi>(fight->OneFQishi.get(), fight->QishiParent.get(), ready, 1);
    auto* q2 = Button<OneFQishi>(fight->OneFQishi.get(), fight->QishiParent.get(), cooling, 2);
    fight->PQishiBtnDic.Set(ready.get(), engine::Ref<GameObject>(q1->gameObject()));
    fight->PQishiBtnDic.Set(cooling.get(), engine::Ref<GameObject>(q2->gameObject()));
    player->Ren->Neili = 0;  // inner force is the handlers' check, not the buttons'

    // One below the need of 40. The same refresh at exactly 40 opens the button, so the need is an
    // inclusive limit.
    player->ZhaoshiDic[ZEZhaoshi::Kuai] = 39;
    fight->RePBtnList();
    EXPECT_FALSE(jb->isOpen);
    EXPECT_TRUE(jb->ZheOB->activeSelf());
    EXPECT_FALSE(jb->gameObject()->GetComponent<engine::UiButton>()->interactable);
    EXPECT_TRUE(q1->isOpen);
    EXPECT_FALSE(q2->isOpen);
    player->ZhaoshiDic[ZEZhaoshi::Kuai] = 40;
    fight->RePBtnList();
    EXPECT_TRUE(jb->isOpen);
    EXPECT_FALSE(jb->ZheOB->activeSelf());
    EXPECT_TRUE(jb->gameObject()->GetComponent<engine::UiButton>()->interactable);
}

// The closed skill button serves as a probe: its store is raised behind its back, and it opens
// only if the press led to a refresh. The same probe shows that yin, and yang with the panel
// closed, leave the buttons alone.
TEST_F(PlayerCommandTest, YangRefreshesTheButtonsWhileThePanelIsOpenAndYinOnlyClicks) {
    using engine::Key;
    auto kuai = Skill(ZEJNType::Jian, ZEZhaoshi::Kuai, 100);
    kuai->NeedQishiI = 40;
    auto* jb = Button<OneFJineng>(fight->OneFJineng.get(), fight->JinengParent.get(), kuai, 1);
    fight->PJinengBtnDic.Set(kuai.get(), engine::Ref<GameObject>(jb->gameObject()));
    player->ZhaoshiDic[ZEZhaoshi::Kuai] = 0;
    fight->RePBtnList();
    ASSERT_FALSE(jb->isOpen);
    const std::string panel = fight->PlayerUIOB->Path();
    struct Case {
        const char* what;
        bool panelOpen;
        std::function<void()> press;  ///< how the player presses it
        bool opens;                   ///< the closed skill button opens (the buttons are refreshed)
    };
    auto click = [&](const char* name) {
        // The name is captured by value because the parameter is gone when the returned function
        // runs. The panel path outlives the table and can be held by reference. The assertion
        // leaves only this small function, so the checks of the row still run.
        return [&, name] { ASSERT_TRUE(engine::UiDriver::Click(panel + "/" + name)) << name; };
    };
    // Pressed for one frame and released for another, so that the next row's press counts as a new
    // one.
    auto key = [&](Key k) {
        return [&, k] {
            engine::Input::FeedKey(k, true);
            Frames(1);
            engine::Input::FeedKey(k, false);
            Frames(1);
        };
    };
    const Case cases[] = {
        {"yang clicked", true, click("BtnYang"), true},
        {"yang by W", true, key(Key::W), true},
        {"yang called with the panel closed", false, [&] { fight->BtnPlayerYang(); }, false},
        {"yin clicked", true, click("BtnYin"), false},
        {"yin by E", true, key(Key::E), false},
        {"yin called with the panel closed", false, [&] { fight->BtnPlayerYin(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Closed by hand first, since the row before may have opened it.
        jb->OpenClose(false);
        fight->OpenPlayerUI(c.panelOpen);
        // Set only after the panel was opened, so that anything the opening does to the buttons
        // still happens with an empty store. The sound record is cleared here for the same reason:
        // only the press is to be counted.
        player->ZhaoshiDic[ZEZhaoshi::Kuai] = 40;  // enough now; only a refresh shows it
        engine::Sound::ClearRecord();
        const size_t notices = Notices();
        c.press();
        EXPECT_EQ(jb->isOpen, c.opens);
        // never refused: the click sounds even with the panel closed, and no notice is told
        EXPECT_EQ(engine::Sound::CountPlayed("Button1"), 1);
        EXPECT_EQ(Notices(), notices);
        // neither starts an action nor moves the turn on
        EXPECT_EQ(fight->IsPXingdong, !c.panelOpen);
        EXPECT_FALSE(fight->IsQishiIng());
        EXPECT_FALSE(fight->IsPugong);
        // Emptied again, or the next row's opening of the panel would meet a full store.
        player->ZhaoshiDic[ZEZhaoshi::Kuai] = 0;
    }
}

TEST_F(PlayerCommandTest, SkillButtonsShowTheirSkillStyleNeedAndKey) {
    auto jn = Skill(ZEJNType::Dao, ZEZhaoshi::Gang, 100, ZEPinzhi::Cyan);
    jn->Name = "断水刀";
    // The number 0 is the label of the tenth key, not an unset value, and has to be shown as it
    // is.
    auto* b = Button<OneFJineng>(fight->OneFJineng.get(), fight->JinengParent.get(), jn, 0);
    EXPECT_EQ(b->TName->text, "断水刀");
    EXPECT_EQ(b->TName->color, ZFun::GO().GetColorFromPinzhi(ZEPinzhi::Cyan, 1));
    EXPECT_EQ(b->TQishi->text, "刚");
    // The need shown is the computed one, so the label has to follow the calculation and not the
    // raw field of the skill.
    EXPECT_EQ(b->MeNeedQishi, ZFun::GO().JSJinengQishi(*jn));
    EXPECT_EQ(b->TQishiNeed->text, std::to_string(b->MeNeedQishi));
    EXPECT_EQ(b->TNum->text, "0");
    EXPECT_EQ(b->Bgimg->sprite, LinS::DD().OtherIcon + "D1");

    // The picture follows the Zid of the skill's effect. The rows take both ends of a group, such
    // as 69 and 73, and the neighbours 68 and 86 just outside, where no picture is chosen.
    struct Icon {
        int zid;
        const char* sprite;  ///< "" keeps the template's picture
    } icons[] = {{69, "QS_Yun"},  {73, "QS_Yun"}, {74, "QS_Xi"},  {77, "QS_Xi"}, {78, "QS_Gong"},
                 {81, "QS_Fang"}, {84, "QS_Mie"}, {85, "QS_Xue"}, {86, ""},      {68, ""}};
    for (const Icon& c : icons) {
        auto q = Skill(ZEJNType::Qishi, ZEZhaoshi::Gang, 100);
        auto tx = std::make_shared<DTexiao>();
        tx->Zid = c.zid;
        q->TexiaoL = {tx};
        auto* qb = Button<OneFQishi>(fight->OneFQishi.get(), fight->QishiParent.get(), q, 3);
        // The dereferenced first character is false for the empty string, which selects the row's
        // expectation of an unchanged picture.
        EXPECT_EQ(qb->Bgimg->sprite, *c.sprite ? LinS::DD().OtherIcon + c.sprite : std::string()) << c.zid;
    }
}

// Keys go through the same commands as the buttons, but only while the player may command. A new
// battle is made between the parts, because an accepted key starts an action that would block the
// next one.
TEST_F(PlayerCommandTest, KeysPressTheCommandsOnlyWhileThePlayerMayCommand) {
    using engine::Key;
    auto press = [&](Key k) {
        engine::Input::FeedKey(k, true);
        Frames(1);
        engine::Input::FeedKey(k, false);
        Frames(1);
    };
    // ten momentum buttons: 1 to 9 are the first nine, 0 the tenth
    fight->SetIsQishiIng(true);
    std::vector<Sp<DJineng>> skills;
    for (int i = 0; i < 10; ++i) {
        auto q = Skill(ZEJNType::Qishi, ZEZhaoshi::Gang, 100);
        q->Zid = 252 + i;
        q->NeedMP = 0;
        // Labels run 1, 2 and so on to 9, then 0: for i = 9, (9 + 1) % 10 = 0.
        auto* b = Button<OneFQishi>(fight->OneFQishi.get(), fight->QishiParent.get(), q, (i + 1) % 10);
        b->OpenClose(true);
        // The order of this list decides which key reaches which button. The tenth entry, index 9,
        // is the one that key 0 must find.
        fight->KJQishiL.push_back(engine::Ref<GameObject>(b->gameObject()));
        skills.push_back(q);
    }
    press(Key::Alpha0);
    EXPECT_EQ(fight->NowQishiJN, skills[9]);
    Fresh();
    fight->SetIsQishiIng(true);
    press(Key::Q);
    EXPECT_FALSE(fight->IsQishiIng()) << "Q skips the momentum phase";
    EXPECT_FALSE(fight->IsPXingdong) << "the panel stays open for the attack";
    press(Key::A);
    EXPECT_TRUE(fight->IsPugong);
    EXPECT_TRUE(fight->IsPXingdong);

    Fresh();
    press(Key::S);
    EXPECT_TRUE(fight->IsDoYiliao);

    // an enemy acting, or the panel closed: the keys do nothing
    Fresh();
    // The panel was left open by the set-up, so here only the acting fighter can keep the keys
    // from working.
    Act(enemy, player);
    press(Key::A);
    press(Key::S);
    EXPECT_FALSE(fight->IsPugong);
    EXPECT_FALSE(fight->IsDoYiliao);
    Fresh();
    fight->OpenPlayerUI(false);
    press(Key::A);
    EXPECT_FALSE(fight->IsPugong);
}

// The index of the toggle is the mode itself, and it goes both to the battle and to the stored
// preferences.
TEST_F(PlayerCommandTest, TheFirstToggleOnIsTheStoredAutomaticMode) {
    ASSERT_EQ(fight->PAiL.size(), 4u);
    fight->PAiL[2]->setIsOn(true);
    EXPECT_EQ(fight->PAi, 2);
    EXPECT_EQ(engine::Prefs::GetInt("PAi", -1), 2);
    // switching one off stores nothing (the handler hears "off")
    engine::Prefs::SetInt("PAi", 7);
    fight->ChangePAiToggle(false);
    EXPECT_EQ(engine::Prefs::GetInt("PAi", -1), 7);
    EXPECT_EQ(fight->PAi, 2);
    // the player's tap on another toggle of the group
    ASSERT_TRUE(engine::UiDriver::Click(std::string(fightscreen::kCanvas) + "/FightBar/PAi3").ok);
    // The tap switches toggle 3 on and, through the group, toggle 2 off. The mode must end at 3
    // whatever "off" call comes with it.
    EXPECT_EQ(fight->PAi, 3);
    EXPECT_FALSE(fight->PAiL[2]->isOn());
}

// A box knows its fighter by fight number, while its place in the list depends on the side. The
// mark has to leave the old box when the selection crosses to the other side.
TEST_F(PlayerCommandTest, ClickingAStatusBoxSelectsItsFighterAndMarksOnlyThatBox) {
    ASSERT_TRUE(engine::UiDriver::Click(std::string(fightscreen::kCanvas) + "/PStatus/Status0").ok == false)
        << "a place without a fighter shows no box to click";
    // the boxes the screen provides, bound as the set-up binds them
    for (ZRen* z : {player, ally, enemy}) {
        bool isP = z != enemy;
        auto& list = isP ? fight->PStatusList : fight->DStatusList;
        // Fight numbers run over both sides. For the player's side they equal the place in the
        // list here, but the enemy, placed third, sits in the first box of its own list.
        GameObject* ob = list[isP ? z->FightNum : 0].get();
        ob->SetActive(true);
        ob->GetComponent<OneUIStatus>()->TiInit(z->FightNum, fight, isP);
        fight->StatusDic.Set(z->FightNum, engine::Ref<GameObject>(ob));
    }
    ASSERT_TRUE(engine::UiDriver::Click(std::string(fightscreen::kCanvas) + "/PStatus/Status1").ok);
    EXPECT_EQ(fight->PDiZrenI, ally->FightNum);
    EXPECT_TRUE(fight->PStatusList[1]->GetComponent<OneUIStatus>()->BianRed->activeSelf());
    EXPECT_FALSE(fight->DStatusList[0]->GetComponent<OneUIStatus>()->BianRed->activeSelf());
    ASSERT_TRUE(engine::UiDriver::Click(std::string(fightscreen::kCanvas) + "/DStatus/Status0").ok);
    EXPECT_EQ(fight->PDiZrenI, enemy->FightNum);
    EXPECT_FALSE(fight->PStatusList[1]->GetComponent<OneUIStatus>()->BianRed->activeSelf());
    EXPECT_TRUE(fight->DStatusList[0]->GetComponent<OneUIStatus>()->BianRed->activeSelf());
}

// The draw runs from 0 to 99 and the skill is shown when it lies below the limit of its quality:
// 80 for Orange, 50 for Purple, 25 for Yellow. So 79 shows an Orange skill and 80 does not. Red is
// shown even at 99, Cyan not even at 0.
TEST_F(PlayerCommandTest, SkillShowOffByQuality) {
    struct Case {
        ZEPinzhi pz;
        int draw;
        bool shown;
    } cases[] = {{ZEPinzhi::Red, 99, true},     {ZEPinzhi::Orange, 79, true},  {ZEPinzhi::Orange, 80, false},
                 {ZEPinzhi::Purple, 49, true},  {ZEPinzhi::Purple, 50, false}, {ZEPinzhi::Yellow, 24, true},
                 {ZEPinzhi::Yellow, 25, false}, {ZEPinzhi::Cyan, 0, false}};
    for (const Case& c : cases) {
        rng->Ints({c.draw});
        EXPECT_EQ(FightHH::IsNeedSkillShow(*Skill(ZEJNType::Jian, ZEZhaoshi::Kuai, 100, c.pz)), c.shown)
            << static_cast<int>(c.pz) << " " << c.draw;
        EXPECT_EQ(rng->IntRanges().back(), std::make_pair(0, 99));
    }
    EXPECT_EQ(rng->UnscriptedDraws(), 0);
}

}  // namespace

// ---- In a battle that runs ----

namespace {

using battletest::FightLoopTest;

// Fixture for a battle that runs frame by frame, so turns, casts and the enemy's actions come in
// their real order instead of being set by hand.
class PlayerTurnTest : public FightLoopTest {
  protected:
    /// Steps until the player may command; false when it did not come within `seconds`.
    bool UntilPlayer(float seconds = 30) {
        // Counted at 30 steps to the second, so 5 seconds are at most 150 steps. The check comes
        // before the step, so a player who may already command costs no frame.
        for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
            if (fight->IsPlayerCommanding()) return true;
            Frames(1);
        }
        return false;
    }
};

TEST_F(PlayerTurnTest, ANormalAttackLaterInTheBattleStrikesWithThePlayersOwnLastSkill) {
    Person(30);
    Begin({0}, {30});
    fight->PAi = 0;
    ASSERT_TRUE(UntilPlayer());
    fight->BtnTiaoguoQishi();
    // The skill is handed straight to the command, without a button. What matters is that the
    // battle remembers it as the player's own last skill for a later turn.
    auto mine = std::make_shared<DJineng>();
    mine->Zid = 7;
    mine->Name = "剑";
    mine->Type = ZEJNType::Jian;
    mine->Weili = 100;
    mine->NeedMP = 10;
    fight->JieshouPJinengBtn(mine);
    ASSERT_TRUE(fight->IsPXingdong);
    Frames(3);
    ASSERT_TRUE(UntilPlayer()) << "the player's next turn";
    fight->BtnTiaoguoQishi();
    // A second skill object is planted in the shared field. The comparison at the end is by
    // pointer, so only the very object used in the first turn passes.
    fight->NowJineng = std::make_shared<DJineng>();  // what the enemy's action left behind
    fight->BtnPlayerPutong();
    EXPECT_TRUE(fight->IsPugong);
    EXPECT_EQ(fight->NowJineng, mine);
}

TEST_F(PlayerTurnTest, TheTutorialsHintsAlwaysTellThePhaseTheMarkerShows) {
    // The flag lives in the shared data and not in the battle. It has to be set before the battle
    // begins and is taken back at the end of the test.
    LinS::DD().IsFirstJiaoxue = true;
    DRen& foe = Person(30);
    foe.HP = foe.HPUP = 100000;  // the battle outlasts the turns played here
    Begin({0}, {30});
    fight->PAi = 0;
    // Hints 0 and 1 belong to the momentum phase, 2 and 3 to the attack phase.
    auto shown = [&](size_t i) { return fight->FirstJiaoxueL[i]->activeSelf(); };
    // the marker and the hints agree: no attack hint under the momentum marker, no momentum
    // hint under the attack marker
    auto agree = [&] {
        bool qishi = fight->IsQishiOB->activeSelf(), gong = fight->IsGongOB->activeSelf();
        // Exactly one marker must be lit: both and none are equally wrong.
        EXPECT_NE(qishi, gong);
        if (qishi) {
            EXPECT_FALSE(shown(2) || shown(3)) << "attack hints under 【积势】";
        }
        if (gong) {
            EXPECT_FALSE(shown(0) || shown(1)) << "momentum hints under 【攻】";
        }
    };
    auto until = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
            // Checked before every step, not just at the end of the wait, so a single frame in
            // which marker and hints disagree is caught.
            agree();
            if (fight->IsPlayerCommanding()) return true;
            Frames(1);
        }
        return false;
    };
    ASSERT_EQ(fight->FirstJiaoxueL.size(), 4u);
    ASSERT_TRUE(until(30));
    EXPECT_TRUE(shown(0) && shown(1)) << "the momentum phase tells what it is for";
    // the skip: the attack phase's hints come with its marker
    fight->BtnTiaoguoQishi();
    agree();
    EXPECT_TRUE(fight->IsGongOB->activeSelf());
    EXPECT_TRUE(shown(2) && shown(3));
    // A normal attack needs an enemy as the selection, so one is chosen first. Otherwise the
    // command would be refused and the panel would stay open.
    fight->JieshouPlayerXuanze(fight->DRenDic.begin()->first);
    fight->BtnPlayerPutong();
    EXPECT_FALSE(shown(2) || shown(3)) << "the closed panel takes its hints with it";
    // the next turn: a momentum cast, then the attack phase at the cast's end
    ASSERT_TRUE(until(30));
    ASSERT_TRUE(fight->IsQishiIng());
    auto jn = std::make_shared<DJineng>();
    jn->Zid = 260;
    jn->Type = ZEJNType::Qishi;
    fight->JieshouQishiBtn(jn, nullptr);
    ASSERT_TRUE(until(5));
    EXPECT_TRUE(fight->IsGongOB->activeSelf());
    EXPECT_TRUE(shown(2) && shown(3));
    // in the automatic mode the fight AI moves the phases on; the hints still never contradict
    fight->PAi = 1;
    fight->BtnPlayerPutong();
    // At most 600 steps, or fewer if the battle ends, with the agreement checked at each of them.
    for (int i = 0; i < 30 * 20 && !fight->IsOver(); ++i) {
        agree();
        Frames(1);
    }
    EXPECT_GT(Count(FightHH::LogLine::Kind::Turn, 0), 3) << "the player's turns went on by the AI";
    LinS::DD().IsFirstJiaoxue = false;
}

// The player gives a single command here. The change of phase and the panel taking input again
// must both come from the end of the cast, within 150 steps.
TEST_F(PlayerTurnTest, TheMomentumCastsEndOpensThePanelForTheAttack) {
    Person(30);
    Begin({0}, {30});
    fight->PAi = 0;
    ASSERT_TRUE(UntilPlayer());
    ASSERT_TRUE(fight->IsQishiIng());
    auto jn = std::make_shared<DJineng>();
    jn->Zid = 260;
    jn->Type = ZEJNType::Qishi;
    fight->JieshouQishiBtn(jn, nullptr);
    EXPECT_FALSE(fight->PlayerUIOB->GetComponent<engine::UiGroup>()->interactable);
    ASSERT_TRUE(UntilPlayer(5));
    EXPECT_FALSE(fight->IsQishiIng());
    EXPECT_TRUE(fight->PlayerUIOB->activeSelf());
    EXPECT_TRUE(fight->PlayerUIOB->GetComponent<engine::UiGroup>()->interactable);
}

}  // namespace

namespace {

TEST_F(PlayerCommandTest, UsableSkillButtonsComeFirstAndAloneTakeClicks) {
    auto weak = Skill(ZEJNType::Jian, ZEZhaoshi::Kuai, 100, ZEPinzhi::Green);
    auto best = Skill(ZEJNType::Dao, ZEZhaoshi::Gang, 100, ZEPinzhi::Orange);
    auto dry = Skill(ZEJNType::Quan, ZEZhaoshi::Rou, 100, ZEPinzhi::Red);
    // The list holds copies of the shared pointers, so the loop still changes the skills
    // themselves.
    for (auto& jn : {weak, best, dry}) jn->NeedQishiI = 10;
    player->Ren->ZBWaigongList = {weak, dry, best};
    // Exactly the need of 10, so weak is just usable. The skill of the highest quality, dry, is
    // the one without a store, which shows that being usable counts before quality.
    player->ZhaoshiDic[ZEZhaoshi::Kuai] = 10;
    player->ZhaoshiDic[ZEZhaoshi::Gang] = 50;  // the Rou store stays empty: dry is not usable
    int n = 0;
    for (auto& jn : player->Ren->ZBWaigongList) {
        auto* b = Button<OneFJineng>(fight->OneFJineng.get(), fight->JinengParent.get(), jn, ++n);
        fight->PJinengBtnDic.Set(jn.get(), engine::Ref<GameObject>(b->gameObject()));
        fight->KJJinengL.emplace_back(b->gameObject());
    }
    // One call both sorts the buttons and opens or closes them, so the places and the clickable
    // state are read from the same pass.
    fight->PaixuJinengBtnYang();
    auto button = [&](const Sp<DJineng>& jn) { return fight->PJinengBtnDic.Find(jn.get())->get(); };
    EXPECT_EQ(button(best)->GetSiblingIndex(), 0);
    EXPECT_EQ(button(weak)->GetSiblingIndex(), 1);
    EXPECT_TRUE(button(best)->GetComponent<engine::UiButton>()->interactable);
    EXPECT_TRUE(button(weak)->GetComponent<engine::UiButton>()->interactable);
    EXPECT_FALSE(button(dry)->GetComponent<engine::UiButton>()->interactable);
}

}  // namespace
