/*
 * Exchanges sect contribution for skill manuals. Awake builds the panel and a hidden row template;
 * ZInit copies that template once for each skill on offer, and OneSkillGet::ZInit fills the copy
 * and fixes its price. A buy click runs through OneSkillGet::BtnBuy, which can refuse with a
 * message, to JieshouBuyJineng, which hands over the manual and takes the price. The balance is
 * CunD::PMengong, kept outside the panel, so ReMengong has to follow a change for the panel to
 * show it.
 */
#include "ui/character/UIJinengList.h"

#include <algorithm>

#include "data/CunD.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Sound.h"
#include "engine/Ui.h"
#include "scenes/SceneMangerFun.h"
#include "ui/character/EUIRen.h"

namespace ui = engine::ui;
using engine::ui::Place;

void UIJinengList::Awake() {
    engine::GameObject* p = gameObject();
    if (!p->GetComponent<engine::UiRect>())
        p->AddComponent<engine::UiRect>()->Place({0.5f, 0.5f}, {}, {1200, 860});
    // the card's colour on the panel itself: a child filling it would lie under every control
    if (!p->GetComponent<engine::UiImage>())
        p->AddComponent<engine::UiImage>()->color = engine::Color::Rgb255(44, 38, 32);
    ui::Text("TTitle", p, Place::At({0.5f, 1}, {0, -40}, {600, 56}), "门派武学", 40,
             engine::TextAlign::MiddleCenter);
    TMengong = engine::Ref<engine::GameObject>(
        ui::Text("TMengong", p, Place::At({0, 1}, {260, -40}, {400, 48}), "", 30)->gameObject());
    engine::Ref<UIJinengList> self(this);
    ui::Button("BtnClose", p, Place::At({1, 1}, {-70, -40}, {100, 56}), "关闭")->onClick.AddListener([self] {
        if (self) self->BtnClose();
    });
    auto* sv = ui::ScrollView("List", p, Place::At({0.5f, 0.5f}, {0, -40}, {1120, 700}));
    ListParent = sv->content;

    // the row template, kept hidden beside the rows
    auto* tmpl = ui::Node("OneJinengGet", p, Place::At({0.5f, 0.5f}, {}, {1100, 72}));
    // The rows are made from this template, so the component and the child names set here must
    // match what OneSkillGet::ZInit looks up.
    tmpl->AddComponent<OneSkillGet>();
    ui::Image("ImgKuang", tmpl, Place::Fill(), engine::Color::White())->color.a = 0.15f;
    ui::Text("TName", tmpl, Place::At({0, 0.5f}, {170, 0}, {320, 60}), "");
    ui::Text("TType", tmpl, Place::At({0, 0.5f}, {440, 0}, {160, 60}), "");
    ui::Text("TNum", tmpl, Place::At({0, 0.5f}, {620, 0}, {160, 60}), "");
    ui::Button("BtnShow", tmpl, Place::At({1, 0.5f}, {-250, 0}, {140, 56}), "查看");
    ui::Button("BtnBuy", tmpl, Place::At({1, 0.5f}, {-90, 0}, {140, 56}), "换取");
    tmpl->SetActive(false);
    OneJinengGet = engine::Ref<engine::GameObject>(tmpl);
}

void UIJinengList::ZInit(const std::vector<Sp<DJineng>>& jl) {
    MeList = jl;
    if (ListParent) {
        // The old rows go at once, before new ones are added, so a second call replaces the offer
        // instead of lengthening it. Null entries stay in MeList but get no row.
        ui::ClearChildrenNow(ListParent.get());
        for (const auto& jn : MeList) {
            if (!jn) continue;
            engine::GameObject* row = ui::Row(OneJinengGet.get(), ListParent.get());
            row->GetComponent<OneSkillGet>()->ZInit(jn, *this);
        }
    }
    ReMengong();
}

void UIJinengList::ReMengong() {
    if (TMengong) TMengong->GetComponent<engine::UiText>()->text = "门贡：" + std::to_string(CunD::PMengong);
}

// When this panel is in front of the HUD's stack, the stack has to close it; otherwise it just
// hides itself.
void UIJinengList::BtnClose() {
    engine::Sound::Play("Button1", "UI");
    if (SceneMangerFun* hub = SceneMangerFun::Find();
        hub && hub->Xuanfu && hub->Xuanfu->IsXFQian(gameObject()))
        hub->Xuanfu->CloseXFZhe();
    else
        gameObject()->SetActive(false);
}

