// The shipped scene descriptions satisfy every rule the place scenes rely on, the build's copies
// are the committed files, and a broken copy is reported with its file, its object and the rule.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/SceneManager.h"
#include "scenes/FerryRoutes.h"
#include "scenes/PlaceScenes.h"
#include "support/FixtureDb.h"
#include "support/SceneValidator.h"

namespace {

using testsupport::FixtureDb;
using testsupport::SceneContext;

// Both roots come from macros set when the tests are compiled, so the files are found whatever
// directory the tests are started in. This one holds the committed files; the next holds the
// copies that the build makes.
std::filesystem::path SourceScenes() { return std::filesystem::path(VANTO_SOURCE_DIR) / "assets" / "scenes"; }
std::filesystem::path BuiltScenes() { return std::filesystem::path(VANTO_BINARY_DIR) / "assets" / "scenes"; }

// Puts one problem on each line for a failure message. An empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

/// The game's database and scene registry, as the place scenes see them.
struct Context {
    // The order of these steps matters: the tables need the open connection, and the list of
    // places is taken after they have been registered. The database is opened read-only, so a
    // validation run cannot change the file it is checked against.
    explicit Context(const std::filesystem::path& dbFile) {
        sqlite3_open_v2(dbFile.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        tables = std::make_unique<testsupport::DbTables>(db);
        // The case loop below builds a new Context for each case within one process, so
        // registering the scenes must stand being repeated.
        placescenes::Register();
        // A borrowed pointer: the tables stay owned by this struct, so ctx must not be used after
        // the Context is gone.
        ctx.db = tables.get();
        ctx.places = placescenes::All();
        // the map portals open the travel map, which belongs to the overworld "Damap"
        ctx.isScene = [](const std::string& s) {
            return engine::SceneManager::IsRegistered(s) || s == "Damap";
        };
        // These ferry scenes come from the committed ferry file, even when a test validates an
        // edited copy. A scene file checked alone is judged by this list, while a folder check
        // goes by the ferry file in that folder, as the last test here shows.
        for (const auto& f : ferry::Read(SourceScenes() / "UIDukou.json").ferries)
            ctx.ferryScenes.push_back(f.scene);
    }
    // The unique_ptr member rules out copying a Context, so the connection is closed once. This
    // body runs before the members are destroyed, which means the tables object still exists here
    // but must not use the connection afterwards.
    ~Context() { sqlite3_close(db); }
    sqlite3* db = nullptr;
    std::unique_ptr<testsupport::DbTables> tables;
    SceneContext ctx;
};

TEST(SceneFiles, EveryPlaceSceneDescriptionValidates) {
    Context c(FixtureDb::BuiltDatabase());
    auto problems = testsupport::ValidateSceneFolder(SourceScenes(), c.ctx);
    // The whole list goes into the message, so one failing run shows all the problems found and
    // not just the first.
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << Joined(problems);
}

TEST(SceneFiles, TheBuildReadsTheCommittedFiles) {
    // Counts the descriptions seen, because the comparisons in the loop cannot notice a
    // description that is absent from the source folder.
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SourceScenes())) {
        if (entry.path().extension() != ".json") continue;
        ++n;
        // A copy that does not exist leaves its stream unopened, and reading that gives an empty
        // string. The check for emptiness below therefore reports a missing copy in its own words
        // before the comparison reports a difference.
        std::ifstream a(entry.path()), b(BuiltScenes() / entry.path().filename());
        std::string sa((std::istreambuf_iterator<char>(a)), {}), sb((std::istreambuf_iterator<char>(b)), {});
        EXPECT_FALSE(sb.empty()) << entry.path().filename() << " has no copy in the build's assets";
        EXPECT_EQ(sa, sb) << entry.path().filename() << " differs from its copy in the build's assets";
    }
    // Fails when a registered place has no file or when a stray JSON file lies in the folder. It
    // compares numbers alone; saying which place lacks a description is the work of the folder
    // validation.
    EXPECT_EQ(n, placescenes::All().size() + 3);  // and the overworld, the travel map and the ferries
}

