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
// It registers itself in the hub and as the persons' battle service when it wakes; the fighters'
// actors report the hit frame and the end of every action to it.
#include <functional>
#include <string>
#include <vector>

#include "battle/FightD.h"
#include "data/DJineng.h"
#include "data/DRen.h"
#include "data/DTexiao.h"
#include "data/Enums.h"
#include "data/Sp.h"
#include "data/Tuple.h"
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

    // ---- State of the battle ----
    /// Fighters of each side on the field by fight id, in placement order.
    engine::Dic<int, engine::Ref<engine::GameObject>> PRenDic, DRenDic;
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
    /// The current turn is in its momentum phase (true) or its attack phase.
    bool IsQishiIng() const { return _IsQishiIng; }
    void SetIsQishiIng(bool on) { _IsQishiIng = on; }
    bool _IsQishiIng = true;

    void Awake() override;
    void OnDestroy() override;
    void JieshouGJPutong() override;
    void JieshouDongzuoOver() override;
    void GaiHudT(int num) override;

    /// Registers the battle scene "FightHH" with the scene manager (once, at start-up).
    static void Register();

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

  private:
    void refreshSlider(int fightNum);
};
