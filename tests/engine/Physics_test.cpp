// Physics-lite: walking around obstacles, trigger volumes and ray casts from the screen.
#include "engine/Physics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using PhysicsTest = testsupport::EngineTest;

// The tag also serves as the object's name, so reports by name and reports by tag read alike. The
// radius of 0.3 enters the distances expected in the tests.
CharacterController* MakePlayer(Vec3 at, const std::string& tag = "Player") {
    auto* o = GameObject::Create(tag);
    o->tag = tag;
    o->localPosition = at;
    auto* cc = o->AddComponent<CharacterController>();
    cc->radius = 0.3f;
    return cc;
}

// Fills both radius and halfSize from size, so one number serves either shape. For a box it is
// half the side: 50 gives a floor 100 units wide.
Collider* MakeCollider(Vec3 at, Collider::Shape shape, Collider::Role role, float size, int layer = 0) {
    auto* o = GameObject::Create("C");
    o->localPosition = at;
    o->layer = layer;
    auto* c = o->AddComponent<Collider>();
    c->shape = shape;
    c->role = role;
    c->radius = size;
    c->halfSize = {size, size};
    return c;
}

/// Notes the reports of the trigger on its object.
struct Watcher : Component, TriggerReceiver {
    // Reports in the order they came. They use the object's name, while the callbacks in the tests
    // note its tag.
    std::vector<std::string> seen;
    void OnTriggerEnter(GameObject* other) override { seen.push_back("in " + other->name()); }
    void OnTriggerExit(GameObject* other) override { seen.push_back("out " + other->name()); }
};

}  // namespace

TEST_F(PhysicsTest, ControllerSlidesAlongAWallAndRoundAPost) {
    auto* wall = MakeCollider({0, 0, 2}, Collider::Shape::Box, Collider::Role::Solid, 0);
    wall->halfSize = {10, 0.5f};  // a long wall across z = 1.5 .. 2.5
    auto* p = MakePlayer({0, 0, 0});
    // Diagonally into the wall: z stops at the wall's face, x goes on.
    EXPECT_TRUE(p->Move({2, -5, 2}));
    Vec3 at = p->gameObject()->position();
    // The wall's near face is at 2 - 0.5 = 1.5, and the centre of the figure stays its own radius
    // of 0.3 in front of it, at 1.2.
    EXPECT_NEAR(at.z, 1.5f - 0.3f, 1e-4f);
    EXPECT_NEAR(at.x, 2.0f, 1e-4f);
    EXPECT_EQ(at.y, 0.0f);  // the pull to the ground changes no height

    // A fast move cannot pass through the wall.
    p->gameObject()->localPosition = {0, 0, 0};
    // Free of obstacles, this single move would end at z = 40, far behind a wall only 1 thick.
    // Testing just the end point for overlap would let it through.
    p->Move({0, 0, 40});
    EXPECT_LT(p->gameObject()->position().z, 1.5f);

    // A post in the way pushes the figure round it.
    auto* post = MakeCollider({5, 0, -3}, Collider::Shape::Circle, Collider::Role::Solid, 1);
    p->gameObject()->localPosition = {3, 0, -3};
    // Unblocked, this would end at (5, -2.8), only 0.2 from the post's centre. The small z part
    // puts the path off the centre line, which gives the figure a side to slide to.
    p->Move({2, 0, 0.2f});
    Vec3 q = p->gameObject()->position();
    // The post's radius of 1 and the figure's 0.3 keep the centres at least 1.3 apart.
    EXPECT_GE(q.FlatDistance(post->WorldCenter()), 1.3f - 1e-4f);

    // Triggers and floors never block.
    MakeCollider({0, 0, -6}, Collider::Shape::Circle, Collider::Role::Trigger, 1);
    MakeCollider({0, 0, -6}, Collider::Shape::Box, Collider::Role::Floor, 50);
    p->gameObject()->localPosition = {0, 0, -8};
    // The way from z = -8 to -4 crosses the whole trigger at -6 and lies on the floor box
    // throughout. Move returns false when nothing held it up, as opposed to the true from the wall
    // above.
    EXPECT_FALSE(p->Move({0, 0, 4}));
    EXPECT_NEAR(p->gameObject()->position().z, -4.0f, 1e-4f);
}

