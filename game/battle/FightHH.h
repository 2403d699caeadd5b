#pragma once
// The battle controller of the scene "FightHH": the state of one battle (the fighters of both
// sides on the field, their status boxes, the acting fighter, its target and the action under
// way) and the battle's rules, split by role over several files:
//   FightHH.cpp                 wake, the lookups on the state, the momentum-store helpers
//   FightHH_gongfang.cpp        the attack roll and its damage (JSGongFang)
//   FightHH_yiliao_fanji.cpp    heals and counter-attacks (JSYiliao, JSFanji, IEFanji)
//   FightHH_buff.cpp            laying, removing and counting down buffs and debuffs
//   FightHH_qishi.cpp           momentum skills at their hit frame
//   FightHH_mingzhong_buff.cpp  what buffs and the skill's move style do when an attack hits
//   FightHH_mingzhong.cpp       the hit frame: heals, attacks and their strikes, deaths started
//   FightHH_yuanhu.cpp          guards stepping in for a struck fighter, and the return moves
//   FightHH_setup.cpp           the battle built from the starter's sides: places, gauges, start
//   FightHH_loop.cpp            the gauge turn loop, the timing of actions, deaths, the end
//   FightHH_ai.cpp              the fight AI's two decisions
//   FightHH_player.cpp          the player's commands, buttons, selection, auto toggles, keys
//   FightHH_screen.cpp          the screen's small pieces: panel, markers, frames, camera
//   FightHH_scene.cpp           the objects of the battle scene (built by FightScreen.cpp)
// It registers itself in the hub and as the persons' battle service when it wakes; the fighters'
// actors report the hit frame and the end of every action to it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/FightD.h"
#include "data/DJineng.h"
#include "data/DRen.h"
#include "data/DTexiao.h"
#include "data/Enums.h"
#include "data/Sp.h"
#include "data/Tuple.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Dic.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "persons/Services.h"
#include "persons/ZRen.h"

class SceneMangerFun;
class OneUIStatus;
class OneQishiSlider;
class OneJiqiSlider;
namespace engine {
class UiText;
class UiToggle;
class UiButton;
}  // namespace engine

class FightHH : public IFightHH {
  public:
    // the engine's standard colours of the battle's texts
    static constexpr engine::Color kGreen{0, 1, 0, 1};
    static constexpr engine::Color kCyan{0, 1, 1, 1};
    static constexpr engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
    static constexpr engine::Color kRed{1, 0, 0, 1};
    /// The damage salmon of extra-damage texts.
    static constexpr engine::Color kSalmon{1, 0.3529412f, 0.28627452f, 1};
    /// Highest amount a momentum store holds.
    static constexpr int kZhaoshiMax = 200;
    /// Fighters of a side on the field at most, and persons of a side in a battle at most.
    static constexpr int kSideMax = 5, kListMax = 10;
    /// The length of an action whose figure has no clip for it (the actor times it).
    static constexpr float kFallbackEnd = ZRen::kFallbackEnd;
    /// How long past its clip's end an action may run before the battle ends it itself.
    static constexpr float kDongzuoGrace = 1.0f;

    /// Steps received from the actors.
    int GJPutongCount = 0;
    int DongzuoOverCount = 0;
    /// What the battle does at each step (its turn loop sets them).
    std::function<void()> OnGJPutong, OnDongzuoOver;
    /// A fighter's death and the restart of a gauge, as the turn loop carries them out.
    std::function<void(int fightNum, bool isAi)> OnJueseDie;
    std::function<void(int fightNum, float wait)> OnReStartJiqi;

