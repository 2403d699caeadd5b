#include "scenes/ZScene.h"

#include <cmath>

#include "data/CunD.h"
#include "data/LinS.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Model.h"
#include "engine/Physics.h"
#include "engine/Prefs.h"
#include "engine/Sound.h"
#include "engine/Time.h"
#include "persons/ZRen.h"
#include "scenes/Fow.h"
#include "scenes/PlacePath.h"
#include "scenes/SceneMangerFun.h"
#include "scenes/Services.h"
#include "scenes/Xuanfu.h"
#include "world/ShijianManger.h"

namespace {
using K = ZEDidianType;

// The registries name the persons of the scene the player stands in; the objects of a scene
// left behind are gone, and their entries would make the day advance think this scene is full.
void ClearPersonRegistries() {
    LinS& dd = LinS::DD();
    dd.ShijianNPCOBDic.Clear();
    dd.ShijianCFOBDic.Clear();
}
}  // namespace

void ZScene::wakeAnchors() {
    DidianDic.Clear();
    MarkerList* lists[] = {&ZhangmenList,  &DiziList,   &MuzhuangList, &ShuguiList, &LiandanList,
                           &LianqiList,    &BiguanList, &ShijianList,  &GaoshiList, &MaiyiList,
                           &ShangdianList, &KezhanList, &WuguanList};
    for (int k = I(K::Zhangmen); k <= I(K::Wuguan); ++k) DidianDic.Set(static_cast<K>(k), *lists[k - 1]);
}

void ZScene::wakeCamera() {
    // the plan is drawn through this camera, and pointer rays are cast through it
    engine::GameObject* cam = engine::GameObject::Create("MeVCam", gameObject());
    cam->tag = "MainCamera";
    auto* c = cam->AddComponent<engine::Camera>();
    c->farClip = 30;
    auto* f = cam->AddComponent<engine::CameraFollow>();
    f->offset = kPlanCameraOffset;
    MeVCam = f;
}

void ZScene::Awake() {
    LinS& dd = LinS::DD();
    SMF = SceneMangerFun::Find();
    if (SMF) {
        SMF->ZScene = engine::Ref<IZScene>(this);
        SMF->FightFirstSceneClose = FightSceneClose;
        SMF->FightFirstSceneOpen = FightSceneOpen;
    }
    wakeAnchors();
    if (!MeVCam) wakeCamera();
    if (Description && Description->base.fog && MeVCam) {
        const engine::FloorShape& floor = Description->base.floor;
        fow::Attach(MeVCam->gameObject(), gameObject(), floor.half.x * 4, floor.half.y * 4, 1);
    }
    if (SMF && SMF->Xuanfu) SMF->Xuanfu->MainSetOpen(true);
    // the player's actor, at the spawn point or where he left this scene
    const Sp<DRen>* p = CunD::Player();
    engine::GameObject* spawn = ChushiDian ? ChushiDian.get() : gameObject();
    if (p && *p) {
        if (ZRen* actor = ZRen::CreateTemplate((*p)->IsMan, spawn)) {
            actor->gameObject()->localPosition = {};
            actor->gameObject()->localRotationY = 0;
            actor->ZInit();
            POB = actor->gameObject();
            // the player clears the fog around him, in the scenes that have one
            auto* u = POB->AddComponent<FowUnit>();
            u->radius = 6;
            u->edgeSharpness = 0;
            if (!dd.LastSceneS.empty() && dd.LastSceneS == SceneName && !(dd.LastSceneV3 == engine::Vec3{}))
                POB->setPosition(dd.LastSceneV3);
            if (SMF) SMF->PRen = POB;
            if (MeVCam) {
                MeVCam->target = POB;
                MeVCam->LateUpdate();  // in place before the first frame draws
            }
        }
    } else {
        engine::Log::Warn("ZScene {}: no player record, so no player actor", SceneName);
    }
    dd.LastSceneS = SceneName;
    didianSetDic.Clear();
    for (int k = I(K::NPC); k <= I(K::Wuguan); ++k) didianSetDic.Set(static_cast<K>(k), 0);
    CunD::LastScene = SceneName;
    engine::Prefs::SetString("LastScene", SceneName);
    engine::Prefs::Flush();
    dd.IsOnDaditu = false;
    // the click marks: one template, five copies in the pool
    engine::GameObject* quan = engine::GameObject::Create("FloorQuan1", gameObject());
    quan->SetActive(false);
    FloorQuanL.clear();
    for (int i = 0; i < 5; ++i) FloorQuanL.emplace_back(engine::GameObject::Instantiate(quan, gameObject()));
    NpcJilv = 150;
    IsHaveGudingNPC = false;
    dd.ReJL();
    ClearPersonRegistries();
    ZRen::EnsureRegistered();
    SetYibanJQ();
    SetNpcJQ();
    NewRu();
    IsYuguai = false;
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
    if (SMF) {
        SMF->OpenMobilePan(true);
        SMF->VersionSQLGengxin();
    }
    reBuzhiI = 0;
    // the person panel and the sect ranking are filled once a life, by the first world scene
    if (SMF && SMF->Xuanfu) SMF->Xuanfu->ChushihuaUI();
    if (SMF) SMF->StartBGXunhuan(false);
    const Sp<DRen>* p = CunD::Player();
    // a place that is no sect's seat is nobody's home, also not a sect-less player's
    dd.IsInMyMenpai = p && *p && Menpai != ZEMenpai::None && (*p)->Menpai == Menpai;
    ZhaoxiangInit();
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
    if (SMF && SMF->Xuanfu) {
        SMF->Xuanfu->ClearJiaohu();
        SMF->Xuanfu->KGGDJiaohu(false);
    }
    // the garbage collection 2 s after the start frees the assets of the scene left behind
    Invoke("IEToGC", 2.0f, [this] {
        if (SMF) SMF->Z_GC();
    });
    // nothing else arms the errand ambushes: a place arms them as it opens while an errand runs
    if (dd.QingbaoToMenpai != ZEMenpai::None || dd.YunbiaoToMenpai != ZEMenpai::None) KGYuguai();
}

