#pragma once
// Checks the place-scene descriptions (assets/scenes/*.json) against what the place scenes rely
// on and against the game database: the file is named after its scene and calls the place by
// the game's name for it, the scene is registered with the same kind and sect, each
// anchor kind holds at least what the scene kind needs (two more for a kind the scene's monthly
// events stand at), every event and person the scene brings in exists, fixed spots offer
// fixed-spot events, portals lead to registered scenes, boarding points stand at ferries only,
// and the layout is sound: nothing outside the floor, nobody inside an obstacle or another
// person, the spawn point in no trigger volume, everything reachable on foot from the spawn.
//
// Each problem is one line "<file>: <object>: <rule>: <what is wrong>"; a file that does not read
// gives the reader's lines "<file>: <object>: <field>: <what is wrong>" instead.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "scenes/PlaceScenes.h"
#include "support/DbValidator.h"

namespace testsupport {

struct SceneContext {
    const DbTables* db = nullptr;
    std::vector<placescenes::Place> places;           ///< the registered place scenes
    std::function<bool(const std::string&)> isScene;  ///< scenes a portal may lead to
    std::vector<std::string> ferryScenes;  ///< the ferries' scenes: the only ones with boarding points
};

/// The rules of one file.
std::vector<std::string> ValidateSceneFile(const std::filesystem::path& file, const SceneContext& ctx);
/// The ferry file (UIDukou.json): one ferry per row of the ferry panel, in its order, each landing
/// in a registered ferry scene that is a travel place.
std::vector<std::string> ValidateFerryFile(const std::filesystem::path& file, const SceneContext& ctx);
/// Every .json file of the folder (the ferry file by its own rules, its ferries' scenes then the
/// ones that must have boarding points), then the rules across files: every registered place has its
/// file, every fixed-person marker and every fixed-spot event stands somewhere.
std::vector<std::string> ValidateSceneFolder(const std::filesystem::path& folder, const SceneContext& ctx);

/// The fixed-spot events that must be offered by a spot in some scene to be reachable at all.
const std::vector<int>& EventsNeedingSpots();

}  // namespace testsupport