    // ---- Objects the battle scene provides ----
    /// The player's nine momentum bars; index = move style.
    std::vector<engine::Ref<OneQishiSlider>> BaguaSliderList;
    /// Model spot of each place of the player's side and of the enemy side (index = place).
    std::vector<engine::Ref<engine::GameObject>> PJueseParentList, DJueseParentList;
    /// The dodge spot of each side.
    engine::Ref<engine::GameObject> PDuoParent, DDuoParent;
    /// Per place, the spot in front of it where an attacker stands.
    std::vector<engine::Ref<engine::GameObject>> PDuiParentList, DDuiParentList;
    /// Per place, the status box of each side.
    std::vector<engine::Ref<engine::GameObject>> PStatusList, DStatusList;
    /// Parents and templates of the player's skill and momentum-skill buttons.
    engine::Ref<engine::GameObject> JinengParent, OneFJineng, QishiParent, OneFQishi;
    /// Parents of the gauges of each side, and the gauge templates.
    engine::Ref<engine::GameObject> PJiqiParent, DJiqiParent, OnePJiqiSlider, OneDJiqiSlider;
    /// Backdrops: 0 for "Xuan", "Menpai" and "Cheng", 1 for "Yewai".
    std::vector<engine::Ref<engine::GameObject>> HuanjingList;
    /// The three floating-text templates.
    engine::Ref<engine::GameObject> HudT1, HudT2, HudT3;
    /// The automatic-battle choices; index = PAi.
    std::vector<engine::Ref<engine::UiToggle>> PAiL;
    /// Cheering strength of each side as shown.
    engine::Ref<engine::UiText> TPZhuwei, TDZhuwei;
    /// Shown in true-ladder battles.
    engine::Ref<engine::GameObject> IsZhenOB;
    /// Fading side texts: player side good and bad, enemy side good and bad.
    std::vector<engine::Ref<engine::GameObject>> TSPZhengL, TSPFuL, TSDZhengL, TSDFuL;
    /// Tutorial hints.
    std::vector<engine::Ref<engine::GameObject>> FirstJiaoxueL;
    /// The battle camera and its resting follow target.
    engine::Ref<engine::GameObject> VCM, OCamMB;
    /// Where defeated fighters of each side fly to.
    engine::Ref<engine::GameObject> DieToMubiaoP, DieToMubiaoD;
    /// The player's command panel, and what shows whenever it is hidden.
    engine::Ref<engine::GameObject> PlayerUIOB, PlayerAIOB;
    /// Markers of the momentum phase and of the attack phase.
    engine::Ref<engine::GameObject> IsQishiOB, IsGongOB;

