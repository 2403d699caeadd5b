#pragma once
// A person standing in a place scene now and then takes a few steps about his anchor and stands
// again, so a town looks lived in. Only a look: the steps draw from the interface's random
// source, stay within a small circle of the anchor, and stop while the player is in his reach,
// so talking to him is never disturbed.
#include "engine/Component.h"
#include "engine/Math.h"

class PersonStroll : public engine::Component {
  public:
    static constexpr float kRadius = 0.6f;  ///< how far from his anchor he goes, world units
    static constexpr float kSpeed = 0.8f;   ///< units a second

    void Start() override;
    void Update() override;

  private:
    engine::Vec3 goal_;
    bool walking_ = false;
    float wait_ = 0;
};
