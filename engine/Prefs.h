#pragma once
// Stored settings: strings, 32-bit ints and floats by key. They live in memory and are written
// to "prefs.json" in the data folder by Flush, atomically (a crash leaves the old file whole).
// The file is read on first use, and read again when the data folder changes (tests point it
// at a fresh folder). A damaged file, or a damaged entry in it, is logged and read as absent:
// the settings start from their defaults and the next Flush writes a sound file; the damaged
// file is kept beside it as "prefs.json.damaged". The temporary file of a flush that was cut short
// ("prefs.json.tmp") is removed once the file itself has read whole. Each key holds one kind of
// value: a get of another kind returns the default, a set of another kind replaces the value.
// Front ends call Flush when the game quits, so nothing set since the last Flush is lost.
#include <string>

namespace engine {

class Prefs {
  public:
    static constexpr const char* kFileName = "prefs.json";

    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Writes the settings out. False (and a log line) when the file cannot be written; the
    /// settings stay in memory and the old file stays as it was.
    static bool Flush();
    /// Hands the settings to the writer thread (BackgroundWriter) and returns at once: for a
    /// value stored while the game runs, where waiting for the disk would stall a frame. A Flush
    /// that follows waits for it first. Nothing is written when the file holds the values already.
    static void FlushSoon();
};

}  // namespace engine
