#pragma once
// A skill (martial art): kind, quality, sect, level 1..10 with its level-scaled values, buffs
// and at most one special effect. Built by FJineng from table Jineng.
#include <string>
#include <vector>

#include "data/DTexiao.h"
#include "data/Enums.h"
#include "data/Sp.h"
#include "engine/Text.h"

struct DJineng {
    int Zid = 0;                          ///< 编号 skill id
    ZEMenpai Menpai = ZEMenpai::Shaolin;  ///< 门派 owning sect; None: a sect-less skill
    engine::Text Name;                    ///< 名字 display name
    ZEJNType Type = ZEJNType::None;    ///< 类型 kind: fist..odd weapon, inner, lightness, parry, momentum
    ZEPinzhi Pinzhi = ZEPinzhi::None;  ///< 品质 quality White..Red
    int Level = 1;                     ///< 等级 level 1..10
    engine::Text FtxZKey;              ///< 特效键 battle effect key
    ZEZhaoshi Zhaoshi = ZEZhaoshi::Gang;  ///< 招式 move style
    engine::Text Miaoshu;                 ///< 描述 description shown to the player
    int Michuan = 0;                      ///< 秘传 id of the person passing it on in secret; 0, -1 none
    int NeedQishiI = 10;                  ///< 需要气势 momentum needed to use it (10..100)
    int QishiCD = 3;                      ///< 气势冷却 cooldown of a momentum skill in rounds
    int QishiHuihe = 0;                   ///< 气势回合 rounds of cooldown left in the current fight
    std::vector<Sp<DTexiao>> TexiaoL;     ///< 特效 special effects (at most one from the database)
    int HPUP = 0, NeiliUP = 0;            ///< 气血上限 内力上限 flat gains to the two caps
    int Gong = 0, GongQ = 0;              ///< 攻 攻潜 attack and attack potential
    int Fang = 0, FangQ = 0;              ///< 防 防潜 defence and its potential
    int Qing = 0, QingQ = 0;              ///< 轻 轻潜 lightness and its potential
    /// 拳 剑 刀 奇 affinity to fist, sword, blade and odd weapons, each with its potential (潜).
    int Quan = 0, QuanQ = 0, Jian = 0, JianQ = 0, Dao = 0, DaoQ = 0, Qi = 0, QiQ = 0;
    int Anqi = 0, Yiliao = 0, Dushu = 0;  ///< 暗器 医疗 毒术 hidden weapons, medicine, poison
    /// Inner-skill (内功) rates: 反弹 rebound, 免伤 damage reduction, 负面抵御 debuff resistance,
    /// 内伤比 extra inner-force damage, 援护 cover, 暴击 critical.
    float NFantan = 0, NMianshang = 0, NFudiyu = 0, NNeishangbi = 0, NYuanhu = 0, NBaoji = 0;
    int NHPUp = 0, NMPUp = 0;  ///< 内功气血 内功内力 cap gains, scaled by level
    /// Inner-skill rates: 额外伤 heavy damage, 真伤 true damage, 杀MP inner-force drain, 无视防 defence
    /// ignored, 吸血 life steal.
    float NEwaishang = 0, NZhenshang = 0, NShaMP = 0, NWushiFang = 0, NXixue = 0;
    int NGong = 0, NFang = 0, NQing = 0;  ///< 内功攻防轻 attack, defence, lightness, scaled by level
    int NQuan = 0, NJian = 0, NQi = 0, NDao = 0;  ///< 内功拳剑奇刀 affinity gains (not scaled)
    int NHPUpO = 0, NMPUpO = 0;                   ///< 原值 unscaled ("NHPUp" x 3, "NMPUp" x 2)
    int NGongO = 0, NFangO = 0, NQingO = 0;       ///< 原值 unscaled
    float QShanbi = 0, QMingzhong = 0;            ///< 轻功闪避 命中 lightness-skill dodge and hit rates
    int QJiqi = 0;                                ///< 轻功集气 gauge speed, scaled by level
    float QBaoji = 0;                             ///< 轻功暴击 lightness-skill critical rate
    int QJiqiO = 0;                               ///< 原值 the unscaled QJiqi
    float ZZhaojia = 0;                           ///< 招架 parry rate, scaled by level (not truncated)
    float ZFanji = 0, ZMianshang = 0;             ///< 招架反击 免伤 counter rate and damage reduction
    float ZZhaojiaO = 0;                          ///< 原值 the unscaled ZZhaojia
    int WeiliOrigin = 0;                          ///< 原始威力 power at level factor 1
    int Weili = 0;                                ///< 威力 power scaled by level, at least 100
    int NeedMP = 0;                               ///< 需要内力 inner force per use: 40 x quality + 90
    std::vector<ZEJueBuff> PuBuffList;            ///< 普通Buff ordinary buffs and debuffs it can apply
    std::vector<ZEJueBuff> TeBuffList;            ///< 特殊Buff special buffs and debuffs it can apply

