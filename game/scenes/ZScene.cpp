#include "scenes/ZScene.h"

#include "data/LinS.h"
#include "scenes/SceneMangerFun.h"

void ZScene::Awake() {
    if (auto* smf = SceneMangerFun::Find()) smf->ZScene = engine::Ref<ZScene>(this);
}

void ZScene::OnDestroy() {
    if (auto* smf = SceneMangerFun::Find(); smf && smf->ZScene.get() == this) smf->ZScene.reset();
}

void ZScene::AddZSceneTime(bool isTwo) {
    ZSceneTime += isTwo ? 2 : 1;
    if (ZSceneTime > 1) {
        ZSceneTime = 0;
        IsQiangReNpc = true;
        ReBuzhi();
    }
}

void ZScene::ReBuzhi() {
    ++ReBuzhiCount;
    LinS& dd = LinS::DD();
    for (auto& [id, obs] : dd.ShijianNPCOBDic)
        for (auto& ob : obs)
            if (ob) engine::GameObject::Destroy(ob.get());
    dd.ShijianNPCOBDic.Clear();
    IsQiangReNpc = false;
}

void ZScene::AddCfOB(int renZid, engine::GameObject* ob) {
    auto& dic = LinS::DD().ShijianCFOBDic;
    if (!dic.ContainsKey(renZid)) dic.Set(renZid, engine::Ref<engine::GameObject>(ob));
}
