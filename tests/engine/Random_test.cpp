// The injectable random source.
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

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

#if defined(__GLIBCXX__)
// Saved worlds and reference runs hold the draws of a seed: the integer draw must give what the
// standard distribution gives over the same twister, value for value and in step (an output in
// the biased part is drawn again in both), over small, power-of-two, rejection-heavy and full
// ranges, and ranges of many odd sizes.
TEST(Random, IntegerDrawsMatchTheStandardDistribution) {
    const std::pair<int, int> ranges[] = {
        {0, 0},
        {0, 1},
        {0, 4},
        {1, 6},
        {0, 99},
        {0, 799},
        {-5, 5},
        {0, 1023},
        {0, 1 << 30},
        {-1000000007, 1000000007},
        {INT32_MIN, 0},  // 2^31 + 1 values: nearly half the outputs are drawn again
        {0, INT32_MAX},
        {INT32_MIN, INT32_MAX - 1},
        {INT32_MIN, INT32_MAX},
        {INT32_MAX - 2, INT32_MAX},
        {INT32_MIN, INT32_MIN + 2},
    };
    for (uint32_t seed : {1u, 5489u, 42u, 0xdeadbeefu, 4294967295u}) {
        SeededRandom ours(seed);
        SeededRandom virt(seed);
        std::mt19937 gen(seed), gen2(seed);
        for (int round = 0; round < 2000; ++round)
            for (const auto& [lo, hi] : ranges) {
                std::uniform_int_distribution<int> d(lo, hi);
                int want = d(gen);
                ASSERT_EQ(ours.Draw(lo, hi), want)
                    << "seed " << seed << " round " << round << " range [" << lo << ", " << hi << "]";
                ASSERT_EQ(virt.NextInt(lo, hi), d(gen2)) << "seed " << seed << " round " << round;
            }
        std::mt19937 pick(seed ^ 0x9e3779b9u);
        for (int i = 0; i < 50000; ++i) {
            int lo = static_cast<int>(pick() % 2001) - 1000;
            int hi = lo + static_cast<int>(pick() % (i % 2 ? 100000u : 0x7ffffc00u));
            std::uniform_int_distribution<int> d(lo, hi);
            ASSERT_EQ(ours.Draw(lo, hi), d(gen)) << "seed " << seed << " range [" << lo << ", " << hi << "]";
        }
    }
}
#endif

// The game's draws go by the plain twister's own path; a source of another kind installed in its
// place still answers them.
TEST(Random, DrawsGoToTheInstalledSource) {
    {
        SourceGuard g(std::make_shared<SeededRandom>(99));
        SeededRandom same(99);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(Random::Closed(0, 799), same.NextInt(0, 799));
        EXPECT_EQ(Random::Range(3, 10), same.NextInt(3, 9));
    }
    struct Lowest : SeededRandom {
        int NextInt(int lo, int) override { return lo; }
    };
    SourceGuard g(std::make_shared<Lowest>());
    EXPECT_EQ(Random::Closed(4, 9), 4);  // a subclass keeps its own draw
    auto s = std::make_shared<ScriptedRandom>();
    s->Ints({7});
    Random::SetSource(s);
    EXPECT_EQ(Random::Closed(0, 9), 7);
}
