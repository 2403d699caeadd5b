#pragma once
// The place scenes the hub can load: one registered scene per place name holding its controller
// (name, kind and sect) and what its scene description lays out (floor, obstacles, spawn point,
// anchors, markers, trigger volumes, the fixed spots with their events). A place without a
// readable description holds only its controller and a spawn point.
#include <string>
#include <vector>

#include "data/Enums.h"

namespace placescenes {

/// One place scene: its name, kind and the sect whose seat it is (None elsewhere).
struct Place {
    const char* name;
    ZESceneType type;
    ZEMenpai menpai;
};

/// The 35 travel places in id order (id = index + 1), then the two places reached by events.
const std::vector<Place>& All();
/// The place of a scene name, or null.
const Place* Find(const std::string& name);
/// Registers every place scene and the battle scene (again: replaced, so it is idempotent).
void Register();

}  // namespace placescenes