// A small inn town that passes every rule against a database where its monthly event is 99001.
const char* kTown = R"({
  "format": 1, "scene": "CJYoujiankz", "title": "有间客栈", "kind": "Zhen",
  "floor": {"x": [-20, 20], "z": [-12, 12]},
  "spawn": {"at": [0, -9]},
  "obstacles": [
    {"name": "客栈", "x": [-18, -8], "z": [4, 10]},
    {"name": "武馆", "x": [8, 18], "z": [4, 10]},
    {"name": "古井", "look": "rock", "at": [0, 0], "radius": 1}
  ],
  "anchors": {
    "Shijian": [{"at": [-15.8, -4]}, {"at": [-14.2, -4]}, {"at": [-10.8, -4]}, {"at": [-9.2, -4]},
                {"at": [-5.8, -4]}, {"at": [-4.2, -4]}, {"at": [4.2, -4]}, {"at": [5.8, -4]},
                {"at": [9.2, -4]}, {"at": [10.8, -4]}],
    "Kezhan": [{"at": [-17, 2.5], "heading": 180}, {"at": [-15, 2.5]}, {"at": [-13, 2.5]}, {"at": [-11, 2.5]}],
    "Wuguan": [{"at": [9.2, 2.5]}, {"at": [10.8, 2.5]}, {"at": [14.2, 2.5]}, {"at": [15.8, 2.5]}],
    "Shangdian": [{"at": [-16.8, -8]}, {"at": [-15.2, -8]}, {"at": [12.2, -8]}, {"at": [13.8, -8]}]
  },
  "markers": {"Gushang3TS": {"at": [0, 4]}},
  "portals": [{"name": "东口", "to": "Damap", "x": [18, 20], "z": [-3, 3]}],
  "spots": [{"name": "擂台", "title": "以武会友", "event": 80401, "at": [0, 8], "radius": 1.5}]
})";

// The real database, but the two fixture scenes' own monthly events moved to Yangzhou and one
// made up for the inn town.
const char* kFixtureRows = R"(
    UPDATE Shijian SET Scene = 'CJYangzhou' WHERE Scene IN ('CJYoujiankz', 'CJLongmenkz') AND JQType = 1;
    INSERT INTO Shijian (Zid, JQType, Name, Miaoshu, NpcZidList, DidianType, TimeI, Scene, DuihuaS)
        VALUES (99001, 1, '试', '试', '169', 'Shijian', 200, 'CJYoujiankz', '-1^试');
)";

