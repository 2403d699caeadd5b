#pragma once
// A walking path over a place's floor around its obstacles, for a click on the floor: a grid of
// half-unit cells, searched from the player's cell to the goal's (eight ways, no corner cut), then
// thinned to the turns. The player walks it waypoint by waypoint.
#include <vector>

#include "engine/Math.h"
#include "engine/Physics.h"

namespace placepath {

/// The waypoints from `from` to `to` (the last one is `to`, or the free point nearest it); empty
/// when no way leads there. `radius` is the walker's.
std::vector<engine::Vec3> Find(engine::Vec3 from, engine::Vec3 to, const engine::Collider* floor,
                               const std::vector<const engine::Collider*>& obstacles, float radius);

}  // namespace placepath
