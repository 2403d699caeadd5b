/*
 * Computes the state of health bars and rising texts. Show places a text at its origin and queues
 * it; Update then derives position and alpha from the text's age, not from its last position, and
 * drops texts that have faded out.
 */
#include "engine/Figure.h"

#include <algorithm>

#include "engine/Time.h"

namespace engine {

float HealthBar::Fill() const {
    if (maxValue <= 0) return 0;
    // A value of 150 out of 100 gives 1, and a negative value gives 0.
    return std::clamp(static_cast<float>(value) / static_cast<float>(maxValue), 0.0f, 1.0f);
}

namespace {
Vec3 Drift(FloatingText::Side s) {
    switch (s) {
        case FloatingText::Side::Right:
            return {1, 0, 0};
        case FloatingText::Side::LeftDown:
            return {-1, -0.5f, 0};
        case FloatingText::Side::RightDown:
            return {1, -0.5f, 0};
        case FloatingText::Side::LeftUp:
            return {-1, 0.5f, 0};
        case FloatingText::Side::RightUp:
            return {1, 0.5f, 0};
        // Side::Up lands here and rises without drift.
        default:
            return {0, 0, 0};
    }
}
}  // namespace

void FloatingTextRoot::Show(FloatingText t) {
    t.age = 0;
    t.alpha = 1;
    t.position = t.origin + Vec3{0, t.offset, 0};
    texts.push_back(std::move(t));
    ++shownCount;
    if (texts.size() > kKeep) texts.erase(texts.begin(), texts.begin() + (texts.size() - kKeep));
}

void FloatingTextRoot::Update() {
    float dt = Time::deltaTime();
    for (auto& t : texts) {
        t.age += dt;
        // rise at `speed` eased by the acceleration, over a travel scaled by the spread; drift
        // sideways at half the rise speed
        float rise = (t.speed * t.age + 0.5f * t.acceleration * t.age * t.age) * 0.1f * t.spread;
        // At speed 10 with the default spread and acceleration, one second gives a rise of 1 and,
        // for Side::Right, a drift of 0.5.
        Vec3 d = Drift(t.side) * (0.05f * t.speed * t.age);
        t.position = t.origin + Vec3{d.x, t.offset + rise + d.y, d.z};
        float fadeFrom = kHold + t.delay;
        // With default delay and fadeSpeed, alpha is 0.5 at age 1.1 and reaches 0 at 1.6.
        if (t.age > fadeFrom) t.alpha = std::max(0.0f, 1 - (t.age - fadeFrom) * t.fadeSpeed / 255.0f);
    }
    std::erase_if(texts, [](const FloatingText& t) { return t.alpha <= 0; });
}

}  // namespace engine
