#pragma once
// A perspective camera over the floor plane, so screen points can be turned into rays (pointer
// walking and clicking persons) and world points into screen points (titles, health bars).
//
// The camera stands at its object's world position and looks along `forward`; its right axis is
// horizontal (world up x forward) and its up axis completes the frame, so the screen never rolls.
// The screen is the logical 2160 x 1080 one of Input, origin at the bottom left; `fieldOfView` is
// the vertical angle. A ray starts at the camera's position (not at the near plane).
//
// Camera::Main() is the first enabled camera, in the order they were enabled, whose object is
// tagged "MainCamera".
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Physics.h"

namespace engine {

class Camera : public Component {
  public:
    float fieldOfView = 60;  ///< vertical, degrees
    float farClip = 1000;
    Vec3 forward{0, 0, 1};

    /// Turns to look at a world point (nothing when the point is where the camera stands).
    void LookAt(Vec3 target);
    Vec3 Right() const;
    Vec3 Up() const;

    Ray ScreenPointToRay(Vec2 screen) const;
    /// Screen position (x, y) and depth along `forward` (z); a point behind has z <= 0.
    Vec3 WorldToScreenPoint(Vec3 world) const;

    static Camera* Main();

    void OnEnable() override;
    void OnDisable() override;
};

/// Keeps a camera at a fixed offset from a target and looking at it (after the updates, so it
/// sees where the target moved to this frame).
class CameraFollow : public Component {
  public:
    Ref<GameObject> target;
    Vec3 offset{0, 13, -8};

    void LateUpdate() override;
};

}  // namespace engine
