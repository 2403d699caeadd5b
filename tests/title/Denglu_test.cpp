// The title scene: its start, continuing from the three save files, role creation and the
// talent offer, the creation of a new world with its outposts, the reincarnation restart and
// the account panel, over the built game database.
#include <filesystem>

#include "data/ZFun.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Quality.h"
#include "engine/Screen.h"
#include "engine/Sound.h"
#include "scenes/Xuanfu.h"
#include "support/TitleTest.h"
#include "title/NetWriter.h"
#include "title/TitleRows.h"
#include "ui/character/EUIRen.h"

namespace {
using testsupport::TitleTest;

/// A save file's bytes once the saves on their way have landed.
std::string FileBytes(const char* name) {
    // Saves are written in the background, so reading without this wait could return the bytes of
    // an older save. A missing file gives the fallback instead of failing, so a comparison of two
    // results does not prove that the file exists.
    CunD::WaitForSaves();
    return engine::Paths::ReadFile(engine::Paths::DataDir() / name).value_or("");
}

}  // namespace

// ---- Start ----

TEST_F(TitleTest, StartWithoutStoredSettingsTakesTheDefaults) {
    // Set before the title opens, because the start itself lifts the points: 12 goes in and 40
    // must come out. Setting it after OpenTitle would bypass that floor.
    CunD::TianfuDian = 12;
    OpenTitle();
    EXPECT_FLOAT_EQ(engine::Sound::Volume("UI"), 0.5f);
    EXPECT_FLOAT_EQ(engine::Sound::Volume("Fight"), 0.5f);
    EXPECT_FLOAT_EQ(engine::Sound::Volume("BG"), 0.5f);
    EXPECT_EQ(engine::Quality::Level(), 1);
    EXPECT_EQ(engine::Quality::TargetFrameRate(), 30);
    // the whole screen, at the resolution the screens are laid out for
    EXPECT_EQ(engine::Screen::Mode(), engine::ScreenMode::FullScreen);
    EXPECT_EQ(engine::Screen::Width(), 2160);
    EXPECT_EQ(engine::Screen::Height(), 1080);
    EXPECT_EQ(CunD::TianfuDian, 40);  // raised before any role is made
    EXPECT_FALSE(engine::UiDriver::IsShown("UINewRoleOB/NewRoleOB"));
    EXPECT_FALSE(engine::UiDriver::IsShown("UILoadP/LoadP"));
    EXPECT_TRUE(engine::UiDriver::IsShown("BtnDJLoad"));
    // the offer is built once at start: 78, 79 and 80 are not in it
    for (int id : {78, 79, 80}) EXPECT_EQ(engine::UiDriver::Find("TFX" + std::to_string(id)), nullptr);
    // The positive half of the check: an offer that was never built would also lack 78, 79 and 80.
    EXPECT_NE(engine::UiDriver::Find("TFX" + std::to_string(TalentOf(ZEPinzhi::Green))), nullptr);
}

TEST_F(TitleTest, StartAppliesStoredSettings) {
    // A stored 0 has to count as a setting. Code that took 0 for "nothing stored" would bring back
    // the 0.5 default and fail the check below.
    engine::Prefs::SetFloat("VoUI", 0);
    engine::Prefs::SetFloat("VoBG", 0.8f);
    engine::Prefs::SetInt("Xiaoguoi", 3);
    OpenTitle();
    EXPECT_FLOAT_EQ(engine::Sound::Volume("UI"), 0);
    // No preference for the fight volume is stored here, yet it reads 0 and not its 0.5 default:
    // it follows the stored VoUI value.
    EXPECT_FLOAT_EQ(engine::Sound::Volume("Fight"), 0);
    EXPECT_FLOAT_EQ(engine::Sound::Volume("BG"), 0.8f);
    EXPECT_EQ(engine::Quality::Level(), 3);
}

TEST_F(TitleTest, SmallPanelsOpenAndClose) {
    OpenTitle();
    Click("BtnOpenGonggao");
    EXPECT_TRUE(engine::UiDriver::IsShown("UIGonggaoOB/GonggaoOB"));
    // The full path is needed because several panels have a Card/BtnClose of their own; the short
    // name would not say which one is meant.
    Click("UIGonggaoOB/GonggaoOB/Card/BtnClose");
    EXPECT_FALSE(engine::UiDriver::IsShown("UIGonggaoOB/GonggaoOB"));
    Click("BtnOpenXiaocx");
    // Clicked while the panel behind BtnOpenXiaocx is still open, so the two are closed in reverse
    // order, the inner one first.
    Click("BtnErweima");
    EXPECT_TRUE(engine::UiDriver::IsShown("UIDaerweimaOB/DaerweimaOB"));
    Click("UIDaerweimaOB/DaerweimaOB/Card/BtnClose");
    Click("UIXiaocxOB/XiaocxOB/Card/BtnClose");
    Click("BtnCopyQQQun");
    EXPECT_TRUE(Told("已复制QQ群号"));
    EXPECT_EQ(Denglu::Clipboard, Denglu::kQQQun);
}

// ---- Continuing ----

TEST_F(TitleTest, ContinueWithoutFilesTellsAndChangesNothing) {
    OpenTitle();
    for (const char* b : {"BtnDJLoad"}) {
        Click(b);
        EXPECT_EQ(LastTold(), "尚无数据，请新建角色");
    }
    Click("BtnDJLoadOpen");
    EXPECT_EQ(Read("BtnLoad1Yue"), "尚未记录");
    EXPECT_EQ(Read("BtnLoad2Yue"), "尚未记录");
    // The click itself must fail here, which shows that the slot buttons are disabled and not
    // merely answered with a message.
    EXPECT_FALSE(engine::UiDriver::Click("BtnLoad1Yue").ok);
    EXPECT_FALSE(engine::UiDriver::Click("BtnLoad2Yue").ok);
    // Calling the handlers directly goes past the disabled buttons, so the check inside the
    // handlers is covered as well. Removing it there would break this test even with the buttons
    // still disabled.
    title().BtnDJLoad1();
    title().BtnDJLoad2();
    EXPECT_EQ(LastTold(), "尚无数据，请新建角色");
    EXPECT_EQ(smf().SceneLoadLog.back(), "Denglu");
    EXPECT_FALSE(CunD::RenDic.ContainsKey(0));
}

