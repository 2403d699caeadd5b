/*
 * Fills a fighter's action gauge over time and tells the controller when it is full. IsOK then
 * stops the filling until ReStart begins the next round.
 */
#include "battle/OneJiqiSlider.h"

#include <algorithm>

#include "battle/FightHH.h"
#include "battle/FightJisuan.h"
#include "data/CunD.h"
#include "data/LinS.h"
#include "engine/Time.h"

void OneJiqiSlider::ZInit(FightHH* fightCS, int fightNum) {
    FightCS = engine::Ref<FightHH>(fightCS);
    MeFightNum = fightNum;
    Refresh();
    if (auto* t = TName.get()) {
        ZRen* z = fightCS ? fightCS->GetZRenFromId(fightNum) : nullptr;
        t->text = z && z->Ren ? z->Ren->Name : std::string();
    }
    if (auto* s = MeSlider.get()) {
        s->setMaxValue(kFull);
        s->SetValueWithoutNotify(Value);
    }
    IsOK = false;
}

// Keeps the previous speed if the fighter cannot be found. On the true ladder, a player speed of
// 95 gives 66.5, cut to 66, as the enemy's minimum.
void OneJiqiSlider::Refresh() {
    FightHH* f = FightCS.get();
    ZRen* z = f ? f->GetZRenFromId(MeFightNum) : nullptr;
    if (!z || !z->Ren) return;
    const DRen& r = *z->Ren;
    JiqiSudu = r.Jiqi;
    // a true-ladder opponent is never much slower than the player
    if (LinS::DD().IsZhenTianti && !r.IsPlayer && !r.IsPSide)
        if (const Sp<DRen>* p = CunD::RenDic.Find(0); p && *p)
            JiqiSudu = std::max(r.Jiqi, fightjs::Trunc(static_cast<float>((*p)->Jiqi) * 0.7f));
}

void OneJiqiSlider::ReStart(bool isKuai, bool isHaveLianji) {
    Refresh();
    // The two head starts add up, so having both starts the gauge at 500.
    Value = (isKuai ? 200.0f : 0.0f) + (isHaveLianji ? 300.0f : 0.0f);
    if (auto* s = MeSlider.get()) s->SetValueWithoutNotify(Value);
    IsOK = false;
}

void OneJiqiSlider::Update() { Fill(engine::Time::deltaTime()); }

void OneJiqiSlider::Fill(float dt) {
    if (IsOK) return;
    FightHH* f = FightCS.get();
    if (!f || !f->IsJiqiRun) return;
    Value += dt * static_cast<float>(JiqiSudu) * JiqiF;
    if (auto* s = MeSlider.get()) s->SetValueWithoutNotify(std::min(Value, kFull));
    if (Value >= kFull) {
        // Set before the call, so that a ReStart made inside the handler is not undone afterwards.
        IsOK = true;
        f->JieshouJiqiOK(MeFightNum);
    }
}
