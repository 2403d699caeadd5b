/*
 * Checks scene description files against the game's tables and against their own geometry, and
 * reports each problem as a line of text. ValidateSceneFolder checks the ferry file first, because
 * it decides which scenes need boarding points, then each scene file, and last what the folder as
 * a whole must cover. ValidateSceneFile reads one file and hands it to a FileCheck, which gathers
 * standing points and trigger volumes into two lists and runs its rules over them. Layout flags
 * misplaced entries, so that Reachability, which floods a grid from the spawn point, can pass over
 * them.
 */
#include "support/SceneValidator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <queue>
#include <set>

#include "data/LinS.h"
#include "data/ZFun.h"
#include "scenes/DamapLayout.h"
#include "scenes/FerryRoutes.h"
#include "scenes/PlaceDescription.h"
#include "scenes/UIDukou.h"

namespace testsupport {

namespace {

using engine::FloorShape;
using engine::Vec2;

// Used for standing points, while the grid walk uses the smaller kWalker. A place to stand
// therefore needs more room than a place to walk through.
constexpr float kBody = 0.4f;     // a standing figure (0.3) with a little room
constexpr float kWalker = 0.3f;   // a walking figure
constexpr float kSpacing = 1.0f;  // two standing figures
constexpr float kCell = 0.5f;     // the walking grid
constexpr int kGuding = 3;        // JQType of a fixed-spot event

const char* KindName(ZEDidianType k) { return EnumNames<ZEDidianType>::names[I(k)].data(); }

std::string At(Vec2 p) { return fmt::format("({}, {})", p.x, p.y); }

// Names an entry by its list, its index from 0 and its own name, as in "portals[0] (gate)", so
// entries with the same name can be told apart.
std::string Label(const char* list, size_t i, const std::string& name) {
    return fmt::format("{}[{}] ({})", list, i, name);
}

/// A place where a figure stands, with the object it is in the file.
struct Standing {
    std::string object;
    Vec2 at;
    bool placed = true;  ///< on the floor and clear of obstacles; only then is reaching it asked
};

/// A trigger volume with the object it is in the file.
struct Volume {
    std::string object;
    // Points into the description being checked, which must outlive this entry.
    const FloorShape* shape;
    bool placed = true;
};

// Runs the rules on one file. It keeps references to the description and the context, so both must
// outlive it, and its lists only grow, so Run is meant to be called once per object.
class FileCheck {
  public:
    FileCheck(std::string file, const PlaceDescription& desc, const SceneContext& ctx)
        : file_(std::move(file)), d_(desc), b_(desc.base), ctx_(ctx) {}

    std::vector<std::string> problems;

    void Run() {
        // The markers of these two scenes are travel places, not persons of a place scene, so the
        // place rules below do not fit them.
        if (b_.scene == damap::kOverworld || b_.scene == damap::kTravelMap) {
            Travel();
            return;
        }
        // Must come before Layout, which works on the lists filled here.
        CollectObjects();
        Naming();
        Anchors();
        References();
        Markers();
        Portals();
        Boarding();
        Layout();
    }

  private:
    // Every line has the form "file: object: rule: what", where the rule is a short fixed word
    // that groups problems of one sort.
    void P(const std::string& object, const char* rule, const std::string& what) {
        problems.push_back(file_ + ": " + object + ": " + rule + ": " + what);
    }