TEST_F(TitleTest, ContinueEachSlotOpensTheLastScene) {
    OpenTitle();
    CreateWorld("林秋白");
    // Set before the three writes, so that each file names the same scene and every case can
    // expect the same last entry in the load log.
    CunD::LastScene = "CJShaolin";
    CunD::Save();
    CunD::SaveTo(CunD::kSaveFile1);
    CunD::SaveTo(CunD::kSaveFile2);
    struct Case {
        const char* button;
        bool asks;  ///< a backup asks first while a current save exists
    } cases[] = {{"BtnDJLoad", false}, {"BtnLoad1Yue", true}, {"BtnLoad2Yue", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        OpenTitle();
        // With the persons cleared, person 0 can come back only through a load. This is what makes
        // the check before the answer, and the one after it, mean something.
        CunD::RenDic.Clear();
        Click("BtnDJLoadOpen");
        EXPECT_EQ(Read("BtnLoad1Yue"), "追忆江湖");
        EXPECT_EQ(Read("BtnLoad2Yue"), "梦回江湖");
        // The log keeps growing over the cases and already ends in CJShaolin entries from earlier
        // passes, so its last entry counts only if the log has also become longer.
        size_t before = smf().SceneLoadLog.size();
        Click(c.button);
        if (c.asks) {
            EXPECT_TRUE(engine::UiDriver::IsShown("UIBeifenQueren/BeifenQueren"));
            EXPECT_FALSE(CunD::RenDic.ContainsKey(0)) << "nothing is loaded before the answer";
            Click("BtnBeifenYes");
        }
        ASSERT_TRUE(CunD::RenDic.ContainsKey(0));
        EXPECT_EQ(CunD::RenDic.At(0)->Name, "林秋白");
        ASSERT_GT(smf().SceneLoadLog.size(), before);
        EXPECT_EQ(smf().SceneLoadLog.back(), "CJShaolin");
        // The three cases run in one process, so a continue that appended to this list instead of
        // resetting it would show up here by the second case.
        EXPECT_EQ(LinS::DD().PDuiwuList.size(), 1u);
        EXPECT_FALSE(LinS::DD().ShenfenDic.ContainsKey(ZEShenfen::None));
        EXPECT_EQ(LinS::DD().ShenfenDic.Count(), 16);
        // Ninety frames pass before the next case opens the title again, which gives the work
        // started by this scene load time to run first.
        for (int s = 0; s < 3; ++s) Frames(30);
    }
}

TEST_F(TitleTest, StoredLastSceneWinsAndDamapIsTheFallback) {
    OpenTitle();
    CreateWorld();
    CunD::LastScene = "";
    CunD::Save();
    // Without this key the continue has to fall back to Damap, the first result checked below.
    engine::Prefs::DeleteKey("LastScene");
    OpenTitle();
    Click("BtnDJLoad");
    EXPECT_EQ(smf().SceneLoadLog.back(), "Damap");
    // Nothing is saved by the test between the two continues, so the change from Damap to
    // CJXiangyang comes from this preference.
    engine::Prefs::SetString("LastScene", "CJXiangyang");
    OpenTitle();
    Click("BtnDJLoad");
    EXPECT_EQ(smf().SceneLoadLog.back(), "CJXiangyang");
}

TEST_F(TitleTest, TheRealDayStampWritesOncePerDayOfTheMonth) {
    OpenTitle();
    CreateWorld();  // stamped on the 5th
    // Taken after creation has saved with the stamp of the 5th. The whole file is compared later,
    // so any write that changes the contents is noticed, not just a new stamp.
    std::string saved = FileBytes(CunD::kSaveFile);
    OpenTitle();
    Click("BtnDJLoad");
    EXPECT_EQ(FileBytes(CunD::kSaveFile), saved) << "the same day of the month writes nothing";
    SetDay(6);
    OpenTitle();
    Click("BtnDJLoad");
    EXPECT_EQ(CunD::XSDay, 6);
    EXPECT_NE(FileBytes(CunD::kSaveFile), saved) << "another day stamps and saves at once";
}

TEST_F(TitleTest, BackupContinuedOnAnotherDayReplacesTheCurrentSaveOnlyWhenConfirmed) {
    OpenTitle();
    CreateWorld("沈青禾");
    // The day counter serves as a label for the files: 40 marks the backup and 90 the current
    // save, so reading it back tells whose world a file holds.
    CunD::JHTime = 40;
    CunD::SaveTo(CunD::kSaveFile1);
    CunD::JHTime = 90;
    CunD::Save();
    // The world was stamped on the 5th. A different day makes a continue stamp and save at once,
    // which is the write that could put the backup over the current save; on the same day the test
    // would prove nothing.
    SetDay(9);
    OpenTitle();
    Click("BtnDJLoadOpen");
    Click("BtnLoad1Yue");
    Click("BtnBeifenNo");
    EXPECT_EQ(FileBytes(CunD::kSaveFile).empty(), false);
    // SaveReadsBack fills this from the file. The -1 is neither of the two labels, so a value that
    // was never filled in cannot pass for one.
    int day = -1;
    ASSERT_TRUE(CunD::SaveReadsBack(CunD::kSaveFile, day));
    EXPECT_EQ(day, 90) << "the newer current save is kept when the player says no";
    // The answer No leaves the load panel usable: the same slot is clicked again without reopening
    // anything.
    Click("BtnLoad1Yue");
    Click("BtnBeifenYes");
    ASSERT_TRUE(CunD::SaveReadsBack(CunD::kSaveFile, day));
    EXPECT_EQ(day, 40) << "confirmed, the backup becomes the current save";
}

TEST_F(TitleTest, AFailedContinueLeavesTheWorldAndSaysSo) {
    OpenTitle();
    CreateWorld("顾长风");
    OpenTitle();
    CunD::WaitForSaves();  // the world's own save lands first, then the damage over it
    // WriteFileAtomic gives a result that tests as true on an error, so ASSERT_FALSE here means
    // the damaged file was written.
    ASSERT_FALSE(engine::Paths::WriteFileAtomic(engine::Paths::DataDir() / CunD::kSaveFile, "not a save"));
    // This name exists in memory only. If the failed load had touched the persons before giving
    // up, the name would be gone; finding it afterwards shows that the file is checked before the
    // world is replaced.
    CunD::RenDic.At(0)->Name = "留在内存";
    Click("BtnDJLoad");
    EXPECT_EQ(LastTold(), "存档无法读取，江湖未作改动");
    EXPECT_EQ(CunD::RenDic.At(0)->Name, "留在内存");
    EXPECT_EQ(smf().SceneLoadLog.back(), "Denglu");
}

TEST_F(TitleTest, BtnLoadRefusesTheNoneNameBeforeReplacingTheWorld) {
    OpenTitle();
    CreateWorld("顾长风");
    // Memory and file now differ in the player's name, which shows after each call whether the
    // file was loaded: 内存里的 means it was not, 顾长风 means it was.
    CunD::RenDic.At(0)->Name = "内存里的";
    LinS::DD().NetName = "None";
    title().BtnLoad();
    EXPECT_EQ(LastTold(), "尚无数据，请新建角色");
    EXPECT_EQ(CunD::RenDic.At(0)->Name, "内存里的");
    LinS::DD().NetName = "";
    title().BtnLoad();
    // The saved name is back, so this call did read the file, while the refused one above stopped
    // before reading it.
    EXPECT_EQ(CunD::RenDic.At(0)->Name, "顾长风");
}

TEST_F(TitleTest, ContinueGrantsTheTwoManualsOnlyWhereTheyAreUseful) {
    OpenTitle();
    CreateWorld();
    // Counts the bag's manuals for one skill. A count is used, not a yes or no, because a second
    // copy of a manual the player already holds would be an error too.
    auto count = [](int skill) {
        int n = 0;
        for (auto& m : CunD::BaoguoMijiList)
            if (m && m->JinengZid == skill) ++n;
        return n;
    };
    // the bag holds 238 but not 150: only 150 is added
    std::erase_if(CunD::BaoguoMijiList, [](auto& m) { return m->JinengZid == 150; });
    // Each case follows the same order: change the bag in memory, save, reopen the title,
    // continue. The save cannot be left out, since the continue replaces the bag with the one in
    // the file.
    CunD::Save();
    OpenTitle();
    Click("BtnDJLoad");
    EXPECT_EQ(count(238), 1);
    EXPECT_EQ(count(150), 1);
    // learnt (and so out of the bag): not handed out again
    std::erase_if(CunD::BaoguoMijiList, [](auto& m) { return m->JinengZid == 150; });
    // The skill is learnt and its manual removed from the bag, so a check that looked at the bag
    // alone would grant 150 again.
    CunD::RenDic.At(0)->AllJinengList.push_back(ZFun::GO().SCJieng(150, 1));
    CunD::Save();
    OpenTitle();
    Click("BtnDJLoad");
    EXPECT_EQ(count(150), 0);
    // a full bag takes nothing more
    CunD::RenDic.At(0)->AllJinengList.pop_back();
    // Neither manual is held and 150 is no longer learnt, so the full bag is the one thing left
    // that can stop the grant. The bag is then filled up to 40, the size at which nothing more is
    // taken.
    std::erase_if(CunD::BaoguoMijiList, [](auto& m) { return m->JinengZid == 150 || m->JinengZid == 238; });
    while (CunD::BaoguoMijiList.size() < 40) CunD::BaoguoMijiList.push_back(ZFun::GO().SCMiji(269));
    CunD::Save();
    OpenTitle();
    Click("BtnDJLoad");
    EXPECT_EQ(CunD::BaoguoMijiList.size(), 40u);
    EXPECT_EQ(count(150) + count(238), 0);
    // the upload's continue never adds them
    std::erase_if(CunD::BaoguoMijiList, [](auto& m) { return m->JinengZid == 269; });
    // Removing the filler makes room again. With both manuals missing and unlearnt, this is the
    // situation in which BtnDJLoad handed out 150 in the first case, so a count of zero after
    // BtnLoad is a real difference between the two ways to continue.
    CunD::Save();
    OpenTitle();
    title().BtnLoad();
    EXPECT_EQ(count(150) + count(238), 0);
}

TEST_F(TitleTest, ContinueRebuildsMissingFixedPersonsOnce) {
    OpenTitle();
    CreateWorld();
    // One fixed person is removed and his neighbour 148 changed. A continue that rebuilt them all
    // would bring back 149 too, but would also undo the level of 33.
    CunD::RenDic.Remove(149);
    CunD::RenDic.At(148)->Level = 33;
    CunD::Save();
    OpenTitle();
    Click("BtnDJLoad");
    ASSERT_TRUE(CunD::RenDic.ContainsKey(149));
    EXPECT_EQ(CunD::RenDic.At(148)->Level, 33) << "a person the save holds is left as it is";
}

TEST_F(TitleTest, ContinueWithEnterDieRunsTheRestartInsteadOfTheScene) {
    OpenTitle();
    CreateWorld();
    // Must come after CreateWorld, because making a world sets EnterDie back to 0.
    engine::Prefs::SetInt("EnterDie", 1);
    OpenTitle();
    size_t before = smf().SceneLoadLog.size();
    Click("BtnDJLoad");
    // The restart does its work over the following frames, so the panels and the day counter are
    // checked only after these two.
    Frames(2);
    EXPECT_EQ(smf().SceneLoadLog.size(), before) << "the world is not entered";
    EXPECT_TRUE(engine::UiDriver::IsShown("UINewRoleOB/NewRoleOB"));
    EXPECT_TRUE(engine::UiDriver::IsShown("LunhuiTOB"));
    // The same starting day as that of a freshly created world, so the restart has reset the
    // counter.
    EXPECT_EQ(CunD::JHTime, 2);
}

// ---- Role creation ----

TEST_F(TitleTest, RollsAtTheTalentPointBounds) {
    // The first two cases share 40 points and differ in the draws: this moves XiantianI, JichuI
    // and JichuIUP but leaves XishuI at 114 and its upper value at 134. The third draws totals of
    // 230 and 210, which are cut to the limits 200 and 150. XishuIUP lies 20 above XishuI in all
    // three.
    OpenTitle();
    struct Case {
        int tianfu;
        std::initializer_list<int> draws;  ///< three part picks, two digits, the two totals, aptitude
        int xiantian, jichu, jichuUp, xishu, xishuUp;
    } cases[] = {
        {40, {0, 0, 0, 3, 0, 84, 74, 20}, 84, 74, 128, 114, 134},
        {40, {0, 0, 0, 0, 0, 114, 94, 99}, 114, 94, 164, 114, 134},
        {1200, {0, 0, 0, 0, 0, 230, 210, 99}, 200, 150, 280, 180, 200},
    };
    for (const Case& c : cases) {
        CunD::TianfuDian = c.tianfu;
        // The draws are handed out in the order listed, so a change in the order or number of
        // random calls inside SCPlayerD shifts each later value. Leftover draws are used up at the
        // end of the loop, or the next case would start with them.
        rng->Ints(c.draws);
        title().SCPlayerD(false);
        Denglu& d = title();
        EXPECT_EQ(d.XiantianI, c.xiantian);
        EXPECT_EQ(d.JichuI, c.jichu);
        EXPECT_EQ(d.JichuIUP, c.jichuUp);
        EXPECT_EQ(d.XishuI, c.xishu);
        EXPECT_EQ(d.XishuIUP, c.xishuUp);
        const DRen& r = *d.lsren;
        EXPECT_LE(r.Zizhi, 100);
        // Below 100 the total itself is the limit, and at least one point must stay outside Zizhi:
        // with XiantianI at 84, Zizhi may be 83 at most.
        if (d.XiantianI < 100) {
            EXPECT_LE(r.Zizhi, d.XiantianI - 1);
        }
        // Zizhi and Fuyuan share one total, so a high value in one lowers the other. With a total
        // of 84, a Zizhi of 20 would leave 84 - 20 + 15 = 79.
        EXPECT_EQ(r.Fuyuan, d.XiantianI - r.Zizhi + 15);
        EXPECT_EQ(r.Level, 5);
        // Fits 100 * Level * Level + 10, here 100 * 25 + 10. The restart test expects the same
        // relation: 910 at level 3 and 4910 at level 7.
        EXPECT_EQ(r.Exp, 2510);
        EXPECT_EQ(r.HP, r.HPUP);
        EXPECT_EQ(r.MoxingS.size(), 9u);
        EXPECT_EQ(r.MoxingS[0], 'M');
        while (rng->IntsLeft()) rng->NextInt(0, 1000);
    }
}

TEST_F(TitleTest, GenderAndWeaponReRollKeepTheOtherChoices) {
    OpenTitle();
    NewRole();
    Toggle("ToggleWaigong2", true);
    EXPECT_EQ(title().wgType, ZEJNType::Dao);
    // Integer division, so an odd XishuI loses its half; the expectation has to round in the same
    // way as the code.
    EXPECT_EQ(title().lsren->BaseXiDao, title().XishuI / 2);
    Toggle("ToggleXingbie1", true);
    EXPECT_FALSE(title().lsren->IsMan);
    // The change of gender rolls a new role. The weapon type must be carried over, or the player
    // would lose the choice made a moment ago.
    EXPECT_EQ(title().wgType, ZEJNType::Dao);
    EXPECT_EQ(title().lsren->MoxingS[0], 'F');
    // The earlier toggles have played sounds as well; clearing here limits the count of two to the
    // single change that follows.
    engine::Sound::ClearRecord();
    Toggle("ToggleXingbie0", true);
    EXPECT_EQ(engine::Sound::CountPlayed("Button2"), 2) << "the toggle going off plays too";
    Toggle("ToggleMenpai7", false);
    EXPECT_EQ(title().FirstMenpai, ZEMenpai::Qingcheng) << "the handler hears the toggle going off only";
    Toggle("ToggleMenpai3", true);
    EXPECT_EQ(title().FirstMenpai, ZEMenpai::Huashan);
    EXPECT_EQ(Read("TMenpaiMqishi"), ZFun::GO().GetMenpaiQishiS(ZEMenpai::Huashan));
}

TEST_F(TitleTest, DifficultyControls) {
    OpenTitle();
    // Two separate scores are involved: QYValue opens the difficulty toggles, while TianfuDian
    // decides what the slider accepts. The table below changes only the second.
    CunD::QYValue = 0;
    NewRole();
    EXPECT_EQ(CunD::Nandu, 1);
    EXPECT_FALSE(engine::UiDriver::Click("ToggleNandu2").ok) << "below 300 contest points";
    struct Case {
        int tianfu;
        float drag;
        int nandu;
        const char* told;
        const char* shown;
    } cases[] = {
        {40, 2, 0, "选择困难及以上难度需要300天赋点", "简单"},
        {300, 3, 3, "", "大侠"},
        {300, 4, 0, "选择求败难度需要1000天赋点", "简单"},
        {1000, 4, 4, "", "求败"},
    };
    // A refused drag drops to level 0, not to the last accepted one. The third case shows it:
    // level 3 was just accepted with 300 points, and the drag to 4 ends at 0.
    for (const Case& c : cases) {
        CunD::TianfuDian = c.tianfu;
        // Cleared for each case, so that a refusal from the case before cannot be taken for this
        // one's answer.
        smf().TishiLog.clear();
        engine::UiDriver::SetSlider("SliderNandu", c.drag);
        EXPECT_EQ(CunD::Nandu, c.nandu) << c.tianfu << " " << c.drag;
        EXPECT_EQ(LastTold(), c.told);
        EXPECT_EQ(Read("TNandu"), c.shown);
    }
    CunD::QYValue = 1800;
    // Raising QYValue does not open the toggles by itself; NanduInit has to run again to enable
    // them.
    title().NanduInit();
    EXPECT_TRUE(engine::UiDriver::Click("ToggleNandu4").ok);
    EXPECT_EQ(CunD::Nandu, 4);
}

// ---- Talent offer ----

TEST_F(TitleTest, TalentOfferPointsAndCount) {
    OpenTitle();
    CunD::TianfuDian = 40;
    Click("BtnDJNew");
    Click("BtnXuantianfu");
    EXPECT_EQ(Read("TTFXShu"), "0/6");
    EXPECT_EQ(Read("TTFXShengyu"), "40");
    // The third index is the position within one quality, counted from 0, so g1 and g2 are two
    // different Green talents. They cost 20 each, which uses up exactly the 40 points set above.
    int g1 = TalentOf(ZEPinzhi::Green), g2 = TalentOf(ZEPinzhi::Green, 1), c1 = TalentOf(ZEPinzhi::Cyan);
    Toggle("TFX" + std::to_string(g1) + "/ToXuan", true);
    Toggle("TFX" + std::to_string(g2) + "/ToXuan", true);
    EXPECT_EQ(Read("TTFXShengyu"), "0");
    EXPECT_EQ(Read("TTFXShu"), "2/6");
    // The offer is split by quality: the Cyan talent is picked under TFXLei1, and the Green ones
    // are reached again under TFXLei0.
    Click("TFXLei1");
    Click("TFX" + std::to_string(c1) + "/ToXuan");
    EXPECT_EQ(LastTold(), "你的剩余天赋点不足了。");
    // The refused toggle must be switched back by the code; otherwise the row would look picked
    // although the list does not hold the talent.
    EXPECT_EQ(Read("TFX" + std::to_string(c1) + "/ToXuan"), "off");
    // unpicking gives the price back at once
    Click("TFXLei0");
    Toggle("TFX" + std::to_string(g2) + "/ToXuan", false);
    EXPECT_EQ(Read("TTFXShengyu"), "20");
    // a seventh pick is refused while points remain
    CunD::TianfuDian = 5000;
    // g1 is still picked and g2, at position 1, was just dropped, so positions 1 to 5 bring the
    // list to exactly six. With 5000 points the price cannot be what stops the seventh.
    for (int i = 1; i < 6; ++i)
        Toggle("TFX" + std::to_string(TalentOf(ZEPinzhi::Green, i)) + "/ToXuan", true);
    EXPECT_EQ(title().TFXXuanList.size(), 6u);
    Click("TFX" + std::to_string(TalentOf(ZEPinzhi::Green, 6)) + "/ToXuan");
    EXPECT_EQ(title().TFXXuanList.size(), 6u);
    EXPECT_EQ(LastTold(), "最多选择6个天赋。");
    // the picks show on the panel and come back with the window
    Click("BtnCloseTFX");
    EXPECT_EQ(Read("Tianfu0"), ZFun::GO().SCTianfu(g1)->Name);
    Click("BtnXuantianfu");
    EXPECT_EQ(Read("TFX" + std::to_string(g1) + "/ToXuan"), "on");
    // points fallen below the picks' prices: nothing remains, every pick refused
    CunD::TianfuDian = 40;
    // The points were lowered without any click, so the head is refreshed by hand. The six picks
    // now cost more than the 40 points, and the remainder is held at 0 instead of going negative.
    title().ReTFXHead();
    EXPECT_EQ(Read("TTFXShengyu"), "0");
}

TEST_F(TitleTest, ADuplicatePickIsRefusedAndItsSecondCallRemovesThePick) {
    OpenTitle();
    CunD::TianfuDian = 400;
    Click("BtnDJNew");
    int g1 = TalentOf(ZEPinzhi::Green);
    auto tf = ZFun::GO().SCTianfu(g1);
    // The talent goes straight into the list, past the row, so the row is still off while its
    // talent counts as picked. Clicking through the panel would not lead to this state.
    title().TFXXuanList.push_back(tf);
    auto* row = engine::UiDriver::Find("TFX" + std::to_string(g1))->GetComponent<OneTFX>();
    // One call sets off two runs of the handler: the first finds the duplicate, refuses and
    // switches the toggle off again, and that switch runs it a second time as an ordinary unpick.
    // This is why the list ends up empty and not with one entry.
    row->ToXuan->setIsOn(true);
    EXPECT_EQ(LastTold(), "已选择此天赋。");
    EXPECT_TRUE(title().TFXXuanList.empty());
}

// ---- New world ----

TEST_F(TitleTest, CreationChecksInOrder) {
    OpenTitle();
    Click("BtnDJNew");
    // Each row passes the checks its predecessors failed on and stops at the next one, so the
    // table fixes the order: role name, sect name, gender against sect, talent. Lengths are
    // counted in characters, not bytes, and both limits are inclusive: 林秋 with two and 一二三四五六七八
    // with eight get through.
    struct Case {
        const char* name;
        const char* sect;
        int sex;     ///< toggle index
        int menpai;  ///< toggle index
        bool talent;
        const char* told;
    } cases[] = {
        {"林", "门派", 0, 7, false, "角色名字需要输入两字以上"},
        {"一二三四五六七八九", "门", 0, 7, false, "角色名字限制八字以内"},
        {"林秋", "门", 0, 7, false, "门派名字需要输入两字以上"},
        {"一二三四五六七八", "一二三四五六七八九", 0, 7, false, "门派名字限制八字以内"},
        {"林秋", "一二三四五六七八", 0, 2, false, "烟雨楼和峨眉派只招收女弟子。"},
        {"林秋", "门派", 0, 14, false, "烟雨楼和峨眉派只招收女弟子。"},
        {"苏映", "门派", 1, 0, false, "少林只招收男弟子。"},
        {"苏映", "门派", 1, 2, false, "你还没有选择天赋！"},
        {"林秋", "门派", 0, 0, false, "你还没有选择天赋！"},
    };
    for (const Case& c : cases) {
        Type("IPFName", c.name);
        Type("IPFMPName", c.sect);
        Toggle("ToggleXingbie" + std::to_string(c.sex), true);
        Toggle("ToggleMenpai" + std::to_string(c.menpai), true);
        Click("BtnChuangjian");
        EXPECT_EQ(LastTold(), c.told) << c.name << " / " << c.sect;
        // A refusal must come before anything is built: neither a player nor a save file may exist
        // after it.
        EXPECT_FALSE(CunD::RenDic.ContainsKey(0));
        EXPECT_FALSE(CunD::IsYouCundang());
    }
}

TEST_F(TitleTest, AFreshWorldWithoutContestPoints) {
    OpenTitle();
    CunD::QYValue = 0;
    // Leftovers of an earlier life are planted before creation. The end of the test checks that
    // Xiaoer has been removed and EnterDie reset to 0.
    engine::Prefs::SetInt("Xiaoer", 1);
    engine::Prefs::SetInt("EnterDie", 1);
    CreateWorld("林秋白");
    const DRen& p = *CunD::RenDic.At(0);
    EXPECT_EQ(p.Name, "林秋白");
    EXPECT_EQ(CunD::PiMenpaiName, "逍遥门");
    ASSERT_FALSE(p.TianfuList.empty());
    // Talent 80 is not in the offer, so creation itself adds it, and at the front of the list,
    // ahead of the player's own pick.
    EXPECT_EQ(p.TianfuList[0]->Zid, 80);
    EXPECT_EQ(p.Menpai, ZEMenpai::Qingcheng);
    EXPECT_EQ(CunD::PYinliang, 600);
    EXPECT_EQ(CunD::PJinyuan, 100);
    EXPECT_EQ(CunD::PiXiuliandian, 800);
    EXPECT_EQ(CunD::JHTime, 2);
    EXPECT_EQ(CunD::XSDay, 5);
    ASSERT_EQ(CunD::BaoguoZhuangbeiList.size(), 1u);
    EXPECT_EQ(CunD::BaoguoZhuangbeiList[0]->Pinzhi, ZEPinzhi::White);
    ASSERT_EQ(CunD::BaoguoYaoList.size(), 2u);
    EXPECT_EQ(CunD::BaoguoYaoList[0]->Count, 3);
    ASSERT_EQ(CunD::BaoguoMijiList.size(), 10u);  // nine fixed manuals and one White gift
    const int fixed[] = {269, 151, 163, 175, 187, 202, 218, 238, 150};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(CunD::BaoguoMijiList[i]->JinengZid, fixed[i]);
    EXPECT_EQ(CunD::BaoguoMijiList[9]->Jineng->Pinzhi, ZEPinzhi::White);
    // The starting value is the number of persons in the world, with the player already counted,
    // so it has to be set after he is filed.
    EXPECT_EQ(CunD::TiantiPH, CunD::RenDic.Count());
    EXPECT_EQ(CunD::MenpaiDic.Count(), 16);
    // the outposts: 0..16, the player in the garrison of his sect's, 12 unowned
    ASSERT_EQ(CunD::QYDic.Count(), 17);
    // The key and the Zid must agree, since outposts are looked up by key while the object carries
    // its own number.
    for (int i = 0; i < 17; ++i) EXPECT_EQ(CunD::QYDic.At(i)->Zid, i);
    // Outpost 16 follows the sect the player chose: it belongs to that sect, is governed by its
    // leader and has person 0 in its garrison.
    const DQYDian& baima = *CunD::QYDic.At(16);
    EXPECT_EQ(baima.Menpai, ZEMenpai::Qingcheng);
    EXPECT_EQ(baima.TaishouZid, CunD::MenpaiDic.At(ZEMenpai::Qingcheng)->Zhangmen);
    EXPECT_NE(std::find(baima.ChengyuanList.begin(), baima.ChengyuanList.end(), 0),
              baima.ChengyuanList.end());
    const DQYDian& zhuhai = *CunD::QYDic.At(12);
    EXPECT_EQ(zhuhai.Menpai, ZEMenpai::None);
    // 0 is the player's id as well, so a TaishouZid of 0 means "nobody" only together with the
    // sect None checked above.
    EXPECT_EQ(zhuhai.TaishouZid, 0);
    EXPECT_TRUE(zhuhai.ChengyuanList.empty());
    EXPECT_EQ(zhuhai.Shiqi, 1000);
    // the first save, and the stored settings
    EXPECT_TRUE(CunD::IsYouCundang());
    EXPECT_FALSE(engine::Prefs::HasKey("Xiaoer"));
    EXPECT_EQ(engine::Prefs::GetInt("EnterDie"), 0);
    EXPECT_FALSE(CunD::IsLunhuiDie);
    EXPECT_EQ(LinS::DD().NetName, "林秋白");
    EXPECT_EQ(Denglu::LHMax(), 3);
}

TEST_F(TitleTest, AFreshWorldWithContestPoints) {
    // The rows fit simple rules. Silver is 600 + 3 * qy and gold 100 + 2 * qy: 300 points give
    // 1500 and 700. Medicines are qy / 100 - 1, up to 10, so 800 gives 7 and 1500 stays at 10. The
    // memory cap is 3 + qy / 300 in whole numbers, up to 8: 800 gives 5, and 1800 gives 8 instead
    // of 9.
    struct Case {
        int qy, silver, gold, weaponQuality, medicines, cap;
    } cases[] = {{300, 1500, 700, 1, 2, 4},
                 {800, 3000, 1700, 6, 7, 5},
                 {1100, 3900, 2300, 6, 10, 6},
                 {1500, 5100, 3100, 6, 10, 8},
                 {1800, 6000, 3700, 6, 10, 8}};
    OpenTitle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qy);
        CunD::QYValue = c.qy;
        CreateWorld();
        EXPECT_EQ(CunD::PYinliang, c.silver);
        EXPECT_EQ(CunD::PJinyuan, c.gold);
        EXPECT_EQ(static_cast<int>(CunD::BaoguoZhuangbeiList.at(0)->Pinzhi), c.weaponQuality);
        // Two more entries than without contest points. The extra ones follow the two basic ones,
        // so index 2 is the first whose count depends on the points.
        ASSERT_EQ(CunD::BaoguoYaoList.size(), 4u);
        EXPECT_EQ(CunD::BaoguoYaoList[2]->Count, c.medicines);
        EXPECT_EQ(Denglu::LHMax(), c.cap);
        OpenTitle();
    }
}

