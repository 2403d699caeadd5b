// The world clock: one rested day in its order, the backups, the monthly and ladder windows of
// each advance and of the seclusion catch-up, and the monthly contest points.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "competitions/UITianti.h"
#include "data/Ids.h"
#include "data/ZFun.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "online/NetManager.h"
#include "scenes/Xuanfu.h"
#include "scenes/ZScene.h"
#include "support/Concrete.h"
#include "support/WorldEvents.h"
#include "support/WorldTest.h"
#include "ui/world/NpcTishi.h"
#include "world/AiManager.h"

using testsupport::WorldTest;

namespace {

class Clock : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld();
        // a sect without people grows by 300 experience per monthly update: the update's trace
        AddMenpai(ZEMenpai::Wudang).Exp = 0;
    }
    int MonthlyRuns() { return CunD::MenpaiDic.At(ZEMenpai::Wudang)->Exp / 300; }
    int LadderResets() { return Concrete<UITianti>(smf().UITianti)->RePaimingCount; }
    /// Sets the day counter to a day of month `ri` of month 1 of year 2.
    void OnDay(int ri) { CunD::JHTime = 360 + ri; }
};

TEST_F(Clock, ARestedDayHealsThePlayerAndThePartyAndSavesAfterTheBackups) {
    player().HP = 100;
    player().Neili = 0;
    player().Zhongdu = 10;  // -5 on a rest day: share 0.2 - 5/400 = 0.1875
    player().Neishang = 3;  // to 0: share 0.2
    DRen& mate = AddRen(57, "同伴");
    mate.HP = 495;
    mate.Neili = 0;
    mate.Zhongdu = 8;
    CunD::PDuiyouZidList = {57, 999};  // 999 is not in the world and is skipped
    CunD::JHTime = 1;

    clock().AddDay(true);

    EXPECT_EQ(CunD::JHTime, 2);
    EXPECT_EQ(player().Zhongdu, 5);
    EXPECT_EQ(player().Neishang, 0);
    EXPECT_EQ(player().HP, 100 + 187);
    EXPECT_EQ(player().Neili, 200);
    EXPECT_EQ(mate.Zhongdu, 0);
    EXPECT_EQ(mate.HP, 500);     // 100 healed, cut to the cap
    EXPECT_EQ(mate.Neili, 100);  // 0.2 x 500
    // a new game has no backup marks: both backups hold the world before the advance
    EXPECT_EQ(SavedJHTime("VantoSave1.sav"), 1);
    EXPECT_EQ(SavedJHTime("VantoSave2.sav"), 1);
    EXPECT_EQ(SavedJHTime("VantoSave.sav"), 2);
    EXPECT_EQ(engine::Prefs::GetInt("BFCunD1Yue"), 1);
    EXPECT_EQ(clock().NewJhrFTXCount, 1);
    EXPECT_GE(Concrete<Xuanfu>(smf().Xuanfu)->RefreshMainCount, 1);
    EXPECT_GE(Concrete<Xuanfu>(smf().Xuanfu)->ReAndShowCount, 1);
}

TEST_F(Clock, AnUnrestedDayHealsNobody) {
    player().HP = 100;
    player().Zhongdu = 10;
    clock().AddDay(false);
    EXPECT_EQ(player().HP, 100);
    EXPECT_EQ(player().Zhongdu, 10);
}

TEST_F(Clock, BackupOneFollowsEachNewRunningMonthAndBackupTwoEveryOtherMonth) {
    CunD::JHTime = 1;
    clock().AddDay(false);  // month 1: both written with day 1
    CunD::JHTime = 29;
    clock().AddDay(false);  // lands on day 30: the running month is already 2, no backup yet
    EXPECT_EQ(SavedJHTime("VantoSave1.sav"), 1);
    clock().AddDay(false);  // first advance in month 2: backup 1 holds day 30
    EXPECT_EQ(SavedJHTime("VantoSave1.sav"), 30);
    EXPECT_EQ(SavedJHTime("VantoSave2.sav"), 1);  // 1 + 1 < 2 is false
    CunD::JHTime = 60;
    clock().AddDay(false);  // month 3
    EXPECT_EQ(SavedJHTime("VantoSave1.sav"), 60);
    EXPECT_EQ(SavedJHTime("VantoSave2.sav"), 60);
}