TEST_F(PhysicsTest, TriggerReportsEnterAndExitOncePerVisitForItsTagOnly) {
    auto* t = MakeCollider({0, 0, 0}, Collider::Shape::Circle, Collider::Role::Trigger, 1);
    // The filter limits who is reported, not who is tracked, as the count from BodiesInside shows
    // further down.
    t->tagFilter = "Player";
    // The trigger reports in two ways, to its own callbacks and to a receiver component on the
    // same object, and both must obey the filter.
    auto* w = t->gameObject()->AddComponent<Watcher>();
    std::vector<std::string> calls;
    t->onEnter = [&](GameObject* o) { calls.push_back("enter " + o->tag); };
    t->onExit = [&](GameObject* o) { calls.push_back("exit " + o->tag); };
    auto* player = MakePlayer({-3, 0, 0});
    auto* npc = MakePlayer({3, 0, 0}, "Npc");
    // Reports come while frames run. Both figures still stand 3 units from the centre of a trigger
    // of radius 1.
    Frames(1);
    EXPECT_TRUE(calls.empty());

    player->Move({2.5f, 0, 0});  // 0.5 from the centre: inside
    npc->Move({-2.5f, 0, 0});
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter Player"}));
    EXPECT_EQ(w->seen, (std::vector<std::string>{"in Player"}));
    EXPECT_EQ(Physics::BodiesInside(t), 2);  // the Npc is inside, only not reported
    // From -0.5 to -0.3, still inside. Neither the movement nor the three further frames may
    // repeat the enter report.
    player->Move({0.2f, 0, 0});
    Frames(3);
    EXPECT_EQ(calls.size(), 1u);
    // Out to 2.7 and then back to -0.3. The frame between the two moves lets the trigger see the
    // player outside; the second visit then counts as a new one.
    player->Move({3, 0, 0});
    Frames(1);
    player->Move({-3, 0, 0});
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter Player", "exit Player", "enter Player"}));
}

TEST_F(PhysicsTest, BodyStartingInsideEntersAtTheFirstStepAndMovingTriggersFindBodies) {
    auto* zone = MakeCollider({0, 0, 0}, Collider::Shape::Box, Collider::Role::Trigger, 2);
    int entered = 0;
    zone->onEnter = [&](GameObject*) { ++entered; };
    // Created within the zone's half size of 2, so it never crosses the edge. Being found inside
    // for the first time has to count as entering.
    MakePlayer({1, 0, 1});
    Frames(1);
    EXPECT_EQ(entered, 1);

    // A projectile flying at the player: its own trigger finds the body.
    auto* shot = MakeCollider({10, 0, 1}, Collider::Shape::Circle, Collider::Role::Trigger, 0.2f);
    std::string hit;
    shot->onEnter = [&](GameObject* o) {
        hit = o->tag;
        GameObject::Destroy(shot->gameObject());  // removes itself from inside its own report
    };
    // The hit test comes first in effect: once hit is set, the shot has been destroyed and its
    // pointer must not be used again. From x = 10 to the player at 1 takes about 30 steps of 0.3,
    // so 60 are ample, and a step is shorter than the shot's width of 0.4, so it cannot jump over
    // the body.
    for (int i = 0; i < 60 && hit.empty(); ++i) {
        shot->gameObject()->localPosition.x -= 0.3f;
        Frames(1);
    }
    EXPECT_EQ(hit, "Player");
    Frames(2);
    // The shot flew into the zone as well, but a trigger is not a body, so only the player was
    // counted.
    EXPECT_EQ(entered, 1);
}

