#pragma once
// Fog of war: a plane of vertices in front of the main camera, following it, whose transparency
// is recomputed every `updateFrequency` seconds from each vertex's distance to the nearest
// revealer (FowUnit). Fow_Script is the fog of a perspective scene (the plane lies on the floor
// plane and is recorded in LinS::DD() so that the hub hides it in battles and removes it with its
// scene); Fow_Script2D the same for a view along the depth axis.
//
// Transparency of a vertex: min over revealers of (d^2 - 50 x edgeSharpness) / radius^2, starting
// from 1: clear at a revealer, opaque from sqrt(radius^2 + 50 x edgeSharpness) on; values below 0
// are kept as they are.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

class FowUnit : public engine::Component {
  public:
    float radius = 10;
    float edgeSharpness = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

/// The fog plane: a grid of vertices (local x and z, y 0) with one colour each.
class FowPlane : public engine::Component {
  public:
    std::vector<engine::Vec3> vertices;
    std::vector<engine::Color> colors;  ///< the mesh's vertex colours, set at each recomputation
    engine::Color tintColor;            ///< the material's "_TintColor"
    int columns = 0, rows = 0;          ///< the grid: vertex (c, r) at index r * columns + c
    float spacing = 1;

    /// A grid of columns x rows vertices, `spacing` apart, centred on the object's origin.
    void MakeGrid(int columns, int rows, float spacing);
    /// A vertex in world space, through the plane's position and scale (its turn is about its
    /// own vertical axis).
    engine::Vec3 WorldVertex(size_t i) const;
};

class Fow_Script : public engine::Component {
  public:
    static std::vector<FowUnit*>& fowUnits();

    engine::Vec3 fowPlaneScale{1, 1, 1};
    engine::Vec3 planeOffset;
    float planeRotation = 0;
    engine::Color color_fog = engine::Color::Black();
    /// Makes the plane object (the template of the scene); it should lie on a fog layer of its own.
    std::function<engine::GameObject*()> fogPlaneTemplate;
    bool isFight = false;
    float updateFrequency = 0.1f;
    float updateTimer = 0;

    engine::Ref<engine::GameObject> fogPlane;
    FowPlane* fogPlaneMesh = nullptr;
    std::vector<engine::Vec3> fogPlaneVertices;
    std::vector<engine::Color> fogPlaneColors;
    int Recomputations = 0;

    void Start() override;
    void Update() override;
    /// One recomputation of the transparencies (what each update interval does).
    void Recompute();

  protected:
    virtual bool is2D() const { return false; }
    virtual std::vector<FowUnit*>& units() { return fowUnits(); }
};

class Fow_Script2D : public Fow_Script {
  public:
    static std::vector<FowUnit*>& fowUnits();

  protected:
    bool is2D() const override { return true; }
    std::vector<FowUnit*>& units() override { return fowUnits(); }
};

namespace fow {
inline constexpr int kFogLayer = 9;  ///< the fog plane's own layer, seen only by the fog camera

/// Puts a 3D fog under `camera` (a child camera object with its Fow_Script) whose plane, made
/// under `planeParent` when the fog starts, is a grid `spacing` apart covering width x depth
/// world units about the camera: twice a scene's floor covers it wherever the camera goes.
Fow_Script* Attach(engine::GameObject* camera, engine::GameObject* planeParent, float width, float depth,
                   float spacing);
}  // namespace fow