TEST_F(Clock, BackupMarksAheadOfAnOlderSaveWriteNothing) {
    // the backups of month 9 of a later world, then an older save of month 4 goes on
    CunD::JHTime = 250;
    ASSERT_TRUE(CunD::SaveTo(CunD::kSaveFile1));
    ASSERT_TRUE(CunD::SaveTo(CunD::kSaveFile2));
    engine::Prefs::SetInt("BFCunD1Yue", 9);
    engine::Prefs::SetInt("BFCunD2Yue", 9);
    CunD::JHTime = 100;
    clock().AddDay(false);
    EXPECT_EQ(SavedJHTime("VantoSave1.sav"), 250);
    EXPECT_EQ(SavedJHTime("VantoSave2.sav"), 250);
}

TEST_F(Clock, ABackupMarkIsStoredOnlyOnceItsBackupHasLanded) {
    // The backup of month 3 cannot be written (a folder stands in its place): no mark claims it,
    // so the next advance of the month writes it once it can.
    auto blocked = engine::Paths::DataDir() / CunD::kSaveFile1;
    std::filesystem::create_directories(blocked / "in-the-way");
    CunD::JHTime = 60;  // month 3
    clock().AddDay(false);
    EXPECT_FALSE(CunD::WaitForSaves());  // the backup 1 failed
    EXPECT_FALSE(engine::Prefs::HasKey("BFCunD1Yue"));
    EXPECT_EQ(engine::Prefs::GetInt("BFCunD2Yue"), 3);  // backup 2 landed: its mark stands
    std::filesystem::remove_all(blocked);
    clock().AddDay(false);
    EXPECT_EQ(SavedJHTime(CunD::kSaveFile1), 61);
    EXPECT_EQ(engine::Prefs::GetInt("BFCunD1Yue"), 3);

    // A mark whose backup is gone (removed by hand) claims nothing either.
    std::filesystem::remove(engine::Paths::DataDir() / CunD::kSaveFile2);
    clock().AddDay(false);
    EXPECT_EQ(SavedJHTime(CunD::kSaveFile2), 62);
    EXPECT_EQ(SavedJHTime(CunD::kSaveFile1), 61);
}

TEST_F(Clock, TheNextDaysBackupsWaitForTheBackupOnItsWay) {
    // Every write is slow, so that the month's first backups are still on their way when the next
    // day looks at them: it must wait and find them, not take them again.
    std::mutex mu;
    std::map<std::string, int> writes;
    struct Restore {
        ~Restore() { engine::Paths::SetWriteFault({}); }
    } restore;
    engine::Paths::SetWriteFault([&](engine::Paths::WriteStep step, const std::filesystem::path& f) {
        if (step == engine::Paths::WriteStep::Rename) {
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            std::lock_guard lk(mu);
            ++writes[f.filename().string()];
        }
        return 0;
    });
    CunD::JHTime = 60;  // month 3
    clock().AddDay(false);
    clock().AddDay(false);
    ASSERT_TRUE(CunD::WaitForSaves());
    std::lock_guard lk(mu);
    EXPECT_EQ(writes[CunD::kSaveFile1], 1);
    EXPECT_EQ(writes[CunD::kSaveFile2], 1);
    EXPECT_EQ(engine::Prefs::GetInt("BFCunD1Yue"), 3);
    EXPECT_EQ(engine::Prefs::GetInt("BFCunD2Yue"), 3);
    EXPECT_EQ(SavedJHTime(CunD::kSaveFile1), 60);
    EXPECT_EQ(SavedJHTime(CunD::kSaveFile), 62);
}