// Each case takes the good town, changes it, and expects the complete list of problems. A rule
// that stays silent fails the case, and so does a second rule that fires without being expected.
// The first case changes nothing and proves that the town itself passes, without which the other
// cases would mean little.
TEST(SceneFiles, BrokenCopyIsNamedWithFileObjectAndRule) {
    using nlohmann::json;
    struct Case {
        const char* what;
        // Works on the parsed town before it is written to disk, so the validator reads the result
        // from a file just as it reads a shipped scene.
        std::function<void(json&)> change;
        // Compared as a whole vector, so the wording and the order of the problems count as well
        // as their number.
        std::vector<std::string> expected;
        // The name the changed town is saved under. Cases that rename the scene set it too, or the
        // file-name rule would add a problem of its own.
        std::string file = "CJYoujiankz.json";
        // Extra statements for this case's copy of the database, for faults that lie in the game
        // data and not in the scene file.
        std::string sql = "";
    } cases[] = {
        {"the fixture itself", [](json&) {}, {}},
        {"a malformed field",
         [](json& j) {
             // The ends of the range are swapped, giving -8 to -18. The one expected problem also
             // shows that a malformed field is reported without follow-up complaints about the
             // same obstacle.
             j["obstacles"][0]["x"] = {-8, -18};
         },
         {"CJYoujiankz.json: obstacles[0] (客栈): x: min -8 is not below max -18"}},
        {"a file not named after its scene",
         [](json&) {},
         {"Youjian.json: (whole file): file-name: describes CJYoujiankz, so it must be named "
          "CJYoujiankz.json"},
         "Youjian.json"},
        {"another name for the place",
         [](json& j) { j["title"] = "有间小店"; },
         {"CJYoujiankz.json: (whole file): title: '有间小店', but the game calls this place '有间客栈'"}},
        {"a kind other than the registered one",
         [](json& j) { j["kind"] = "Cheng"; },
         {"CJYoujiankz.json: (whole file): registered: kind Cheng, but the scene is registered as Zhen"}},
        {"a sect other than the registered one",
         [](json& j) { j["sect"] = "Wudang"; },
         {"CJYoujiankz.json: (whole file): registered: sect Wudang, but the scene is registered with None"}},
        {"a scene nobody registered",
         [](json& j) {
             // The saved file is called CJNowhere.json to match, which leaves the missing
             // registration as the single problem.
             j["scene"] = "CJNowhere";
             j["title"] = "无名之地";
         },
         {"CJNowhere.json: (whole file): registered: CJNowhere is not a registered place scene"},
         "CJNowhere.json"},
        {"an anchor too few",
         [](json& j) { j["anchors"]["Kezhan"].erase(0); },
         {"CJYoujiankz.json: anchors.Kezhan: anchor-minimum: 3 anchors, 4 needed: 4 for a Zhen scene"}},
        {"no room left for the monthly event",
         [](json& j) { j["anchors"]["Shijian"].erase(9); },
         {"CJYoujiankz.json: anchors.Shijian: anchor-minimum: 9 anchors, 10 needed: 8 for a Zhen scene and 2 "
          "for "
          "its monthly events (99001)"}},
        {"an encounter event missing",
         [](json&) {},
         {"CJYoujiankz.json: kind Zhen: event: event 1701 is not in the database"},
         "CJYoujiankz.json",
         "DELETE FROM Shijian WHERE Zid = 1701;"},
        {"a spot for no event",
         [](json& j) { j["spots"][0]["event"] = 99999; },
         {"CJYoujiankz.json: spots[0] (擂台): event: event 99999 is not in the database"}},
        {"a spot for a talk event",
         [](json& j) { j["spots"][0]["event"] = 1301; },
         {"CJYoujiankz.json: spots[0] (擂台): event: event 1301 is of kind 2, not a fixed-spot event (kind "
          "3)"}},
        {"a spot for a sect raid",
         [](json& j) { j["spots"][0]["event"] = 80801; },
         {"CJYoujiankz.json: spots[0] (擂台): event: event 80801 is started by the sect raids, never by a "
          "spot"}},
        {"a fixed person missing",
         [](json&) {},
         {"CJYoujiankz.json: markers.Gushang3TS: person: person 164 is not in the database"},
         "CJYoujiankz.json",
         "DELETE FROM Ren WHERE Zid = 164;"},
        {"the escort head outside Yangzhou",
         [](json& j) {
             // The point (3, 6) is on the floor and clear of the halls, the well and the other
             // marker, so what remains to complain about is that this marker belongs to another
             // scene.
             j["markers"]["BiaoshiTS"] = {{"at", {3, 6}}};
         },
         {"CJYoujiankz.json: markers.BiaoshiTS: marker: only CJYangzhou places a person here"}},
        {"a portal to nowhere",
         [](json& j) { j["portals"][0]["to"] = "CJNowhere"; },
         {"CJYoujiankz.json: portals[0] (东口): portal: leads to CJNowhere, which is not a registered "
          "scene"}},
        {"a boat where there is no ferry",
         [](json& j) {
             // json::array fixes the outer braces as a list holding one boat, so the library does
             // not have to choose between reading them as an array or an object.
             j["boarding"] = json::array({{{"name", "渡船"}, {"at", {0, -5}}, {"radius", 1}}});
         },
         {"CJYoujiankz.json: boarding[0] (渡船): boarding: only the ferry scenes of UIDukou.json have "
          "boarding "
          "points"}},
        {"a ferry without a boat",
         [](json& j) {
             // Scene, title, kind and file name change together, so the town is a consistent ferry
             // scene that merely lacks a boat. kFixtureRows has moved the monthly events of
             // CJLongmenkz away, so none of them asks for extra anchors here.
             j["scene"] = "CJLongmenkz";
             j["title"] = "龙门客栈";
             j["kind"] = "Dukou";
         },
         {"CJLongmenkz.json: boarding: boarding: a ferry scene needs a boarding point, or the ferry panel "
          "never "
          "opens"},
         "CJLongmenkz.json"},
        {"a building through the fence",
         [](json& j) {
             // The hall now runs to x 22 while the floor ends at 20. Its z range of 4 to 10 misses
             // the portal's -3 to 3, so no other rule is touched.
             j["obstacles"][1]["x"] = {8, 22};
         },
         {"CJYoujiankz.json: obstacles[1] (武馆): floor: reaches outside the floor"}},
        {"a guest off the floor",
         [](json& j) {
             // The floor reaches to x -20, so -19.8 lies within its bare numbers and is still
             // refused: a person needs more room to the edge than the 0.2 left here.
             j["anchors"]["Kezhan"][0]["at"] = {-19.8, 2.5};
         },
         {"CJYoujiankz.json: anchors.Kezhan[0]: floor: stands outside the floor at (-19.8, 2.5)"}},
        {"a fighter inside the hall",
         [](json& j) {
             // Only z changes, from 2.5 to 4.2, which is 0.2 behind the hall's front at z 4. The
             // neighbour at (10.8, 2.5) is still more than 2 away, so the spacing rule keeps
             // quiet.
             j["anchors"]["Wuguan"][0]["at"] = {9.2, 4.2};
         },
         {"CJYoujiankz.json: anchors.Wuguan[0]: obstacle: stands inside obstacles[1] (武馆) at (9.2, 4.2)"}},
        {"a spot inside the hall",
         [](json& j) {
             // A spot has a radius, but this rule judges its centre: (12, 7) lies within the
             // hall's 8 to 18 by 4 to 10.
             j["spots"][0]["at"] = {12, 7};
         },
         {"CJYoujiankz.json: spots[0] (擂台): obstacle: its centre is inside obstacles[1] (武馆)"}},
        {"two guests on one stool",
         [](json& j) {
             // The first guest stands at x -17, so this one is 0.5 away, under the minimum of 1.
             // The pair is reported once, under the later anchor.
             j["anchors"]["Kezhan"][1]["at"] = {-16.5, 2.5};
         },
         {"CJYoujiankz.json: anchors.Kezhan[1]: spacing: stands 0.50 from anchors.Kezhan[0], closer than 1"}},
        {"the spawn point in the portal",
         [](json& j) {
             // The portal covers x 18 to 20 and z -3 to 3. The walk to the anchors also starts
             // from the spawn point, and since no anchor is reported as unreachable, (19, 0) still
             // serves as a start.
             j["spawn"]["at"] = {19, 0};
         },
         {"CJYoujiankz.json: spawn: spawn: stands inside portals[0] (东口), which would act as the scene "
          "opens"}},
        {"a shop walled in",
         [](json& j) {
             // Four walls, each 0.5 thick, close a ring around an inner room from x 11 to 15 and z
             // -9.5 to -6.5. The anchors at (12.2, -8) and (13.8, -8) are inside without touching
             // a wall, so the reachability rule alone reports them. The other two shop anchors are
             // at the far side of the town and stay reachable.
             for (auto [x0, x1, z0, z1] :
                  {std::array{10.5, 15.5, -10.0, -9.5}, std::array{10.5, 15.5, -6.5, -6.0},
                   std::array{10.5, 11.0, -10.0, -6.0}, std::array{15.0, 15.5, -10.0, -6.0}})
                 j["obstacles"].push_back({{"name", "围墙"}, {"x", {x0, x1}}, {"z", {z0, z1}}});
         },
         {"CJYoujiankz.json: anchors.Shangdian[2]: reachable: nobody can walk there from the spawn point at "
          "(12.2, "
          "-8)",
          "CJYoujiankz.json: anchors.Shangdian[3]: reachable: nobody can walk there from the spawn point at "
          "(13.8, "
          "-8)"}},
    };
    for (const auto& c : cases) {
        // A new copy per case keeps one case's deletions from the next. kFixtureRows leaves the
        // inn town one monthly event, 99001, so it needs 8 Shijian anchors for its kind and 2 for
        // that event: exactly the ten in kTown. Erasing one leaves 9 and triggers the
        // anchor-minimum case.
        auto db = FixtureDb::CopyOfBuilt(std::string(kFixtureRows) + c.sql);
        // Declared after the database copy, so it is destroyed first and its connection is closed
        // before the copy goes away.
        Context ctx(db->path());
        testsupport::TempDir dir;
        json j = json::parse(kTown);
        c.change(j);
        // The stream is a temporary that ends with this statement, so the text is flushed and the
        // file closed before the validator opens it.
        std::ofstream(dir.path() / c.file) << j.dump(2);
        EXPECT_EQ(testsupport::ValidateSceneFile(dir.path() / c.file, ctx.ctx), c.expected) << c.what;
    }
}

