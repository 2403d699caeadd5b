/*
 * Makes person templates, dresses them from a person record and drives them each frame. A ZInit or
 * ZInitXiaoxiang call stores the record, fetches the animator and runs buildFigure, which merges
 * the parts, finds the bones and then applies proportions, weapon and animation set. After that
 * Update picks a stance each frame, and for the player it also walks by the axes Move stored.
 * isDZing ties the two kinds of animation together: DZDo sets it when an action starts, and
 * stances are held back while it is set. World flags and the day timer are shared through LinS.
 */
#include "persons/ZRen.h"

#include <cmath>
#include <numbers>

#include "data/CunD.h"
#include "data/FTexiao.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Model.h"
#include "engine/Random.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "persons/RenArt.h"
#include "persons/RenMoxingCode.h"
#include "persons/Services.h"

namespace {

using engine::Color;
using engine::GameObject;

constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

/// The weapon kinds that bring their own animation set.
const char* AnimationSet(ZEWQType t) {
    switch (t) {
        case ZEWQType::Quan:
            return "AtrControll/Quan";
        case ZEWQType::Jian:
            return "AtrControll/Jian";
        case ZEWQType::Dao:
            return "AtrControll/Dao";
        case ZEWQType::Qi:
            return "AtrControll/Qi";
        default:
            return nullptr;
    }
}

/// Yaw in degrees that faces the floor-plane direction (x, z); +z is 0.
float YawOf(float x, float z) { return std::atan2(x, z) * kRadToDeg; }

// Adds up the yaw of the object and all its ancestors. The sum is a true world yaw only while the
// ancestors turn about y alone.
float WorldYaw(const GameObject* ob) {
    float y = 0;
    for (; ob; ob = ob->parent()) y += ob->localRotationY;
    return y;
}

}  // namespace

// ---- Template ----

ZRen* ZRen::CreateTemplate(bool isMan, GameObject* parent) {
    // The base skeletons are instantiated by path just below, so their builders are registered
    // first.
    RenArt::EnsureRegistered();
    const auto& dd = LinS::DD();
    GameObject* ob = engine::Resources::GO().Instantiate(isMan ? dd.RenMBase : dd.RenFBase, parent);
    if (!ob) return nullptr;
    ob->AddComponent<engine::Outline>();
    ob->AddComponent<engine::HealthBar>();
    auto* trigger = ob->AddComponent<engine::Collider>();
    trigger->role = engine::Collider::Role::Trigger;
    trigger->radius = kTriggerRadius;
    GameObject* title = GameObject::Create("NPCTitle", ob);
    title->localPosition = {0, 2.3f, 0};
    for (const char* n : {"Shenfen", "Menpai", "Name"})
        GameObject::Create(n, title)->AddComponent<engine::UiText>();
    // Added after the health bar, because Awake looks the bar up on the same object.
    auto* ren = ob->AddComponent<ZRen>();
    ren->NPCTitleTS = title;
    ren->NpcTShenfen = title->FindChild("Shenfen");
    ren->NpcTMenpai = title->FindChild("Menpai");
    ren->NpcTName = title->FindChild("Name");
    return ren;
}

// Registers one loader per template path. Each loader hands back the object CreateTemplate made,
// or null when the skeleton could not be made.
void ZRen::EnsureRegistered() {
    RenArt::EnsureRegistered();
    auto& res = engine::Resources::GO();
    const auto& dd = LinS::DD();
    // registering again replaces: the "Ren/" prefix builder of the parts would answer Exists
    for (const auto& [path, man] : {std::pair{dd.NPCMBase, true}, std::pair{dd.NPCFBase, false},
                                    std::pair{dd.FightMBase, true}, std::pair{dd.FightFBase, false}}) {
        bool isMan = man;  // a structured binding cannot be captured before clang 16
        res.Register(path, [isMan](const std::string&, GameObject* parent) -> GameObject* {
            ZRen* z = CreateTemplate(isMan, parent);
            return z ? z->gameObject() : nullptr;
        });
    }
}