TEST_F(Clock, LostBackupMarksAreReadFromTheBackupsThemselves) {
    // Backup 1 holds day 60 (month 3), backup 2 day 30 (month 2); then the settings are lost.
    CunD::JHTime = 60;
    ASSERT_TRUE(CunD::SaveTo(CunD::kSaveFile1));
    CunD::JHTime = 30;
    ASSERT_TRUE(CunD::SaveTo(CunD::kSaveFile2));
    engine::Prefs::DeleteAll();
    CunD::JHTime = 70;  // month 3
    clock().AddDay(false);
    EXPECT_EQ(SavedJHTime(CunD::kSaveFile1), 60);  // this month's backup is there: kept
    EXPECT_EQ(SavedJHTime(CunD::kSaveFile2), 30);  // 2 + 1 < 3 is false: kept
    EXPECT_EQ(engine::Prefs::GetInt("BFCunD1Yue"), 3);
    EXPECT_EQ(engine::Prefs::GetInt("BFCunD2Yue"), 2);

    // A damaged backup tells nothing: it is written again.
    engine::Prefs::DeleteAll();
    ASSERT_FALSE(engine::Paths::WriteFileAtomic(engine::Paths::DataDir() / CunD::kSaveFile1, "garbage"));
    clock().AddDay(false);
    EXPECT_EQ(SavedJHTime(CunD::kSaveFile1), 71);
    EXPECT_EQ(SavedJHTime(CunD::kSaveFile2), 30);
}

TEST_F(Clock, MonthlyUpdateRunsOneFrameAfterTheAdvanceThatReachesDay28) {
    OnDay(27);
    clock().AddDay(false);
    EXPECT_EQ(MonthlyRuns(), 0);  // deferred until the advance has saved
    Frames(2);
    EXPECT_EQ(MonthlyRuns(), 1);
    clock().AddDay(false);  // day 29
    Frames(2);
    EXPECT_EQ(MonthlyRuns(), 1);
}

TEST_F(Clock, LadderResetOnDay3WithItsNoticeFromChapter3) {
    CunD::JHTime = 1080 + 2;  // chapter 4, day 2
    clock().AddDay(false);
    EXPECT_EQ(LadderResets(), 1);
    EXPECT_TRUE(Concrete<UITianti>(smf().UITianti)->ForceRe);
    EXPECT_TRUE(Told("百晓生重置江湖名次，你可以去江湖风云挑战。"));
    CunD::JHTime = 2;  // chapter 1: the reset runs without a notice
    smf().TishiLog.clear();
    engine::Prefs::SetInt("YueJisha", 3);
    CunD::TiantiTZCount = 4;
    CunD::YueJHMenpaiL = {ZEMenpai::Emei};
    clock().AddDay(false);
    EXPECT_EQ(LadderResets(), 2);
    EXPECT_FALSE(Told("百晓生重置江湖名次，你可以去江湖风云挑战。"));
    EXPECT_FALSE(engine::Prefs::HasKey("YueJisha"));
    EXPECT_EQ(CunD::TiantiTZCount, 0);
    EXPECT_TRUE(CunD::YueJHMenpaiL.empty());
}

TEST_F(Clock, TwoDayAdvanceWindows) {
    struct Case {
        int from;
        bool monthly, ladder;
    } cases[] = {{25, false, false}, {26, true, false},  {27, true, false}, {28, false, false},
                 {29, false, false}, {30, false, false}, {1, false, true},  {2, false, true}};
    for (const Case& c : cases) {
        int m0 = MonthlyRuns(), l0 = LadderResets();
        OnDay(c.from);
        clock().AddDayTwo();
        Frames(2);
        EXPECT_EQ(MonthlyRuns() - m0, c.monthly ? 1 : 0) << "from day " << c.from;
        EXPECT_EQ(LadderResets() - l0, c.ladder ? 1 : 0) << "from day " << c.from;
    }
}

