// A place scene's description in the game's terms: its kind, sect, anchor kinds and markers are
// read as the game's values (and refused when they are none), the anchor minima per scene kind,
// what a description lays into a scene (a floor the pointer finds, obstacles that stop a walker,
// trigger volumes that notice the player), and a place scene built from its file.
#include "scenes/PlaceDescription.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/Physics.h"
#include "scenes/Xuanfu.h"
#include "scenes/ZScene.h"
#include "support/Concrete.h"
#include "support/EngineFixture.h"
#include "support/WorldTest.h"
#include "world/GudingJQManager.h"

using namespace engine;

namespace {

// A small valid description that the tests below read, alter, build and load. Its numbers are used
// throughout: the floor ends at x 20, the inn's wall stands at z 4 and the portal spans x 18 to
// 20. A point is written as x and z. Spacing and spelling matter too, since the altered versions
// are made by replacing exact pieces of this text.
const char* kTown = R"({
  "format": 1, "scene": "CJYoujiankz", "title": "有间客栈", "kind": "Zhen", "sect": "None",
  "floor": {"x": [-20, 20], "z": [-12, 12]},
  "obstacles": [{"name": "客栈", "x": [-18, -8], "z": [4, 10]}, {"name": "古井", "at": [0, 0], "radius": 1}],
  "spawn": {"at": [0, -9], "heading": 0},
  "anchors": {"Kezhan": [{"at": [-17, 2.5]}, {"at": [-15, 2.5], "heading": 180}], "Shijian": [{"at": [4, -4]}]},
  "markers": {"Gushang3TS": {"at": [5, 5], "heading": 90}},
  "portals": [{"name": "东口", "to": "Damap", "x": [18, 20], "z": [-3, 3]}],
  "spots": [{"name": "擂台", "event": 80401, "at": [0, 8], "radius": 1.5}]
})";

// Replaces the first occurrence only. If the piece is not found, the test is marked as failed and
// the text comes back unchanged; otherwise an edit of the town could leave a refusal case testing
// an intact description without a clear reason.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    auto at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? s : s.replace(at, from.size(), to);
}

TEST(PlaceDescription, GameNamesBecomeTheGamesValues) {
    auto read = placedesc::Parse(kTown, "CJYoujiankz.json");
    // The parser returns either a description or a list of problems, so on failure the first
    // problem is printed as the reason.
    ASSERT_TRUE(read.description) << (read.problems.empty() ? "" : read.problems[0]);
    const PlaceDescription& d = *read.description;
    EXPECT_EQ(d.SceneType, ZESceneType::Zhen);
    // "None" is a proper value for the sect, not a missing one.
    EXPECT_EQ(d.Menpai, ZEMenpai::None);
    ASSERT_EQ(d.Anchors(ZEDidianType::Kezhan).size(), 2u);
    EXPECT_EQ(d.Anchors(ZEDidianType::Kezhan)[1].heading, 180);
    EXPECT_EQ(d.Anchors(ZEDidianType::Shijian).size(), 1u);
    // A kind the file does not mention gives an empty list, so callers need no separate check for
    // it.
    EXPECT_TRUE(d.Anchors(ZEDidianType::Wuguan).empty());
    EXPECT_EQ(d.base.title, "有间客栈");
}

TEST(PlaceDescription, NamesThatAreNoGameValueAreRefusedWithTheirObject) {
    // The expected lists are compared whole, so each altered text must give exactly one problem.
    // Errors in a top-level value are reported for the whole file, others with the object they
    // belong to. Obstacles are counted from 0, so the well, second in the list, is obstacles[1],
    // and its name follows.
    struct Case {
        std::string text;
        std::vector<std::string> expected;
    } cases[] = {
        {Replace(kTown, "\"kind\": \"Zhen\", ", ""), {"CJYoujiankz.json: (whole file): kind: missing"}},
        {Replace(kTown, "\"kind\": \"Zhen\"", "\"kind\": \"Town\""),
         {"CJYoujiankz.json: (whole file): kind: 'Town' is not a scene kind (Cheng, Zhen, Menpai, Yequ, "
          "Dukou, "
          "Migong, None)"}},
        {Replace(kTown, "\"sect\": \"None\"", "\"sect\": \"Wulin\""),
         {"CJYoujiankz.json: (whole file): sect: 'Wulin' is not a sect"}},
        {Replace(kTown, "\"Shijian\": [", "\"NPC\": ["),
         {"CJYoujiankz.json: anchors: NPC: is not an anchor kind (Zhangmen, Dizi, Muzhuang, Shugui, Liandan, "
          "Lianqi, Biguan, Shijian, Gaoshi, Maiyi, Shangdian, Kezhan, Wuguan)"}},
        {Replace(kTown, "\"Gushang3TS\"", "\"Gushang5TS\""),
         {"CJYoujiankz.json: markers: Gushang5TS: is not a marker of a place (NewRenTS, BiaoshiTS, "
          "Gushang1TS, "
          "Gushang2TS, Gushang3TS, Gushang4TS, WeizhiTS)"}},
        // a shape problem is the scene reader's, with the same naming
        {Replace(kTown, "\"radius\": 1}", "\"radius\": -1}"),
         {"CJYoujiankz.json: obstacles[1] (古井): radius: -1 is outside 0 .. 1000"}},
    };
    for (const auto& c : cases) {
        auto read = placedesc::Parse(c.text, "CJYoujiankz.json");
        EXPECT_FALSE(read.description) << c.text;
        EXPECT_EQ(read.problems, c.expected) << c.text;
    }
}

