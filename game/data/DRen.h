#pragma once
// The record of one person of the world: identity, sect, grade, appearance, talents, skills,
// weapon, medicines, stored base values, the derived values FRen::ReErji recomputes, and the
// values a running battle uses. Saved whole with the world.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/DJineng.h"
#include "data/DTianfu.h"
#include "data/DYao.h"
#include "data/DZhuangbei.h"
#include "data/Enums.h"
#include "data/Sp.h"
#include "engine/Dic.h"
#include "engine/Text.h"

/// What the monthly learning pass last left a person's equipped skills and derived values from:
/// the record's values that the best-skill equipping and FRen::ReErji read and write, and the
/// skill, talent and weapon records they read. While a record still matches its stamp, equipping
/// and recomputing again would change nothing, so a pass that taught nothing skips both. Not
/// saved and no rule's state; the learning pass of FRen owns its layout.
struct DRenDerivedStamp {
    std::vector<int32_t> Values;
    /// The records read, held so that no other record can take their place at the same address.
    std::vector<std::shared_ptr<const void>> Held;
};

struct DRen {
    // Identity and standing
    int Zid = 0;                        ///< 编号 person id: 0 the player; 9999 a battle copy
    bool IsPlayer = false;              ///< 是玩家 the player's own record
    bool IsPSide = false;               ///< 玩家方 belongs to the player's own sect
    bool IsDuiyou = false;              ///< 队友 companion mark; cleared on battle copies
    bool IsNewRen = false;              ///< 新人 a candidate disciple not yet in CunD::RenDic
    bool IsZhangmen = false;            ///< 掌门 head of its sect
    ZEAIType AIType = ZEAIType::Gong;   ///< AI类型 fighting role in battle
    ZEPinzhi Pinzhi = ZEPinzhi::White;  ///< 品质 grade; raises the derived values of NPCs
    int Zhanli = 0;                     ///< 战力 combat power (ladder, rankings)
    int Michuan = 0;                    ///< 秘传 id of the skill passed on in secret; 0 or less none
    int FightChouhenI = 0;              ///< 战斗仇恨 threat gathered in the current battle
    bool IsNetRen = false;              ///< 网络人 built from an online person text
    engine::Text Name;                  ///< 名字 display name
    int Age = 0;                        ///< 年龄 age in years
    bool IsMan = true;                  ///< 男 sex: true a man, false a woman
    ZEMenpai Menpai = ZEMenpai::None;   ///< 门派 sect; None none, Player the player's own
    engine::Text Shifu;                 ///< 师父 name of the person's master
    int Haogan = 999;                   ///< 好感 goodwill; 0 for fixed persons, no rule reads it
    engine::Text MoxingS;               ///< 模型 appearance code, 9 characters
    int Gonglao = 0;                    ///< 功劳 merit in the player's sect, spent on sect skills
    int Daode = 0;                      ///< 道德 morality 0..100 (shown as 善恶)
    int Shengwang = 0;                  ///< 声望 fame 0..400
    // slot order, not insertion order: the first key is the main move style
    engine::Dic<ZEZhaoshi, int> ZhaoshiDic;    ///< 招式 move style -> weight (the player's momentum)
    ZEZhaoshi MainZhaoshi = ZEZhaoshi::Zheng;  ///< 主招式 main move style
    ZEShenfen Shenfen = ZEShenfen::None;       ///< 身份 social identity
    int Xiuliandian = 0;                       ///< 修炼点 training points; 0 for fixed persons
    std::vector<Sp<DTianfu>> TianfuList;       ///< 天赋 talents: shared records, never copies
    int Zhongdu = 0;                           ///< 中毒 poison level
    int Neishang = 0;                          ///< 内伤 inner-injury level
    int Zizhi = 0;                             ///< 资质 aptitude 1..100
    int Fuyuan = 0;                            ///< 福缘 constitution 1..100 (shown as 体质)
    int Exp = 0;                               ///< 经验 experience; the level follows from it

    // Base values (stored; never derived)
    int BaseXiQuan = 0, BaseXiQuanUP = 0;                ///< 基础拳系 fist affinity and its cap
    int BaseXiJian = 0, BaseXiJianUP = 0;                ///< 基础剑系 sword affinity and its cap
    int BaseXiDao = 0, BaseXiDaoUP = 0;                  ///< 基础刀系 blade affinity and its cap
    int BaseXiQi = 0, BaseXiQiUP = 0;                    ///< 基础奇系 odd-weapon affinity and its cap
    int BaseHPUP = 0;                                    ///< 基础气血上限 base health cap
    int BaseNeiliUP = 0;                                 ///< 基础内力上限 base inner-force cap
    int BaseGong = 0, BaseFang = 0, BaseQing = 0;        ///< 攻 防 轻 attack, defence, agility
    int BaseGongUP = 0, BaseFangUP = 0, BaseQingUP = 0;  ///< 攻防轻上限 their caps
    int BaseAnqi = 0, BaseYiliao = 0, BaseDushu = 0;     ///< 暗器 医疗 毒术 base values

