#pragma once
// One of the player's nine momentum bars on the battle screen (0 to 200).
#include "engine/Component.h"
#include "engine/Ui.h"

class OneQishiSlider : public engine::Component {
  public:
    engine::Ref<engine::UiText> TZhi;
    engine::Ref<engine::UiSlider> MeSlider;
    int Zhi = 0;  ///< the value shown

    void Awake() override;
    /// Shows zhi, held within 0..200.
    void SetZhi(int zhi);
};
