#pragma once
// The dialogue box: one step of a dialogue in the player's, a person's or the narrator's layout,
// with option rows that block the next button while they are shown. OneXuanzeBtn is one option
// row; OneZhuxianText one story text line that fades in.
#include <string>
#include <vector>

#include "data/Enums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

class OnDuihua : public engine::Component {
  public:
    ZEDuihuaType Kind = ZEDuihuaType::Pangbai;
    int RenZid = 0;
    std::string RenName;  ///< the speaker's name; "某某" for a person not in the world
    std::string Text;
    std::vector<std::string> Options;
    bool IsInXuanze = false;  ///< option rows are shown; the next button does nothing

    void Awake() override;
    void ShowDuihua(ZEDuihuaType kind, int renZid, const std::string& text,
                    const std::vector<std::string>* options);
    void BtnNext();

  private:
    engine::Ref<engine::GameObject> nameOb_, textOb_, xuanzeParent_;
};

class OneXuanzeBtn : public engine::Component {
  public:
    int MeID = 0;  ///< the option's index in the option list
    void BtnMe();
};

class OneZhuxianText : public engine::Component {
  public:
    std::string Text;
    void ZInit(const std::string& text);
};