    /// The overworld and the travel map: one marker per travel place, each tied to a row of table
    /// Map and a registered scene; on the overworld one volume per place leading to its scene, and
    /// every place walkable from the start; on the travel map no two buttons on one another.
    void Travel() {
        if (file_ != b_.scene + ".json")
            P("(whole file)", "file-name",
              "describes " + b_.scene + ", so it must be named " + b_.scene + ".json");
        bool overworld = b_.scene == damap::kOverworld;
        // The places that already have a volume, used both to find a second volume for a place and
        // to find places with none.
        std::set<int> volumeFor;
        for (int zid = 1; zid <= damap::kPlaceCount; ++zid) {
            std::string m = "markers." + damap::MarkerOf(zid);
            // A place without an entry yields an empty name, which is reported below as naming no
            // registered scene.
            std::string scene = LinS::DD().DidianItoS.GetOr(zid, std::string());
            if (!b_.Marker(damap::MarkerOf(zid))) P(m, "marker", fmt::format("place {} has no marker", zid));
            if (!ctx_.db->Has("Map", zid))
                P(m, "place", fmt::format("place {} has no row in table Map", zid));
            if (scene.empty() || !ctx_.isScene(scene))
                P(m, "registered", fmt::format("place {} names no registered scene ('{}')", zid, scene));
        }
        // The opposite direction of the loop above: that one finds places without a marker, this
        // one markers without a place.
        for (const auto& [name, p] : b_.markers)
            if (!damap::ZidOfMarker(name))
                P("markers." + name, "marker", "names none of the 35 travel places");
        if (!overworld) {
            const float w = 112, h = 44;  // a place button
            for (size_t i = 0; i < b_.markers.size(); ++i) {
                const auto& [a, pa] = b_.markers[i];
                // Radius 0 asks only that the marker's point itself lies on the map, not the whole
                // button.
                if (!b_.floor.ContainsCircle(pa.at, 0))
                    P("markers." + a, "floor", "lies outside the map at " + At(pa.at));
                for (size_t j = 0; j < i; ++j) {
                    const auto& [b, pb] = b_.markers[j];
                    // Two buttons of equal size overlap when their centres are closer than the
                    // width across and also closer than the height down. Centres 100 by 40 apart
                    // overlap; 100 by 50 do not, since 50 exceeds the height of 44.
                    if (std::fabs(pa.at.x - pb.at.x) < w && std::fabs(pa.at.y - pb.at.y) < h)
                        P("markers." + a, "spacing", "its button lies on the button of " + b);
                }
            }
            // The travel map is done here; volumes and walking are checked for the overworld
            // alone.
            return;
        }
        for (size_t i = 0; i < b_.portals.size(); ++i) {
            const auto& v = b_.portals[i];
            // Place numbers start at 1, so 0 can stand for a portal that leads to no travel place.
            int zid = 0;
            for (int k = 1; k <= damap::kPlaceCount; ++k)
                if (LinS::DD().DidianItoS.GetOr(k, std::string()) == v.to) zid = k;
            if (!zid)
                P(Label("portals", i, v.name), "portal",
                  "leads to " + v.to + ", which is none of the travel places");
            else if (!volumeFor.insert(zid).second)
                P(Label("portals", i, v.name), "portal", "a second volume for " + v.to);
        }
        for (int zid = 1; zid <= damap::kPlaceCount; ++zid)
            if (!volumeFor.count(zid))
                P("portals", "portal", fmt::format("place {} has no volume on the overworld", zid));
        // The overworld is walked like a place scene, so its markers and portals go through the
        // same floor, spacing and reachability rules.
        CollectObjects();
        Layout();
    }

    void CollectObjects() {
        // The name "spawn" is compared as text in Layout and Reachability, so it must stay the
        // same in all three places.
        standing_.push_back({"spawn", b_.spawn.at});
        // The kinds from Zhangmen to Wuguan serve directly as indexes into the anchors, so these
        // enumeration values must stay consecutive.
        for (int k = I(ZEDidianType::Zhangmen); k <= I(ZEDidianType::Wuguan); ++k) {
            const auto& points = d_.anchors[k];
            for (size_t i = 0; i < points.size(); ++i)
                standing_.push_back(
                    {fmt::format("anchors.{}[{}]", KindName(static_cast<ZEDidianType>(k)), i), points[i].at});
        }
        for (const auto& [name, p] : b_.markers) standing_.push_back({"markers." + name, p.at});
        auto volumes = [&](const char* list, const std::vector<engine::SceneVolume>& vs) {
            for (size_t i = 0; i < vs.size(); ++i)
                volumes_.push_back({Label(list, i, vs[i].name), &vs[i].shape});
        };
        volumes("portals", b_.portals);
        volumes("boarding", b_.boarding);
        volumes("spots", b_.spots);
    }

    const placescenes::Place* Registered() const {
        for (const auto& p : ctx_.places)
            if (b_.scene == p.name) return &p;
        return nullptr;
    }

