#pragma once
// One notice or gain/loss row, made from its column's template: a title in the notice's colour
// (hidden when empty) and the text; the row removes itself after its time.
#include <string>

#include "data/Enums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "scenes/Services.h"

namespace engine {
class UiText;
class CloneMap;
}  // namespace engine

class TishiRight : public ITishiRight {
  public:
    engine::Ref<engine::UiText> TTitle, TZhengwen;

    void Show(const std::string& zhengwen, ZEColor color, const std::string& title, float stime) override;
    void OnCloned(const engine::CloneMap& map) override;
};