TEST_F(PhysicsTest, DestroyedBodyLeavesWithoutAReportAndEntersAgainWhenBack) {
    auto* t = MakeCollider({0, 0, 0}, Collider::Shape::Circle, Collider::Role::Trigger, 1);
    std::vector<std::string> calls;
    t->onEnter = [&](GameObject*) { calls.push_back("enter"); };
    t->onExit = [&](GameObject*) { calls.push_back("exit"); };
    auto* p = MakePlayer({0, 0, 0});
    Frames(1);
    // Going inactive drops the body from the trigger with no exit report, so the return below is
    // reported as a fresh entry. Destroying it later is just as silent.
    p->gameObject()->SetActive(false);
    Frames(2);
    p->gameObject()->SetActive(true);
    Frames(1);
    GameObject::Destroy(p->gameObject());
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "enter"}));
    // The trigger must not go on counting an object that has been destroyed.
    EXPECT_EQ(Physics::BodiesInside(t), 0);
}

TEST_F(PhysicsTest, RaysFromTheScreenHitTheFloorAndPersonsOnTheirLayers) {
    constexpr int kFloor = 12, kNpc = 13;
    auto* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->localPosition = {0, 13, -8};
    auto* cam = camObj->AddComponent<Camera>();
    cam->LookAt({0, 0, 0});
    ASSERT_EQ(Camera::Main(), cam);

    auto* floor = MakeCollider({0, 0, 0}, Collider::Shape::Box, Collider::Role::Floor, 50, kFloor);
    floor->gameObject()->tag = "Floor";
    auto* npc = MakeCollider({4, 0, 3}, Collider::Shape::Circle, Collider::Role::Solid, 0.4f, kNpc);
    npc->gameObject()->tag = "Npc";

    // The middle of the screen looks at the point the camera looks at.
    RaycastHit hit;
    // (1080, 540) is the middle of the screen. The layer argument is a bit mask, so layer numbers
    // go through LayerBit and can be joined with |.
    ASSERT_TRUE(
        Physics::Raycast(cam->ScreenPointToRay({1080, 540}), 100000, Physics::LayerBit(kFloor), &hit));
    EXPECT_EQ(hit.object->tag, "Floor");
    EXPECT_NEAR(hit.point.x, 0, 1e-3f);
    EXPECT_NEAR(hit.point.z, 0, 1e-3f);
    // The ray runs from the camera to the origin, so its length is that of the camera's position:
    // the root of 169 + 64, about 15.26.
    EXPECT_NEAR(hit.distance, (Vec3{0, 13, -8}.Length()), 1e-3f);

    // A floor point seen on the screen casts back onto itself; higher on the screen is farther.
    Vec3 s = cam->WorldToScreenPoint({5, 0, 6});
    EXPECT_GT(s.y, 540);
    EXPECT_GT(s.x, 1080);
    ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay({s.x, s.y}), 100000, Physics::LayerBit(kFloor), &hit));
    EXPECT_NEAR(hit.point.x, 5, 1e-2f);
    EXPECT_NEAR(hit.point.z, 6, 1e-2f);

    // Clicking the person: its layer finds it, the floor's layer looks through it to the floor.
    Ray atNpc =
        cam->ScreenPointToRay({cam->WorldToScreenPoint({4, 1, 3}).x, cam->WorldToScreenPoint({4, 1, 3}).y});
    // The ray aims at a point one unit above the person's feet, so it meets the person before it
    // gets down to the floor behind.
    ASSERT_TRUE(Physics::Raycast(atNpc, 100000, Physics::LayerBit(kNpc), &hit));
    EXPECT_EQ(hit.collider, npc);
    ASSERT_TRUE(Physics::Raycast(atNpc, 100000, Physics::LayerBit(kFloor) | Physics::LayerBit(kNpc), &hit));
    EXPECT_EQ(hit.collider, npc);  // the nearer of the two
    ASSERT_TRUE(Physics::Raycast(atNpc, 100000, Physics::LayerBit(kFloor), &hit));
    EXPECT_EQ(hit.collider, floor);

    // Distance limit, masks, triggers, and rays that start inside.
    EXPECT_FALSE(Physics::Raycast(atNpc, 5, Physics::kAllLayers));
    EXPECT_FALSE(Physics::Raycast(atNpc, 100000, Physics::LayerBit(3)));
    // Same place and layer as the person but wider, so a ray meets the zone first. Triggers count
    // by default; the final false argument leaves them out.
    auto* zone = MakeCollider({4, 0, 3}, Collider::Shape::Circle, Collider::Role::Trigger, 2, kNpc);
    ASSERT_TRUE(Physics::Raycast(atNpc, 100000, Physics::LayerBit(kNpc), &hit));
    EXPECT_EQ(hit.collider, zone);
    ASSERT_TRUE(Physics::Raycast(atNpc, 100000, Physics::LayerBit(kNpc), &hit, false));
    EXPECT_EQ(hit.collider, npc);
    // Starts on the person's axis and ends after 0.2, still within the radius of 0.4. It never
    // crosses the surface, and that is no hit. The null shows that the hit record is optional.
    EXPECT_FALSE(Physics::Raycast({{4, 1, 3}, {0, 0, 1}}, 0.2f, Physics::LayerBit(kNpc), nullptr, false));
}

