/*
 * Fills the skill buttons from a DJineng and turns clicks into calls on the battle controller.
 * ZInit must come first, since it stores both the skill and the controller; OpenClose then decides
 * whether clicks count. The outer-skill and momentum buttons also ask the controller for the phase
 * and show a notice when it is the wrong one.
 */
#include "battle/OneFJineng.h"

#include <string>

#include "battle/FightHH.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Sound.h"
#include "scenes/SceneMangerFun.h"

namespace {

void Button2() { engine::Sound::Play("Button2", engine::Sound::kUI); }

// Does nothing for a null component or an object without a UiButton, so callers need not check.
void SetInteractable(engine::Component* c, bool on) {
    if (!c || !c->gameObject()) return;
    if (auto* b = c->gameObject()->GetComponent<engine::UiButton>()) b->interactable = on;
}

void SetText(const engine::Ref<engine::UiText>& t, const std::string& s, engine::Color c) {
    if (auto* p = t.get()) {
        p->text = s;
        p->color = c;
    }
}

}  // namespace

// ---- OneFJineng ----

void OneFJineng::Awake() { SMF = engine::Ref<SceneMangerFun>(SceneMangerFun::Find()); }

// Redirects the references that lay inside the template to the copy's own children; without this a
// copy would write its texts into the template. FightCS and SMF point outside the button and are
// left as they are.
void OneFJineng::OnCloned(const engine::CloneMap& map) {
    map.Remap(TName);
    map.Remap(TQishi);
    map.Remap(TQishiNeed);
    map.Remap(TNum);
    map.Remap(Bgimg);
    map.Remap(ZheOB);
    for (auto& t : TexiaoL) map.Remap(t);
}

// The controller and skill are stored before the null check, so a null skill replaces the old one
// but leaves the old texts and picture showing.
void OneFJineng::ZInit(const Sp<DJineng>& jineng, FightHH* fightCS, int num) {
    FightCS = engine::Ref<FightHH>(fightCS);
    MeJineng = jineng;
    if (!jineng) return;
    ZFun& zf = ZFun::GO();
    SetText(TName, jineng->Name, zf.GetColorFromPinzhi(jineng->Pinzhi, 1));
    SetText(TQishi, zf.GetZhaoshiName(jineng->Zhaoshi), zf.GetZhaoshiColor(jineng->Zhaoshi));
    MeNeedQishi = zf.JSJinengQishi(*jineng);
    if (auto* t = TQishiNeed.get()) t->text = std::to_string(MeNeedQishi);
    if (auto* t = TNum.get()) t->text = std::to_string(num);
    // A type without a case keeps the background it already has.
    const char* icon = nullptr;
    switch (jineng->Type) {
        case ZEJNType::Quan:
            icon = "Q1";
            break;
        case ZEJNType::Jian:
            icon = "J1";
            break;
        case ZEJNType::Dao:
            icon = "D1";
            break;
        case ZEJNType::Qi:
            icon = "G1";
            break;
        default:
            break;
    }
    if (icon)
        if (auto* img = Bgimg.get()) img->sprite = LinS::DD().OtherIcon + icon;
    for (auto& t : TexiaoL)
        if (auto* o = t.get()) o->SetActive(false);
}

void OneFJineng::BtnMe() {
    Button2();
    FightHH* f = FightCS.get();
    if (!f) return;
    // The phase is tested before isOpen, so a call in the wrong phase gives the notice even when
    // the button is closed.
    if (f->IsQishiIng()) {
        if (SceneMangerFun* smf = SMF ? SMF.get() : SceneMangerFun::Find())
            smf->Tishi("【积势】阶段，请使用势气技能", ZETishiType::Cuowu);
        return;
    }
    if (isOpen) f->JieshouPJinengBtn(MeJineng);
}

// isOpen is kept besides the button's own flag because BtnMe can also be called directly, where
// interactable would not stop it.
void OneFJineng::OpenClose(bool on) {
    isOpen = on;
    if (auto* z = ZheOB.get()) z->SetActive(!on);
    SetInteractable(this, on);
}

// ---- OneFQishi ----

void OneFQishi::Awake() { SMF = engine::Ref<SceneMangerFun>(SceneMangerFun::Find()); }

void OneFQishi::OnCloned(const engine::CloneMap& map) {
    map.Remap(TName);
    map.Remap(TNum);
    map.Remap(Bgimg);
    map.Remap(ZheOB);
}

void OneFQishi::ZInit(const Sp<DJineng>& jineng, FightHH* fightCS, int num) {
    FightCS = engine::Ref<FightHH>(fightCS);
    MeJineng = jineng;
    if (!jineng) return;
    SetText(TName, jineng->Name, ZFun::GO().GetColorFromPinzhi(jineng->Pinzhi, 1));
    if (auto* t = TNum.get()) t->text = std::to_string(num);
    // Only the first effect picks the picture: a Zid of 75 falls in 74 to 77 and gives QS_Xi. An
    // empty list or a null first entry counts as 0, which matches no range and leaves the picture
    // unchanged.
    int zid = !jineng->TexiaoL.empty() && jineng->TexiaoL[0] ? jineng->TexiaoL[0]->Zid : 0;
    const char* icon = zid >= 69 && zid <= 73   ? "QS_Yun"
                       : zid >= 74 && zid <= 77 ? "QS_Xi"
                       : zid >= 78 && zid <= 80 ? "QS_Gong"
                       : zid >= 81 && zid <= 83 ? "QS_Fang"
                       : zid == 84              ? "QS_Mie"
                       : zid == 85              ? "QS_Xue"
                                                : nullptr;
    if (icon)
        if (auto* img = Bgimg.get()) img->sprite = LinS::DD().OtherIcon + icon;
}

void OneFQishi::BtnMe() {
    Button2();
    FightHH* f = FightCS.get();
    if (!f) return;
    if (!f->IsQishiIng()) {
        if (SceneMangerFun* smf = SMF ? SMF.get() : SceneMangerFun::Find())
            smf->Tishi("【攻】阶段，请使用武学技能", ZETishiType::Cuowu);
        return;
    }
    // The button's object goes along with the skill, so the controller knows which button was
    // pressed.
    if (isOpen) f->JieshouQishiBtn(MeJineng, gameObject());
}

void OneFQishi::OpenClose(bool on) {
    isOpen = on;
    if (auto* z = ZheOB.get()) z->SetActive(!on);
    SetInteractable(this, on);
}

// ---- OneJinengBtn ----

void OneJinengBtn::OnCloned(const engine::CloneMap& map) {
    map.Remap(TName);
    map.Remap(TZheZi);
    map.Remap(ZheOB);
}

void OneJinengBtn::ZInit(const Sp<DJineng>& jineng, FightHH* fightCS) {
    FightCS = engine::Ref<FightHH>(fightCS);
    MeJineng = jineng;
    if (!jineng) return;
    ZFun& zf = ZFun::GO();
    SetText(TName, jineng->Name, zf.GetColorFromPinzhi(jineng->Pinzhi, 1));
    SetText(TZheZi, zf.GetZhaoshiName(jineng->Zhaoshi), zf.GetZhaoshiColor(jineng->Zhaoshi));
}

// Has no phase check of its own; a click while closed only plays the sound.
void OneJinengBtn::BtnMe() {
    Button2();
    if (isOpen)
        if (FightHH* f = FightCS.get()) f->JieshouPJinengBtn(MeJineng);
}

void OneJinengBtn::OpenClose(bool on) {
    isOpen = on;
    if (auto* z = ZheOB.get()) z->SetActive(!on);
}