engine::Outline* ZRen::OutlineOf() const {
    return gameObject() ? gameObject()->GetComponent<engine::Outline>() : nullptr;
}

// ---- Life cycle ----

void ZRen::Awake() {
    HealthBar = gameObject()->GetComponent<engine::HealthBar>();
    // the floating-text root is found by the first text shown (show): a search of the whole
    // scene by name for every person a place lays would cost more than the rest of his set-up
    MoveSpeed = 5;
}

// Without the remapping a copy would still scale, arm and label the template it came from. HUDRoot
// and NpcToCamera are not in the list, as they refer to things of the scene outside the figure.
void ZRen::OnCloned(const engine::CloneMap& map) {
    // a copied template points at its own title, bones, weapon and bar
    for (auto* r : {&NPCTitleTS, &NpcTShenfen, &NpcTMenpai, &NpcTName, &ShengaoGJ, &ToudaxiaoGJ, &WuqiPT,
                    &WeaponInstance})
        map.Remap(*r);
    map.Remap(HealthBar);
    map.Remap(_Atr);
    map.Remap(_Controller);
    map.Remap(_CapsuleCollider);
}

void ZRen::Update() {
    stanceStep();
    titleStep();
    if (isDieXuan) gameObject()->localRotationY += 50;  // per frame, not per second
}

// The tests run from the most restrictive to the least: figures that are not the player only hold
// a stance, a fighting player does not walk, and a player who may not move stands. Only then are
// the axes read.
void ZRen::stanceStep() {
    auto& dd = LinS::DD();
    if (!_isPlayer) {
        // The stance is asked for again every frame, so a figure falls back into it by itself once
        // isDZing is cleared.
        if (!isDZing) DZDo(isInFight ? ZEDongzuo::Beizhan : ZEDongzuo::Zhanli);
        return;
    }
    if (isInFight) {
        if (!isDZing) DZDo(ZEDongzuo::Beizhan);
        return;
    }
    if (!dd.IsCanMove) {
        dd.IsNoDian = false;
        DZDo(ZEDongzuo::Zhanli);
        return;
    }
    // Deflections up to 0.01 on both axes count as standing still, so slight noise neither turns
    // the figure nor passes time.
    if (std::fabs(_h) > 0.01f || std::fabs(_v) > 0.01f) {
        dd.IsNoDian = true;
        DZDo(ZEDongzuo::Pao);
        // The figure faces its walking direction at once: _h = 1, _v = 0 gives 90 degrees, and _h
        // = 0, _v = -1 gives 180.
        gameObject()->localRotationY = YawOf(_h, _v);
        float dt = engine::Time::deltaTime();
        if (dd.IsOnDaditu) {
            // The timer lives in LinS, not in the actor, so replacing the actor does not restart
            // the day. It grows only in frames with walking input.
            dd.DamapTimeF += dt;
            if (dd.DamapTimeF >= kDamapDay) {
                // Set to zero, not reduced by kDamapDay: at 3.99 s plus a 0.02 s frame, the extra
                // 0.01 s is dropped. One frame can therefore pass one day at most.
                dd.DamapTimeF = 0;
                // The clock moves on before the HUD rewrites the date, so the text can show the
                // new day.
                if (auto* clock = engine::Services::Get<IShijianManger>()) clock->AddDay(false);
                if (auto* hud = engine::Services::Get<IXuanfu>()) hud->UIAddDay();
            }
        }
        // the -5 keeps the figure pulled to the ground
        if (auto* c = _Controller.get()) c->Move(engine::Vec3{_h, -5, _v} * (MoveSpeed * dt));
        // Called on every walking frame, whether or not a controller was there to move the figure.
        if (auto* hud = engine::Services::Get<IXuanfu>()) hud->ClearJiaohu();
        return;
    }
    dd.IsNoDian = false;
    DZDo(ZEDongzuo::Zhanli);
}

