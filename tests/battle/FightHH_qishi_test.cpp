/*
 * Runs one momentum skill at a time through DoQishiJN and checks what it does to the style stores,
 * health, bonus lists, floating text, sound and cooldown. The skill's Zid chooses the effect and
 * XSZhi scales those that turn stores into a percentage. Dice are scripted beforehand, and the
 * ranges asked for are compared too, so a change in the number or order of draws fails even when
 * the result looks right. The last test covers the bars that show the player's stores.
 */
#include <functional>
#include <map>

#include "battle/BattleTest.h"
#include "battle/OneQishiSlider.h"
#include "data/ZFun.h"
#include "engine/Sound.h"

namespace {

using battletest::GameObject;
using Z = ZEZhaoshi;
using Store = std::map<Z, int>;

// The user a stands on the enemy side and the target t on the player's side, so effects on oneself
// and on the opponent can be told apart by whose stores change.
class QishiTest : public battletest::BattleTest {
  protected:
    // Nothing is torn down: two new fighters join the same battle, with stores and bonus lists of
    // their own. Texts and dice records go on growing over the rows of a table, so the tests read
    // their last entries. Only the sound record starts again.
    void Fresh(int zid, float v = 10) {
        a = Place(false, Ren("施"));
        t = Place(true, Ren("受"));
        Act(a, t);
        auto jn = std::make_shared<DJineng>();
        jn->Zid = zid;
        jn->Type = ZEJNType::Qishi;
        jn->Pinzhi = ZEPinzhi::Purple;
        jn->QishiCD = 3;
        // Starts as ready, so that a 3 afterwards can only come from the cast.
        jn->QishiHuihe = 0;
        fight->NowQishiJN = jn;
        fight->NowTexiao = std::make_shared<DTexiao>();
        fight->NowTexiao->XSZhi = v;
        engine::Sound::ClearRecord();
    }
    static void Fill(ZRen* z, const Store& s) {
        for (auto& [zs, n] : s) z->ZhaoshiDic[zs] = n;
    }
    // Empty stores are left out, and the map sorts by style, so a comparison ignores the order of
    // the fighter's own store. The order has a test of its own.
    static Store Held(const ZRen* z) {
        Store s;
        for (auto& [zs, n] : z->ZhaoshiDic)
            if (n != 0) s[zs] = n;
        return s;
    }

