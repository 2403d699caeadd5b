#pragma once
// The rows of the title's lists: an offered talent with its pick toggle, a picked talent on the
// new-role panel, and a remembered skill of the memory panel (candidate or picked).
#include "data/DTianfu.h"
#include "data/Sp.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"

class Denglu;

/// One row of the talent offer.
class OneTFX : public engine::Component {
  public:
    engine::Ref<engine::UiText> TName, TMiaoshu, TJiage;
    engine::Ref<engine::UiToggle> ToXuan;
    int TFZid = -1;
    Denglu* MeCS = nullptr;
    Sp<DTianfu> MeTianfuD;

    void ZInit(int tfzid, Denglu* cs);
    void ToChange(bool isOn);
    void OnCloned(const engine::CloneMap& map) override;
};

/// One picked talent (and the granted talent's row) on the new-role panel.
class OneTianfuShow : public engine::Component {
  public:
    engine::Ref<engine::UiText> TName;
    Sp<DTianfu> MeTianfu;
    Denglu* DengluCS = nullptr;

    void ZInit(const Sp<DTianfu>& tianfu, Denglu* denglu);
    void BtnMe();
    void OnCloned(const engine::CloneMap& map) override;
};

/// One skill of the memory panel.
class LHzySkill : public engine::Component {
  public:
    engine::Ref<engine::UiText> TName;
    int MeSkillZid = -1;
    Denglu* MeCS = nullptr;
    bool IsXuan = true;

    void ZInit(bool isXuan, int zid, Denglu* cs);
    void BtnMe();
    void OnCloned(const engine::CloneMap& map) override;
};