TEST_F(TitleTest, ASecondNewGameStartsFromTheDatabaseValues) {
    OpenTitle();
    CreateWorld("林秋白");
    // Noted before the second game, as the reference for a list that would double if creation
    // added the skills to a sect object kept from the first.
    int sectSkills = static_cast<int>(CunD::MenpaiDic.At(ZEMenpai::Shaolin)->JinengList.size());
    int someone = CunD::MenpaiDic.At(ZEMenpai::Shaolin)->Zhangmen;
    int level = LinS::DD().PreRenDic.At(someone)->Level;
    // These changes go into the running world. If its objects were shared with the cache, they
    // would reach PreRenDic and from there the second game.
    CunD::RenDic.At(someone)->Level = 49;
    CunD::MenpaiDic.At(ZEMenpai::Shaolin)->Shengwang = 399;
    OpenTitle();
    CreateWorld("沈青禾");
    EXPECT_EQ(CunD::RenDic.At(0)->Name, "沈青禾");
    EXPECT_EQ(LinS::DD().PreRenDic.At(someone)->Level, level) << "the cache kept the database's value";
    EXPECT_NE(CunD::RenDic.At(someone)->Level, 49);
    EXPECT_NE(CunD::MenpaiDic.At(ZEMenpai::Shaolin)->Shengwang, 399);
    EXPECT_EQ(static_cast<int>(CunD::MenpaiDic.At(ZEMenpai::Shaolin)->JinengList.size()), sectSkills)
        << "sect skill lists are not appended twice";
    // Compares addresses, not contents: the live person must be a copy, or playing would alter the
    // cached one.
    EXPECT_NE(CunD::RenDic.At(someone).get(), LinS::DD().PreRenDic.At(someone).get());
}

