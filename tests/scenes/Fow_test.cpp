// The fog of war: the transparency rule, the revealer lists, the plane's record.
#include "scenes/Fow.h"

#include <gtest/gtest.h>

#include "data/LinS.h"
#include "support/GameTest.h"

namespace {

// Each test hangs the fog on a child of a camera object and lets a frame build its plane from the
// template: one row of five vertices at x -6, -3, 0, 3 and 6. With so few points each transparency
// can be worked out by hand. The revealers are plain objects that the fog finds through its static
// lists.
class Fog : public testsupport::GameTest {
  protected:
    /// A camera with a 3D fog over a row of vertices 3 units apart (x -6 .. 6), and its plane.
    Fow_Script* MakeFog(float frequency = 0) {
        cam = engine::GameObject::Create("MainCamera");
        engine::GameObject* f = engine::GameObject::Create("FowCamera", cam);
        auto* fog = f->AddComponent<Fow_Script>();
        // With 0 the fog is recomputed on every frame, which the tests that run a single frame
        // rely on.
        fog->updateFrequency = frequency;
        fog->fogPlaneTemplate = [] {
            engine::GameObject* p = engine::GameObject::Create("FogPlane");
            p->layer = 9;
            p->AddComponent<FowPlane>()->MakeGrid(5, 1, 3);
            return p;
        };
        return fog;
    }
    FowUnit* Revealer(engine::Vec3 at, float radius, float edge) {
        engine::GameObject* o = engine::GameObject::Create("Revealer");
        o->localPosition = at;
        auto* u = o->AddComponent<FowUnit>();
        u->radius = radius;
        u->edgeSharpness = edge;
        return u;
    }
    // The values come in vertex order, so index 0 is x -6, index 2 the middle and index 4 x 6.
    std::vector<float> Alphas(const Fow_Script& fog) {
        std::vector<float> a;
        for (const auto& c : fog.fogPlaneColors) a.push_back(c.a);
        return a;
    }
    engine::GameObject* cam = nullptr;
};

TEST_F(Fog, WithoutRevealersThePlaneIsOpaque) {
    auto* fog = MakeFog();
    Frames(1);
    EXPECT_EQ(Alphas(*fog), (std::vector<float>{1, 1, 1, 1, 1}));
    EXPECT_EQ(LinS::DD().LastFogOB.get(), fog->fogPlane.get());
    // The fog colour has an alpha of its own, 40 / 255, yet vertices that nobody reveals get a
    // full 1.
    EXPECT_FLOAT_EQ(fog->color_fog.a, 40.0f / 255.0f);
}

TEST_F(Fog, TheTransparencyGrowsWithTheSquareOfTheDistance) {
    struct Case {
        float edge;
        // With edge 0, 3 units away gives 9 / 36 = 0.25. With edge 0.72 it gives (9 - 36) / 36 =
        // -0.75, and -1 at the centre: values below zero are kept as they are, not raised to 0.
        std::vector<float> alphas;  ///< at 6, 3, 0, 3 and 6 units
    } cases[] = {
        {0, {1, 0.25f, 0, 0.25f, 1}},
        // sharper edges keep more clear: (d^2 - 36) / 36
        {0.72f, {0, (9 - 36.0f) / 36, -1, (9 - 36.0f) / 36, 0}},
    };
    for (const auto& c : cases) {
        auto* fog = MakeFog();
        auto* u = Revealer({0, 0, 0}, 6, c.edge);
        Frames(1);
        auto a = Alphas(*fog);
        ASSERT_EQ(a.size(), 5u);
        for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(a[i], c.alphas[i], 1e-5f) << c.edge << " " << i;
        // The revealer lists are static, so one left alive would clear the next case's fog too.
        // The plane has no parent and does not go with the camera, so it is destroyed separately,
        // and the frame lets the destruction take effect.
        engine::GameObject::Destroy(u->gameObject());
        engine::GameObject::Destroy(cam);
        engine::GameObject::Destroy(fog->fogPlane.get());
        Frames(1);
    }
}

TEST_F(Fog, TheClearestRevealerWinsAndTheListsFollowTheRevealers) {
    auto* fog = MakeFog();
    auto* a = Revealer({-6, 0, 0}, 6, 0);
    Revealer({6, 5, 0}, 6, 0);  // the height does not count: it is moved onto the plane
    Frames(1);
    // Each end lies under one revealer and 12 units from the other, and the lower value wins. The
    // middle is 6 units from both and stays opaque.
    auto alphas = Alphas(*fog);
    EXPECT_NEAR(alphas[0], 0, 1e-6f);
    EXPECT_NEAR(alphas[2], 1, 1e-6f);
    EXPECT_NEAR(alphas[4], 0, 1e-6f);
    EXPECT_EQ(Fow_Script::fowUnits().size(), 2u);
    EXPECT_EQ(Fow_Script2D::fowUnits().size(), 2u);
    // Switching the object off takes it out of both lists at once, before any frame. The colours
    // change only with the next recomputation, hence the frame before the last check.
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Fow_Script::fowUnits().size(), 1u);
    EXPECT_EQ(Fow_Script2D::fowUnits().size(), 1u);
    Frames(1);
    EXPECT_NEAR(Alphas(*fog)[0], 1, 1e-6f);
}

TEST_F(Fog, TheFogIsRecomputedAtItsIntervalAndFollowsTheCamera) {
    auto* fog = MakeFog(0.5f);
    Frames(1);
    EXPECT_EQ(fog->Recomputations, 1);
    // The first frame computes at once. Fourteen frames more stay below the interval of 0.5 s, and
    // two further ones bring it to about 0.53 s and trigger the second computation.
    Frames(14);  // 0.47 s
    EXPECT_EQ(fog->Recomputations, 1);
    Frames(2);
    EXPECT_EQ(fog->Recomputations, 2);
    cam->localPosition = {10, 20, 4};
    Frames(1);
    // The plane follows in x and z but stays at height 0. One frame is enough, although the next
    // recomputation is not yet due, so the movement does not wait for the interval.
    EXPECT_EQ(fog->fogPlane->position(), (engine::Vec3{10, 0, 4}));
}

}  // namespace
