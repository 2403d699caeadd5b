// The HUD's small services: the medicine shop (prices, money, a full medicine bag), the naming of
// the childhood companion, and the tavern waiter's tip pages.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/CunD.h"
#include "data/LinS.h"
#include "engine/Prefs.h"
#include "engine/Sound.h"
#include "engine/Ui.h"
#include "engine/UiDriver.h"
#include "scenes/OnXiaoerBtn.h"
#include "scenes/SceneMangerFun.h"
#include "scenes/Xuanfu.h"
#include "support/Concrete.h"
#include "support/WorldTest.h"

using engine::UiDriver;
using testsupport::WorldTest;

namespace {

// Sets up a shop world with two known medicines and an empty bag. Companion below builds on it for
// the same started world and HUD.
class Shop : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld();
        Concrete<Xuanfu>(smf().Xuanfu)->MainSetOpen(true);  // as a place scene does when it wakes
        Frames(1);
        // Medicine 1 is the one the tests buy with silver, five pills at a time, and medicine 5
        // the one they buy with gold, singly. The bag is emptied afterwards so that counts start
        // from 0.
        Yao(1, "金疮药", ZEPinzhi::White);
        Yao(5, "九转丹", ZEPinzhi::Orange);
        CunD::BaoguoYaoList.clear();
    }
    Xuanfu& hud() { return *Concrete<Xuanfu>(smf().Xuanfu); }
    // Puts a medicine into the dictionary of definitions, not into the bag; a test that needs it
    // in the bag adds it there itself.
    void Yao(int zid, const std::string& name, ZEPinzhi pz) {
        auto y = std::make_shared<DYao>();
        y->Zid = zid;
        y->Name = name;
        y->Pinzhi = pz;
        LinS::DD().PreYaoDic.Set(zid, y);
    }
    /// A medicine bag of `kinds` other kinds, one pill each.
    void FillBag(int kinds) {
        // Ids from 1000 up cannot meet medicines 1 and 5, so each pill is a kind of its own and
        // the list grows by exactly `kinds`.
        for (int i = 0; i < kinds; ++i) {
            auto y = std::make_shared<DYao>();
            y->Zid = 1000 + i;
            CunD::BaoguoYaoList.push_back(y);
        }
    }
    // Reads the first entry with this id and skips null ones; a medicine not in the bag counts as
    // 0.
    int Pills(int zid) {
        for (auto& y : CunD::BaoguoYaoList)
            if (y && y->Zid == zid) return y->Count;
        return 0;
    }
};

TEST_F(Shop, SilverBuysFivePillsAndGoldOneAtAPriceEqualToTheMoneyHeld) {
    CunD::PYinliang = 100;
    hud().JieshouOneYao(1, 100, true);
    EXPECT_EQ(CunD::PYinliang, 0);
    EXPECT_EQ(Pills(1), 5);
    EXPECT_TRUE(JLTold("购得金疮药五枚"));
    // No frame runs between the purchase and this check, so the bar has to show the new amount at
    // once.
    EXPECT_EQ(UiDriver::ReadText("StatusBar/TYinliang"), "0");

    // One gold below the price is refused with nothing changed; exactly 500 then buys and leaves
    // 0.
    CunD::PJinyuan = 499;
    hud().JieshouOneYao(5, 500, false);
    EXPECT_TRUE(Told("你的元宝不足了。"));
    EXPECT_EQ(CunD::PJinyuan, 499);
    EXPECT_EQ(Pills(5), 0);
    CunD::PJinyuan = 500;
    hud().JieshouOneYao(5, 500, false);
    EXPECT_EQ(CunD::PJinyuan, 0);
    EXPECT_EQ(Pills(5), 1);
    EXPECT_TRUE(JLTold("购得一枚九转丹"));

    CunD::PYinliang = 99;
    hud().JieshouOneYao(1, 100, true);
    EXPECT_TRUE(Told("你的银两不足了。"));
    EXPECT_EQ(CunD::PYinliang, 99);
}

