#include "scenes/DaDitu.h"

#include <cmath>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Sound.h"
#include "engine/Time.h"
#include "persons/ZRen.h"
#include "scenes/DamapLayout.h"
#include "scenes/Fow.h"
#include "scenes/SceneMangerFun.h"
#include "scenes/Xuanfu.h"
#include "scenes/Yuguai.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::ui::Place;
namespace ui = engine::ui;

namespace {

Xuanfu* Hud(SceneMangerFun* smf) {
    return smf && smf->Xuanfu ? dynamic_cast<Xuanfu*>(smf->Xuanfu.get()) : nullptr;
}

bool IsPlayer(GameObject* other) { return other && other->tag == "Player"; }

// The overworld's extent, as the small map's picture shows it.
constexpr float kWorldX0 = -50, kWorldW = 103.5f, kWorldZ0 = -28.3f, kWorldD = 56.3f;
constexpr float kFogSpacing = 1;  ///< world units between two fog vertices

}  // namespace

// ---- The controller ----

int DaDitu::GetSceneIdFromS(const std::string& cos) {
    const int* id = LinS::DD().DidianStoZid.Find(cos);
    return id && *id >= 1 && *id <= damap::kPlaceCount ? *id : 0;
}

void DaDitu::Awake() {
    LinS& dd = LinS::DD();
    dd.IsOnDaditu = true;
    SMF = SceneMangerFun::Find();
    if (SMF) {
        SMF->DaDitu = engine::Ref<DaDitu>(this);
        SMF->ZScene.reset();
        SMF->FightFirstSceneClose = FightSceneClose;
        SMF->FightFirstSceneOpen = FightSceneOpen;
        if (SMF->Xuanfu) SMF->Xuanfu->MainSetOpen(true);
    }
    auto marker = [this](int zid) -> GameObject* {
        return zid >= 1 && zid <= static_cast<int>(DidianList.size()) ? DidianList[zid - 1].get() : nullptr;
    };
    GameObject* at = nullptr;
    std::string stored = engine::Prefs::GetString("LastScene");
    if (!stored.empty() && stored != CunD::LastScene) at = marker(GetSceneIdFromS(stored));
    if (!at) at = marker(GetSceneIdFromS(CunD::LastScene));
    if (!at) at = ChushiDian ? ChushiDian.get() : gameObject();
    const Sp<DRen>* p = CunD::RenDic.Find(0);
    if (p && *p) {
        if (ZRen* actor = ZRen::CreateTemplate((*p)->IsMan, at)) {
            actor->gameObject()->localPosition = {};
            actor->gameObject()->localRotationY = 0;
            actor->ZInit();
            POB = actor->gameObject();
            // the player clears the fog around him
            auto* u = POB->AddComponent<FowUnit>();
            u->radius = 9;
            u->edgeSharpness = 0;
            Yingzi = GameObject::Create("Yingzi", POB.get());
        }
    } else {
        engine::Log::Warn("DaDitu: no player record, so no player actor");
    }
    if (MeVCam && POB)
        if (auto* f = MeVCam->GetComponent<engine::CameraFollow>()) f->target = POB;
    for (int i = 0; i < 5; ++i) {
        GameObject* q = GameObject::Create("FloorQuan" + std::to_string(i + 1), gameObject());
        q->SetActive(false);
        FloorQuanL.emplace_back(q);
    }
    FloorQuanT.assign(FloorQuanL.size(), 0);
    dd.IsInMyMenpai = false;
}

void DaDitu::Start() {
    LinS& dd = LinS::DD();
    if (SMF) {
        if (SMF->Xuanfu) SMF->Xuanfu->ChushihuaUI();
        SMF->StartBGXunhuan(false);
        SMF->PRen = POB;
        SMF->ReDuiwu();
        if (SMF->Xuanfu) SMF->Xuanfu->ReAndShowXuanfu();
    }
    if (XiaoMapOB) XiaoMapOB->SetActive(false);
    if (POB)
        if (auto* z = POB->GetComponent<ZRen>()) z->JSMoveSpeed();
    dd.IsCanFight = true;
    // Nothing else arms the errand ambushes: the overworld arms them whenever it opens while an
    // errand runs.
    KGYuguai();
}

