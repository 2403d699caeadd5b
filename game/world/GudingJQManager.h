#pragma once
// A fixed event spot: a place in a scene where one event can be started (the fixed events, the
// seclusion training 80102, the cliff and maze adventures). The spot's object carries a trigger
// volume; when the player's body walks into it the spot hands its event to the HUD, whose
// prompt starts it on confirmation. A spot may carry a title that always faces the camera.
#include "data/Sp.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"

struct Shijian;
class SceneMangerFun;

class GudingJQManager : public engine::Component, public engine::TriggerReceiver {
  public:
    int ShijianZid = 0;                       ///< the spot's event; set in scene data
    engine::Ref<engine::GameObject> TitleTS;  ///< the floating title, optional; set in scene data
    SceneMangerFun* SMF = nullptr;            ///< the scene hub, found on wake
    Sp<Shijian> MeShijian;                    ///< the shared cached record of ShijianZid; null if not cached
    bool IsHaveTitle = false;                 ///< the title is turned to the camera every frame

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::GameObject* other) override;
    void OnTriggerExit(engine::GameObject*) override {}

    /// Whether the spot offers its event now (the spot's own rule, before the HUD).
    bool IsOffering() const;
};
