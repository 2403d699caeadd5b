#pragma once
// A fighter's status box on the battle screen: name, health and inner-force bars with their
// numbers, the three strongest momentum stores, the active states and the last move style.
// Redrawing the momentum rows also puts the fighter's store in descending order, which is the
// order the rules walk afterwards.
#include "data/Enums.h"
#include "engine/Component.h"
#include "engine/Dic.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"

class FightHH;
class ZRen;

class OneUIStatus : public engine::Component {
  public:
    /// States shown at most.
    static constexpr int kBuffMax = 6;

    engine::Ref<engine::UiText> Name, THp, TMp, TZhaoshi;
    engine::Ref<engine::UiSlider> HPSlider, MPSlider;
    engine::Ref<engine::UiImage> ZhaoshiIMG;  ///< the last move style
    /// Parent and template of the momentum rows (two texts: style name, amount).
    engine::Ref<engine::GameObject> BaguaParent, OneBagua;
    /// Parent and templates of the state labels (a text as first child): buff, debuff.
    engine::Ref<engine::GameObject> BuffParent, OneBuffYang, OneBuffYin;
    /// Frames of the acting fighter and of the player's selection.
    engine::Ref<engine::GameObject> BianXingdong, BianRed;
    engine::Ref<FightHH> FightCS;
    int FightNum = 0;
    engine::Ref<ZRen> ZRenD;
    /// The label shown for each state.
    engine::Dic<ZEJueBuff, engine::Ref<engine::GameObject>> HaveBuffDic;

    /// Binds the box to fighter fightNum of its side and draws it whole.
    void TiInit(int fightNum, FightHH* fightCS, bool isPlayerSide);
    /// The same binding without the momentum rows and the state labels.
    void ZInit(int fightNum, FightHH* fightCS, bool isPlayerSide);
    /// Bars and momentum rows.
    void RefreshAll();
    /// The frame of the acting fighter, and of the player's selection.
    void ShowXingdong(bool isShow);
    void ShowXuan(bool isShow);
    /// The player clicked the box: this fighter is selected for the player's commands.
    void BtnMe();
    /// Bars and numbers of health and inner force.
    void RefreshSlider();
    /// The three strongest momentum stores; reorders the fighter's store.
    void RefreshZhaoshi();
    /// Shows the last move style, or hides it.
    void RefreshZhaoshi(bool isOpen, ZEZhaoshi zhaoshi);
    /// Every label again from the fighter's states.
    void RefreshStatusBuff();
    /// One more label, unless the box shows six or this state already.
    void AddStatusBuff(ZEJueBuff buff);
    void DelStatusBuff(ZEJueBuff buff);

  private:
    engine::GameObject* makeLabel(ZEJueBuff buff);
};
