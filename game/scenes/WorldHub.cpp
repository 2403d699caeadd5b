/*
 * Builds the hub's object tree in one call and returns the hub component, with the calendar, the
 * AI manager, the HUD and the panels attached. The order matters: the SceneMangerFun component
 * comes first because Xuanfu looks it up when it wakes. Panels that start closed are given their
 * component while active and hidden afterwards.
 */
#include "scenes/WorldHub.h"

#include "competitions/UILeitai2.h"
#include "competitions/UITianti.h"
#include "engine/Ui.h"
#include "online/NetManager.h"
#include "scenes/SceneMangerFun.h"
#include "scenes/Xuanfu.h"
#include "ui/character/EUIRen.h"
#include "ui/character/UIJinengList.h"
#include "ui/world/NpcTishi.h"
#include "ui/world/OnDuihua.h"
#include "ui/world/UIMenpaiList.h"
#include "ui/world/UISettings.h"
#include "ui/world/UITaskP.h"
#include "ui/world/YanshiCS.h"
#include "world/AiManager.h"
#include "world/OnJieguo.h"
#include "world/ShijianManger.h"

namespace worldhub {

SceneMangerFun* Build() {
    engine::GameObject* hub = engine::GameObject::Create(SceneMangerFun::kObjectName);
    // the hub's tree is a screen: its panels are drawn by the window and read by the headless driver
    hub->AddComponent<engine::UiCanvas>()->sortOrder = 10;
    auto* smf = hub->AddComponent<SceneMangerFun>();
    hub->AddComponent<ShijianManger>();
    hub->AddComponent<AiManager>();
    engine::GameObject* xuanfuOb = engine::GameObject::Create("Xuanfu", hub);
    auto* xuanfu = xuanfuOb->AddComponent<Xuanfu>();
    // HUD panels: each wakes once (and registers) while shown, then waits hidden
    auto hudPanel = [&](const char* name, auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        engine::GameObject* ob = engine::GameObject::Create(name, xuanfuOb);
        ob->AddComponent<T>();
        ob->SetActive(false);
        return engine::Ref<engine::GameObject>(ob);
    };
    // The null pointer just carries the panel type into the lambda, which reads T from it and does
    // not dereference it. The returned Ref gives Xuanfu its handle to the hidden panel.
    xuanfu->UIJinengListOB = hudPanel("UIJinengList", static_cast<UIJinengList*>(nullptr));
    xuanfu->UILeitaiOB = hudPanel("UILeitai2", static_cast<UILeitai2*>(nullptr));
    // The returned Refs are dropped for these three, so this function does not link them to a
    // field of Xuanfu.
    hudPanel("UIMenpaiList", static_cast<UIMenpaiList*>(nullptr));
    hudPanel("UITianti", static_cast<UITianti*>(nullptr));
    hudPanel("UITaskP", static_cast<UITaskP*>(nullptr));
    engine::GameObject::Create("EUIRen", hub)->AddComponent<EUIRen>();
    engine::GameObject::Create("NetManager", hub)->AddComponent<NetManager>();
    engine::GameObject::Create("NpcTishi", hub)->AddComponent<NpcTishi>();
    engine::GameObject::Create("YanshiCS", hub)->AddComponent<YanshiCS>();
    engine::GameObject* duihua = engine::GameObject::Create("Duihua", hub);
    duihua->AddComponent<OnDuihua>();
    // Hidden after the component is attached, in the same order as the HUD panels; the settings
    // and Jieguo objects below follow it too.
    duihua->SetActive(false);
    engine::GameObject* settings = engine::GameObject::Create("UISettings", hub);
    settings->AddComponent<UISettings>();
    settings->SetActive(false);
    smf->UISettingsOB = engine::Ref<engine::GameObject>(settings);
    engine::GameObject* jieguo = engine::GameObject::Create("Jieguo", hub);
    jieguo->AddComponent<OnJieguo>();
    jieguo->SetActive(false);
    return smf;
}

}  // namespace worldhub
