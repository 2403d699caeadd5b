// Scene descriptions: a sound file reads into its shapes and points; a malformed one is refused
// with one line per problem naming the file, the object and the field.
#include "engine/SceneDescription.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

// One well-formed scene text is the base of the parsing tests: it is read as it stands to check
// the fields, then with one or two pieces of text swapped to check the exact problems reported.
// Reading yields either a description or a list of problems, and ok() tells which. Further tests
// read from disk, where a missing or oversized file is reported in the same form, and try the box
// and circle geometry on its own. Optional fields are left out in some places here on purpose of
// the default checks, so adding them would weaken those tests.
const char* kSound = R"({
  "format": 1,
  "scene": "Courtyard",
  "title": "小院",
  "kind": "Yard",
  "floor": {"x": [-10, 10], "z": [-6, 6]},
  // comments are allowed, for notes beside a layout
  "obstacles": [
    {"name": "正房", "x": [-8, -2], "z": [2, 5]},
    {"name": "老槐树", "at": [5, 3], "radius": 1.5, "look": "tree"}
  ],
  "spawn": {"at": [0, -5], "heading": 0},
  "anchors": {"Bench": [{"at": [1, 0], "heading": 90}, {"at": [3, 0]}], "Gate": []},
  "markers": {"Well": {"at": [-5, -3], "heading": -45}},
  "portals": [{"name": "院门", "to": "Street", "x": [-1, 1], "z": [-6, -5.5]}],
  "boarding": [{"name": "渡船", "title": "乘船", "at": [8, -4], "radius": 1}],
  "spots": [{"name": "石桌", "event": 80401, "at": [-4, 0], "radius": 1.2}]
})";

// The name passed here is the prefix of each expected problem and also ends up in the
// description's file field.
SceneDescriptionRead Parse(const std::string& text) { return ParseSceneDescription(text, "Courtyard.json"); }

/// `s` with the first `from` replaced.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    // The swap is by plain text, so spacing and quotes must match the sample exactly. An edit to
    // the sample that breaks a match is reported here with the text that was not found.
    auto at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // The expectation above does not stop the test, so a missing text must not reach replace,
    // which throws on npos. The unchanged text is returned instead.
    return at == std::string::npos ? s : s.replace(at, from.size(), to);
}
/// The sound file with the first `from` replaced.
std::string With(const std::string& from, const std::string& to) { return Replace(kSound, from, to); }

TEST(SceneDescription, SoundFileReadsEverySection) {
    auto read = Parse(kSound);
    // A failed read has no description to dereference, so the test ends here and shows the first
    // problem. The emptiness check keeps the message itself from indexing an empty list.
    ASSERT_TRUE(read.ok()) << (read.problems.empty() ? "" : read.problems[0]);
    const SceneDescription& d = *read.description;
    EXPECT_EQ(d.file, "Courtyard.json");
    EXPECT_EQ(d.scene, "Courtyard");
    EXPECT_EQ(d.title, "小院");
    EXPECT_EQ(d.kind, "Yard");
    // The sample gives neither sect nor fog, so these two lines check their defaults.
    EXPECT_EQ(d.sect, "None");
    EXPECT_FALSE(d.fog);
    EXPECT_TRUE(
        Parse(With("\"kind\": \"Yard\",", "\"kind\": \"Yard\", \"fog\": true,")).description.value().fog);
    EXPECT_EQ(d.floor.kind, FloorShape::Kind::Box);
    // Ranges become a centre and half sizes: x -10 .. 10 gives centre 0 and half 10, z -6 .. 6
    // gives 0 and 6.
    EXPECT_EQ(d.floor.center, (Vec2{0, 0}));
    EXPECT_EQ(d.floor.half, (Vec2{10, 6}));
    ASSERT_EQ(d.obstacles.size(), 2u);
    EXPECT_EQ(d.obstacles[0].name, "正房");
    // No look is given for this one, so it falls back to building; the tree below names its own.
    EXPECT_EQ(d.obstacles[0].look, "building");
    // x -8 .. -2 has its middle at -5, z 2 .. 5 at 3.5.
    EXPECT_EQ(d.obstacles[0].shape.center, (Vec2{-5, 3.5f}));
    // The shape follows from the fields present: at and radius make a circle, x and z a box.
    EXPECT_EQ(d.obstacles[1].shape.kind, FloorShape::Kind::Circle);
    EXPECT_EQ(d.obstacles[1].look, "tree");
    EXPECT_EQ(d.spawn.at, (Vec2{0, -5}));
    // Gate counts although its list is empty.
    ASSERT_EQ(d.anchors.size(), 2u);
    EXPECT_EQ(d.anchors[0].first, "Bench");
    ASSERT_EQ(d.Anchors("Bench").size(), 2u);
    EXPECT_EQ(d.Anchors("Bench")[0].heading, 90);
    // The second bench point has no heading and gets 0.
    EXPECT_EQ(d.Anchors("Bench")[1].heading, 0);
    EXPECT_TRUE(d.Anchors("Gate").empty());
    // An unknown group reads the same as an empty one, so callers can loop over the result without
    // asking first whether the name exists.
    EXPECT_TRUE(d.Anchors("Nothing").empty());
    ASSERT_NE(d.Marker("Well"), nullptr);
    EXPECT_EQ(d.Marker("Well")->heading, -45);
    ASSERT_EQ(d.portals.size(), 1u);
    EXPECT_EQ(d.portals[0].to, "Street");
    EXPECT_EQ(d.portals[0].shape.kind, FloorShape::Kind::Box);
    ASSERT_EQ(d.boarding.size(), 1u);
    EXPECT_EQ(d.boarding[0].title, "乘船");
    ASSERT_EQ(d.spots.size(), 1u);
    EXPECT_EQ(d.spots[0].event, 80401);
    EXPECT_TRUE(d.spots[0].title.empty());
}

