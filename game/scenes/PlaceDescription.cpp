/*
 * Turns a scene description file into game terms and then into engine objects. Load finds the file
 * by scene name, Read has the engine parse it, and Interpret checks the kind, sect, anchor and
 * marker names before a description is given out. Build lays an accepted description under a root
 * and returns the objects sorted by use, for the caller to attach behaviour to. Beside that path,
 * tables tell which anchors, events and persons a scene kind calls for; the event and person lists
 * are drawn from the encounter rows once per kind and then kept.
 */
#include "scenes/PlaceDescription.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Physics.h"
#include "scenes/ZSceneEncounters.h"

// A description need not hold every marker, so null is an ordinary answer and callers test for it.
engine::GameObject* PlaceObjects::Marker(std::string_view name) const {
    for (const auto& [n, ob] : markers)
        if (n == name) return ob;
    return nullptr;
}

namespace placedesc {

namespace {

using K = ZEDidianType;
using T = ZESceneType;

// The position of a name is its ZESceneType value: SceneTypeName indexes with the value and
// ParseSceneType casts the index back. A kind added or moved in the enumeration must be added or
// moved here too.
constexpr std::string_view kSceneTypeNames[] = {"Cheng", "Zhen", "Menpai", "Yequ", "Dukou", "Migong", "None"};

constexpr float kObstacleHeight = 3;  // above a figure, so the plan reads as blocks

// Interpret refuses a whole description over a marker name that is not in this table, so a new
// marker has to be entered here before a scene file can use it.
const std::vector<FixedMarker> kMarkers = {
    {"NewRenTS", 0, {80701}},     {"BiaoshiTS", 197, {81101, 81301}}, {"Gushang1TS", 200, {80501}},
    {"Gushang2TS", 201, {80601}}, {"Gushang3TS", 164, {1301}},        {"Gushang4TS", 202, {1302}},
    {"WeizhiTS", -1, {}},
};

// The explicit std::string conversion lets one join serve both string_view tables and lists of
// std::string.
std::string Choices(auto first, auto last) {
    std::string s;
    for (auto it = first; it != last; ++it) s += (s.empty() ? "" : ", ") + std::string(*it);
    return s;
}

// Description points are flat: their y becomes the world's z, and the height stays 0.
engine::GameObject* Point(const std::string& name, engine::GameObject* parent, const engine::ScenePoint& p) {
    engine::GameObject* ob = engine::GameObject::Create(name, parent);
    ob->localPosition = {p.at.x, 0, p.at.y};
    ob->localRotationY = p.heading;
    return ob;
}

/// A collider of the shape, its object standing at the shape's centre.
engine::Collider* ShapeCollider(engine::GameObject* ob, const engine::FloorShape& s,
                                engine::Collider::Role role) {
    ob->localPosition = {s.center.x, 0, s.center.y};
    auto* c = ob->AddComponent<engine::Collider>();
    c->role = role;
    if (s.kind == engine::FloorShape::Kind::Box) {
        c->shape = engine::Collider::Shape::Box;
        // The half size is a flat pair as well, its y being the half depth along z;
        // placepath::Find reads it that way when it lays its grid.
        c->halfSize = s.half;
    } else {
        c->shape = engine::Collider::Shape::Circle;
        c->radius = s.radius;
    }
    return c;
}

// An empty section leaves no group object behind. Otherwise `out` gains exactly one object per
// volume in the same order, and BuildPlace relies on that to match a spot's object to its event by
// index.
void Volumes(const std::vector<engine::SceneVolume>& volumes, const char* group, engine::GameObject* root,
             std::vector<engine::GameObject*>& out) {
    if (volumes.empty()) return;
    engine::GameObject* parent = engine::GameObject::Create(group, root);
    for (const auto& v : volumes) {
        engine::GameObject* ob = engine::GameObject::Create(v.name, parent);
        auto* c = ShapeCollider(ob, v.shape, engine::Collider::Role::Trigger);
        c->tagFilter = "Player";
        out.push_back(ob);
    }
}

}  // namespace

const std::vector<FixedMarker>& FixedMarkers() { return kMarkers; }

// Comparing through string_view compares the text, not the addresses. The pointer returned leads
// into the constant table, so it stays good for the whole run.
const FixedMarker* FindFixedMarker(std::string_view name) {
    for (const auto& m : kMarkers)
        if (name == m.name) return &m;
    return nullptr;
}

bool IsPairKind(ZEDidianType kind) {
    return kind == K::Zhangmen || kind == K::Dizi || kind == K::Shijian || kind == K::Maiyi ||
           kind == K::Shangdian || kind == K::Wuguan;
}

// Kinds for which IsPairKind holds count two anchors for each hand-out, the others one. In a town,
// four Shijian events make 4 x 2 = 8, while the inn, not a pair kind, needs 3 guests + 1 = 4. When
// encounters are added to a scene kind, its figure here has to grow with them.
int AnchorMinimum(ZESceneType type, ZEDidianType kind) {
    switch (type) {
        case T::Menpai:
            // the head (not a hand-out), 101 and 1101, 201 and 301, and at least one trainee
            switch (kind) {
                case K::Zhangmen:
                    return 1;
                case K::Shijian:
                    return 4;
                case K::Dizi:
                    return 4;
                case K::Muzhuang:
                    return 1;
                default:
                    return 0;
            }
        case T::Yequ:
        case T::Migong:
            return kind == K::Shijian ? 14 : 0;  // seven encounters, each a pair
        case T::Dukou:
            return kind == K::Shijian ? 10 : 0;  // five encounters, each a pair
        case T::Cheng:
        case T::Zhen:
            switch (kind) {
                case K::Shijian:
                    return 8;  // 1201, 1501, 1601, 2001
                case K::Wuguan:
                    return 4;  // 1401, 3201
                case K::Kezhan:
                    return 4;  // three inn guests of 1701, and 1901
                case K::Shangdian:
                    return 4;  // two shop persons of 1801
                default:
                    return 0;
            }
        default:
            return 0;
    }
}

namespace {
// The events and persons of a kind come from its encounter table, so the files are checked
// against what the lay hands out.
struct KindLists {
    std::vector<int> events, persons;
};
// Built at the first request for a kind and kept. A std::map does not move its elements when
// others are added, so the references handed out by KindEvents and KindPersons outlive later calls
// for other kinds.
const KindLists& ListsOf(ZESceneType type) {
    static std::map<ZESceneType, KindLists> cache;
    auto it = cache.find(type);
    if (it != cache.end()) return it->second;
    KindLists l;
    // Keeps the order of first appearance and drops repeats, so a person who fights in several
    // rows is listed once.
    auto add = [](std::vector<int>& v, int id) {
        if (std::find(v.begin(), v.end(), id) == v.end()) v.push_back(id);
    };
    for (const auto& row : encounters::RowsOf(type)) {
        add(l.events, row.id);
        // The wanderer is a way of picking the first person, so he is found by the pick's kind and
        // entered under one shared id; the persons on the two sides carry their ids themselves.
        if (row.first.kind == encounters::Pick::Wanderer) add(l.persons, encounters::kWanderer);
        for (const auto* side : {&row.enemy, &row.own})
            for (const auto& t : *side)
                if (t.who == encounters::Side::Person) add(l.persons, t.person);
    }
    if (type == T::Menpai)  // the trainees, and the head's errands
        for (int id : {601, 81001, 81201, 81202, 81302}) add(l.events, id);
    return cache.emplace(type, std::move(l)).first->second;
}
}  // namespace

const std::vector<int>& KindEvents(ZESceneType type) { return ListsOf(type).events; }

const std::vector<int>& KindPersons(ZESceneType type) { return ListsOf(type).persons; }

std::string SceneTypeName(ZESceneType type) {
    int i = I(type);
    return i >= 0 && i < static_cast<int>(std::size(kSceneTypeNames)) ? std::string(kSceneTypeNames[i]) : "";
}

// The match is exact, capitals included, and `out` keeps its old value when nothing matches.
// \"None\" is in the table, so it parses like any other kind.
bool ParseSceneType(std::string_view text, ZESceneType& out) {
    for (size_t i = 0; i < std::size(kSceneTypeNames); ++i)
        if (kSceneTypeNames[i] == text) {
            out = static_cast<ZESceneType>(i);
            return true;
        }
    return false;
}

std::filesystem::path FileOf(const std::string& scene) {
    return engine::Paths::AssetsDir() / "scenes" / (scene + ".json");
}

namespace {

/// The game's names of a description that reads soundly as a scene description.
PlaceDescriptionRead Interpret(engine::SceneDescriptionRead read, const std::string& fileName) {
    PlaceDescriptionRead out;
    // A failed read has no description to look at, so its problems are passed on and the game
    // names are not checked.
    if (!read.ok()) {
        out.problems = std::move(read.problems);
        return out;
    }
    // Problems are gathered instead of stopping at the first, so one read reports all the wrong
    // names. A bad anchor group Foo in CJDali.json gives \"CJDali.json: anchors: Foo: is not an
    // anchor kind (...)\".
    auto problem = [&](const std::string& where, const std::string& field, const std::string& what) {
        out.problems.push_back(fileName + ": " + where + ": " + field + ": " + what);
    };
    auto desc = std::make_shared<PlaceDescription>();
    desc->base = std::move(*read.description);
    // Taken from desc->base and not from `read`, whose description has just been moved away.
    const engine::SceneDescription& d = desc->base;

    if (d.kind.empty())
        problem("(whole file)", "kind", "missing");
    else if (!ParseSceneType(d.kind, desc->SceneType))
        problem("(whole file)", "kind",
                "'" + d.kind + "' is not a scene kind (" +
                    Choices(std::begin(kSceneTypeNames), std::end(kSceneTypeNames)) + ")");
    if (!TryParseEnum(d.sect, desc->Menpai))
        problem("(whole file)", "sect", "'" + d.sect + "' is not a sect");

    const auto& kinds = EnumNames<ZEDidianType>::names;
    for (const auto& [group, points] : d.anchors) {
        ZEDidianType kind = K::None;
        // NPC and None have no anchors of their own
        if (!TryParseEnum(group, kind) || kind == K::NPC || kind == K::None) {
            problem("anchors", group,
                    "is not an anchor kind (" + Choices(std::begin(kinds) + 1, std::end(kinds) - 1) + ")");
            continue;
        }
        // The enumeration value is the slot: Zhangmen fills slot 1 and Wuguan slot 13, the same
        // range that Build and BuildPlace walk.
        desc->anchors[I(kind)] = points;
    }
    for (const auto& [name, point] : d.markers)
        if (!FindFixedMarker(name)) {
            std::vector<std::string> names;
            for (const auto& m : kMarkers) names.push_back(m.name);
            problem("markers", name,
                    "is not a marker of a place (" + Choices(names.begin(), names.end()) + ")");
        }
    // A single problem withholds the whole description. Whoever holds a non-null one can therefore
    // count on its kind, sect, anchor groups and marker names being known.
    if (out.problems.empty()) out.description = std::move(desc);
    return out;
}

}  // namespace

PlaceDescriptionRead Parse(std::string_view text, const std::string& fileName) {
    return Interpret(engine::ParseSceneDescription(text, fileName), fileName);
}

PlaceDescriptionRead Read(const std::filesystem::path& file) {
    return Interpret(engine::ReadSceneDescription(file), file.filename().string());
}

std::shared_ptr<const PlaceDescription> Load(const std::string& scene) {
    std::filesystem::path file = FileOf(scene);
    std::error_code ec;
    // With the error code given, a file system error does not throw; it counts as a missing file.
    // That is only a warning, since BuildPlace can still make the place without a description,
    // while an unsound file is logged as an error.
    if (!std::filesystem::exists(file, ec)) {
        engine::Log::Warn("scene description {}: none at {}; the place holds only its controller", scene,
                          file.string());
        return nullptr;
    }
    PlaceDescriptionRead read = Read(file);
    for (const auto& p : read.problems) engine::Log::Error("scene description {}", p);
    if (!read.description) return nullptr;
    // Catches a file copied for another place with its scene field left as it was: CJDali.json
    // naming CJYangzhou is refused here, though all its names may be sound.
    if (read.description->base.scene != scene) {
        engine::Log::Error("scene description {}: (whole file): scene: names '{}', not '{}'; not used",
                           file.filename().string(), read.description->base.scene, scene);
        return nullptr;
    }
    return read.description;
}

PlaceObjects Build(engine::GameObject* root, const PlaceDescription& desc) {
    const engine::SceneDescription& d = desc.base;
    PlaceObjects out;

    out.floor = engine::GameObject::Create("Floor", root);
    out.floor->tag = "Floor";
    out.floor->layer = kFloorLayer;
    // ShapeCollider also moves the floor object to the shape's centre, so the collider's half size
    // or radius is measured from the object itself.
    ShapeCollider(out.floor, d.floor, engine::Collider::Role::Floor);

    if (!d.obstacles.empty()) {
        engine::GameObject* parent = engine::GameObject::Create("Obstacles", root);
        for (const auto& o : d.obstacles) {
            engine::GameObject* ob = engine::GameObject::Create(o.name, parent);
            ShapeCollider(ob, o.shape, engine::Collider::Role::Solid)->height = kObstacleHeight;
            out.obstacles.push_back(ob);
        }
    }

    out.spawn = Point("ChushiDian", root, d.spawn);

    engine::GameObject* anchors = engine::GameObject::Create("Anchors", root);
    // A kind without points gets no group object, and its slot in `out` stays empty. Numbers start
    // at 0 within each kind, so two head anchors become Zhangmen0 and Zhangmen1.
    for (int k = I(K::Zhangmen); k <= I(K::Wuguan); ++k) {
        const auto& points = desc.anchors[k];
        if (points.empty()) continue;
        std::string kind = EnumName(static_cast<ZEDidianType>(k));
        engine::GameObject* group = engine::GameObject::Create(kind, anchors);
        for (size_t i = 0; i < points.size(); ++i)
            out.anchors[k].push_back(Point(fmt::format("{}{}", kind, i), group, points[i]));
    }
    for (const auto& [name, point] : d.markers) out.markers.emplace_back(name, Point(name, root, point));

    Volumes(d.portals, "Portals", root, out.portals);
    Volumes(d.boarding, "Boarding", root, out.boarding);
    Volumes(d.spots, "Spots", root, out.spots);
    return out;
}

}  // namespace placedesc
