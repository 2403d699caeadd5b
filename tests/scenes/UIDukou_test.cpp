// The ferry crossing: the fare, the day, the boat ride and the landing at the other ferry.
#include "scenes/UIDukou.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/SceneManager.h"
#include "scenes/FerryRoutes.h"
#include "scenes/Xuanfu.h"
#include "scenes/ZScene.h"
#include "support/Concrete.h"
#include "support/WorldTest.h"
#include "ui/world/YanshiCS.h"

using testsupport::WorldTest;

namespace {

// Each test starts in a fresh world on day 10, so the 10 and 11 expected below read as "no day
// passed" and "one day passed".
class Ferry : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld();
        CunD::JHTime = 10;
    }
    // Looked up again through the HUD at each call, so no reference is kept across the scene loads
    // in the crossing loop.
    UIDukou& dukou() { return *Concrete<Xuanfu>(smf().Xuanfu)->UIDukouOB->GetComponent<UIDukou>(); }
    // Gives up after 60 frames, so a load that never ends fails the expectations that follow and
    // does not hang the run. Two more frames then run with the scene in place.
    void Settle() {
        for (int i = 0; i < 60 && smf().IsLoadingScene(); ++i) Frames(1);
        Frames(2);
    }
};

TEST_F(Ferry, WithoutTheFareTheFerrymanRefusesAndNothingChanges) {
    // One silver short of the fare of 20.
    CunD::PYinliang = 19;
    dukou().BtnCheng(1);
    EXPECT_TRUE(Told("船家对你喝道：难道你想坐霸王船？"));
    EXPECT_EQ(smf().TishiLog.back().title, "提示");
    EXPECT_EQ(CunD::PYinliang, 19);
    EXPECT_EQ(CunD::JHTime, 10);
    // The refusal has to come before the ride is prepared: no interlude runs, no ferry name is
    // left in YanshiS and no scene load is logged.
    EXPECT_FALSE(Concrete<YanshiCS>(smf().YanshiCS)->IsRunning);
    EXPECT_EQ(LinS::DD().YanshiS, "");
    EXPECT_TRUE(smf().SceneLoadLog.empty());
}

TEST_F(Ferry, ACrossingTakesTheFareAndADayThenRidesFiveSecondsToTheOtherFerry) {
    struct Case {
        int id;
        const char* name;
        const char* scene;
    } cases[] = {{0, "Xijing", "CJXijindukou"},
                 {1, "Fengling", "CJFenglingdu"},
                 {2, "Gaosheng", "CJGaoshengdk"},
                 {3, "Liaodong", "CJLiaodongdk"},
                 {4, "Longmen", "CJLongmenkz"}};
    // The five crossings share one world, so the clock and the purse are set again each round. A
    // purse of exactly 20 also shows that money equal to the fare is enough.
    for (const auto& c : cases) {
        CunD::JHTime = 10;
        CunD::PYinliang = 20;
        dukou().BtnCheng(c.id);
        EXPECT_EQ(CunD::PYinliang, 0);
        EXPECT_EQ(CunD::JHTime, 11);
        EXPECT_EQ(SavedJHTime(CunD::kSaveFile), 11);  // the day's save
        ASSERT_TRUE(Concrete<YanshiCS>(smf().YanshiCS)->IsRunning);
        EXPECT_EQ(Concrete<YanshiCS>(smf().YanshiCS)->Title, "乘船");
        EXPECT_EQ(Concrete<YanshiCS>(smf().YanshiCS)->Text,
                  "朝辞白帝彩云间，千里江陵一日还。两岸猿声啼不住，轻舟已过万重山。");
        EXPECT_EQ(LinS::DD().YanshiS, c.name);
        // 4.9 s and then 0.2 s more make 5.1 s, which brackets the five-second mark: still riding
        // before it, loading after it.
        Seconds(4.9f);
        EXPECT_TRUE(Concrete<YanshiCS>(smf().YanshiCS)->IsRunning);
        EXPECT_FALSE(smf().IsLoadingScene());
        Seconds(0.2f);
        EXPECT_FALSE(Concrete<YanshiCS>(smf().YanshiCS)->IsRunning);
        EXPECT_EQ(LinS::DD().YanshiS, "");
        EXPECT_TRUE(smf().IsLoadingScene());
        Settle();
        ASSERT_TRUE(smf().ZScene);
        EXPECT_EQ(Concrete<ZScene>(smf().ZScene)->SceneName, c.scene);
        EXPECT_EQ(CunD::LastScene, c.scene);
    }
}

