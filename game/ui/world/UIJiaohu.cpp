/*
 * Builds the interaction prompt in code and turns taps, the key and clicks on persons into an open
 * card, an open sheet or a started event. What is in reach is read from the HUD on each call; only
 * the list of offered events is kept here. The event button runs through BtnDuihua or BtnGDJiaohu,
 * which fill JiaohuShijianList, then ReJiaohuPanel, which makes one button per event, and BtnMe,
 * which hands the chosen event to the ShijianManger. Update follows the HUD's prompt flags and
 * drops the event buttons once the prompt goes.
 */
#include "ui/world/UIJiaohu.h"

#include "data/LinS.h"
#include "engine/Log.h"
#include "engine/Sound.h"
#include "persons/ZRen.h"
#include "scenes/SceneMangerFun.h"
#include "scenes/Xuanfu.h"
#include "ui/character/EUIRen.h"
#include "world/ShijianManger.h"

namespace {
using engine::Color;
using engine::GameObject;
using engine::TextAlign;
using engine::ui::Place;
namespace ui = engine::ui;
}  // namespace

void UIJiaohu::build() {
    GameObject* me = gameObject();
    // the prompt: a small bar just above the bottom button bar, in the middle; it stays up while a
    // talk it started runs, so it keeps below the dialogue box
    auto* bar = ui::Image("GDJiaohuOB", me, Place::At({0.5f, 0}, {0, 104}, {560, 88}),
                          Color::Rgb255(30, 26, 22, 220));
    GDJiaohuOB = bar->gameObject();
    auto* main = ui::Button("BtnJiaohu", GDJiaohuOB.get(), Place::At({0, 0.5f}, {40, 0}, {220, 72}), "交谈");
    main->onClick.AddListener(this, &UIJiaohu::BtnJiaohu);
    auto* events =
        ui::Button("BtnDuihua", GDJiaohuOB.get(), Place::At({1, 0.5f}, {-40, 0}, {220, 72}), "事件");
    // the person's events, or the spot's when no person is in reach
    events->onClick.AddListener(this, [](UIJiaohu& u) {
        Xuanfu* x = u.hud();
        if (x && x->JiaohuOB)
            u.BtnDuihua();
        else
            u.BtnGDJiaohu();
    });
    // the event buttons in a column over the prompt
    auto* col = ui::Node("JiaohuPanelParent", me, Place::At({0.5f, 0}, {0, 520}, {420, 320}));
    col->AddComponent<engine::UiLayoutGroup>()->spacing = 8;
    JiaohuPanelParent = col;
    auto* tmpl = ui::Button("OneJiaohuBtn", me, Place::At({0.5f, 0}, {0, 0}, {420, 64}), "");
    tmpl->gameObject()->SetActive(false);
    OneJiaohuBtn = tmpl->gameObject();
    GDJiaohuOB->SetActive(false);

    // the fixed spot's card, in the middle with its own buttons
    auto* card =
        ui::Image("GudingTS", me, Place::At({0.5f, 0.5f}, {}, {900, 480}), Color::Rgb255(34, 30, 26, 240));
    GudingTS = card->gameObject();
    TGudingName = ui::Text("TGudingName", GudingTS.get(), Place::At({0.5f, 1}, {0, -60}, {800, 60}), "", 36,
                           TextAlign::MiddleCenter);
    TGudingMiaoshu = ui::Text("TGudingMiaoshu", GudingTS.get(), Place::At({0.5f, 0.5f}, {0, 10}, {800, 220}),
                              "", 28, TextAlign::UpperLeft);
    auto* yes =
        ui::Button("BtnGudingYes", GudingTS.get(), Place::At({0.5f, 0}, {-160, 70}, {240, 72}), "确定");
    yes->onClick.AddListener(this, &UIJiaohu::BtnGudingYes);
    auto* no = ui::Button("BtnGudingNo", GudingTS.get(), Place::At({0.5f, 0}, {160, 70}, {240, 72}), "取消");
    no->onClick.AddListener(this, &UIJiaohu::BtnGudingNo);
    GudingTS->SetActive(false);
}

