/*
 * Checks the fill fraction of a health bar and the life of floating texts, from being shown
 * through drifting and fading to removal. The text tests attach a FloatingTextRoot to a new
 * object, hand it texts through Show, let the fixture advance time, then look at the root's list.
 */
#include "engine/Figure.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

using engine::FloatingText;
using engine::FloatingTextRoot;
using engine::GameObject;

class FigureTest : public testsupport::EngineTest {};

TEST_F(FigureTest, HealthBarFillIsClampedAndSafeWithoutAMaximum) {
    engine::HealthBar bar;
    struct Case {
        int max, value;
        float fill;
    };
    // 250 of 1000 is 0.25; a maximum of zero or less gives 0 whatever the value, so nothing is
    // divided by it.
    for (Case c :
         {Case{1000, 250, 0.25f}, Case{1000, 1500, 1}, Case{1000, -5, 0}, Case{0, 10, 0}, Case{-3, 1, 0}}) {
        bar.maxValue = c.max;
        bar.value = c.value;
        EXPECT_FLOAT_EQ(bar.Fill(), c.fill) << c.max << " " << c.value;
    }
}

TEST_F(FigureTest, FloatingTextsHoldThenFadeBySpeedAndDelay) {
    auto* root = GameObject::Create("HUDRoot")->AddComponent<FloatingTextRoot>();
    FloatingText slow;
    slow.text = "slow";
    slow.delay = 2;
    slow.fadeSpeed = 255;  // a second of fading
    FloatingText fast = slow;
    fast.text = "fast";
    fast.delay = 0;
    // 255 / 510 is half a second of fading.
    fast.fadeSpeed = 510;
    root->Show(fast);
    root->Show(slow);
    Seconds(FloatingTextRoot::kHold);
    ASSERT_EQ(root->texts.size(), 2u);
    EXPECT_FLOAT_EQ(root->texts[0].alpha, 1);
    Seconds(0.6f);
    ASSERT_EQ(root->texts.size(), 1u);  // half a second of fading at twice the speed
    EXPECT_EQ(root->texts[0].text, "slow");
    // Now 3.1 seconds past the hold, beyond the slow text's 2 of delay plus 1 of fading.
    Seconds(2.5f);
    EXPECT_TRUE(root->texts.empty());
    // The count covers texts already removed.
    EXPECT_EQ(root->shownCount, 2);
}

TEST_F(FigureTest, FloatingTextsStartAtTheirOffsetAndDriftToTheirSide) {
    auto* root = GameObject::Create("HUDRoot")->AddComponent<FloatingTextRoot>();
    FloatingText t;
    t.origin = {1, 2, 3};
    t.offset = -0.4f;
    t.side = FloatingText::Side::LeftDown;
    t.speed = 2;
    root->Show(t);
    // The offset applies at once, before any frame: 2 - 0.4.
    EXPECT_FLOAT_EQ(root->texts[0].position.y, 1.6f);
    Frames(10);
    EXPECT_LT(root->texts[0].position.x, 1);
}

TEST_F(FigureTest, OnlyTheLatestTextsAreKept) {
    auto* root = GameObject::Create("HUDRoot")->AddComponent<FloatingTextRoot>();
    for (size_t i = 0; i < FloatingTextRoot::kKeep + 5; ++i) {
        FloatingText t;
        t.text = std::to_string(i);
        root->Show(t);
    }
    ASSERT_EQ(root->texts.size(), FloatingTextRoot::kKeep);
    // No frame runs here, so Show itself drops the oldest, "0" to "4".
    EXPECT_EQ(root->texts.front().text, "5");
}

}  // namespace
