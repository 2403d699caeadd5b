/*
 * Checks the ZFun functions that pick persons at random by experience, identity or level, along
 * with the shuffle and index helpers. Candidates come from CunD::RenDic or LinS's ShenfenDic, are
 * filtered, and one is then chosen by an index drawn from rng. Tests script those draws and also
 * inspect the requested range, which shows how many candidates were left. Pickers that return a
 * person's id give -1 when there is nobody to pick.
 */
#include <gtest/gtest.h>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "support/GameTest.h"

namespace {

class PickersTest : public testsupport::GameTest {
  protected:
    // Registers the person in the shared RenDic and returns the same object, so a test can still
    // change it after it has been added.
    Sp<DRen> Add(int zid, int exp, ZEShenfen sf = ZEShenfen::Xiake, int level = 1) {
        auto r = std::make_shared<DRen>();
        r->Zid = zid;
        r->Exp = exp;
        r->Shenfen = sf;
        r->Level = level;
        CunD::RenDic.Set(zid, r);
        return r;
    }
};

// The band comes from a = root of Exp / 100. For 10000, a is 10, so the bounds are (10 - 7)
// squared x 100 = 900 and (10 + 7) squared x 100 = 28900, and both are excluded.
TEST_F(PickersTest, ExperienceBandsExcludeTheirBounds) {
    DRen ref;
    ref.Exp = 10000;  // band 900 < Exp < 28900 with either cap
    Add(1, 900);
    Add(2, 28900);
    Add(3, 901);
    Add(4, 28899);
    rng->Ints({1, 1, 1});
    EXPECT_EQ(ZFun::GO().GetExpShenfenRen(ref, ZEShenfen::Xiake), 4);  // in-band list {3, 4}
    // Ranges include both ends, so {0, 1} means two candidates.
    EXPECT_EQ(rng->IntRanges().back(), (std::pair<int, int>{0, 1}));
    EXPECT_EQ(ZFun::GO().GetExpRenListXuhao(ref, {1, 2, 3}), 3);  // only 3 is in the band
    EXPECT_EQ(rng->IntRanges().back(), (std::pair<int, int>{0, 0}));

    DRen low;
    low.Exp = 100;  // a = 1: low bound 100, so 100 itself is outside
    // A different identity keeps these two apart from the four persons above.
    Add(5, 100, ZEShenfen::Cike);
    Add(6, 101, ZEShenfen::Cike);
    rng->Ints({0});
    EXPECT_EQ(ZFun::GO().GetExpShenfenRen(low, ZEShenfen::Cike), 6);
    EXPECT_EQ(rng->IntRanges().back(), (std::pair<int, int>{0, 0}));
}

// With cap A the upper bound lies below the lower one, so no one can be in the band. The identity
// picker then uses all candidates of that identity, while the world picker with cap B still has a
// real band.
TEST_F(PickersTest, AtTheCapOnlyCapBHasABand) {
    DRen top;
    top.Exp = 250000;  // a = 50: L = 43^2 x 100 = 184900; cap A gives H = 90000 < L
    Add(1, 200000, ZEShenfen::Guaike);
    Add(2, 50000, ZEShenfen::Guaike);
    // These bring the world to eleven persons, because the world picker below needs ten. Their
    // experience of 1000 keeps them out of its band.
    for (int i = 3; i < 12; ++i) Add(i, 1000, ZEShenfen::Baixing);
    rng->Ints({1});
    EXPECT_EQ(ZFun::GO().GetExpShenfenRen(top, ZEShenfen::Guaike), 2);  // falls back to every candidate
    EXPECT_EQ(rng->IntRanges().back(), (std::pair<int, int>{0, 1}));
    rng->Ints({0});
    EXPECT_EQ(ZFun::GO().GetExpRenAndPaichuL(top, {}), 1);  // cap B: 184900 < 200000 < 250000
    EXPECT_EQ(rng->IntRanges().back(), (std::pair<int, int>{0, 0}));
}

// With nine persons both world pickers refuse, and the tenth makes them work.
TEST_F(PickersTest, WorldPickersNeedTenPersonsAndSkipThePlayer) {
    DRen ref;
    for (int i = 0; i < 9; ++i) Add(i, 100);
    EXPECT_EQ(ZFun::GO().GetRenPaichuL({}), -1);
    EXPECT_EQ(ZFun::GO().GetExpRenAndPaichuL(ref, {}), -1);
    Add(9, 100);
    rng->Ints({0});
    // Ten persons less the two excluded leave eight, hence the range 0 to 7.
    EXPECT_EQ(ZFun::GO().GetRenPaichuL({0, 1}), 2);
    EXPECT_EQ(rng->IntRanges().back(), (std::pair<int, int>{0, 7}));
    rng->Ints({0});
    // Id 1 is excluded by the caller and id 0 is the player, which leaves only 2. With the player
    // alone in the list the result is -1.
    EXPECT_EQ(ZFun::GO().GetExpRenAndPaichuL(ref, std::vector<int>{0, 1, 2}, {1}), 2);  // never the player
    EXPECT_EQ(ZFun::GO().GetExpRenAndPaichuL(ref, std::vector<int>{0}, {}), -1);
    EXPECT_EQ(ZFun::GO().GetExpRenListXuhao(ref, {}), -1);
}

TEST_F(PickersTest, IdentityPickersDrawUpToThreeTimes) {
    LinS::DD().ShenfenDic.Set(ZEShenfen::Jiefei, {4, 5});
    // Index 0 gives the excluded 4 twice and the third draw gives 5. The picker redraws rather
    // than filtering first, so it can miss a valid person by bad luck.
    rng->Ints({0, 0, 1});
    EXPECT_EQ(ZFun::GO().GetShenfenRenPaichuL(ZEShenfen::Jiefei, {4}), 5);
    rng->Ints({1, 1, 1});
    EXPECT_EQ(ZFun::GO().GetShenfenRenPaichuL(ZEShenfen::Jiefei, {4, 5}), -1);
    // All three scripted draws were used, so it gave up after exactly three.
    EXPECT_EQ(rng->IntsLeft(), 0u);
    EXPECT_EQ(ZFun::GO().GetShenfenRenPaichuL(ZEShenfen::Yisheng, {}), -1);  // not in the index
    EXPECT_EQ(ZFun::GO().GetShenfenRenXuhao(ZEShenfen::Yisheng), -1);
    EXPECT_FALSE(ZFun::GO().GetShenfenRen(ZEShenfen::Yisheng));
    // An identity that is present with an empty list must not lead to a draw from nothing.
    LinS::DD().ShenfenDic.Set(ZEShenfen::Yisheng, {});
    EXPECT_EQ(ZFun::GO().GetShenfenRenPaichuL(ZEShenfen::Yisheng, {}), -1);
    EXPECT_EQ(ZFun::GO().GetRenPaichuRenList({}, {}), -1);
}

// For level 40 the levels 25 and 47 are accepted while 24 and 48 are not. The player, ids 203 and
// 204 and members of the player's sect are left out even at a fitting level.
TEST_F(PickersTest, LevelPickersKeepToTheirBandAndExclusions) {
    auto player = Add(0, 0, ZEShenfen::Xiake, 40);
    player->IsPlayer = true;
    Add(203, 0, ZEShenfen::Xiake, 40);
    Add(204, 0, ZEShenfen::Xiake, 40);
    Add(7, 0, ZEShenfen::Xiake, 40)->Menpai = ZEMenpai::Player;
    Add(8, 0, ZEShenfen::Xiake, 24);
    Add(9, 0, ZEShenfen::Xiake, 48);
    // Nobody added so far qualifies, so the result is empty.
    EXPECT_TRUE(ZFun::GO().GetRenLFromLevel10(40, 3).empty());
    Add(10, 0, ZEShenfen::Xiake, 25);
    Add(11, 0, ZEShenfen::Xiake, 47);
    // Seven draws for k = 2 all hit index 0, and a repeated person is not added twice. Callers
    // must therefore expect fewer than k.
    rng->Ints({0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(ZFun::GO().GetRenLFromLevel10(40, 2), std::vector<int>{10});  // k + 5 draws, fewer than k
    rng->Ints({1, 0});
    // The result follows the order of the draws, not the order of the candidates.
    EXPECT_EQ(ZFun::GO().GetRenLFromLevel10(40, 2), (std::vector<int>{11, 10}));
}

TEST_F(PickersTest, DistinctIndicesAndShuffles) {
    // Asking for more indices than exist, or for none, gives an empty list.
    EXPECT_TRUE(ZFun::GO().GetListSuijiID(3, 5).empty());
    EXPECT_TRUE(ZFun::GO().GetListSuijiID(3, 0).empty());
    // Five wanted indices allow ten draws. All of them give 2, so only one distinct index comes
    // back.
    rng->Ints({2, 2, 2, 2, 2, 2, 2, 2, 2, 2});
    EXPECT_EQ(ZFun::GO().GetListSuijiID(5, 5), std::vector<int>{2});
    EXPECT_EQ(rng->IntsLeft(), 0u);

    std::vector<int> in{1, 2, 3};
    rng->Ints({0, 0, 1});  // 1 -> [1]; 2 at 0 -> [2,1]; 3 at 1 -> [2,3,1]
    EXPECT_EQ(ZFun::GO().RandomSortList(in), (std::vector<int>{2, 3, 1}));
    // The shuffle builds a new list and leaves its input as it was.
    EXPECT_EQ(in, (std::vector<int>{1, 2, 3}));
// GCC 12 sees an overflow in vector::insert of RandomSortList on a one-element list, on a path
// where the insert position would lie past the end; the position is never past the end (GCC
// bugs 100366 and 106199, false positives of -Wstringop-overflow after inlining).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
    EXPECT_EQ(ZFun::GO().RandomSortList(std::vector<ZEMenpai>{ZEMenpai::Emei}),
              std::vector<ZEMenpai>{ZEMenpai::Emei});
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    EXPECT_TRUE(ZFun::GO().RandomSortList(std::vector<int>{}).empty());
}

// Two lists are equal only with the same persons in the same order, and two empty lists do not
// count as equal. The id function adds the ids up, 1 + 2 = 3, so different lists can share a
// result.
TEST_F(PickersTest, PersonListComparisons) {
    auto a = Add(1, 0), b = Add(2, 0);
    EXPECT_FALSE(ZFun::GO().IsRenListDeng({}, {}));
    EXPECT_TRUE(ZFun::GO().IsRenListDeng({a, b}, {a, b}));
    EXPECT_FALSE(ZFun::GO().IsRenListDeng({a, b}, {b, a}));
    EXPECT_EQ(ZFun::GO().GetZidIntFromRenList({a, b}), 3);
    EXPECT_EQ(ZFun::GO().GetZidIntFromRenList({}), 0);
}

}  // namespace