void DaDitu::OnDestroy() {
    if (SMF && SMF->DaDitu.get() == this) SMF->DaDitu.reset();
}

void DaDitu::CloseMapBtn(bool isOpen) {
    if (XiaomapBtnOB) XiaomapBtnOB->SetActive(isOpen);
}

void DaDitu::BtnKGXiaoMap(bool isOpen) {
    engine::Sound::Play("Button1", "UI");
    if (!XiaoMapOB) return;
    XiaoMapOB->SetActive(isOpen);
    if (isOpen) placeIcon();
}

void DaDitu::placeIcon() {
    if (!RenIconRect || !MapRect || !POB) return;
    Vec3 p = POB->position();
    Vec2 size = MapRect->Size();
    RenIconRect->anchorMin = RenIconRect->anchorMax = RenIconRect->pivot = {0, 0};
    RenIconRect->anchoredPosition = {(p.x + 50) / 103.5f * size.x, (p.z + 28.3f) / 56.3f * size.y};
    RenIconRect->sizeDelta = {64, 64};
}

void DaDitu::ShowClickEffect(Vec3 hitPoint) {
    ++ShowClickEffectCount;
    if (GameObject* q = QuFloorQuan()) {
        q->setPosition(hitPoint + Vec3{0, 0.15f, 0});
        q->SetActive(true);
        // the effect plays once and goes; the pool hands it out again after four others
        size_t i = static_cast<size_t>(FloorQuanI);
        if (i < FloorQuanT.size()) FloorQuanT[i] = engine::Time::time();
        engine::Ref<GameObject> ref(q);
        Invoke("FloorQuanHide" + std::to_string(FloorQuanI), kFloorQuanLife, [ref] {
            if (ref) ref->SetActive(false);
        });
    }
}

GameObject* DaDitu::QuFloorQuan() {
    FloorQuanI += 1;
    if (FloorQuanI > 4) FloorQuanI = 0;
    return FloorQuanI < static_cast<int>(FloorQuanL.size()) ? FloorQuanL[FloorQuanI].get() : nullptr;
}

float DaDitu::EvaluateInputValue(float v) {
    float a = std::fabs(v) / 1.5f;
    if (a > 1) a = 1;
    return v < 0 ? -a : a;
}

void DaDitu::Update() {
    walkStep();
    LinS& dd = LinS::DD();
    if (!dd.IsCanFight) return;
    // the HUD's own panel keys (Escape, C, B, P, T) are the HUD's; the overworld adds M
    if (SMF && SMF->Xuanfu)
        if (auto* hud = dynamic_cast<Xuanfu*>(SMF->Xuanfu.get())) hud->KeyDispatch(true);
    if (engine::Input::GetKeyDown(engine::Key::M)) {
        engine::Sound::Play("TishiYes", "UI");
        if (XiaoMapOB) {
            XiaoMapOB->SetActive(!XiaoMapOB->activeSelf());
            if (XiaoMapOB->activeSelf()) placeIcon();
        }
    }
    if (XiaoMapOB && XiaoMapOB->activeSelf()) placeIcon();
}