void ZScene::OnDestroy() {
    if (auto* smf = SceneMangerFun::Find(); smf && smf->ZScene.get() == this) {
        smf->ZScene.reset();
        ClearPersonRegistries();
    }
}

void ZScene::JiluPlayerWeizhi() { LinS::DD().LastSceneV3 = POB ? POB->position() : engine::Vec3{}; }

void ZScene::ZhaoxiangInit() {
    const Sp<DMenpai>* own = CunD::MenpaiDic.Find(ZEMenpai::Player);
    if (!own || !*own) return;
    for (int id : (*own)->RenZidList)
        if (const Sp<DRen>* r = CunD::RenDic.Find(id); r && *r) (*r)->Menpai = ZEMenpai::Player;
}

float ZScene::EvaluateInputValue(float v) {
    float t = std::fabs(v) / 1.5f;
    if (t > 1) t = 1;
    return v < 0 ? -t : (v > 0 ? t : 0.0f);
}

engine::GameObject* ZScene::QuFloorQuan() {
    if (FloorQuanL.empty()) return nullptr;
    FloorQuanI = FloorQuanI + 1 > 4 ? 0 : FloorQuanI + 1;
    if (FloorQuanI >= static_cast<int>(FloorQuanL.size())) FloorQuanI = 0;
    return FloorQuanL[static_cast<size_t>(FloorQuanI)].get();
}

void ZScene::ShowClickEffect(engine::Vec3 p) {
    engine::GameObject* ob = QuFloorQuan();
    if (!ob) return;
    ob->setPosition(p + engine::Vec3{0, 0.1f, 0});
    ob->SetActive(true);
    // the mark is a short ring on the plan; it hides itself after half a second
    ob->localScale = {1, 1, 1};
    engine::Ref<engine::GameObject> ref(ob);
    Invoke("FloorQuanHide" + std::to_string(FloorQuanI), 0.5f, [ref] {
        if (ref) ref->SetActive(false);
    });
}

// ---- Each frame ----

void ZScene::WalkTo(engine::Vec3 p) {
    WalkPath.clear();
    WalkTarget.reset();
    if (!POB) return;
    std::vector<const engine::Collider*> solid;
    for (engine::GameObject* o : Objects.obstacles)
        if (auto* c = o->GetComponent<engine::Collider>()) solid.push_back(c);
    const engine::Collider* floor = Objects.floor ? Objects.floor->GetComponent<engine::Collider>() : nullptr;
    WalkPath =
        floor ? placepath::Find(POB->position(), p, floor, solid, 0.35f) : std::vector<engine::Vec3>{p};
    if (!WalkPath.empty()) WalkTarget = WalkPath.back();
}

