/*
 * Reads scene descriptions on first request and keeps them in a static map under their file path,
 * so another assets folder gets entries of its own. The travel map's button positions are taken
 * from one such description and kept in a second static list. Reset empties both, after which the
 * next request reads again.
 */
#include "scenes/DamapLayout.h"

#include <filesystem>
#include <map>

#include "engine/Log.h"
#include "scenes/PlaceDescription.h"

namespace damap {

namespace {
std::map<std::string, std::shared_ptr<const engine::SceneDescription>>& Cache() {
    static std::map<std::string, std::shared_ptr<const engine::SceneDescription>> c;
    return c;
}
std::vector<engine::Vec2>& Positions() {
    static std::vector<engine::Vec2> p;
    return p;
}
}  // namespace

std::string MarkerOf(int zid) { return "D" + std::to_string(zid); }

// Compares with each generated name instead of parsing digits, so "D07" and "D36" both give 0.
int ZidOfMarker(const std::string& name) {
    for (int i = 1; i <= kPlaceCount; ++i)
        if (name == MarkerOf(i)) return i;
    return 0;
}

std::shared_ptr<const engine::SceneDescription> Description(const std::string& scene) {
    auto& c = Cache();
    std::filesystem::path file = placedesc::FileOf(scene);
    if (auto it = c.find(file.string()); it != c.end()) return it->second;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        engine::Log::Warn("damap: no {} at {}", scene, file.string());
        return nullptr;
    }
    auto read = engine::ReadSceneDescription(file);
    std::shared_ptr<const engine::SceneDescription> d;
    if (read.ok())
        d = std::make_shared<const engine::SceneDescription>(std::move(*read.description));
    else
        for (const auto& p : read.problems) engine::Log::Error("damap: {}", p);
    // An unsound file is kept as null, so its problems are logged once. A missing file returned
    // earlier and is looked for again on the next call.
    c[file.string()] = d;
    return d;
}

const std::vector<engine::Vec2>& MapPositions() {
    auto& p = Positions();
    static std::string from;  // the file they were read from: another assets folder reads again
    std::string file = placedesc::FileOf(kTravelMap).string();
    if (!p.empty() && from == file) return p;
    from = file;
    // Filled with origins first, so callers get 35 entries even without a description; marker "D7"
    // goes to index 6.
    p.assign(kPlaceCount, engine::Vec2{});
    auto d = Description(kTravelMap);
    if (!d) return p;
    for (int i = 1; i <= kPlaceCount; ++i) {
        if (const engine::ScenePoint* m = d->Marker(MarkerOf(i)))
            p[static_cast<size_t>(i - 1)] = m->at;
        else
            engine::Log::Error("damap: the travel map has no button for place {}", i);
    }
    return p;
}

void Reset() {
    Cache().clear();
    Positions().clear();
}

}  // namespace damap
