// Sound: category volumes, the play record and the music channel's track lengths.
#include "engine/Sound.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
using SoundTest = testsupport::EngineTest;
}

TEST_F(SoundTest, ClipsAreRecordedAtTheirCategoryVolume) {
    EXPECT_EQ(Sound::Volume("UI"), 1.0f);
    // Each category holds its own factor. UI and Fight are set apart here, and BG is set out of
    // range to show that the stored value, not just the played one, is limited to 1.
    Sound::SetVolume("UI", 0.5f);
    Sound::SetVolume("Fight", 0);
    Sound::SetVolume("BG", 7);  // clamped
    EXPECT_EQ(Sound::Volume("BG"), 1.0f);
    // The frame counter stands at 0 when the test begins, so the clips below carry frame 3 in the
    // record.
    Frames(3);
    Sound::Play("Button1", "UI");
    Sound::Play("Zhiyu", "Fight");
    Sound::Play("Button2", "UI", 0.5f);
    const auto& r = Sound::Record();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].name, "Button1");
    EXPECT_EQ(r[0].category, "UI");
    EXPECT_EQ(r[0].volume, 0.5f);
    EXPECT_EQ(r[0].frame, 3);
    EXPECT_FALSE(r[0].music);
    EXPECT_EQ(r[1].volume, 0.0f);  // a silenced category still records what was asked for
    // The recorded volume is the category's factor times the one passed to Play: 0.5 * 0.5 = 0.25.
    // Button1 passed none and got 0.5 * 1.
    EXPECT_EQ(r[2].volume, 0.25f);
    EXPECT_EQ(Sound::CountPlayed("Button1"), 1);
    Sound::ClearRecord();
    EXPECT_TRUE(Sound::Record().empty());
}

TEST_F(SoundTest, UnknownCategoryIsLoggedOnceAndChangesNothing) {
    // Warnings are compared with a count taken at the start, so earlier ones don't matter.
    int warns = Log::WarnCount();
    Sound::SetVolume("Voice", 0.1f);
    Sound::SetVolume("Voice", 0.2f);
    EXPECT_EQ(Log::WarnCount(), warns + 1);
    EXPECT_EQ(Sound::Volume("Voice"), 1.0f);
    EXPECT_EQ(Sound::Volume("UI"), 1.0f);
    Sound::Play("Beep", "Voice", 0.5f);
    ASSERT_EQ(Sound::Record().size(), 1u);
    // An unknown category counts as factor 1, so the clip is recorded at 1 * 0.5, untouched by the
    // refused 0.1 and 0.2.
    EXPECT_EQ(Sound::Record()[0].volume, 0.5f);
}

TEST_F(SoundTest, TrackPlaysForItsLengthOnTheUnscaledClock) {
    Sound::SetTrackLengths({{"BG1", 2.0f}, {"F1", 1.0f}});
    Sound::SetVolume("BG", 0.4f);
    EXPECT_EQ(Sound::CurrentMusic(), "");
    // With no track running the music volume reads 0, although BG is set to 0.4.
    EXPECT_EQ(Sound::MusicVolume(), 0.0f);
    Sound::PlayMusic("BG1");
    EXPECT_TRUE(Sound::IsMusicPlaying("BG1"));
    EXPECT_FALSE(Sound::IsMusicPlaying("BG2"));
    EXPECT_FLOAT_EQ(Sound::MusicVolume(), 0.4f);
    Sound::SetVolume("BG", 0.5f);  // the category volume applies to the running track too
    EXPECT_FLOAT_EQ(Sound::MusicVolume(), 0.5f);
    Time::setTimeScale(0);  // music runs on real time
    // A frame is 1/30 s, so the 2 s track lasts 60 frames: still playing after 59, over after one
    // more.
    Frames(59);
    EXPECT_TRUE(Sound::IsMusicPlaying("BG1"));
    Frames(1);
    EXPECT_FALSE(Sound::IsMusicPlaying("BG1"));
    EXPECT_EQ(Sound::CurrentMusic(), "");
    ASSERT_EQ(Sound::Record().size(), 1u);
    EXPECT_TRUE(Sound::Record()[0].music);
    EXPECT_EQ(Sound::Record()[0].category, "BG");
    // The record keeps the volume at the moment the track started, not the later 0.5.
    EXPECT_FLOAT_EQ(Sound::Record()[0].volume, 0.4f);
}

TEST_F(SoundTest, StartingATrackReplacesTheOldOneAndStopSilences) {
    Sound::SetTrackLengths({{"BG1", 2.0f}, {"F1", 1.0f}});
    Sound::PlayMusic("BG1");
    Frames(45);
    Sound::PlayMusic("F1", 0.5f);  // from its beginning
    EXPECT_FALSE(Sound::IsMusicPlaying("BG1"));
    // F1 lasts 30 frames. Had it taken over the 45 frames BG1 had already run, it would be over by
    // now.
    Frames(29);
    EXPECT_TRUE(Sound::IsMusicPlaying("F1"));
    EXPECT_FLOAT_EQ(Sound::MusicVolume(), 0.5f);
    Sound::StopMusic();
    EXPECT_FALSE(Sound::IsMusicPlaying("F1"));
    Sound::PlayMusic("F1");
    Sound::PlayMusic("F1");  // restarts: the length counts again from now
    Frames(29);
    EXPECT_TRUE(Sound::IsMusicPlaying("F1"));
}

TEST_F(SoundTest, TrackWithoutALengthIsLoggedAndTakesTheDefault) {
    int warns = Log::WarnCount();
    Sound::PlayMusic("Nameless");
    EXPECT_EQ(Log::WarnCount(), warns + 1);
    EXPECT_EQ(Sound::TrackLength("Nameless"), Sound::kUnknownTrackLength);
    // Written against the constant, so the default length can change without touching this test,
    // as long as it stays above one second.
    Seconds(Sound::kUnknownTrackLength - 1);
    EXPECT_TRUE(Sound::IsMusicPlaying("Nameless"));
    Seconds(1);
    EXPECT_FALSE(Sound::IsMusicPlaying("Nameless"));
    Sound::SetTrackLength("Broken", -3);  // refused, logged
    EXPECT_EQ(Log::WarnCount(), warns + 2);
}
