// The HUD's panel stack, its hotkeys and buttons, the day-skip refusal window, and what the
// status bar and the tracker draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/Shijian.h"
#include "data/ZFun.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Ui.h"
#include "engine/UiDriver.h"
#include "scenes/Xuanfu.h"
#include "support/Concrete.h"
#include "support/WorldTest.h"

using engine::GameObject;
using engine::Key;
using engine::UiDriver;
using testsupport::WorldTest;

namespace {

class Hud : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld();
        Concrete<Xuanfu>(smf().Xuanfu)->MainSetOpen(true);  // as a place scene does when it wakes
        Frames(1);
    }
    Xuanfu& hud() { return *Concrete<Xuanfu>(smf().Xuanfu); }
    /// Presses a key for one frame and lets the HUD read it as the place scene or the overworld would.
    void Press(Key k, bool onOverworld = false) {
        engine::Input::FeedKey(k, true);
        Frames(1);
        hud().KeyDispatch(onOverworld);
        engine::Input::FeedKey(k, false);
        Frames(1);
    }
    GameObject* Front() {
        auto s = hud().StackPanels();
        return s.empty() ? nullptr : s.front();
    }
    bool MaskShown() { return hud().XFZheOB->activeSelf(); }
    int ToldCount(const std::string& text) {
        auto& log = smf().TishiLog;
        return static_cast<int>(
            std::count_if(log.begin(), log.end(), [&](const auto& l) { return l.text == text; }));
    }
};

// Every hosted panel is closed at home, or open in front or behind; never anywhere else.
::testing::AssertionResult StackHolds(Xuanfu& x, const std::vector<GameObject*>& panels,
                                      const std::vector<GameObject*>& expectFrontFirst) {
    auto stack = x.StackPanels();
    if (stack != expectFrontFirst)
        return ::testing::AssertionFailure() << "the stack is not the one expected";
    for (GameObject* p : panels) {
        bool open = std::find(stack.begin(), stack.end(), p) != stack.end();
        if (open && !p->activeSelf())
            return ::testing::AssertionFailure() << p->name() << " is open but hidden";
        if (!open && (p->activeSelf() || p->parent() != x.XFOriginParent.get()))
            return ::testing::AssertionFailure() << p->name() << " is closed but not at home";
    }
    if (x.XFQianParent->children().size() > 1) return ::testing::AssertionFailure() << "two panels in front";
    bool mask = x.XFZheOB->activeSelf();
    if (mask != !stack.empty())
        return ::testing::AssertionFailure() << "the mask is " << (mask ? "up" : "down");
    if (LinS::DD().IsCanMove != stack.empty())
        return ::testing::AssertionFailure() << "IsCanMove is " << LinS::DD().IsCanMove;
    return ::testing::AssertionSuccess();
}

TEST_F(Hud, ThreePanelsOpenAndCloseInStackOrder) {
    Xuanfu& x = hud();
    GameObject *a = x.UIXingnangOB.get(), *b = x.UIDuiyouOB.get(), *c = x.UIRenwuOB.get();
    std::vector<GameObject*> all{a, b, c};
    x.ShowXuanfu(a);
    x.ShowXuanfu(b);
    x.ShowXuanfu(c);
    EXPECT_TRUE(StackHolds(x, all, {c, b, a}));
    x.ShowXuanfu(a);  // a panel behind comes forward
    EXPECT_TRUE(StackHolds(x, all, {a, c, b}));
    x.ShowXuanfu(a);  // the one in front stays in front
    EXPECT_TRUE(StackHolds(x, all, {a, c, b}));
    x.CloseXFZhe();
    EXPECT_TRUE(StackHolds(x, all, {c, b}));
    x.CloseXFZhe();
    x.CloseXFZhe();
    EXPECT_TRUE(StackHolds(x, all, {}));
    LinS::DD().IsCanMove = false;
    LinS::DD().IsCanKuaijie = false;
    x.CloseXFZhe();  // closing an empty stack lets the player walk and use the keys
    EXPECT_TRUE(StackHolds(x, all, {}));
    EXPECT_TRUE(LinS::DD().IsCanKuaijie);
}

