#include "scenes/WorldHub.h"

#include "competitions/UITianti.h"
#include "online/NetManager.h"
#include "scenes/SceneMangerFun.h"
#include "scenes/Xuanfu.h"
#include "ui/character/EUIRen.h"
#include "ui/world/NpcTishi.h"
#include "ui/world/OnDuihua.h"
#include "ui/world/UITaskP.h"
#include "ui/world/YanshiCS.h"
#include "world/AiManager.h"
#include "world/OnJieguo.h"
#include "world/ShijianManger.h"

namespace worldhub {

SceneMangerFun* Build() {
    engine::GameObject* hub = engine::GameObject::Create(SceneMangerFun::kObjectName);
    auto* smf = hub->AddComponent<SceneMangerFun>();
    hub->AddComponent<ShijianManger>();
    hub->AddComponent<AiManager>();
    engine::GameObject::Create("Xuanfu", hub)->AddComponent<Xuanfu>();
    engine::GameObject::Create("EUIRen", hub)->AddComponent<EUIRen>();
    engine::GameObject::Create("UITianti", hub)->AddComponent<UITianti>();
    engine::GameObject::Create("NetManager", hub)->AddComponent<NetManager>();
    engine::GameObject::Create("NpcTishi", hub)->AddComponent<NpcTishi>();
    engine::GameObject::Create("YanshiCS", hub)->AddComponent<YanshiCS>();
    engine::GameObject::Create("UITaskP", hub)->AddComponent<UITaskP>();
    engine::GameObject* duihua = engine::GameObject::Create("Duihua", hub);
    duihua->AddComponent<OnDuihua>();
    duihua->SetActive(false);
    engine::GameObject* jieguo = engine::GameObject::Create("Jieguo", hub);
    jieguo->AddComponent<OnJieguo>();
    jieguo->SetActive(false);
    return smf;
}

}  // namespace worldhub
