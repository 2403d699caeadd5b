/*
 * Runs the effects that follow a landed strike straight on a prepared fight. DoMingzhongBuff
 * covers stealing, dispelling, momentum bursts and breaking a style, and DoJinengBuff the state a
 * skill may trigger. Each test calls Fresh first, since it replaces both fighters, the current
 * skill and the strike record, then gives states or queues draws, makes the call and reads
 * BuffDic, ZhaoshiDic or the shown texts.
 */
#include <vector>

#include "battle/BattleTest.h"
#include "data/ZFun.h"

namespace {

using B = ZEJueBuff;
using Z = ZEZhaoshi;

class MingzhongBuffTest : public battletest::BattleTest {
  protected:
    // KZZhaoshi is the style that zs overcomes, and the break depends on it. The rest of NowFightD
    // returns to its defaults, so nothing carries over when a test calls this again.
    void Fresh(bool skill = true, ZEPinzhi pz = ZEPinzhi::White, Z zs = Z::Gang) {
        a = Place(false, Ren("攻"));
        t = Place(true, Ren("守"));
        Act(a, t);
        fight->IsPugong = !skill;
        fight->NowJineng = Skill(ZEJNType::Quan, zs, 400, pz);
        fight->NowFightD = FightD();
        fight->NowFightD.KZZhaoshi = ZFun::GO().GetKZZhaoshi(zs);
    }
    // Keeps BuffDic's own order, which the tests compare too: a stolen state is expected behind
    // those its new owner already had.
    static std::vector<B> States(const ZRen* z) {
        std::vector<B> v;
        for (auto& [b, st] : z->BuffDic) v.push_back(b);
        return v;
    }