void ZRen::titleStep() {
    if (MeRenType != ZERenType::Npc) return;
    GameObject* board = NPCTitleTS.get();
    if (!board || !board->activeSelf()) return;
    // Looked up again whenever the reference is empty, for instance when no main camera existed at
    // set-up.
    if (!NpcToCamera) NpcToCamera = engine::Camera::Main();
    engine::Camera* cam = NpcToCamera.get();
    if (!cam) return;
    // looking along the camera's own forward keeps the board parallel to the screen
    engine::Vec3 f = cam->forward.Normalized();
    // The board's rotation is relative to its parent, so the parent's world yaw is taken off: a
    // camera heading of 90 with a figure turned to 30 leaves 60 for the board.
    board->localRotationY = YawOf(f.x, f.z) - WorldYaw(board->parent());
    // Rounding can push f.y slightly past 1 or -1, where asin gives NaN, hence the clamp. A camera
    // looking down with f.y = -0.5 tilts the board by +30 degrees.
    board->localRotationX = -std::asin(std::fmax(-1.0f, std::fmin(1.0f, f.y))) * kRadToDeg;
}

// Events with other names are ignored, so clips may carry further events without harm here.
void ZRen::OnAnimationEvent(const std::string& name) {
    if (name == "GJPutong")
        GJPutong();
    else if (name == "DongzuoOver")
        DongzuoOver();
}

void ZRen::OnTriggerEnter(GameObject* other) {
    // IsPlayerIn lets one approach be reported once, even if enter events repeat before the player
    // leaves.
    if (MeRenType != ZERenType::Npc || !other || other->tag != "Player" || IsPlayerIn) return;
    IsPlayerIn = true;
    OutlineColor(ZFun::GO().GetTYColor(ZEColor::Yellow));
    if (auto* hud = engine::Services::Get<IXuanfu>()) hud->JieshouJiaohuRen(gameObject());
}

void ZRen::OnTriggerExit(GameObject* other) {
    if (MeRenType != ZERenType::Npc || !other || other->tag != "Player") return;
    IsPlayerIn = false;
    // Goes back to the resting colour that the NPC ZInit chose, so the two places must use the
    // same pair of colours.
    OutlineColor(ZFun::GO().GetTYColor(isYibanNpc ? ZEColor::Orange : ZEColor::Caolv));
}

// ---- Set-up ----

void ZRen::setTitle(bool shown) {
    if (auto* t = NPCTitleTS.get()) t->SetActive(shown);
}

void ZRen::merge() { RenMoxing::MergeParts(gameObject(), equipment_Tou, equipment_Shenti, equipment_Xia); }

// Relies on its caller having set Ren, _Atr and WuqiType, since the weapon kind picks the
// animation set at the end. It always leaves the outline neutral when it builds, so callers that
// want another colour set it afterwards.
void ZRen::buildFigure(bool isXiaoxiang) {
    // With no record or no code the template keeps its bare skeleton and the bone references stay
    // as they were.
    if (!Ren || Ren->MoxingS.empty()) return;
    auto code = RenMoxingCode::Parse(Ren->MoxingS);
    if (!code) {
        engine::Log::Warn("ZRen: person {} has an unreadable appearance code '{}'", Ren->Zid, Ren->MoxingS);
        return;
    }
    equipment_Tou = code->tou;
    equipment_Shenti = code->shenti;
    equipment_Xia = code->xia;
    merge();
    OutlineColor();
    GameObject* ob = gameObject();
    // The three lookups come before the proportions and the weapon, which act through these
    // references and would find nothing to scale or hang on.
    ShengaoGJ = ob->FindDescendant("Bip001 Pelvis");
    ToudaxiaoGJ = ob->FindDescendant("Bip001 Head");
    WuqiPT = ob->FindDescendant("WuqiP");
    ChangeShengao(RenMoxingCode::ShengaoScale(code->shengao));
    ChangeToudaxiao(RenMoxingCode::ToudaxiaoScale(code->toudaxiao));
    // A person without a weapon passes an empty name, which also clears a weapon mounted earlier.
    ChangeWeapon(Ren->Wuqi ? Ren->Wuqi->MoxingS : std::string(), isXiaoxiang);
    // Weapon kinds without a set of their own keep the controller the figure already has.
    if (const char* set = AnimationSet(WuqiType))
        if (auto* atr = _Atr.get(); atr && atr->SetController(set)) atr->SetBool("IsInfight", false);
}