TEST_F(Hud, RandomOpenAndCloseSequencesKeepTheStackInvariant) {
    Xuanfu& x = hud();
    std::vector<GameObject*> panels{x.UIXingnangOB.get(), x.UIDuiyouOB.get(), x.UIRenwuOB.get(),
                                    x.UIBaiyituOB.get(),  x.YaoListOB.get(),  x.UIItemOB.get()};
    std::vector<GameObject*> model;  // front first
    std::mt19937 rng(14);
    for (int step = 0; step < 400; ++step) {
        if (rng() % 3 == 0) {
            x.CloseXFZhe();
            if (!model.empty()) model.erase(model.begin());
        } else {
            GameObject* p = panels[rng() % panels.size()];
            x.ShowXuanfu(p);
            model.erase(std::remove(model.begin(), model.end(), p), model.end());
            model.insert(model.begin(), p);
        }
        ASSERT_TRUE(StackHolds(x, panels, model)) << "after step " << step;
    }
}

TEST_F(Hud, OnlyTheFrontPanelTakesClicks) {
    Xuanfu& x = hud();
    x.ShowXuanfu(x.UIXingnangOB.get());
    x.ShowXuanfu(x.UIDuiyouOB.get());
    EXPECT_FALSE(UiDriver::Click("UIXingnangOB/BtnCloseXFZhe"));  // behind the mask
    EXPECT_TRUE(UiDriver::Click("UIDuiyouOB/BtnCloseXFZhe"));
    EXPECT_EQ(Front(), x.UIXingnangOB.get());
    EXPECT_TRUE(UiDriver::Click("UIXingnangOB/BtnCloseXFZhe"));
    EXPECT_FALSE(MaskShown());
    EXPECT_TRUE(LinS::DD().IsCanMove);
}

TEST_F(Hud, APanelThatHidesItselfIsClosedOnTheStack) {
    Xuanfu& x = hud();
    x.ShowXuanfu(x.UIXingnangOB.get());
    x.ShowXuanfu(x.JinengListBuyOB.get());
    ASSERT_TRUE(UiDriver::Click("UIJinengList/BtnClose"));  // the exchange's own close button
    EXPECT_EQ(Front(), x.UIXingnangOB.get());
    EXPECT_EQ(x.JinengListBuyOB->parent(), x.XFOriginParent.get());
    x.UIXingnangOB->SetActive(false);  // hidden behind the stack's back: closed at the next frame
    Frames(1);
    EXPECT_TRUE(x.StackPanels().empty());
    EXPECT_FALSE(MaskShown());
    EXPECT_TRUE(LinS::DD().IsCanMove);
}

TEST_F(Hud, TheArenaOpensOutsideTheStack) {
    Xuanfu& x = hud();
    x.ShowLeitai(std::vector<int>{0}, false);
    EXPECT_TRUE(x.UILeitaiOB->activeSelf());
    EXPECT_FALSE(MaskShown());  // the arena holds the player itself while it runs
    EXPECT_TRUE(x.StackPanels().empty());
}

TEST_F(Hud, UnbuiltPanelsSayTheyAreNotBuilt) {
    Xuanfu& x = hud();
    for (GameObject* p : {x.UIItemOB.get(), x.UISkillOB.get(), x.UIMenpaiOB.get(), x.UIXingnangOB.get(),
                          x.UIDuiyouOB.get(), x.UIBaiyituOB.get(), x.UIGonglueOB.get(), x.UIDFTopOB.get()}) {
        ASSERT_NE(p, nullptr);
        x.ShowXuanfu(p);
        auto title = UiDriver::ReadText(p->name() + "/TPanelTitle");
        auto line = UiDriver::ReadText(p->name() + "/TNotBuilt");
        ASSERT_TRUE(title && line) << p->name();
        EXPECT_NE(line->find("尚未建成"), std::string::npos);
        EXPECT_TRUE(UiDriver::Click(p->name() + "/BtnCloseXFZhe")) << p->name();
    }
    EXPECT_FALSE(MaskShown());
    x.BtnYunyue();  // the online board opens outside the stack and closes itself
    EXPECT_TRUE(x.YunyueOB->activeSelf());
    EXPECT_FALSE(MaskShown());
    EXPECT_TRUE(UiDriver::Click("YunyueOB/BtnCloseMe"));
    EXPECT_FALSE(x.YunyueOB->activeSelf());
}

