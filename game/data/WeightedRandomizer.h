#pragma once
// A weighted random picker: values with probabilities that must add up to exactly 1. The sum is
// checked in decimal after rounding each single-precision weight to 7 significant digits, so
// 0.1 + 0.2 + 0.7 passes while three floats nearest one third (0.9999999) do not.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"

namespace WeightedRandomization {

/// Where the draws come from: a value between 0 and 1.
class IRandomizationProvider {
  public:
    virtual ~IRandomizationProvider() = default;
    virtual double NextRandomValue() = 0;
};

/// The engine's uniform float over [0, 1], both ends included: the game's own source.
class EngineRandomizationProvider : public IRandomizationProvider {
  public:
    double NextRandomValue() override { return static_cast<double>(engine::Random::Value()); }
    static std::shared_ptr<IRandomizationProvider> Default() {
        return std::make_shared<EngineRandomizationProvider>();
    }
};

/// A generator of its own, seeded from the game source when made; [0, 1). The game never installs it.
class SystemRandomizationProvider : public IRandomizationProvider {
  public:
    SystemRandomizationProvider()
        : gen_(static_cast<uint32_t>(engine::Random::Source().NextInt(0, 0x7fffffff))) {}
    double NextRandomValue() override { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }
    static std::shared_ptr<IRandomizationProvider> Default() {
        return std::make_shared<SystemRandomizationProvider>();
    }

  private:
    std::mt19937 gen_;
};

template <typename T>
struct WeightedChance {
    T Value{};
    float Weight = 0;
    float AdjustedWeight = 0;  ///< cumulative probability up to and including this entry
};

namespace detail {
/// A float rounded to 7 significant digits, as a count of 1e-28 (exact decimal arithmetic).
/// False when the value does not fit (far beyond any probability).
bool DecimalUnits(float w, __int128& out);
}  // namespace detail

template <typename T>
class WeightedRandomizer {
  public:
    std::vector<WeightedChance<T>> weights;
    bool adjusted = false;
    std::shared_ptr<IRandomizationProvider> Provider;

    /// Registers or re-weights a value. A weight of exactly 0 is refused (logged, no change).
    bool AddOrUpdateWeight(const T& value, float weight) {
        if (weight == 0.0f) {
            engine::Log::Error("weighted value cannot have a 0% chance.");
            return false;
        }
        for (auto& w : weights)
            if (w.Value == value) {
                w.Weight = weight;
                adjusted = false;
                return true;
            }
        weights.push_back({value, weight, 0.0f});
        adjusted = false;
        return true;
    }

    void RemoveWeight(const T& value) {
        for (auto it = weights.begin(); it != weights.end(); ++it)
            if (it->Value == value) {
                weights.erase(it);
                adjusted = false;
                return;
            }
    }

    void ClearWeights() {
        weights.clear();
        adjusted = false;
    }

    /// Orders the entries by weight and sums them up; false (logged) when they do not add up to 1.
    bool CalculateAdjustedWeights() {
        std::stable_sort(
            weights.begin(), weights.end(),
            [](const WeightedChance<T>& a, const WeightedChance<T>& b) { return a.Weight < b.Weight; });
        __int128 total = 0;
        bool fits = true;
        for (size_t i = 0; i < weights.size(); ++i) {
            __int128 units = 0;
            if (!detail::DecimalUnits(weights[i].Weight, units)) fits = false;
            total += units;
            weights[i].AdjustedWeight =
                i == 0 ? weights[i].Weight : weights[i].Weight + weights[i - 1].AdjustedWeight;
        }
        if (!fits || total != OneUnits()) {
            engine::Log::Error("The weights of all items must add up to 1.0 ");
            return false;
        }
        std::stable_sort(weights.begin(), weights.end(),
                         [](const WeightedChance<T>& a, const WeightedChance<T>& b) {
                             return a.AdjustedWeight < b.AdjustedWeight;
                         });
        adjusted = true;
        return true;
    }

    /// Draws one value; none (logged) when the weights do not add up to 1.
    std::optional<T> GetNext() {
        if (!Provider) Provider = EngineRandomizationProvider::Default();
        if (!adjusted && !CalculateAdjustedWeights()) return std::nullopt;
        double d = Provider->NextRandomValue();
        for (auto& w : weights)
            if (static_cast<double>(w.AdjustedWeight) >= d) return w.Value;
        // The last cumulative weight can land just below 1 in single precision while the
        // engine's draw reaches 1: such a draw belongs to the last entry.
        return weights.back().Value;
    }

  private:
    static __int128 OneUnits() {
        __int128 one = 1;
        for (int i = 0; i < 28; ++i) one *= 10;
        return one;
    }
};

}  // namespace WeightedRandomization
