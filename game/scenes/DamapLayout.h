#pragma once
// The travel data of the scene descriptions: the travel map's layout (assets/scenes/UIDamap.json,
// the 35 place buttons' positions the trip days are computed from, as markers "D1" .. "D35")
// and the overworld (assets/scenes/Damap.json, its extent, obstacles, one trigger volume per
// place and the marker "D<id>" where the player comes out of each place).
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/SceneDescription.h"

namespace damap {

inline constexpr int kPlaceCount = 35;
inline constexpr const char* kOverworld = "Damap";
inline constexpr const char* kTravelMap = "UIDamap";

/// The marker name of a place id ("D7").
std::string MarkerOf(int zid);
/// The place id of a marker name; 0 when it names none of the 35.
int ZidOfMarker(const std::string& name);

/// A description read from the assets folder, once; null (and a log line) when unsound.
std::shared_ptr<const engine::SceneDescription> Description(const std::string& scene);
/// The travel map's button positions by place id (index zid - 1), in layout units, y up. A place
/// the layout lacks stands at the origin.
const std::vector<engine::Vec2>& MapPositions();
/// Drops what was read (tests that change the assets folder).
void Reset();

}  // namespace damap