TEST_F(Clock, TheDelayedLadderNoticeIsSilentOnDays3And4) {
    CunD::JHTime = 1080 + 1;  // chapter 4, day 1: lands on day 3
    clock().AddDayTwo();
    EXPECT_EQ(LadderResets(), 1);
    EXPECT_TRUE(smf().YanshiLog.empty());
    LinS::DD().XYXOldDay = 1080 + 30;  // seclusion begun on a 30th, ended on day 5
    CunD::JHTime = 1080 + 35;
    clock().XYXHou();
    Seconds(1.2f);
    EXPECT_EQ(LadderResets(), 2);
    ASSERT_EQ(smf().YanshiLog.size(), 1u);
    EXPECT_EQ(smf().YanshiLog[0].title, "江湖风云");
}

TEST_F(Clock, TwoDayAdvanceAlwaysHealsThePlayerWithTheDoubledShare) {
    player().HP = 0;
    player().Neili = 990;
    clock().AddDayTwo();
    EXPECT_EQ(player().HP, 400);  // 2 x trunc(0.2 x 1000)
    EXPECT_EQ(player().Neili, 1000);
    EXPECT_GE(Concrete<NpcTishi>(smf().NpcTishi)->CallCount, 1);
}

TEST_F(Clock, TravelRunsTheMonthlyUpdateAndTheLadderResetOnceForEachCrossing) {
    struct Case {
        int from, days;
        bool monthly, ladder;
    } cases[] = {
        {25, 10, true, true},   // lands on day 5
        {10, 25, true, true},   // lands on day 5 of the next month: it passed day 28 and day 3
        {27, 1, true, false},   // lands on 28
        {26, 1, false, false},  // lands on 27
        {2, 1, false, true},    // lands on 3
        {1, 1, false, false},  {5, 90, true, true},  // three months: still once each
        {4, 0, false, false},
    };
    for (const Case& c : cases) {
        int m0 = MonthlyRuns(), l0 = LadderResets();
        OnDay(c.from);
        clock().AddDayMap(c.days);
        Frames(2);
        EXPECT_EQ(CunD::JHTime, 360 + c.from + c.days);
        EXPECT_EQ(MonthlyRuns() - m0, c.monthly ? 1 : 0) << "from day " << c.from << " over " << c.days;
        EXPECT_EQ(LadderResets() - l0, c.ladder ? 1 : 0) << "from day " << c.from << " over " << c.days;
    }
}

TEST_F(Clock, TravelHealsHealthForEachDayAndInnerForceOnce) {
    player().HP = 0;
    player().Neili = 0;
    player().Zhongdu = 40;  // -15 over 3 days: 25, share 0.2 - 25/400 = 0.1375
    DRen& mate = AddRen(57);
    mate.HP = 0;
    mate.Zhongdu = 20;
    CunD::PDuiyouZidList = {57};
    clock().AddDayMap(3);
    EXPECT_EQ(player().Zhongdu, 25);
    EXPECT_EQ(player().HP, static_cast<int>(0.1375f * 3.0f * 1000.0f));
    EXPECT_EQ(player().Neili, 200);
    EXPECT_EQ(mate.Zhongdu, 20);  // the party's poison stays
    EXPECT_EQ(mate.HP, static_cast<int>(0.15f * 500.0f));
}

TEST_F(Clock, SeclusionCatchUpReplaysAtMostOneMissedReset) {
    struct Case {
        int oldRi, nowRi;
        bool monthly, ladder;
    } cases[] = {{30, 3, false, true}, {30, 12, false, true}, {2, 5, false, true},    {23, 4, false, true},
                 {20, 5, true, false}, {20, 28, true, false}, {16, 13, false, false}, {10, 5, false, false},
                 {27, 9, false, true}, {25, 29, true, false}, {28, 5, false, true}};
    for (const Case& c : cases) {
        int m0 = MonthlyRuns(), l0 = LadderResets();
        LinS::DD().XYXOldDay = 360 + c.oldRi;
        OnDay(c.nowRi);
        clock().XYXHou();
        Seconds(0.9f);
        EXPECT_EQ(LadderResets() - l0, 0);
        Seconds(0.3f);
        Frames(2);
        EXPECT_EQ(MonthlyRuns() - m0, c.monthly ? 1 : 0) << "begun " << c.oldRi << ", now " << c.nowRi;
        EXPECT_EQ(LadderResets() - l0, c.ladder ? 1 : 0) << "begun " << c.oldRi << ", now " << c.nowRi;
    }
}

