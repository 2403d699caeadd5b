#pragma once
// The appearance editor panel: pick a man's or a woman's code, move through the part lists with
// the sliders, set the two proportions and try a weapon model, and read the code it makes.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "persons/RenMoxing.h"

class SCRenMoxing : public engine::Component {
  public:
    engine::Ref<engine::UiSlider> SLTou, SLShenti, SLXia;  ///< positions in the sex's part lists
    engine::Ref<engine::UiSlider> SLShengao, SLToudaxiao;  ///< height and head-size digits
    engine::Ref<engine::UiInputField> IFShuchu;            ///< shows the current code
    engine::Ref<engine::UiInputField> IFWuqi;              ///< weapon model name typed in
    std::unique_ptr<RenMoxing> ren;                        ///< the model being edited
    std::string MWaiId, FWaiId;  ///< the codes the man and the woman buttons started from
    std::string sex;             ///< skeleton of the edited model: "SM1" or "SF1"
    std::string tou, shenti, xia;
    int shengao = 0, toudaxiao = 0;
    std::string tTou, tShenti, tXia;  ///< two-digit part numbers
    std::string wuqiS;                ///< weapon model name ("" none)

    SCRenMoxing() = default;
    SCRenMoxing(const SCRenMoxing&) : engine::Component() {}

    /// Wires the controls present and opens the man's code.
    void Start() override;

    void BtnMan();
    void BtnWoman();
    void SLTouChange(float v);
    void SLShentiChange(float v);
    void SLXiaChange(float v);
    void SLShengaoChange(float v);
    void SLToudaxiaoChange(float v);
    void BtnWuqi();
    /// The code of the current choices.
    std::string Code() const;

  private:
    void open(const std::string& code);
    void changePart(ZERenBuwei part, float v);
    void show();
};
