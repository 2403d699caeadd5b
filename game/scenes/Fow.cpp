/*
 * Fades a grid of fog vertices by their distance to the enabled revealers. Revealers enter and
 * leave two static lists, one for the 3D fog and one for the 2D fog, and each fog reads its own
 * through units(). Start makes the plane from the template, so the template must be set before
 * then; Update moves the plane with the camera and, when the timer runs out, has Recompute write
 * new vertex colours.
 */
#include "scenes/Fow.h"

#include <algorithm>
#include <cmath>

#include "data/LinS.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace {
void Drop(std::vector<FowUnit*>& list, FowUnit* u) {
    list.erase(std::remove(list.begin(), list.end(), u), list.end());
}
// Refuses a unit already listed, so enabling twice does not make it count twice.
void Join(std::vector<FowUnit*>& list, FowUnit* u) {
    if (std::find(list.begin(), list.end(), u) == list.end()) list.push_back(u);
}
}  // namespace

void FowUnit::OnEnable() {
    Join(Fow_Script::fowUnits(), this);
    Join(Fow_Script2D::fowUnits(), this);
}

void FowUnit::OnDisable() {
    Drop(Fow_Script::fowUnits(), this);
    Drop(Fow_Script2D::fowUnits(), this);
}

// The lists hold raw pointers, so a unit must be gone from both before it dies. Running this after
// OnDisable is harmless, as Drop then finds nothing.
void FowUnit::OnDestroy() { OnDisable(); }

void FowPlane::MakeGrid(int c, int r, float s) {
    columns = std::max(c, 1);
    rows = std::max(r, 1);
    spacing = s;
    vertices.clear();
    // Half the grid's extent to the negative side: 5 columns 2 apart start at -4 and end at 4.
    float x0 = -(static_cast<float>(columns) - 1) * s / 2, z0 = -(static_cast<float>(rows) - 1) * s / 2;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            vertices.push_back({x0 + static_cast<float>(i) * s, 0, z0 + static_cast<float>(j) * s});
    colors.assign(vertices.size(), tintColor);
}

// Scales first, then turns, then moves; the factor converts degrees to radians. With scale 1 and a
// turn of 90, local (1, 0, 0) ends up at (0, 0, -1) from the plane's position.
engine::Vec3 FowPlane::WorldVertex(size_t i) const {
    const engine::GameObject* o = gameObject();
    engine::Vec3 v = vertices[i];
    engine::Vec3 s = o->localScale;
    float a = o->localRotationY * 0.017453292f;
    float x = v.x * s.x, z = v.z * s.z;
    engine::Vec3 p = o->position();
    return {p.x + x * std::cos(a) + z * std::sin(a), p.y + v.y * s.y,
            p.z - x * std::sin(a) + z * std::cos(a)};
}

std::vector<FowUnit*>& Fow_Script::fowUnits() {
    static std::vector<FowUnit*> units;
    return units;
}

std::vector<FowUnit*>& Fow_Script2D::fowUnits() {
    static std::vector<FowUnit*> units;
    return units;
}

void Fow_Script::Start() {
    engine::Camera* main =
        gameObject()->parent() ? gameObject()->parent()->GetComponent<engine::Camera>() : nullptr;
    // The fog's own camera takes the parent camera's far clip and field of view, so that both see
    // the same extent.
    if (auto* own = gameObject()->GetComponent<engine::Camera>(); own && main) {
        own->farClip = main->farClip;
        own->fieldOfView = main->fieldOfView;
    }
    engine::GameObject* plane = fogPlaneTemplate ? fogPlaneTemplate() : nullptr;
    if (!plane) {
        engine::Log::Error("Fow_Script: the scene gives no fog plane; no fog");
        return;
    }
    if (plane->layer == 0) engine::Log::Error("Error: Fog plane is missing the FOW layer!");
    fogPlane = plane;
    fogPlaneMesh = plane->GetComponent<FowPlane>();
    // The 3D fog replaces whatever color_fog was set to, while the 2D fog keeps it. This alpha
    // lasts only in the tint, since Recompute overwrites the alpha of each vertex.
    if (!is2D()) color_fog = engine::Color{0, 0, 0, 40.0f / 255.0f};
    if (fogPlaneMesh) fogPlaneMesh->tintColor = color_fog;
    if (!is2D()) {
        if (isFight)
            LinS::DD().FightFogOB = plane;
        else
            LinS::DD().LastFogOB = plane;
    }
    if (fogPlaneMesh) fogPlaneVertices = fogPlaneMesh->vertices;
    fogPlaneColors.assign(fogPlaneVertices.size(), color_fog);
}