TEST_F(Shop, AFullMedicineBagIsRefusedBeforeAnythingIsPaid) {
    // The limit depends on the purchase. At 39 kinds a new medicine still sells for gold but not
    // for silver, which needs 38 or fewer here; at 40 neither sells. A medicine already held can
    // be bought with silver at 39, as it is no new kind.
    struct Case {
        int kinds;        ///< other kinds in the bag
        bool held;        ///< the bag holds the medicine bought already
        bool isYinliang;  ///< five pills for silver, else one for gold
        bool bought;
    } cases[] = {
        {40, false, true, false}, {39, true, true, true},  {39, false, true, false},
        {39, false, false, true}, {38, false, true, true}, {40, false, false, false},
    };
    for (const Case& c : cases) {
        CunD::BaoguoYaoList.clear();
        // A held row counts the medicine itself among its kinds: 39 held means 38 fillers plus the
        // one added below.
        FillBag(c.held ? c.kinds - 1 : c.kinds);
        int zid = c.isYinliang ? 1 : 5;
        if (c.held) {
            // A copy, so that pills added to the bag's entry do not change the count in the shared
            // definition.
            auto y = std::make_shared<DYao>(*LinS::DD().PreYaoDic.At(zid));
            CunD::BaoguoYaoList.push_back(y);
        }
        int before = Pills(zid);
        // Both purses hold twice the price, so a refusal can only come from the bag.
        CunD::PYinliang = CunD::PJinyuan = 1000;
        // The log keeps growing over the rounds, so a gain shows as one entry more than before.
        size_t gains = smf().JLTishiLog.size();
        hud().JieshouOneYao(zid, 500, c.isYinliang);
        // A reference to the purse this row pays from, so the checks below read its amount after
        // the purchase.
        int& money = c.isYinliang ? CunD::PYinliang : CunD::PJinyuan;
        std::string what =
            std::to_string(c.kinds) + (c.held ? " held " : " new ") + (c.isYinliang ? "silver" : "gold");
        if (c.bought) {
            EXPECT_EQ(money, 500) << what;
            EXPECT_EQ(Pills(zid), before + (c.isYinliang ? 5 : 1)) << what;
            EXPECT_EQ(smf().JLTishiLog.size(), gains + 1) << what;
        } else {
            EXPECT_EQ(money, 1000) << what;  // nothing paid for pills not given
            EXPECT_EQ(Pills(zid), before) << what;
            EXPECT_EQ(smf().JLTishiLog.size(), gains) << what;  // nor announced
            EXPECT_TRUE(Told("你的行囊里药品已满，装不下了。")) << what;
        }
    }
}

TEST_F(Shop, TheShopListsItsMedicinesAndBuysFromARow) {
    hud().ShowYaoList();
    EXPECT_TRUE(UiDriver::IsShown("YaoListOB"));
    EXPECT_EQ(UiDriver::ReadText("YaoListOB/YaoList/Content/Yao1/TName"), "金疮药");
    EXPECT_EQ(UiDriver::ReadText("Yao5/TJiazhi"), "500 元宝 一枚");
    // The row charges its own price of 100: 300 - 100 = 200.
    CunD::PYinliang = 300;
    ASSERT_TRUE(UiDriver::Click("Yao1/BtnBuy"));
    EXPECT_EQ(CunD::PYinliang, 200);
    ASSERT_TRUE(UiDriver::Click("Yao1/BtnShow"));  // the item panel in front, the shop behind
    EXPECT_EQ(hud().StackPanels().front(), hud().UIItemOB.get());
    EXPECT_EQ(UiDriver::ReadText("UIItemOB/TShown"), "金疮药");
}

// ---- the childhood companion ----

