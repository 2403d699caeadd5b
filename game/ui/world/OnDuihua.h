#pragma once
// The dialogue box: one step of a dialogue in the player's, a person's or the narrator's layout,
// with option rows that block the next button while they are shown. OneXuanzeBtn is one option
// row; OneZhuxianText one story text line that fades in.
#include <string>
#include <vector>

#include "data/Enums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "scenes/Services.h"
#include "world/Services.h"

class OnDuihua : public IOnDuihua {
  public:
    ZEDuihuaType Kind = ZEDuihuaType::Pangbai;
    int RenZid = 0;       ///< the speaker; a narration step leaves it as it was
    std::string RenName;  ///< the speaker's name; "某某" for a person not in the world
    std::string Text;
    std::vector<std::string> Options;
    bool IsInXuanze = false;  ///< option rows are shown; the next button does nothing

    /// The three layouts: the player's, another participant's and the narrator's (no name).
    engine::Ref<engine::GameObject> PduihuaOB, PName, PHua, PXuanParent;
    engine::Ref<engine::GameObject> NPCduihuaOB, NName, NHua, NXuanParent;
    engine::Ref<engine::GameObject> PangbaiOB, PangbaiHua, PangbaiXuanParent;
    engine::Ref<engine::GameObject> OneXuanzeBtnOB;  ///< the option-row template

    void Awake() override;
    void ShowDuihua(ZEDuihuaType kind, int renZid, const std::string& text,
                    const std::vector<std::string>* options) override;
    void BtnNext();
};

class OneXuanzeBtn : public engine::Component {
  public:
    std::string ShowS;
    int MeID = 0;  ///< the option's index in the option list
    void ZInit(const std::string& showS, int id);
    void BtnMe();
};

class OneZhuxianText : public IOneZhuxianText {
  public:
    static constexpr float kFadeSeconds = 2.5f;
    std::string Text;
    void ZInit(const std::string& text) override;
    /// Installs the line maker the world uses (once, at start-up).
    static void Install();
};