void ZScene::pointerStep() {
    LinS& dd = LinS::DD();
    ZRen* actor = POB ? POB->GetComponent<ZRen>() : nullptr;
    engine::Camera* cam = engine::Camera::Main();
    if (!cam || !actor) return;
    engine::Vec2 pointer = engine::Input::PointerPosition();
    engine::Vec3 at = POB->position();
    auto walkInput = [&](engine::Vec3 point) {
        engine::Vec3 d = point - at;
        d.y = 0;
        float len = std::sqrt(d.x * d.x + d.z * d.z);
        if (len > 1.5f) d = d * (1.5f / len);
        aimPoint = d;
        _joystickValue = {EvaluateInputValue(aimPoint.x), EvaluateInputValue(aimPoint.z)};
        actor->Move(_joystickValue);
    };
    // the secondary button held walks towards the pointer, a mark every 0.2 s of holding
    if (engine::Input::GetButton(engine::PointerButton::Secondary)) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(cam->ScreenPointToRay(pointer), 100000, floorMask, &hit, false) &&
            hit.object && hit.object->tag == "Floor") {
            WalkTarget.reset();
            WalkPath.clear();
            aimPoint = hit.point;
            FloorF += engine::Time::deltaTime();
            if (FloorF >= 0.2f) {
                ShowClickEffect(aimPoint);
                FloorF = 0;
            }
            walkInput(hit.point);
            pointerHeld_ = true;
            return;
        }
    }
    // the bottom button bar and the tracker at the left take their own clicks
    bool accepted = (pointer.x >= 800 && pointer.y >= 200) || (pointer.x < 800 && pointer.y >= 580);
    // while the player walks the mark is set by his walking, not by a dialogue: a click on the
    // floor then sends him elsewhere, a click on a person waits until he stands
    bool walking = WalkTarget.has_value() || std::fabs(actor->_h) > 0.01f || std::fabs(actor->_v) > 0.01f;
    if (engine::Input::GetButtonDown(engine::PointerButton::Primary) && (!dd.IsNoDian || walking) &&
        accepted) {
        engine::Ray ray = cam->ScreenPointToRay(pointer);
        engine::RaycastHit hit;
        if (!dd.IsNoDian && engine::Physics::Raycast(ray, 100000, npcMask, &hit) && hit.object &&
            hit.object->tag == "Npc") {
            WalkTarget.reset();
            WalkPath.clear();
            if (SMF && SMF->UIJiaohu) SMF->UIJiaohu->MouseJH(hit.object);
        } else if (engine::Physics::Raycast(ray, 100000, floorMask, &hit, false) && hit.object &&
                   hit.object->tag == "Floor") {
            // a click on the floor sends the player there, around what stands in the way
            WalkTo(hit.point);
            ShowClickEffect(hit.point);
        }
    }
    if (WalkTarget && !WalkPath.empty()) {
        engine::Vec3 d = WalkPath.front() - at;
        if (std::sqrt(d.x * d.x + d.z * d.z) <= kArrive) WalkPath.erase(WalkPath.begin());
        if (WalkPath.empty()) {
            WalkTarget.reset();
            actor->Move({0, 0});
        } else if (WalkPath.size() > 1) {
            // full speed past the turns, slowing only towards the end
            engine::Vec3 t = WalkPath.front() - at;
            float len = std::sqrt(t.x * t.x + t.z * t.z);
            walkInput(len > 0 ? at + t * (1.5f / len) : WalkPath.front());
        } else {
            walkInput(WalkPath.front());
        }
        pointerHeld_ = true;
        return;
    }
    WalkTarget.reset();
    // the arrow keys (or the on-screen stick); zero lets the figure stand
    engine::Vec2 axes = engine::Input::JoystickAxes();
    if (axes.x != 0 || axes.y != 0 || pointerHeld_) actor->Move(axes);
    pointerHeld_ = axes.x != 0 || axes.y != 0;
}

void ZScene::hotkeyStep() {
    // the keys of a place scene, answered by the HUD (its table of keys and handlers)
    if (SMF && SMF->Xuanfu)
        if (auto* hud = dynamic_cast<Xuanfu*>(SMF->Xuanfu.get())) hud->KeyDispatch(false);
}

void ZScene::Update() {
    LinS& dd = LinS::DD();
    if (dd.IsCanMove && SMF && SMF->PRen) {
        pointerStep();
    } else {
        WalkTarget.reset();
        WalkPath.clear();
    }
    if (dd.IsCanFight) hotkeyStep();
}
