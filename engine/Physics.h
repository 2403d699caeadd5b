#pragma once
// Physics-lite, the least the place scenes, the overworld and the figures need:
//
// - Colliders are static shapes standing on the floor plane (x, z): a circle or an axis-aligned
//   box around the object's world position plus `center`, reaching `height` up from there.
//   A Solid collider blocks character controllers; a Trigger reports bodies that enter and leave
//   it; a Floor collider is a flat walkable surface at its height that only ray casts see.
//   Colliders may move with their objects (a projectile's trigger); they are read where they
//   stand at each step.
// - A CharacterController is the one kind of body: Move slides it on the floor plane around
//   Solid colliders. Its height never changes: figures stand on the floor plane.
// - Triggers are checked once per frame in the Physics phase, before the updates, against every
//   body as it stands after the last frame's moves. Reports go to the trigger's side only: its
//   onEnter / onExit and every TriggerReceiver component on the trigger's object, with the
//   body's object as `other`, filtered by the body's tag. A trigger or body that is disabled or
//   destroyed is forgotten without an exit report; when it comes back inside it enters again.
// - Ray casts hit Solid, Floor and (unless told not to) Trigger colliders on the layers of a
//   mask, up to a distance; a ray starting inside a collider does not hit that collider.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

class Collider : public Component {
  public:
    enum class Shape { Circle, Box };
    enum class Role { Solid, Trigger, Floor };

    Shape shape = Shape::Circle;
    Role role = Role::Solid;
    float radius = 0.5f;        ///< Circle
    Vec2 halfSize{0.5f, 0.5f};  ///< Box: half extents along x and z
    Vec3 center;                ///< offset of the shape's bottom centre from the object's position
    float height = 2;           ///< vertical reach above the bottom (ray casts); unused by Floor
    std::string tagFilter;      ///< Trigger: report only bodies with this tag; "" reports all
    std::function<void(GameObject* other)> onEnter;  ///< Trigger: a body came inside
    std::function<void(GameObject* other)> onExit;   ///< Trigger: a body left

    /// The shape's bottom centre in the world.
    Vec3 WorldCenter() const;
    /// Whether a circle on the floor plane at (x, z) of `p` with radius `r` overlaps the shape.
    bool OverlapsCircle(Vec3 p, float r) const;

    void OnEnable() override;
    void OnDisable() override;
};

/// Components that want the trigger reports of a trigger on their own object.
class TriggerReceiver {
  public:
    virtual ~TriggerReceiver() = default;
    virtual void OnTriggerEnter(GameObject* other) {}
    virtual void OnTriggerExit(GameObject* other) {}
};

class CharacterController : public Component {
  public:
    float radius = 0.5f;
    float height = 2;
    Vec3 center{0, 1, 0};  ///< only x and z matter on the floor plane

    /// Moves by (motion.x, motion.z) and slides along Solid colliders in the way (colliders on
    /// its own object excepted). motion.y is dropped. Returns whether it touched any.
    bool Move(Vec3 motion);
    /// Always on the ground: there is no falling on the floor plane.
    bool isGrounded() const { return true; }

    void OnEnable() override;
    void OnDisable() override;
};

struct Ray {
    Vec3 origin;
    Vec3 direction;  ///< need not be unit length
};

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    Vec3 point;
    float distance = 0;  ///< along the ray, in world units
};

class Physics {
  public:
    static constexpr int kAllLayers = -1;
    static int LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1 << layer : 0; }

    /// The nearest collider along the ray within `maxDistance` on a layer of `layerMask`.
    static bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit* hit = nullptr,
                        bool hitTriggers = true);
    /// Bodies inside a trigger now (as of the last physics step).
    static int BodiesInside(const Collider* trigger);
};

}  // namespace engine