    // ---- State of the battle ----
    /// The hub, found as the scene wakes.
    engine::Ref<SceneMangerFun> SMF;
    /// Fighters of each side on the field by fight id, in placement order.
    engine::Dic<int, engine::Ref<engine::GameObject>> PRenDic, DRenDic;
    /// The player's skill buttons and momentum-skill buttons by skill.
    engine::Dic<const DJineng*, engine::Ref<engine::GameObject>> PJinengBtnDic, PQishiBtnDic;
    /// Fight id of the enemy (or ally) the player has selected.
    int PDiZrenI = 0;
    /// Each fighter's gauge by fight id.
    engine::Dic<int, engine::Ref<engine::GameObject>> JiqiDic;
    /// Gauges fill only while true; false during every action.
    bool IsJiqiRun = false;
    /// The spot in front of each fighter's place.
    engine::Dic<int, engine::Ref<engine::GameObject>> MubiaoParentDic;
    /// Gauge speed factor.
    float JiqiFoat = 4;
    /// Turns the player has begun in this battle.
    int PHuihe = 0;
    /// Automatic battle: 0 manual, any other value auto, 3 auto that heals like a healer.
    int PAi = 0;
    /// Battle speed-up (stored setting "FightJiasu" = 1).
    bool IsFightJiasu = false;
    /// The player's momentum-skill and skill buttons (objects with a button) in creation order;
    /// the digit keys press them.
    std::vector<engine::Ref<engine::GameObject>> KJQishiL, KJJinengL;
    /// The next fight id, and the place taken by the latest placement.
    int renI = 0, sideI = -1;
    /// Whether each place 0..4 of a side is taken.
    engine::Dic<int, bool> PWeizhiDic, DWeizhiDic;
    /// The camera's resting follow offset.
    engine::Vec3 OCamV3{0, 4, -6};
    /// Each fighter's status box by fight id.
    engine::Dic<int, engine::Ref<engine::GameObject>> StatusDic;
    /// Side (true: the player's) and place of every fighter ever placed, the dead included.
    engine::Dic<int, TupleTwo<bool, int>> JueseParentDic;
    /// Cheering strength of the player's side and of the enemy side.
    int PZhuwei = 0, DZhuwei = 0;
    /// Diagnostic lines of the rules to the engine's log.
    bool isShowDebug = false;
    /// The acting fighter's model, actor and fight id.
    engine::Ref<engine::GameObject> AiOB;
    engine::Ref<ZRen> AiZRen;
    int NowId = 0;
    /// The acting fighter's own side and the opposing side: PRenDic or DRenDic themselves.
    engine::Dic<int, engine::Ref<engine::GameObject>>* NowGongDic = nullptr;
    engine::Dic<int, engine::Ref<engine::GameObject>>* NowFangDic = nullptr;
    /// Result of the current action.
    FightD NowFightD;
    /// The current attack is a normal attack.
    bool IsPugong = false;
    /// The current action is a charge.
    bool IsXuli = false;
    /// Skill of the current skill attack; null for the fight AI's normal attacks.
    Sp<DJineng> NowJineng = std::make_shared<DJineng>();
    /// Momentum skill in use and its first special effect.
    Sp<DJineng> NowQishiJN = std::make_shared<DJineng>();
    Sp<DTexiao> NowTexiao = std::make_shared<DTexiao>();
    /// The main target: fight id (-1 none), actor and model.
    int AiMubiaoId = -1;
    engine::Ref<ZRen> AiMubiaoZRen;
    engine::Ref<engine::GameObject> AiMubiaoOB;
    /// Result of the current counter-attack.
    FightD FanjiD;
    /// The guard of the latest intercepted strike: fight id (-1 none), model and actor.
    int YuanhuId = -1;
    engine::Ref<engine::GameObject> YuanhuTS;
    engine::Ref<ZRen> YuanhuZRen;
    /// The current action is a heal.
    bool IsDoYiliao = false;
    /// The player's command panel is closed (the player cannot give a command).
    bool IsPXingdong = false;
    /// The current turn is in its momentum phase (true) or its attack phase. Setting it through
    /// the property also switches the phase markers.
    bool IsQishiIng() const { return _IsQishiIng; }
    void SetIsQishiIng(bool on) {
        _IsQishiIng = on;
        SetQishiOrGong();
    }
    bool _IsQishiIng = true;

    // ---- What the battle reports (the headless runner's log, tests) ----
    struct LogLine {
        /// A turn start, a lost turn, the action chosen (momentum skill, heal, attack, charge),
        /// a change of health (value: the change, negative for damage), a death, a reserve
        /// entering, the end (value 1 for a win).
        enum class Kind { Turn, Lost, Qishi, Yiliao, Gongji, Xuli, HP, Death, Enter, End } kind;
        double time = 0;  ///< scaled time
        int id = -1;      ///< the fighter the line is about
        int other = -1;   ///< its target, where there is one
        int value = 0;    ///< the change of health; the skill id of a skill or momentum skill
    };
    /// Where battles write their lines; none is kept while it is empty. It outlives the battle
    /// scene, so a reader sees the end after the scene is gone.
    struct FightLog {
        std::vector<LogLine> lines;
        bool over = false, isPWin = false;
        double lastTurn = 0;  ///< scaled time of the latest turn start (or of the set-up)
        int turns = 0;
    };
    static inline std::shared_ptr<FightLog> Sink;
    /// The battle has ended (FightHui called); nothing acts any more.
    bool IsOver() const { return isOver_; }
    bool IsPWin() const { return isPWin_; }
    /// Every person record that fought, with its own values before the battle's changes.
    struct Fighter {
        int id = 0;
        Sp<DRen> ren;
        bool isPside = false;
        bool isCopy = false;  ///< a second entry of one person: fights on a copy of the record
        int hpup = 0, neiliup = 0, jiqi = 0;
        bool wasPSide = false;  ///< its side mark before the battle marked its side
        int hp = 0;             ///< health as last logged
    };
    std::vector<Fighter> Fighters;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void JieshouGJPutong() override;
    void JieshouDongzuoOver() override;
    void GaiHudT(int num) override;
    bool IsNowXingdong(const engine::Component* actor) const override;