TEST_F(Hud, EscapeClosesTheOnlineBoardBeforeAnythingElse) {
    Xuanfu& x = hud();
    GameObject* settings = smf().UISettingsOB.get();
    x.BtnYunyue();
    Press(Key::Escape);  // the board alone: it closes and the settings do not open
    EXPECT_FALSE(x.YunyueOB->activeSelf());
    EXPECT_FALSE(settings->activeSelf());

    x.BtnYunyue();
    x.ShowXuanfu(x.UIItemOB.get());  // a stack panel under the board
    Press(Key::Escape);
    EXPECT_FALSE(x.YunyueOB->activeSelf());
    EXPECT_TRUE(MaskShown());
    Press(Key::Escape);
    EXPECT_FALSE(MaskShown());

    x.BtnYunyue();
    smf().ShowSettings(false);  // the settings over the board go first
    Press(Key::Escape);
    EXPECT_FALSE(settings->activeSelf());
    EXPECT_TRUE(x.YunyueOB->activeSelf());
    Press(Key::Escape);
    EXPECT_FALSE(x.YunyueOB->activeSelf());
}

// ---- the day-skip refusal window ----

TEST_F(Hud, TheSkipButtonsShareATwoSecondRefusalWindowAndTheHotkeyIsNeverRefused) {
    Xuanfu& x = hud();
    int day = CunD::JHTime;
    x.BtnTiaoguoDay();
    EXPECT_EQ(CunD::JHTime, day + 1);
    Frames(2);
    x.BtnTiaoguoDay();  // within 2 s
    x.BtnZDDay(5);      // the same window
    EXPECT_EQ(CunD::JHTime, day + 1);
    EXPECT_EQ(ToldCount("大侠请慢点"), 2);
    x.KJTiaoguoDay();  // the hotkey skips at once, and leaves the window as it was
    x.KJTiaoguoDay();
    EXPECT_EQ(CunD::JHTime, day + 3);
    Frames(60);  // the 2 s have run out
    x.BtnZDDay(5);
    EXPECT_EQ(CunD::JHTime, day + 8);
    EXPECT_EQ(ToldCount("大侠请慢点"), 2);
    EXPECT_FLOAT_EQ(x._tiaoguoDayF, 2.0f);
    // H skips without touching the window
    Frames(60);
    float before = x._tiaoguoDayF;
    Press(Key::H);
    EXPECT_EQ(CunD::JHTime, day + 9);
    EXPECT_LE(x._tiaoguoDayF, before);
    x.BtnTiaoguoDay();
    EXPECT_EQ(CunD::JHTime, day + 10);
}

// ---- hotkeys ----

TEST_F(Hud, HotkeysOfAPlaceSceneAndOfTheOverworld) {
    Xuanfu& x = hud();
    struct Case {
        Key key;
        bool onOverworld;
        GameObject* opens;  ///< null: the key does nothing there
    } cases[] = {
        {Key::T, false, x.UIRenwuOB.get()},
        {Key::T, true, x.UIBaiyituOB.get()},
        {Key::B, false, x.UIRenOB.get()},
        {Key::B, true, x.UIXingnangOB.get()},
        {Key::C, false, x.UIRenOB.get()},
        {Key::C, true, x.UIRenOB.get()},
        {Key::L, false, x.UIMenpaiListOB.get()},
        {Key::L, true, nullptr},
        {Key::P, false, x.UIDuiyouOB.get()},
        {Key::P, true, x.UIDuiyouOB.get()},
        {Key::Y, true, nullptr},
    };
    for (const Case& c : cases) {
        Press(c.key, c.onOverworld);
        EXPECT_EQ(Front(), c.opens) << engine::KeyName(c.key) << (c.onOverworld ? " overworld" : " place");
        Press(c.key, c.onOverworld);  // the same key closes it again
        EXPECT_EQ(Front(), nullptr) << engine::KeyName(c.key);
    }
    int day = CunD::JHTime;
    Press(Key::H, true);  // no day skip on the overworld
    EXPECT_EQ(CunD::JHTime, day);
}