void DaDitu::walkStep() {
    LinS& dd = LinS::DD();
    ZRen* z = POB ? POB->GetComponent<ZRen>() : nullptr;
    if (!z) return;
    Vec2 input{};
    engine::Camera* cam = engine::Camera::Main();
    if (dd.IsCanMove && SMF && SMF->PRen && cam &&
        engine::Input::GetButton(engine::PointerButton::Secondary)) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::PointerPosition()), 1000, floorMask,
                                     &hit, false) &&
            hit.object && hit.object->tag == "Floor") {
            aimPoint = hit.point;
            FloorF += engine::Time::deltaTime();
            if (FloorF >= 0.2f) {
                ShowClickEffect(hit.point);
                FloorF = 0;
            }
            Vec3 d = hit.point - POB->position();
            float len = std::sqrt(d.x * d.x + d.z * d.z);
            if (len > 1.5f) d = d * (1.5f / len);
            _joystickValue = {EvaluateInputValue(d.x), EvaluateInputValue(d.z)};
            input = _joystickValue;
        }
    } else if (dd.IsCanMove) {
        // the arrow keys walk as well, for a player without a second mouse button
        using engine::Input;
        using engine::Key;
        input = {(Input::GetKey(Key::RightArrow) ? 1.f : 0.f) - (Input::GetKey(Key::LeftArrow) ? 1.f : 0.f),
                 (Input::GetKey(Key::UpArrow) ? 1.f : 0.f) - (Input::GetKey(Key::DownArrow) ? 1.f : 0.f)};
        if (input.x != 0 && input.y != 0) input = input * 0.70710677f;
    }
    z->Move(input);
}

// ---- Errand ambushes ----

void DaDitu::KGYuguai() {
    if (yuguai::QingbaoDue()) {
        StartRoutine(QingbaoGuai());
        ++YuguaiArmed;
    }
    if (yuguai::YunbiaoDue()) {
        StartRoutine(YunbiaoGuai());
        ++YuguaiArmed;
    }
}

engine::Routine DaDitu::QingbaoGuai() { return guai(true); }
engine::Routine DaDitu::YunbiaoGuai() { return guai(false); }

engine::Routine DaDitu::guai(bool isQingbao) {
    co_await engine::WaitSeconds(engine::Random::Range(4.0f, 7.0f));
    LinS& dd = LinS::DD();
    Xuanfu* xf = Hud(SMF);
    if (!dd.IsCanFight || dd.IsInFight || dd.isFightHou3 || (xf && xf->IsTripOn())) {
        StartRoutine(guai(isQingbao));
        co_return;
    }
    // The errand may have ended during the wait (delivered, failed or reset): no ambush for it,
    // so no second penalty either.
    if (!(isQingbao ? yuguai::QingbaoDue() : yuguai::YunbiaoDue())) co_return;
    if (isQingbao)
        yuguai::StartQingbao();
    else
        yuguai::StartYunbiao();
}

// ---- The volumes ----

void DadituDidian::Awake() { SMF = SceneMangerFun::Find(); }

void DadituDidian::OnTriggerEnter(GameObject* other) {
    if (!IsPlayer(other) || IsPlayerIn) return;
    IsPlayerIn = true;
    if (Xuanfu* xf = Hud(SMF)) xf->ShowDidian(SceneZid);
}

void DadituDidian::OnTriggerExit(GameObject* other) {
    if (!IsPlayer(other)) return;
    IsPlayerIn = false;
    if (Xuanfu* xf = Hud(SMF)) xf->CloseShowDidian();
}

void ChuansongDamap::Awake() { SMF = SceneMangerFun::Find(); }

void ChuansongDamap::OnTriggerEnter(GameObject* other) {
    if (!IsPlayer(other)) return;
    if (Xuanfu* xf = Hud(SMF)) xf->ShowDaMap();
}

void Chengchuan::Awake() { SMF = SceneMangerFun::Find(); }

void Chengchuan::OnTriggerEnter(GameObject* other) {
    if (!IsPlayer(other)) return;
    // The ferry panel is a panel of the HUD like the others: the player stands still while it is
    // open (he leaves it by its button), so he never walks about with a panel in front.
    if (Xuanfu* xf = Hud(SMF)) xf->ShowChengchuan();
}

void Chengchuan::OnTriggerExit(GameObject* other) {
    if (!IsPlayer(other)) return;
    // only the ferry panel: whatever else may be in front stays
    if (Xuanfu* xf = Hud(SMF)) xf->CloseChengchuan();
}

// ---- The scene ----

