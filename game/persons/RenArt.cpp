#include "persons/RenArt.h"

#include <cctype>
#include <vector>

#include "data/Enums.h"
#include "engine/Animation.h"
#include "engine/Model.h"
#include "engine/Physics.h"

namespace {

using engine::GameObject;

// The path must start with the prefix, since only its length is used: "Ren/MA0" with "Ren/" gives
// "MA0".
std::string NameOf(const std::string& path, const std::string& prefix) { return path.substr(prefix.size()); }

/// Skeleton: the bone tree the parts bind to, an animator and the capsule.
GameObject* BuildSkeleton(const std::string& name, GameObject* parent) {
    // These bone names are a contract: BuildPart repeats them for its own rig, and RenMoxing looks
    // up the pelvis, the head and WuqiP by name.
    GameObject* root = GameObject::Create(name, parent);
    GameObject* bip = GameObject::Create("Bip001", root);
    GameObject* pelvis = GameObject::Create("Bip001 Pelvis", bip);
    GameObject* spine = GameObject::Create("Bip001 Spine", pelvis);
    GameObject* neck = GameObject::Create("Bip001 Neck", spine);
    GameObject::Create("Bip001 Head", neck);
    GameObject* hand = GameObject::Create("Bip001 R Hand", spine);
    // The weapon mount hangs below the right hand, so a mounted weapon moves with it.
    GameObject::Create("WuqiP", hand);
    GameObject::Create("Bip001 L Thigh", pelvis);
    GameObject::Create("Bip001 R Thigh", pelvis);
    root->AddComponent<engine::Animator>()->SetController("AtrControll/Base");
    auto* cap = root->AddComponent<engine::Collider>();
    cap->radius = 0.3f;
    cap->height = 1;
    return root;
}

// Accepts an upper-case letter, then T, S or X, then one or more digits. "MT12" passes, while
// "MA0" fails on its second letter, so a skeleton name is not taken for a part.
bool IsPartName(const std::string& n) {
    if (n.size() < 3 || !std::isupper(static_cast<unsigned char>(n[0]))) return false;
    if (n[1] != 'T' && n[1] != 'S' && n[1] != 'X') return false;
    for (size_t i = 2; i < n.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(n[i]))) return false;
    return true;
}

/// A part: its own rig of namesake bones and one skinned mesh with one material per sub-mesh.
GameObject* BuildPart(const std::string& name, GameObject* parent) {
    GameObject* root = GameObject::Create(name, parent);
    std::vector<std::string> boneNames;
    // Reading the second letter relies on IsPartName having passed the name first; after that
    // check, the default case can only be X.
    switch (name[1]) {
        case 'T':
            boneNames = {"Bip001 Head", "Bip001 Neck"};
            break;
        case 'S':
            boneNames = {"Bip001 Spine", "Bip001 Pelvis", "Bip001 R Hand"};
            break;
        default:
            boneNames = {"Bip001 Pelvis", "Bip001 L Thigh", "Bip001 R Thigh"};
            break;
    }
    GameObject* mesh = GameObject::Create(name + "_mesh", root);
    auto* smr = mesh->AddComponent<engine::SkinnedMeshRenderer>();
    // The bones lie flat under the part's root, without the skeleton's hierarchy. That is enough
    // because the merge reads only their names.
    for (auto& b : boneNames) smr->bones.emplace_back(GameObject::Create(b, root));
    smr->sharedMesh = std::make_shared<engine::Mesh>();
    smr->sharedMesh->name = name;
    // One sub-mesh whose four coordinates span the whole texture, matched by the single material
    // below. The merge needs these two counts to be equal.
    smr->sharedMesh->subMeshes.push_back({{{0, 0}, {1, 0}, {0, 1}, {1, 1}}});
    auto mat = std::make_shared<engine::Material>();
    mat->shader = "Mobile/Diffuse";
    mat->mainTexture = std::make_shared<engine::Texture>(engine::Texture{name, 128, 128, false, {}});
    smr->materials.push_back(mat);
    return root;
}

