#include "battle/FightHH.h"

#include "scenes/SceneMangerFun.h"

void FightHH::Awake() {
    if (SceneMangerFun* smf = SceneMangerFun::Find()) smf->FightHH = engine::Ref<FightHH>(this);
}

void FightHH::JieshouGJPutong() {
    ++GJPutongCount;
    if (OnGJPutong) OnGJPutong();
}

void FightHH::JieshouDongzuoOver() {
    ++DongzuoOverCount;
    if (OnDongzuoOver) OnDongzuoOver();
}

void FightHH::GaiHudT(int num) {
    if (num >= 1 && num <= 3) HudTNum = num;
}
