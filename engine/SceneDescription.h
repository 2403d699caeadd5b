#pragma once
// Scene descriptions: the JSON files that say what stands where in a scene laid out on the floor
// plane (x to the east, z to the north, in world units): the walkable floor, the obstacles, the
// spawn point, groups of anchor points where persons stand, named markers, and three kinds of
// trigger volume (portals to another scene, boarding points, event spots).
//
// The reader checks shapes, types and bounds only; what the group and kind names mean is the
// game's business. Every problem is one line "<file>: <object>: <field>: <what is wrong>", so a
// broken file names itself, the object and the field. The format is documented beside the files
// in assets/scenes/README.md.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace engine {

/// A shape on the floor plane: a circle, or a box whose sides run along the x and z axes.
struct FloorShape {
    enum class Kind { Circle, Box };
    Kind kind = Kind::Circle;
    Vec2 center;       ///< (x, z)
    float radius = 0;  ///< Circle
    Vec2 half;         ///< Box: half extents along x and z

    static FloorShape Circle(Vec2 center, float radius) { return {Kind::Circle, center, radius, {}}; }
    /// The box from (x0, z0) to (x1, z1).
    static FloorShape Box(float x0, float x1, float z0, float z1);

    Vec2 Min() const;  ///< lower corner of the bounding box
    Vec2 Max() const;  ///< upper corner of the bounding box
    bool Contains(Vec2 p) const;
    /// Whether the circle around p with radius r overlaps the shape (touching is no overlap).
    bool OverlapsCircle(Vec2 p, float r) const;
    /// Whether the circle around p with radius r lies wholly inside the shape.
    bool ContainsCircle(Vec2 p, float r) const;
    /// Whether this shape lies wholly inside `box` (a Box).
    bool InsideBox(const FloorShape& box) const;
};

/// A point where someone stands, facing `heading` degrees (0 north, 90 east).
struct ScenePoint {
    Vec2 at;
    float heading = 0;
};

/// A block nobody walks through: a building, a wall, water, a tree.
struct SceneObstacle {
    std::string name;  ///< shown on the plan
    FloorShape shape;
    std::string look = "building";  ///< a drawing hint, one of ObstacleLooks()
};

/// A trigger volume: a portal (with `to`), a boarding point, or an event spot (with `event`).
struct SceneVolume {
    std::string name;  ///< shown on the plan
    FloorShape shape;
    std::string title;  ///< the floating title over it; empty for none
    std::string to;     ///< portals: the scene it leads to
    int event = 0;      ///< event spots: the event it offers
};

struct SceneDescription {
    std::string file;   ///< the file name it was read from, for messages
    std::string scene;  ///< the name the scene is loaded by
    std::string title;  ///< the scene's shown name
    std::string kind;   ///< the game's kind of scene, as written
    std::string sect;   ///< the game's owner of the scene, as written; "None" when not given
    FloorShape floor;   ///< the walkable floor, a Box
    bool fog = false;   ///< a fog of war covers the scene, clearing around the player
    std::vector<SceneObstacle> obstacles;
    ScenePoint spawn;
    /// Anchor groups in file order: a group name and its points in order.
    std::vector<std::pair<std::string, std::vector<ScenePoint>>> anchors;
    /// Named single points, in file order.
    std::vector<std::pair<std::string, ScenePoint>> markers;
    std::vector<SceneVolume> portals, boarding, spots;

    /// The points of an anchor group; empty when the file has none.
    const std::vector<ScenePoint>& Anchors(std::string_view group) const;
    /// A marker by name, or null.
    const ScenePoint* Marker(std::string_view name) const;
};

/// The outcome of reading one file: the description when it is sound, else every problem found.
struct SceneDescriptionRead {
    std::optional<SceneDescription> description;
    std::vector<std::string> problems;
    bool ok() const { return description.has_value(); }
};

/// The accepted values of SceneObstacle::look.
const std::vector<std::string>& ObstacleLooks();

/// Reads a description from a file (at most 1 MiB). `fileName` in messages is the file's name.
SceneDescriptionRead ReadSceneDescription(const std::filesystem::path& file);
/// Reads a description from text; `fileName` names it in messages.
SceneDescriptionRead ParseSceneDescription(std::string_view text, const std::string& fileName);

}  // namespace engine
