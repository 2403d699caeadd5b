// The ladder's monthly re-ranking: every person's power stored, the person table itself put in
// that order, the ladder list without the player and the two companions, the player's place
// brought back inside it; and the rows rebuilt when the panel is next shown.
#include "competitions/UITianti.h"

#include <gtest/gtest.h>

#include "data/ZFun.h"
#include "engine/Prefs.h"
#include "engine/Ui.h"
#include "support/WorldTest.h"

using testsupport::WorldTest;

namespace {

class UITiantiTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        StartWorld();
        // filed weakest first; 203 and 204 are the companions, never on the ladder
        int gongs[][2] = {{301, 10}, {203, 300}, {302, 200}, {204, 50}, {303, 200}, {304, 400}};
        for (auto [id, gong] : gongs) AddRen(id, "人" + std::to_string(id)).Gong = gong;
        player().Gong = 100;
    }
    UITianti& ladder() { return *smf().UITianti; }
    static std::vector<int> Keys() {
        std::vector<int> k;
        for (const auto& [id, r] : CunD::RenDic) k.push_back(id);
        return k;
    }
};

TEST_F(UITiantiTest, RePaimingOrdersThePersonTableAndTheLadderByPower) {
    ladder().RePaiming();
    for (const auto& [id, r] : CunD::RenDic) EXPECT_EQ(r->Zhanli, ZFun::GO().JSRenZhanli(*r)) << id;
    // 302 and 303 are equally strong: they keep the order they had
    std::vector<int> byPower = Keys();
    for (size_t i = 1; i < byPower.size(); ++i)
        EXPECT_GE(CunD::RenDic.At(byPower[i - 1])->Zhanli, CunD::RenDic.At(byPower[i])->Zhanli);
    auto at = [&](int id) { return std::find(byPower.begin(), byPower.end(), id) - byPower.begin(); };
    EXPECT_LT(at(302), at(303));
    EXPECT_EQ(byPower.front(), 304);
    EXPECT_EQ(byPower.back(), 301);
    std::vector<int> expected;
    for (int id : byPower)
        if (id != 0 && id != 203 && id != 204) expected.push_back(id);
    EXPECT_EQ(CunD::TiantiDL, expected);
}

TEST_F(UITiantiTest, APlaceOutsideTheListBecomesItsSizeOnTheLadderInUse) {
    struct Case {
        bool zhen;
        int place, after;
    } cases[] = {{false, -1, 4}, {false, 9, 4}, {false, 4, 4}, {false, 2, 2}, {true, -1, 4}, {true, 3, 3}};
    for (auto c : cases) {
        if (c.zhen)
            engine::Prefs::SetInt("TiantiIsZhen", 1);
        else
            engine::Prefs::DeleteKey("TiantiIsZhen");
        CunD::TiantiPH = CunD::TiantiPHZhen = c.place;
        ladder().RePaiming();
        EXPECT_EQ(c.zhen ? CunD::TiantiPHZhen : CunD::TiantiPH, c.after)
            << c.place << (c.zhen ? " true" : "");
        EXPECT_EQ(c.zhen ? CunD::TiantiPH : CunD::TiantiPHZhen, c.place) << "the other ladder's place stays";
    }
}

TEST_F(UITiantiTest, TheRowsAreRebuiltWhenShownAfterTheMonthlyReset) {
    auto show = [&] {
        ladder().gameObject()->SetActive(true);
        ladder().gameObject()->SetActive(false);
    };
    auto names = [&](engine::GameObject* parent) {
        std::vector<int> ids;
        for (auto& c : parent->children())
            if (!c->IsDestroyed()) ids.push_back(c->GetComponent<OneTianti>()->RenZid);
        return ids;
    };
    show();
    EXPECT_TRUE(ladder().GuanTiantiOB->activeSelf()) << "no ladder yet: the closed view";
    CunD::TiantiPH = -1;
    ladder().RePaiming();
    show();
    EXPECT_FALSE(ladder().GuanTiantiOB->activeSelf());
    EXPECT_EQ(names(ladder().Qian5Parent.get()), CunD::TiantiDL);
    EXPECT_EQ(names(ladder().PQianParent.get()), (std::vector<int>{CunD::TiantiDL[0], CunD::TiantiDL[1],
                                                                   CunD::TiantiDL[2], CunD::TiantiDL[3], 0}));

    // the monthly reset: the player has climbed; the rows follow only through ForceRe
    CunD::TiantiPH = 1;
    show();
    EXPECT_EQ(names(ladder().PQianParent.get()).size(), 5u);
    ladder().RePaiming();
    ladder().ForceRe = true;
    show();
    Frames(1);
    EXPECT_FALSE(ladder().ForceRe);
    EXPECT_EQ(names(ladder().PQianParent.get()), (std::vector<int>{CunD::TiantiDL[0], 0}));
}

}  // namespace