TEST_F(TitleTest, NothingIsSavedWhileTheNewRolePanelHoldsAClearedWorld) {
    OpenTitle();
    CreateWorld("林秋白");
    std::string saved = FileBytes(CunD::kSaveFile);
    OpenTitle();
    Click("BtnDJNew");
    // Confirming over an existing save clears the world in memory while the file still holds the
    // player's game. From here on a save would replace that game with an emptied world.
    Click("BtnDJGoon");
    EXPECT_TRUE(Denglu::IsHoldingClearedWorld());
    CunD::Save();
    Click("BtnCJFanhui");
    // Leaving the panel does not bring the old world back, so saving must stay blocked here too.
    CunD::Save();
    EXPECT_EQ(FileBytes(CunD::kSaveFile), saved) << "the player's save is untouched";
    // the continue makes the loaded world the player's again
    Click("BtnDJLoad");
    EXPECT_FALSE(Denglu::IsHoldingClearedWorld());
}

TEST_F(TitleTest, TheSaveExistsPanelsContinueKeepsTheChoicesAndLeavesThePanelsAsTheyAre) {
    OpenTitle();
    CreateWorld("林秋白");
    ReopenTitle();
    // a fresh title has counted no contest points: its higher levels start locked
    CunD::QYValue = 2000;
    Click("BtnDJNew");
    ASSERT_TRUE(engine::UiDriver::IsShown("UIYiyouOB/YiyouOB"));
    Click("BtnYiyouJixu");
    EXPECT_TRUE(engine::UiDriver::IsShown("UINewRoleOB/NewRoleOB"));
    EXPECT_FALSE(engine::UiDriver::Click("ToggleNandu2").ok) << "not opened without the count";
    EXPECT_TRUE(engine::UiDriver::IsShown("UIYiyouOB/YiyouOB")) << "the warning waits behind the role";
    EXPECT_FALSE(engine::UiDriver::IsShown("XueFTX"));
    EXPECT_TRUE(Denglu::IsHoldingClearedWorld());
    Click("BtnCJFanhui");
    Click("BtnCloseYiyou");

    // the confirm resets the difficulty; the continue keeps what was chosen since
    Click("BtnDJNew");
    Click("BtnDJGoon");
    EXPECT_EQ(CunD::Nandu, 1);
    // This works because the confirm has counted the contest points, of which there are 2000. The
    // continue button did not, which is why ToggleNandu2 was still refused above.
    Toggle("ToggleNandu3", true);
    EXPECT_EQ(CunD::Nandu, 3);
    Click("BtnCJFanhui");
    Click("BtnDJNew");
    Click("BtnYiyouJixu");
    EXPECT_EQ(CunD::Nandu, 3);
    EXPECT_TRUE(engine::UiDriver::Find("ToggleNandu3")->GetComponent<engine::UiToggle>()->isOn());
    Click("BtnCJFanhui");
    Click("BtnCloseYiyou");
    Click("BtnDJNew");
    Click("BtnDJGoon");
    EXPECT_EQ(CunD::Nandu, 1);
    EXPECT_FALSE(engine::UiDriver::IsShown("UIYiyouOB/YiyouOB"));
}

