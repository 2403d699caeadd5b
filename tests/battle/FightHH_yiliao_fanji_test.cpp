/*
 * Checks the amounts of a heal and of a counter-attack, then how a counter reaches the attacker.
 * The two tables script the random draws, so each row has one exact result at a threshold or a
 * limit. The last test runs the counter as a routine, because its damage comes a frame after the
 * call, and reads the health, the status box and the floating texts.
 */
#include <functional>

#include "battle/BattleTest.h"
#include "engine/Routine.h"

namespace {

using battletest::Above;

class YiliaoFanjiTest : public battletest::BattleTest {};

TEST_F(YiliaoFanjiTest, HealsByLevelAndMedicineWithTheCriticalDraw) {
    struct Case {
        const char* name;
        int yiliao, level;
        ZEAIType ai;
        int critDraw;  // the integer draw 0..199
        float r;       // the draw in 0..Yiliao
        bool crit;
        int value;
    };
    // At level 10 the rows fit twice the medicine plus the truncated draw, times 1.6 for a
    // critical and 1.6 again for the healer's role. Medicine 50 with a draw of 50 gives 150, then
    // 240, then 384.
    const Case cases[] = {
        // a must be below Yiliao - 30: a medicine of 30 is never critical
        {"medicine 30, draw 0", 30, 10, ZEAIType::Gong, 0, 30, false, 90},
        {"medicine 130, draw 99", 130, 10, ZEAIType::Gong, 99, 0, true, 416},
        {"medicine 130, draw 100", 130, 10, ZEAIType::Gong, 100, 0, false, 260},
        {"level 10, medicine 50, least", 50, 10, ZEAIType::Gong, 199, 0, false, 100},
        {"level 10, medicine 50, most", 50, 10, ZEAIType::Gong, 199, 50, false, 150},
        {"the draw is truncated", 50, 10, ZEAIType::Gong, 199, 49.99f, false, 149},
        {"critical, least", 50, 10, ZEAIType::Gong, 0, 0, true, 160},
        {"critical, most", 50, 10, ZEAIType::Gong, 19, 50, true, 240},
        {"a healer by role, critical", 50, 10, ZEAIType::Yi, 0, 50, true, 384},
        {"a healer by role", 50, 10, ZEAIType::Yi, 20, 0, false, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = Ren();
        r->Yiliao = c.yiliao;
        r->Level = c.level;
        r->AIType = c.ai;
        rng->Ints({c.critDraw});
        rng->Floats({c.r});
        FightD fd = fight->JSYiliao(*r);
        // The range fixes the odds: medicine 130 is critical on draws 0 to 99, which is half of
        // the 200 values.
        EXPECT_EQ(rng->IntRanges().back(), std::make_pair(0, 199));
        EXPECT_TRUE(fd.IsYiliao);
        EXPECT_TRUE(fd.IsMingzhong);
        EXPECT_EQ(fd.IsBaoji, c.crit);
        EXPECT_EQ(fd.Value, c.value);
    }
    // Checked once for the whole table: a heal that drew more than its row scripted would show up
    // here.
    EXPECT_EQ(rng->UnscriptedDraws(), 0);
}

TEST_F(YiliaoFanjiTest, CounterAttackDamage) {
    struct Case {
        const char* name;
        std::function<void(ZRen* gong, ZRen* fang)> setup;
        float draw;
        bool crit;
        int value;
    };
    // Adds one outer skill per given power. Rows that never call it leave the list empty and get
    // the power of 200.
    auto waigong = [](ZRen* z, std::initializer_list<int> weili) {
        for (int w : weili) z->Ren->ZBWaigongList.push_back(Skill(ZEJNType::Quan, ZEZhaoshi::Zheng, w));
    };
    // The rows fit a quarter of the power times 2 * attack / (attack + defence). Attack 300 on 100
    // gives 50 * 1.5 = 75, and 1000 on 1 gives 50 * 1.998, truncated to 99. A critical multiplies
    // by 1.6, and the rate is inclusive.
    const Case cases[] = {
        {"no outer skill counts power 200", nullptr, 1, false, 50},
        {"at the critical rate", [](ZRen* g, ZRen*) { g->Ren->Baoji = 0.3f; }, 0.3f, true, 80},
        {"just above it", [](ZRen* g, ZRen*) { g->Ren->Baoji = 0.3f; }, Above(0.3f), false, 50},
        {"lightness 50 against 0 gives L = 1", [](ZRen*, ZRen* f) { f->Ren->Qing = 0; }, 1, true, 80},
        {"the Baoji state", [](ZRen* g, ZRen*) { Give(g, ZEJueBuff::Baoji); }, 1, true, 80},
        {"the mean power is truncated",
         [&](ZRen* g, ZRen*) {
             waigong(g, {101, 100});
         },
         1, false, 25},
        {"attack 300 on defence 100", [](ZRen* g, ZRen*) { g->Ren->Gong = 300; }, 1, false, 75},
        {"attack against defence at most 2", [](ZRen* g, ZRen* f) { g->Ren->Gong = 1000, f->Ren->Fang = 1; },
         1, false, 99},
        {"weapon mastery",
         [](ZRen* g, ZRen* f) { g->WuqiType = ZEWQType::Jian, g->Ren->XiJian = 300, f->Ren->XiJian = 100; },
         1, false, 75},
        {"never above 2000",
         [&](ZRen* g, ZRen* f) {
             waigong(g, {100000});
             g->Ren->Gong = 10000, f->Ren->Fang = 1, g->WuqiType = ZEWQType::Dao, g->Ren->XiDao = 100;
         },
         1, false, 2000},
        {"never below 1", [&](ZRen* g, ZRen* f) { waigong(g, {1}), g->Ren->Gong = 1, f->Ren->Fang = 10000; },
         1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZRen* g = Place(true, Ren("守"));
        ZRen* f = Place(false, Ren("攻"));
        // The first row has no setup, and calling an empty std::function would throw.
        if (c.setup) c.setup(g, f);
        rng->Floats({c.draw});
        FightD fd = fight->JSFanji(*g, *f);
        EXPECT_FALSE(fd.IsPugong);
        EXPECT_TRUE(fd.IsMingzhong);
        EXPECT_EQ(fd.IsBaoji, c.crit);
        EXPECT_EQ(fd.Value, c.value);
        // The critical draw is taken even where the Baoji state already decides it, so a battle's
        // random sequence does not depend on that state.
        EXPECT_EQ(rng->FloatsLeft(), 0u);
    }
}

TEST_F(YiliaoFanjiTest, TheCounterLandsOneFrameLaterAndNeverKills) {
    struct Case {
        int hp, counter, left;
    };
    // Health left below 10 is set to 10, whatever it was before: 12 - 500 ends at 10, and so does
    // 5 - 1.
    for (const Case& c : {Case{500, 100, 400}, Case{12, 500, 10}, Case{5, 1, 10}}) {
        SCOPED_TRACE(c.hp);
        ZRen* a = Place(false, Ren("攻"));
        ZRen* t = Place(true, Ren("守"));
        Act(a, t);
        a->Ren->HP = c.hp;
        // These extras belong to the hit being answered. They are printed after the counter but
        // cost the attacker nothing: 500 - 100 leaves 400.
        FightD now;
        now.ZhenShang = 5;
        now.Zhongdu = 3;
        fight->NowFightD = now;
        FightD fd;
        fd.Value = c.counter;
        fd.IsBaoji = true;
        fight->FanjiD = fd;
        fight->StartRoutine(fight->IEFanji(engine::Ref<ZRen>(a), fd, a->FightNum));
        EXPECT_EQ(a->Ren->HP, c.hp) << "not in the frame of the hit";
        Frames(1);
        EXPECT_EQ(a->Ren->HP, c.left);
        EXPECT_EQ(BoxOf(a)->THp->text, std::to_string(c.left) + "/1000");
        auto texts = Texts();
        ASSERT_GE(texts.size(), 2u);
        // The text shows the full counter, 500 in the second case, although only 2 health was
        // lost. Reading from the end skips texts of earlier rounds.
        EXPECT_EQ(texts[texts.size() - 2].text, "- " + std::to_string(c.counter));
        EXPECT_EQ(texts[texts.size() - 2].size, 30) << "a critical counter is drawn large";
        EXPECT_EQ(texts.back().text, "真5 中毒3");
        EXPECT_EQ(texts.back().color, FightHH::kYellow);
    }
}

}  // namespace