class Companion : public Shop {
  protected:
    // The people and the cleared flag have to be in place before the panel is asked for, since
    // ShowErHuoban() opens nothing once IsErHuobanOK is set. Button 0 stands for person 203 and
    // button 1 for 204.
    void SetUp() override {
        Shop::SetUp();
        AddRen(203, "大哥");
        AddRen(204, "小妹");
        CunD::IsErHuobanOK = false;
        CunD::PDuiyouZidList.clear();
        hud().ShowErHuoban();
    }
    // Sets the field directly; the first test also types through UiDriver, as a player would.
    void Name(const std::string& name) { hud().ErIPF->setText(name); }
};

TEST_F(Companion, NamesOfTwoToEightCharactersPass) {
    ASSERT_TRUE(UiDriver::IsShown("ErHuobanOB"));
    // Length is counted in characters, not bytes: this one character takes three bytes in UTF-8
    // and is still too short. The nine characters below are one over the upper limit.
    Name("林");
    hud().BtnChooseHuoban(0);
    EXPECT_TRUE(Told("名字需要输入两字以上"));
    Name("一二三四五六七八九");
    hud().BtnChooseHuoban(0);
    EXPECT_TRUE(Told("名字限制八字以内"));
    EXPECT_FALSE(CunD::IsErHuobanOK);
    EXPECT_TRUE(UiDriver::IsShown("ErHuobanOB"));  // open for another try
    EXPECT_EQ(std::string(CunD::RenDic.At(203)->Name), "大哥");

    // Two characters, the shortest name that passes.
    ASSERT_TRUE(UiDriver::Type("ErIPF", "林风"));
    ASSERT_TRUE(UiDriver::Click("BtnHuoban1"));
    EXPECT_EQ(std::string(CunD::RenDic.At(204)->Name), "林风");
    EXPECT_EQ(CunD::PYouhaoDic.At(204), 220);
    EXPECT_EQ(CunD::PDuiyouZidList, std::vector<int>{204});
    EXPECT_TRUE(Told("儿时小妹林风加入队伍！"));
    EXPECT_TRUE(CunD::IsErHuobanOK);
    EXPECT_FALSE(UiDriver::IsShown("ErHuobanOB"));
    hud().ShowErHuoban();  // once in a life
    EXPECT_FALSE(UiDriver::IsShown("ErHuobanOB"));
}

TEST_F(Companion, TheFourthPlaceOfAFullPartyGoesToTheCompanion) {
    // With five members the party is full, so 203 takes the place of 14 at index 3, and 15 behind
    // it stays.
    CunD::PDuiyouZidList = {11, 12, 13, 14, 15};
    Name("阿牛");
    hud().BtnChooseHuoban(0);
    EXPECT_EQ(CunD::PDuiyouZidList, (std::vector<int>{11, 12, 13, 203, 15}));
}

TEST_F(Companion, ACompanionAlreadyInThePartyIsRenamedInHisPlace) {
    // Person 203 is already second: the party must keep its length and order, with no second entry
    // for him.
    CunD::PDuiyouZidList = {11, 203};
    Name("阿牛");
    hud().BtnChooseHuoban(0);
    EXPECT_EQ(CunD::PDuiyouZidList, (std::vector<int>{11, 203}));
    EXPECT_EQ(std::string(CunD::RenDic.At(203)->Name), "阿牛");
    EXPECT_EQ(CunD::PYouhaoDic.At(203), 220);
}

TEST_F(Companion, AButtonOtherThanTheTwoOfferedDoesNotSpendTheChoice) {
    // The name is valid, so only the button id can be the reason for the refusals. The choice with
    // button 0 at the end shows that the chance was still there.
    Name("阿牛");
    for (int id : {-1, 2, 7}) hud().BtnChooseHuoban(id);
    EXPECT_FALSE(CunD::IsErHuobanOK);
    EXPECT_TRUE(UiDriver::IsShown("ErHuobanOB"));
    EXPECT_TRUE(CunD::PDuiyouZidList.empty());
    hud().BtnChooseHuoban(0);
    EXPECT_TRUE(CunD::IsErHuobanOK);
}