TEST_F(TitleTest, TheHelpButtonsShowTheWaitersLinesOnWhatStandsBesideThem) {
    OpenTitle();
    // Returns the text of the first child that has one and skips children without text, so the
    // check does not depend on the layout around the lines.
    auto first = [&] {
        for (const auto& c : smf().XiaoerP->children())
            if (auto* t = c->GetComponent<engine::UiText>()) return t->text;
        return std::string();
    };
    Click("BtnDJLoadOpen");
    Click("BtnXiaoerLoad");
    Frames(1);
    EXPECT_TRUE(smf().XiaoerOB->activeSelf());
    EXPECT_EQ(first(), "最新江湖为最新游玩记录");
    Click("BtnCloseXiaoer");
    Click("BtnDJLoadClose");
    Click("BtnDJNew");
    struct Case {
        const char* button;
        const char* line;
    } cases[] = {{"BtnXiaoerRoleNandu", "争锋点达到一定数量开启难度。"},
                 {"BtnXiaoerTianfu", "通过“月剧情”获取。"}};
    for (const Case& c : cases) {
        Click(c.button);
        Frames(1);
        EXPECT_EQ(first(), c.line) << c.button;
        Click("BtnCloseXiaoer");
        EXPECT_FALSE(smf().XiaoerOB->activeSelf());
    }
}