    // Skills and belongings
    int JNLuxian = 0;                        ///< 技能路线 skill-route number; nothing reads it
    std::vector<Sp<DJineng>> JNLuxianList;   ///< 路线技能 route skills; nothing fills it
    std::vector<int> SQLJinengZidList;       ///< 可学技能 learnable pool (ids), no duplicates
    std::vector<Sp<DJineng>> AllJinengList;  ///< 所有技能 known skills, records of its own
    std::vector<Sp<DJineng>> ZBWaigongList;  ///< 装备外功 equipped outer skills, at most five
    // an empty slot is a record with Zid 0, never a null pointer
    Sp<DJineng> ZBNeigong = std::make_shared<DJineng>();   ///< 装备内功 equipped inner skill
    Sp<DJineng> ZBQinggong = std::make_shared<DJineng>();  ///< 装备轻功 equipped lightness skill
    Sp<DJineng> ZBZhaojiao = std::make_shared<DJineng>();  ///< 装备招架 equipped parry skill
    Sp<DZhuangbei> Wuqi = std::make_shared<DZhuangbei>();  ///< 武器 weapon
    std::vector<Sp<DYao>> YaoList;                         ///< 药 medicines carried, records of its own

    // Current and derived values
    int HP = 0, Neili = 0;                            ///< 气血 内力 current health and inner force
    int Level = 0;                                    ///< 等级 level 1..50
    int HPUP = 0, NeiliUP = 0;                        ///< 气血上限 内力上限 the two caps
    int Gong = 0, Fang = 0, Qing = 0;                 ///< 攻 防 轻 current attack, defence, agility
    int GongUP = 0, FangUP = 0, QingUP = 0;           ///< 攻防轻上限 their caps
    int XiQuan = 0, XiJian = 0, XiDao = 0, XiQi = 0;  ///< 拳剑刀奇系 current affinities
    int XiQuanUP = 0, XiJianUP = 0, XiDaoUP = 0, XiQiUP = 0;  ///< 系上限 their caps
    int Anqi = 0, Yiliao = 0, Dushu = 0;                      ///< 暗器 医疗 毒术 current values
    /// Rates, fractions of 1: 免伤 damage reduction, 负面抵御 debuff resistance, 内伤比 extra
    /// inner-force damage, 援护 cover for an ally, 额外伤 heavy damage, 真伤 true damage, 杀MP
    /// inner-force drain, 无视防 defence ignored, 吸血 life steal, 回合HP/MP regained each turn.
    float Mianshang = 0, Fudiyu = 0, Neishangbi = 0, Yuanhu = 0, Ewaishang = 0, Zhenshang = 0, ShaMP = 0,
          WushiFang = 0, Xixue = 0, HuiheHP = 0, HuiheMP = 0;
    int Jiqi = 0;  ///< 集气 gauge charge speed
    /// Rates: 闪避 dodge, 命中 hit, 暴击 critical, 招架 parry, 反击 counter, 反震 recoil onto the attacker.
    float Shanbi = 0, Mingzhong = 0, Baoji = 0, Zhaojia = 0, Fanji = 0, Fanzhen = 0;

    // Fight values
    int F_HPUP = 0;                         ///< 战斗气血上限 health cap at the battle's start
    int F_NeiliUP = 0;                      ///< 战斗内力上限 inner-force cap at the battle's start
    int F_Jiqi = 0;                         ///< 战斗集气 gauge speed at the battle's start
    std::vector<ZEZhaoshi> F_NeedZhaoshiL;  ///< 需要招式 move styles of the equipped outer skills
    int F_PinjunWeili = 0;                  ///< 平均威力 mean power of the equipped outer skills
    std::vector<Sp<DJineng>> QishiJinengL;  ///< 气势技能 known momentum skills (kind Qishi)

    /// Not saved: see DRenDerivedStamp.
    DRenDerivedStamp DerivedStamp;

