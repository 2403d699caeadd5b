#pragma once
// The person actor: the scene component that shows one person as a figure. It lives on a person
// template (a skeleton with animation states, capsule, trigger volume, outline and floating
// health bar; ZRen::CreateTemplate) and is set up once, right after the template is made, as the
// walking player, an NPC at an anchor point, a portrait figure or a battle fighter.
//
// The actor takes no decision of the game: the scenes and the battle decide and call it. It
// builds the figure from the appearance code and the weapon, plays the animation states, walks
// the player by the input axes, passes one world day per 4 s of walking on the overworld,
// reports the player's approach to the HUD, carries an NPC's events, and in battle shows floating
// texts, the health bar and effects and reports the hit frame and the end of each action (the
// animation events "GJPutong" and "DongzuoOver" of the figure's clips, fired on the frame clock).
#include <string>
#include <vector>

#include "data/DJineng.h"
#include "data/DRen.h"
#include "data/DTexiao.h"
#include "data/DZhuangbei.h"
#include "data/Enums.h"
#include "data/Shijian.h"
#include "data/Sp.h"
#include "data/Tuple.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Dic.h"
#include "engine/Figure.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Physics.h"
#include "persons/RenMoxing.h"

/// What an actor shows.
enum class ZERenType { Fight = 0, Player, Npc, None };
/// The battle's abstract actions, turned into animations by weapon kind.
enum class ZEDZType { Zhanli = 0, Pao, Beizhan, Shouji, Shifa, Putong, Texing, Fanji };
/// Kinds of floating combat text.
enum class ZEXFTType { ShuShanghai = 0, ShuAdd, TQishi, TShang, TBuff, TSkill, TQishiJN, TTexiao, None };
/// How a damage or gain number is written by ZRen::ShowT.
enum class ZETFangshi { Shang = 0, Shangbao, Add, AddBao, None };

class IFightHH;

class ZRen : public engine::Component, public engine::AnimationEventReceiver, public engine::TriggerReceiver {
  public:
    /// The neutral outline colour.
    static constexpr engine::Color kNeutral{0.8784314f, 0.8784314f, 0.8784314f, 1};
    /// Walking time on the overworld that makes one day, seconds.
    static constexpr float kDamapDay = 4.0f;
    /// Radius of an actor's trigger volume (the talking distance), world units.
    static constexpr float kTriggerRadius = 1.5f;
    /// The hit frame and the end of an attack or cast that has no clip, seconds at animation
    /// speed 1 (the stand-in clips' own times).
    static constexpr float kFallbackHit = 0.5f, kFallbackEnd = 1.2f;

    /// A person template under parent: the man's or the woman's skeleton with the actor and its
    /// outline, health bar, trigger volume and title board (texts "Shenfen", "Menpai", "Name").
    static ZRen* CreateTemplate(bool isMan, engine::GameObject* parent = nullptr);
    /// Registers the NPC and fighter templates by their resource paths ("Ren/MN0", "Ren/FN0",
    /// "Ren/MF0", "Ren/FF0"), each made by CreateTemplate. Scenes call it before loading them.
    static void EnsureRegistered();

    // ---- Scene state ----
    Sp<DRen> Ren;
    engine::Ref<engine::GameObject> WeaponInstance;
    engine::Ref<engine::HealthBar> HealthBar;
    bool isInFight = false;
    /// The scene's floating-text root, on the object "HUDRoot" (made by the first text shown
    /// when the scene has none).
    engine::Ref<engine::FloatingTextRoot> HUDRoot;
    engine::Ref<engine::Animator> _Atr;
    engine::Ref<engine::GameObject> ShengaoGJ, ToudaxiaoGJ, WuqiPT;
    std::string equipment_Tou, equipment_Shenti, equipment_Xia;
    ZEWQType WuqiType = ZEWQType::None;
    float _h = 0, _v = 0;
    float MoveSpeed = 2.7f;
    engine::Ref<engine::CharacterController> _Controller;
    engine::Ref<engine::Collider> _CapsuleCollider;
    bool _isPlayer = false;
    ZERenType MeRenType = ZERenType::Fight;
    int FightNum = 0;
    engine::Ref<engine::GameObject> NPCTitleTS;
    engine::Ref<engine::GameObject> NpcTShenfen, NpcTMenpai, NpcTName;  ///< objects carrying UiText
    engine::Ref<engine::Camera> NpcToCamera;
    bool isYibanNpc = false;
    bool IsQiecuo = false, IsQingjiao = false, IsDuihua = false, IsYaoqing = false, IsMichuan = false;
    bool IsOnlyZhu = false;
    bool IsPlayerIn = false;
    std::vector<Sp<Shijian>> Shijians;
    bool isDZing = false;
    bool isDieXuan = false;

