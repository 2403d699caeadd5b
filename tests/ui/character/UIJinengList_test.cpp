// The sect skill exchange: rows priced in sect contribution; an exchange pays and hands over the
// skill's manual, and is refused for too little contribution, a skill already known or a full
// manual bag (nothing paid then).
#include "ui/character/UIJinengList.h"

#include <gtest/gtest.h>

#include "data/ZFun.h"
#include "engine/Ui.h"
#include "engine/UiDriver.h"
#include "scenes/Xuanfu.h"
#include "support/Concrete.h"
#include "support/WorldTest.h"
#include "ui/character/EUIRen.h"

using testsupport::WorldTest;

namespace {

// Opens the exchange with three skills of one sect before each test. Rows and offer share one
// order, so index 0 is skill 501 in both.
class UIJinengListTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The skills go into the database as the world starts, before SCJieng makes records from
        // their ids.
        StartWorld(R"(
            INSERT INTO Jineng (Zid, Menpai, Name, Type, Pinzhi, Zhaoshi) VALUES
                (501, 'Wudang', '太极拳', 'Quan', 'Purple', 'Gang'), (502, 'Wudang', '梯云纵', 'Qinggong', 'White', 'Gang'),
                (503, 'Wudang', '两仪剑', 'Jian', 'Red', 'Gang');
        )");
        offer = {ZFun::GO().SCJieng(501, 1), ZFun::GO().SCJieng(502, 1), ZFun::GO().SCJieng(503, 1)};
        Concrete<Xuanfu>(smf().Xuanfu)->ShowJinengListBuy(offer);
    }
    UIJinengList& panel() {
        return *Concrete<Xuanfu>(smf().Xuanfu)->JinengListBuyOB->GetComponent<UIJinengList>();
    }
    // Kept so that the tests can compare the rows' names, and the record inside a bought manual,
    // with what was offered.
    std::vector<Sp<DJineng>> offer;
};

TEST_F(UIJinengListTest, RowsShowEachSkillWithItsPrice) {
    EXPECT_TRUE(engine::UiDriver::IsShown("UIJinengList"));
    auto rows = panel().ListParent->children();
    ASSERT_EQ(rows.size(), 3u);
    // The lightness skill shows the factor at work: 100 x 1.2 gives 120. The other two have no
    // such factor.
    int prices[] = {2000, 120, 20000};  // Purple; White lightness x 1.2; Red
    for (size_t i = 0; i < 3; ++i) {
        // The price is checked twice, as the number the row holds and below as the text it shows.
        EXPECT_EQ(rows[i]->GetComponent<OneSkillGet>()->MeJiazhi, prices[i]);
        EXPECT_EQ(rows[i]->FindChild("TName")->GetComponent<engine::UiText>()->text, offer[i]->Name);
        EXPECT_EQ(rows[i]->FindChild("TNum")->GetComponent<engine::UiText>()->text,
                  std::to_string(prices[i]));
    }
    EXPECT_EQ(panel().TMengong->GetComponent<engine::UiText>()->text,
              "门贡：" + std::to_string(CunD::PMengong));
}

TEST_F(UIJinengListTest, AnExchangeWithExactlyThePriceLeavesNothingAndGivesTheManual) {
    // Exactly the price of the first row, so a balance equal to the price must be enough.
    CunD::PMengong = 2000;
    auto row = panel().ListParent->children()[0];
    ASSERT_TRUE(engine::UiDriver::Click(row->Path() + "/BtnBuy"));
    EXPECT_EQ(CunD::PMengong, 0);
    ASSERT_EQ(CunD::BaoguoMijiList.size(), 1u);
    EXPECT_EQ(CunD::BaoguoMijiList[0]->JinengZid, 501);
    // This compares pointers: the manual must not share its record with the offer, or a change to
    // one would show in the other.
    EXPECT_NE(CunD::BaoguoMijiList[0]->Jineng, offer[0]) << "the manual holds a skill record of its own";
    EXPECT_TRUE(Told("换取太极拳消耗门贡2000"));
    EXPECT_EQ(panel().TMengong->GetComponent<engine::UiText>()->text, "门贡：0");

    // the same manual again, while its skill is not learnt
    CunD::PMengong = 2500;
    // The same row is pressed again, so it must survive the first exchange. A manual of this skill
    // in the bag is no reason to refuse; 2500 - 2000 leaves 500.
    ASSERT_TRUE(engine::UiDriver::Click(row->Path() + "/BtnBuy"));
    EXPECT_EQ(CunD::PMengong, 500);
    EXPECT_EQ(CunD::BaoguoMijiList.size(), 2u);
}

TEST_F(UIJinengListTest, RefusalsChangeNothing) {
    // Each case has just one reason to refuse. The first is one short of the price of 2000, and
    // the others have 5000, so contribution can't be what stops them.
    struct Case {
        const char* what;
        int mengong;
        bool knows, bagFull;
        const char* notice;
    } cases[] = {{"too little", 1999, false, false, "你的门贡不足以换取太极拳"},
                 {"known", 5000, true, false, "你已学会此项武学太极拳"},
                 {"bag full", 5000, false, true, "你的秘籍已满，无法换取太极拳"}};
    for (const auto& c : cases) {
        CunD::PMengong = c.mengong;
        // Skills left from the case before would otherwise count as known here.
        player().AllJinengList.clear();
        // This record comes from its own SCJieng call, with 3 where the offer has 1, so the match
        // has to be on the skill and not on the record.
        if (c.knows) player().AllJinengList.push_back(ZFun::GO().SCJieng(501, 3));
        CunD::BaoguoMijiList.clear();
        // The bag is filled with manuals of another skill, 502, so that only the lack of room can
        // cause the refusal.
        if (c.bagFull)
            while (CunD::BaoguoMijiList.size() < EUIRen::kBaoguoMax)
                CunD::BaoguoMijiList.push_back(ZFun::GO().SCMiji(502));
        // Taken after the filling: 0 in the first two cases and kBaoguoMax in the third.
        size_t held = CunD::BaoguoMijiList.size();
        // Emptied so that Told finds only notices given by the click below.
        smf().TishiLog.clear();
        auto row = panel().ListParent->children()[0];
        ASSERT_TRUE(engine::UiDriver::Click(row->Path() + "/BtnBuy")) << c.what;
        EXPECT_EQ(CunD::PMengong, c.mengong) << c.what;
        EXPECT_EQ(CunD::BaoguoMijiList.size(), held) << c.what;
        EXPECT_TRUE(Told(c.notice)) << c.what;
    }
}

}  // namespace