TEST(SceneDescription, MalformedInputNamesFileObjectAndField) {
    // Each case breaks the sound text in one place, save for the last, which breaks two, and the
    // first two, which are whole texts of their own. A new case should change as little as it can,
    // so that its problem list stays short and exact.
    struct Case {
        std::string text;
        // Problems in the order they are reported, compared word for word. The object part carries
        // the name when it is usable, as in obstacles[0] (正房), and the bare index when it is not,
        // as with the empty name.
        std::vector<std::string> expected;
    } cases[] = {
        {"{\"format\": 1,",
         {"Courtyard.json: (whole file): not JSON: parse error at line 1, column 14: syntax error "
          "while parsing object key - unexpected end of input; expected string literal"}},
        {"[]", {"Courtyard.json: (whole file): expected an object, found a list"}},
        {With("\"format\": 1", "\"format\": 2"),
         {"Courtyard.json: (whole file): format: expected 1, the version this reader knows"}},
        {With("\"title\": \"小院\",", ""), {"Courtyard.json: (whole file): title: missing"}},
        {With("\"title\": \"小院\",", "\"title\": \"小院\", \"titel\": 3,"),
         {"Courtyard.json: (whole file): titel: unknown field"}},
        {With("\"scene\": \"Courtyard\"", "\"scene\": \"2 Courtyard\""),
         {"Courtyard.json: (whole file): scene: '2 Courtyard' is not a name of letters, digits and '_' "
          "starting "
          "with a letter (at most 64)"}},
        {With("\"kind\": \"Yard\",", "\"kind\": \"Yard\", \"kind\": \"Garden\","),
         {"Courtyard.json: (whole file): kind: given twice in one object"}},
        {With("\"x\": [-8, -2]", "\"x\": [-2, -8]"),
         {"Courtyard.json: obstacles[0] (正房): x: min -2 is not below max -8"}},
        {With("\"x\": [-8, -2]", "\"x\": [-8, \"-2\"]"),
         {"Courtyard.json: obstacles[0] (正房): x[1]: expected a number, found text"}},
        {With("\"x\": [-8, -2], ", "\"at\": [1, 1], \"x\": [-8, -2], "),
         {"Courtyard.json: obstacles[0] (正房): give either a box (\"x\", \"z\") or a circle (\"at\", "
          "\"radius\"), not "
          "both"}},
        {With("\"radius\": 1.5", "\"radius\": 0"),
         {"Courtyard.json: obstacles[1] (老槐树): radius: must be above 0"}},
        {With("\"look\": \"tree\"", "\"look\": \"bush\""),
         {"Courtyard.json: obstacles[1] (老槐树): look: expected one of building, wall, fence, water, tree, "
          "rock, "
          "hill"}},
        {With("\"name\": \"正房\"", "\"name\": \"\""),
         {"Courtyard.json: obstacles[0]: name: must be 1 to 32 characters, is 0"}},
        {With("\"heading\": 90", "\"heading\": 400"),
         {"Courtyard.json: anchors.Bench[0]: heading: 400 is outside -360 .. 360"}},
        {With("{\"at\": [3, 0]}", "{\"at\": [3, 5000]}"),
         {"Courtyard.json: anchors.Bench[1]: at[1]: 5000 is outside -1000 .. 1000"}},
        {With("\"Gate\": []", "\"Gate\": {}"),
         {"Courtyard.json: anchors.Gate: expected a list of points, found an object"}},
        {With("\"markers\": {\"Well\"", "\"markers\": {\"井\""),
         {"Courtyard.json: markers: 井: is not a marker name of letters, digits and '_' starting with a "
          "letter"}},
        {With("\"kind\": \"Yard\",", "\"kind\": \"Yard\", \"fog\": 1,"),
         {"Courtyard.json: (whole file): fog: expected true or false, found a number"}},
        {With("\"to\": \"Street\", ", ""), {"Courtyard.json: portals[0] (院门): to: missing"}},
        {With("\"event\": 80401", "\"event\": 80401.5"),
         {"Courtyard.json: spots[0] (石桌): event: expected an event id, a whole number from 1"}},
        {With("\"floor\": {\"x\": [-10, 10], \"z\": [-6, 6]}", "\"floor\": {\"at\": [0, 0], \"radius\": 9}"),
         {"Courtyard.json: floor: at: this shape is a box: give \"x\" and \"z\" only"}},
        // every problem of a file at once, so one reading shows them all
        {Replace(With("\"x\": [-8, -2]", "\"x\": [-2, -8]"), "\"heading\": 90", "\"heading\": \"east\""),
         {"Courtyard.json: obstacles[0] (正房): x: min -2 is not below max -8",
          "Courtyard.json: anchors.Bench[0]: heading: expected a number, found text"}},
    };
    for (const auto& c : cases) {
        auto read = Parse(c.text);
        EXPECT_FALSE(read.ok()) << c.text;
        // The whole list is compared, so a follow-on problem caused by the first one fails the
        // case just as a missing one does. The input is printed because the cases have no names.
        EXPECT_EQ(read.problems, c.expected) << c.text;
    }
}

