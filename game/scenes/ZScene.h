#pragma once
// The place scene controller, one per place scene ("CJ..."): as it wakes it registers in the
// hub, hands over its battle lists, creates the player's actor at the spawn point (or where the
// player left this scene), records itself as the last scene, and lays out the scene's persons
// (the month's event persons, the fixed persons, the encounters of its kind, a newcomer); as it
// starts it sets the battle backdrop and the own-sect mark from its kind and sect, starts the
// scene music and refreshes the party, the tracker and the walking speed. Each frame it turns the
// pointer and the arrow keys into walking and person clicks and forwards the HUD hotkeys. Its day
// tick lays the persons out anew every second day.
//
// The lay is in ZScene_buzhi.cpp, the encounter tables of the scene kinds in ZScene_encounters.cpp.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/DRen.h"
#include "data/Enums.h"
#include "data/Shijian.h"
#include "data/Sp.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Dic.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "scenes/PlaceDescription.h"
#include "world/Services.h"

class SceneMangerFun;
class ZRen;

class ZScene : public IZScene {
  public:
    using Marker = engine::Ref<engine::GameObject>;
    using MarkerList = std::vector<Marker>;

    static constexpr int kFloorLayer = 12;  ///< walkable floor (mask 4096)
    static constexpr int kNpcLayer = 13;    ///< person actors (mask 8192)
    /// The plan camera's place over the player: high above and a hair to the south, so the floor
    /// is seen from straight above (north up) and its right axis stays defined.
    static constexpr engine::Vec3 kPlanCameraOffset{0, 22, -0.05f};

    // ---- Set in the scene data ----
    std::string SceneName;                      ///< the name the hub loads this scene by
    ZESceneType SceneType = ZESceneType::None;  ///< picks encounters and the battle backdrop
    ZEMenpai Menpai = ZEMenpai::None;           ///< the sect whose seat this is
    Marker ChushiDian;                          ///< the player's spawn point
    std::vector<engine::Ref<engine::GameObject>> FightSceneClose, FightSceneOpen;
    engine::Ref<engine::CameraFollow> MeVCam;  ///< the follow camera
    /// The anchor points of the kinds Zhangmen (1) .. Wuguan (13), in that order.
    MarkerList ZhangmenList, DiziList, MuzhuangList, ShuguiList, LiandanList, LianqiList, BiguanList,
        ShijianList, GaoshiList, MaiyiList, ShangdianList, KezhanList, WuguanList;
    Marker NewRenTS;   ///< where a newcomer to the player's own sect stands
    Marker BiaoshiTS;  ///< person 197, Yangzhou only
    Marker Gushang1TS, Gushang2TS, Gushang3TS, Gushang4TS;  ///< the fixed persons' spots
    /// The scene's description and what it laid under this object; null and empty when the
    /// place has no readable description.
    std::shared_ptr<const PlaceDescription> Description;
    PlaceObjects Objects;

    // ---- Run time ----
    SceneMangerFun* SMF = nullptr;
    engine::Dic<ZEDidianType, MarkerList> DidianDic;  ///< the thirteen anchor lists by kind
    engine::Ref<engine::GameObject> POB;              ///< the player's actor object in this scene
    engine::Dic<ZEDidianType, int> didianSetDic;      ///< anchors taken per kind in this lay
    engine::Vec3 aimPoint;                            ///< last floor point aimed at, then the offset to it
    engine::Vec2 _joystickValue;                      ///< the walking input from the pointer
    int floorMask = 4096;
    int npcMask = 8192;
    std::vector<engine::Ref<engine::GameObject>> FloorQuanL;  ///< the five click marks
    int FloorQuanI = 0;
    float FloorF = 0;       ///< held time towards the next click mark
    bool IsYuguai = false;  ///< an errand ambush is under way
    int reBuzhiI = 0;       ///< day ticks towards the next re-lay
    bool IsHaveGudingNPC = false;
    std::vector<int> YiyouNpcShijianL;  ///< encounter events handed out in this lay
    bool IsCanRe = false;               ///< this lay got past the re-lay gate
    int NpcJilv = 150;                  ///< the encounter chance budget
    int ReBuzhiCount = 0;               ///< re-lays run (for tests and the developer overlay)

    /// Where a click on the floor or a script sent the player; he walks there in a straight
    /// line (sliding along obstacles) and stops within kArrive of it.
    std::optional<engine::Vec3> WalkTarget;
    std::vector<engine::Vec3> WalkPath;  ///< the waypoints left around the obstacles, the target last
    static constexpr float kArrive = 0.25f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    /// Remembers the player's position for a later return (zero without a player object).
    void JiluPlayerWeizhi();
    /// The battle backdrop of a scene kind.
    static const char* FightHJSOf(ZESceneType type);
    void ZhaoxiangInit();
    static float EvaluateInputValue(float v);
    void ShowClickEffect(engine::Vec3 p);
    engine::GameObject* QuFloorQuan();
    /// Walks the player to a floor point (a click, a script).
    void WalkTo(engine::Vec3 p);

    // ---- Population (ZScene_buzhi.cpp) ----
    void AddZSceneTime(bool isTwo) override;
    /// Clears the event persons and the persons with an event of their own, and lays anew.
    void ReBuzhi() override;
    void AddCfOB(int renZid, engine::GameObject* ob) override;
    void SetNpcJQ();
    void SetYibanJQ();
    void FangYibanJuqingRen(const Sp<Shijian>& shijian);
    /// Places the persons of an ordinary event of this scene by its id (a tool's entry: nothing
    /// of the lay calls it); the first one placed is given the event and joins its fighters.
    void FangJuqingRen(int zid);
    void NewRu();
    int JsNpcJilv(int jichu);
    bool IsHaveKeng(ZEDidianType dType) const;
    void Tiankeng(ZEDidianType dType);
    engine::GameObject* GetDidianTS(ZEDidianType didianType, int xuhao) const;
    int GetGuanzhuRen(const std::vector<int>& yiyouL);
    static void NpcSuijiFangxiang(engine::GameObject* ts);
    /// The placement procedure: the person's NPC figure under the spot, standing or ready. A
    /// standing person who may stroll takes a few steps about his spot now and then.
    engine::GameObject* FangRen(const Sp<DRen>& ren, engine::GameObject* spot, ZEDongzuo stance,
                                bool stroll = true);
    /// The free anchors of a kind (total minus taken).
    int FreeAnchors(ZEDidianType kind) const;

    /// What one lay is working with: the exclusion, member and all-persons lists.
    struct Lay {
        std::vector<int> paichu;   ///< persons not to be picked again
        std::vector<int> members;  ///< the sect seat's members (not its head)
        std::vector<int> all;      ///< every person of the world
    };

    // ---- Errand ambushes (ZScene_yuguai.cpp) ----
    /// Starts both ambush routines; each looks at its errand when its wait ends.
    void KGYuguai();
    engine::Routine QingbaoGuai();
    engine::Routine YunbiaoGuai();

  private:
    /// Stands at most two persons of an event's list, from the entry `from` on, at the event's
    /// spots; the first one standing is handed the event.
    void standEventPersons(const Sp<Shijian>& shijian, size_t from,
                           const std::function<void(ZRen&)>& handOut);
    void wakeAnchors();
    void wakeCamera();
    void layFixed(Lay& lay);
    void runPass(Lay& lay);
    void pointerStep();
    void hotkeyStep();
    bool pointerHeld_ = false;
    engine::Routine guai(bool isQingbao);
};
