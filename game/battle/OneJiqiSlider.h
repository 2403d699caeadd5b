#pragma once
// One fighter's gauge: fills each frame at the fighter's speed times the battle's speed factor
// while the battle lets the gauges run, and starts the fighter's turn when it is full.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"

class FightHH;

class OneJiqiSlider : public engine::Component {
  public:
    /// The full value; the head starts of a restart (200, 300, 500) stay below it.
    static constexpr float kFull = 1000;

    engine::Ref<engine::UiSlider> MeSlider;  ///< the bar, when the scene gives one
    engine::Ref<engine::UiText> TName;
    int MeFightNum = 0;
    int JiqiSudu = 0;  ///< fill speed: the person's Jiqi, raised for true-ladder enemies
    engine::Ref<FightHH> FightCS;
    bool IsOK = true;  ///< full or not yet bound: fills only while false
    float JiqiF = 4;
    float Value = 0;  ///< the fill (the bar shows it)

    void ZInit(FightHH* fightCS, int fightNum);
    /// A gauge made from a template shows on its own bar and name.
    void OnCloned(const engine::CloneMap& map) override {
        map.Remap(MeSlider);
        map.Remap(TName);
    }
    void SetJiqiFloat(float jqf) { JiqiF = jqf; }
    void Refresh();
    void ReStart(bool isKuai, bool isHaveLianji);
    void Update() override;
    /// One fill step of dt seconds (the frame's scaled time).
    void Fill(float dt);
};