    static constexpr const char* kSaveClass = "DRen";
    /// Every field, in declaration order: the save file writes and reads them by these names.
    template <class V>
    void Fields(V& v) {
        v("Zid", Zid);
        v("IsPlayer", IsPlayer);
        v("IsPSide", IsPSide);
        v("IsDuiyou", IsDuiyou);
        v("IsNewRen", IsNewRen);
        v("IsZhangmen", IsZhangmen);
        v("AIType", AIType);
        v("Pinzhi", Pinzhi);
        v("Zhanli", Zhanli);
        v("Michuan", Michuan);
        v("FightChouhenI", FightChouhenI);
        v("IsNetRen", IsNetRen);
        v("Name", Name);
        v("Age", Age);
        v("IsMan", IsMan);
        v("Menpai", Menpai);
        v("Shifu", Shifu);
        v("Haogan", Haogan);
        v("MoxingS", MoxingS);
        v("Gonglao", Gonglao);
        v("Daode", Daode);
        v("Shengwang", Shengwang);
        v("ZhaoshiDic", ZhaoshiDic);
        v("MainZhaoshi", MainZhaoshi);
        v("Shenfen", Shenfen);
        v("Xiuliandian", Xiuliandian);
        v("TianfuList", TianfuList);
        v("Zhongdu", Zhongdu);
        v("Neishang", Neishang);
        v("Zizhi", Zizhi);
        v("Fuyuan", Fuyuan);
        v("Exp", Exp);
        v("BaseXiQuan", BaseXiQuan);
        v("BaseXiQuanUP", BaseXiQuanUP);
        v("BaseXiJian", BaseXiJian);
        v("BaseXiJianUP", BaseXiJianUP);
        v("BaseXiDao", BaseXiDao);
        v("BaseXiDaoUP", BaseXiDaoUP);
        v("BaseXiQi", BaseXiQi);
        v("BaseXiQiUP", BaseXiQiUP);
        v("BaseHPUP", BaseHPUP);
        v("BaseNeiliUP", BaseNeiliUP);
        v("BaseGong", BaseGong);
        v("BaseFang", BaseFang);
        v("BaseQing", BaseQing);
        v("BaseGongUP", BaseGongUP);
        v("BaseFangUP", BaseFangUP);
        v("BaseQingUP", BaseQingUP);
        v("BaseAnqi", BaseAnqi);
        v("BaseYiliao", BaseYiliao);
        v("BaseDushu", BaseDushu);
        v("JNLuxian", JNLuxian);
        v("JNLuxianList", JNLuxianList);
        v("SQLJinengZidList", SQLJinengZidList);
        v("AllJinengList", AllJinengList);
        v("ZBWaigongList", ZBWaigongList);
        v("ZBNeigong", ZBNeigong);
        v("ZBQinggong", ZBQinggong);
        v("ZBZhaojiao", ZBZhaojiao);
        v("Wuqi", Wuqi);
        v("YaoList", YaoList);
        v("HP", HP);
        v("Neili", Neili);
        v("Level", Level);
        v("HPUP", HPUP);
        v("NeiliUP", NeiliUP);
        v("Gong", Gong);
        v("Fang", Fang);
        v("Qing", Qing);
        v("GongUP", GongUP);
        v("FangUP", FangUP);
        v("QingUP", QingUP);
        v("XiQuan", XiQuan);
        v("XiJian", XiJian);
        v("XiDao", XiDao);
        v("XiQi", XiQi);
        v("XiQuanUP", XiQuanUP);
        v("XiJianUP", XiJianUP);
        v("XiDaoUP", XiDaoUP);
        v("XiQiUP", XiQiUP);
        v("Anqi", Anqi);
        v("Yiliao", Yiliao);
        v("Dushu", Dushu);
        v("Mianshang", Mianshang);
        v("Fudiyu", Fudiyu);
        v("Neishangbi", Neishangbi);
        v("Yuanhu", Yuanhu);
        v("Ewaishang", Ewaishang);
        v("Zhenshang", Zhenshang);
        v("ShaMP", ShaMP);
        v("WushiFang", WushiFang);
        v("Xixue", Xixue);
        v("HuiheHP", HuiheHP);
        v("HuiheMP", HuiheMP);
        v("Jiqi", Jiqi);
        v("Shanbi", Shanbi);
        v("Mingzhong", Mingzhong);
        v("Baoji", Baoji);
        v("Zhaojia", Zhaojia);
        v("Fanji", Fanji);
        v("Fanzhen", Fanzhen);
        v("F_HPUP", F_HPUP);
        v("F_NeiliUP", F_NeiliUP);
        v("F_Jiqi", F_Jiqi);
        v("F_NeedZhaoshiL", F_NeedZhaoshiL);
        v("F_PinjunWeili", F_PinjunWeili);
        v("QishiJinengL", QishiJinengL);
    }
};