TEST_F(Hud, HotkeysWaitWhileTheWorldIsHeldOrTheKeysAreLocked) {
    Xuanfu& x = hud();
    LinS& dd = LinS::DD();
    dd.IsCanFight = false;
    int day = CunD::JHTime;
    Press(Key::T);
    Press(Key::H);
    EXPECT_EQ(Front(), nullptr);
    EXPECT_EQ(CunD::JHTime, day);
    dd.IsCanFight = true;
    dd.IsCanKuaijie = false;
    Press(Key::T);
    Press(Key::H);
    EXPECT_EQ(Front(), nullptr);
    EXPECT_EQ(CunD::JHTime, day);
    dd.IsCanKuaijie = true;
    CunD::JHTime = 100;  // chapter 1: no ladder
    Press(Key::Y);
    EXPECT_EQ(Front(), nullptr);
    CunD::JHTime = 600;
    Press(Key::Y);
    EXPECT_EQ(Front(), x.UITiantiOB.get());
}

TEST_F(Hud, APanelHotkeyClosesTheFrontPanelWhenItsPanelIsBehind) {
    Xuanfu& x = hud();
    Press(Key::C);
    x.BtnXingnang();
    ASSERT_EQ(Front(), x.UIXingnangOB.get());
    Press(Key::C);  // the sheet is behind: the bag in front closes
    EXPECT_EQ(Front(), x.UIRenOB.get());
    EXPECT_EQ(x.StackPanels().size(), 1u);
}

TEST_F(Hud, EscapeClosesTheFrontPanelThenTheSettingsThenOpensThem) {
    Xuanfu& x = hud();
    x.BtnXingnang();
    x.BtnDuiyou();
    Press(Key::Escape);
    EXPECT_EQ(Front(), x.UIXingnangOB.get());
    Press(Key::Escape);
    EXPECT_FALSE(MaskShown());
    Press(Key::Escape);
    EXPECT_TRUE(smf().UISettingsOB->activeSelf());
    Press(Key::Escape);
    EXPECT_FALSE(smf().UISettingsOB->activeSelf());
}

TEST_F(Hud, ButtonsOfTheBottomBar) {
    Xuanfu& x = hud();
    ASSERT_TRUE(UiDriver::Click("DownGuan"));
    EXPECT_FALSE(x.DownBtnPanelOB->activeSelf());
    EXPECT_FALSE(x.DownGuan->activeSelf());
    EXPECT_TRUE(x.DownKai->activeSelf());
    ASSERT_TRUE(UiDriver::Click("DownKai"));
    EXPECT_TRUE(x.DownBtnPanelOB->activeSelf());

    ASSERT_TRUE(UiDriver::Click("BtnRenwu"));
    EXPECT_EQ(Front(), x.UIRenwuOB.get());
    x.BtnRenwu();  // the task book's button toggles (behind the mask only its handler can be called)
    EXPECT_EQ(Front(), nullptr);
    ASSERT_TRUE(UiDriver::Click("BtnBaiyitu"));
    EXPECT_EQ(engine::Prefs::GetInt("BytDw"), 1);
    EXPECT_EQ(Front(), x.UIBaiyituOB.get());
    EXPECT_FALSE(UiDriver::Click("BtnZDOpen"));  // the HUD behind the mask takes no clicks
    x.CloseXFZhe();

    int day = CunD::JHTime;
    ASSERT_TRUE(UiDriver::Click("BtnZDOpen"));
    EXPECT_TRUE(x.ZhudianOB->activeSelf());
    ASSERT_TRUE(UiDriver::Click("BtnZDDay10"));
    EXPECT_EQ(CunD::JHTime, day + 10);
    EXPECT_TRUE(x.ZhudianOB->activeSelf());  // the panel stays for another skip

    CunD::JHTime = 100;
    x.RefreshMain();
    EXPECT_FALSE(UiDriver::Click("BtnTianti"));  // the ladder opens from chapter 3
}