TEST_F(Ferry, OnTheDaysWithoutInterludeTheBoatLandsAtOnce) {
    CunD::JHTime = 2;  // the crossing's day is the third
    CunD::PYinliang = 50;
    dukou().BtnCheng(3);
    // Guards the premise: the crossing moves the clock from 2 to 3, and if that did not make it
    // day 3 the checks below would prove nothing about such days.
    ASSERT_EQ(ZFun::GO().GetTimeRi(), 3);
    // The fare is due without the interlude too: 50 - 20 = 30.
    EXPECT_EQ(CunD::PYinliang, 30);
    EXPECT_FALSE(Concrete<YanshiCS>(smf().YanshiCS)->IsRunning);
    EXPECT_EQ(LinS::DD().YanshiS, "");
    Settle();
    ASSERT_TRUE(smf().ZScene);
    EXPECT_EQ(Concrete<ZScene>(smf().ZScene)->SceneName, "CJLiaodongdk");
}

TEST_F(Ferry, AFerryThatDoesNotExistIsRefusedWithoutCharge) {
    CunD::PYinliang = 50;
    // The log's count runs on, so the test compares it with the value before; each refused id adds
    // one error.
    int errors = engine::Log::ErrorCount();
    // The ids run from 0 to 4, so 5 and -1 are the nearest wrong ones on either side.
    dukou().BtnCheng(5);
    dukou().BtnCheng(-1);
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 2);
    EXPECT_EQ(CunD::PYinliang, 50);
    EXPECT_EQ(CunD::JHTime, 10);
}

TEST_F(Ferry, ThePanelHidesTheFerryWhereThePlayerStands) {
    for (int i = 0; i < UIDukou::kCount; ++i)
        dukou().DukouL.push_back(engine::GameObject::Create("Dukou" + std::to_string(i)));
    // The list has to be filled first, because this call is what switches its entries on or off.
    dukou().ZInit(2);
    for (int i = 0; i < UIDukou::kCount; ++i) EXPECT_EQ(dukou().DukouL[i]->activeSelf(), i != 2) << i;
}

// A ferry file that does not read leaves no ferry: the log says why, no boarding point opens the
// panel, and no crossing takes a fare or a day for a boat that could land nowhere.
TEST_F(Ferry, ABrokenFerryFileLeavesNoFerryAndChargesNothing) {
    std::filesystem::path file = engine::Paths::AssetsDir() / "scenes" / "UIDukou.json";
    std::filesystem::remove(file);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Reset() and All() below.
    std::ofstream(file) << R"({"format": 1, "ferries": [{"ferry": 3, "scene": "CJXijindukou"}]})";
    ferry::Reset();
    EXPECT_TRUE(ferry::All().empty());
    EXPECT_NE(engine::Log::LastProblem().find("no ferry crosses"), std::string::npos)
        << engine::Log::LastProblem();
    CunD::LastScene = "CJFenglingdu";
    Xuanfu& hud = *Concrete<Xuanfu>(smf().Xuanfu);
    hud.ShowChengchuan();
    EXPECT_FALSE(hud.UIDukouOB->activeSelf());
    // Five times the fare, so a lack of silver cannot be what stops the crossing.
    CunD::PYinliang = 100;
    dukou().BtnCheng(0);
    EXPECT_EQ(CunD::PYinliang, 100);
    EXPECT_EQ(CunD::JHTime, 10);
    EXPECT_FALSE(smf().IsLoadingScene());
    ferry::Reset();  // the next test reads its own file
}

}  // namespace