TEST(PlaceDescription, AnchorMinimaLetEveryEncounterOfAPassStand) {
    using K = ZEDidianType;
    using T = ZESceneType;
    // Event anchors need the most room: 14 in the wild and in the maze, 10 at a ferry, 8 in a city
    // and 4 in a sect. A kind that a scene type does not need has the minimum 0, as the scene type
    // None has for events.
    struct Row {
        T type;
        K kind;
        int minimum;
    } rows[] = {
        {T::Menpai, K::Zhangmen, 1}, {T::Menpai, K::Shijian, 4}, {T::Menpai, K::Dizi, 4},
        {T::Menpai, K::Muzhuang, 1}, {T::Menpai, K::Kezhan, 0},  {T::Yequ, K::Shijian, 14},
        {T::Migong, K::Shijian, 14}, {T::Dukou, K::Shijian, 10}, {T::Dukou, K::Wuguan, 0},
        {T::Cheng, K::Shijian, 8},   {T::Zhen, K::Wuguan, 4},    {T::Cheng, K::Kezhan, 4},
        {T::Zhen, K::Shangdian, 4},  {T::Cheng, K::Gaoshi, 0},   {T::None, K::Shijian, 0},
    };
    for (const auto& r : rows)
        EXPECT_EQ(placedesc::AnchorMinimum(r.type, r.kind), r.minimum)
            << placedesc::SceneTypeName(r.type) << " " << EnumName(r.kind);
    // The two lists together cover the thirteen anchor kinds that the parser names in its message,
    // so a new kind has to be added to one of them.
    for (K k : {K::Zhangmen, K::Dizi, K::Shijian, K::Maiyi, K::Shangdian, K::Wuguan})
        EXPECT_TRUE(placedesc::IsPairKind(k)) << EnumName(k);
    for (K k : {K::Muzhuang, K::Shugui, K::Liandan, K::Lianqi, K::Biguan, K::Gaoshi, K::Kezhan})
        EXPECT_FALSE(placedesc::IsPairKind(k)) << EnumName(k);
}

// Builds the town under a fresh root for every test, without a file or a world. Build hands back
// the created objects sorted by purpose, and the tests go through that result instead of searching
// the scene.
class PlaceBuild : public testsupport::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto read = placedesc::Parse(kTown, "CJYoujiankz.json");
        ASSERT_TRUE(read.description);
        root = GameObject::Create("CJYoujiankz");
        objects = placedesc::Build(root, *read.description);
    }
    // The tag decides whether a volume reacts, so the same body can stand for the player or for
    // somebody else. Its radius of 0.3 is how far from a wall its centre must stop.
    CharacterController* Walker(Vec3 at, const char* tag = "Player") {
        GameObject* ob = GameObject::Create(tag);
        ob->tag = tag;
        ob->setPosition(at);
        auto* cc = ob->AddComponent<CharacterController>();
        cc->radius = 0.3f;
        return cc;
    }
    GameObject* root = nullptr;
    PlaceObjects objects;
};