// A deleted description, a person without a marker and an event without a spot leave the remaining
// files valid one by one. Such gaps show when the folder is compared with the registry and the
// database.
TEST(SceneFiles, WhatNoSingleFileShowsIsCheckedAcrossTheFolder) {
    using nlohmann::json;
    testsupport::TempDir dir;
    auto folder = dir.path() / "scenes";
    // Works on a copy, since the test deletes and rewrites files and must leave the committed ones
    // untouched.
    std::filesystem::copy(SourceScenes(), folder);
    std::filesystem::remove(folder / "CJBeimoxd.json");
    auto edit = [&](const char* file, const std::function<void(json&)>& change) {
        std::ifstream in(folder / file);
        // The last argument lets the parser skip comments, so a scene file may contain them; the
        // third makes a syntax error throw. Comments do not survive the rewrite, which does not
        // matter in a temporary copy.
        json j = json::parse(in, nullptr, true, true);
        change(j);
        std::ofstream(folder / file) << j.dump(2);
    };
    edit("CJXiangyang.json", [](json& j) { j["markers"].erase("Gushang2TS"); });
    edit("CJLingxiaoshan.json", [](json& j) { j.erase("spots"); });
    Context c(FixtureDb::BuiltDatabase());
    // The missing file is reported under its own name. The other two gaps have no single file to
    // blame, so they are reported for the folder.
    EXPECT_EQ(
        testsupport::ValidateSceneFolder(folder, c.ctx),
        (std::vector<std::string>{
            "CJBeimoxd.json: (whole file): coverage: the registered place scene CJBeimoxd has no description",
            "scenes/: markers.Gushang2TS: coverage: no scene holds it, so person 201 stands nowhere",
            "scenes/: spots: coverage: no scene offers event 81701, and nothing else starts it"}));
}

