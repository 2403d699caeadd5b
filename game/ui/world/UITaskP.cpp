#include "ui/world/UITaskP.h"

#include "scenes/SceneMangerFun.h"

void UITaskP::Awake() {
    if (auto* smf = SceneMangerFun::Find()) smf->UITaskP = engine::Ref<UITaskP>(this);
}
