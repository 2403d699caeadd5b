/*
 * Turns a JSON scene file into a SceneDescription or into a list of problems, never both.
 * ReadSceneDescription checks the size and loads the text, ParseSceneDescription parses it and
 * looks for repeated keys, and Reader walks the document. Its checks share one convention: a
 * failure records a problem and yields nothing, and the caller goes on, so one pass reports as
 * much as it can. A single problem rejects the file. The remaining code answers geometric
 * questions about floor shapes, with z kept in the y of a Vec2, and looks up anchors and markers
 * by name.
 */
#include "engine/SceneDescription.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/Paths.h"
#include "engine/Utf8.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr int kFormat = 1;                    // the only version so far
constexpr uintmax_t kMaxFileBytes = 1 << 20;  // a large city is some 20 KiB
constexpr float kMaxCoordinate = 1000;        // world units from the origin
constexpr float kMaxHeading = 360;
constexpr size_t kMaxNameChars = 32;  // shown names and titles
constexpr size_t kMaxIdChars = 64;    // scene, group, marker, kind and sect names
constexpr size_t kMaxObstacles = 1000;
constexpr size_t kMaxGroups = 32;
constexpr size_t kMaxPointsPerGroup = 256;
constexpr size_t kMaxMarkers = 64;
constexpr size_t kMaxVolumes = 64;    // per section
constexpr size_t kMaxProblems = 100;  // after that the reader stops listing

// The accepted values of an obstacle's "look"; Document also lists them in its problem text.
const std::vector<std::string> kLooks = {"building", "wall", "fence", "water", "tree", "rock", "hill"};

