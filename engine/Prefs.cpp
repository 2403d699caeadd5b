#include "engine/Prefs.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "engine/BackgroundWriter.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {

namespace {

using Value = std::variant<int, float, std::string>;

constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;  // far above any real settings file

struct Store {
    std::filesystem::path file;  ///< the file the values were read from; empty before the first use
    std::map<std::string, Value> values;
    /// The values the file was last written with: a flush that would write them again (a place
    /// storing the same day at every lay) leaves the file alone, sparing the disk's sync.
    std::optional<std::map<std::string, Value>> flushed;
};

Store& store() {
    static Store s;
    return s;
}

void keepDamaged(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::copy_file(file, file.string() + ".damaged",
                               std::filesystem::copy_options::overwrite_existing, ec);
}

void load(Store& s, const std::filesystem::path& file) {
    s.file = file;
    s.values.clear();
    s.flushed.reset();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFileBytes) {
        Log::Error("stored settings {}: unreadable or too large; starting from defaults", file.string());
        keepDamaged(file);
        return;
    }
    auto text = Paths::ReadFile(file);
    if (!text) {
        Log::Error("stored settings {}: cannot be read; starting from defaults", file.string());
        return;
    }
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("stored settings {}: damaged; starting from defaults", file.string());
        keepDamaged(file);
        return;
    }
    int bad = 0;
    auto section = [&](const char* name, auto take) {
        auto it = j.find(name);
        if (it == j.end()) return;
        if (!it->is_object()) {
            ++bad;
            return;
        }
        for (auto& [key, v] : it->items())
            if (!take(key, v)) ++bad;
    };
    section("ints", [&](const std::string& key, const nlohmann::json& v) {
        if (!v.is_number_integer()) return false;
        auto n = v.get<int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
        s.values[key] = static_cast<int>(n);
        return true;
    });
    section("floats", [&](const std::string& key, const nlohmann::json& v) {
        if (!v.is_number()) return false;
        double d = v.get<double>();
        if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return false;
        s.values[key] = static_cast<float>(d);
        return true;
    });
    section("strings", [&](const std::string& key, const nlohmann::json& v) {
        if (!v.is_string()) return false;
        s.values[key] = v.get<std::string>();
        return true;
    });
    if (bad > 0) {
        Log::Warn("stored settings {}: {} damaged entries read as absent", file.string(), bad);
        keepDamaged(file);
        return;
    }
    // A flush cut short leaves its temporary file; the file it was to replace reads whole, so
    // the remains can go. (Beside a damaged file they stay for a person to look at.)
    std::filesystem::path tmp = file.string() + ".tmp";
    if (std::filesystem::exists(tmp, ec)) {
        std::filesystem::remove(tmp, ec);
        Log::Info("stored settings {}: removed {} left by an interrupted write", file.string(), tmp.string());
    }
}

/// The store for the current data folder, read from its file when the folder is new.
Store& current() {
    Store& s = store();
    auto file = Paths::DataDir() / Prefs::kFileName;
    if (file != s.file) load(s, file);
    return s;
}

template <typename T>
T get(const std::string& key, T fallback) {
    auto& v = current().values;
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    if (auto* p = std::get_if<T>(&it->second)) return *p;
    return fallback;
}

}  // namespace

bool Prefs::HasKey(const std::string& key) { return current().values.count(key) > 0; }
int Prefs::GetInt(const std::string& key, int fallback) { return get<int>(key, fallback); }
float Prefs::GetFloat(const std::string& key, float fallback) { return get<float>(key, fallback); }
std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
    return get<std::string>(key, fallback);
}
void Prefs::SetInt(const std::string& key, int value) { current().values[key] = value; }
void Prefs::SetFloat(const std::string& key, float value) { current().values[key] = value; }
void Prefs::SetString(const std::string& key, const std::string& value) { current().values[key] = value; }
void Prefs::DeleteKey(const std::string& key) { current().values.erase(key); }
void Prefs::DeleteAll() { current().values.clear(); }

namespace {

/// Whether the file already holds the values (nothing set since the last write, and the file is
/// still there).
bool upToDate(const Store& s) {
    std::error_code ec;
    return s.flushed && *s.flushed == s.values && std::filesystem::exists(s.file, ec);
}

std::string textOf(const Store& s) {
    nlohmann::json ints = nlohmann::json::object(), floats = nlohmann::json::object(),
                   strings = nlohmann::json::object();
    for (auto& [key, v] : s.values) {
        if (auto* i = std::get_if<int>(&v))
            ints[key] = *i;
        else if (auto* f = std::get_if<float>(&v)) {
            if (std::isfinite(*f))
                floats[key] = static_cast<double>(*f);
            else
                Log::Warn("stored setting {}: {} cannot be stored; left out of the file", key, *f);
        } else
            strings[key] = std::get<std::string>(v);
    }
    nlohmann::json j = {{"ints", ints}, {"floats", floats}, {"strings", strings}};
    // Invalid UTF-8 in a string is replaced rather than refusing the whole file.
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace

bool Prefs::Flush() {
    Store& s = current();
    // a write handed to the writer thread lands first, so it never lands over this one
    if (!BackgroundWriter::WaitFor(s.file)) {
        // the writer keeps the failed bytes for a retry: the newer ones replace them there
        BackgroundWriter::Submit(s.file, textOf(s), {}, "stored settings");
        if (BackgroundWriter::WaitFor(s.file)) {
            s.flushed = s.values;
            return true;
        }
        s.flushed.reset();
        Log::Error("stored settings {}: not written", s.file.string());
        return false;
    }
    if (upToDate(s)) return true;
    if (auto err = Paths::WriteFileAtomic(s.file, textOf(s))) {
        Log::Error("stored settings {}: not written: {}", s.file.string(), *err);
        return false;
    }
    s.flushed = s.values;
    return true;
}

void Prefs::FlushSoon() {
    Store& s = current();
    if (upToDate(s)) return;
    s.flushed = s.values;
    BackgroundWriter::Submit(s.file, textOf(s), {}, "stored settings");
}

}  // namespace engine