    static constexpr const char* kSaveClass = "DJineng";
    /// Every field, in declaration order: the save file writes and reads them by these names.
    template <class V>
    void Fields(V& v) {
        v("Zid", Zid);
        v("Menpai", Menpai);
        v("Name", Name);
        v("Type", Type);
        v("Pinzhi", Pinzhi);
        v("Level", Level);
        v("FtxZKey", FtxZKey);
        v("Zhaoshi", Zhaoshi);
        v("Miaoshu", Miaoshu);
        v("Michuan", Michuan);
        v("NeedQishiI", NeedQishiI);
        v("QishiCD", QishiCD);
        v("QishiHuihe", QishiHuihe);
        v("TexiaoL", TexiaoL);
        v("HPUP", HPUP);
        v("NeiliUP", NeiliUP);
        v("Gong", Gong);
        v("GongQ", GongQ);
        v("Fang", Fang);
        v("FangQ", FangQ);
        v("Qing", Qing);
        v("QingQ", QingQ);
        v("Quan", Quan);
        v("QuanQ", QuanQ);
        v("Jian", Jian);
        v("JianQ", JianQ);
        v("Dao", Dao);
        v("DaoQ", DaoQ);
        v("Qi", Qi);
        v("QiQ", QiQ);
        v("Anqi", Anqi);
        v("Yiliao", Yiliao);
        v("Dushu", Dushu);
        v("NFantan", NFantan);
        v("NMianshang", NMianshang);
        v("NFudiyu", NFudiyu);
        v("NNeishangbi", NNeishangbi);
        v("NYuanhu", NYuanhu);
        v("NBaoji", NBaoji);
        v("NHPUp", NHPUp);
        v("NMPUp", NMPUp);
        v("NEwaishang", NEwaishang);
        v("NZhenshang", NZhenshang);
        v("NShaMP", NShaMP);
        v("NWushiFang", NWushiFang);
        v("NXixue", NXixue);
        v("NGong", NGong);
        v("NFang", NFang);
        v("NQing", NQing);
        v("NQuan", NQuan);
        v("NJian", NJian);
        v("NQi", NQi);
        v("NDao", NDao);
        v("NHPUpO", NHPUpO);
        v("NMPUpO", NMPUpO);
        v("NGongO", NGongO);
        v("NFangO", NFangO);
        v("NQingO", NQingO);
        v("QShanbi", QShanbi);
        v("QMingzhong", QMingzhong);
        v("QJiqi", QJiqi);
        v("QBaoji", QBaoji);
        v("QJiqiO", QJiqiO);
        v("ZZhaojia", ZZhaojia);
        v("ZFanji", ZFanji);
        v("ZMianshang", ZMianshang);
        v("ZZhaojiaO", ZZhaojiaO);
        v("WeiliOrigin", WeiliOrigin);
        v("Weili", Weili);
        v("NeedMP", NeedMP);
        v("PuBuffList", PuBuffList);
        v("TeBuffList", TeBuffList);
    }
};