namespace damap {

namespace {

// The small map: the overworld's picture with its places, and the player's icon on it.
void BuildSmallMap(DaDitu* d) {
    GameObject* canvas = ui::Canvas("UIDaditu", 5);
    auto* btn = ui::Button("XiaomapBtnOB", canvas, Place::At({1, 0}, {-24, 331}, {180, 56}), "小地图");
    btn->onClick.AddListener(d, [](DaDitu& c) {
        if (c.XiaoMapOB) c.BtnKGXiaoMap(!c.XiaoMapOB->activeSelf());
    });
    d->XiaomapBtnOB = btn->gameObject();
    auto* frame = ui::Image("XiaoMapOB", canvas, Place::At({1, 0}, {-24, 24}, {536, 299}),
                            Color::Rgb255(54, 42, 30, 240));
    auto* pic = ui::Image("MapRect", frame->gameObject(), Place::Fill(8), Color::Rgb255(196, 186, 150));
    d->MapRect = pic->gameObject()->GetComponent<engine::UiRect>();
    GameObject* dots = ui::Node("Didians", pic->gameObject(), Place::At({0, 0}, {}, {0, 0}));
    Vec2 size{520, 283};
    if (d->Description)
        for (const auto& v : d->Description->base.portals) {
            Vec2 at{(v.shape.center.x - kWorldX0) / kWorldW * size.x,
                    (v.shape.center.y - kWorldZ0) / kWorldD * size.y};
            ui::Image(v.name, dots, Place::At({0, 0}, at - Vec2{5, 5}, {10, 10}), Color::Rgb255(120, 60, 40));
        }
    auto* icon = ui::Image("RenIconRect", pic->gameObject(), Place::At({0, 0}, {}, {64, 64}),
                           Color::Rgb255(176, 40, 32, 160));
    d->RenIconRect = icon->gameObject()->GetComponent<engine::UiRect>();
    d->XiaoMapOB = frame->gameObject();
    // the overworld's own controls go while a battle is fought over it, an open small map with them
    d->FightSceneClose = {engine::Ref<GameObject>(canvas)};
    d->FightSceneOpen = {engine::Ref<GameObject>(canvas)};
}

void Build() {
    GameObject* root = GameObject::Create(kOverworld);
    root->SetActive(false);  // woken once its data is in, as a loaded scene's objects are
    auto* d = root->AddComponent<DaDitu>();
    // the overworld's markers are its places', not a place scene's fixed persons: it is read as a
    // plain description
    if (auto base = Description(kOverworld)) {
        auto desc = std::make_shared<PlaceDescription>();
        desc->base = *base;
        d->Description = desc;
        d->Objects = placedesc::Build(root, *d->Description);
        d->ChushiDian = d->Objects.spawn;
        const auto& portals = d->Description->base.portals;
        for (size_t i = 0; i < portals.size() && i < d->Objects.portals.size(); ++i)
            d->Objects.portals[i]->AddComponent<DadituDidian>()->SceneZid =
                DaDitu::GetSceneIdFromS(portals[i].to);
    } else {
        d->ChushiDian = GameObject::Create("ChushiDian", root);
    }
    d->DidianList.assign(kPlaceCount, d->ChushiDian);
    for (const auto& [name, ob] : d->Objects.markers)
        if (int zid = ZidOfMarker(name)) d->DidianList[static_cast<size_t>(zid - 1)] = ob;

    GameObject* cam = GameObject::Create("MainCamera", root);
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    auto* follow = cam->AddComponent<engine::CameraFollow>();
    follow->offset = {0, 30, -1};  // nearly straight down: the overworld is seen as a map
    d->MeVCam = cam;
    // the fog over the whole land, whichever way the camera goes
    fow::Attach(cam, root, kWorldW * 2, kWorldD * 2, kFogSpacing);
    BuildSmallMap(d);
    root->SetActive(true);
}

}  // namespace

void Register() {
    engine::SceneManager::Register(kOverworld, [](engine::Scene&) { Build(); });
}

void BindPlaceVolumes(const PlaceObjects& objects) {
    for (GameObject* p : objects.portals) p->AddComponent<ChuansongDamap>();
    for (GameObject* b : objects.boarding) b->AddComponent<Chengchuan>();
}

}  // namespace damap
