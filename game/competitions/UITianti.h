#pragma once
// The ladder of all fighters: every person of the world ranked by combat power once a month
// (RePaiming), and the panel that shows the top five, the four places above the player and the
// player's own place. ForceRe makes the panel rebuild its rows when next shown. OneTianti is
// one ladder row.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

class UITianti : public engine::Component {
  public:
    bool ForceRe = false;
    int RePaimingCount = 0;
    bool isZhen = false;       ///< the true ladder is shown
    int TiaozhanPH = -1;       ///< the place of the pending challenge
    std::vector<int> PQian4L;  ///< the ids shown above the player
    engine::Ref<engine::GameObject> ShowTiantiOB, GuanTiantiOB, Qian5Parent, PQianParent, OneTiantiOB,
        ZhenZiOB;

    void Awake() override;
    void OnEnable() override;
    /// Re-ranks every person of the world by combat power: the person table itself is put in
    /// that order and the ladder list rebuilt; a place of the player outside it becomes its size.
    void RePaiming();
    /// Builds the view from the ladder list.
    void ZInit();
    void UIZhen(bool zhen);
};

class OneTianti : public engine::Component {
  public:
    int RenZid = 0;
    int TiantiNum = 0;
    void ZInit(int renzid, int tianti, bool isQian5);
};