TEST_F(PlaceBuild, PointsStandWhereTheFileSaysFacingItsWay) {
    ASSERT_NE(objects.spawn, nullptr);
    EXPECT_EQ(objects.spawn->name(), "ChushiDian");
    EXPECT_EQ(objects.spawn->position(), (Vec3{0, 0, -9}));
    const auto& kezhan = objects.anchors[I(ZEDidianType::Kezhan)];
    ASSERT_EQ(kezhan.size(), 2u);
    EXPECT_EQ(kezhan[0]->name(), "Kezhan0");
    // The file's pair (-15, 2.5) becomes x and z on the floor at height 0. The heading goes
    // unchanged into the rotation about the vertical axis.
    EXPECT_EQ(kezhan[1]->position(), (Vec3{-15, 0, 2.5f}));
    EXPECT_EQ(kezhan[1]->localRotationY, 180);
    EXPECT_TRUE(objects.anchors[I(ZEDidianType::Wuguan)].empty());
    ASSERT_NE(objects.Marker("Gushang3TS"), nullptr);
    EXPECT_EQ(objects.Marker("Gushang3TS")->localRotationY, 90);
    // A marker the file does not have gives null, so callers must check before they use it.
    EXPECT_EQ(objects.Marker("BiaoshiTS"), nullptr);
    ASSERT_EQ(objects.portals.size(), 1u);
    EXPECT_EQ(objects.portals[0]->name(), "东口");
    ASSERT_EQ(objects.spots.size(), 1u);
    EXPECT_TRUE(objects.boarding.empty());
}

TEST_F(PlaceBuild, ThePointerFindsTheFloorOnItsLayer) {
    RaycastHit hit;
    // The ray falls from height 20 and is limited to the floor's layer, the way the pointer looks
    // for a place to walk to. The point (5, 5) is free of obstacles.
    Ray down{{5, 20, 5}, {0, -1, 0}};
    ASSERT_TRUE(Physics::Raycast(down, 100, Physics::LayerBit(placedesc::kFloorLayer), &hit, false));
    EXPECT_EQ(hit.object, objects.floor);
    EXPECT_EQ(hit.object->tag, "Floor");
    // beyond the floor's edge there is nothing to walk to
    Ray outside{{25, 20, 0}, {0, -1, 0}};
    EXPECT_FALSE(Physics::Raycast(outside, 100, Physics::LayerBit(placedesc::kFloorLayer), &hit, false));
}

TEST_F(PlaceBuild, ObstaclesStopAWalkerAndVolumesNoticeThePlayerOnly) {
    CharacterController* player = Walker({-13, 0, 2});
    Frames(1);
    // From z 2 the move would end at z 6, inside the inn. The wall at 4 less the radius of 0.3
    // stops him at 3.7.
    player->Move({0, 0, 4});  // into the inn's wall at z 4
    EXPECT_LE(player->gameObject()->position().z, 4 - 0.3f + 1e-4f);

    CharacterController* passer = Walker({17, 0, -8}, "Npc");
    Frames(1);
    auto* portal = objects.portals[0]->GetComponent<Collider>();
    ASSERT_NE(portal, nullptr);
    EXPECT_EQ(portal->role, Collider::Role::Trigger);
    std::vector<std::string> entered;
    portal->onEnter = [&](GameObject* who) { entered.push_back(who->tag); };
    // From (17, -8) the step of (2, 8) ends at (19, 0), within the portal. The volume counts the
    // body as inside but must not call its handler, since the tag is not the player's.
    passer->Move({2, 0, 8});  // into the portal, but no player
    Frames(1);
    EXPECT_EQ(Physics::BodiesInside(portal), 1);
    EXPECT_TRUE(entered.empty());
    player->gameObject()->setPosition({19, 0, 1});
    Frames(1);
    // Just one entry is expected, which shows both that the player is noticed and that the passer
    // still standing inside is not reported late.
    EXPECT_EQ(entered, std::vector<std::string>{"Player"});
}

// The assets folder is a setting shared by the whole program. It is pointed at a temporary folder
// for the test, and the former value is remembered before the change and put back afterwards, so
// that other tests find their files.
class PlaceLoad : public testsupport::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Opening a file for writing does not create its folder, so it has to be there before the
        // first Write.
        std::filesystem::create_directories(assets.path() / "scenes");
        before = Paths::AssetsDir();
        Paths::SetAssetsDir(assets.path());
    }
    void TearDown() override {
        Paths::SetAssetsDir(before);
        EngineTest::TearDown();
    }
    void Write(const std::string& file, const std::string& text) {
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before Load reads it.
        std::ofstream(assets.path() / "scenes" / file) << text;
    }
    testsupport::TempDir assets;
    std::filesystem::path before;
};

TEST_F(PlaceLoad, AMissingMalformedOrMisnamedFileGivesNoDescription) {
    EXPECT_EQ(placedesc::FileOf("CJYoujiankz"), assets.path() / "scenes" / "CJYoujiankz.json");
    EXPECT_EQ(placedesc::Load("CJYoujiankz"), nullptr);
    Write("CJYoujiankz.json", Replace(kTown, "\"kind\": \"Zhen\"", "\"kind\": \"Town\""));
    EXPECT_EQ(placedesc::Load("CJYoujiankz"), nullptr);
    Write("CJGaoshengkz.json", kTown);  // the other inn's file, holding this one's content
    // The content is valid, but the scene it names is not the one asked for. A file copied under
    // another name is therefore refused.
    EXPECT_EQ(placedesc::Load("CJGaoshengkz"), nullptr);
    // Overwrites the bad file from before. The load that now succeeds also shows that an earlier
    // refusal is not remembered.
    Write("CJYoujiankz.json", kTown);
    auto d = placedesc::Load("CJYoujiankz");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->base.scene, "CJYoujiankz");
}

}  // namespace

