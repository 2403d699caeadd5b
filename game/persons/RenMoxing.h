#pragma once
// A person model built outside the person actor: a skeleton carrying the merged head, body and
// legs parts, an optional weapon on its mount, and the two proportions of the appearance code.
// The small scene components that turn (JueseXuanzhuan) or mark (Juese) such models live here
// too.
#include <string>

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

enum class ZERenBuwei { Tou = 0, Shenti, Xia, None };

class RenMoxing {
  public:
    /// From an appearance code: skeleton "MA0" for a man, "FA0" otherwise, proportions applied.
    /// A code that cannot be read builds nothing (logged).
    explicit RenMoxing(const std::string& code, engine::GameObject* parent = nullptr);
    /// From a skeleton name and three part names; the weapon model name may be empty.
    RenMoxing(const std::string& skeleton, const std::string& weapon, const std::string& tou,
              const std::string& shenti, const std::string& xia, engine::GameObject* parent = nullptr);

    engine::Ref<engine::GameObject> Instance;
    engine::Ref<engine::GameObject> WeaponInstance;
    engine::Ref<engine::GameObject> ShengaoGJ;    ///< "Bip001 Pelvis"
    engine::Ref<engine::GameObject> ToudaxiaoGJ;  ///< "Bip001 Head"
    engine::Ref<engine::GameObject> WuqiPT;       ///< "WuqiP"
    engine::Ref<engine::Animator> atr;
    std::string skeleton;
    std::string equipment_Tou, equipment_Shenti, equipment_Xia;

    void ChangeWeapon(const std::string& weapon);
    /// Swaps one part and merges again (the atlas is always packed, whatever combine says).
    void ChangeBuwei(ZERenBuwei part, const std::string& name, bool combine);
    void ChangeShengao(float factor);
    void ChangeToudaxiao(float factor);

    /// Merges three parts loaded from "Ren/" + name onto a skeleton; the loaded part objects are
    /// destroyed at once. Parts that cannot be loaded are left out (logged).
    static void MergeParts(engine::GameObject* skeleton, const std::string& tou, const std::string& shenti,
                           const std::string& xia);
    /// Creates "Wuqi/" + name under the mount at local zero; names beginning with "G" hang at
    /// 90 degrees about x.
    static engine::GameObject* MountWeapon(engine::GameObject* mount, const std::string& name);

  private:
    void build(const std::string& skeletonName, engine::GameObject* parent);
};

/// Turns its object by a fixed vector of degrees every frame.
class JueseXuanzhuan : public engine::Component {
  public:
    engine::Vec3 Degrees{0, 0, 0.6f};
    void Update() override;
};

/// An empty marker of a figure's place in a scene.
class Juese : public engine::Component {};
