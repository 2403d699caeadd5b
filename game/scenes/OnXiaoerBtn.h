#pragma once
// A small help button: a press shows the hub's help lines on the button's topic in the tip
// popup. It can stand on any screen (HUD, title, panels); the topic is set where it is laid out.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"

class SceneMangerFun;

class OnXiaoerBtn : public engine::Component {
  public:
    engine::Ref<SceneMangerFun> SMF;  ///< the hub, found when the button wakes
    int MeId = 0;                     ///< the help topic (the hub's table of help lines)

    void Awake() override;
    void BtnMe();

    /// A round "?" button of the topic `id` at `p` under `parent`, bound to its press.
    static OnXiaoerBtn* Make(const std::string& name, engine::GameObject* parent, const engine::ui::Place& p,
                             int id);
};