void ZRen::ZInit() {
    auto* p = CunD::Player();
    Ren = p ? *p : nullptr;
    // Set-up goes on without a record: the actor still gets its tag, controller and player role,
    // only no dressed figure.
    if (!Ren) engine::Log::Warn("ZRen: the player's actor is set up without a player record");
    isInFight = false;
    _Atr = gameObject()->GetComponent<engine::Animator>();
    setTitle(false);
    gameObject()->tag = "Player";
    if (Ren && Ren->Wuqi) WuqiType = Ren->Wuqi->Type;
    buildFigure(false);
    auto* cc = gameObject()->GetComponent<engine::CharacterController>();
    // An existing controller is reused. Height 2 around a centre at y = 1 puts the capsule's lower
    // end at the figure's origin.
    if (!cc) cc = gameObject()->AddComponent<engine::CharacterController>();
    cc->height = 2;
    cc->center = {0, 1, 0};
    cc->radius = 0.3f;
    _Controller = cc;
    MeRenType = ZERenType::Player;
    _isPlayer = true;
    // Comes after buildFigure, which would turn the outline back to neutral.
    OutlineColor(ZFun::GO().GetTYColor(ZEColor::Blue));
}

void ZRen::ZInit(const Sp<DRen>& ren, ZERenType renType, ZEDongzuo dongzuo, bool isYibanJuqing) {
    if (renType != ZERenType::Npc) return;
    Ren = ren;
    isInFight = false;
    _Atr = gameObject()->GetComponent<engine::Animator>();
    setTitle(true);
    // Without a record the title board is shown with whatever texts it already holds.
    if (ren) {
        auto& f = ZFun::GO();
        if (auto* t = NpcTShenfen.get())
            t->GetComponent<engine::UiText>()->text = f.GetShenfenNameOneZi(ren->Shenfen);
        if (auto* t = NpcTMenpai.get())
            t->GetComponent<engine::UiText>()->text = f.GetMenpaiName(ren->Menpai);
        if (auto* t = NpcTName.get()) t->GetComponent<engine::UiText>()->text = ren->Name;
        if (ren->Wuqi) WuqiType = ren->Wuqi->Type;
    }
    NpcToCamera = engine::Camera::Main();
    gameObject()->tag = "Npc";
    buildFigure(false);
    MeRenType = ZERenType::Npc;
    // An NPC whose record is the player's own is driven by the player branch of stanceStep.
    _isPlayer = ren && ren->IsPlayer;
    // Needs _Atr and the final controller, so it follows buildFigure. A stance lasts only until
    // the next Update chooses one, while an action holds stances back.
    DZDo(dongzuo);
    isYibanNpc = isYibanJuqing;
    OutlineColor(ZFun::GO().GetTYColor(isYibanJuqing ? ZEColor::Orange : ZEColor::Caolv));
}

void ZRen::ZInitXiaoxiang(int zid) {
    auto* p = CunD::RenDic.Find(zid);
    // An unknown id is logged and carried on as a null record, which leaves a bare skeleton.
    if (!p) engine::Log::Warn("ZRen: no person {} for a portrait", zid);
    ZInitXiaoxiang(p ? *p : nullptr);
}

