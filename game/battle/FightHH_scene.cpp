// The objects of the battle scene: five places a side with their model spots, the spots in
// front of them where an attacker stands, the dodge spots, the spots the defeated fly to, a
// status box per place, the gauge parents and templates, the backdrops, the phase markers, the
// command panel with its button parents and the automatic-battle toggles. The player's side
// stands at the left, the enemies at the right.
#include <string>

#include "battle/FightHH.h"
#include "battle/OneJiqiSlider.h"
#include "battle/OneUIStatus.h"
#include "engine/Ui.h"

namespace {

using engine::GameObject;
using engine::Ref;

GameObject* Spot(const std::string& name, GameObject* parent, engine::Vec3 at) {
    GameObject* ob = GameObject::Create(name, parent);
    ob->localPosition = at;
    return ob;
}

engine::UiText* Text(const char* name, GameObject* parent) {
    return GameObject::Create(name, parent)->AddComponent<engine::UiText>();
}

/// A status box with its bars, texts and templates.
GameObject* StatusBox(const std::string& name, GameObject* parent) {
    GameObject* ob = GameObject::Create(name, parent);
    OneUIStatus* box = ob->AddComponent<OneUIStatus>();
    box->Name = Ref<engine::UiText>(Text("Name", ob));
    box->THp = Ref<engine::UiText>(Text("THp", ob));
    box->TMp = Ref<engine::UiText>(Text("TMp", ob));
    box->TZhaoshi = Ref<engine::UiText>(Text("TZhaoshi", ob));
    box->HPSlider = Ref<engine::UiSlider>(GameObject::Create("HP", ob)->AddComponent<engine::UiSlider>());
    box->MPSlider = Ref<engine::UiSlider>(GameObject::Create("MP", ob)->AddComponent<engine::UiSlider>());
    box->ZhaoshiIMG =
        Ref<engine::UiImage>(GameObject::Create("Zhaoshi", ob)->AddComponent<engine::UiImage>());
    box->BaguaParent = Ref<GameObject>(GameObject::Create("Bagua", ob));
    GameObject* row = GameObject::Create("OneBagua", ob);
    Text("Name", row);
    Text("Zhi", row);
    row->SetActive(false);
    box->OneBagua = Ref<GameObject>(row);
    box->BuffParent = Ref<GameObject>(GameObject::Create("Buff", ob));
    for (auto* slot : {&box->OneBuffYang, &box->OneBuffYin}) {
        GameObject* label = GameObject::Create(slot == &box->OneBuffYang ? "Yang" : "Yin", ob);
        Text("T", label);
        label->SetActive(false);
        *slot = Ref<GameObject>(label);
    }
    box->BianXingdong = Ref<GameObject>(GameObject::Create("BianXingdong", ob));
    box->BianRed = Ref<GameObject>(GameObject::Create("BianRed", ob));
    ob->SetActive(false);
    return ob;
}

GameObject* GaugeTemplate(const char* name, GameObject* parent) {
    GameObject* ob = GameObject::Create(name, parent);
    auto* g = ob->AddComponent<OneJiqiSlider>();
    auto* bar = GameObject::Create("Slider", ob)->AddComponent<engine::UiSlider>();
    bar->interactable = false;
    bar->setMaxValue(OneJiqiSlider::kFull);
    g->MeSlider = Ref<engine::UiSlider>(bar);
    g->TName = Ref<engine::UiText>(Text("TName", ob));
    ob->SetActive(false);
    return ob;
}

}  // namespace

