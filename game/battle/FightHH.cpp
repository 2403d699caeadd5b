#include "battle/FightHH.h"

#include "data/LinS.h"
#include "engine/SceneManager.h"
#include "engine/Services.h"
#include "scenes/SceneMangerFun.h"

void FightHH::Awake() {
    if (SceneMangerFun* smf = SceneMangerFun::Find()) smf->FightHH = engine::Ref<IFightHH>(this);
    engine::Services::Set<IFightHH>(this);
}

void FightHH::OnDestroy() { engine::Services::Clear<IFightHH>(this); }

void FightHH::Register() {
    engine::SceneManager::Register(LinS::DD().FightSceneZKey, [](engine::Scene&) {
        engine::GameObject* ob = engine::GameObject::Create("FightHH");
        ob->AddComponent<FightHH>();
    });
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
