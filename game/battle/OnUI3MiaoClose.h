#pragma once
// Small self-contained widgets of the battle screen: a side text line that fades out over 3 s
// (OnUI3MiaoClose), a picture that shrinks to its size when shown (UIFTXDaxiao), a hint whose
// tween is killed when shown (FightNewTishiXiaoguo), and an effect that removes itself after
// one play (OnFTXFight).
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/Ui.h"

class OnUI3MiaoClose : public engine::Component {
  public:
    /// Seconds a line takes to fade out.
    static constexpr float kFade = 3;

    engine::Ref<engine::UiText> TShow;
    engine::Ref<engine::UiGroup> CG;
    bool IsPlaying = false;  ///< a fade is running

    void Awake() override;
    /// Shows ss and starts the fade, unless a fade is running.
    void ZInit(const std::string& ss);
};

class UIFTXDaxiao : public engine::Component {
  public:
    engine::Ref<engine::GameObject> Rts;

    void Awake() override;
    void OnEnable() override;
};

class FightNewTishiXiaoguo : public engine::Component {
  public:
    engine::Ref<engine::UiGroup> CG;
    engine::Tween Tw;

    void OnEnable() override;
};

/// Without particle systems an effect has played once at the end of the frame it starts in.
class OnFTXFight : public engine::Component {
  public:
    void Start() override;
};
