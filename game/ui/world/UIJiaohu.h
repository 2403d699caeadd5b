#pragma once
// The HUD's interaction prompt: shown while the player stands by a person or on a fixed event
// spot (the HUD keeps what is in reach, Xuanfu::JiaohuOB and GDShijian, and holds the prompt
// 1.2 s after an approach). Its main button (and the Space key) opens the fixed spot's card
// first, else the person's sheet; its event button lists the person's pending events, or the
// spot's event, as buttons that start one event per list. A click on a person opens his sheet.
#include <vector>

#include "data/Shijian.h"
#include "data/Sp.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "scenes/Services.h"

class Xuanfu;

class UIJiaohu : public IUIJiaohu {
  public:
    engine::Ref<engine::GameObject> GDJiaohuOB;  ///< the prompt
    engine::Ref<engine::GameObject> GudingTS;    ///< the fixed spot's card
    engine::Ref<engine::UiText> TGudingName, TGudingMiaoshu;
    engine::Ref<engine::GameObject> JiaohuPanelParent;  ///< parent of the event buttons
    engine::Ref<engine::GameObject> OneJiaohuBtn;       ///< the event button template
    std::vector<Sp<Shijian>> JiaohuShijianList;         ///< the events offered as buttons
    bool IsInJiaohu = false;                            ///< an event of this list was started

    void Awake() override;
    void OnDestroy() override;
    /// Keeps the prompt on screen exactly while the HUD has it open.
    void Update() override;

    void MouseJH(engine::GameObject* ob) override;
    void KJJiaohu() override;
    bool IsPromptShown() const override;
    void BtnJiaohu();
    void BtnDuihua();
    void BtnGDJiaohu();
    void ReJiaohuPanel();
    void BtnGudingYes();
    void BtnGudingNo();
    /// An event button's tap.
    void BtnMe(const Sp<Shijian>& shijian);

    Xuanfu* hud() const;

  private:
    void openGuding();
    void openRen();
    void build();
};
