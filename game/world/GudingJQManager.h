#pragma once
// A fixed event spot: a trigger volume in a place scene that offers one event, named by id in
// the scene data, to the player who walks into it (the HUD shows the prompt; confirming it
// starts the event, or the seclusion training for event 80102). The cliff and the maze spots
// offer theirs only during their adventure. An optional title turns to face the camera.
#include "data/Shijian.h"
#include "data/Sp.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"

class ISceneMangerFun;

class GudingJQManager : public engine::Component, public engine::TriggerReceiver {
  public:
    int ShijianZid = 0;                       ///< set in scene data
    engine::Ref<engine::GameObject> TitleTS;  ///< the floating title, optional
    ISceneMangerFun* SMF = nullptr;
    Sp<Shijian> MeShijian;  ///< the shared cached event; null when the id is not cached
    bool IsHaveTitle = false;

    GudingJQManager() = default;
    GudingJQManager(int shijianZid) : ShijianZid(shijianZid) {}

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::GameObject* other) override;
    void OnTriggerExit(engine::GameObject*) override {}
};