    /// Registers the battle scene "FightHH" with the scene manager (once, at start-up).
    static void Register();
    /// Builds the objects of the battle scene under this controller's object.
    void BuildScene();

    // ---- Set-up and placement ----
    /// Builds the battle from LinS::DD()'s sides (the scene's wake).
    void SetUpBattle();
    bool FangZhiRen(bool isPside, const Sp<DRen>& ren);
    int GetSideI(bool isPside) const;
    bool UseSideI(bool isPside, int useI);
    void FangRenFromList(bool isPside);
    void PinghengJQ();
    static float JiqiFactor(float meanJiqi);
    static void RenInitQishi(DRen& ren);
    void OpenPlayerUI(bool isOpen);
    engine::Routine IEFirstTiao();
    void XiaoerGoFight() { IsJiqiRun = true; }
    /// Developer set-up of a test battle: the player alone at 9000 health and inner force on
    /// one side, persons 15 to 39 on the other. Only the developer panel's test battle calls it.
    static void Ceshi();
    /// The developer panel's test battle: Ceshi's sides, fought as a battle of no starter.
    static void CeshiFight();

    // ---- Gauge turn loop ----
    void JieshouJiqiOK(int fightNum);
    static void DoQishiCD(DRen& ren);
    /// The momentum gain of a turn start into the actor's store.
    void AddZhaoshi(ZRen& z);
    engine::Routine ReStartJiqi(int id, float waitTimeF);
    void StartReStartJiqi(int id, float waitTimeF);
    engine::Routine IEHuifuTimeMan(float shichang);
    /// Plays one action (after the move to the target when `move`), and times its hit frame and
    /// end when the figure has no clip for it.
    engine::Routine IEDongzuo(uint64_t serial, ZEDZType type, bool move);
    void JiqiRunGo() {
        if (!isOver_) IsJiqiRun = true;
    }
    /// Waits 1 s, then lets the gauges run; nothing starts it.
    engine::Routine IEJiqiRunGo();
    void TimeMan(float liang, float shichang);
    /// Plays an action of the acting fighter; its hit frame and end arrive from the clip, or
    /// after the fallback lengths when the figure has no clip for it.
    void PlayDongzuo(ZEDZType type);
    /// Parents the acting model under its target's front spot, moves it there in 0.15 s, then
    /// plays the special attack (isTexing) or the normal attack.
    void MoveAndStrike(bool isTexing);
    /// Ends the battle once: the hub's battle return with the win flag.
    void FightOver(bool isPWin);

    // ---- Death ----
    void JueseDieGo(int fightNum, bool isNowXingdong);
    engine::Routine IEJueseDie(int fightNum, bool isNowXingdong);
    void DieXuanFei(engine::GameObject* ob, bool isPlayerS);

    // ---- Fight AI ----
    void AISikao(int fightNum);
    void AISikao2();
    int GetGongMubiao() const;
    static std::vector<Sp<DJineng>> PaixuZBWaiYang(const ZRen& zren);
    static std::vector<Sp<DJineng>> PaixuZBWaiFang(const ZRen& zren);
    static Sp<DJineng> GetJinengFromList(const DRen& ren, const std::vector<Sp<DJineng>>& dl);
    /// Sets AiMubiaoId, AiMubiaoOB and AiMubiaoZRen from a fight id.
    void SetMubiao(int id);

    // ---- Player commands (the command panel's buttons and the keys call these) ----
    void BtnPlayerPutong();
    void BtnPlayerYiliao();
    void BtnPlayerXuli();
    void BtnPlayerYang();
    void BtnPlayerYin();
    void JieshouPJinengBtn(const Sp<DJineng>& jn);
    void JieshouQishiBtn(const Sp<DJineng>& jn, engine::GameObject* fq);
    void BtnTiaoguoQishi();
    void BtnTouxiang();
    void JieshouPlayerXuanze(int fightNum);
    void RePBtnList();
    void SetQishiOrGong();
    void ChangePAiToggle(bool ison);
    /// The keys of the battle, read each frame.
    void KJUpdate();
    /// Makes the commanded person's momentum-skill and skill buttons.
    void MakeBtns(const DRen& ren);
    /// The tutorial's hints of the phase the player's turn is in: the momentum phase's pair or
    /// the attack phase's; only in the tutorial battle, at the player's own turn.
    void ShowJiaoxue(bool isQishi);