    ZRen* a = nullptr;
    ZRen* t = nullptr;
};

TEST_F(MingzhongBuffTest, StealTakesTheFirstHelpfulStatesWithTheirFlags) {
    for (bool te : {false, true}) {
        SCOPED_TRACE(te);
        Fresh();
        // Pojia, Wuli and Duoli are not helpful and are passed over wherever they stand. An
        // ordinary Xingyi takes one state, Zhongji; the special one takes two, Zhongji and Bishan.
        Give(t, B::Pojia);
        Give(t, B::Zhongji, true, 1);
        Give(t, B::Wuli);
        Give(t, B::Bishan, false, 1);
        Give(t, B::Duoli);
        Give(a, B::Xingyi, te);
        fight->DoMingzhongBuff();
        if (te) {
            EXPECT_EQ(States(a), (std::vector<B>{B::Xingyi, B::Zhongji, B::Bishan}));
            EXPECT_EQ(States(t), (std::vector<B>{B::Pojia, B::Wuli, B::Duoli}));
        } else {
            EXPECT_EQ(States(a), (std::vector<B>{B::Xingyi, B::Zhongji}));
            EXPECT_EQ(States(t), (std::vector<B>{B::Pojia, B::Wuli, B::Bishan, B::Duoli}));
        }
        // the thief's duration, with the flag the state had on the target
        const auto* st = FightHH::GetBuff(*a, B::Zhongji);
        ASSERT_TRUE(st);
        EXPECT_EQ(st->First, 4);
        EXPECT_TRUE(st->Second);
    }
}

// With the steal first, Zhongji goes to the attacker and Bishan is stripped, which leaves Baoji.
// The other order would strip Zhongji and hand over Bishan, so the checks on the attacker tell the
// two apart.
TEST_F(MingzhongBuffTest, StealComesBeforeDispel) {
    Fresh();
    Give(t, B::Zhongji);
    Give(t, B::Bishan);
    Give(t, B::Baoji);
    Give(a, B::Xingyi);
    Give(a, B::Yichu);
    fight->DoMingzhongBuff();
    EXPECT_TRUE(FightHH::HasBuff(*a, B::Zhongji));
    EXPECT_FALSE(FightHH::HasBuff(*a, B::Bishan)) << "a dispel gives nothing";
    EXPECT_EQ(States(t), (std::vector<B>{B::Baoji}));

    // a special dispel strips three
    Fresh();
    // Mangluan stands first yet stays, so the three are counted among the helpful states: Zhongji,
    // Bishan and Baoji go.
    for (B b : {B::Mangluan, B::Zhongji, B::Bishan, B::Baoji, B::Pofang}) Give(t, b);
    Give(a, B::Yichu, true);
    fight->DoMingzhongBuff();
    EXPECT_EQ(States(t), (std::vector<B>{B::Mangluan, B::Pofang}));
}

TEST_F(MingzhongBuffTest, MomentumBurstFillsTheSkillStyleToAHundred) {
    Fresh(true, ZEPinzhi::White, Z::Gang);
    Give(a, B::Guimei, true);
    a->ZhaoshiDic[Z::Sha] = 150;
    a->ZhaoshiDic[Z::Gang] = 0;  // emptied by the skill's cost
    rng->Ints({7});              // the eighth of the other styles: Sha
    fight->DoMingzhongBuff();
    EXPECT_EQ(a->ZhaoshiDic.At(Z::Gang), 100);
    EXPECT_EQ(a->ZhaoshiDic.At(Z::Sha), 100) << "even what held more ends at 100";
    EXPECT_EQ(rng->IntRanges().back(), std::make_pair(0, 7));

    // The ordinary Guimei fills the skill's own style alone: Kuai rises to 100 while Sha keeps its
    // 150, and no draw is queued for a second style.
    Fresh(true, ZEPinzhi::White, Z::Kuai);
    Give(a, B::Guimei);
    a->ZhaoshiDic[Z::Sha] = 150;
    fight->DoMingzhongBuff();
    EXPECT_EQ(a->ZhaoshiDic.At(Z::Kuai), 100);
    EXPECT_EQ(a->ZhaoshiDic.At(Z::Sha), 150);
}

TEST_F(MingzhongBuffTest, ANormalAttackStealsAndDispelsButNeitherBurstsNorBreaks) {
    Fresh(false);
    Give(a, B::Guimei);
    Give(a, B::Xingyi);
    Give(a, B::Yichu);
    Give(t, B::Zhongji);
    Give(t, B::Baoji);
    // The last style is exactly the one a skill of this style would break, so it stays only
    // because IsPugong is set.
    t->IsHaveZhaoshi = true;
    t->LastZhaoshi = fight->NowFightD.KZZhaoshi;
    fight->DoMingzhongBuff();
    EXPECT_TRUE(FightHH::HasBuff(*a, B::Zhongji));
    EXPECT_TRUE(t->BuffDic.Empty());
    EXPECT_EQ(a->ZhaoshiDic.At(Z::Gang), 0);
    EXPECT_TRUE(t->IsHaveZhaoshi);
}

TEST_F(MingzhongBuffTest, TheSkillBreaksTheLastStyleItOvercomes) {
    Fresh(true, ZEPinzhi::White, Z::Gang);  // Gang breaks Miao
    t->IsHaveZhaoshi = true;
    t->LastZhaoshi = Z::Miao;
    // The icon is put up first, so that finding it hidden afterwards is the work of the break.
    BoxOf(t)->RefreshZhaoshi(true, Z::Miao);
    fight->DoMingzhongBuff();
    EXPECT_FALSE(t->IsHaveZhaoshi);
    EXPECT_FALSE(BoxOf(t)->ZhaoshiIMG->shown());

    Fresh(true, ZEPinzhi::White, Z::Gang);
    t->IsHaveZhaoshi = true;
    t->LastZhaoshi = Z::Qi;
    fight->DoMingzhongBuff();
    EXPECT_TRUE(t->IsHaveZhaoshi);
}

TEST_F(MingzhongBuffTest, TheTriggerChanceByQuality) {
    // a uniform integer 0..99 below (q + 1)^2 x 3 + 20
    const int thresholds[] = {23, 32, 47, 68, 95, 128, 167};
    for (int q = 0; q <= 6; ++q) {
        SCOPED_TRACE(q);
        const auto pz = static_cast<ZEPinzhi>(q);
        // No draw of 0..99 can reach a threshold above 99, so qualities 5 and 6, with 128 and 167,
        // skip this half and trigger on every draw.
        if (thresholds[q] <= 99) {
            Fresh(true, pz);
            rng->Ints({thresholds[q]});
            fight->DoJinengBuff(false);
            EXPECT_TRUE(t->BuffDic.Empty() && a->BuffDic.Empty()) << "at the threshold nothing";
            EXPECT_EQ(rng->IntsLeft(), 0u);
        }
        Fresh(true, pz);
        // below it a state of Gang's row lands on one side or the other
        rng->Ints({std::min(thresholds[q] - 1, 99), 99});
        rng->Floats({0.5f});
        fight->DoJinengBuff(false);
        ASSERT_EQ(a->BuffDic.Count() + t->BuffDic.Count(), 1);
        const auto& landed = a->BuffDic.Empty() ? t->BuffDic : a->BuffDic;
        EXPECT_FALSE(landed.First().second->Second) << "always the ordinary variant";
        EXPECT_EQ(rng->IntRanges()[rng->IntRanges().size() - 2], std::make_pair(0, 99));
    }
    EXPECT_EQ(rng->UnscriptedDraws(), 0);
}

TEST_F(MingzhongBuffTest, WhereTheTriggeredStateGoes) {
    // a Red skill's rare draw picks from the seven extreme states: 0 Bifan (helpful), 3 Hunmi
    // (a control debuff)
    struct Case {
        const char* name;
        bool area, miankong;
        int pick;
        std::vector<B> onA, onT;
        bool shown;
        engine::Color colour;
    };
    const Case cases[] = {
        {"single: a debuff on the target", false, false, 3, {}, {B::Hunmi}, true, FightHH::kYellow},
        {"single: Miankong keeps a control debuff off", false, true, 3, {}, {B::Miankong}, false, {}},
        {"single: a buff on the attacker", false, false, 0, {B::Bifan}, {}, true, FightHH::kCyan},
        {"area: a buff on the attacker", true, false, 0, {B::Bifan}, {}, true, FightHH::kYellow},
        {"area: a debuff goes nowhere", true, false, 3, {}, {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(true, ZEPinzhi::Red);
        if (c.miankong) Give(t, B::Miankong);
        size_t shown = Texts().size();
        // First the trigger roll, then the roll that opens the rare draw, then the index of the
        // state in it.
        rng->Ints({0, 0, c.pick});
        fight->DoJinengBuff(c.area);
        EXPECT_EQ(States(a), c.onA);
        EXPECT_EQ(States(t), c.onT);
        auto texts = Texts();
        ASSERT_EQ(texts.size(), shown + (c.shown ? 1 : 0));
        if (c.shown) {
            // One of the lists must hold a state whenever shown is set, as front() on an empty
            // vector is undefined. A new case has to keep to that.
            B b = c.onA.empty() ? c.onT.front() : c.onA.front();
            EXPECT_EQ(texts.back().text, ZFun::GO().GetJueBuffName(b));
            EXPECT_EQ(texts.back().color, c.colour);
        }
    }
}

}  // namespace
