#pragma once
// The ladder of all fighters, as far as the monthly ladder reset uses it: re-ranking by combat
// power and the mark that makes the panel rebuild its rows when next shown.
#include <vector>

#include "engine/Component.h"

class UITianti : public engine::Component {
  public:
    bool ForceRe = false;
    int RePaimingCount = 0;
    std::vector<int> PaimingList;  ///< person ids, strongest first

    void Awake() override;
    /// Re-ranks every person of the world by combat power; the player's rank is his place.
    void RePaiming();
};