    // ---- Lookups ----
    /// The model of a fighter on the field, the player's side first; null when neither side has it.
    engine::GameObject* GetOBFromId(int id) const;
    /// The actor of a fighter on the field, the player's side first; null when neither side has it.
    ZRen* GetZRenFromId(int id) const;
    /// A fighter's status box; null when it has none (any more).
    OneUIStatus* GetStatusFromId(int id) const;
    /// The momentum bars show the store of fight id 0 when it is on the player's side.
    void RefreshPBagua();

    // ---- Attack roll and damage ----
    /// One attack of GongZ on FangZ: the rolls, the damage and its side amounts. Spends the
    /// attacker's pending damage bonuses and, for a skill that hits, sets its last style.
    FightD JSGongFang(ZRen& GongZ, ZRen& FangZ);

    // ---- Heals and counter-attacks ----
    /// The amount healer GongD heals.
    FightD JSYiliao(const DRen& GongD);
    /// The counter of GongZ (the defender of the attack) on FangZ (the attacker).
    FightD JSFanji(ZRen& GongZ, ZRen& FangZ);
    /// One frame later the counter lands on the attacker zren (fight id fightNum); it never kills.
    engine::Routine IEFanji(engine::Ref<ZRen> zren, FightD fd, int fightNum);

    // ---- Buffs and debuffs ----
    /// Lays buff on fighter fightNum unless it already has it; a debuff may be resisted.
    void AddBuff(int fightNum, ZEJueBuff buff, bool isTe);
    /// Takes buff off fighter fightNum and undoes its attribute change.
    void YichuBuff(int fightNum, ZEJueBuff buff);
    /// Turns a state lasts; 0 for a value outside the enumeration.
    static int GetHuiheFromBuff(ZEJueBuff buff, bool isTe);
    /// The owner's turn start: every state loses a turn, those run out are taken off.
    void JianBuffCD(int fightNum);
    /// Mangluan, Hunmi, Shiming, Chidun and Xuruo: what Miankong keeps off.
    static bool IsKongzhiDebuff(ZEJueBuff buff);

    // ---- Momentum skills ----
    /// Applies the momentum skill NowQishiJN of the acting fighter at its hit frame.
    void DoQishiJN();

    // ---- On-hit buff effects ----
    /// After a hit lands: steal, momentum burst, dispel and the last-style break.
    void DoMingzhongBuff();
    /// The buff or debuff the skill's move style may trigger, for a single or an area strike.
    void DoJinengBuff(bool isQuanti);

    // ---- Hit resolution ----
    /// The heal of the acting fighter on its main target.
    void DoYiliao();
    /// The attack of the acting fighter: the roll, then DoGongjiJieguo.
    void DoGongji();
    /// Applies NowFightD, the roll of the current attack, to the main target or the whole side.
    void DoGongjiJieguo();
    /// Starts the death of fighter fightNum (isAi: it is the one acting).
    void JueseDie(int fightNum, bool isAi);

    // ---- Guards and return moves ----
    /// The guard roll of a single strike; sets the guard fields and starts the interception when
    /// someone steps in. False: the main target takes the hit itself.
    bool DoYuanhu();
    /// The guard takes the hit as its move into the main target's place ends.
    void YuanhuShouji();
    /// The share of a hit a guard of defence g takes for a main target of defence t.
    static float YuanhuXishu(int t, int g);
    engine::Routine IEYuanhuHui(bool isYuanhuPSide, bool isYuanhuDie);
    engine::Routine IEHuiwei(engine::Ref<ZRen> zren);
    engine::Routine IEGongFanhui();
    /// "-" and the damage, then " 真", " 震" and " 杀内" with their amounts when above 0.
    static std::string GetDamageSFromFightD(const FightD& fd);

