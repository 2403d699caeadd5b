#pragma once
// The on-screen joystick switch: place scenes and the training scene show the joystick panel,
// the title, the overworld, the territory war and the battle hide it. The front ends feed the
// stick's axes into the engine's input (Input::FeedJoystick); this only shows the panel.
#include "engine/Component.h"
#include "engine/GameObject.h"

class SceneMangerFun;

class MobileInputManger : public engine::Component {
  public:
    SceneMangerFun* SMF = nullptr;
    engine::Ref<engine::GameObject> MobilePanOB;  ///< the on-screen joystick panel

    void OpenMobilePan(bool isOpen) {
        if (MobilePanOB) MobilePanOB->SetActive(isOpen);
    }
};
