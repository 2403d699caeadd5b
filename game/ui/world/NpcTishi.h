#pragma once
// The advisor's hint check, paced by its own call counter: it runs on two consecutive calls out
// of every thirteen. It changes nothing in the world.
#include "engine/Component.h"
#include "world/Services.h"

class NpcTishi : public INpcTishi {
  public:
    int CallCount = 0;  ///< calls so far
    int RunCount = 0;   ///< calls that ran the check
    int TaskCount = 0;  ///< runs asked to show the task hint

    void Awake() override;
    void AiTishi(bool isShowTask) override;
};