    // ---- Battle state (the battle fills and reads it) ----
    engine::Dic<ZEJueBuff, Sp<TupleTwo<int, bool>>> BuffDic;
    engine::Dic<ZEZhaoshi, int> ZhaoshiDic;
    ZEZhaoshi LastZhaoshi = ZEZhaoshi::Gang;
    bool IsHaveZhaoshi = false;
    std::vector<float> F_HH_AddFangL;
    std::vector<Sp<TupleTwo<ZEZhaoshi, int>>> F_NA_QishiL;
    std::vector<float> F_G_AddShanghaiL;
    std::vector<Sp<DTexiao>> F_Heng_TexiaoL, F_Buff_TexiaoL, F_DeBuff_TexiaoL;
    std::vector<int> F_Heng_TexiaoZidL, F_Buff_TexiaoZidL, F_DeBuff_TexiaoZidL;

    /// The outline highlight of the figure (same object).
    engine::Outline* OutlineOf() const;

    void Awake() override;
    void Update() override;
    void OnAnimationEvent(const std::string& name) override;
    void OnTriggerEnter(engine::GameObject* other) override;
    void OnTriggerExit(engine::GameObject* other) override;
    void OnCloned(const engine::CloneMap& map) override;

    // ---- Set-up ----
    /// The player in a place scene, on the overworld or in the seclusion-training scene.
    void ZInit();
    /// An NPC at an anchor point; nothing unless renType is Npc.
    void ZInit(const Sp<DRen>& ren, ZERenType renType, ZEDongzuo dongzuo, bool isYibanJuqing);
    /// A portrait figure of a person of the world, or of a given record.
    void ZInitXiaoxiang(int zid);
    void ZInitXiaoxiang(const Sp<DRen>& ren);
    /// A battle fighter.
    void ZInit(const Sp<DRen>& ren, ZERenType renType, int fightNum, bool isJiasu);

    // ---- Walking ----
    /// The joystick or key axes of this frame (zero while the player cannot move).
    void Move(engine::Vec2 ToV2);
    /// Recomputes the player's walking speed from the current one; other actors are untouched.
    void JSMoveSpeed();
    void SetMoveSpeed(float sudu) { MoveSpeed = sudu; }
    /// Qing x 0.5 / 100 + 1 of the shown person.
    float JisuanMoveSpeed() const;

    // ---- Events carried by an NPC ----
    void GiveShijian(const Sp<Shijian>& shijian);
    void OnlyGiveShijian(const Sp<Shijian>& shijian);
    void DelOneShijian(int shijianZid);

    // ---- Figure ----
    void DZDo(ZEDongzuo CoD);
    void ChangeWeapon(const std::string& weapon, bool isXiaoxiang);
    void ChangeWeapon(const Sp<DZhuangbei>& zb);
    void ChangeBuwei(ZERenBuwei buwei, const std::string& equipment, bool combine);
    void ChangeShengao(float bili);
    void ChangeToudaxiao(float bili);
    void OutlineColor(engine::Color c);
    void OutlineColor();

    // ---- Battle ----
    void DZTypeDo(ZEDZType dzType);
    /// The animation an abstract action plays with this fighter's weapon; None for nothing.
    ZEDongzuo DongzuoOf(ZEDZType dzType) const;
    /// Seconds the action's clip runs (at animation speed 1) when the figure has one that
    /// reports its hit frame and its end; 0 when it has none and the battle must time it.
    float FightClipLength(ZEDZType dzType) const;
    /// The hit frame and the end of an action without a clip, at animation speed `speed`.
    engine::Routine IEFallbackDongzuo(float speed);
    void XFShow(ZEXFTType type, const std::string& cos, bool isBaoji);
    void XFShow(ZEXFTType type, const std::string& cos, engine::Color cc);
    void XFShow(ZEXFTType type, const std::string& cos, ZEPinzhi pz);
    void HPBar();
    void HPBar(int hp);
    void AddFTX(const std::string& CoZKey);
    void DieXuanzhuan(bool isXuan) { isDieXuan = isXuan; }
    void ShowT(ZETFangshi fangshi, int num, int zhenshi, int shanei, int shati);
    void ShowT(const std::string& jinengName, ZEPinzhi pinzhi);
    void ShowT(const std::string& duihuaS);
    void ShowT(const std::string& ss, engine::Color cc, int size);
    void ShowTXuli(const std::string& ss, engine::Color cc, int size);
    void ShowTJineng(const std::string& jinengName, ZEPinzhi pinzhi);
    /// Animation events of the action clips.
    void GJPutong();
    void DongzuoOver();

  private:
    void buildFigure(bool isXiaoxiang);
    void merge();
    void setTitle(bool shown);
    void stanceStep();
    void titleStep();
    engine::GameObject* attachEffect(const std::string& path);
    /// The battle registered in the hub; null outside a battle.
    IFightHH* battle() const;
    void gaiHudT(int n);
    std::string skillLook() const;
    engine::FloatingText text(const std::string& s, engine::Color c, int size) const;
    void show(engine::FloatingText t);
    /// What tells the three forms of XFShow apart (ZRen_fight.cpp).
    struct XFStyle;
    void xfShow(ZEXFTType type, const std::string& cos, const XFStyle& style);

    int hudT_ = 3;  ///< the floating-text template last chosen
};