// ---- what the status bar and the tracker draw ----

TEST_F(Hud, TheStatusBarDrawsThePlayerAndABarOfNoMaximumStaysEmpty) {
    DRen& p = player();
    p.HP = 250;
    p.HPUP = 1000;
    p.Neili = 40;
    p.NeiliUP = 0;  // no maximum: the bar is empty, not divided by zero
    CunD::PYinliang = 1234;
    hud().RefreshMain();
    EXPECT_FLOAT_EQ(hud().HpBar, 0.25f);
    EXPECT_FLOAT_EQ(hud().MpBar, 0.0f);
    EXPECT_FALSE(std::isnan(hud().MpBar));
    EXPECT_EQ(UiDriver::ReadText("StatusBar/THP"), "250/1000");
    EXPECT_EQ(UiDriver::ReadText("StatusBar/TYinliang"), "1234");
    EXPECT_FALSE(UiDriver::IsShown("StatusBar/MpBar/Fill"));
    hud().KJTiaoguoDay();
    EXPECT_EQ(UiDriver::ReadText("StatusBar/TTime"), ZFun::GO().GetTimeString());
}

TEST_F(Hud, TheTrackerDrawsItsLinesAndItsChapterAndOpensTheTaskBook) {
    LinS& dd = LinS::DD();
    dd.PreZhuShijianDic.Clear();
    dd.PreYibanShijianDic.Clear();
    auto sj = std::make_shared<Shijian>();
    sj->Zid = 101;
    sj->TimeI = 1;
    sj->TJieshu = 30;
    sj->Miaoshu = "一二三四五六七八九十一二三四";
    dd.PreZhuShijianDic.Set(101, sj);
    dd.QingbaoToMenpai = ZEMenpai::None;
    dd.YunbiaoToMenpai = ZEMenpai::None;
    dd.QYZid = 0;
    CunD::JHTime = 5;
    hud().ReAndShowXuanfu();
    EXPECT_EQ(UiDriver::ReadText("TXFZhangjie"), "第一章  拜师学艺");
    EXPECT_EQ(UiDriver::ReadText("XFZhuOB/TXFZhu"), "一二三四五六七八九十一二...");
    EXPECT_EQ(UiDriver::ReadText("XFZhuOB/TXFZhuShengyu"), "25天");
    EXPECT_TRUE(UiDriver::IsShown("XFZhuOB"));
    EXPECT_FALSE(UiDriver::IsShown("XFYibanOB"));
    ASSERT_TRUE(UiDriver::Click("XFKaiOB"));  // fold
    EXPECT_FALSE(UiDriver::IsShown("XFZhuOB"));
    EXPECT_TRUE(UiDriver::IsShown("XFGuanOB"));
    ASSERT_TRUE(UiDriver::Click("XFGuanOB"));
    ASSERT_TRUE(UiDriver::Click("XFZhuOB"));
    EXPECT_EQ(Front(), hud().UIRenwuOB.get());
    EXPECT_FALSE(UiDriver::IsShown("TXFZhangjie"));  // the tracker waits behind the panels
    hud().CloseXFZhe();
    dd.PreZhuShijianDic.Clear();
    hud().ReAndShowXuanfu();
    EXPECT_FALSE(UiDriver::IsShown("XFAllOB"));
    EXPECT_TRUE(UiDriver::IsShown("TXFZhangjie"));  // the chapter shows with nothing ahead
}

TEST_F(Hud, TheDeveloperToolsAreNotInAPlayersGame) {
    EXPECT_FALSE(SceneMangerFun::IsDeveloper);
    EXPECT_EQ(UiDriver::Find("UIDeveloper"), nullptr);
    EXPECT_TRUE(engine::UiLabels::Current().empty());
}

}  // namespace