// MeRenType is left alone, so a fresh template set up this way does not act as an NPC: no turning
// title and no reaction to the player's approach.
void ZRen::ZInitXiaoxiang(const Sp<DRen>& ren) {
    Ren = ren;
    isInFight = false;
    _Atr = gameObject()->GetComponent<engine::Animator>();
    if (ren && ren->Wuqi) WuqiType = ren->Wuqi->Type;
    buildFigure(true);
    OutlineColor();
}

// ---- Walking ----

void ZRen::Move(engine::Vec2 ToV2) {
    // The axes are only stored here; the step itself is taken in stanceStep. Zeroing them while
    // movement is locked keeps old input from walking the figure on when the lock ends.
    if (LinS::DD().IsCanMove) {
        _h = ToV2.x;
        _v = ToV2.y;
    } else {
        _h = 0;
        _v = 0;
    }
}

// With a speed of 5 and Qing 200 the result is 5 x 0.5 + 1 = 3.5, plus 1.5 off the overworld, so
// 5. Called again on the overworld with the same Qing, the value tends towards 2. From Qing 400 up
// it grows with each call until the cap.
void ZRen::JSMoveSpeed() {
    if (MeRenType != ZERenType::Player) return;
    auto* p = CunD::Player();
    if (!p || !*p) {
        MoveSpeed = 3;
        return;
    }
    auto& dd = LinS::DD();
    // from the current value, so repeated calls settle instead of restarting from 5
    MoveSpeed = MoveSpeed * (static_cast<float>((*p)->Qing) / 400.0f) + 1;
    if (!dd.IsOnDaditu) MoveSpeed += 1.5f;
    // The cap comes before the reduction below, so a capped speed of 6 ends as 4.8 there.
    if (MoveSpeed > 6) MoveSpeed = 6;
    if (dd.IsOnDaditu && dd.YunbiaoToMenpai != ZEMenpai::None) MoveSpeed *= 0.8f;
}

// Independent of MoveSpeed: Qing 200 gives 2, and an actor without a person gives 1.
float ZRen::JisuanMoveSpeed() const { return Ren ? static_cast<float>(Ren->Qing) * 0.5f / 100.0f + 1 : 1; }

// ---- Events ----

void ZRen::GiveShijian(const Sp<Shijian>& shijian) {
    if (!shijian) return;
    // the person joins the event's participants and its fighters, as the event factory's
    // FeiJuqing does for a person handed an event
    if (Ren) {
        shijian->SRenList.push_back(Ren->Zid);
        shijian->DZhandouRenList.push_back(Ren);
    }
    // The event is carried even when the actor shows no person; then only the participant lists
    // stay unchanged.
    Shijians.push_back(shijian);
}

// Leaves the event's participant and fighter lists alone, for events whose people are not to
// include this one.
void ZRen::OnlyGiveShijian(const Sp<Shijian>& shijian) { Shijians.push_back(shijian); }

void ZRen::DelOneShijian(int shijianZid) {
    // Removes every carried event with this id, not just the first. Null entries are skipped and
    // stay in the list.
    std::erase_if(Shijians, [&](const Sp<Shijian>& s) { return s && s->Zid == shijianZid; });
}

// ---- Figure ----