// A place scene the hub loads is built from its description: the objects stand where the file
// says, the player appears at the spawn point and a fixed spot offers its event.
namespace {

// Loads a real place through the hub in a world that knows event 80401, with or without the
// place's description in the world's folder. The two tests compare what stands in the scene in
// each case.
class PlaceSceneLoad : public testsupport::WorldTest {
  protected:
    void Load(const std::string& scene, bool withDescription) {
        // The fixed spot names its event only by id, so the world's table needs a row with that id
        // for the spot to find it.
        StartWorld("INSERT INTO Shijian (Zid, JQType, Name) VALUES (80401, 3, '以武会友');");
        if (withDescription) {
            // The file is copied from the build's assets and has to be in place before the scene
            // is loaded, because the description is read during the load. copy_file throws when
            // the source is missing, which ends the test at that point.
            std::filesystem::create_directories(db_->folder() / "scenes");
            std::filesystem::copy_file(
                std::filesystem::path(VANTO_BINARY_DIR) / "assets" / "scenes" / (scene + ".json"),
                db_->folder() / "scenes" / (scene + ".json"));
        }
        smf().LoadScene(scene);
        // Waits for the load with a limit of 60 frames, then gives the new scene two frames before
        // it is examined.
        for (int i = 0; i < 60 && smf().IsLoadingScene(); ++i) Frames(1);
        Frames(2);
        ASSERT_TRUE(smf().ZScene);
    }
};

TEST_F(PlaceSceneLoad, TheSceneStandsAsItsDescriptionSays) {
    Load("CJYangzhou", true);
    ZScene& z = *Concrete<ZScene>(smf().ZScene);
    ASSERT_TRUE(z.Description);
    const auto& d = *z.Description;
    // The counts are compared with the description that was loaded and not with fixed numbers, so
    // the town's file can gain anchors or obstacles without touching this test.
    EXPECT_EQ(z.Objects.anchors[I(ZEDidianType::Kezhan)].size(), d.Anchors(ZEDidianType::Kezhan).size());
    EXPECT_EQ(z.Objects.obstacles.size(), d.base.obstacles.size());
    ASSERT_NE(z.Objects.Marker("BiaoshiTS"), nullptr);
    ASSERT_TRUE(z.POB);
    // The spawn point's second coordinate is the world's z, and the height is 0.
    EXPECT_EQ(z.POB->position(), (Vec3{d.base.spawn.at.x, 0, d.base.spawn.at.y}));

    ASSERT_EQ(z.Objects.spots.size(), 1u);
    auto* spot = z.Objects.spots[0]->GetComponent<GudingJQManager>();
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->ShijianZid, 80401);
    ASSERT_TRUE(spot->MeShijian);
    // No prompt may be up before he reaches the spot; otherwise the check after the move would say
    // nothing about the trigger.
    EXPECT_FALSE(Concrete<Xuanfu>(smf().Xuanfu)->IsGudingPrompt);
    z.POB->setPosition(z.Objects.spots[0]->position());
    Frames(1);
    EXPECT_TRUE(Concrete<Xuanfu>(smf().Xuanfu)->IsGudingPrompt);
    // The prompt must hold the very event object the spot found at the start, not another one of
    // the same id.
    EXPECT_EQ(Concrete<Xuanfu>(smf().Xuanfu)->GDShijian, spot->MeShijian);
}

TEST_F(PlaceSceneLoad, APlaceWithoutADescriptionHoldsItsControllerAndASpawnPoint) {
    Load("CJXiangyang", false);
    ZScene& z = *Concrete<ZScene>(smf().ZScene);
    // A missing file does not stop the load. The scene comes up with a spawn point at the origin,
    // the player on it, and no fixed spots.
    EXPECT_FALSE(z.Description);
    ASSERT_TRUE(z.ChushiDian);
    EXPECT_EQ(z.ChushiDian->position(), Vec3{});
    ASSERT_TRUE(z.POB);
    EXPECT_EQ(z.POB->position(), Vec3{});
    EXPECT_TRUE(z.Objects.spots.empty());
}

}  // namespace
