#pragma once
// The battle controller of the scene "FightHH", as far as the fighters' actors call it: the hit
// frame and the end of an action reported by the acting fighter's animation, and the choice of
// floating-text template. It registers itself in the hub when it wakes. The battle's own rules
// build on this.
#include <functional>
#include <string>

#include "persons/Services.h"

class FightHH : public IFightHH {
  public:
    /// Steps received from the actors.
    int GJPutongCount = 0;
    int DongzuoOverCount = 0;
    /// What the battle does at each step (its turn loop sets them).
    std::function<void()> OnGJPutong, OnDongzuoOver;

    void Awake() override;
    void OnDestroy() override;
    void JieshouGJPutong() override;
    void JieshouDongzuoOver() override;
    void GaiHudT(int num) override;

    /// Registers the battle scene "FightHH" with the scene manager (once, at start-up).
    static void Register();
};
