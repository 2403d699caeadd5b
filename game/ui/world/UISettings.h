#pragma once
// The settings panel: effect and music volumes, picture quality and the two speed-up toggles
// (battles, event scrolls), kept as stored settings; during play also the way back to the
// title, quitting, the reincarnation restart and the preparation of a progress upload. It sits
// outside the HUD's panel stack and closes by hiding itself.
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "scenes/Services.h"
#include "world/ActionParam.h"

class UISettings : public IUISettings {
  public:
    static constexpr int kShangcMinutes = 10;  ///< least time between two uploads

    engine::Ref<engine::UiSlider> SYinxiao, SBGMusic, SXiaoguo;
    engine::Ref<engine::UiToggle> ToggleFightJiasu, ToggleJuanzhuJiasu;
    float VoYinxiao = 0.5f, VoBGMusic = 0.5f;
    int Xiaoguo = 1;  ///< the quality level last loaded
    engine::Ref<engine::GameObject> MainSetOB, LunhuiSetOB, LunhuiPanelOB;
    /// The parameters of the last progress upload prepared (the game is played offline: they
    /// are never sent).
    std::optional<ActionParam> ShangchuanParam;

    void Awake() override;
    void OnEnable() override;
    /// The main-game and reincarnation sections; hidden on the title scene.
    void ShowSections(bool inGame) override;
    /// Loads the stored settings into the panel and applies them.
    void ZInit() override;
    /// Stores and applies the panel's values, then closes.
    void BtnSet();
    void BtnClose();
    void BtnToMain();
    void BtnQuit();
    void BtnLunhui();
    void BtnLunhuiNo();
    void BtnLunhuiYes();
    void BtnShangchuan();
    /// The reply to an upload (none: nothing happens).
    void OnPShangchuanCB(const ActionResult* result);
};