void UIJinengList::JieshouJineng(const Sp<DJineng>& jn) { NowShowJN = jn; }

// Nothing is paid until the manual is in the bag: the earlier returns leave the contribution
// untouched. With 500 held and a price of 300, 200 remain; a price equal to the balance is allowed
// and leaves 0.
void UIJinengList::JieshouBuyJineng(const Sp<DJineng>& jn, int value) {
    if (!jn || CunD::PMengong < value) return;
    SceneMangerFun* smf = SceneMangerFun::Find();
    if (!smf) return;
    Sp<DMiji> miji = ZFun::GO().SCMiji(jn->Zid);
    if (!miji) {
        engine::Log::Error("UIJinengList: no manual for skill {}; nothing exchanged", jn->Zid);
        return;
    }
    // the manual goes in first: with a full manual bag nothing is paid
    if (!smf->ItemAdd(miji)) {
        smf->Tishi("你的秘籍已满，无法换取" + jn->Name, ZETishiType::Cuowu);
        return;
    }
    CunD::PMengong -= value;
    smf->Tishi("换取" + jn->Name + "消耗门贡" + std::to_string(value), ZETishiType::Zhongyao);
    ReMengong();
}

// Call it once per row: a second call would add the click listeners again, and one click would
// then run BtnBuy twice.
void OneSkillGet::ZInit(const Sp<DJineng>& jn, UIJinengList& jl) {
    MeJineng = jn;
    MeJinengList = engine::Ref<UIJinengList>(&jl);
    ZFun& z = ZFun::GO();
    // Worked out once, so the number shown is the one BtnBuy checks and charges.
    MeJiazhi = z.JSJinengMG(*jn);
    engine::Color c = z.GetColorFromPinzhi(jn->Pinzhi, 1);
    engine::GameObject* ob = gameObject();
    auto text = [&](const char* name) { return ob->FindChild(name)->GetComponent<engine::UiText>(); };
    text("TName")->text = jn->Name;
    text("TName")->color = c;
    text("TType")->text = z.GetJNTypeName(jn->Type);
    text("TNum")->text = std::to_string(MeJiazhi);
    engine::Color frame = c;
    frame.a = 0.15f;
    ob->FindChild("ImgKuang")->GetComponent<engine::UiImage>()->color = frame;
    engine::Ref<OneSkillGet> self(this);
    ob->FindChild("BtnShow")->GetComponent<engine::UiButton>()->onClick.AddListener([self] {
        if (self) self->BtnShow();
    });
    ob->FindChild("BtnBuy")->GetComponent<engine::UiButton>()->onClick.AddListener([self] {
        if (self) self->BtnBuy();
    });
}

void OneSkillGet::BtnShow() {
    engine::Sound::Play("Button2", "UI");
    if (!MeJineng || MeJineng->Zid <= 0 || !MeJinengList) return;
    MeJinengList->JieshouJineng(MeJineng);
}

// Refusals come in order, a shortage of contribution first, then a skill already known, so one
// click gives one message.
void OneSkillGet::BtnBuy() {
    if (!MeJineng || MeJineng->Zid <= 0 || !MeJinengList) return;
    engine::Sound::Play("Button2", "UI");
    SceneMangerFun* smf = SceneMangerFun::Find();
    if (!smf) return;
    if (CunD::PMengong < MeJiazhi) {
        smf->Tishi("你的门贡不足以换取" + MeJineng->Name, ZETishiType::Cuowu);
        return;
    }
    // Without a player record the known-skill check is skipped and the exchange goes ahead.
    if (const Sp<DRen>* p = CunD::Player()) {
        const auto& known = (*p)->AllJinengList;
        int zid = MeJineng->Zid;
        if (std::any_of(known.begin(), known.end(),
                        [zid](const Sp<DJineng>& j) { return j && j->Zid == zid; })) {
            smf->Tishi("你已学会此项武学" + MeJineng->Name, ZETishiType::Cuowu);
            return;
        }
    }
    MeJinengList->JieshouBuyJineng(MeJineng, MeJiazhi);
}