void ZRen::DZDo(ZEDongzuo CoD) {
    // Returning here leaves isDZing unset, so a figure that cannot animate is never locked in an
    // action.
    engine::Animator* atr = _Atr.get();
    if (!atr || !atr->HasController()) return;
    // Stances set lasting flags and may be repeated every frame; actions fire a trigger once. Both
    // flags are written together so that fighting and running cannot both stay on.
    auto stance = [&](bool inFight, bool pao) {
        if (isDZing) return;
        atr->SetBool("IsInfight", inFight);
        atr->SetBool("IsPao", pao);
    };
    int code = I(CoD);
    switch (CoD) {
        case ZEDongzuo::Zhanli:
            stance(false, false);
            return;
        case ZEDongzuo::Pao:
            stance(false, true);
            return;
        case ZEDongzuo::Beizhan:
            stance(true, false);
            return;
        // Listed by itself because its trigger does not follow the "T" plus name pattern used
        // below.
        case ZEDongzuo::Zhang:
            atr->SetTrigger("TZhangPT");
            break;
        default:
            // The ranges depend on the order of ZEDongzuo, so a value inserted there can change
            // group. Names get a "T" in front, as in "TShouji", except TT1 to TT12, which are
            // trigger names already. Values outside the ranges return without locking the figure.
            if (code >= I(ZEDongzuo::Shouji) && code <= I(ZEDongzuo::Na))
                atr->SetTrigger("T" + std::string(EnumName(CoD)));
            else if (code >= I(ZEDongzuo::TT1) && code <= I(ZEDongzuo::TT12))
                atr->SetTrigger(std::string(EnumName(CoD)));
            else if (code >= I(ZEDongzuo::Yiliao) && code <= I(ZEDongzuo::Fanji))
                atr->SetTrigger("T" + std::string(EnumName(CoD)));
            else
                return;
            break;
    }
    // Reached only after a trigger was fired; the stances and unknown actions have returned by
    // now.
    isDZing = true;
}

// The old weapon goes even when the new model cannot be made, so the hand is then empty and
// WeaponInstance null.
void ZRen::ChangeWeapon(const std::string& weapon, bool isXiaoxiang) {
    GameObject* w = RenMoxing::MountWeapon(WuqiPT.get(), weapon);
    if (!w && !weapon.empty()) engine::Log::Warn("ZRen: weapon model '{}' cannot be shown", weapon);
    if (w && isXiaoxiang) w->layer = 11;
    if (auto* old = WeaponInstance.get()) GameObject::Destroy(old);
    WeaponInstance = w;
}

void ZRen::ChangeWeapon(const Sp<DZhuangbei>& zb) {
    if (!zb) return;
    // Only the recorded kind changes; the animator keeps the controller buildFigure gave it.
    WuqiType = zb->Type;
    ChangeWeapon(zb->MoxingS, false);
}

void ZRen::ChangeBuwei(ZERenBuwei buwei, const std::string& equipment, bool /*combine*/) {
    switch (buwei) {
        case ZERenBuwei::Tou:
            equipment_Tou = equipment;
            break;
        case ZERenBuwei::Shenti:
            equipment_Shenti = equipment;
            break;
        case ZERenBuwei::Xia:
            equipment_Xia = equipment;
            break;
        // None changes no part, but the figure is still merged again below.
        default:
            break;
    }
    // Merging always takes all three names, so the two unchanged fields must still hold their
    // parts.
    merge();
    // Points the outline at the figure's renderer again after the merge, and drops any highlight
    // colour to neutral.
    OutlineColor();
}

// The factor scales the pelvis bone evenly and is also written as the collider's height: height
// digit 4 gives 1.14 for both. A missing bone or collider is skipped.
void ZRen::ChangeShengao(float bili) {
    if (auto* b = ShengaoGJ.get()) b->localScale = {bili, bili, bili};
    _CapsuleCollider = gameObject()->GetComponent<engine::Collider>();
    if (auto* c = _CapsuleCollider.get()) c->height = bili;
}

void ZRen::ChangeToudaxiao(float bili) {
    if (auto* b = ToudaxiaoGJ.get()) b->localScale = {bili, bili, bili};
}

void ZRen::OutlineColor(Color c) {
    if (auto* o = OutlineOf()) {
        o->color = c;
        // Fetched on every call, because the renderer may differ once parts have been merged.
        o->target = gameObject()->GetComponent<engine::SkinnedMeshRenderer>();
    }
}

void ZRen::OutlineColor() { OutlineColor(kNeutral); }