void Fow_Script::Update() {
    if (!fogPlane || !fogPlaneMesh) return;
    engine::GameObject* cam = gameObject()->parent() ? gameObject()->parent() : gameObject();
    engine::Vec3 c = cam->position();
    // The plane follows the camera along two axes only: 3D pins it to height 0 and 2D to depth 0,
    // before the offset is added.
    engine::Vec3 at = is2D() ? engine::Vec3{c.x, c.y, 0} : engine::Vec3{c.x, 0, c.z};
    fogPlane->setPosition(at + planeOffset);
    fogPlane->localScale = fowPlaneScale;
    fogPlane->localRotationY = planeRotation;
    // The timer starts at 0, so the first update normally recomputes at once. The plane is moved
    // every frame, but its transparencies wait for the interval.
    updateTimer -= engine::Time::deltaTime();
    if (updateTimer > 0) return;
    Recompute();
}

void Fow_Script::Recompute() {
    updateTimer = updateFrequency;
    ++Recomputations;
    if (!fogPlaneMesh) return;
    // Starts from opaque; a revealer can only lower a vertex's alpha, so the order of the units
    // does not matter.
    for (auto& col : fogPlaneColors) col.a = 1;
    // The mesh may have been given another grid since Start, so only indices valid in both lists
    // are used.
    size_t n = std::min(fogPlaneColors.size(), fogPlaneMesh->vertices.size());
    engine::Vec3 level = fogPlane->position();
    for (FowUnit* u : units()) {
        if (!u || !u->gameObject()) continue;
        // The revealer is brought to the plane's level, so its height (or depth in 2D) does not
        // add to the distance.
        engine::Vec3 q = u->gameObject()->position();
        if (is2D())
            q.z = level.z;
        else
            q.y = level.y;
        float r2 = u->radius * u->radius;
        float edge = 50 * u->edgeSharpness;
        for (size_t i = 0; i < n; ++i) {
            engine::Vec3 d = fogPlaneMesh->WorldVertex(i) - q;
            // With radius 10 and edgeSharpness 1, a vertex 10 away gets (100 - 50) / 100 = 0.5,
            // and one 5 away gets -0.25.
            float a = (d.x * d.x + d.y * d.y + d.z * d.z - edge) / r2;
            if (a < fogPlaneColors[i].a) fogPlaneColors[i].a = a;
        }
    }
    fogPlaneMesh->colors = fogPlaneColors;
}

namespace fow {

Fow_Script* Attach(engine::GameObject* camera, engine::GameObject* planeParent, float width, float depth,
                   float spacing) {
    engine::GameObject* fow = engine::GameObject::Create("FowCamera", camera);
    fow->AddComponent<engine::Camera>();
    auto* fog = fow->AddComponent<Fow_Script>();
    fog->updateFrequency = 0.1f;
    engine::Ref<engine::GameObject> parent(planeParent);
    // Runs in Start, not here, so the parent is tested at that time; without one there is no plane
    // and Start gives up on the fog.
    fog->fogPlaneTemplate = [parent, width, depth, spacing]() -> engine::GameObject* {
        if (!parent) return nullptr;
        engine::GameObject* plane = engine::GameObject::Create("FogPlane", parent.get());
        plane->layer = kFogLayer;
        auto* mesh = plane->AddComponent<FowPlane>();
        // One more vertex than gaps: width 10 at spacing 2 gives 6 columns. A fraction is cut, so
        // width 11 also gives 6 and spans 10.
        mesh->MakeGrid(static_cast<int>(width / spacing) + 1, static_cast<int>(depth / spacing) + 1, spacing);
        return plane;
    };
    return fog;
}

}  // namespace fow