// The casts matter: isalpha and isalnum are undefined for negative values, which the bytes of
// non-ASCII text have where char is signed.
bool IsIdentifier(const std::string& s) {
    if (s.empty() || s.size() > kMaxIdChars) return false;
    if (!std::isalpha(static_cast<unsigned char>(s[0]))) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Supplies the "found ..." part of the problem texts. The last line needs no test, as an object is
// the only kind left that JSON text can give.
std::string JsonKind(const json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "true/false";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "text";
    if (v.is_array()) return "a list";
    return "an object";
}

/// Reads one document, collecting every problem with its object and field.
class Reader {
  public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    std::vector<std::string> problems;

    // Joins file, place, field and text, leaving out an empty field: place "spawn", field "at" and
    // text "missing" in a.json give "a.json: spawn: at: missing".
    void Problem(const std::string& where, const std::string& field, const std::string& what) {
        // With 100 problems listed, the next one adds the closing line as entry 101; the test
        // below then turns away that problem and those after it.
        if (problems.size() == kMaxProblems) problems.push_back(file_ + ": further problems are not listed");
        if (problems.size() > kMaxProblems) return;
        std::string line = file_ + ": " + where;
        if (!field.empty()) line += ": " + field;
        problems.push_back(line + ": " + what);
    }

    /// Unknown fields are mistakes (a misspelt field would silently go unread).
    void OnlyFields(const json& obj, const std::string& where,
                    std::initializer_list<std::string_view> allowed) {
        // Looks at the keys of this object alone; nested objects are checked where they are read.
        for (const auto& [key, value] : obj.items())
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
                Problem(where, key, "unknown field");
    }

    bool IsObject(const json& v, const std::string& where, const std::string& field) {
        if (v.is_object()) return true;
        Problem(where, field, "expected an object, found " + JsonKind(v));
        return false;
    }

    // The result points into the document and is valid as long as that is. An explicit null counts
    // as present, so it is left to the caller's type check.
    const json* Field(const json& obj, const char* key, const std::string& where, bool required) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) Problem(where, key, "missing");
            return nullptr;
        }
        return &*it;
    }

    // Both bounds are included. The check is made in double before narrowing, so 1e300 is reported
    // with its own value and not turned into an infinite float.
    std::optional<float> Number(const json& v, const std::string& where, const std::string& field, float lo,
                                float hi) {
        if (!v.is_number()) {
            Problem(where, field, "expected a number, found " + JsonKind(v));
            return std::nullopt;
        }
        double d = v.get<double>();
        if (!std::isfinite(d) || d < lo || d > hi) {
            Problem(where, field, fmt::format("{} is outside {} .. {}", d, lo, hi));
            return std::nullopt;
        }
        return static_cast<float>(d);
    }

    /// Shown text: 1 to kMaxNameChars characters.
    std::optional<std::string> Name(const json& obj, const char* key, const std::string& where,
                                    bool required) {
        const json* v = Field(obj, key, where, required);
        if (!v) return std::nullopt;
        if (!v->is_string()) {
            Problem(where, key, "expected text, found " + JsonKind(*v));
            return std::nullopt;
        }
        auto s = v->get<std::string>();
        // Measured with utf8::Length and not in bytes, as s.size() would.
        size_t n = utf8::Length(s);
        if (n == 0 || n > kMaxNameChars) {
            Problem(where, key, fmt::format("must be 1 to {} characters, is {}", kMaxNameChars, n));
            return std::nullopt;
        }
        return s;
    }

    /// A name the program uses (scene, kind, group): letters, digits and '_', starting with a letter.
    std::optional<std::string> Id(const json& v, const std::string& where, const std::string& field) {
        if (!v.is_string()) {
            Problem(where, field, "expected text, found " + JsonKind(v));
            return std::nullopt;
        }
        auto s = v.get<std::string>();
        if (!IsIdentifier(s)) {
            Problem(where, field,
                    fmt::format(
                        "'{}' is not a name of letters, digits and '_' starting with a letter (at most {})",
                        s, kMaxIdChars));
            return std::nullopt;
        }
        return s;
    }

    std::optional<std::string> IdField(const json& obj, const char* key, const std::string& where,
                                       bool required) {
        // An absent optional field and a bad one both give nullopt, but only the bad one leaves a
        // problem behind.
        const json* v = Field(obj, key, where, required);
        return v ? Id(*v, where, key) : std::nullopt;
    }

    /// [x, z] inside the coordinate bounds.
    std::optional<Vec2> Position(const json& v, const std::string& where, const std::string& field) {
        if (!v.is_array() || v.size() != 2) {
            Problem(where, field, "expected [x, z], two numbers");
            return std::nullopt;
        }
        // Both numbers are read before either result is judged, so two bad coordinates give two
        // problems.
        auto x = Number(v[0], where, field + "[0]", -kMaxCoordinate, kMaxCoordinate);
        auto z = Number(v[1], where, field + "[1]", -kMaxCoordinate, kMaxCoordinate);
        if (!x || !z) return std::nullopt;
        return Vec2{*x, *z};
    }

    /// [min, max] inside the coordinate bounds, min below max.
    std::optional<Vec2> Range(const json& v, const std::string& where, const std::string& field) {
        if (!v.is_array() || v.size() != 2) {
            Problem(where, field, "expected [min, max], two numbers");
            return std::nullopt;
        }
        auto a = Number(v[0], where, field + "[0]", -kMaxCoordinate, kMaxCoordinate);
        auto b = Number(v[1], where, field + "[1]", -kMaxCoordinate, kMaxCoordinate);
        if (!a || !b) return std::nullopt;
        // Equal ends are refused as well, so a box read from a file has an extent on both axes.
        if (!(*a < *b)) {
            Problem(where, field, fmt::format("min {} is not below max {}", *a, *b));
            return std::nullopt;
        }
        return Vec2{*a, *b};
    }

    /// A box ("x" and "z" ranges) or a circle ("at" and "radius"), exactly one of the two.
    std::optional<FloorShape> Shape(const json& obj, const std::string& where, bool boxOnly = false) {
        // One key of a pair is enough to choose the form, so a box without "z" is reported as
        // lacking "z" and not as having no shape.
        bool box = obj.contains("x") || obj.contains("z");
        bool circle = obj.contains("at") || obj.contains("radius");
        if (boxOnly && circle) {
            Problem(where, obj.contains("at") ? "at" : "radius",
                    "this shape is a box: give \"x\" and \"z\" only");
            return std::nullopt;
        }
        if (box && circle) {
            Problem(where, "", "give either a box (\"x\", \"z\") or a circle (\"at\", \"radius\"), not both");
            return std::nullopt;
        }
        // With boxOnly this branch is also taken when neither key is there, so both "x" and "z"
        // are then reported missing.
        if (box || boxOnly) {
            const json* xs = Field(obj, "x", where, true);
            const json* zs = Field(obj, "z", where, true);
            std::optional<Vec2> x = xs ? Range(*xs, where, "x") : std::nullopt;
            std::optional<Vec2> z = zs ? Range(*zs, where, "z") : std::nullopt;
            if (!x || !z) return std::nullopt;
            // Range returns min in x and max in y, so the arguments are x from, x to, z from, z
            // to.
            return FloorShape::Box(x->x, x->y, z->x, z->y);
        }
        if (!circle) {
            Problem(where, "", "no shape: give a box (\"x\", \"z\") or a circle (\"at\", \"radius\")");
            return std::nullopt;
        }
        const json* at = Field(obj, "at", where, true);
        const json* r = Field(obj, "radius", where, true);
        std::optional<Vec2> c = at ? Position(*at, where, "at") : std::nullopt;
        std::optional<float> radius = r ? Number(*r, where, "radius", 0, kMaxCoordinate) : std::nullopt;
        // Number accepts its lower bound, so a radius of exactly 0 gets through and has to be
        // refused here.
        if (radius && *radius <= 0) {
            Problem(where, "radius", "must be above 0");
            radius.reset();
        }
        if (!c || !radius) return std::nullopt;
        return FloorShape::Circle(*c, *radius);
    }

    // The heading is optional and keeps the default of ScenePoint when absent. A bad heading fails
    // the point even if its position is good.
    std::optional<ScenePoint> Point(const json& v, const std::string& where) {
        if (!IsObject(v, where, "")) return std::nullopt;
        OnlyFields(v, where, {"at", "heading"});
        const json* at = Field(v, "at", where, true);
        std::optional<Vec2> p = at ? Position(*at, where, "at") : std::nullopt;
        ScenePoint out;
        // Kept as a flag and not returned at once, so that the heading is still checked after a
        // bad position.
        bool ok = p.has_value();
        if (p) out.at = *p;
        if (const json* h = Field(v, "heading", where, false)) {
            auto heading = Number(*h, where, "heading", -kMaxHeading, kMaxHeading);
            if (heading)
                out.heading = *heading;
            else
                ok = false;
        }
        return ok ? std::optional(out) : std::nullopt;
    }

    /// The list under `key`, or null (a problem when present but no list, or too long).
    const json* List(const json& doc, const char* key, size_t max) {
        // The key serves as both field and place, since these lists sit at the top of the
        // document.
        const json* v = Field(doc, key, key, false);
        if (!v) return nullptr;
        if (!v->is_array()) {
            Problem(key, "", "expected a list, found " + JsonKind(*v));
            return nullptr;
        }
        // A list that is too long is refused whole, before its entries are looked at, so they add
        // no problems of their own.
        if (v->size() > max) {
            Problem(key, "", fmt::format("{} entries, at most {}", v->size(), max));
            return nullptr;
        }
        return v;
    }

    /// "obstacles[3] (醉仙楼)": the position and, when it has a readable one, the name.
    static std::string Label(const char* list, size_t i, const json& item) {
        // The index counts from 0, as in the JSON list, and stands alone when the name cannot be
        // used.
        std::string label = fmt::format("{}[{}]", list, i);
        if (item.is_object())
            if (auto it = item.find("name");
                it != item.end() && it->is_string() && !it->get<std::string>().empty())
                label += " (" + utf8::Truncate(it->get<std::string>(), kMaxNameChars) + ")";
        return label;
    }

    // Reads one of three lists whose entries share name, title and shape; a portal also needs "to"
    // and a spot "event". The fields of an entry are checked even after one has failed, and an
    // entry with a bad part is not added to out.
    void Volumes(const json& doc, const char* key, std::vector<SceneVolume>& out) {
        const json* list = List(doc, key, kMaxVolumes);
        if (!list) return;
        bool portal = std::string_view(key) == "portals", spot = std::string_view(key) == "spots";
        for (size_t i = 0; i < list->size(); ++i) {
            const json& item = (*list)[i];
            std::string where = Label(key, i, item);
            if (!IsObject(item, where, "")) continue;
            if (portal)
                OnlyFields(item, where, {"name", "title", "to", "x", "z", "at", "radius"});
            else if (spot)
                OnlyFields(item, where, {"name", "title", "event", "x", "z", "at", "radius"});
            else
                OnlyFields(item, where, {"name", "title", "x", "z", "at", "radius"});
            SceneVolume v;
            auto name = Name(item, "name", where, true);
            auto shape = Shape(item, where);
            bool ok = name && shape;
            // Presence is tested first because Name gives nullopt for an absent title as well as
            // for a bad one, and only the bad one may fail the entry.
            if (item.contains("title")) {
                auto title = Name(item, "title", where, true);
                if (title)
                    v.title = *title;
                else
                    ok = false;
            }
            if (portal) {
                auto to = IdField(item, "to", where, true);
                if (to)
                    v.to = *to;
                else
                    ok = false;
            }
            if (spot) {
                const json* e = Field(item, "event", where, true);
                // The type test comes first, since reading text as a number would throw; 3.0 is
                // refused because it is not stored as an integer. The range is tested in long
                // long, so the cast below cannot cut off a larger id.
                if (e &&
                    (!e->is_number_integer() || e->get<long long>() < 1 || e->get<long long>() > INT32_MAX)) {
                    Problem(where, "event", "expected an event id, a whole number from 1");
                    ok = false;
                } else if (e) {
                    v.event = static_cast<int>(e->get<long long>());
                } else {
                    ok = false;
                }
            }
            if (!ok) continue;
            v.name = *name;
            v.shape = *shape;
            out.push_back(std::move(v));
        }
    }

    // Reads the fields in a fixed order and carries on past faults. What it has gathered by the
    // end is returned only if no problem was added.
    std::optional<SceneDescription> Document(const json& doc) {
        if (!doc.is_object()) {
            Problem("(whole file)", "", "expected an object, found " + JsonKind(doc));
            return std::nullopt;
        }
        OnlyFields(doc, "(whole file)",
                   {"format", "scene", "title", "kind", "sect", "floor", "fog", "obstacles", "spawn",
                    "anchors", "markers", "portals", "boarding", "spots"});
        SceneDescription d;
        d.file = file_;
        // Compared with the count at the end, so a problem from any helper, even an unknown field
        // deep in a list, withholds the description.
        size_t before = problems.size();

        // A wrong version is reported, but reading goes on and holds the remaining fields to the
        // rules of version 1.
        if (const json* f = Field(doc, "format", "(whole file)", true))
            if (!f->is_number_integer() || f->get<long long>() != kFormat)
                Problem("(whole file)", "format",
                        fmt::format("expected {}, the version this reader knows", kFormat));
        if (auto s = IdField(doc, "scene", "(whole file)", true)) d.scene = *s;
        if (auto t = Name(doc, "title", "(whole file)", true)) d.title = *t;
        if (auto k = IdField(doc, "kind", "(whole file)", false)) d.kind = *k;
        // Set beforehand, because IdField returns nothing for an absent field; a file without
        // "sect" reads as "None".
        d.sect = "None";
        if (auto s = IdField(doc, "sect", "(whole file)", false)) d.sect = *s;

        if (const json* f = Field(doc, "floor", "(whole file)", true); f && IsObject(*f, "floor", "")) {
            OnlyFields(*f, "floor", {"x", "z", "at", "radius"});  // a circle is refused by Shape
            if (auto shape = Shape(*f, "floor", true)) d.floor = *shape;
        }
        if (const json* s = Field(doc, "spawn", "(whole file)", true))
            if (auto p = Point(*s, "spawn")) d.spawn = *p;
        if (const json* f = Field(doc, "fog", "(whole file)", false)) {
            // Checked here by type, since get<bool> throws on other kinds. Without the field, fog
            // keeps the default of SceneDescription.
            if (f->is_boolean())
                d.fog = f->get<bool>();
            else
                Problem("(whole file)", "fog", "expected true or false, found " + JsonKind(*f));
        }

        if (const json* list = List(doc, "obstacles", kMaxObstacles)) {
            for (size_t i = 0; i < list->size(); ++i) {
                const json& item = (*list)[i];
                std::string where = Label("obstacles", i, item);
                if (!IsObject(item, where, "")) continue;
                OnlyFields(item, where, {"name", "look", "x", "z", "at", "radius"});
                SceneObstacle o;
                auto name = Name(item, "name", where, true);
                auto shape = Shape(item, where);
                // Name and shape are both read before this test, so one bad entry can report both.
                bool ok = name && shape;
                if (const json* look = Field(item, "look", where, false)) {
                    // The string test guards the search, as get<std::string> throws on other
                    // kinds. An absent look keeps the default of SceneObstacle.
                    if (!look->is_string() ||
                        std::find(kLooks.begin(), kLooks.end(), look->get<std::string>()) == kLooks.end()) {
                        Problem(where, "look",
                                "expected one of " + fmt::format("{}", fmt::join(kLooks, ", ")));
                        ok = false;
                    } else {
                        o.look = look->get<std::string>();
                    }
                }
                if (!ok) continue;
                o.name = *name;
                o.shape = *shape;
                d.obstacles.push_back(std::move(o));
            }
        }

        if (const json* a = Field(doc, "anchors", "anchors", false); a && IsObject(*a, "anchors", "")) {
            // Unlike List, this reports the excess and still reads the groups, so their faults are
            // listed in the same pass.
            if (a->size() > kMaxGroups)
                Problem("anchors", "", fmt::format("{} groups, at most {}", a->size(), kMaxGroups));
            for (const auto& [group, points] : a->items()) {
                std::string where = "anchors." + group;
                // The keys are names chosen by the scene, so they are held to the identifier rule
                // and not to a fixed list of fields.
                if (!IsIdentifier(group)) {
                    Problem("anchors", group,
                            "is not a group name of letters, digits and '_' starting with a letter");
                    continue;
                }
                if (!points.is_array()) {
                    Problem(where, "", "expected a list of points, found " + JsonKind(points));
                    continue;
                }
                if (points.size() > kMaxPointsPerGroup) {
                    Problem(where, "",
                            fmt::format("{} points, at most {}", points.size(), kMaxPointsPerGroup));
                    continue;
                }
                std::vector<ScenePoint> out;
                // Points are labelled by their place in the JSON, as in "anchors.gate[2]".
                // Skipping a bad one shifts those after it in out, which does no harm because its
                // problem already rejects the file.
                for (size_t i = 0; i < points.size(); ++i)
                    if (auto p = Point(points[i], fmt::format("{}[{}]", where, i))) out.push_back(*p);
                // An empty list is accepted; Anchors then returns an empty list, just as it does
                // for an unknown group.
                d.anchors.emplace_back(group, std::move(out));
            }
        }

        if (const json* m = Field(doc, "markers", "markers", false); m && IsObject(*m, "markers", "")) {
            if (m->size() > kMaxMarkers)
                Problem("markers", "", fmt::format("{} markers, at most {}", m->size(), kMaxMarkers));
            // Each marker name holds a single point, where an anchor group holds a list.
            for (const auto& [name, point] : m->items()) {
                if (!IsIdentifier(name)) {
                    Problem("markers", name,
                            "is not a marker name of letters, digits and '_' starting with a letter");
                    continue;
                }
                if (auto p = Point(point, "markers." + name)) d.markers.emplace_back(name, *p);
            }
        }

        Volumes(doc, "portals", d.portals);
        Volumes(doc, "boarding", d.boarding);
        Volumes(doc, "spots", d.spots);

        if (problems.size() != before) return std::nullopt;
        return d;
    }

  private:
    std::string file_;
};

}  // namespace

