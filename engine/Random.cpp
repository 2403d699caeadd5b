/*
 * Implements the two sources and routes the static draws to the one currently installed. Integer
 * draws skip the virtual call while the installed source is exactly a SeededRandom; float draws go
 * through the interface. The scripted source serves its queues first and then its own seeded
 * generator.
 */
#include "engine/Random.h"

#include <algorithm>
#include <typeinfo>

#include "engine/Log.h"

namespace engine {

int SeededRandom::NextInt(int lo, int hi) { return Draw(lo, hi); }

float SeededRandom::NextFloat(float lo, float hi) {
    // The negated test also catches a NaN bound, and a range without width uses up no random bits.
    if (!(hi > lo)) return lo;
    // 24 random bits over the closed range, so both ends can come up.
    uint32_t bits = gen_() >> 8;
    // The divisor is the largest 24-bit value, which a float holds exactly, so t reaches 1 when
    // all bits are set.
    float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
    float v = lo + (hi - lo) * t;
    return std::clamp(v, lo, hi);
}

int ScriptedRandom::NextInt(int lo, int hi) {
    // Recorded before the queue is looked at, so unscripted draws are listed too.
    intRanges_.emplace_back(lo, hi);
    if (ints_.empty()) {
        ++unscripted_;
        return fallback_.NextInt(lo, hi);
    }
    int v = ints_.front();
    ints_.pop_front();
    if (v < lo || v > hi) {
        Log::Warn("scripted random value {} outside [{}, {}], clamped", v, lo, hi);
        v = std::clamp(v, lo, hi);
    }
    return v;
}

float ScriptedRandom::NextFloat(float lo, float hi) {
    if (floats_.empty()) {
        ++unscripted_;
        return fallback_.NextFloat(lo, hi);
    }
    float v = floats_.front();
    floats_.pop_front();
    if (v < lo || v > hi) {
        Log::Warn("scripted random value {} outside [{}, {}], clamped", v, lo, hi);
        v = std::clamp(v, lo, hi);
    }
    return v;
}

namespace {
/// The game source, and the same one as a plain seeded twister when it is exactly that (not a
/// subclass): the game's draws, thousands a month, then skip the virtual call.
struct GameSource {
    std::shared_ptr<RandomSource> src;
    SeededRandom* seeded = nullptr;

    void Set(std::shared_ptr<RandomSource> s) {
        src = std::move(s);
        RandomSource* p = src.get();
        seeded = p && typeid(*p) == typeid(SeededRandom) ? static_cast<SeededRandom*>(p) : nullptr;
    }
};

GameSource& game() {
    static GameSource g = [] {
        GameSource s;
        s.Set(std::make_shared<SeededRandom>(std::random_device{}()));
        return s;
    }();
    return g;
}

int DrawInt(int lo, int hi) {
    GameSource& g = game();
    return g.seeded ? g.seeded->Draw(lo, hi) : g.src->NextInt(lo, hi);
}
}  // namespace

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Turns the half-open range into a closed one: Range(0, 3) draws from 0 to 2.
    return DrawInt(min, maxExclusive - 1);
}

int Random::Closed(int a, int b) {
    if (b < a) std::swap(a, b);
    return DrawInt(a, b);
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    return Source().NextFloat(min, max);
}

std::shared_ptr<RandomSource> Random::SetSource(std::shared_ptr<RandomSource> src) {
    // Held before Set replaces it, so the caller can put it back later.
    auto old = game().src;
    game().Set(std::move(src));
    return old;
}

RandomSource& Random::Source() { return *game().src; }

void Random::Seed(uint32_t seed) { game().Set(std::make_shared<SeededRandom>(seed)); }

RandomSource& Random::Ui() {
    // A generator of its own, which Seed and SetSource leave untouched.
    static SeededRandom ui(std::random_device{}());
    return ui;
}

}  // namespace engine
