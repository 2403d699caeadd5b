#include "ui/world/OnDuihua.h"

#include "data/CunD.h"
#include "engine/Sound.h"
#include "engine/Tween.h"
#include "engine/Ui.h"
#include "scenes/SceneMangerFun.h"
#include "world/ShijianManger.h"

void OnDuihua::Awake() {
    auto child = [&](const char* name) {
        engine::GameObject* ob = gameObject()->FindChild(name);
        if (!ob) ob = engine::GameObject::Create(name, gameObject());
        return ob;
    };
    engine::GameObject* n = child("Name");
    if (!n->GetComponent<engine::UiText>()) n->AddComponent<engine::UiText>();
    engine::GameObject* t = child("Text");
    if (!t->GetComponent<engine::UiText>()) t->AddComponent<engine::UiText>();
    engine::GameObject* next = child("BtnNext");
    if (!next->GetComponent<engine::UiButton>()) {
        engine::Ref<OnDuihua> self(this);
        next->AddComponent<engine::UiButton>()->onClick.AddListener([self] {
            if (self) self->BtnNext();
        });
    }
    nameOb_ = engine::Ref<engine::GameObject>(n);
    textOb_ = engine::Ref<engine::GameObject>(t);
    xuanzeParent_ = engine::Ref<engine::GameObject>(child("XuanzeParent"));
    if (auto* smf = SceneMangerFun::Find()) smf->Duihua = engine::Ref<OnDuihua>(this);
}

void OnDuihua::ShowDuihua(ZEDuihuaType kind, int renZid, const std::string& text,
                          const std::vector<std::string>* options) {
    Kind = kind;
    RenZid = renZid;
    Text = text;
    RenName.clear();
    if (kind == ZEDuihuaType::Npc || kind == ZEDuihuaType::Player) {
        const Sp<DRen>* r = CunD::RenDic.Find(renZid);
        RenName = r ? (*r)->Name : "某某";
    }
    if (nameOb_) nameOb_->GetComponent<engine::UiText>()->text = RenName;
    if (textOb_) textOb_->GetComponent<engine::UiText>()->text = text;
    Options.clear();
    if (xuanzeParent_)
        for (auto& ch : std::vector<std::shared_ptr<engine::GameObject>>(xuanzeParent_->children()))
            engine::GameObject::Destroy(ch.get());
    if (options)
        for (size_t i = 0; i < options->size(); ++i) {
            const std::string& o = (*options)[i];
            Options.push_back(o);
            if (o.empty() || !xuanzeParent_) continue;
            engine::GameObject* row =
                engine::GameObject::Create("OneXuanze" + std::to_string(i), xuanzeParent_.get());
            auto* btn = row->AddComponent<OneXuanzeBtn>();
            btn->MeID = static_cast<int>(i);
            engine::GameObject::Create("Text", row)->AddComponent<engine::UiText>()->text = o;
            engine::Ref<OneXuanzeBtn> ref(btn);
            row->AddComponent<engine::UiButton>()->onClick.AddListener([ref] {
                if (ref) ref->BtnMe();
            });
        }
    IsInXuanze = false;
    for (const std::string& o : Options)
        if (!o.empty()) IsInXuanze = true;
    if (xuanzeParent_) xuanzeParent_->SetActive(IsInXuanze);
}

void OnDuihua::BtnNext() {
    engine::Sound::Play("Button1", "UI");
    if (IsInXuanze) return;
    if (auto* smf = SceneMangerFun::Find(); smf && smf->ShijianManger)
        smf->ShijianManger->JieshouDuihuaNext();
}

void OneXuanzeBtn::BtnMe() {
    engine::Sound::Play("Button1", "UI");
    auto* smf = SceneMangerFun::Find();
    if (!smf) return;
    if (smf->ShijianManger) smf->ShijianManger->JieshouDuihuaXuan(MeID);
    smf->CloseDuihua();
}

void OneZhuxianText::ZInit(const std::string& text) {
    Text = text;
    engine::GameObject* ob = gameObject();
    auto* label = ob->GetComponent<engine::UiText>();
    if (!label) label = ob->AddComponent<engine::UiText>();
    label->text = text;
    auto* group = ob->GetComponent<engine::UiGroup>();
    if (!group) group = ob->AddComponent<engine::UiGroup>();
    group->alpha = 0;
    engine::Ref<engine::UiGroup> g(group);
    engine::Tweens::To<float>(
        engine::TweenTarget(ob), [g] { return g ? g->alpha : 1.0f; },
        [g](float a) {
            if (g) g->alpha = a;
        },
        1.0f, 2.5f);
}