// Stores the centre and the half sizes: x from 2 to 6 and z from 0 to 10 give centre (4, 5) and
// half (2, 5). The ends must come in ascending order, since a negative half size makes Contains
// false everywhere.
FloorShape FloorShape::Box(float x0, float x1, float z0, float z1) {
    FloorShape s;
    s.kind = Kind::Box;
    s.center = {(x0 + x1) / 2, (z0 + z1) / 2};
    s.half = {(x1 - x0) / 2, (z1 - z0) / 2};
    return s;
}

// Low corner of the bounding box. A circle at (4, 5) with radius 2 gives (2, 3), and Max gives (6,
// 7).
Vec2 FloorShape::Min() const {
    return kind == Kind::Box ? center - half : Vec2{center.x - radius, center.y - radius};
}

Vec2 FloorShape::Max() const {
    return kind == Kind::Box ? center + half : Vec2{center.x + radius, center.y + radius};
}

// The edge belongs to the shape, for boxes and circles alike.
bool FloorShape::Contains(Vec2 p) const {
    if (kind == Kind::Circle) return (p - center).Length() <= radius;
    return std::abs(p.x - center.x) <= half.x && std::abs(p.y - center.y) <= half.y;
}

// Mere touching is no overlap: with a box side at x = 6, a circle of radius 2 centred level with
// that side at x = 8 is exactly 2 away, which is not less than 2.
bool FloorShape::OverlapsCircle(Vec2 p, float r) const {
    if (kind == Kind::Circle) return (p - center).Length() < radius + r;
    // the nearest point of the box to p
    float nx = std::clamp(p.x, center.x - half.x, center.x + half.x);
    // For p inside the box the clamps return p itself, so the distance is 0 and a positive r
    // overlaps.
    float nz = std::clamp(p.y, center.y - half.y, center.y + half.y);
    return (p - Vec2{nx, nz}).Length() < r;
}

