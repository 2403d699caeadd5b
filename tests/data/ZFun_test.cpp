// The rule tables of the library: move-style buffs, style relations and the player's momentum.
#include "data/ZFun.h"

#include <gtest/gtest.h>

#include "data/CunD.h"
#include "support/GameTest.h"

namespace {

class ZFunTest : public testsupport::GameTest {};

TEST_F(ZFunTest, BuffProbabilitiesAreThousandthsThatAddUpToOne) {
    struct Case {
        ZEZhaoshi zs;
        ZEPinzhi pz;
        std::vector<float> p;
    } cases[] = {
        {ZEZhaoshi::Zheng, ZEPinzhi::White, {0.613f, 0.253f, 0.076f, 0.058f}},
        {ZEZhaoshi::Miao, ZEPinzhi::Red, {0.187f, 0.167f, 0.200f, 0.446f}},
        {ZEZhaoshi::Rou, ZEPinzhi::Orange, {0.187f, 0.227f, 0.293f, 0.293f}},
    };
    for (auto& c : cases) {
        auto p = ZFun::GO().JSBuffJilvFromZhaoshi(c.zs, c.pz);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(p[i], c.p[i]) << I(c.zs) << " " << i;
    }
    float smallest = 1;
    for (int zs = 0; zs <= 8; ++zs)
        for (int q = 0; q <= 6; ++q) {
            auto p = ZFun::GO().JSBuffJilvFromZhaoshi(static_cast<ZEZhaoshi>(zs), static_cast<ZEPinzhi>(q));
            for (float x : p) smallest = std::min(smallest, x);
        }
    EXPECT_FLOAT_EQ(smallest, 0.026f);
}

TEST_F(ZFunTest, ExtremeBuffsOnlyForOrangeAndRedBelowTheirThresholds) {
    struct Case {
        ZEPinzhi pz;
        int r;
        bool extreme;
    } cases[] = {{ZEPinzhi::Red, 19, true},
                 {ZEPinzhi::Red, 20, false},
                 {ZEPinzhi::Orange, 11, true},
                 {ZEPinzhi::Orange, 12, false},
                 {ZEPinzhi::Purple, 0, false}};
    for (auto& c : cases) {
        rng->Ints({c.r, 3}).Floats({0.0f});
        ZEJueBuff b = ZFun::GO().GetBuffFromZhaoshi(ZEZhaoshi::Zheng, c.pz);
        if (c.extreme) {
            EXPECT_EQ(b, ZEJueBuff::Hunmi) << c.r;  // entry 3 of the extreme list
            EXPECT_EQ(rng->FloatsLeft(), 1u);       // no weighted draw
        } else {
            EXPECT_EQ(rng->FloatsLeft(), 0u) << c.r;  // went on to the weighted pick
            EXPECT_NE(b, ZEJueBuff::Hunmi);
        }
        while (rng->IntsLeft()) engine::Random::Range(0, 10);  // drop what was not used
        while (rng->FloatsLeft()) engine::Random::Value();
    }
    // the weighted pick of Zheng White, sorted by weight: 0.058 Poling, 0.134 Xuruo,
    // 0.387 Jianren, 1.0 Yuanhu
    rng->Ints({50}).Floats({0.1f});
    EXPECT_EQ(ZFun::GO().GetBuffFromZhaoshi(ZEZhaoshi::Zheng, ZEPinzhi::White), ZEJueBuff::Xuruo);
}

TEST_F(ZFunTest, StyleRelations) {
    auto& z = ZFun::GO();
    EXPECT_EQ(z.GetKZZhaoshi(ZEZhaoshi::Kuai), ZEZhaoshi::Zheng);
    EXPECT_EQ(z.GetKZZhaoshi(ZEZhaoshi::Sha), ZEZhaoshi::Zheng);
    EXPECT_EQ(z.GetXSZhaoshi(ZEZhaoshi::Zheng), ZEZhaoshi::Kuai);
    EXPECT_EQ(z.GetXSZhaoshi(ZEZhaoshi::Sha), ZEZhaoshi::Kuai);
    EXPECT_EQ(z.JSXSZhaoshi(static_cast<ZEZhaoshi>(42)), ZEZhaoshi::Gang);
    EXPECT_EQ(z.GetXingge2From1(ZEZhaoshi::Miao), ZEZhaoshi::Man);
    rng->Ints({8});
    EXPECT_EQ(z.GetSuijiZhaoshiPaichu(ZEZhaoshi::Gang), ZEZhaoshi::Sha);  // index 7 of the other eight
    EXPECT_EQ(rng->IntRanges().back(), (std::pair<int, int>{0, 7}));
}

Sp<DRen> Player() {
    auto p = std::make_shared<DRen>();
    p->IsPlayer = true;
    CunD::RenDic.Set(0, p);
    return p;
}

TEST_F(ZFunTest, MomentumUpdateFollowsTheSlotRule) {
    auto p = Player();
    auto& d = p->ZhaoshiDic;
    ZFun::GO().PAddQishi(ZEZhaoshi::Sha, 150);  // an empty map takes the value, even above 100
    EXPECT_EQ(d.At(ZEZhaoshi::Sha), 150);

    d = {};
    d.Set(ZEZhaoshi::Zheng, 50);
    d.Set(ZEZhaoshi::Gang, 20);
    ZFun::GO().PAddQishi(ZEZhaoshi::Gang, 30);
    EXPECT_EQ(d.At(ZEZhaoshi::Gang), 50);
    EXPECT_EQ(d.At(ZEZhaoshi::Zheng), 35);

    d = {};
    d.Set(ZEZhaoshi::Zheng, 50);
    ZFun::GO().PAddQishi(ZEZhaoshi::Zheng, 90);
    EXPECT_EQ(d.At(ZEZhaoshi::Zheng), 100);

    // Gang (0) is dropped and comes back with 3 in its old slot; the others lose 1 each
    d = {};
    d.Set(ZEZhaoshi::Zheng, 50);
    d.Set(ZEZhaoshi::Gang, 0);
    d.Set(ZEZhaoshi::Rou, 1);
    ZFun::GO().PAddQishi(ZEZhaoshi::Gang, 3);
    EXPECT_EQ(d.Keys(), (std::vector<ZEZhaoshi>{ZEZhaoshi::Zheng, ZEZhaoshi::Gang, ZEZhaoshi::Rou}));
    EXPECT_EQ(d.At(ZEZhaoshi::Gang), 3);
    EXPECT_EQ(d.At(ZEZhaoshi::Zheng), 49);
    EXPECT_EQ(d.At(ZEZhaoshi::Rou), 0);

    // a dropped first style frees the first slot: the new style becomes the main style
    d = {};
    d.Set(ZEZhaoshi::Zheng, 0);
    d.Set(ZEZhaoshi::Rou, 40);
    ZFun::GO().PAddQishi(ZEZhaoshi::Kuai, 10);
    EXPECT_EQ(d.First().first, ZEZhaoshi::Kuai);
    EXPECT_EQ(d.At(ZEZhaoshi::Rou), 30);
}

TEST_F(ZFunTest, WeaponActionsAndBuffListsOfASkill) {
    auto& z = ZFun::GO();
    rng->Ints({9});
    EXPECT_EQ(z.GetDongzuoFromWuqiType(false, ZEWQType::Qi), ZEDongzuo::TT10);
    EXPECT_EQ(z.GetDongzuoFromWuqiType(true, ZEWQType::None), ZEDongzuo::None);
    DJineng jn;
    jn.Zhaoshi = ZEZhaoshi::Sha;
    EXPECT_EQ(z.GetJNJueBuffL(jn), (std::vector<ZEJueBuff>{ZEJueBuff::Zhongji, ZEJueBuff::Baoji,
                                                           ZEJueBuff::Zhongdu, ZEJueBuff::Hunmi}));
}

TEST_F(ZFunTest, AlternativePickByQualityBands) {
    // Rou cells: Wuli White(30), Qishang Yellow(47), Zhenshang Orange(63), Bifan Orange(63).
    // A Red skill: 60 <= v <= 99.6 -> the two Orange cells.
    rng->Ints({50, 1});
    EXPECT_EQ(ZFun::GO().GetBuffFromZhaoshiAndPinzhi(ZEZhaoshi::Rou, ZEPinzhi::Red), ZEJueBuff::Bifan);
    // No candidate is impossible for real qualities; r < 25 draws from all four cells
    rng->Ints({10, 0});
    EXPECT_EQ(ZFun::GO().GetBuffFromZhaoshiAndPinzhi(ZEZhaoshi::Rou, ZEPinzhi::Red), ZEJueBuff::Wuli);
}

}  // namespace