void UIJiaohu::Awake() {
    // Comes first because HostPanel below needs the card that build creates.
    build();
    if (auto* smf = SceneMangerFun::Find()) smf->UIJiaohu = engine::Ref<IUIJiaohu>(this);
    // the card is a panel of the HUD's stack: the player stands still while it is open
    if (Xuanfu* x = hud()) x->HostPanel(GudingTS.get(), "", false);
}

void UIJiaohu::OnDestroy() {
    // Clears the entry only while it still points here, so a prompt that registered later is kept.
    if (auto* smf = SceneMangerFun::Find(); smf && smf->UIJiaohu.get() == this) smf->UIJiaohu.reset();
}

// Null without a scene manager, without a HUD, or when the HUD is not a Xuanfu; callers have to
// test it.
Xuanfu* UIJiaohu::hud() const {
    SceneMangerFun* smf = SceneMangerFun::Find();
    return smf && smf->Xuanfu ? dynamic_cast<Xuanfu*>(smf->Xuanfu.get()) : nullptr;
}

bool UIJiaohu::IsPromptShown() const { return GDJiaohuOB && GDJiaohuOB->activeSelf(); }

void UIJiaohu::Update() {
    Xuanfu* x = hud();
    // A prompt flag alone is not enough: something must also be in reach. With IsGudingPrompt set,
    // no JiaohuOB and a GDShijian whose Zid is 0, the prompt stays hidden.
    bool shown = x && (x->IsDuihuaPrompt || x->IsGudingPrompt) &&
                 (x->JiaohuOB || (x->GDShijian && x->GDShijian->Zid > 0));
    if (GDJiaohuOB && GDJiaohuOB->activeSelf() != shown) GDJiaohuOB->SetActive(shown);
    // the event buttons go with the prompt
    if (!shown && JiaohuPanelParent && JiaohuPanelParent->childCount() > 0)
        ui::ClearChildren(JiaohuPanelParent.get());
}

void UIJiaohu::openGuding() {
    Xuanfu* x = hud();
    if (!x || !x->GDShijian || x->GDShijian->Zid <= 0 || !GudingTS) return;
    x->ShowXuanfu(GudingTS.get());
    if (TGudingName) TGudingName->text = x->GDShijian->Name;
    if (TGudingMiaoshu) TGudingMiaoshu->text = x->GDShijian->Miaoshu;
}

void UIJiaohu::openRen() {
    Xuanfu* x = hud();
    SceneMangerFun* smf = SceneMangerFun::Find();
    if (!x || !x->JiaohuOB || !smf) return;
    // JiaohuOB may be an object without a ZRen; then no sheet opens and only the log tells.
    ZRen* actor = x->JiaohuOB->GetComponent<ZRen>();
    if (!actor || !smf->EUIRen) {
        engine::Log::Warn("UIJiaohu: no person sheet to open");
        return;
    }
    x->ShowRen(*actor, true);
}

void UIJiaohu::BtnJiaohu() {
    engine::Sound::Play("Button1", "UI");
    Xuanfu* x = hud();
    if (!x) return;
    // An accepted tap sets the counter to 2, and further taps get the notice until it is back at
    // 0. KJJiaohu neither reads nor sets it; its gate is IsCanKuaijie.
    if (x->_tiaoguoDayF > 0) {
        if (x->SMF) x->SMF->Tishi("大侠请慢点", ZETishiType::Cuowu);
        return;
    }
    x->_tiaoguoDayF = 2;
    // The spot wins here, the reverse of the event button. With both in reach this button opens
    // the spot's card while the event button lists the person's events.
    if (x->GDShijian && x->GDShijian->Zid > 0)
        openGuding();
    else
        openRen();
}

