#pragma once
// The place scene controller, one per place scene ("CJ..."): as it wakes it registers in the
// hub, hands over its battle lists, creates the player's actor at the spawn point (or where the
// player left this scene), records itself as the last scene and recomputes the reward amounts;
// as it starts it sets the battle backdrop and the own-sect mark from its kind and sect, starts
// the scene music and refreshes the party, the tracker and the walking speed. Its day tick lays
// the scene's persons out anew every second day.
#include <string>
#include <vector>

#include "data/Enums.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "scenes/PlaceDescription.h"
#include "world/Services.h"

class SceneMangerFun;
class ZRen;

class ZScene : public IZScene {
  public:
    // ---- Set in the scene data ----
    std::string SceneName;                       ///< the name the hub loads this scene by
    ZESceneType SceneType = ZESceneType::None;   ///< picks encounters and the battle backdrop
    ZEMenpai Menpai = ZEMenpai::None;            ///< the sect whose seat this is
    engine::Ref<engine::GameObject> ChushiDian;  ///< the player's spawn point
    std::vector<engine::Ref<engine::GameObject>> FightSceneClose, FightSceneOpen;
    /// The scene's description and what it laid under this object (anchors by kind, markers,
    /// volumes); null and empty when the place has no readable description.
    std::shared_ptr<const PlaceDescription> Description;
    PlaceObjects Objects;

    // ---- Run time ----
    SceneMangerFun* SMF = nullptr;
    engine::Ref<engine::GameObject> POB;  ///< the player's actor object in this scene
    int ZSceneTime = 0;                   ///< days since the last lay-out
    int ReBuzhiCount = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    /// Remembers the player's position for a later return (zero without a player object).
    void JiluPlayerWeizhi();
    /// The battle backdrop of a scene kind.
    static const char* FightHJSOf(ZESceneType type);
    void AddZSceneTime(bool isTwo) override;
    /// Lays the scene's persons out again (the event persons are removed and placed anew).
    void ReBuzhi() override;
    void AddCfOB(int renZid, engine::GameObject* ob) override;
};
