#include "start/WorldHub.h"

#include "competitions/UILeitai2.h"
#include "competitions/UITianti.h"
#include "engine/Ui.h"
#include "online/NetManager.h"
#include "online/UIYunyue.h"
#include "scenes/ChuanyanCS.h"
#include "scenes/FerryRoutes.h"
#include "scenes/SceneMangerFun.h"
#include "scenes/UIDukou.h"
#include "scenes/Xuanfu.h"
#include "start/GameStart.h"
#include "ui/character/EUIRen.h"
#include "ui/character/UIJinengList.h"
#include "ui/world/NpcTishi.h"
#include "ui/world/OnDuihua.h"
#include "ui/world/TishiRight.h"
#include "ui/world/UIJiaohu.h"
#include "ui/world/UIMenpaiList.h"
#include "ui/world/UISettings.h"
#include "ui/world/UITaskP.h"
#include "ui/world/Xiaoxiang.h"
#include "ui/world/YanshiCS.h"
#include "world/AiManager.h"
#include "world/OnJieguo.h"
#include "world/ShijianManger.h"

namespace worldhub {

namespace {
using engine::Color;
using engine::GameObject;
using engine::TextAlign;
using engine::ui::Place;
namespace ui = engine::ui;

// A notice row template: the title in the notice's colour, then the text.
GameObject* RowTemplate(const char* name, GameObject* parent, float w = 620) {
    auto* bg = ui::Image(name, parent, Place::At({0, 0}, {}, {w, 72}), Color::Rgb255(30, 26, 22, 210));
    GameObject* row = bg->gameObject();
    auto* t = row->AddComponent<TishiRight>();
    // x from the row's left edge: the title, then the text (two lines when long)
    t->TTitle =
        ui::Text("TTitle", row, Place::At({0, 0.5f}, {12, 0}, {96, 64}), "", 26, TextAlign::MiddleCenter);
    t->TZhengwen = ui::Text("TZhengwen", row, Place::At({0, 0.5f}, {120, 0}, {w - 132, 66}), "", 24);
    row->SetActive(false);
    return row;
}

// A column of rows, newest last, growing downwards from its top.
GameObject* Column(const char* name, GameObject* parent, engine::Vec2 anchor, engine::Vec2 pos, float h,
                   float w = 620) {
    auto* col = ui::Node(name, parent, Place::At(anchor, pos, {w, h}));
    auto* g = col->AddComponent<engine::UiLayoutGroup>();
    g->spacing = 6;
    return col;
}

// The screens of the first scene that the hub shows itself: notice columns, rumour ticker,
// portrait and the loading panel (in front of everything).
void BuildScreens(SceneMangerFun* smf, GameObject* hub) {
    GameObject* tishi = ui::Canvas("UITishi", 50);
    // notices in a column at the right under the ticker (its five rows), gains at the lower left
    // above the bottom bar; the portrait stands at the lower right, under the notices
    smf->TishiRightParent = Column("TishiRightParent", tishi, {1, 1}, {-20, -190}, 390);
    smf->OneTishiRight = RowTemplate("OneTishiRight", tishi);
    smf->TishiLeftParent = Column("TishiLeftParent", tishi, {0, 0}, {20, 100}, 400);
    smf->OneTishiLeft = RowTemplate("OneTishiLeft", tishi);
    // in a battle: under the gauges and the ticker, between the two sides' texts, over the back
    // row's name plates (two rows)
    smf->TishiFightParent = Column("TishiFightParent", tishi, {0.5f, 1}, {0, -178}, 150, 480);
    smf->OneTishiFight = RowTemplate("OneTishiFight", tishi, 480);
    smf->TishiFightParent->SetActive(false);

    // the ticker's routine lives on an object that stays shown; the bar under it comes and goes
    // the ticker at the top centre, between the tracker and the notices; a long line takes two rows
    GameObject* chuanyan = ui::Node("Chuanyan", tishi, Place::At({0.5f, 1}, {0, -92}, {980, 84}));
    auto* bar = ui::Image("ShowOB", chuanyan, Place::Fill(), Color::Rgb255(20, 18, 16, 200))->gameObject();
    bar->AddComponent<engine::UiGroup>();
    auto* cs = chuanyan->AddComponent<ChuanyanCS>();
    cs->ShowOB = bar;
    cs->TShow = ui::Text("TShow", bar, Place::Fill(10), "", 26, TextAlign::MiddleCenter);
    cs->CloseShow();
    smf->ChuanyanCS = cs;

    // the speaker's card beside the dialogue box's right end, clear of both notice columns
    GameObject* xiaoxiang = ui::Node("Xiaoxiang", tishi, Place::At({1, 0}, {-20, 100}, {320, 390}));
    auto* x = xiaoxiang->AddComponent<Xiaoxiang>();  // makes its anchor "Parent"
    xiaoxiang->SetActive(false);
    smf->Xiaoxiang = x;

    GameObject* loading = ui::Canvas("UILoading", 100);
    auto* panel =
        ui::Image("LoadingOB", loading, Place::Fill(), Color::Rgb255(16, 14, 12, 255))->gameObject();
    // loading pictures: drawn as their colours until the picture files exist
    const Color pictures[] = {Color::Rgb255(58, 72, 88), Color::Rgb255(84, 64, 44),
                              Color::Rgb255(52, 78, 60)};
    for (int i = 0; i < 3; ++i) {
        // a picture card over the dark panel, above the tip and the bar
        auto* img =
            ui::Image("ImageY" + std::to_string(i + 1), panel, Place::At({0.5f, 0.5f}, {0, 90}, {1500, 700}),
                      pictures[i], "Loading/" + std::to_string(i + 1));
        smf->ImageYList.push_back(img->gameObject());
    }
    smf->TLoadTip = ui::Text("TLoadTip", panel, Place::At({0.5f, 0}, {0, 170}, {1800, 60}), "", 32,
                             TextAlign::MiddleCenter);
    auto* slider = ui::Slider("LoadingSlider", panel, Place::At({0.5f, 0}, {0, 100}, {1600, 30}), 0, 1);
    slider->interactable = false;  // a bar to watch, not to drag
    smf->LoadingSlider = slider;
    panel->SetActive(false);
    smf->LoadingOB = panel;

    // the waiter's tip popup: up to five lines and a close button, between the notice columns
    // and clear of the portrait (a long line takes two rows of its own height)
    auto* xiaoer =
        ui::Image("XiaoerOB", tishi, Place::At({0.5f, 0.5f}, {}, {820, 500}), Color::Rgb255(34, 30, 26, 248))
            ->gameObject();
    auto* lines = ui::Node("XiaoerP", xiaoer, Place::At({0.5f, 1}, {0, -96}, {760, 352}));
    lines->AddComponent<engine::UiLayoutGroup>()->spacing = 8;
    auto* line = ui::Text("OneXiaoerOB", xiaoer, Place::At({0.5f, 0}, {0, 0}, {760, 64}), "", 26);
    line->gameObject()->SetActive(false);
    ui::Button("BtnCloseXiaoer", xiaoer, Place::At({1, 1}, {-50, -40}, {64, 56}), "×")
        ->onClick.AddListener(smf, &SceneMangerFun::BtnCloseXiaoer);
    xiaoer->SetActive(false);
    smf->XiaoerOB = xiaoer;
    smf->XiaoerP = lines;
    smf->OneXiaoerOB = line->gameObject();
    (void)hub;
}
}  // namespace

SceneMangerFun* Build() {
    gamestart::Install();
    ferry::All();  // the ferries are read as the game starts, before its database
    GameObject* hub = GameObject::Create(SceneMangerFun::kObjectName);
    // the hub's tree is a screen: its panels are drawn by the window and read by the headless driver
    hub->AddComponent<engine::UiCanvas>()->sortOrder = 10;
    auto* smf = hub->AddComponent<SceneMangerFun>();
    hub->AddComponent<ShijianManger>();
    hub->AddComponent<AiManager>();
    GameObject* xf = GameObject::Create("Xuanfu", hub);
    auto* xuanfu = xf->AddComponent<Xuanfu>();
    // HUD panels: each wakes once (and registers) while shown, then waits closed at the HUD's home
    auto hudPanel = [&](const char* name, auto* tag, const char* title) {
        using P = std::remove_pointer_t<decltype(tag)>;
        GameObject* ob = GameObject::Create(name, xf);
        ob->AddComponent<P>();
        xuanfu->HostPanel(ob, title);
        return engine::Ref<GameObject>(ob);
    };
    xuanfu->JinengListBuyOB = hudPanel("UIJinengList", static_cast<UIJinengList*>(nullptr), "");
    xuanfu->UIMenpaiListOB = hudPanel("UIMenpaiList", static_cast<UIMenpaiList*>(nullptr), "");
    xuanfu->UITiantiOB = hudPanel("UITianti", static_cast<UITianti*>(nullptr), "");
    xuanfu->UIRenwuOB = hudPanel("UITaskP", static_cast<UITaskP*>(nullptr), "任务");
    xuanfu->UIRenOB = hudPanel("EUIRen", static_cast<EUIRen*>(nullptr), "人物");
    xuanfu->UIDukouOB = hudPanel("UIDukouOB", static_cast<UIDukou*>(nullptr), "渡口");
    // the arena opens outside the stack, in front of the HUD
    GameObject* leitai = GameObject::Create("UILeitai2", xf);
    leitai->AddComponent<UILeitai2>();
    leitai->SetActive(false);
    xuanfu->UILeitaiOB = engine::Ref<GameObject>(leitai);
    // so does the online board; it wakes (and registers) here, then waits closed
    GameObject* yunyue = GameObject::Create("YunyueOB", xf);
    yunyue->AddComponent<UIYunyue>();
    yunyue->SetActive(false);
    xuanfu->YunyueOB = engine::Ref<GameObject>(yunyue);
    GameObject::Create("UIJiaohu", xf)->AddComponent<UIJiaohu>();
    GameObject::Create("NetManager", hub)->AddComponent<NetManager>();
    GameObject::Create("NpcTishi", hub)->AddComponent<NpcTishi>();
    GameObject::Create("YanshiCS", hub)->AddComponent<YanshiCS>();
    GameObject* duihua = GameObject::Create("Duihua", hub);
    duihua->AddComponent<OnDuihua>();
    duihua->SetActive(false);
    GameObject* settings = GameObject::Create("UISettings", hub);
    settings->AddComponent<UISettings>();
    settings->SetActive(false);
    smf->UISettingsOB = engine::Ref<GameObject>(settings);
    GameObject* jieguo = GameObject::Create("Jieguo", hub);
    jieguo->AddComponent<OnJieguo>();
    jieguo->SetActive(false);
    xuanfu->UIDukouOB->GetComponent<UIDukou>()->Build();
    xuanfu->BuildDamap();
    BuildScreens(smf, hub);
    // A battle covers the world: the first scene's HUD (its bars and every panel open on it) and
    // the dialogue portrait go while it is fought (the notices and the loading panel stay). The HUD
    // comes back with its return; the portrait only with the next line that shows one, or an empty
    // frame would stand over the world after every battle.
    smf->FightSMFCloseList.emplace_back(xf);
    smf->FightSMFOpenList.emplace_back(xf);
    if (smf->Xiaoxiang) smf->FightSMFCloseList.emplace_back(smf->Xiaoxiang->gameObject());
    // the panels that wait closed; the developer's reload closes them again
    for (GameObject* ob : {duihua, jieguo, settings, smf->XiaoerOB.get()})
        if (ob) smf->ChushiGuanList.emplace_back(ob);
    smf->BuildDeveloperTools();  // only with the developer option
    return smf;
}

}  // namespace worldhub
