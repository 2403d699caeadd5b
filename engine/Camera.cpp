/*
 * Converts between screen points and world rays or positions, using the owner's position, the view
 * direction and the vertical field of view. Both conversions share one basis and one half-angle
 * tangent, so they must change together to stay inverses. Enabled cameras register in a runtime
 * service, which the main camera lookup searches.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Input.h"
#include "engine/Runtime.h"

namespace engine {

namespace {

// Holds raw, non-owning pointers, so a camera has to leave the list before it is destroyed.
struct CameraList {
    std::vector<Camera*> enabled;
};

// Dividing by 360 halves the angle and converts it to radians: 90 degrees gives tan(45°) = 1.
float tanHalfFov(float fovDeg) { return std::tan(fovDeg * std::numbers::pi_v<float> / 360.0f); }

constexpr float kAspect = Input::kScreenWidth / Input::kScreenHeight;

}  // namespace

void Camera::LookAt(Vec3 target) {
    Vec3 d = (target - gameObject()->position()).Normalized();
    if (!(d == Vec3{})) forward = d;
}

Vec3 Camera::Right() const {
    Vec3 f = forward.Normalized();
    Vec3 r = Vec3{0, 1, 0}.Cross(f).Normalized();
    return r == Vec3{} ? Vec3{1, 0, 0} : r;  // looking straight up or down
}

Vec3 Camera::Up() const { return forward.Normalized().Cross(Right()); }

// Screen y of 0 maps to ny = -1, the bottom edge; the screen centre gives the forward direction
// itself.
Ray Camera::ScreenPointToRay(Vec2 screen) const {
    float nx = screen.x / Input::kScreenWidth * 2 - 1;
    float ny = screen.y / Input::kScreenHeight * 2 - 1;
    float t = tanHalfFov(fieldOfView);
    Vec3 dir = forward.Normalized() + Right() * (nx * t * kAspect) + Up() * (ny * t);
    return {gameObject()->position(), dir.Normalized()};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 v = world - gameObject()->position();
    float z = v.Dot(forward.Normalized());
    // Avoids dividing by a depth near zero; a negative z marks a point behind the camera, whose x
    // and y come out mirrored.
    if (std::fabs(z) < 1e-6f) return {0, 0, z};
    float t = tanHalfFov(fieldOfView);
    float nx = v.Dot(Right()) / (z * t * kAspect);
    float ny = v.Dot(Up()) / (z * t);
    return {(nx + 1) / 2 * Input::kScreenWidth, (ny + 1) / 2 * Input::kScreenHeight, z};
}

Camera* Camera::Main() {
    auto* list = Runtime::Get().FindService<CameraList>();
    if (!list) return nullptr;
    // With several tagged cameras, the one enabled earliest wins.
    for (Camera* c : list->enabled)
        if (c->gameObject()->tag == "MainCamera") return c;
    return nullptr;
}

void Camera::OnEnable() { Runtime::Get().Service<CameraList>().enabled.push_back(this); }

void Camera::OnDisable() {
    if (auto* list = Runtime::Get().FindService<CameraList>())
        list->enabled.erase(std::remove(list->enabled.begin(), list->enabled.end(), this),
                            list->enabled.end());
}

void CameraFollow::LateUpdate() {
    GameObject* t = target.get();
    if (!t) return;
    Vec3 at = t->position();
    // Move first: LookAt measures its direction from the current position.
    gameObject()->setPosition(at + offset);
    if (auto* cam = gameObject()->GetComponent<Camera>()) cam->LookAt(at);
}

}  // namespace engine
