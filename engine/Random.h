#pragma once
// The one random source every draw goes through. Play seeds it; tests script it so that any
// threshold can be hit exactly. Interface flourishes draw from Random::Ui(), never from the
// game source, so the interface can never change the simulation.
#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <vector>

namespace engine {

/// Where the numbers come from. Both draws are over closed ranges.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    /// Uniform integer in [lo, hi]; lo <= hi.
    virtual int NextInt(int lo, int hi) = 0;
    /// Uniform float in [lo, hi].
    virtual float NextFloat(float lo, float hi) = 0;
};

/// Seeded Mersenne twister: the same seed gives the same game.
class SeededRandom : public RandomSource {
  public:
    explicit SeededRandom(uint32_t seed = 5489u) : gen_(seed) {}
    int NextInt(int lo, int hi) override;
    float NextFloat(float lo, float hi) override;
    /// NextInt without the virtual call, for the draws through Random: exactly what
    /// std::uniform_int_distribution<int>(lo, hi) draws from the twister in libstdc++ (a 32-bit
    /// output multiplied into the range, drawn again when it falls in the biased part), written
    /// out so that it inlines; a seed gives the same game either way.
    int Draw(int lo, int hi) {
        const uint32_t span = static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo);
        if (span == UINT32_MAX)
            return static_cast<int>(static_cast<uint32_t>(gen_()) + static_cast<uint32_t>(lo));
        const uint32_t n = span + 1;
        uint64_t product = static_cast<uint64_t>(static_cast<uint32_t>(gen_())) * n;
        if (static_cast<uint32_t>(product) < n) {
            const uint32_t threshold = (0u - n) % n;
            while (static_cast<uint32_t>(product) < threshold)
                product = static_cast<uint64_t>(static_cast<uint32_t>(gen_())) * n;
        }
        return static_cast<int>(static_cast<uint32_t>(product >> 32) + static_cast<uint32_t>(lo));
    }

  private:
    std::mt19937 gen_;
};

/// Scripted source for tests: hands out queued values in order (integers and floats each from
/// their own queue). A queued value outside the asked range is clamped into it. When a queue
/// runs dry the draw falls back to a seeded generator and is counted, so a test can assert
/// that every draw it cares about was scripted.
class ScriptedRandom : public RandomSource {
  public:
    explicit ScriptedRandom(uint32_t fallbackSeed = 1) : fallback_(fallbackSeed) {}
    ScriptedRandom& Ints(std::initializer_list<int> v) {
        ints_.insert(ints_.end(), v);
        return *this;
    }
    ScriptedRandom& Floats(std::initializer_list<float> v) {
        floats_.insert(floats_.end(), v);
        return *this;
    }
    int NextInt(int lo, int hi) override;
    float NextFloat(float lo, float hi) override;
    int UnscriptedDraws() const { return unscripted_; }
    size_t IntsLeft() const { return ints_.size(); }
    size_t FloatsLeft() const { return floats_.size(); }
    /// Every integer range asked for, in order (lo, hi).
    const std::vector<std::pair<int, int>>& IntRanges() const { return intRanges_; }

  private:
    std::deque<int> ints_;
    std::deque<float> floats_;
    SeededRandom fallback_;
    int unscripted_ = 0;
    std::vector<std::pair<int, int>> intRanges_;
};

/// Static draws through the current game source.
class Random {
  public:
    /// Integer in [min, max) as the engine's integer range draw; min when max <= min.
    static int Range(int min, int maxExclusive);
    /// Integer in [a, b], either order.
    static int Closed(int a, int b);
    /// Float in [min, max].
    static float Range(float min, float max);
    /// Float in [0, 1].
    static float Value() { return Range(0.0f, 1.0f); }
    /// Index of an entry of a list of n entries, each equally likely; -1 for an empty list.
    static int PickIndex(size_t n) { return n == 0 ? -1 : Range(0, static_cast<int>(n)); }
    template <typename T>
    static const T* Pick(const std::vector<T>& v) {
        int i = PickIndex(v.size());
        return i < 0 ? nullptr : &v[static_cast<size_t>(i)];
    }

    /// Replaces the game source (tests install a ScriptedRandom). Returns the previous one.
    static std::shared_ptr<RandomSource> SetSource(std::shared_ptr<RandomSource> src);
    static RandomSource& Source();
    static void Seed(uint32_t seed);
    /// Source for interface flourishes only (tips, loading pictures).
    static RandomSource& Ui();
};

}  // namespace engine