// ---- Reincarnation ----

TEST_F(TitleTest, TheRestartReducesLevelsAndSects) {
    OpenTitle();
    CreateWorld("林秋白");
    // the life's first place scene refreshes every sect once (the HUD's first fill of the sect
    // ranking): the levels set below are those the sects have when the life ends
    ReopenTitle();
    CunD::JHTime = 300;
    auto& rens = CunD::RenDic;
    int ten = -1;
    // Takes the first ordinary person met. Person 0 is the player, and 203 and 204 are left out
    // since they do not follow the ordinary reduction: 203 ends at level 7 where this one ends at
    // 3.
    for (auto& [id, r] : rens)
        if (id > 0 && id != 203 && id != 204 && ten < 0) ten = id;
    rens.At(ten)->Level = 10;
    if (rens.ContainsKey(203)) rens.At(203)->Level = 40;
    // The reference is read again after the restart, so the test relies on the restart changing
    // the sect objects in place. Replacing them would leave these checks looking at old objects.
    DMenpai& shaolin = *CunD::MenpaiDic.At(ZEMenpai::Shaolin);
    shaolin.BaseLevel = 5;
    shaolin.Level = 20;
    shaolin.Shengwang = 100;
    shaolin.Tiekuang = 7;
    DMenpai& wudang = *CunD::MenpaiDic.At(ZEMenpai::Wudang);
    // Level equal to BaseLevel is the edge case where the kept share becomes zero: all 500 would
    // be lost, but 1 remains.
    wudang.Level = wudang.BaseLevel;
    wudang.Mucai = 500;
    DMenpai& emei = *CunD::MenpaiDic.At(ZEMenpai::Emei);
    // At level 0 no share can be computed by dividing by the level. This case has a rule of its
    // own and keeps a tenth: 50 becomes 5.
    emei.Level = 0;
    emei.BaseLevel = 0;
    emei.Shiwu = 50;
    CunD::IsLunhuiDie = true;
    ReopenTitle();
    Frames(2);
    EXPECT_EQ(rens.At(ten)->Level, 3);
    EXPECT_EQ(rens.At(ten)->Exp, 910);
    if (rens.ContainsKey(203)) {
        EXPECT_EQ(rens.At(203)->Level, 7);
        EXPECT_EQ(rens.At(203)->Exp, 4910);
    }
    // The level falls back to BaseLevel. The figures fit a kept share of (Level - BaseLevel) /
    // Level, using the old level: 15 / 20 leaves 75 of 100, and 7 * 15 / 20 = 5.25 is cut to 5.
    EXPECT_EQ(shaolin.Level, 5);
    EXPECT_EQ(shaolin.Shengwang, 75);
    EXPECT_EQ(shaolin.Tiekuang, 5);
    EXPECT_EQ(wudang.Mucai, 1);
    EXPECT_EQ(emei.Shiwu, 5);
    // Membership is stored on both sides, in the person and in the sect's id list, so both have to
    // be cleared; the count below covers the second.
    EXPECT_EQ(rens.At(0)->Menpai, ZEMenpai::None);
    EXPECT_EQ(std::count(CunD::MenpaiDic.At(ZEMenpai::Qingcheng)->RenZidList.begin(),
                         CunD::MenpaiDic.At(ZEMenpai::Qingcheng)->RenZidList.end(), 0),
              0);
    EXPECT_EQ(CunD::PYinliang, 600);
    EXPECT_TRUE(CunD::BaoguoMijiList.empty());
    EXPECT_EQ(CunD::LastScene, "CJXiangyang");
    EXPECT_TRUE(LinS::DD().IsFirstJXTiao);
    EXPECT_TRUE(engine::UiDriver::IsShown("LunhuiTOB"));
    EXPECT_TRUE(CunD::IsLunhuiDie) << "the mark stays until the next life is made";
    EXPECT_TRUE(Denglu::IsHoldingClearedWorld());
    EXPECT_EQ(Denglu::LunhuiJiangji(361), 11);
    // 2880 still belongs to the lower step and 2881 to the next, so the upper end of a step is
    // inclusive.
    EXPECT_EQ(Denglu::LunhuiJiangji(2880), 27);
    EXPECT_EQ(Denglu::LunhuiJiangji(2881), 30);
}