    void Naming() {
        if (file_ != b_.scene + ".json")
            P("(whole file)", "file-name",
              "describes " + b_.scene + ", so it must be named " + b_.scene + ".json");
        // the plan, the travel map and the task book should call a place by one name
        if (std::string shown = ZFun::GO().GetSceneName(b_.scene); !shown.empty() && shown != b_.title)
            P("(whole file)", "title", "'" + b_.title + "', but the game calls this place '" + shown + "'");
        const placescenes::Place* place = Registered();
        if (!place) {
            P("(whole file)", "registered", b_.scene + " is not a registered place scene");
            // Without a registration there is no type or sect to compare, so the remaining checks
            // are skipped.
            return;
        }
        if (place->type != d_.SceneType)
            P("(whole file)", "registered",
              "kind " + b_.kind + ", but the scene is registered as " +
                  placedesc::SceneTypeName(place->type));
        if (place->menpai != d_.Menpai)
            P("(whole file)", "registered",
              "sect " + b_.sect + ", but the scene is registered with " + EnumName(place->menpai));
    }

    /// The monthly events standing in this scene, by the anchor kind they name.
    std::map<ZEDidianType, std::vector<long long>> MonthlyHere() const {
        std::map<ZEDidianType, std::vector<long long>> out;
        for (const auto& row : ctx_.db->Rows("Shijian")) {
            // Keeps events of kind 1 that name this scene. A row whose DidianType is no known
            // anchor kind is left out and so adds nothing to the anchors needed.
            if (row["JQType"].Int() != 1 || row["Scene"].Text() != b_.scene) continue;
            ZEDidianType k = ZEDidianType::None;
            if (TryParseEnum(row["DidianType"].Text(), k)) out[k].push_back(row.zid);
        }
        return out;
    }

    void Anchors() {
        auto monthly = MonthlyHere();
        std::string kind = placedesc::SceneTypeName(d_.SceneType);
        for (int k = I(ZEDidianType::Zhangmen); k <= I(ZEDidianType::Wuguan); ++k) {
            auto kd = static_cast<ZEDidianType>(k);
            int base = placedesc::AnchorMinimum(d_.SceneType, kd);
            // The 2 extra anchors are added once per kind, not once per event: a minimum of 3 with
            // two monthly events of that kind makes 5, not 7.
            auto m = monthly.find(kd);
            // the month's event takes the first two anchors of its kind before the encounters
            int need = base + (m != monthly.end() ? 2 : 0);
            int have = static_cast<int>(d_.anchors[k].size());
            if (have >= need) continue;
            std::string why = fmt::format("{} for a {} scene", base, kind);
            if (m != monthly.end())
                why += fmt::format(" and 2 for its monthly events ({})", fmt::join(m->second, ", "));
            P(std::string("anchors.") + KindName(kd), "anchor-minimum",
              fmt::format("{} anchors, {} needed: {}", have, need, why));
        }
    }

    void NeedEvent(const std::string& object, long long id) {
        if (!ctx_.db->Has("Shijian", id))
            P(object, "event", fmt::format("event {} is not in the database", id));
    }
    void NeedPerson(const std::string& object, long long id) {
        if (!ctx_.db->Has("Ren", id))
            P(object, "person", fmt::format("person {} is not in the database", id));
    }

    void References() {
        std::string kindObject = "kind " + b_.kind;
        for (int id : placedesc::KindEvents(d_.SceneType)) NeedEvent(kindObject, id);
        for (int id : placedesc::KindPersons(d_.SceneType)) NeedPerson(kindObject, id);
        // a sect seat's head stands at its Zhangmen anchor; the player's own sect has no row
        if (d_.SceneType == ZESceneType::Menpai && d_.Menpai != ZEMenpai::Player &&
            d_.Menpai != ZEMenpai::None) {
            // Found by comparing the table's sect text with the sect as written in the file; it
            // stays null when no row matches.
            const DbRow* sect = nullptr;
            for (const auto& row : ctx_.db->Rows("Menpai"))
                if (row["ZEMenpai"].Text() == b_.sect) sect = &row;
            if (!sect)
                P("sect " + b_.sect, "person", "the sect has no row in the database, so no head stands here");
            else
                NeedPerson("sect " + b_.sect, (*sect)["Zhangmen"].Int());
        }
        for (const auto& [name, p] : b_.markers)
            if (const auto* m = placedesc::FindFixedMarker(name)) {
                // Only positive numbers are rows of table Ren. Zero is the newcomer and a negative
                // number the player's battle figure, as the coverage messages in
                // ValidateSceneFolder show, so neither is looked up.
                if (m->person > 0) NeedPerson("markers." + name, m->person);
                for (int id : m->events) NeedEvent("markers." + name, id);
            }
        for (size_t i = 0; i < b_.spots.size(); ++i) {
            const auto& s = b_.spots[i];
            std::string object = Label("spots", i, s.name);
            const DbRow* row = ctx_.db->Find("Shijian", s.event);
            if (!row) {
                // The three cases are tried in order and give one message per spot: an event that
                // does not exist, then one of the two raid events, then an event of the wrong
                // kind. The raid events come before the kind test so that they get their own
                // explanation.
                P(object, "event", fmt::format("event {} is not in the database", s.event));
            } else if (s.event == 80801 || s.event == 80901) {
                P(object, "event",
                  fmt::format("event {} is started by the sect raids, never by a spot", s.event));
            } else if ((*row)["JQType"].Int() != kGuding) {
                P(object, "event",
                  fmt::format("event {} is of kind {}, not a fixed-spot event (kind 3)", s.event,
                              (*row)["JQType"].Int()));
            }
        }
    }