void UIJiaohu::KJJiaohu() {
    if (!LinS::DD().IsCanKuaijie) return;
    Xuanfu* x = hud();
    if (!x) return;
    if (x->GDShijian && x->GDShijian->Zid > 0)
        openGuding();
    else
        openRen();
}

void UIJiaohu::MouseJH(engine::GameObject* ob) {
    engine::Sound::Play("Button1", "UI");
    Xuanfu* x = hud();
    if (!x) return;
    // Replaces what the HUD holds as in reach, so the event button then also works on the clicked
    // person. A null object clears it and leads to the spot's card.
    x->JiaohuOB = engine::Ref<engine::GameObject>(ob);
    if (x->JiaohuOB)
        openRen();
    else
        openGuding();
}

void UIJiaohu::BtnDuihua() {
    engine::Sound::Play("Button1", "UI");
    Xuanfu* x = hud();
    if (!x || !x->JiaohuOB) return;
    ZRen* actor = x->JiaohuOB->GetComponent<ZRen>();
    if (!actor || actor->Shijians.empty()) return;
    // A copy, so the offered list stays as it was when the person's own list changes.
    JiaohuShijianList = actor->Shijians;
    ReJiaohuPanel();
}

void UIJiaohu::BtnGDJiaohu() {
    engine::Sound::Play("Button1", "UI");
    Xuanfu* x = hud();
    if (!x || !x->GDShijian || x->GDShijian->Zid <= 0) return;
    // A list of one, so the spot's event takes the same way through ReJiaohuPanel and BtnMe as a
    // person's events.
    JiaohuShijianList = {x->GDShijian};
    ReJiaohuPanel();
}

void UIJiaohu::ReJiaohuPanel() {
    if (JiaohuShijianList.empty() || !JiaohuPanelParent || !OneJiaohuBtn) return;
    // A new list may start an event again; BtnMe sets this flag on the first tap and ignores the
    // others until the next rebuild.
    IsInJiaohu = false;
    ui::ClearChildrenNow(JiaohuPanelParent.get());
    for (size_t i = 0; i < JiaohuShijianList.size(); ++i) {
        Sp<Shijian> sj = JiaohuShijianList[i];
        // Empty entries get no button but keep their number: with entry 1 null, the rows are
        // OneJiaohuBtn0 and OneJiaohuBtn2.
        if (!sj) continue;
        GameObject* row = ui::Row(OneJiaohuBtn.get(), JiaohuPanelParent.get());
        row->setName("OneJiaohuBtn" + std::to_string(i));
        if (GameObject* t = row->FindChild("Text"))
            if (auto* text = t->GetComponent<engine::UiText>()) text->text = sj->Name;
        if (auto* b = row->GetComponent<engine::UiButton>())
            b->onClick.AddListener(this, [sj](UIJiaohu& u) { u.BtnMe(sj); });
    }
}

void UIJiaohu::BtnMe(const Sp<Shijian>& shijian) {
    engine::Sound::Play("Button1", "UI");
    if (IsInJiaohu) return;
    IsInJiaohu = true;
    Xuanfu* x = hud();
    if (!x || !shijian) return;
    SceneMangerFun* smf = x->SMF;
    if (!smf || !smf->ShijianManger) return;
    smf->ShijianManger->DoShijian(shijian, -1);
}

void UIJiaohu::BtnGudingYes() {
    if (Xuanfu* x = hud()) {
        // The card leaves the HUD's stack before the HUD acts on the confirmation, and only if
        // IsXFQian holds for it, so that another panel is not closed in its place. Without a HUD
        // the card is just hidden.
        if (x->IsXFQian(GudingTS.get())) x->CloseXFZhe();
        x->BtnGudingYes();
    } else if (GudingTS) {
        GudingTS->SetActive(false);
    }
}

void UIJiaohu::BtnGudingNo() {
    engine::Sound::Play("Button1", "UI");
    if (Xuanfu* x = hud(); x && x->IsXFQian(GudingTS.get()))
        x->CloseXFZhe();
    else if (GudingTS)
        GudingTS->SetActive(false);
}
