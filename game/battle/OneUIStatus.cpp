/*
 * Draws one fighter's status box from the live ZRen it is bound to. ZInit looks the fighter up in
 * the dictionary of its side and keeps a reference, which the refresh methods read again on each
 * call. Momentum rows are rebuilt from the template every time, while state labels can also come
 * and go singly, with HaveBuffDic recording which object shows which state.
 */
#include "battle/OneUIStatus.h"

#include <string>

#include "battle/FightHH.h"
#include "data/ZFun.h"
#include "engine/Sound.h"
#include "persons/ZRen.h"

void OneUIStatus::TiInit(int fightNum, FightHH* fightCS, bool isPlayerSide) {
    ZInit(fightNum, fightCS, isPlayerSide);
    RefreshZhaoshi();
    RefreshStatusBuff();
}

void OneUIStatus::ZInit(int fightNum, FightHH* fightCS, bool isPlayerSide) {
    FightCS = engine::Ref<FightHH>(fightCS);
    FightNum = fightNum;
    // Dropped before the lookup, so a number that finds nobody leaves the box unbound rather than
    // tied to the previous fighter.
    ZRenD.reset();
    if (fightCS) {
        auto* ob = (isPlayerSide ? fightCS->PRenDic : fightCS->DRenDic).Find(fightNum);
        if (ob && ob->get()) ZRenD = engine::Ref<ZRen>(ob->get()->GetComponent<ZRen>());
    }
    if (auto* t = Name.get()) t->text = ZRenD && ZRenD->Ren ? ZRenD->Ren->Name : std::string();
    if (auto* b = BianXingdong.get()) b->SetActive(false);
    if (auto* b = BianRed.get()) b->SetActive(false);
    RefreshSlider();
    if (auto* img = ZhaoshiIMG.get()) img->setShown(false);
    // the style's name belongs to the mark: a hidden mark shows no name either
    if (auto* t = TZhaoshi.get()) t->text.clear();
}

void OneUIStatus::RefreshAll() {
    RefreshSlider();
    RefreshZhaoshi();
}

void OneUIStatus::ShowXingdong(bool isShow) {
    if (auto* b = BianXingdong.get()) b->SetActive(isShow);
}

void OneUIStatus::ShowXuan(bool isShow) {
    if (auto* b = BianRed.get()) b->SetActive(isShow);
}

void OneUIStatus::BtnMe() {
    engine::Sound::Play("Button2", engine::Sound::kUI);
    if (FightHH* f = FightCS.get()) f->JieshouPlayerXuanze(FightNum);
}

void OneUIStatus::RefreshSlider() {
    ZRen* z = ZRenD.get();
    if (!z || !z->Ren) return;
    const DRen& r = *z->Ren;
    if (auto* s = HPSlider.get()) {
        s->setMaxValue(static_cast<float>(r.HPUP));
        s->SetValueWithoutNotify(static_cast<float>(r.HP));
    }
    if (auto* s = MPSlider.get()) {
        s->setMaxValue(static_cast<float>(r.NeiliUP));
        s->SetValueWithoutNotify(static_cast<float>(r.Neili));
    }
    if (auto* t = THp.get()) t->text = std::to_string(r.HP) + "/" + std::to_string(r.HPUP);
    if (auto* t = TMp.get()) t->text = std::to_string(r.Neili) + "/" + std::to_string(r.NeiliUP);
}

void OneUIStatus::RefreshZhaoshi() {
    ZRen* z = ZRenD.get();
    if (!z) return;
    ZFun& zf = ZFun::GO();
    zf.ClearZiOB(BaguaParent.get());
    // Sorted ahead of the template check: the fighter's store is reordered even when this box has
    // no parent or template for the rows.
    FightHH::PaixuZhaoshiDic(z->ZhaoshiDic);
    engine::GameObject* parent = BaguaParent.get();
    engine::GameObject* tmpl = OneBagua.get();
    if (!parent || !tmpl) return;
    int n = 0;
    for (auto& [zs, amount] : z->ZhaoshiDic) {
        // The three drawn rows see n as 0, 1 and 2; a fourth entry sees 3 and ends the loop.
        if (n++ >= 3) break;
        engine::GameObject* row = engine::GameObject::Instantiate(tmpl, parent);
        row->SetActive(true);
        auto texts = row->GetComponentsInChildren<engine::UiText>(true);
        if (texts.size() >= 1) texts[0]->text = zf.GetZhaoshiName(zs);
        if (texts.size() >= 2) texts[1]->text = std::to_string(amount);
    }
}

void OneUIStatus::RefreshZhaoshi(bool isOpen, ZEZhaoshi zhaoshi) {
    engine::UiImage* img = ZhaoshiIMG.get();
    if (!isOpen) {
        if (img) img->setShown(false);
        if (auto* t = TZhaoshi.get()) t->text.clear();
        return;
    }
    if (img) {
        img->setShown(true);
        img->color = ZFun::GO().GetZhaoshiColor(zhaoshi);
    }
    if (auto* t = TZhaoshi.get()) t->text = ZFun::GO().GetZhaoshiName(zhaoshi);
}

engine::GameObject* OneUIStatus::makeLabel(ZEJueBuff buff) {
    ZFun& zf = ZFun::GO();
    // The kind of state picks the template, so a box given only one of the two shows only that
    // kind; the callers take the null result as no label.
    engine::GameObject* tmpl = zf.IsDebuff(buff) ? OneBuffYin.get() : OneBuffYang.get();
    engine::GameObject* parent = BuffParent.get();
    if (!tmpl || !parent) return nullptr;
    engine::GameObject* label = engine::GameObject::Instantiate(tmpl, parent);
    label->SetActive(true);
    if (engine::GameObject* first = label->child(0))
        if (auto* t = first->GetComponent<engine::UiText>()) t->text = zf.GetJueBuffName(buff);
    return label;
}

void OneUIStatus::RefreshStatusBuff() {
    ZFun::GO().ClearZiOB(BuffParent.get());
    // The map restarts together with the labels. A key left behind would make AddStatusBuff refuse
    // that state and would still count towards the cap.
    HaveBuffDic.Clear();
    ZRen* z = ZRenD.get();
    if (!z) return;
    for (auto& [buff, turns] : z->BuffDic) {
        // Counts labels made, not states read: a state without a template uses up none of the six
        // places.
        if (HaveBuffDic.Count() >= kBuffMax) break;
        if (engine::GameObject* label = makeLabel(buff))
            HaveBuffDic.Set(buff, engine::Ref<engine::GameObject>(label));
    }
}

void OneUIStatus::AddStatusBuff(ZEJueBuff buff) {
    // A state turned away by a full box is not remembered. Once a place is free, it can show only
    // through another call here or a full RefreshStatusBuff.
    if (HaveBuffDic.Count() >= kBuffMax || HaveBuffDic.ContainsKey(buff)) return;
    if (engine::GameObject* label = makeLabel(buff))
        HaveBuffDic.Set(buff, engine::Ref<engine::GameObject>(label));
}

void OneUIStatus::DelStatusBuff(ZEJueBuff buff) {
    auto* label = HaveBuffDic.Find(buff);
    if (!label) return;
    // The pointer from Find leads into the map's own entry, so the object is destroyed before
    // Remove drops that entry.
    engine::GameObject::Destroy(label->get());
    HaveBuffDic.Remove(buff);
}