TEST(SceneDescription, FilesAreReadWithTheirNameAndBounded) {
    testsupport::TempDir dir;
    auto file = dir.path() / "Courtyard.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read back.
    std::ofstream(file) << kSound;
    EXPECT_TRUE(ReadSceneDescription(file).ok());

    auto missing = ReadSceneDescription(dir.path() / "Missing.json");
    ASSERT_EQ(missing.problems.size(), 1u);
    // rfind from position 0 can match only at the start, so this is a prefix test. What follows
    // the prefix is left open.
    EXPECT_EQ(missing.problems[0].rfind("Missing.json: (whole file): cannot be read", 0), 0u)
        << missing.problems[0];

    auto big = dir.path() / "Big.json";
    // 2 << 20 is 2097152 bytes, twice the limit of 1048576. Blanks alone are not JSON either, so
    // the single size problem below shows that the text was not parsed.
    std::ofstream(big) << std::string(2 << 20, ' ');
    auto read = ReadSceneDescription(big);
    EXPECT_EQ(read.problems,
              std::vector<std::string>{"Big.json: (whole file): 2097152 bytes, at most 1048576"});
}

TEST(FloorShape, ContainmentAndOverlapOnTheFloorPlane) {
    // Box takes min and max of x, then of z: this one spans x -2 .. 2 and z 0 .. 4, with its
    // centre at (0, 2).
    FloorShape box = FloorShape::Box(-2, 2, 0, 4), circle = FloorShape::Circle({0, 0}, 2);
    EXPECT_TRUE(box.Contains({2, 4}));  // edges belong to the box
    EXPECT_FALSE(box.Contains({2.01f, 2}));
    // Radius 2 about the box's centre reaches all four edges exactly and still counts as inside;
    // 2.1 sticks out.
    EXPECT_TRUE(box.ContainsCircle({0, 2}, 2));
    EXPECT_FALSE(box.ContainsCircle({0, 2}, 2.1f));
    // The nearest point of the box is (2, 2), 1 away from the centre at x 3.
    EXPECT_TRUE(box.OverlapsCircle({3, 2}, 1.1f));
    EXPECT_FALSE(box.OverlapsCircle({3, 2}, 1));  // touching is no overlap
    EXPECT_TRUE(box.OverlapsCircle({3, 5}, 1.5f));
    // Along x and z taken singly the gap is just 1, less than the radius, so a test of each axis
    // alone would wrongly report an overlap here.
    EXPECT_FALSE(box.OverlapsCircle({3, 5}, 1.4f));  // the corner is 1.414 away
    // Two circles overlap when the centres are nearer than the sum of the radii: 3 < 2 + 1.1, but
    // not 3 < 2 + 1 on the next line.
    EXPECT_TRUE(circle.OverlapsCircle({3, 0}, 1.1f));
    EXPECT_FALSE(circle.OverlapsCircle({3, 0}, 1));
    // Centre distance plus inner radius may equal the outer radius: 1 + 1 = 2 fits, 1 + 1.1 does
    // not.
    EXPECT_TRUE(circle.ContainsCircle({1, 0}, 1));
    EXPECT_FALSE(circle.ContainsCircle({1, 0}, 1.1f));
    EXPECT_TRUE(circle.InsideBox(FloorShape::Box(-2, 2, -2, 2)));
    // The circle reaches down to z -2 while the box begins at z 0.
    EXPECT_FALSE(circle.InsideBox(box));
    EXPECT_EQ(box.Min(), (Vec2{-2, 0}));
    EXPECT_EQ(circle.Max(), (Vec2{2, 2}));
}

}  // namespace