// Touching the edge from inside is allowed. In a box with half.x 2, a circle of radius 0.5 may
// have its centre up to 1.5 from the middle along x. Testing the axes one by one is exact for a
// box, because the circle reaches r along each of them.
bool FloorShape::ContainsCircle(Vec2 p, float r) const {
    if (kind == Kind::Circle) return (p - center).Length() + r <= radius;
    return std::abs(p.x - center.x) + r <= half.x && std::abs(p.y - center.y) + r <= half.y;
}

// Compares bounding boxes, which is exact for a circle as well: it lies within an upright box just
// when its bounding square does. Shared edges count as inside. A circle passed as the box is taken
// as its bounding square.
bool FloorShape::InsideBox(const FloorShape& box) const {
    Vec2 lo = Min(), hi = Max(), blo = box.Min(), bhi = box.Max();
    return lo.x >= blo.x && lo.y >= blo.y && hi.x <= bhi.x && hi.y <= bhi.y;
}

// Returns a reference into the description, to be used only while that lives and its anchors are
// unchanged.
const std::vector<ScenePoint>& SceneDescription::Anchors(std::string_view group) const {
    // Static, so the reference returned for an unknown group stays valid after the call.
    static const std::vector<ScenePoint> kNone;
    for (const auto& [name, points] : anchors)
        if (name == group) return points;
    return kNone;
}

