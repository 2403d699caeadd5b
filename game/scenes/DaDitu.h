#pragma once
// The overworld "Damap" and the volumes that move the player between places:
// - DaDitu, the overworld's controller: it places the player at the marker of the place he came
//   from, walks him by the held right pointer button (or the arrow keys) over the floor, keeps
//   the small map, and arms the errand ambushes while an errand runs;
// - DadituDidian, one trigger volume per travel place on the overworld, showing the place card;
// - ChuansongDamap, a map portal of the place scenes, opening the travel map;
// - Chengchuan, the boarding point of a ferry scene, opening the ferry panel.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Physics.h"
#include "engine/Routine.h"
#include "engine/Ui.h"
#include "scenes/PlaceDescription.h"

class SceneMangerFun;
class Xuanfu;

class DaDitu : public engine::Component {
  public:
    // ---- Set when the scene is built ----
    std::vector<engine::Ref<engine::GameObject>> FightSceneClose, FightSceneOpen;
    engine::Ref<engine::GameObject> MeVCam;                   ///< the follow camera
    engine::Ref<engine::GameObject> ChushiDian;               ///< the start when no place is known
    std::vector<engine::Ref<engine::GameObject>> DidianList;  ///< the marker of place id i at i - 1
    engine::Ref<engine::GameObject> XiaoMapOB;                ///< the small map
    engine::Ref<engine::UiRect> RenIconRect, MapRect;
    engine::Ref<engine::GameObject> XiaomapBtnOB;
    std::shared_ptr<const PlaceDescription> Description;
    PlaceObjects Objects;

    // ---- Run time ----
    SceneMangerFun* SMF = nullptr;
    engine::Ref<engine::GameObject> POB;     ///< the player's object
    engine::Ref<engine::GameObject> Yingzi;  ///< the player's shadow, a child of the player
    int floorMask = 4096;
    engine::Vec3 aimPoint;
    engine::Vec2 _joystickValue;
    std::vector<engine::Ref<engine::GameObject>> FloorQuanL;  ///< the click effects' pool
    std::vector<float> FloorQuanT;  ///< when each effect of the pool was last played (scaled seconds)
    static constexpr float kFloorQuanLife = 0.6f;  ///< how long a click effect plays
    int FloorQuanI = 0;
    float FloorF = 0;
    int ShowClickEffectCount = 0;
    int YuguaiArmed = 0;  ///< ambush routines started on this visit

    /// The place id of a scene name ("CJYangzhou" 1 ... "CJKumudao" 35); 0 for any other name.
    static int GetSceneIdFromS(const std::string& cos);
    void CloseMapBtn(bool isOpen);
    void BtnKGXiaoMap(bool isOpen);
    void ShowClickEffect(engine::Vec3 hitPoint);
    engine::GameObject* QuFloorQuan();
    static float EvaluateInputValue(float vectorPosition);

    /// Arms the ambushes of the errands the player carries (each within its battle limit).
    void KGYuguai();
    engine::Routine QingbaoGuai();
    engine::Routine YunbiaoGuai();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void placeIcon();
    void walkStep();
    engine::Routine guai(bool isQingbao);
};

/// One travel place's volume on the overworld.
class DadituDidian : public engine::Component, public engine::TriggerReceiver {
  public:
    int SceneZid = 0;
    SceneMangerFun* SMF = nullptr;
    bool IsPlayerIn = false;

    void Awake() override;
    void OnTriggerEnter(engine::GameObject* other) override;
    void OnTriggerExit(engine::GameObject* other) override;
};

/// A map portal of a place scene: walking in opens the travel map.
class ChuansongDamap : public engine::Component, public engine::TriggerReceiver {
  public:
    SceneMangerFun* SMF = nullptr;
    void Awake() override;
    void OnTriggerEnter(engine::GameObject* other) override;
};

/// A ferry's boarding point: walking in opens the ferry panel, walking out closes it.
class Chengchuan : public engine::Component, public engine::TriggerReceiver {
  public:
    SceneMangerFun* SMF = nullptr;
    void Awake() override;
    void OnTriggerEnter(engine::GameObject* other) override;
    void OnTriggerExit(engine::GameObject* other) override;
};

namespace damap {
/// Registers the overworld scene "Damap".
void Register();
/// Gives a place scene's map portals and boarding points the components that act on them.
void BindPlaceVolumes(const PlaceObjects& objects);
}  // namespace damap
