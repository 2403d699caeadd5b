#pragma once
// The frame-rate overlay of a developer build: the smoothed frame time and the frame rate in the
// lower left corner of the screen, as an immediate-mode label drawn every frame.
#include <string>

#include "engine/Component.h"

class FPSDisplay : public engine::Component {
  public:
    float deltaTime = 0;  ///< the smoothed unscaled frame time, seconds

    void Update() override;
    /// The label's text for the current smoothing.
    std::string Text() const;
};
