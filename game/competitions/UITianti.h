#pragma once
// The ladder of all fighters: every person of the world ranked by combat power once a month
// (RePaiming), and the panel that shows the top five, the four places above the player and the
// player's own place, with a challenge on each of those four (four a month, each person once;
// a win takes the beaten person's place and pays by that place). From chapter 5 the true
// ladder can be chosen: the party fights too, as a boss fight, for double rewards. ForceRe
// makes the panel rebuild its rows when next shown. OneTianti is one ladder row.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "world/Services.h"

class UITianti : public IUITianti {
  public:
    int RePaimingCount = 0;
    bool isZhen = false;       ///< the true ladder is shown
    int TiaozhanPH = -1;       ///< the place of the pending challenge
    std::vector<int> PQian4L;  ///< the ids shown above the player
    engine::Ref<engine::GameObject> ShowTiantiOB, GuanTiantiOB, Qian5Parent, PQianParent, OneTiantiOB,
        ZhenZiOB;
    engine::Ref<engine::UiToggle> IsZhenTo;  ///< the true-ladder toggle

    void Awake() override;
    void OnEnable() override;
    /// Re-ranks every person of the world by combat power: the person table itself is put in
    /// that order and the ladder list rebuilt; a place of the player outside it becomes its size.
    void RePaiming() override;
    /// Builds the view from the ladder list.
    void ZInit();
    void UIZhen(bool zhen);
    /// The true-ladder toggle changed: only from chapter 5.
    void ChangeToggleZhen();
    /// A row's challenge of person renzid at place pmNum.
    void JieshouTiaozhan(int renzid, int pmNum);
    /// The challenge's result, from the hub's battle return.
    void JsTiantiFightOver(bool isWin);
};

class OneTianti : public engine::Component {
  public:
    int RenZid = 0;
    int TiantiNum = 0;
    void ZInit(int renzid, int tianti, bool isQian5);
    void BtnTiaozhan();
};
