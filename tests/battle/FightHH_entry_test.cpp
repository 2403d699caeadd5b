// The battle's entry and return as the world sees them: what of the world's screen the battle
// puts away as it starts (the HUD, the joystick, the overworld's small-map button, the waiter's
// tips) and what the return brings back, in a place scene and over the overworld; and the
// developers' test battle.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/FightHH.h"
#include "data/CunD.h"
#include "data/LinS.h"
#include "engine/Input.h"
#include "engine/UiDriver.h"
#include "scenes/DaDitu.h"
#include "scenes/MobileInputManger.h"
#include "scenes/Xuanfu.h"
#include "support/Concrete.h"
#include "support/WorldTest.h"

namespace {

// Builds one INSERT of 35 places with ids 1 to 35. The separator goes before each row but the
// first, so row 2 starts with ", (2, " and no comma is left hanging before the closing semicolon.
std::string MapRows() {
    std::string sql = "INSERT INTO Map (Zid, Name, Miaoshu) VALUES ";
    for (int i = 1; i <= 35; ++i)
        sql += fmt::format("{}({}, '地点{}', '地点{}的描述')", i > 1 ? ", " : "", i, i, i);
    return sql + ";";
}

class BattleEntry : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        // The base set-up has to run first. The world is started before person 57 is added, and
        // the joystick panel is handed over last.
        WorldTest::SetUp();
        StartWorld(MapRows(), true);
        AddRen(57, "对手");
        // the desktop hub has no on-screen joystick; a stand-in panel shows what the switch does
        engine::GameObject* pan = engine::GameObject::Create("MobilePan");
        auto* m = pan->AddComponent<MobileInputManger>();
        m->MobilePanOB = engine::GameObject::Create("Stick", pan);
        // Joystick() reads the panel through this reference, so the panel must be registered
        // before a scene is loaded.
        smf().MobilePanCS = m;
    }
    // Loading takes several frames, so this polls for up to 90 and then gives the new scene two
    // more. It reports nothing if the time runs out; the assertions after each call have to catch
    // that.
    void Go(const std::string& scene) {
        smf().LoadScene(scene);
        for (int i = 0; i < 90 && smf().IsLoadingScene(); ++i) Frames(1);
        Frames(2);
    }
    /// A battle of the player against person 57, up on the screen.
    FightHH* Fight() {
        auto& dd = LinS::DD();
        // Both lists are replaced outright, so fighters left by an earlier battle cannot join this
        // one.
        dd.PRenList = {CunD::RenDic.At(0)};
        dd.DRenList = {CunD::RenDic.At(57)};
        dd.CFFightType = ZECFFightType::None;
        smf().LoadFightScene();
        // The wait ends as soon as the battle has registered itself, or after 60 frames. In the
        // second case the result is null, which is why callers assert on it before going on.
        for (int i = 0; i < 60 && !smf().FightHH; ++i) Frames(1);
        Frames(2);  // its start
        return static_cast<FightHH*>(smf().FightHH.get());
    }
    Xuanfu& hud() { return *Concrete<Xuanfu>(smf().Xuanfu); }
    bool Joystick() {
        // A missing panel counts as no joystick. The tests therefore assert once that it is shown,
        // or rely on the set-up, before a false result means anything.
        auto* m = smf().MobilePanCS.get();
        return m && m->MobilePanOB && m->MobilePanOB->activeSelf();
    }
};

TEST_F(BattleEntry, InAPlaceTheWaitersTipsCloseAndTheJoystickComesBackAfterTheBattle) {
    Go("CJYangzhou");
    ASSERT_FALSE(LinS::DD().IsOnDaditu);
    ASSERT_TRUE(Joystick()) << "a place scene shows the joystick";
    ASSERT_TRUE(hud().XiaoerOB);
    hud().ShowXiaoer(0);
    ASSERT_TRUE(hud().XiaoerOB->activeSelf());
    // The HUD is judged by its state in the hierarchy, because it also disappears when a parent is
    // switched off. The pointer is kept through the battle, so the same object must come back.
    engine::GameObject* bars = hud().MainOB.get();
    ASSERT_TRUE(bars && bars->activeInHierarchy()) << "the place shows the HUD";

    FightHH* fight = Fight();
    ASSERT_TRUE(fight);
    EXPECT_FALSE(hud().XiaoerOB->activeSelf()) << "the tips are closed as the battle wakes";
    EXPECT_FALSE(Joystick()) << "no joystick in battle";
    EXPECT_FALSE(bars->activeInHierarchy()) << "no HUD drawn over the battle";

    smf().FightHui(true);
    Frames(1);
    EXPECT_FALSE(hud().XiaoerOB->activeSelf()) << "the tips stay closed after the battle";
    EXPECT_TRUE(Joystick()) << "back in the place, the joystick is back";
    EXPECT_TRUE(bars->activeInHierarchy()) << "and the HUD";
}

