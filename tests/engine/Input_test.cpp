// Input: events fed between frames are latched at the start of the next frame.
#include "engine/Input.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using InputTest = testsupport::EngineTest;

/// Notes in Update what the game sees of the H key.
struct KeyWatcher : Component {
    // Numbers of the frames, counted from 1, in which the press was seen; a press reported twice
    // would leave two entries.
    std::vector<int> downFrames;
    int frame = 0;
    void Update() override {
        ++frame;
        if (Input::GetKeyDown(Key::H)) downFrames.push_back(frame);
    }
};

}  // namespace

TEST_F(InputTest, KeyGoesDownIsHeldAndGoesUpOneFrameEach) {
    Input::FeedKey(Key::H, true);
    EXPECT_FALSE(Input::GetKeyDown(Key::H));  // not before the next frame
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::H));
    EXPECT_TRUE(Input::GetKey(Key::H));
    EXPECT_FALSE(Input::GetKeyUp(Key::H));
    // A repeat while the key is already held must not count as a new press.
    Input::FeedKey(Key::H, true);  // auto-repeat of a held key
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::H));
    EXPECT_TRUE(Input::GetKey(Key::H));
    Input::FeedKey(Key::H, false);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(Key::H));
    EXPECT_FALSE(Input::GetKey(Key::H));
    // With nothing fed, the release lasts one frame and is gone in the next.
    Frames(1);
    EXPECT_FALSE(Input::GetKeyUp(Key::H));
    EXPECT_FALSE(Input::GetKeyDown(Key::M));
}

TEST_F(InputTest, TapBetweenTwoFramesStillCountsAndUpdatesSeeIt) {
    auto* w = GameObject::Create("W")->AddComponent<KeyWatcher>();
    // Uses up the watcher's frame 1, so the tap below falls in its frame 2.
    Frames(1);
    Input::FeedKey(Key::H, true);
    // The key is already up again before a frame starts. Keeping only the latest state would lose
    // the tap, so down, up and held are all true for the one frame that follows.
    Input::FeedKey(Key::H, false);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::H));
    EXPECT_TRUE(Input::GetKeyUp(Key::H));
    EXPECT_TRUE(Input::GetKey(Key::H));
    Frames(1);
    EXPECT_FALSE(Input::GetKey(Key::H));
    EXPECT_EQ(w->downFrames, (std::vector<int>{2}));
}

TEST_F(InputTest, PointerIsClampedToTheLogicalScreenAndButtonsLatch) {
    // The position before anything is fed.
    EXPECT_EQ(Input::PointerPosition(), (Vec2{1080, 540}));
    Input::FeedPointer({700, 600});
    Input::FeedButton(PointerButton::Secondary, true);
    Frames(1);
    EXPECT_EQ(Input::PointerPosition(), (Vec2{700, 600}));
    EXPECT_TRUE(Input::GetButtonDown(PointerButton::Secondary));
    EXPECT_TRUE(Input::GetButton(PointerButton::Secondary));
    EXPECT_FALSE(Input::GetButton(PointerButton::Primary));
    // Each axis is clamped by itself: -5 becomes 0 and 5000 becomes 1080.
    Input::FeedPointer({-5, 5000});
    Frames(1);
    EXPECT_EQ(Input::PointerPosition(), (Vec2{0, 1080}));
    // The button was not fed again, so its press has passed while it still counts as held.
    EXPECT_FALSE(Input::GetButtonDown(PointerButton::Secondary));
    EXPECT_TRUE(Input::GetButton(PointerButton::Secondary));
    // Takes effect at the next frame like other input, and shows up as an ordinary release, so
    // code waiting for the button to go up still gets it.
    Input::ReleaseAll();  // the window lost focus
    Frames(1);
    EXPECT_TRUE(Input::GetButtonUp(PointerButton::Secondary));
    EXPECT_FALSE(Input::GetButton(PointerButton::Secondary));
}

TEST_F(InputTest, JoystickAxesComeFromTheStickElseTheArrowKeys) {
    Input::FeedKey(Key::RightArrow, true);
    Input::FeedKey(Key::DownArrow, true);
    Frames(1);
    // Up is positive, so the down arrow gives -1.
    EXPECT_EQ(Input::JoystickAxes(), (Vec2{1, -1}));
    Input::FeedKey(Key::LeftArrow, true);  // both ways at once cancel out
    Frames(1);
    EXPECT_EQ(Input::JoystickAxes(), (Vec2{0, -1}));
    // While the stick is off centre it replaces the arrows on both axes: y is 2.0 clamped to 1,
    // not mixed with the down arrow's -1.
    Input::FeedJoystick({0.3f, 2.0f});
    Frames(1);
    EXPECT_EQ(Input::JoystickAxes(), (Vec2{0.3f, 1.0f}));
    // A centred stick hands control back to the arrows, which are still held: left and right
    // cancel, down remains.
    Input::FeedJoystick({0, 0});
    Frames(1);
    EXPECT_EQ(Input::JoystickAxes(), (Vec2{0, -1}));
    Input::ReleaseAll();
    Frames(1);
    EXPECT_EQ(Input::JoystickAxes(), (Vec2{0, 0}));
}

TEST(KeyNameTest, NamesRoundTripAndScriptsMayUseDigitsAndAnyCase) {
    // Goes through the enum by number, so a key added without a name that converts back fails here
    // with its value.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k)
        EXPECT_EQ(KeyFromName(KeyName(static_cast<Key>(k))), static_cast<Key>(k)) << k;
    struct Row {
        const char* name;
        Key key;
    } rows[] = {{"h", Key::H},     {"escape", Key::Escape}, {"1", Key::Alpha1},   {"0", Key::Alpha0},
                {"F12", Key::F12}, {"", Key::None},         {"Shift", Key::None}, {"None", Key::None}};
    // Names that match no key, the empty one included, give Key::None instead of an error.
    for (auto& r : rows) EXPECT_EQ(KeyFromName(r.name), r.key) << r.name;
}
