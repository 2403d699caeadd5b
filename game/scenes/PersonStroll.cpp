#include "scenes/PersonStroll.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "persons/ZRen.h"

void PersonStroll::Start() { wait_ = engine::Random::Ui().NextFloat(3, 9); }

void PersonStroll::Update() {
    engine::GameObject* ob = gameObject();
    auto* z = ob->GetComponent<ZRen>();
    if (z && z->IsPlayerIn) {
        walking_ = false;  // the player is talking to him: he stands where he is
        return;
    }
    float dt = engine::Time::deltaTime();
    if (!walking_) {
        wait_ -= dt;
        if (wait_ > 0) return;
        // the next place: somewhere in the circle about the anchor, the anchor itself half the time
        float a = engine::Random::Ui().NextFloat(0, 6.2831853f);
        float r =
            engine::Random::Ui().NextFloat(0, 1) < 0.5f ? 0 : engine::Random::Ui().NextFloat(0.2f, kRadius);
        goal_ = {std::cos(a) * r, 0, std::sin(a) * r};
        walking_ = true;
        return;
    }
    engine::Vec3 d = goal_ - ob->localPosition;
    d.y = 0;
    float len = std::sqrt(d.x * d.x + d.z * d.z);
    float step = kSpeed * dt;
    if (len <= step) {
        ob->localPosition = goal_;
        walking_ = false;
        wait_ = engine::Random::Ui().NextFloat(4, 10);
        return;
    }
    ob->localPosition = ob->localPosition + d * (step / len);
    ob->localRotationY = std::atan2(d.x, d.z) * 57.29578f;
}