TEST_F(TitleTest, TheRestartHasTheHudFillItsPanelsAgainForTheNewLife) {
    OpenTitle();
    CreateWorld("林秋白");
    auto* hud = dynamic_cast<Xuanfu*>(smf().Xuanfu.get());
    ASSERT_TRUE(hud);
    CunD::IsLunhuiDie = true;
    ReopenTitle();  // the dead life's last scene fills the HUD's panels, then the restart runs
    Frames(2);
    EXPECT_FALSE(hud->IsChushiOK) << "the panels hold the dead life";
    Type("IPFName", "苏映雪");
    Type("IPFMPName", "烟雨阁");
    Toggle("ToggleMenpai3", true);
    Click("BtnXuantianfu");
    Toggle("TFX" + std::to_string(TalentOf(ZEPinzhi::Green)) + "/ToXuan", true);
    Click("BtnCloseTFX");
    // Switched off before the create button is pressed, because this test loads the first scene
    // itself and then waits for it.
    title().StartOpening = false;
    Click("BtnChuangjian");
    ASSERT_EQ(title().LastRefusal, "");
    smf().LoadScene(CunD::LastScene);
    // The wait ends as soon as loading is done and is limited to 300 frames, so a scene that never
    // finishes leads to a failed check and not to an endless loop.
    for (int i = 0; i < 300 && smf().IsLoadingScene(); ++i) Frames(1);
    Frames(2);
    EXPECT_TRUE(hud->IsChushiOK);
    auto* sheet = dynamic_cast<EUIRen*>(smf().EUIRen.get());
    ASSERT_TRUE(sheet && sheet->ShowRen);
    EXPECT_EQ(sheet->ShowRen->Name, "苏映雪") << "the person panel holds the new life's player";
}

