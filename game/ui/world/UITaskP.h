#pragma once
// The task book, as far as the events use it: rebuilding its list.
#include "engine/Component.h"

class UITaskP : public engine::Component {
  public:
    int ReLeftTaskCount = 0;
    void Awake() override;
    void ReLeftTask() { ++ReLeftTaskCount; }
};
