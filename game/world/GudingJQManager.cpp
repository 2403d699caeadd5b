#include "world/GudingJQManager.h"

#include <algorithm>
#include <cmath>

#include "data/Ids.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "world/Services.h"

void GudingJQManager::Awake() {
    SMF = ISceneMangerFun::Find();
    MeShijian = ZFun::GO().SCShijian(ShijianZid);
    if (!MeShijian)
        engine::Log::Warn("GudingJQManager: event {} of a fixed spot is not cached; it offers nothing",
                          ShijianZid);
    auto* col = gameObject()->GetComponent<engine::Collider>();
    if (!col) col = gameObject()->AddComponent<engine::Collider>();
    col->role = engine::Collider::Role::Trigger;
    IsHaveTitle = TitleTS && engine::Camera::Main() != nullptr;
}

void GudingJQManager::Update() {
    if (!IsHaveTitle || !TitleTS) return;
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return;
    // look along the camera's own forward direction (a billboard, not a look-at)
    engine::Vec3 f = cam->forward;
    float len = f.Length();
    if (len <= 0) return;
    TitleTS->localRotationY = std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
    // tilted with the camera too, so the title stays square to a camera that looks down on it
    TitleTS->localRotationX = -std::asin(std::clamp(f.y / len, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
    TitleTS->localRotationZ = 0;  // the camera's up never rolls
}

void GudingJQManager::OnTriggerEnter(engine::GameObject* other) {
    if (!other || other->tag != "Player" || !MeShijian) return;
    int z = MeShijian->Zid;
    if (z == ShijianId::SectRaid || z == ShijianId::FullAttack) return;
    if (z == ShijianId::CliffJump && LinS::DD().QYZid != 1) return;
    if (z == ShijianId::TreasureFurnace && LinS::DD().QYZid != 2) return;
    if (!SMF || !SMF->Xuanfu) return;
    SMF->Xuanfu->KGGDJiaohu(true);
    SMF->Xuanfu->JieshouGuding(MeShijian);
}
