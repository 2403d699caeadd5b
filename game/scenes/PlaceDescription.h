#pragma once
// What a place scene is made of: its scene description (assets/scenes/<scene>.json) read in the
// game's terms (the scene kind, the sect, anchor kinds, the fixed-person markers), the anchors
// each scene kind needs so that every encounter of one pass can stand at once, and the objects a
// description lays into a scene (floor, obstacles, spawn, anchors, markers, trigger volumes).
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/Enums.h"
#include "engine/GameObject.h"
#include "engine/SceneDescription.h"

/// One place scene's description with its names turned into the game's values.
struct PlaceDescription {
    engine::SceneDescription base;  ///< geometry and texts as read
    ZESceneType SceneType = ZESceneType::None;
    ZEMenpai Menpai = ZEMenpai::None;
    /// Anchor points by kind, indexed by the ZEDidianType value (Zhangmen 1 .. Wuguan 13).
    std::array<std::vector<engine::ScenePoint>, 15> anchors;

    const std::vector<engine::ScenePoint>& Anchors(ZEDidianType kind) const { return anchors[I(kind)]; }
};

struct PlaceDescriptionRead {
    std::shared_ptr<const PlaceDescription> description;  ///< null when the file is unsound
    std::vector<std::string> problems;                    ///< "<file>: <object>: <field>: <what>"
};

/// The objects a description lays under a place scene's root object.
struct PlaceObjects {
    engine::GameObject* floor = nullptr;         ///< tagged "Floor" on the floor layer, a Floor collider
    engine::GameObject* spawn = nullptr;         ///< "ChushiDian"
    std::vector<engine::GameObject*> obstacles;  ///< Solid colliders, in file order
    /// Anchor markers by kind (ZEDidianType value), in file order; persons stand as their children.
    std::array<std::vector<engine::GameObject*>, 15> anchors;
    std::vector<std::pair<std::string, engine::GameObject*>> markers;  ///< by marker name
    /// Trigger volumes (reporting only the player), in file order of each section.
    std::vector<engine::GameObject*> portals, boarding, spots;

    engine::GameObject* Marker(std::string_view name) const;
};

namespace placedesc {

inline constexpr int kFloorLayer = 12;  ///< walkable floor: ray casts from the pointer use mask 4096

/// A marker a place may hold for a person who always stands there, with the events he is given.
/// `person` 0 is the newcomer, made when the scene is laid; -1 the player's battle figure on show
/// (Make1).
struct FixedMarker {
    const char* name;
    int person;
    std::vector<int> events;
};
/// NewRenTS (the own sect's newcomer), BiaoshiTS (the escort office's head), Gushang1TS .. Gushang4TS,
/// WeizhiTS (the player's battle figure).
const std::vector<FixedMarker>& FixedMarkers();
const FixedMarker* FindFixedMarker(std::string_view name);

/// Anchor kinds whose hand-outs take two anchors: the second holds the event's second person.
bool IsPairKind(ZEDidianType kind);
/// The anchors of a kind that a scene kind needs so that every encounter of one pass can stand
/// at once (a sect seat's head needs one Zhangmen anchor). Without the month's event, which takes
/// the first two anchors of its kind before the rest.
int AnchorMinimum(ZESceneType type, ZEDidianType kind);
/// The events a scene kind hands out to the persons it lays (encounters, the sect head's errands).
const std::vector<int>& KindEvents(ZESceneType type);
/// The persons a scene kind's encounters name by id (the robbers and the wanderer of the battles).
const std::vector<int>& KindPersons(ZESceneType type);

/// The member name of a scene kind ("Cheng" ...); empty outside the enumeration.
std::string SceneTypeName(ZESceneType type);
bool ParseSceneType(std::string_view text, ZESceneType& out);

/// Where the description of a scene lives: <assets>/scenes/<scene>.json.
std::filesystem::path FileOf(const std::string& scene);
/// Reads a description file, checking its game names as well as its shapes.
PlaceDescriptionRead Read(const std::filesystem::path& file);
PlaceDescriptionRead Parse(std::string_view text, const std::string& fileName);
/// The description of a scene from the assets folder; null, with its problems in the log, when
/// it is missing or unsound.
std::shared_ptr<const PlaceDescription> Load(const std::string& scene);

/// Lays the description's objects under `root` (at the origin): positions, headings, colliders.
/// Only engine objects: the components that act on the volumes are the caller's to add.
PlaceObjects Build(engine::GameObject* root, const PlaceDescription& desc);

}  // namespace placedesc
