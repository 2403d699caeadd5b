// The injectable random source.
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <map>

using namespace engine;

namespace {
struct SourceGuard {
    std::shared_ptr<RandomSource> old;
    explicit SourceGuard(std::shared_ptr<RandomSource> s) : old(Random::SetSource(std::move(s))) {}
    ~SourceGuard() { Random::SetSource(old); }
};
}  // namespace

TEST(Random, IntegerRangeIsHalfOpenAndClosedIsClosed) {
    SourceGuard g(std::make_shared<SeededRandom>(7));
    std::map<int, int> half, closed;
    for (int i = 0; i < 4000; ++i) {
        ++half[Random::Range(0, 4)];
        ++closed[Random::Closed(0, 4)];
    }
    EXPECT_EQ(half.size(), 4u);
    EXPECT_EQ(half.rbegin()->first, 3);
    EXPECT_EQ(closed.size(), 5u);
    EXPECT_EQ(closed.rbegin()->first, 4);
    EXPECT_EQ(Random::Range(5, 5), 5);  // empty range gives its low end
    EXPECT_EQ(Random::PickIndex(0), -1);
}

TEST(Random, FloatRangeReachesBothEnds) {
    auto s = std::make_shared<SeededRandom>(3);
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        float v = s->NextFloat(0, 1);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1 - 1e-4f);
}

TEST(Random, ScriptedSourceHandsOutQueuedValuesAndCountsTheRest) {
    auto s = std::make_shared<ScriptedRandom>();
    s->Ints({3, 99}).Floats({0.25f});
    SourceGuard g(s);
    EXPECT_EQ(Random::Range(0, 10), 3);
    EXPECT_EQ(Random::Closed(1, 6), 6);  // 99 clamped into range
    EXPECT_FLOAT_EQ(Random::Value(), 0.25f);
    EXPECT_EQ(s->UnscriptedDraws(), 0);
    Random::Range(0, 10);
    EXPECT_EQ(s->UnscriptedDraws(), 1);
    EXPECT_EQ(s->IntRanges()[0], (std::pair<int, int>{0, 9}));
}

TEST(Random, SameSeedSameSequence) {
    SeededRandom a(42), b(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.NextInt(0, 1000), b.NextInt(0, 1000));
}
