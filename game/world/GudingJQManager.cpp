#include "world/GudingJQManager.h"

#include <algorithm>
#include <cmath>

#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "scenes/SceneMangerFun.h"
#include "scenes/Xuanfu.h"
#include "world/Shijian.h"

namespace {
constexpr int kYaBian = 81701;  ///< the cliff adventure: offered only while it is the current one
constexpr int kMigong = 81801;  ///< the maze adventure
constexpr float kRadToDeg = 57.2957795f;
}  // namespace

void GudingJQManager::Awake() {
    SMF = SceneMangerFun::Find();
    MeShijian = ZFun::GO().SCShijian(ShijianZid);
    if (!MeShijian)
        engine::Log::Warn("GudingJQManager: event {} is not cached; the spot offers nothing", ShijianZid);
    auto* vol = gameObject()->GetComponent<engine::Collider>();
    if (!vol) {
        // the scene data forgot the volume: a spot nobody can enter would be silently dead
        engine::Log::Warn("GudingJQManager: spot {} has no volume; a default one is added",
                          gameObject()->name());
        vol = gameObject()->AddComponent<engine::Collider>();
    }
    vol->role = engine::Collider::Role::Trigger;
    IsHaveTitle = TitleTS.get() != nullptr && engine::Camera::Main() != nullptr;
}

void GudingJQManager::Update() {
    if (!IsHaveTitle) return;
    engine::GameObject* title = TitleTS.get();
    engine::Camera* cam = engine::Camera::Main();
    if (!title || !cam) return;
    // face the way the camera looks (not at the camera), so every title reads square-on
    engine::Vec3 f = cam->forward;
    float len = f.Length();
    if (len <= 0) return;
    title->localRotationY = std::atan2(f.x, f.z) * kRadToDeg;
    title->localRotationX = -std::asin(std::clamp(f.y / len, -1.0f, 1.0f)) * kRadToDeg;
    title->localRotationZ = 0;  // the camera's up never rolls
}

bool GudingJQManager::IsOffering() const {
    if (!MeShijian) return false;
    int z = MeShijian->Zid;
    if (z == 80801 || z == 80901) return false;
    if (z == kYaBian) return LinS::DD().QYZid == 1;
    if (z == kMigong) return LinS::DD().QYZid == 2;
    return true;
}

void GudingJQManager::OnTriggerEnter(engine::GameObject* other) {
    if (!other || other->tag != "Player") return;
    if (!IsOffering()) return;
    if (!SMF) SMF = SceneMangerFun::Find();
    if (!SMF || !SMF->Xuanfu) {
        engine::Log::Warn("GudingJQManager: no HUD to offer event {}", MeShijian->Zid);
        return;
    }
    SMF->Xuanfu->KGGDJiaohu(true);
    SMF->Xuanfu->JieshouGuding(MeShijian);
}
