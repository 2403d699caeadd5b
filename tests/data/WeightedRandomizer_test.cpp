/*
 * Checks how WeightedRandomizer turns registered weights into cumulative bands and picks the entry
 * whose band holds a draw. Weights must add up to 1 before anything can be drawn, and GetNext
 * prepares the bands itself when that has not been done. Draws come from a scripted Provider or,
 * without one, from the scripted rng of the fixture, so each result can be worked out by hand.
 */
#include "data/WeightedRandomizer.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using WeightedRandomization::IRandomizationProvider;
using WeightedRandomization::WeightedRandomizer;

namespace {

/// Hands out the draws it is given.
struct FixedDraws : IRandomizationProvider {
    std::vector<double> draws;
    size_t next = 0;
    // Asking for more draws than were listed makes at() throw, so an unexpected extra draw fails
    // the test.
    double NextRandomValue() override { return draws.at(next++); }
};

class WeightedRandomizerTest : public testsupport::EngineTest {};

// Weights 0.25, 0.25 and 0.5 give the upper bounds 0.25, 0.5 and 1.0. An entry is taken when the
// draw is not above its bound, so 0.3 and 0.5 both give y. These weights are exact in binary,
// which keeps the boundary draws exact.
TEST_F(WeightedRandomizerTest, DrawsFallIntoCumulativeBands) {
    WeightedRandomizer<char> w;
    auto src = std::make_shared<FixedDraws>();
    src->draws = {0.25, 0.3, 0.5, 0.7, 0.0};
    w.Provider = src;
    w.AddOrUpdateWeight('x', 0.25f);
    w.AddOrUpdateWeight('y', 0.25f);
    w.AddOrUpdateWeight('z', 0.5f);
    EXPECT_EQ(w.GetNext(), 'x');  // a draw on a boundary goes to the smaller cumulative weight
    EXPECT_EQ(w.GetNext(), 'y');
    EXPECT_EQ(w.GetNext(), 'y');
    EXPECT_EQ(w.GetNext(), 'z');
    EXPECT_EQ(w.GetNext(), 'x');
    ASSERT_EQ(w.weights.size(), 3u);
    EXPECT_FLOAT_EQ(w.weights[0].AdjustedWeight, 0.25f);
    EXPECT_FLOAT_EQ(w.weights[1].AdjustedWeight, 0.5f);
    EXPECT_FLOAT_EQ(w.weights[2].AdjustedWeight, 1.0f);
}

// Each weight is rounded to seven digits and the sum is made in decimals, so it has to be exactly
// 1. A third becomes 0.3333333, and three of them fall short.
TEST_F(WeightedRandomizerTest, SumsAreCheckedInSevenDigitDecimals) {
    struct Case {
        std::vector<float> weights;
        bool ok;
    } cases[] = {
        {{0.3333333f, 0.3333333f, 0.3333334f}, true},
        {{1.0f / 3, 1.0f / 3, 1.0f / 3}, false},  // 0.9999999
        {{0.1f, 0.2f, 0.7f}, true},
        {{0.613f, 0.253f, 0.076f, 0.058f}, true},
        {{0.5f, 0.6f, -0.1f}, true},  // negative weights take part in the sum
        {{0.5f}, false},
        {{}, false},
    };
    for (auto& c : cases) {
        WeightedRandomizer<int> w;
        // The index serves as the value, so equal weights stay separate entries instead of
        // replacing one another.
        for (size_t i = 0; i < c.weights.size(); ++i) w.AddOrUpdateWeight(static_cast<int>(i), c.weights[i]);
        EXPECT_EQ(w.CalculateAdjustedWeights(), c.ok) << c.weights.size();
        EXPECT_EQ(w.adjusted, c.ok);
    }
}

TEST_F(WeightedRandomizerTest, RegistrationRules) {
    WeightedRandomizer<int> w;
    EXPECT_FALSE(w.AddOrUpdateWeight(1, 0.0f));  // a zero chance is refused
    EXPECT_TRUE(w.weights.empty());
    w.AddOrUpdateWeight(1, 0.5f);
    w.AddOrUpdateWeight(2, 0.2f);
    // Replacing gives 0.5 + 0.5 = 1. Adding to the old weight would give 1.2 and the preparation
    // below would fail.
    w.AddOrUpdateWeight(2, 0.5f);  // a second registration replaces the weight
    EXPECT_EQ(w.weights.size(), 2u);
    ASSERT_TRUE(w.CalculateAdjustedWeights());
    w.RemoveWeight(7);  // not registered: stays prepared
    EXPECT_TRUE(w.adjusted);
    w.ClearWeights();
    // An empty set sums to 0, so the caller gets an empty optional and must check for it.
    EXPECT_FALSE(w.GetNext().has_value());  // the sum message, no value
}

// The sum check works in decimals but the bands are floats, so the last bound can end just below
// 1. A draw of 1.0 then lies above every band and must still give an entry.
TEST_F(WeightedRandomizerTest, ADrawAboveTheLastCumulativeWeightTakesTheLastEntry) {
    WeightedRandomizer<int> w;
    auto src = std::make_shared<FixedDraws>();
    src->draws = {1.0};
    w.Provider = src;
    w.AddOrUpdateWeight(0, 0.08f);
    w.AddOrUpdateWeight(1, 0.39f);
    w.AddOrUpdateWeight(2, 0.53f);
    ASSERT_TRUE(w.CalculateAdjustedWeights());
    // Confirms that the rounding gap exists. Without it the test would pass without reaching the
    // fallback.
    ASSERT_LT(static_cast<double>(w.weights.back().AdjustedWeight), 1.0);  // 0.99999994 in floats
    EXPECT_EQ(w.GetNext(), 2);
}

TEST_F(WeightedRandomizerTest, WithoutAProviderItDrawsFromTheGameSource) {
    rng->Floats({0.9f});
    WeightedRandomizer<int> w;
    w.AddOrUpdateWeight(0, 0.5f);
    w.AddOrUpdateWeight(1, 0.5f);
    EXPECT_EQ(w.GetNext(), 1);
    // Zero unscripted draws shows that the value came from the scripted 0.9, which lies above the
    // first bound of 0.5.
    EXPECT_EQ(rng->UnscriptedDraws(), 0);
}

}  // namespace