TEST_F(BattleEntry, OverTheOverworldTheSmallMapButtonGoesForTheBattleAndComesBack) {
    Go("Damap");
    ASSERT_TRUE(LinS::DD().IsOnDaditu);
    ASSERT_TRUE(smf().DaDitu);
    engine::GameObject* btn = smf().DaDitu->XiaomapBtnOB.get();
    ASSERT_TRUE(btn);
    ASSERT_TRUE(btn->activeSelf());
    hud().ShowXiaoer(1);
    engine::GameObject* small = smf().DaDitu->XiaoMapOB.get();
    ASSERT_TRUE(small);
    // The small map is opened beforehand so that the return has a state of the player's to
    // restore.
    smf().DaDitu->BtnKGXiaoMap(true);
    ASSERT_TRUE(small->activeInHierarchy());

    ASSERT_TRUE(Fight());
    EXPECT_FALSE(btn->activeSelf()) << "the small-map button is closed as the battle starts";
    EXPECT_FALSE(small->activeInHierarchy()) << "no small map over the battle";
    EXPECT_FALSE(hud().XiaoerOB->activeSelf());
    EXPECT_FALSE(Joystick());

    // This return reports a defeat, where the place test reports a win; the screen has to come
    // back after either.
    smf().FightHui(false);
    Frames(1);
    EXPECT_TRUE(btn->activeSelf()) << "the return shows it again on the overworld";
    EXPECT_TRUE(small->activeInHierarchy()) << "the small map comes back as the player left it";
    EXPECT_FALSE(Joystick()) << "the overworld keeps the joystick hidden";
}

// The developers' test battle: the player alone at 9000 against persons 15 to 39.
class DeveloperBattle : public testsupport::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The flag is static and outlives the test, so it is set before the world starts and
        // cleared again in TearDown.
        SceneMangerFun::IsDeveloper = true;
        StartWorld();
        Frames(1);
    }
    void TearDown() override {
        SceneMangerFun::IsDeveloper = false;
        WorldTest::TearDown();
    }
};

TEST_F(DeveloperBattle, CeshiPutsThePlayerAloneAgainstPersonsFifteenToThirtyNineInIdOrder) {
    // The ids are added out of order, with 14 and 40 just outside the range. The expected 15, 20,
    // 39 thus proves the sorting and both limits.
    for (int id : {39, 14, 20, 40, 15}) AddRen(id, "人" + std::to_string(id));
    AddRen(1, "同伴");
    // An ally is already listed, so the single player expected below shows that the list is
    // replaced and not added to.
    LinS::DD().PRenList = {CunD::RenDic.At(1)};
    FightHH::Ceshi();
    const auto& dd = LinS::DD();
    ASSERT_EQ(dd.PRenList.size(), 1u);
    EXPECT_EQ(dd.PRenList[0], CunD::RenDic.At(0));
    const DRen& p = player();
    for (int v : {p.BaseHPUP, p.HP, p.HPUP, p.BaseNeiliUP, p.Neili, p.NeiliUP}) EXPECT_EQ(v, 9000);
    std::vector<int> ids;
    for (const auto& r : dd.DRenList) ids.push_back(r->Zid);
    EXPECT_EQ(ids, (std::vector<int>{15, 20, 39}));
}

TEST_F(DeveloperBattle, ThePanelsTestBattleIsFoughtAsABattleOfNoStarter) {
    for (int id = 15; id <= 39; ++id) AddRen(id, "人" + std::to_string(id));
    // These are leftovers of another kind of battle. The test battle must clear both, or it would
    // report to a starter or run by the ten-turn rule.
    LinS::DD().CFFightType = ZECFFightType::Shijian;
    LinS::DD().Is10Huihe = true;
    engine::Input::FeedKey(engine::Key::F12, true);
    Frames(1);
    engine::Input::FeedKey(engine::Key::F12, false);
    ASSERT_TRUE(engine::UiDriver::Click("UIDeveloper/BtnCSCeshi"));
    for (int i = 0; i < 60 && !smf().FightHH; ++i) Frames(1);
    auto* fight = static_cast<FightHH*>(smf().FightHH.get());
    ASSERT_TRUE(fight);
    EXPECT_EQ(LinS::DD().CFFightType, ZECFFightType::None);
    EXPECT_FALSE(LinS::DD().Is10Huihe);
    EXPECT_EQ(fight->PRenDic.Count(), 1);
    // Of the 25 persons five take the field and five wait in reserve, which leaves 15 to cheer.
    EXPECT_EQ(fight->DRenDic.Count(), 5);
    EXPECT_EQ(LinS::DD().DRenList.size(), 5u) << "five reserves; the rest only cheer";
    EXPECT_GT(fight->DZhuwei, 0);
    // a second press while the battle is fought starts nothing
    int loads = smf().FightLoadCount;
    // The load count is compared because a second start would raise it even if the running battle
    // looked unchanged.
    FightHH::CeshiFight();
    EXPECT_EQ(smf().FightLoadCount, loads);
    smf().FightHui(true);
    Frames(1);
}

}  // namespace