// ---- the tavern waiter ----

TEST_F(Shop, TheWaitersPages) {
    Xuanfu& x = hud();
    // The order matters: each case starts from what the one before left. Id 99 shows page 3 and
    // stores 99, then id 0 puts 2 back; id 5 must close the page that id 0 opened and leave the
    // stored 2.
    struct Case {
        int id;
        bool shown;
        int page;    ///< the page shown
        int stored;  ///< "Xiaoer" afterwards
    } cases[] = {{1, true, 1, 2}, {99, true, 3, 99}, {0, true, 0, 2}, {5, false, -1, 2}, {-1, false, -1, 2}};
    for (const Case& c : cases) {
        x.ShowXiaoer(c.id);
        EXPECT_EQ(x.XiaoerOB->activeSelf(), c.shown) << c.id;
        if (c.shown) {
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(x.XiaoerL[static_cast<size_t>(i)]->activeSelf(), i == c.page) << c.id;
        }
        EXPECT_EQ(engine::Prefs::GetInt("Xiaoer"), c.stored) << c.id;
    }
    // The click closes page 2 and stores 99, the value that leads to page 3 in the cases above.
    x.ShowXiaoer(2);
    EXPECT_EQ(x.NowXiaoerid, 2);
    ASSERT_TRUE(UiDriver::Click("BtnXiaoer"));
    EXPECT_FALSE(x.XiaoerOB->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("Xiaoer"), 99);
}

TEST_F(Shop, AHelpButtonShowsTheHubsLinesOnItsTopic) {
    SceneMangerFun& hub = smf();
    // Collects the texts anew at each call, from the active children only, so it gives what the
    // popup shows at that moment.
    auto rows = [&] {
        std::vector<std::string> texts;
        for (const auto& c : hub.XiaoerP->children())
            if (auto* t = c->GetComponent<engine::UiText>(); t && c->activeSelf()) texts.push_back(t->text);
        return texts;
    };
    // the status bar's button beside the difficulty
    engine::Sound::ClearRecord();
    ASSERT_TRUE(UiDriver::Click("StatusBar/BtnXiaoerNandu"));
    EXPECT_TRUE(hub.XiaoerOB->activeSelf());
    EXPECT_EQ(rows(), SceneMangerFun::XiaoerLines(1));
    EXPECT_EQ(rows().front(), "争锋点达到一定数量开启难度。");
    // Exactly one, because the record was cleared just before the click.
    EXPECT_EQ(engine::Sound::CountPlayed("Button2"), 1);
    // a topic of six lines shows five; one without lines shows the popup empty; a button of any
    // screen finds the hub by itself
    struct Case {
        int id;
        size_t lines;
    } cases[] = {{6, 4}, {5, 5}, {0, 0}, {42, 0}};
    for (const Case& c : cases) {
        OnXiaoerBtn* b = OnXiaoerBtn::Make("BtnHelp" + std::to_string(c.id), hud().MainOB.get(),
                                           engine::ui::Place::At({0.5f, 0.5f}, {}, {48, 48}), c.id);
        Frames(1);
        // The test never assigns SMF, so a set pointer here is the button's own doing.
        ASSERT_TRUE(b->SMF) << c.id;
        // Closed first, so that finding the popup open below proves that BtnMe() opened it, not
        // the round before.
        hub.BtnCloseXiaoer();
        b->BtnMe();
        Frames(1);  // the rows of the topic before go at the end of the frame
        EXPECT_TRUE(hub.XiaoerOB->activeSelf()) << c.id;
        EXPECT_EQ(rows().size(), c.lines) << c.id;
        engine::GameObject::Destroy(b->gameObject());
    }
    // The last round left the popup open, so the close button is there to click.
    ASSERT_TRUE(UiDriver::Click("BtnCloseXiaoer"));
    EXPECT_FALSE(hub.XiaoerOB->activeSelf());
}

}  // namespace