// Starts each case from the shipped ferry file and not from a made-up one, so the row numbers in
// the cases depend on the order of the committed rows.
TEST(SceneFiles, BrokenFerryFileIsNamedWithObjectAndRule) {
    using nlohmann::json;
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        // Problems with a row's own fields carry its index alone. Those found against the panel,
        // the registry or the travel places add the ferry's name, as in ferries[2] (Gaosheng).
        std::vector<std::string> expected;
    } cases[] = {
        {"the shipped file", [](json&) {}, {}},
        {"a scene that is no name",
         [](json& j) { j["ferries"][0]["scene"] = 7; },
         {"UIDukou.json: ferries[0]: scene: must be a name (letters, digits and _)"}},
        {"a field no ferry has",
         [](json& j) { j["ferries"][1]["fare"] = 20; },
         {"UIDukou.json: ferries[1]: fare: is not a field of a ferry"}},
        {"one scene with two ferries",
         [](json& j) { j["ferries"][4]["scene"] = "CJXijindukou"; },
         {"UIDukou.json: ferries[4]: scene: CJXijindukou has a ferry already"}},
        {"a ferry too few",
         [](json& j) { j["ferries"].erase(4); },
         {"UIDukou.json: ferries: ferry: 4 ferries, but the ferry panel has 5 rows"}},
        {"two rows swapped",
         [](json& j) { std::swap(j["ferries"][0], j["ferries"][1]); },
         {"UIDukou.json: ferries[0] (Fengling): ferry: row 0 of the ferry panel is Xijing",
          "UIDukou.json: ferries[1] (Xijing): ferry: row 1 of the ferry panel is Fengling"}},
        {"a crossing to a scene nobody registered",
         [](json& j) { j["ferries"][2]["scene"] = "CJNowhere"; },
         {"UIDukou.json: ferries[2] (Gaosheng): registered: CJNowhere is not a registered place scene",
          "UIDukou.json: ferries[2] (Gaosheng): place: CJNowhere is none of the travel places, so no trip or "
          "card leads there"}},
        {"a crossing to a city",
         [](json& j) { j["ferries"][3]["scene"] = "CJYangzhou"; },
         {"UIDukou.json: ferries[3] (Liaodong): registered: CJYangzhou is registered as Cheng, not as a "
          "ferry "
          "(Dukou)"}},
        {"a crossing to a place off the travel map",
         [](json& j) { j["ferries"][3]["scene"] = "CJTianshan"; },
         {"UIDukou.json: ferries[3] (Liaodong): registered: CJTianshan is registered as Yequ, not as a ferry "
          "(Dukou)",
          "UIDukou.json: ferries[3] (Liaodong): place: CJTianshan is none of the travel places, so no trip "
          "or "
          "card leads there"}},
    };
    // One Context serves all the cases, because they change the ferry file and leave the database
    // alone.
    Context c(FixtureDb::BuiltDatabase());
    for (const auto& k : cases) {
        testsupport::TempDir dir;
        std::ifstream in(SourceScenes() / "UIDukou.json");
        json j = json::parse(in, nullptr, true, true);
        k.change(j);
        std::ofstream(dir.path() / "UIDukou.json") << j.dump(2);
        EXPECT_EQ(testsupport::ValidateFerryFile(dir.path() / "UIDukou.json", c.ctx), k.expected) << k.what;
    }
}

