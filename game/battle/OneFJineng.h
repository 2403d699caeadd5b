#pragma once
// The player's buttons of the battle's command panel: an outer-skill button with its move style,
// the momentum it needs and its digit key (OneFJineng), a momentum-skill button (OneFQishi), and
// a plain skill button (OneJinengBtn) that no step of the battle creates. The set-up makes the
// first two from their templates, one per equipped outer skill and one per momentum skill; a
// button passes its skill to the battle's command handler when clicked, in the right phase.
#include <vector>

#include "data/DJineng.h"
#include "data/Sp.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"

class FightHH;
class SceneMangerFun;

class OneFJineng : public engine::Component {
  public:
    engine::Ref<engine::UiText> TName, TQishi, TQishiNeed, TNum;
    engine::Ref<engine::UiImage> Bgimg;
    std::vector<engine::Ref<engine::GameObject>> TexiaoL;  ///< effect markers
    engine::Ref<engine::GameObject> ZheOB;                 ///< the shade shown while closed
    engine::Ref<FightHH> FightCS;
    Sp<DJineng> MeJineng;
    bool isOpen = false;
    int MeNeedQishi = 10;
    engine::Ref<SceneMangerFun> SMF;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void ZInit(const Sp<DJineng>& jineng, FightHH* fightCS, int num);
    /// The click: refused with a notice in the momentum phase.
    void BtnMe();
    void OpenClose(bool isOpen);
};

class OneFQishi : public engine::Component {
  public:
    engine::Ref<engine::UiText> TName, TNum;
    engine::Ref<engine::UiImage> Bgimg;
    engine::Ref<engine::GameObject> ZheOB;
    engine::Ref<FightHH> FightCS;
    Sp<DJineng> MeJineng;
    bool isOpen = false;
    engine::Ref<SceneMangerFun> SMF;

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void ZInit(const Sp<DJineng>& jineng, FightHH* fightCS, int num);
    /// The click: refused with a notice outside the momentum phase.
    void BtnMe();
    void OpenClose(bool isOpen);
};

class OneJinengBtn : public engine::Component {
  public:
    engine::Ref<engine::UiText> TName, TZheZi;
    engine::Ref<engine::GameObject> ZheOB;
    engine::Ref<FightHH> FightCS;
    Sp<DJineng> MeJineng;
    bool isOpen = false;

    void OnCloned(const engine::CloneMap& map) override;
    void ZInit(const Sp<DJineng>& jineng, FightHH* fightCS);
    void BtnMe();
    /// Only the flag and the shade; the button's interactability is left alone.
    void OpenClose(bool isOpen);
};
