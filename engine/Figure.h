#pragma once
// What a figure shows besides its model: an outline highlight, a floating health bar above it and
// floating world-space texts rising from it. There is no 3D renderer behind them: each keeps the
// state a renderer would draw, and floating texts move on the frame clock so tests can follow them.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Model.h"

namespace engine {

/// An outline around a figure's mesh.
class Outline : public Component {
  public:
    Color color{0.8784314f, 0.8784314f, 0.8784314f, 1};
    Ref<SkinnedMeshRenderer> target;  ///< the mesh outlined
    void OnCloned(const CloneMap& map) override { map.Remap(target); }
};

/// A floating health bar with a name above a figure.
class HealthBar : public Component {
  public:
    std::string name;
    int nameFontSize = 12;
    bool showValue = true;  ///< the number beside the bar
    int maxValue = 1;
    int value = 0;
    bool faceCamera = true;
    /// The filled part, 0..1 (0 for a bar without a positive maximum).
    float Fill() const;
};

/// One floating text: its look and motion parameters, and where it has got to.
struct FloatingText {
    enum class Side { Up, Right, LeftDown, RightDown, LeftUp, RightUp };
    std::string text;
    Color color;
    int size = 20;
    float speed = 1;         ///< rise speed, units per second
    float acceleration = 0;  ///< vertical acceleration, units per second squared
    float spread = 1;        ///< scale of the vertical travel
    Side side = Side::Up;    ///< drift direction
    float offset = 0;        ///< vertical start offset above the figure's head point
    float delay = 0;         ///< extra seconds shown before fading
    float fadeSpeed = 255;   ///< alpha units (0..255) lost per second once fading
    float animSpeed = 1;     ///< speed of the text's own scale animation
    bool horizontalAnim = false;
    int templateNum = 0;  ///< the text template chosen when it was shown (the owner's numbering)
    std::string look;     ///< a named text look replacing the template's ("" none)
    Vec3 origin;          ///< world point it rose from

    // motion state
    float age = 0;
    Vec3 position;
    float alpha = 1;
};

/// The root under which floating texts live; moves, fades and drops them each frame.
class FloatingTextRoot : public Component {
  public:
    /// Seconds every text is shown at full alpha before its extra delay.
    static constexpr float kHold = 0.6f;
    /// Texts kept at most; the oldest go first.
    static constexpr size_t kKeep = 200;

    std::vector<FloatingText> texts;  ///< those still shown, oldest first
    int shownCount = 0;               ///< every text ever shown here

    /// Starts a text at its origin.
    void Show(FloatingText t);
    void Update() override;
};

}  // namespace engine
