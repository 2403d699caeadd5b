#pragma once
// One place button of the travel map: its place id is set when the map is laid out, and when it
// wakes it looks up the place's scene and record; a press hands the id to the HUD.
#include <string>

#include "data/DMapDidian.h"
#include "data/Sp.h"
#include "engine/Component.h"

class SceneMangerFun;

class OnDamapDian : public engine::Component {
  public:
    int MeZid = 0;    ///< the place id, set in the layout
    std::string MeS;  ///< the place's scene name; empty for an unknown place
    SceneMangerFun* SMF = nullptr;
    Sp<DMapDidian> MeDidianCS;  ///< the place record; null for an unknown place

    void Awake() override;
    void BtnMe();
};
