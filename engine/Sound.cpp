/*
 * Turns play calls into entries of a capped record and follows one music channel by arithmetic on
 * the unscaled clock. Volumes, the current track and the record sit in a SoundState fetched from
 * the runtime, while track lengths sit in a function static. No timer ends a track: the music
 * queries call settle first, which clears a track whose time has run out, so the track field must
 * not be trusted before that call.
 */
#include "engine/Sound.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {

namespace {

// Slack for rounding in summed frame times, so that a track ending right on a frame does not last
// one frame longer.
constexpr double kTimeEpsilon = 1e-6;

/// Track lengths are data, loaded once for the run: they outlive Runtime::Reset.
std::unordered_map<std::string, float>& lengths() {
    static std::unordered_map<std::string, float> table;
    return table;
}

/// What plays now: made fresh with the runtime.
struct SoundState {
    float volumeUI = 1, volumeFight = 1, volumeBG = 1;
    std::set<std::string> reportedUnknown;  ///< names already logged, so a loop logs once
    std::vector<Sound::Played> record;
    std::string track;  ///< "" when silent
    float trackVolume = 0;
    double trackStart = 0;
    double trackLength = 0;

    // Gives setters and readers one lookup from name to field. The result is null for an unknown
    // name, so callers must test it before use.
    float* volumeOf(const std::string& category) {
        if (category == Sound::kUI) return &volumeUI;
        if (category == Sound::kFight) return &volumeFight;
        if (category == Sound::kBG) return &volumeBG;
        return nullptr;
    }
    void reportOnce(const std::string& what, const std::string& name) {
        // The second member of insert's result is true just for a new key. The key joins message
        // and name, so one name can still be logged once under each different message.
        if (reportedUnknown.insert(what + name).second) Log::Warn("sound: {} \"{}\"", what, name);
    }
    /// Lets a track that has run out fall silent.
    void settle() {
        // A 120 s track started at 10 falls silent at the first query made once the clock reads
        // 130.
        if (!track.empty() && Runtime::Get().clock().unscaledTime + kTimeEpsilon >= trackStart + trackLength)
            track.clear();
    }
};

SoundState& state() { return Runtime::Get().Service<SoundState>(); }

constexpr size_t kRecordCap = 4096;  // a long session drops its oldest plays, not its memory

void record(SoundState& s, const std::string& name, const std::string& category, float volume, bool music) {
    auto& clock = Runtime::Get().clock();
    // At 4096 entries the oldest 2048 go in one erase, so the cost of shifting the rest is paid
    // once per 2048 plays instead of on each play.
    if (s.record.size() >= kRecordCap) s.record.erase(s.record.begin(), s.record.begin() + kRecordCap / 2);
    s.record.push_back({name, category, volume, music, clock.unscaledTime, clock.frame});
}

}  // namespace

void Sound::SetVolume(const std::string& category, float volume) {
    auto& s = state();
    float* v = s.volumeOf(category);
    if (!v) {
        s.reportOnce("volume for an unknown category", category);
        return;
    }
    *v = std::clamp(volume, 0.0f, 1.0f);
}

float Sound::Volume(const std::string& category) {
    float* v = state().volumeOf(category);
    return v ? *v : 1.0f;
}

void Sound::Play(const std::string& clip, const std::string& category, float volume) {
    auto& s = state();
    float* cat = s.volumeOf(category);
    // The clip is still recorded, with the category factor taken as 1.
    if (!cat) s.reportOnce("clip played in an unknown category", category);
    record(s, clip, category, std::clamp(volume, 0.0f, 1.0f) * (cat ? *cat : 1.0f), false);
}

void Sound::PlayMusic(const std::string& track, float volume) {
    auto& s = state();
    // An empty name marks silence in the state, so it is handled as a stop and leaves no entry in
    // the record.
    if (track.empty()) {
        StopMusic();
        return;
    }
    s.track = track;
    s.trackVolume = std::clamp(volume, 0.0f, 1.0f);
    s.trackStart = Runtime::Get().clock().unscaledTime;
    // The length is copied at the start; changing the table later does not move the end of a track
    // already playing.
    s.trackLength = TrackLength(track);
    // The entry keeps the product as it is now, whereas MusicVolume multiplies afresh and so
    // follows later changes of the BG volume.
    record(s, track, kBG, s.trackVolume * s.volumeBG, true);
}

void Sound::StopMusic() { state().track.clear(); }

bool Sound::IsMusicPlaying(const std::string& track) {
    auto& s = state();
    s.settle();
    return !s.track.empty() && s.track == track;
}

std::string Sound::CurrentMusic() {
    auto& s = state();
    s.settle();
    return s.track;
}

float Sound::MusicVolume() {
    auto& s = state();
    s.settle();
    return s.track.empty() ? 0.0f : s.trackVolume * s.volumeBG;
}

void Sound::SetTrackLength(const std::string& track, float seconds) {
    // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
    if (!(seconds > 0)) {
        Log::Warn("sound: track \"{}\" given length {}; kept out of the table", track, seconds);
        return;
    }
    lengths()[track] = seconds;
}

void Sound::SetTrackLengths(const std::vector<std::pair<std::string, float>>& table) {
    for (auto& [name, len] : table) SetTrackLength(name, len);
}

float Sound::TrackLength(const std::string& track) {
    auto it = lengths().find(track);
    if (it != lengths().end()) return it->second;
    state().reportOnce("track without a length in the table (taken as 120 s)", track);
    return kUnknownTrackLength;
}

const std::vector<Sound::Played>& Sound::Record() { return state().record; }
void Sound::ClearRecord() { state().record.clear(); }

int Sound::CountPlayed(const std::string& name) {
    auto& r = state().record;
    return static_cast<int>(
        std::count_if(r.begin(), r.end(), [&](const Played& p) { return p.name == name; }));
}

}  // namespace engine