// The ferry file decides which scenes need a boat: a ferry moved to a city asks the city for one,
// and the scene it left may no longer keep its own.
TEST(SceneFiles, TheFerryFileDecidesWhereBoatsAre) {
    using nlohmann::json;
    testsupport::TempDir dir;
    auto folder = dir.path() / "scenes";
    std::filesystem::copy(SourceScenes(), folder);
    // Declared outside the block so that the input stream is closed before the same path is opened
    // for writing.
    json j;
    {
        std::ifstream in(folder / "UIDukou.json");
        j = json::parse(in, nullptr, true, true);
    }
    // Row 4, Longmen, now leads to the inn town. That breaks three things at once: the ferry's
    // scene is of the wrong kind, the old scene keeps a boat without a ferry, and the new one has
    // a ferry without a boat.
    j["ferries"][4]["scene"] = "CJYoujiankz";
    std::ofstream(folder / "UIDukou.json") << j.dump(2);
    // Its own ferry list still names the committed scenes. The expected problems follow the edited
    // file, which proves that the folder's ferry file takes precedence.
    Context c(FixtureDb::BuiltDatabase());
    EXPECT_EQ(
        testsupport::ValidateSceneFolder(folder, c.ctx),
        (std::vector<std::string>{
            "UIDukou.json: ferries[4] (Longmen): registered: CJYoujiankz is registered as Zhen, not as a "
            "ferry (Dukou)",
            "CJLongmenkz.json: boarding[0] (渡船): boarding: only the ferry scenes of UIDukou.json have "
            "boarding points",
            "CJYoujiankz.json: boarding: boarding: a ferry scene needs a boarding point, or the ferry "
            "panel never opens"}));
    // The same folder is checked again without any ferry file. Just the first problem is compared,
    // so the test leaves open what else is reported when the ferries are unknown.
    std::filesystem::remove(folder / "UIDukou.json");
    auto problems = testsupport::ValidateSceneFolder(folder, c.ctx);
    // Stops the test here on an empty list, because reading its first element would be undefined.
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0],
              "UIDukou.json: (whole file): coverage: there is no ferry file, so no ferry crosses");
}

}  // namespace