TEST_F(TitleTest, MembersOfTheDissolvedPlayerSectAreLeftWithoutASect) {
    OpenTitle();
    CreateWorld();
    // Chosen from an existing sect, so that the member is a person who would be in the world
    // anyway and has to outlive the player's sect.
    int member = CunD::MenpaiDic.At(ZEMenpai::Huashan)->RenZidList.at(0);
    auto own = std::make_shared<DMenpai>();
    own->ZEMenpai = ZEMenpai::Player;
    // The ids and the person pointers are two lists over the same members and are filled in the
    // same order; the member's own Menpai is set as well, so all sides agree before the restart.
    own->RenZidList = {0, member};
    own->RenList = {CunD::RenDic.At(0), CunD::RenDic.At(member)};
    CunD::RenDic.At(member)->Menpai = ZEMenpai::Player;
    CunD::MenpaiDic.Set(ZEMenpai::Player, own);
    CunD::IsLunhuiDie = true;
    ReopenTitle();
    Frames(2);
    EXPECT_FALSE(CunD::MenpaiDic.ContainsKey(ZEMenpai::Player));
    EXPECT_EQ(CunD::RenDic.At(member)->Menpai, ZEMenpai::None);
    ASSERT_TRUE(CunD::RenDic.ContainsKey(member)) << "the members stay in the world";
}

TEST_F(TitleTest, MemoryPanelCapsAndTheNewLife) {
    OpenTitle();
    CreateWorld("林秋白");
    // No contest points give the lowest cap, 3, so the fourth remembered skill is the first that
    // cannot be taken.
    CunD::QYValue = 0;
    // four remembered skills of the last life, and one Orange skill of the dead player
    CunD::LHMijiList = {151, 163, 175, 187};
    CunD::IsLunhuiDie = true;
    ReopenTitle();
    Frames(2);
    Click("BtnLHConfirm");
    EXPECT_EQ(Read("TLHMax"), "3");
    for (int id : {151, 163, 175}) Click("LH" + std::to_string(id) + "/BtnMe");
    // A pick moves its row from LH to LHOK with the same number. The frame lets the lists settle
    // before the next row is looked up by name.
    Frames(1);
    Click("LH187/BtnMe");
    EXPECT_EQ(LastTold(), "目前最大记忆数（争锋点300一个）： 3");
    ASSERT_NE(engine::UiDriver::Find("LH187"), nullptr) << "nothing moves";
    Click("LHOK175/BtnMe");  // unpicking frees a place at once
    Frames(1);
    Click("LH187/BtnMe");
    Frames(1);
    Click("BtnLHConfirm2");
    // The order is that of picking: 175 leaves the list and 187 goes to the end.
    EXPECT_EQ(title().LHXuanOKList, (std::vector<int>{151, 163, 187}));
    // the new life: the remembered manuals are in the bag and in the first save
    Type("IPFName", "苏映雪");
    Type("IPFMPName", "烟雨阁");
    Toggle("ToggleMenpai3", true);
    // Creation refuses a role without a talent, so one has to be picked before the create button
    // can succeed.
    Click("BtnXuantianfu");
    Toggle("TFX" + std::to_string(TalentOf(ZEPinzhi::Green)) + "/ToXuan", true);
    Click("BtnCloseTFX");
    title().StartOpening = false;
    Click("BtnChuangjian");
    ASSERT_EQ(title().LastRefusal, "");
    EXPECT_FALSE(CunD::IsLunhuiDie);
    EXPECT_EQ(CunD::LHMijiList, (std::vector<int>{151, 163, 187}));
    // Emptied so that the numbers found after the load can only have come from the file.
    CunD::LHMijiList.clear();
    ASSERT_TRUE(CunD::Load());
    EXPECT_EQ(CunD::LHMijiList, (std::vector<int>{151, 163, 187})) << "the memories are in the first save";
    EXPECT_EQ(CunD::RenDic.At(0)->Name, "苏映雪");
    EXPECT_EQ(CunD::RenDic.At(0)->Menpai, ZEMenpai::Huashan);
    EXPECT_EQ(CunD::QYDic.Count(), 17);
}

TEST_F(TitleTest, AFreshRoleAfterLeavingTheRestartIsNotAReincarnation) {
    OpenTitle();
    CreateWorld();
    CunD::IsLunhuiDie = true;
    ReopenTitle();
    Frames(2);
    // Leaves the restart while the mark of the dead life is still set. The confirm that follows
    // has to clear it, or the new role would be treated as the next life.
    Click("BtnCJFanhui");
    Click("BtnDJNew");
    Click("BtnDJGoon");
    EXPECT_FALSE(CunD::IsLunhuiDie);
    EXPECT_FALSE(engine::UiDriver::IsShown("LunhuiTOB"));
    Type("IPFName", "韩松岚");
    Type("IPFMPName", "松风门");
    Click("BtnXuantianfu");
    Toggle("TFX" + std::to_string(TalentOf(ZEPinzhi::Green)) + "/ToXuan", true);
    Click("BtnCloseTFX");
    title().StartOpening = false;
    Click("BtnChuangjian");
    EXPECT_EQ(CunD::MenpaiDic.Count(), 16) << "the fresh branch rebuilt the sects";
    // No sect toggle is touched here, so the default Qingcheng applies, and outpost 16 must point
    // to the leader of the rebuilt sect.
    EXPECT_EQ(CunD::QYDic.At(16)->TaishouZid, CunD::MenpaiDic.At(ZEMenpai::Qingcheng)->Zhangmen);
}

// ---- Account panel ----

TEST_F(TitleTest, TheAccountPanelBuildsTheRequestAndStoresNoPassword) {
    OpenTitle();
    Click("BtnOpenDenglu");
    Click("BtnDenglu");
    EXPECT_EQ(Read("TNetHui"), "请输入账号和密码。");
    Click("BtnCloseNetHui");
    Type("IPFPassport", "xiake01");
    Type("IPFPassword", "mima-secret-42");
    Click("BtnDenglu");
    EXPECT_EQ(Read("TNetHui"), "网络服务暂未开放，请离线游戏。");
    EXPECT_EQ(NetWriter::LastRequestId, 1003);
    EXPECT_EQ(NetWriter::LastRequest.GetString("Passport"), "xiake01");
    // The request is built although the service answers that it is not open, so its contents can
    // be checked: the account name is in it and the password is not.
    EXPECT_FALSE(NetWriter::LastRequest.Has("Password"));
    std::string prefs = FileBytes(engine::Prefs::kFileName);
    // Finding the account name shows that the preferences were really written; without it, the
    // missing password below could simply mean an empty file.
    EXPECT_NE(prefs.find("xiake01"), std::string::npos);
    EXPECT_EQ(prefs.find("mima-secret-42"), std::string::npos);
    EXPECT_EQ(Read("IPFPassword"), "");
    // the next title fills the remembered account name only
    Denglu& again = ReopenTitle();
    EXPECT_EQ(again.IPFPassport->text(), "xiake01");
    EXPECT_EQ(again.IPFPassword->text(), "");
}