    void Markers() {
        // these two act in one scene only; elsewhere nobody would ever stand there
        static const std::pair<const char*, const char*> only[] = {{"BiaoshiTS", "CJYangzhou"},
                                                                   {"NewRenTS", "CJCuiyushan"}};
        // The rule forbids these markers in other scenes; that they exist at all is left to the
        // coverage check in ValidateSceneFolder.
        for (const auto& [marker, scene] : only)
            if (b_.Marker(marker) && b_.scene != scene)
                P(std::string("markers.") + marker, "marker",
                  std::string("only ") + scene + " places a person here");
    }

    void Portals() {
        for (size_t i = 0; i < b_.portals.size(); ++i)
            if (!ctx_.isScene(b_.portals[i].to))
                P(Label("portals", i, b_.portals[i].name), "portal",
                  "leads to " + b_.portals[i].to + ", which is not a registered scene");
    }

    void Boarding() {
        // ValidateSceneFolder fills ferryScenes from the folder's own ferry file; when a single
        // file is validated, the list is whatever the caller put into the context.
        bool ferry =
            std::find(ctx_.ferryScenes.begin(), ctx_.ferryScenes.end(), b_.scene) != ctx_.ferryScenes.end();
        if (ferry && b_.boarding.empty())
            P("boarding", "boarding", "a ferry scene needs a boarding point, or the ferry panel never opens");
        // The reverse rule: a boarding point in a scene that is no ferry is also a problem, and
        // each one is reported.
        if (!ferry)
            for (size_t i = 0; i < b_.boarding.size(); ++i)
                P(Label("boarding", i, b_.boarding[i].name), "boarding",
                  "only the ferry scenes of " + std::string(ferry::kFile) + ".json have boarding points");
    }

    /// The obstacle a circle overlaps, or -1.
    int ObstacleAt(Vec2 p, float r) const {
        // The first overlapping obstacle in file order is returned, so a point inside several is
        // reported against just one.
        for (size_t i = 0; i < b_.obstacles.size(); ++i)
            if (b_.obstacles[i].shape.OverlapsCircle(p, r)) return static_cast<int>(i);
        return -1;
    }
    /// The obstacle a point lies in, or -1.
    int ObstacleContaining(Vec2 p) const {
        for (size_t i = 0; i < b_.obstacles.size(); ++i)
            if (b_.obstacles[i].shape.Contains(p)) return static_cast<int>(i);
        return -1;
    }
    std::string ObstacleLabel(int i) const { return Label("obstacles", i, b_.obstacles[i].name); }

