#pragma once
// The battle screen, built in code: the field's places and spots as objects of the battle scene,
// and the UI-model controls over it (status boxes in a column on each side, the gauges at the
// top with the phase marker between them, the player's momentum bars, command panel, automatic
// toggles and surrender at the bottom). Build fills the battle controller's fields that name
// these objects; the controller's wake then places the fighters on them.
//
// Field coordinates: x runs from the player's side (negative) to the enemies' (positive), z is
// depth (positive further back), y is height; the window's fight view draws them side on.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ui.h"

class FightHH;

namespace fightscreen {

/// Name of the battle screen's canvas; its controls are found under it by path.
constexpr const char* kCanvas = "FightUI";
/// Name of the root of the field's places and spots.
constexpr const char* kField = "FightField";

/// Model spot of place p (0..4) of a side.
engine::Vec3 PlaceSpot(bool isPside, int p);

/// Builds the screen and the field in the scene being built and points fight's fields at them.
void Build(FightHH& fight);

}  // namespace fightscreen

/// Draws a slider's value as a coloured fill (the bars of the battle screen): the slider holds
/// the value, the fill image's width follows it every frame.
class FightBarFill : public engine::Component {
  public:
    engine::Ref<engine::UiSlider> Bar;
    engine::Ref<engine::UiRect> Fill;
    float FullWidth = 0;

    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& map) override {
        map.Remap(Bar);
        map.Remap(Fill);
    }
};
