#pragma once
// The player's battle figure standing at a marked spot of a place (a likeness on show): made
// once as the scene starts, a standing NPC actor of the player's own record.
#include "engine/Component.h"
#include "engine/GameObject.h"

class ZRen;

class Make1 : public engine::Component {
  public:
    engine::Ref<engine::GameObject> WeizhiTS;  ///< where the figure stands
    engine::Ref<ZRen> zren;                    ///< the figure's actor, once made

    void Start() override;
};