    void Layout() {
        const FloorShape& floor = b_.floor;
        bool spawnOk = true;
        // Obstacles must lie wholly inside the floor's box, as volumes must below.
        for (size_t i = 0; i < b_.obstacles.size(); ++i)
            if (!b_.obstacles[i].shape.InsideBox(floor))
                P(ObstacleLabel(static_cast<int>(i)), "floor", "reaches outside the floor");
        for (auto& v : volumes_) {
            if (!v.shape->InsideBox(floor)) {
                P(v.object, "floor", "reaches outside the floor");
                v.placed = false;
            }
            // Only the centre of a volume must be free, so a volume may reach partly into an
            // obstacle, such as a door in a wall. Both tests run, so one volume can give two
            // messages.
            if (int o = ObstacleContaining(v.shape->center); o >= 0) {
                P(v.object, "obstacle", "its centre is inside " + ObstacleLabel(o));
                v.placed = false;
            }
        }
        for (auto& s : standing_) {
            // Unlike a volume, a standing point gets at most one message here, since the obstacle
            // test runs only when the floor test passes.
            if (!floor.ContainsCircle(s.at, kBody)) {
                P(s.object, "floor", "stands outside the floor at " + At(s.at));
                s.placed = false;
            } else if (int o = ObstacleAt(s.at, kBody); o >= 0) {
                P(s.object, "obstacle", "stands inside " + ObstacleLabel(o) + " at " + At(s.at));
                s.placed = false;
            }
            if (s.object == "spawn") spawnOk = s.placed;
        }
        // Taking j below i compares each pair once and reports it at the later entry. Points
        // already found misplaced still take part, and a distance of exactly 1.0 is accepted.
        for (size_t i = 0; i < standing_.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (float dist = (standing_[i].at - standing_[j].at).Length(); dist < kSpacing)
                    P(standing_[i].object, "spacing",
                      fmt::format("stands {:.2f} from {}, closer than {}", dist, standing_[j].object,
                                  kSpacing));
        // Tests the spawn point itself, without a body radius, so a volume may lie right beside
        // it.
        for (const auto& v : volumes_)
            if (v.shape->Contains(b_.spawn.at))
                P("spawn", "spawn", "stands inside " + v.object + ", which would act as the scene opens");
        // The walk starts at the spawn point. From a misplaced one, nearly everything could come
        // out as unreachable and bury the real problem.
        if (spawnOk) Reachability();
    }

    /// Walks the floor on a grid from the spawn point: every standing point and every volume
    /// must be reached, or nobody could walk there.
    void Reachability() {
        const FloorShape& floor = b_.floor;
        Vec2 lo = floor.Min();
        // Rounded up so that a partial cell at the edge still counts: a half width of 10 gives 20
        // / 0.5 = 40 cells, and 10.1 gives 41. The y of a Vec2 is the depth of the floor, called z
        // here.
        int nx = static_cast<int>(std::ceil(floor.half.x * 2 / kCell));
        int nz = static_cast<int>(std::ceil(floor.half.y * 2 / kCell));
        auto centre = [&](int x, int z) {
            // Cells are judged by their centres, so the first one lies 0.25 in from the floor's
            // lower corner.
            return Vec2{lo.x + (x + 0.5f) * kCell, lo.y + (z + 0.5f) * kCell};
        };
        // Both grids are flat, with cell (x, z) at z * nx + x.
        std::vector<char> free(static_cast<size_t>(nx) * nz), seen(free.size());
        for (int z = 0; z < nz; ++z)
            for (int x = 0; x < nx; ++x) {
                Vec2 c = centre(x, z);
                // A cell is free when a walking figure at its centre is wholly on the floor and
                // touches no obstacle.
                free[z * nx + x] = floor.ContainsCircle(c, kWalker) && ObstacleAt(c, kWalker) < 0;
            }
        // the free cells around a point; a standing point that is clear has at least one
        auto near = [&](Vec2 p, auto visit) {
            // floor rather than a plain cast, because a cast rounds towards zero: a point 0.2
            // before the edge gives -0.4, which belongs in cell -1, not 0.
            int cx = static_cast<int>(std::floor((p.x - lo.x) / kCell)),
                cz = static_cast<int>(std::floor((p.y - lo.y) / kCell));
            // Looks at the point's own cell and its 8 neighbours and keeps free ones whose centre
            // is within 0.75. From the middle of a cell all nine qualify, the diagonals being
            // about 0.71 away. From a cell corner only the four cells that meet there do.
            for (int z = cz - 1; z <= cz + 1; ++z)
                for (int x = cx - 1; x <= cx + 1; ++x)
                    if (x >= 0 && z >= 0 && x < nx && z < nz && free[z * nx + x] &&
                        (centre(x, z) - p).Length() <= kCell * 1.5f)
                        visit(x, z);
        };
        std::queue<std::pair<int, int>> todo;
        // The walk may start from several cells, because the centre of the spawn point's own cell
        // can be blocked even when the point itself is clear.
        near(b_.spawn.at, [&](int x, int z) {
            if (!seen[z * nx + x]) {
                // Marked when queued, not when taken out, so that no cell enters the queue twice.
                seen[z * nx + x] = 1;
                todo.push({x, z});
            }
        });
        while (!todo.empty()) {
            auto [x, z] = todo.front();
            todo.pop();
            // Steps go sideways only, never diagonally, so the walk cannot slip between two
            // blocked cells that touch at a corner.
            const int step[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& s : step) {
                int ax = x + s[0], az = z + s[1];
                // The bounds must be tested before the index is formed, or x = -1 would land on
                // the last cell of the row before.
                if (ax < 0 || az < 0 || ax >= nx || az >= nz) continue;
                size_t i = static_cast<size_t>(az) * nx + ax;
                if (free[i] && !seen[i]) {
                    seen[i] = 1;
                    todo.push({ax, az});
                }
            }
        }
        for (const auto& s : standing_) {
            // Misplaced points already have their own message, and the spawn point is where the
            // walk began.
            if (!s.placed || s.object == "spawn") continue;
            bool reached = false;
            // One reached cell near the point is enough, found by the same rule that chose the
            // starting cells.
            near(s.at, [&](int x, int z) { reached = reached || seen[z * nx + x]; });
            if (!reached)
                P(s.object, "reachable", "nobody can walk there from the spawn point at " + At(s.at));
        }
        for (const auto& v : volumes_) {
            if (!v.placed) continue;
            bool reached = false;
            for (int z = 0; z < nz && !reached; ++z)
                for (int x = 0; x < nx && !reached; ++x)
                    reached = seen[z * nx + x] && v.shape->Contains(centre(x, z));
            if (!reached) P(v.object, "reachable", "nobody can walk into it from the spawn point");
        }
    }

    std::string file_;
    const PlaceDescription& d_;
    const engine::SceneDescription& b_;
    const SceneContext& ctx_;
    std::vector<Standing> standing_;
    std::vector<Volume> volumes_;
};

}  // namespace

// Events that must appear as a spot in some scene of the folder; ValidateSceneFolder reports each
// one that no file offers.
const std::vector<int>& EventsNeedingSpots() {
    // seclusion, the inner demon, alchemy, forging, the sparring ring, the caravans to and from
    // Tianshan, the cliff and the maze: nothing else starts them
    static const std::vector<int> ids = {80101, 80102, 80201, 80301, 80401, 81401, 81402, 81701, 81801};
    return ids;
}

std::vector<std::string> ValidateSceneFile(const std::filesystem::path& file, const SceneContext& ctx) {
    std::string stem = file.stem().string();
    // The file's name, not its contents, chooses the reader. Run later compares the name with the
    // scene described inside.
    if (stem == damap::kOverworld || stem == damap::kTravelMap) {
        // their markers are travel places, not a place scene's fixed persons
        engine::SceneDescriptionRead plain = engine::ReadSceneDescription(file);
        if (!plain.ok()) return plain.problems;
        PlaceDescription desc;
        // Only the base part is filled; the rules that Travel runs take their scene, markers,
        // portals and floor from it.
        desc.base = std::move(*plain.description);
        FileCheck check(file.filename().string(), desc, ctx);
        check.Run();
        return check.problems;
    }
    PlaceDescriptionRead read = placedesc::Read(file);
    // With no description there is nothing to check, so the reader's own problems are the whole
    // result.
    if (!read.description) return read.problems;
    FileCheck check(file.filename().string(), *read.description, ctx);
    check.Run();
    return check.problems;
}

std::vector<std::string> ValidateFerryFile(const std::filesystem::path& file, const SceneContext& ctx) {
    ferry::FerryRead read = ferry::Read(file);
    if (!read.ok()) return read.problems;
    std::vector<std::string> problems;
    std::string name = file.filename().string();
    auto P = [&](const std::string& object, const char* rule, const std::string& what) {
        problems.push_back(name + ": " + object + ": " + rule + ": " + what);
    };
    // A wrong count does not end the check; the entries that are there are still compared row by
    // row.
    if (read.ferries.size() != static_cast<size_t>(UIDukou::kCount))
        P("ferries", "ferry",
          fmt::format("{} ferries, but the ferry panel has {} rows", read.ferries.size(), UIDukou::kCount));
    for (size_t i = 0; i < read.ferries.size(); ++i) {
        const ferry::Ferry& f = read.ferries[i];
        std::string object = fmt::format("ferries[{}] ({})", i, f.name);
        // Ferries are matched by position: entry i must carry the name of row i of the panel, so
        // the right names in another order are problems too. An empty name means the panel has no
        // such row.
        std::string row = UIDukou::DukouName(static_cast<int>(i));
        if (f.name != row)
            P(object, "ferry",
              row.empty() ? std::string("the ferry panel has no row for it")
                          : fmt::format("row {} of the ferry panel is {}", i, row));
        auto place = std::find_if(ctx.places.begin(), ctx.places.end(),
                                  [&](const placescenes::Place& p) { return f.scene == p.name; });
        if (place == ctx.places.end())
            P(object, "registered", f.scene + " is not a registered place scene");
        else if (place->type != ZESceneType::Dukou)
            P(object, "registered",
              fmt::format("{} is registered as {}, not as a ferry (Dukou)", f.scene,
                          placedesc::SceneTypeName(place->type)));
        // Separate from the registration test above, so a scene that fails both gets both
        // messages.
        if (!LinS::DD().DidianStoZid.ContainsKey(f.scene))
            P(object, "place", f.scene + " is none of the travel places, so no trip or card leads there");
    }
    return problems;
}

std::vector<std::string> ValidateSceneFolder(const std::filesystem::path& folder, const SceneContext& given) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception, and the coverage checks below then report what is lacking.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json" && entry.path().stem() != ferry::kFile)
            files.push_back(entry.path());
    // Directory order is unspecified, so sorting keeps the report in the same order from run to
    // run.
    std::sort(files.begin(), files.end());
    std::vector<std::string> problems;
    // the ferries of this folder say which scenes must have boarding points
    SceneContext ctx = given;
    std::filesystem::path ferries = folder / (std::string(ferry::kFile) + ".json");
    if (!std::filesystem::exists(ferries, ec)) {
        problems.push_back(std::string(ferry::kFile) +
                           ".json: (whole file): coverage: there is no ferry file, so "
                           "no ferry crosses");
    } else {
        problems = ValidateFerryFile(ferries, ctx);
        // The folder's own ferry file overrides the scenes the caller gave. Without such a file,
        // the caller's list stays in use.
        ctx.ferryScenes.clear();
        for (const auto& f : ferry::Read(ferries).ferries) ctx.ferryScenes.push_back(f.scene);
    }
    std::set<std::string> described, markers;
    std::set<int> spots;
    for (const auto& f : files) {
        auto lines = ValidateSceneFile(f, ctx);
        problems.insert(problems.end(), lines.begin(), lines.end());
        // A file counts as a description even when it could not be read, so its scene gets the
        // reading problems but not a second line for having none.
        described.insert(f.stem().string());
        // Read again because ValidateSceneFile returns only problems, while the coverage checks
        // need the markers and spots of all files together.
        PlaceDescriptionRead read = placedesc::Read(f);
        if (!read.description) continue;
        for (const auto& [name, p] : read.description->base.markers) markers.insert(name);
        for (const auto& s : read.description->base.spots) spots.insert(s.event);
    }
    // Problems of the folder as a whole are reported under its name, since no single file is to
    // blame.
    std::string all = folder.filename().string() + "/";
    for (const auto& p : ctx.places)
        if (!described.count(p.name))
            problems.push_back(std::string(p.name) +
                               ".json: (whole file): coverage: the registered place scene " + p.name +
                               " has no description");
    // One scene holding the marker is enough, whichever it is; Markers is what ties two of them to
    // a fixed scene.
    for (const auto& m : placedesc::FixedMarkers())
        if (!markers.count(m.name))
            problems.push_back(all + ": markers." + m.name + ": coverage: no scene holds it, so " +
                               (m.person > 0    ? fmt::format("person {}", m.person)
                                : m.person == 0 ? std::string("the newcomer")
                                                : std::string("the player's battle figure")) +
                               " stands nowhere");
    for (int id : EventsNeedingSpots())
        if (!spots.count(id))
            problems.push_back(all + ": spots: coverage: no scene offers event " + std::to_string(id) +
                               ", and nothing else starts it");
    return problems;
}

}  // namespace testsupport
