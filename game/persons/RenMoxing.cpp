/*
 * Assembles a person's figure from a skeleton and three parts, and later changes its weapon,
 * parts, height and head size. Both constructors store the part names and go through build, which
 * creates the skeleton, merges the parts onto it and finds the bones that the later changes use.
 * If building fails, those references stay unset and the change methods leave the figure alone.
 */
#include "persons/RenMoxing.h"

#include "engine/Log.h"
#include "engine/Model.h"
#include "engine/Physics.h"
#include "persons/HechengRen.h"
#include "persons/RenArt.h"
#include "persons/RenMoxingCode.h"

namespace {
engine::GameObject* LoadPart(const std::string& name) {
    return engine::Resources::GO().Instantiate("Ren/" + name, nullptr);
}
engine::SkinnedMeshRenderer* FirstMesh(engine::GameObject* ob) {
    return ob ? ob->GetComponentInChildren<engine::SkinnedMeshRenderer>(true) : nullptr;
}
}  // namespace

// The parts are loaded without a parent as temporary objects and must live until the merge has
// read their meshes and bone names. Afterwards the merged renderer refers to the skeleton's bones,
// so the parts can go. A part that fails to load is left out.
void RenMoxing::MergeParts(engine::GameObject* skeletonOb, const std::string& tou, const std::string& shenti,
                           const std::string& xia) {
    RenArt::EnsureRegistered();
    std::vector<engine::GameObject*> loaded;
    std::vector<engine::SkinnedMeshRenderer*> meshes;
    for (const std::string* n : {&tou, &shenti, &xia}) {
        engine::GameObject* part = LoadPart(*n);
        if (!part) continue;
        loaded.push_back(part);
        if (auto* m = FirstMesh(part)) meshes.push_back(m);
    }
    HechengRen::GO().CombineObject(skeletonOb, meshes, true);
    for (auto* p : loaded) engine::GameObject::DestroyImmediate(p);
}

engine::GameObject* RenMoxing::MountWeapon(engine::GameObject* mount, const std::string& name) {
    if (!mount || name.empty()) return nullptr;
    RenArt::EnsureRegistered();
    engine::GameObject* w = engine::Resources::GO().Instantiate("Wuqi/" + name, mount);
    if (!w) return nullptr;
    w->localPosition = {};
    // Weapons whose name starts with G are turned a quarter round X; others keep the mount's own
    // direction.
    w->localRotationX = name[0] == 'G' ? 90.0f : 0.0f;
    w->localRotationY = 0;
    w->localRotationZ = 0;
    return w;
}

void RenMoxing::build(const std::string& skeletonName, engine::GameObject* parent) {
    RenArt::EnsureRegistered();
    skeleton = skeletonName;
    engine::GameObject* ob = engine::Resources::GO().Instantiate("Ren/" + skeletonName, parent);
    if (!ob) return;
    Instance = ob;
    MergeParts(ob, equipment_Tou, equipment_Shenti, equipment_Xia);
    atr = ob->GetComponent<engine::Animator>();
    ShengaoGJ = ob->FindDescendant("Bip001 Pelvis");
    ToudaxiaoGJ = ob->FindDescendant("Bip001 Head");
    WuqiPT = ob->FindDescendant("WuqiP");
}

RenMoxing::RenMoxing(const std::string& code, engine::GameObject* parent) {
    auto c = RenMoxingCode::Parse(code);
    if (!c) {
        engine::Log::Warn("RenMoxing: appearance code '{}' cannot be built", code);
        return;
    }
    equipment_Tou = c->tou;
    equipment_Shenti = c->shenti;
    equipment_Xia = c->xia;
    // Any sex other than "M" gets the FA0 skeleton.
    build(c->sex == "M" ? "MA0" : "FA0", parent);
    // the bones only: a model from a code keeps its collider as the skeleton has it
    float h = RenMoxingCode::ShengaoScale(c->shengao);
    if (auto* b = ShengaoGJ.get()) b->localScale = {h, h, h};
    ChangeToudaxiao(RenMoxingCode::ToudaxiaoScale(c->toudaxiao));
}

RenMoxing::RenMoxing(const std::string& skeletonName, const std::string& weapon, const std::string& tou,
                     const std::string& shenti, const std::string& xia, engine::GameObject* parent) {
    equipment_Tou = tou;
    equipment_Shenti = shenti;
    equipment_Xia = xia;
    build(skeletonName, parent);
    if (!weapon.empty()) WeaponInstance = MountWeapon(WuqiPT.get(), weapon);
}

// An empty name mounts nothing, so the call then simply removes the current weapon. The same
// happens when the new one cannot be loaded.
void RenMoxing::ChangeWeapon(const std::string& weapon) {
    engine::GameObject* w = MountWeapon(WuqiPT.get(), weapon);
    if (auto* old = WeaponInstance.get()) engine::GameObject::Destroy(old);
    WeaponInstance = w;
}

// Changing one part merges all three again, because the figure has a single mesh with no separate
// part to swap. Without an instance only the name is stored.
void RenMoxing::ChangeBuwei(ZERenBuwei part, const std::string& name, bool /*combine*/) {
    switch (part) {
        case ZERenBuwei::Tou:
            equipment_Tou = name;
            break;
        case ZERenBuwei::Shenti:
            equipment_Shenti = name;
            break;
        case ZERenBuwei::Xia:
            equipment_Xia = name;
            break;
        default:
            break;
    }
    if (auto* ob = Instance.get()) MergeParts(ob, equipment_Tou, equipment_Shenti, equipment_Xia);
}

void RenMoxing::ChangeShengao(float factor) {
    // The scale sits on the pelvis, so it carries over to the spine, head, hand and thighs below
    // it. It multiplies with the head's own scale: 1.1 here and 1.2 there give a head of 1.32.
    if (auto* b = ShengaoGJ.get()) b->localScale = {factor, factor, factor};
    if (auto* ob = Instance.get())
        if (auto* col = ob->GetComponent<engine::Collider>()) col->height = factor;
}

void RenMoxing::ChangeToudaxiao(float factor) {
    if (auto* b = ToudaxiaoGJ.get()) b->localScale = {factor, factor, factor};
}

// Degrees is added once per update and not scaled by elapsed time: with y = 2, a full turn takes
// 180 updates.
void JueseXuanzhuan::Update() {
    auto* ob = gameObject();
    ob->localRotationX += Degrees.x;
    ob->localRotationY += Degrees.y;
    ob->localRotationZ += Degrees.z;
}