// Builds one controller in two steps: stance rules are first written without a source state, then
// copied once per stance they may leave from. The final list holds the trigger transitions, then
// the stance copies, then the ways back out of the actions.
engine::AnimatorController MakeController(const std::string& name) {
    auto& lib = engine::AnimationLibrary::GO();
    engine::AnimatorController c;
    c.name = name;
    c.bools = {{"IsInfight", false}, {"IsPao", false}};
    c.states = {{"Zhanli", "Zhanli", 1}, {"Pao", "Pao", 1}, {"Beizhan", "Beizhan", 1}};
    using Cond = engine::AnimatorCondition;
    // The three stance rules exclude one another: IsInfight alone selects Beizhan, and IsPao
    // matters only while IsInfight is off.
    auto cond = [](Cond::Mode m, const char* p) { return Cond{m, p}; };
    // stances follow the two flags
    c.transitions.push_back({"", "Beizhan", {cond(Cond::Mode::If, "IsInfight")}, false});
    c.transitions.push_back(
        {"", "Pao", {cond(Cond::Mode::IfNot, "IsInfight"), cond(Cond::Mode::If, "IsPao")}, false});
    c.transitions.push_back(
        {"", "Zhanli", {cond(Cond::Mode::IfNot, "IsInfight"), cond(Cond::Mode::IfNot, "IsPao")}, false});
    std::vector<std::string> actions;
    for (int d = I(ZEDongzuo::Shouji); d <= I(ZEDongzuo::Fanji); ++d) {
        // Zhang takes the name "ZhangPT", which becomes the trigger "TZhangPT"; a name that
        // already starts with "TT" gets no further T. RegisterAnimations derives its names the
        // same way, and both must stay in step or a state would name a clip that was not added.
        std::string n = d == I(ZEDongzuo::Zhang) ? "ZhangPT" : EnumName(static_cast<ZEDongzuo>(d));
        std::string trigger = n.rfind("TT", 0) == 0 ? n : "T" + n;
        actions.push_back(trigger);
        c.triggers.push_back(trigger);
        c.states.push_back({trigger, "Clip" + trigger, 1});
    }
    // every trigger starts its action from any state; the stance transitions above stand aside
    // while an action plays (they are tried after the triggers only from stance states)
    std::vector<engine::AnimatorTransition> fromAny;
    for (auto& t : actions) fromAny.push_back({"", t, {cond(Cond::Mode::Trigger, t.c_str())}, false});
    // stance transitions only from stance states, so an action is never cut short by the flags
    std::vector<engine::AnimatorTransition> stance;
    for (const char* s : {"Zhanli", "Pao", "Beizhan"})
        for (auto& t : c.transitions) {
            // A stance gets no transition to itself, as its conditions stay true while it is
            // active and would keep restarting it. Three stances with three rules each therefore
            // leave six copies.
            if (t.to == s) continue;
            auto copy = t;
            copy.from = s;
            stance.push_back(copy);
        }
    c.transitions = fromAny;
    c.transitions.insert(c.transitions.end(), stance.begin(), stance.end());
    for (auto& t : actions) {
        // The two conditions are opposites, so an action has exactly one way back. A running
        // figure returns to Zhanli first, and the IsPao rule then takes it on to Pao.
        c.transitions.push_back({t, "Beizhan", {cond(Cond::Mode::If, "IsInfight")}, true});
        c.transitions.push_back({t, "Zhanli", {cond(Cond::Mode::IfNot, "IsInfight")}, true});
    }
    c.defaultState = "Zhanli";
    (void)lib;
    return c;
}

void RegisterAnimations() {
    auto& lib = engine::AnimationLibrary::GO();
    for (const char* s : {"Zhanli", "Pao", "Beizhan"}) lib.AddClip({s, 1.0f, true, {}});
    for (int d = I(ZEDongzuo::Shouji); d <= I(ZEDongzuo::Fanji); ++d) {
        std::string n = d == I(ZEDongzuo::Zhang) ? "ZhangPT" : EnumName(static_cast<ZEDongzuo>(d));
        std::string trigger = n.rfind("TT", 0) == 0 ? n : "T" + n;
        if (d == I(ZEDongzuo::Shouji))
            lib.AddClip({"Clip" + trigger, RenArt::kShoujiLength, false, {}});
        else
            lib.AddClip({"Clip" + trigger,
                         RenArt::kActionLength,
                         false,
                         {{RenArt::kHitFrame, "GJPutong"}, {RenArt::kActionLength, "DongzuoOver"}}});
    }
    // The five sets differ only in name; their states, triggers and clips are the same, so code
    // that sets a trigger works with whichever is assigned.
    for (const char* n :
         {"AtrControll/Base", "AtrControll/Quan", "AtrControll/Jian", "AtrControll/Dao", "AtrControll/Qi"})
        lib.AddController(MakeController(n));
}

}  // namespace

void RenArt::EnsureRegistered() {
    auto& res = engine::Resources::GO();
    // Animations and resources are checked separately, each by one known entry, so clearing one
    // table refills only that one. Repeated calls are cheap and add nothing twice.
    if (!engine::AnimationLibrary::GO().Controller("AtrControll/Base")) RegisterAnimations();
    if (res.Exists("Ren/MA0")) return;
    for (const char* s : {"MA0", "FA0", "SM1", "SF1"})
        res.Register(std::string("Ren/") + s, [](const std::string& path, GameObject* parent) {
            return BuildSkeleton(NameOf(path, "Ren/"), parent);
        });
    // Returning null for a name that is not a part makes the load yield no object, which callers
    // have to check.
    res.RegisterPrefix("Ren/", [](const std::string& path, GameObject* parent) -> GameObject* {
        std::string n = NameOf(path, "Ren/");
        return IsPartName(n) ? BuildPart(n, parent) : nullptr;
    });
    res.RegisterPrefix("Wuqi/", [](const std::string& path, GameObject* parent) -> GameObject* {
        std::string n = NameOf(path, "Wuqi/");
        return n.empty() ? nullptr : GameObject::Create(n, parent);
    });
    res.RegisterPrefix("FTX/", [](const std::string& path, GameObject* parent) -> GameObject* {
        auto* ob = GameObject::Create(path, parent);
        ob->localPosition = {0, 1, 0};  // an effect's own offset, kept when attached
        return ob;
    });
}