    // ---- Helpers the rules share ----
    /// "真", " 震", " 杀内", " 内伤" and " 中毒" with their amounts, each only when above 0.
    static std::string GetEwaiShanghaiS(const FightD& fd);
    /// A fighter's state, or null when it does not hold it.
    static const TupleTwo<int, bool>* GetBuff(const ZRen& z, ZEJueBuff buff);
    static bool HasBuff(const ZRen& z, ZEJueBuff buff) { return GetBuff(z, buff) != nullptr; }
    /// Holds the state in its special variant.
    static bool IsTeBuff(const ZRen& z, ZEJueBuff buff) {
        const auto* b = GetBuff(z, buff);
        return b && b->Second;
    }
    /// The fighter's last move style is zs.
    static bool IsLastZhaoshi(const ZRen& z, ZEZhaoshi zs) { return z.IsHaveZhaoshi && z.LastZhaoshi == zs; }
    /// A person's mastery of a weapon kind; 0 for None.
    static int GetXiWuqi(const DRen& ren, ZEWQType wq);
    /// The style with the highest amount, the first in the store's order on a tie; Gang when
    /// every amount is 0.
    static ZEZhaoshi GetQiangZhaoshi(const engine::Dic<ZEZhaoshi, int>& dic);
    /// Rebuilds the store in descending order of amount; equal amounts keep their order.
    static void PaixuZhaoshiDic(engine::Dic<ZEZhaoshi, int>& dic);
    /// Adds delta (negative: takes) to one style, the store kept within 0..200.
    static void GaiZhaoshi(engine::Dic<ZEZhaoshi, int>& dic, ZEZhaoshi zs, int delta);

    // ==== The player's side and the battle screen ====
    // FightHH_player.cpp: the command handlers, the player's buttons, the selection, the auto
    // toggles and the keys; FightHH_screen.cpp: the screen's small pieces and the camera;
    // FightScreen.cpp builds the scene's objects (BuildScene).

    /// The close-up follow offset of the camera.
    static constexpr engine::Vec3 kCamFollowV3{0, 3, -3.5f};
    /// The follow component of the camera, fetched when it goes back to rest.
    engine::Ref<engine::CameraFollow> VcmTrans;
    /// The player's own last outer skill of this battle; a normal attack under an area state
    /// strikes with it, never with a skill another fighter used last.
    Sp<DJineng> PLastJineng;

    /// Whether a skill's use is shown off, by its quality and a draw.
    static bool IsNeedSkillShow(const DJineng& jn);
    /// Only the buttons of the player's usable skills take clicks, first in the row, best first.
    void PaixuJinengBtnYang();
    /// The fighter the player commands: fight id 0 of the player's side; null when it has none.
    ZRen* PlayerZRen() const;
    /// True while the acting fighter is the player and the command panel takes commands.
    bool IsPlayerCommanding() const;
    /// The status boxes mark the player's selection.
    void RefreshPXuanBian();
    /// A side text on the first idle line of its list; dropped when every line is fading.
    void ShowText(const std::string& ss, bool isP, bool isZheng);
    /// The camera back to rest, and close up on ts.
    void CamToOrigin();
    void CamFollow(engine::GameObject* ts);
    /// Puts ob under parent where it stands, so a move onto the new spot is seen as a move.
    static void SetParentStay(engine::GameObject* ob, engine::GameObject* parent);

    void log(LogLine::Kind kind, int id, int other = -1, int value = 0);
    /// Logs every fighter's change of health since the last call.
    void logHP();

  private:
    /// The panel stays shown, dimmed, until the action under way ends.
    void holdPlayerUI();
    void refreshSlider(int fightNum);
    void showXingdong(int fightNum);
    bool tick(ZRen& z, DRen& r, bool isPlayer);
    void takeStatesOff();
    Sp<DRen> forFight(const Sp<DRen>& ren, bool& isCopy);

    bool isSetUp_ = false;  ///< built from the starter's sides (not a bare controller of a test)
    bool isOver_ = false, isPWin_ = false;
    /// The action under way: 0 none, 1 waiting for its hit frame, 2 waiting for its end.
    int dongzuo_ = 0;
    uint64_t dongzuoSerial_ = 0;
    engine::RoutineId timeManId_;
    std::vector<int> dieReported_;  ///< fight ids whose death was reported
};