TEST_F(PhysicsTest, RaysMissBesideBoxesAndAboveShortColliders) {
    auto* box = MakeCollider({0, 0, 10}, Collider::Shape::Box, Collider::Role::Solid, 1);
    // The box now reaches from y = 0 to 1, and its near face is at z = 10 - 1 = 9. The rays below
    // pass just within or just outside these bounds.
    box->height = 1;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0, 0.5f, 0}, {0, 0, 1}}, 100, Physics::kAllLayers, &hit));
    EXPECT_NEAR(hit.distance, 9, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({{0, 1.5f, 0}, {0, 0, 1}}, 100, Physics::kAllLayers));      // over it
    EXPECT_FALSE(Physics::Raycast({{1.5f, 0.5f, 0}, {0, 0, 1}}, 100, Physics::kAllLayers));   // beside it
    EXPECT_FALSE(Physics::Raycast({{0, 0.5f, 0}, {0, 0, -1}}, 100, Physics::kAllLayers));     // behind
    EXPECT_FALSE(Physics::Raycast({{0, 0.5f, 0}, {0, 0, 0}}, 100, Physics::kAllLayers));      // no direction
    EXPECT_TRUE(Physics::Raycast({{0, 5, 10}, {0, -1, 0}}, 100, Physics::kAllLayers, &hit));  // from above
    EXPECT_NEAR(hit.point.y, 1, 1e-4f);
}

TEST_F(PhysicsTest, MainCameraIsTheFirstEnabledOneTaggedSoAndFollowKeepsItsOffset) {
    EXPECT_EQ(Camera::Main(), nullptr);
    // An enabled camera without the MainCamera tag is not taken as the main one, even when it is
    // the only camera.
    auto* other = GameObject::Create("Portrait Camera")->AddComponent<Camera>();
    (void)other;
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* mainObj = GameObject::Create("Main Camera");
    mainObj->tag = "MainCamera";
    auto* cam = mainObj->AddComponent<Camera>();
    auto* follow = mainObj->AddComponent<CameraFollow>();
    auto* hero = GameObject::Create("Hero");
    hero->localPosition = {2, 0, 3};
    follow->target = hero;
    Frames(1);
    // The offset is CameraFollow's default of (0, 13, -8), added to the hero's (2, 0, 3).
    EXPECT_EQ(mainObj->position(), (Vec3{2, 13, -5}));
    // The hero in the middle of the screen shows that following also aims the camera, not just
    // moves it.
    Vec3 s = cam->WorldToScreenPoint(hero->position());
    EXPECT_NEAR(s.x, 1080, 1e-2f);
    EXPECT_NEAR(s.y, 540, 1e-2f);
    EXPECT_EQ(Camera::Main(), cam);
    mainObj->SetActive(false);
    // There is no falling back to the portrait camera, which is still enabled.
    EXPECT_EQ(Camera::Main(), nullptr);
}
