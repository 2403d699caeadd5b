#pragma once
// The battle controller of the scene "FightHH", as far as the fighters' actors call it: the hit
// frame and the end of an action reported by the acting fighter's animation, and the choice of
// floating-text template. It registers itself in the hub when it wakes. The battle's own rules
// build on this.
#include <functional>
#include <string>

#include "engine/Component.h"

class SceneMangerFun;

class FightHH : public engine::Component {
  public:
    /// The look of the large skill-name texts (a text object of the battle scene).
    std::string JinengNameLook = "FightJinengName";
    /// The floating-text template of the next texts: 1, 2 or 3.
    int HudTNum = 3;
    /// Steps received from the actors.
    int GJPutongCount = 0;
    int DongzuoOverCount = 0;
    /// What the battle does at each step (its turn loop sets them).
    std::function<void()> OnGJPutong, OnDongzuoOver;

    void Awake() override;
    /// The acting fighter's blow lands: resolves the chosen skill, heal or attack.
    void JieshouGJPutong();
    /// The acting fighter's action animation has ended: the battle moves on.
    void JieshouDongzuoOver();
    /// Selects the floating-text template 1, 2 or 3; any other number changes nothing.
    void GaiHudT(int num);
};