void FightHH::BuildScene() {
    GameObject* root = gameObject();
    GameObject* field = GameObject::Create("Field", root);
    for (int side = 0; side < 2; ++side) {
        const bool p = side == 0;
        const float dir = p ? -1.0f : 1.0f;  // the player's side at the left
        auto& places = p ? PJueseParentList : DJueseParentList;
        auto& fronts = p ? PDuiParentList : DDuiParentList;
        places.clear();
        fronts.clear();
        for (int i = 0; i < kSideMax; ++i) {
            // two rows: places 0, 2, 4 in front, 1 and 3 behind
            const float x = dir * (i % 2 == 0 ? 3.0f : 5.0f);
            const float z = static_cast<float>(i - 2) * 1.6f;
            std::string n = std::to_string(i);
            places.emplace_back(Spot((p ? "PJuese" : "DJuese") + n, field, {x, 0, z}));
            // an attacker stands a step in front of the place, facing it
            fronts.emplace_back(Spot((p ? "PDui" : "DDui") + n, field, {x - dir * 1.2f, 0, z}));
        }
        (p ? PDuoParent : DDuoParent) = Ref<GameObject>(Spot(p ? "PDuo" : "DDuo", field, {dir * 4, 0, -5}));
        (p ? DieToMubiaoP : DieToMubiaoD) =
            Ref<GameObject>(Spot(p ? "DieToMubiaoP" : "DieToMubiaoD", field, {dir * 14, 6, 0}));
    }
    OCamMB = Ref<GameObject>(Spot("OCamMB", field, {0, 0, 0}));
    VCM = Ref<GameObject>(GameObject::Create("VCM", root));

    GameObject* ui = GameObject::Create("FightUI", root);
    for (int side = 0; side < 2; ++side) {
        const bool p = side == 0;
        GameObject* col = GameObject::Create(p ? "PStatus" : "DStatus", ui);
        auto& list = p ? PStatusList : DStatusList;
        list.clear();
        for (int i = 0; i < kSideMax; ++i)
            list.emplace_back(StatusBox((p ? "PStatus" : "DStatus") + std::to_string(i), col));
    }
    PJiqiParent = Ref<GameObject>(GameObject::Create("PJiqi", ui));
    DJiqiParent = Ref<GameObject>(GameObject::Create("DJiqi", ui));
    OnePJiqiSlider = Ref<GameObject>(GaugeTemplate("OnePJiqiSlider", ui));
    OneDJiqiSlider = Ref<GameObject>(GaugeTemplate("OneDJiqiSlider", ui));
    TPZhuwei = Ref<engine::UiText>(Text("TPZhuwei", ui));
    TDZhuwei = Ref<engine::UiText>(Text("TDZhuwei", ui));
    IsZhenOB = Ref<GameObject>(GameObject::Create("IsZhenOB", ui));
    IsQishiOB = Ref<GameObject>(GameObject::Create("IsQishiOB", ui));
    IsGongOB = Ref<GameObject>(GameObject::Create("IsGongOB", ui));
    HuanjingList.clear();
    for (const char* n : {"HuanjingXuan", "HuanjingYewai"})
        HuanjingList.emplace_back(GameObject::Create(n, root));
    FirstJiaoxueL.clear();
    for (int i = 0; i < 4; ++i)
        FirstJiaoxueL.emplace_back(GameObject::Create("Jiaoxue" + std::to_string(i), ui));

    GameObject* panel = GameObject::Create("PlayerUIOB", ui);
    PlayerUIOB = Ref<GameObject>(panel);
    PlayerAIOB = Ref<GameObject>(GameObject::Create("PlayerAIOB", ui));
    JinengParent = Ref<GameObject>(GameObject::Create("JinengParent", panel));
    QishiParent = Ref<GameObject>(GameObject::Create("QishiParent", panel));
    for (auto* tmpl : {&OneFJineng, &OneFQishi}) {
        GameObject* b = GameObject::Create(tmpl == &OneFJineng ? "OneFJineng" : "OneFQishi", panel);
        b->AddComponent<engine::UiButton>();
        Text("TName", b);
        Text("TNum", b);
        b->SetActive(false);
        *tmpl = Ref<GameObject>(b);
    }
    auto button = [&](const char* name, void (FightHH::*fn)()) {
        auto* b = GameObject::Create(name, panel)->AddComponent<engine::UiButton>();
        b->onClick.AddListener([this, fn] { (this->*fn)(); });
    };
    button("BtnPlayerPutong", &FightHH::BtnPlayerPutong);
    button("BtnPlayerYiliao", &FightHH::BtnPlayerYiliao);
    button("BtnPlayerXuli", &FightHH::BtnPlayerXuli);
    button("BtnTiaoguoQishi", &FightHH::BtnTiaoguoQishi);
    // surrender is accepted at any moment, so it stands outside the command panel
    auto* tx = GameObject::Create("BtnTouxiang", ui)->AddComponent<engine::UiButton>();
    tx->onClick.AddListener([this] { BtnTouxiang(); });
    GameObject* ai = GameObject::Create("PAiL", ui);
    auto* group = ai->AddComponent<engine::UiToggleGroup>();
    PAiL.clear();
    for (int i = 0; i < 4; ++i) {
        auto* t = GameObject::Create("PAi" + std::to_string(i), ai)->AddComponent<engine::UiToggle>();
        t->setGroup(group);
        t->onValueChanged.AddListener([this](bool on) { ChangePAiToggle(on); });
        PAiL.emplace_back(t);
    }
}
