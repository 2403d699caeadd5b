/*
 * Turns a JSON ferry file into a list of ferries, all or nothing: a single problem leaves the list
 * empty. Read loads the text and passes it to Parse, which goes on past a bad field or entry so
 * that one run reports as many problems as it can. All does this for the assets folder's file,
 * logs the problems and keeps the result in one static cache until the path changes or Reset is
 * called.
 */
#include "scenes/FerryRoutes.h"

#include <fmt/format.h>

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/Log.h"
#include "scenes/PlaceDescription.h"

namespace ferry {

namespace {

using nlohmann::json;

bool IsName(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    // The cast matters: isalnum is undefined for negative values, which plain char can hold for
    // bytes above 127.
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

struct Cache {
    std::string from;  ///< the file the ferries were read from
    std::vector<Ferry> ferries;
};

Cache& TheCache() {
    static Cache c;
    return c;
}

}  // namespace

FerryRead Parse(const std::string& text, const std::string& fileName) {
    FerryRead out;
    auto problem = [&](const std::string& object, const std::string& field, const std::string& what) {
        out.problems.push_back(fmt::format("{}: {}: {}: {}", fileName, object, field, what));
    };
    json j;
    try {
        // The arguments after the text mean no callback, exceptions on and comments skipped, so a
        // ferry file may contain comments.
        j = json::parse(text, nullptr, true, true);
    } catch (const json::parse_error& e) {
        problem("(whole file)", "json", e.what());
        return out;
    }
    if (!j.is_object()) {
        problem("(whole file)", "json", "is not an object");
        return out;
    }
    for (const auto& [key, v] : j.items())
        if (key != "format" && key != "ferries")
            problem("(whole file)", key, "is not a field of a ferry file");
    if (!j.contains("format") || j["format"] != 1) problem("(whole file)", "format", "must be 1");
    if (!j.contains("ferries") || !j["ferries"].is_array()) {
        problem("(whole file)", "ferries", "must be a list");
        return out;
    }
    std::set<std::string> names, scenes;
    const json& list = j["ferries"];
    if (list.size() > 64) problem("(whole file)", "ferries", "more than 64 ferries");
    // Entries from the 65th on are not examined; the problem just recorded already rejects the
    // file.
    for (size_t i = 0; i < list.size() && i < 64; ++i) {
        std::string object = fmt::format("ferries[{}]", i);
        const json& f = list[i];
        if (!f.is_object()) {
            problem(object, "(entry)", "is not an object");
            continue;
        }
        for (const auto& [key, v] : f.items())
            if (key != "ferry" && key != "scene") problem(object, key, "is not a field of a ferry");
        Ferry ferry;
        // Each key is paired with the member it fills. A bad value leaves that member empty, and
        // the duplicate tests below skip empty names, so one fault is not reported twice.
        for (auto [key, into] : {std::pair{"ferry", &ferry.name}, std::pair{"scene", &ferry.scene}}) {
            if (!f.contains(key) || !f[key].is_string() || !IsName(f[key].get<std::string>()))
                problem(object, key, "must be a name (letters, digits and _)");
            else
                *into = f[key].get<std::string>();
        }
        if (!ferry.name.empty() && !names.insert(ferry.name).second)
            problem(object, "ferry", ferry.name + " is given twice");
        if (!ferry.scene.empty() && !scenes.insert(ferry.scene).second)
            problem(object, "scene", ferry.scene + " has a ferry already");
        out.ferries.push_back(std::move(ferry));
    }
    // Entries were added even when faulty; this is where they are dropped, along with the sound
    // ones.
    if (!out.problems.empty()) out.ferries.clear();
    return out;
}

FerryRead Read(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    std::ifstream in(file, std::ios::binary);
    if (!in) return {{}, {fmt::format("{}: (whole file): file: cannot be read", name)}};
    std::ostringstream s;
    s << in.rdbuf();
    // A file of exactly 1,048,576 bytes still passes.
    if (s.str().size() > (1u << 20))
        return {{}, {fmt::format("{}: (whole file): file: larger than 1 MiB", name)}};
    return Parse(s.str(), name);
}

const std::vector<Ferry>& All() {
    Cache& c = TheCache();
    std::string file = placedesc::FileOf(kFile).string();
    if (c.from == file) return c.ferries;
    // Recorded before the file is looked for, so a missing or unsound file is reported once and
    // not read again on every call. The returned reference is to the cached list itself, whose
    // contents change on a reload or Reset.
    c.from = file;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        // like a place without its description: the game goes on, only no ferry crosses
        engine::Log::Warn("ferries: no {} at {}; no ferry crosses", kFile, file);
        c.ferries.clear();
        return c.ferries;
    }
    FerryRead r = Read(file);
    c.ferries = std::move(r.ferries);
    for (const auto& p : r.problems) engine::Log::Error("ferries: {}", p);
    if (!r.problems.empty()) engine::Log::Error("ferries: no ferry crosses until {} reads", file);
    return c.ferries;
}

void Reset() { TheCache() = Cache{}; }

}  // namespace ferry
