#pragma once
// The task book, as far as the world uses it: rebuilding its list, and starting the task shown
// inside its time window.
#include "data/Sp.h"
#include "engine/Component.h"

struct Shijian;

class UITaskP : public engine::Component {
  public:
    int ReLeftTaskCount = 0;
    Sp<Shijian> ShowShijian;  ///< the task shown in the book; null when none

    void Awake() override;
    void ReLeftTask() { ++ReLeftTaskCount; }
    /// Starts the shown task when its time window holds (refusing with the window's notice).
    void BtnKaiqiTask();
};