// Gives null for an unknown name, otherwise a pointer into markers that is valid until the list
// changes or the description goes.
const ScenePoint* SceneDescription::Marker(std::string_view name) const {
    for (const auto& [n, p] : markers)
        if (n == name) return &p;
    return nullptr;
}

const std::vector<std::string>& ObstacleLooks() { return kLooks; }

SceneDescriptionRead ParseSceneDescription(std::string_view text, const std::string& fileName) {
    SceneDescriptionRead out;
    Reader reader(fileName);
    // A key given twice would silently keep the last one; the callback sees every key of every
    // object, one set of seen keys per open object.
    std::vector<std::set<std::string>> open;
    // Holds the first repeated key found; later ones are not reported.
    std::string duplicate;
    auto callback = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start) {
            // A set for each object lets "name" occur in every obstacle, while a second "name"
            // within one obstacle is caught.
            open.emplace_back();
        } else if (event == json::parse_event_t::object_end) {
            if (!open.empty()) open.pop_back();
        } else if (event == json::parse_event_t::key && !open.empty()) {
            auto key = parsed.get<std::string>();
            if (!open.back().insert(key).second && duplicate.empty()) duplicate = key;
        }
        // Returning false would make the parser drop the value; this callback just watches.
        return true;
    };
    json doc;
    try {
        // The two flags make the parser throw on bad syntax and skip comments in the text.
        doc = json::parse(text.begin(), text.end(), callback, true, true);
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without its tag
        if (auto cut = what.find("] "); cut != std::string::npos) what = what.substr(cut + 2);
        reader.Problem("(whole file)", "", "not JSON: " + what);
        out.problems = std::move(reader.problems);
        return out;
    }
    if (!duplicate.empty()) {
        reader.Problem("(whole file)", duplicate, "given twice in one object");
        out.problems = std::move(reader.problems);
        return out;
    }
    out.description = reader.Document(doc);
    out.problems = std::move(reader.problems);
    // Makes sure that a caller who finds a description need not look at the problems.
    if (!out.problems.empty()) out.description.reset();
    return out;
}

// The error_code overload turns a missing file into a problem instead of an exception.
SceneDescriptionRead ReadSceneDescription(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    SceneDescriptionRead out;
    if (ec) {
        out.problems.push_back(name + ": (whole file): cannot be read: " + ec.message());
        return out;
    }
    // Checked before loading, so a file above 1048576 bytes is not read into memory.
    if (size > kMaxFileBytes) {
        out.problems.push_back(
            fmt::format("{}: (whole file): {} bytes, at most {}", name, size, kMaxFileBytes));
        return out;
    }
    auto text = Paths::ReadFile(file);
    // Reading can still fail after the size was found, for instance when the file may not be
    // opened.
    if (!text) {
        out.problems.push_back(name + ": (whole file): cannot be read");
        return out;
    }
    return ParseSceneDescription(*text, name);
}

}  // namespace engine
