#pragma once
// The outcome panel: applies an outcome record to the saved world one group at a time, 0.8 s
// apart and in a fixed order (silver, gold, person attributes, medicines, weapons, task items,
// manuals, sect attributes, friendship, sect relation, momentum), announcing each change as a
// gain line. Hiding the panel (its confirm button) drops the groups not yet applied.
#include "data/Sp.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

struct Jieguo;
class ISceneMangerFun;

class OnJieguo : public engine::Component {
  public:
    static constexpr float kGroupPause = 0.8f;

    ISceneMangerFun* SMF = nullptr;
    Sp<Jieguo> MeJieguo;
    bool _Yinliang = false, _Jinyuan = false, _RenSXList = false, _YaoList = false, _ZhuangbeiList = false,
         _TaskwupinList = false, _MijiList = false, _MenpaiSXList = false, _YouhaoDuRenI = false,
         _MenpaiI = false, _Qishi = false;
    engine::Ref<engine::GameObject> PTGuanxi;  ///< parent of the momentum rows

    void Awake() override;
    void ZInit(bool isWin, const Sp<Jieguo>& jieguo);
    engine::Routine IEShowOne(float timeF);
    void BtnConfirm();

  private:
    /// Applies the next pending group; false when none was pending.
    bool showNext();
};