    ZRen* a = nullptr;
    ZRen* t = nullptr;
};

TEST_F(QishiTest, EachSkillMovesTheStoresItNames) {
    struct Case {
        int zid;
        std::function<void(ZRen* a, ZRen* t)> setup;
        std::vector<int> draws;
        // The style range shows how many candidates there were: {0, 8} for all nine styles, {0, 1}
        // for a list of two needed ones, {0, 0} for one.
        std::vector<std::pair<int, int>> ranges;  // the integer ranges asked, in order
        std::string text;
        bool overT;
        Store aAfter, tAfter;
    };
    // The needed styles narrow the choice for some skills. Without such a list all nine are
    // candidates.
    auto need = [](ZRen* z, std::vector<Z> l) { z->Ren->F_NeedZhaoshiL = std::move(l); };
    const Case cases[] = {
        {252, nullptr, {4, 20}, {{0, 8}, {15, 29}}, "转势【0】", false, {}, {}},
        {252,
         [&](ZRen* a, ZRen*) {
             // The strongest store gives and the needed style receives: Gang 50 - 20 = 30, Kuai 0
             // + 20 = 20, and Sha is not touched.
             Fill(a, {{Z::Gang, 50}, {Z::Sha, 20}}), need(a, {Z::Kuai});
         },
         {0, 20},
         {{0, 0}, {15, 29}},
         "转势【20】",
         false,
         {{Z::Gang, 30}, {Z::Kuai, 20}, {Z::Sha, 20}},
         {}},
        {252,
         [&](ZRen* a, ZRen*) {
             // Giver and receiver are the same style, so the 29 taken are put back and 50 remain.
             Fill(a, {{Z::Gang, 50}}), need(a, {Z::Gang});
         },
         {0, 29},
         {{0, 0}, {15, 29}},
         "转势【29】",
         false,
         {{Z::Gang, 50}},
         {}},
        {253,
         [&](ZRen* a, ZRen*) {
             need(a, {Z::Rou, Z::Man});
         },
         {1, 24},
         {{0, 1}, {10, 24}},
         "积势【慢】【24】",
         false,
         {{Z::Man, 24}},
         {}},
        {269, nullptr, {8, 14}, {{0, 8}, {5, 14}}, "积势【煞】【14】", false, {{Z::Sha, 14}}, {}},
        {269,
         [](ZRen* a, ZRen*) {
             // 195 + 14 would be 209, but a store ends at 200. The text still tells the 14 drawn.
             Fill(a, {{Z::Sha, 195}});
         },
         {8, 14},
         {{0, 8}, {5, 14}},
         "积势【煞】【14】",
         false,
         {{Z::Sha, 200}},
         {}},
        {254,
         nullptr,
         {3, 3, 29},
         {{0, 8}, {0, 8}, {10, 29}},
         "双型势【29】【妙】【妙】",
         false,
         {{Z::Miao, 58}},
         {}},
        {255,
         nullptr,
         {0, 1, 2, 17},
         {{0, 8}, {0, 8}, {0, 8}, {5, 17}},
         "三分势【17】【正】【柔】【刚】",
         false,
         {{Z::Zheng, 17}, {Z::Rou, 17}, {Z::Gang, 17}},
         {}},
        {256,
         [](ZRen* a, ZRen*) {
             // The draw is 20 but only 7 are held, so 7 are set aside and named in the text.
             Fill(a, {{Z::Xian, 7}});
         },
         {20},
         {{10, 29}},
         "蓄势【险】【7】",
         false,
         {},
         {}},
        {257,
         [](ZRen*, ZRen* t) {
             // Draw 4 picks Qi, which loses 34 from 10 and stops at 0. The text tells the drawn
             // amount, not the 10 really lost.
             Fill(t, {{Z::Qi, 10}, {Z::Man, 40}});
         },
         {4, 34},
         {{0, 8}, {15, 34}},
         "破势【奇】【34】",
         true,
         {},
         {{Z::Man, 40}}},
        {258, nullptr, {15}, {{15, 34}}, "压势【刚】【15】", true, {}, {}},
        {258,
         [](ZRen*, ZRen* t) {
             Fill(t, {{Z::Kuai, 40}, {Z::Man, 40}});
         },
         {15},
         {{15, 34}},
         "压势【慢】【15】",
         true,
         {},
         {{Z::Man, 25}, {Z::Kuai, 40}}},
        {259,
         [](ZRen*, ZRen* t) {
             // The target had only 5 to lose, yet the user gains the full 24: the gain is not
             // limited by what was there.
             Fill(t, {{Z::Zheng, 5}, {Z::Sha, 5}});
         },
         {24},
         {{10, 24}},
         "吸势【正】【24】",
         true,
         {{Z::Zheng, 24}},
         {{Z::Sha, 5}}},
        {260,
         [](ZRen*, ZRen* t) {
             // The strongest style, Rou, is hit without a draw, and the two draws add Rou and
             // Gang. At 10 for each hit, Rou falls from 30 to 10 and Gang from 10 to 0.
             Fill(t, {{Z::Rou, 30}, {Z::Gang, 10}});
         },
         {1, 2, 10},
         {{0, 8}, {0, 8}, {10, 19}},
         "灭势【柔柔刚】【10】",
         true,
         {},
         {{Z::Rou, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Fresh(c.zid);
        if (c.setup) c.setup(a, t);
        // The record of ranges covers the whole test, so only what this cast adds is compared.
        size_t asked = rng->IntRanges().size();
        for (int d : c.draws) rng->Ints({d});
        fight->DoQishiJN();
        std::vector<std::pair<int, int>> ranges(rng->IntRanges().begin() + static_cast<long>(asked),
                                                rng->IntRanges().end());
        EXPECT_EQ(ranges, c.ranges);
        // A scripted draw left over would be taken by the next row and shift its results.
        EXPECT_EQ(rng->IntsLeft(), 0u);
        EXPECT_EQ(Held(a), c.aAfter);
        EXPECT_EQ(Held(t), c.tAfter);
        auto texts = Texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back().text, c.text);
        engine::Color want = c.overT ? ZFun::GO().GetTYColor(ZEColor::Purple)
                                     : ZFun::GO().GetColorFromPinzhi(ZEPinzhi::Purple, 1);
        EXPECT_EQ(texts.back().color, want);
        EXPECT_EQ(engine::Sound::CountPlayed(c.overT ? "Qishi_2" : "Zhiyu"), 1);
        EXPECT_EQ(fight->NowQishiJN->QishiHuihe, 3) << "its cooldown starts";
    }
    EXPECT_EQ(rng->UnscriptedDraws(), 0);
}

TEST_F(QishiTest, SetAsideMomentumWaitsForTheNextTurnStart) {
    Fresh(256);
    Fill(a, {{Z::Xian, 7}, {Z::Kuai, 3}});
    rng->Ints({20});
    fight->DoQishiJN();
    ASSERT_EQ(a->F_NA_QishiL.size(), 1u);
    EXPECT_EQ(a->F_NA_QishiL[0]->First, Z::Xian);
    // All 7 held are noted although 20 were drawn, and they leave the store at once.
    EXPECT_EQ(a->F_NA_QishiL[0]->Second, 7);
    EXPECT_EQ(a->ZhaoshiDic.At(Z::Xian), 0);
}

TEST_F(QishiTest, SpendingStoresForBonusesDefencesAndHealth) {
    struct Case {
        int zid;
        float v;
        Store before;
        std::string text;
        std::vector<float> bonus, defence;
        Store after;
    };
    // The 9 is halved in whole numbers to 4, which is both what counts and what remains. 4 / 10 x
    // 0.03 = 0.012, shown as 1%.
    const float b261 = 4.0f / 10.0f * 0.03f;
    // Written as the same single-precision steps, since the lists are compared for exact equality.
    // The two stores count together: 100 + 200 = 300.
    const float b262 = 300.0f / 10.0f * 0.07f;
    const float b263 = 80.0f / 20.0f * 0.05f;
    const Case cases[] = {
        {261, 10, {{Z::Kuai, 9}}, "驱势【快】【1%】", {b261}, {}, {{Z::Kuai, 4}}},
        // 2.1 in single precision is just below it: the text shows 209
        {262, 10, {{Z::Zheng, 100}, {Z::Rou, 200}}, "气势磅礴【209%】", {b262}, {}, {}},
        {263, 20, {{Z::Man, 80}, {Z::Qi, 10}}, "落势【慢】【20%】", {b263}, {}, {{Z::Qi, 10}}},
        {264, 10, {{Z::Kuai, 9}}, "势防【快】【1%】", {}, {b261}, {{Z::Kuai, 4}}},
        {265, 10, {{Z::Zheng, 100}, {Z::Rou, 200}}, "势沉【209%】", {}, {b262}, {}},
        {266, 20, {{Z::Man, 80}, {Z::Qi, 10}}, "势御【慢】【20%】", {}, {b263}, {{Z::Qi, 10}}},
        {261, 10, {}, "驱势【刚】【0%】", {0}, {}, {}},
        // an effect value of 0 gives nothing rather than an endless bonus
        {262, 0, {{Z::Zheng, 100}}, "气势磅礴【0%】", {0}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Fresh(c.zid, c.v);
        Fill(a, c.before);
        fight->DoQishiJN();
        // The same sums go to the attack list for 261 to 263 and to the defence list for 264 to
        // 266. The other list must stay empty.
        EXPECT_EQ(a->F_G_AddShanghaiL, c.bonus);
        EXPECT_EQ(a->F_HH_AddFangL, c.defence);
        EXPECT_EQ(Held(a), c.after);
        EXPECT_EQ(LastText(), c.text);
        EXPECT_EQ(engine::Sound::CountPlayed("Qishi_3"), 1);
    }
    EXPECT_EQ(rng->IntRanges().size(), 0u) << "no draw";
}

// With 200 spent the blow takes 399: 300 would go below zero and stops at 10, which is also where
// a target with 5 ends. The heal gives 500 + 399 = 899, while 400 spent would pass the maximum and
// stops at 1000. An effect value of 0 leaves health alone but still empties the stores.
TEST_F(QishiTest, TheBlowNeverKillsAndTheHealStopsAtTheMaximum) {
    struct Case {
        int zid;
        float v;
        int sum;
        int hp;  // of the target for 267, of the user for 268
        int hpAfter;
        std::string text;
    };
    // 200 / 10 x 0.02 is just below 0.4 in single precision: 399 of 1000, shown as 39 %
    const Case cases[] = {
        {267, 10, 200, 300, 10, "同归【39%】"},  {267, 10, 50, 1000, 901, "同归【9%】"},
        {267, 10, 0, 5, 10, "同归【0%】"},       {267, 0, 200, 300, 300, "同归【0%】"},
        {268, 10, 200, 500, 899, "血势【39%】"}, {268, 10, 400, 500, 1000, "血势【79%】"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Fresh(c.zid, c.v);
        // Split over two styles, so the result is right only if all stores are added up.
        Fill(a, {{Z::Gang, c.sum / 2}, {Z::Rou, c.sum - c.sum / 2}});
        ZRen* who = c.zid == 267 ? t : a;
        who->Ren->HP = c.hp;
        fight->DoQishiJN();
        EXPECT_EQ(who->Ren->HP, c.hpAfter);
        EXPECT_TRUE(Held(a).empty());
        EXPECT_EQ(LastText(), c.text);
        EXPECT_EQ(Texts().back().color, ZFun::GO().GetTYColor(ZEColor::Red));
        EXPECT_EQ(engine::Sound::CountPlayed("Qishi_4"), 1);
    }
}

TEST_F(QishiTest, TheCommonEndRedrawsTheUsersStoreInDescendingOrder) {
    Fresh(253);
    Fill(a, {{Z::Sha, 40}, {Z::Rou, 10}});
    a->Ren->F_NeedZhaoshiL = {Z::Qi};
    // Qi is the only needed style, so draw 0 picks it, and the 10 it gains ties it with Rou.
    rng->Ints({0, 10});
    fight->DoQishiJN();
    std::vector<Z> order;
    // Read from the fighter's own store, because Held() would sort the styles and hide the order.
    for (auto& [zs, n] : a->ZhaoshiDic) order.push_back(zs);
    // Sha 40, Qi 10 and Rou 10 in their old order, then the empty stores in theirs
    const std::vector<Z> want = {Z::Sha, Z::Rou, Z::Qi, Z::Zheng, Z::Gang, Z::Miao, Z::Xian, Z::Man, Z::Kuai};
    EXPECT_EQ(order, want);
    // the box shows the three strongest
    OneUIStatus* box = BoxOf(a);
    Frames(1);  // the rows of the previous redraw are gone at the end of the frame
    std::vector<std::string> rows;
    for (auto& row : box->BaguaParent->children())
        rows.push_back(row->child(0)->GetComponent<engine::UiText>()->text +
                       row->child(1)->GetComponent<engine::UiText>()->text);
    EXPECT_EQ(rows, (std::vector<std::string>{"煞40", "柔10", "奇10"}));
}

TEST_F(QishiTest, AnUnknownSkillOnlyStartsItsCooldown) {
    Fresh(999);
    Fill(a, {{Z::Gang, 50}});
    fight->DoQishiJN();
    EXPECT_EQ(Held(a), (Store{{Z::Gang, 50}}));
    EXPECT_EQ(fight->NowQishiJN->QishiHuihe, 3);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(QishiTest, ASkillOnTheTargetWithoutATargetChangesNothing) {
    Fresh(267);
    // Fresh() has set a target, so it is taken away only afterwards.
    Act(a, nullptr);
    Fill(a, {{Z::Gang, 50}});
    fight->DoQishiJN();
    EXPECT_EQ(Held(a), (Store{{Z::Gang, 50}})) << "the stores are not spent on nobody";
    EXPECT_EQ(fight->NowQishiJN->QishiHuihe, 3);
}

TEST_F(QishiTest, ThePlayersBarsShowFightIdZero) {
    std::vector<OneQishiSlider*> bars;
    for (int i = 0; i < 9; ++i) {
        auto* ob = GameObject::Create("Bar" + std::to_string(i));
        auto* bar = ob->AddComponent<OneQishiSlider>();
        fight->BaguaSliderList.push_back(engine::Ref<OneQishiSlider>(bar));
        bars.push_back(bar);
    }
    // The first fighter placed gets number 0. Fresh() is not used here, as it would place an enemy
    // first.
    ZRen* p = Place(true);  // fight id 0
    Fill(p, {{Z::Kuai, 120}, {Z::Zheng, 7}});
    fight->RefreshPBagua();
    EXPECT_EQ(bars[I(Z::Kuai)]->Zhi, 120);
    EXPECT_EQ(bars[I(Z::Zheng)]->Zhi, 7);
    EXPECT_EQ(bars[I(Z::Sha)]->Zhi, 0);
    // A bar clamps to 0 and 200 at its ends, the same upper limit the stores have.
    bars[0]->SetZhi(250);
    EXPECT_EQ(bars[0]->Zhi, 200);
    bars[0]->SetZhi(-5);
    EXPECT_EQ(bars[0]->Zhi, 0);
}

}  // namespace