TEST_F(Clock, ContestPointsFromOwnedOutposts) {
    struct Case {
        int outposts, nandu, points;
    } cases[] = {{1, 0, 0}, {2, 0, 2}, {3, 1, 4}, {12, 4, 36}, {13, 1, 18}};
    for (const Case& c : cases) {
        CunD::QYDic.Clear();
        for (int i = 0; i < c.outposts; ++i) {
            auto qy = std::make_shared<DQYDian>();
            qy->Zid = i;
            qy->Menpai = ZEMenpai::Player;
            CunD::QYDic.Set(i, qy);
        }
        CunD::QYDic.Set(99, std::make_shared<DQYDian>());  // unowned
        CunD::Nandu = c.nandu;
        CunD::QYValue = 0;
        clock().JSQYValue();
        EXPECT_EQ(CunD::QYValue, c.points) << c.outposts << " outposts";
        if (c.points > 0) {
            EXPECT_TRUE(Told("获得争锋点 " + std::to_string(c.points)));
        }
    }
}

TEST_F(Clock, ContestPointsWonAfterTheMonthlySaveAreSavedToo) {
    for (int i = 0; i < 2; ++i) {
        auto qy = std::make_shared<DQYDian>();
        qy->Menpai = ZEMenpai::Player;
        CunD::QYDic.Set(i, qy);
    }
    OnDay(27);
    clock().AddDay(false);
    CunD::WaitForSaves();
    std::filesystem::remove(engine::Paths::DataDir() / "VantoSave.sav");
    Frames(2);  // the monthly update (a world of the player alone does not save) and the points
    EXPECT_EQ(CunD::QYValue, 2);
    EXPECT_EQ(SavedJHTime("VantoSave.sav"), CunD::JHTime);
}

TEST_F(Clock, TheSkipButtonWaitsTwoSecondsAndTheHotkeyDoesNot) {
    CunD::JHTime = 10;
    Concrete<Xuanfu>(smf().Xuanfu)->BtnTiaoguoDay();
    Concrete<Xuanfu>(smf().Xuanfu)->BtnTiaoguoDay();
    EXPECT_EQ(CunD::JHTime, 11);
    EXPECT_TRUE(Told("大侠请慢点"));
    Concrete<Xuanfu>(smf().Xuanfu)->KJTiaoguoDay();
    EXPECT_EQ(CunD::JHTime, 12);
    Seconds(2.1f);
    Concrete<Xuanfu>(smf().Xuanfu)->BtnZDDay(5);
    EXPECT_EQ(CunD::JHTime, 17);
    EXPECT_EQ(Concrete<Xuanfu>(smf().Xuanfu)->DateText, ZFun::GO().GetTimeString());
}

TEST_F(Clock, DayCountIsUploadedEveryTenDays) {
    CunD::JHTime = 1;
    CunD::LastNetJHTime = 0;
    for (int i = 0; i < 20; ++i) clock().AddDay(false);
    int queued = 0;
    for (const auto& e : Concrete<NetManager>(smf().NetManager)->Log)
        if (e.First == ZENetType::JHTime) ++queued;
    EXPECT_EQ(queued, 2);  // at day 11 and day 21
}

