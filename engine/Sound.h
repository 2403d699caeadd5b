#pragma once
// Sound: effect clips played by name in a category ("UI", "Fight", "BG"), each category with its
// own volume, and one music channel that plays a named track. The game ships no audio assets, so
// every play is recorded (tests read the record; a front end may voice it), and a music track
// counts as playing for its length from the track table, on the unscaled frame clock (music does
// not slow down with the time scale).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Sound {
  public:
    static constexpr const char* kUI = "UI";
    static constexpr const char* kFight = "Fight";
    static constexpr const char* kBG = "BG";  ///< the music channel's category
    /// Length of a track missing from the table (logged once per name).
    static constexpr float kUnknownTrackLength = 120;

    /// Sets a category's volume, clamped to 0..1. An unknown category is logged and ignored.
    static void SetVolume(const std::string& category, float volume);
    /// A category's volume; 1 until set (an unknown category reads 1).
    static float Volume(const std::string& category);

    /// Plays a clip once in a category at `volume` x the category's volume.
    static void Play(const std::string& clip, const std::string& category, float volume = 1);

    /// Starts a track on the music channel from its beginning at `volume` (scaled by the "BG"
    /// volume), replacing whatever music plays.
    static void PlayMusic(const std::string& track, float volume = 1);
    static void StopMusic();
    /// Whether this track is on the music channel and has not run out.
    static bool IsMusicPlaying(const std::string& track);
    /// The track now playing, or "" when the channel is silent.
    static std::string CurrentMusic();
    /// The playing track's own volume x the "BG" volume; 0 when silent.
    static float MusicVolume();

    /// Track lengths in seconds, a table for the whole run (kept through Runtime::Reset).
    /// Setting a track again replaces its length.
    static void SetTrackLength(const std::string& track, float seconds);
    static void SetTrackLengths(const std::vector<std::pair<std::string, float>>& table);
    static float TrackLength(const std::string& track);

    /// One play, as recorded.
    struct Played {
        std::string name;      ///< clip or track name
        std::string category;  ///< the clip's category; "BG" for music
        float volume = 1;      ///< the volume asked for x the category volume at the time
        bool music = false;    ///< a track started on the music channel
        double time = 0;       ///< unscaled time of the play
        int64_t frame = 0;     ///< frame of the play
    };
    /// Every play since the start (or the last ClearRecord), oldest first; only the latest few
    /// thousand are kept. Music stops are not in it.
    static const std::vector<Played>& Record();
    static void ClearRecord();
    /// Plays of this name in the record.
    static int CountPlayed(const std::string& name);
};

}  // namespace engine
