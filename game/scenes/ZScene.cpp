#include "scenes/ZScene.h"

#include "data/CunD.h"
#include "data/LinS.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "persons/ZRen.h"
#include "scenes/SceneMangerFun.h"
#include "scenes/Xuanfu.h"
#include "world/ShijianManger.h"

void ZScene::Awake() {
    LinS& dd = LinS::DD();
    SMF = SceneMangerFun::Find();
    if (SMF) {
        SMF->ZScene = engine::Ref<IZScene>(this);
        SMF->FightFirstSceneClose = FightSceneClose;
        SMF->FightFirstSceneOpen = FightSceneOpen;
        if (SMF->Xuanfu) SMF->Xuanfu->MainSetOpen(true);
    }
    // the player's actor, at the spawn point or where he left this scene
    const Sp<DRen>* p = CunD::Player();
    engine::GameObject* spawn = ChushiDian ? ChushiDian.get() : gameObject();
    if (p && *p) {
        if (ZRen* actor = ZRen::CreateTemplate((*p)->IsMan, spawn)) {
            actor->gameObject()->localPosition = {};
            actor->gameObject()->localRotationY = 0;
            actor->ZInit();
            POB = actor->gameObject();
            if (!dd.LastSceneS.empty() && dd.LastSceneS == SceneName && !(dd.LastSceneV3 == engine::Vec3{}))
                POB->setPosition(dd.LastSceneV3);
            if (SMF) SMF->PRen = POB;
        }
    } else {
        engine::Log::Warn("ZScene {}: no player record, so no player actor", SceneName);
    }
    dd.LastSceneS = SceneName;
    CunD::LastScene = SceneName;
    engine::Prefs::SetString("LastScene", SceneName);
    engine::Prefs::Flush();
    dd.IsOnDaditu = false;
    dd.ReJL();
    // laying out the scene's persons arrives with the scene descriptions
}

const char* ZScene::FightHJSOf(ZESceneType type) {
    switch (type) {
        case ZESceneType::Yequ:
        case ZESceneType::Dukou:
        case ZESceneType::Migong:
            return "Yewai";
        case ZESceneType::Cheng:
        case ZESceneType::Zhen:
            return "Cheng";
        case ZESceneType::Menpai:
            return "Menpai";
        default:
            return "Xuan";
    }
}

void ZScene::Start() {
    LinS& dd = LinS::DD();
    if (SMF) SMF->StartBGXunhuan(false);
    const Sp<DRen>* p = CunD::Player();
    // a place that is no sect's seat is nobody's home, also not a sect-less player's
    dd.IsInMyMenpai = p && *p && Menpai != ZEMenpai::None && (*p)->Menpai == Menpai;
    dd.FightHJS = FightHJSOf(SceneType);
    if (SMF) {
        SMF->ReDuiwu();
        if (SMF->Xuanfu) SMF->Xuanfu->ReAndShowXuanfu();
    }
    if (POB)
        if (auto* z = POB->GetComponent<ZRen>()) z->JSMoveSpeed();
    if (dd.IsJustXYX) {
        dd.IsJustXYX = false;
        if (SMF && SMF->ShijianManger) SMF->ShijianManger->XYXHou();
    }
    if (SMF && SMF->Xuanfu) SMF->Xuanfu->ClearJiaohu();
}

void ZScene::OnDestroy() {
    if (auto* smf = SceneMangerFun::Find(); smf && smf->ZScene.get() == this) smf->ZScene.reset();
}

void ZScene::JiluPlayerWeizhi() { LinS::DD().LastSceneV3 = POB ? POB->position() : engine::Vec3{}; }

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
        for (auto it = obs.rbegin(); it != obs.rend(); ++it)
            if (*it) engine::GameObject::Destroy(it->get());
    dd.ShijianNPCOBDic.Clear();
    // the persons placed with an event of their own go too; fixed persons are in neither map
    for (auto& [id, ob] : dd.ShijianCFOBDic)
        if (ob) engine::GameObject::Destroy(ob.get());
    dd.ShijianCFOBDic.Clear();
    IsQiangReNpc = false;
}

void ZScene::AddCfOB(int renZid, engine::GameObject* ob) {
    auto& dic = LinS::DD().ShijianCFOBDic;
    if (!dic.ContainsKey(renZid)) dic.Set(renZid, engine::Ref<engine::GameObject>(ob));
}