TEST_F(Clock, CompanionEventStartsEveryAdvanceAfterDay60UntilChosen) {
    CunD::IsErHuobanOK = false;
    CunD::JHTime = 60;
    clock().AddDay(false);  // event 11501 is not cached here: logged, nothing started
    EXPECT_EQ(CunD::JHTime, 61);

    auto sj = testsupport::CacheEvent(ShijianId::ChildhoodCompanion, ZEJQType::Guding, "儿时玩伴");
    sj->DuihuaSList = testsupport::Lines({{1, "还记得我们吗？"}});
    for (int id : {203, 204}) {
        auto r = std::make_shared<DRen>();
        r->Zid = id;
        r->Name = "玩伴";
        LinS::DD().PreRenDic.Set(id, r);
    }
    struct Case {
        int from;
        bool chosen, started;
    } cases[] = {{59, false, false}, {60, false, true}, {61, false, true}, {90, true, false}};
    for (const Case& c : cases) {
        CunD::IsErHuobanOK = c.chosen;
        clock().MeShijian = std::make_shared<Shijian>();
        CunD::JHTime = c.from;
        clock().AddDay(false);
        EXPECT_EQ(clock().MeShijian->Zid == ShijianId::ChildhoodCompanion, c.started)
            << "from day " << c.from;
    }
    // the companions are fetched into the world for the event
    EXPECT_EQ(sj->SRenList, (std::vector<int>{0, 203, 204}));
    EXPECT_TRUE(CunD::RenDic.ContainsKey(203));
    EXPECT_TRUE(CunD::RenDic.ContainsKey(204));
}

TEST_F(Clock, ThePlaceSceneIsRefreshedByTheDayAndTwoDayAdvancesOnly) {
    auto* zs = engine::GameObject::Create("ZScene")->AddComponent<ZScene>();
    ASSERT_EQ(Concrete<ZScene>(smf().ZScene), zs);
    struct Case {
        const char* what;
        std::function<void(ShijianManger&)> advance;
        bool onDaditu;
        int eventObjects;  // entries of the event-object registry before the advance
        int sceneTime;     // the scene's day tick after it
        int layouts;       // lay-outs done
    } cases[] = {
        {"a day", [](ShijianManger& c) { c.AddDay(true); }, false, 2, 1, 0},
        // the second day lays out, which empties the registry, so the refresh lays out again
        {"two days", [](ShijianManger& c) { c.AddDayTwo(); }, false, 2, 0, 2},
        {"travel", [](ShijianManger& c) { c.AddDayMap(3); }, false, 2, 0, 0},
        {"a day on the overworld", [](ShijianManger& c) { c.AddDay(false); }, true, 2, 0, 0},
        // with at most one event's objects in the scene, every refresh lays the scene out anew
        {"a day, few event objects", [](ShijianManger& c) { c.AddDay(false); }, false, 1, 1, 1},
        {"overworld, none", [](ShijianManger& c) { c.AddDay(false); }, true, 0, 0, 1},
    };
    for (const Case& c : cases) {
        zs->reBuzhiI = 0;
        zs->ReBuzhiCount = 0;
        auto& dic = LinS::DD().ShijianNPCOBDic;
        dic.Clear();
        for (int i = 0; i < c.eventObjects; ++i) dic.Set(40000 + i, {});
        LinS::DD().IsOnDaditu = c.onDaditu;
        CunD::JHTime = 400;
        c.advance(clock());
        EXPECT_EQ(zs->reBuzhiI, c.sceneTime) << c.what;
        EXPECT_EQ(zs->ReBuzhiCount, c.layouts) << c.what;
    }
}

TEST_F(Clock, OrdinaryEventOfTheMonthIsTheFirstUnrecordedOne) {
    auto add = [](int zid, int timeI, ZEJQType kind) {
        auto sj = std::make_shared<Shijian>();
        sj->Zid = zid;
        sj->TimeI = timeI;
        sj->JQType = kind;
        LinS::DD().PreShijianDic.Set(zid, sj);
    };
    add(901, 2, ZEJQType::Zhu);
    add(902, 2, ZEJQType::Yiban);
    add(903, 2, ZEJQType::Yiban);
    add(904, 3, ZEJQType::Yiban);
    CunD::JHTime = 28;
    clock().AddDay(false);  // day 29: month 1
    EXPECT_EQ(LinS::DD().NowYueYiban->Zid, 0);
    clock().AddDay(false);  // day 30 already counts month 2
    EXPECT_EQ(LinS::DD().NowYueYiban->Zid, 902);
    ZFun::GO().JiluShijian(902, true);
    clock().AddDay(false);
    EXPECT_EQ(LinS::DD().NowYueYiban->Zid, 903);
}

}  // namespace
