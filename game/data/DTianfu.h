#pragma once
// A talent: flat bonuses and rates (fractions). Persons hold the preloaded records themselves,
// which nothing changes after the preload.
#include <string>

#include "data/Enums.h"
#include "engine/Text.h"

struct DTianfu {
    int Zid = 0;                       ///< 编号 talent id
    engine::Text Name;                 ///< 名字 display name
    ZEPinzhi Pinzhi = ZEPinzhi::None;  ///< 品质 quality (its price in talent points)
    engine::Text Miaoshu;              ///< 描述 description listing the bonuses
    int Gong = 0, GongQ = 0, Fang = 0, FangQ = 0, Qing = 0, QingQ = 0;  ///< 攻防轻 and potentials (潜)
    /// 拳 剑 刀 奇 affinity to fist, sword, blade and odd weapons, each with its potential (潜).
    int Quan = 0, QuanQ = 0, Jian = 0, JianQ = 0, Dao = 0, DaoQ = 0, Qi = 0, QiQ = 0;
    int Anqi = 0, Yiliao = 0, Dushu = 0;  ///< 暗器 医疗 毒术 hidden weapons, medicine, poison
    int HPUp = 0, MPUp = 0;               ///< 气血上限 内力上限 cap gains (column x 4)
    /// Rates, fractions of 1 (the column / 100): 反震 recoil, 免伤 damage reduction, 负面抵御 debuff
    /// resistance, 内伤比 extra inner-force damage, 援护 cover, 额外伤 heavy damage, 真伤 true damage,
    /// 杀MP inner-force drain, 无视防 defence ignored, 吸血 life steal, 回合HP/MP regained each turn.
    float Fanzhen = 0, Mianshang = 0, Fudiyu = 0, Neishangbi = 0, Yuanhu = 0, Ewaishang = 0, Zhenshang = 0,
          ShaMP = 0, WushiFang = 0, Xixue = 0, HuiheHP = 0, HuiheMP = 0;
    int Jiqi = 0;  ///< 集气 gauge speed
    /// Rates, fractions of 1: 闪避 dodge, 命中 hit, 暴击 critical, 招架 parry, 反击 counter.
    float Shanbi = 0, Mingzhong = 0, Baoji = 0, Zhaojia = 0, Fanji = 0;

    static constexpr const char* kSaveClass = "DTianfu";
    /// Every field, in declaration order: the save file writes and reads them by these names.
    template <class V>
    void Fields(V& v) {
        v("Zid", Zid);
        v("Name", Name);
        v("Pinzhi", Pinzhi);
        v("Miaoshu", Miaoshu);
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
        v("HPUp", HPUp);
        v("MPUp", MPUp);
        v("Fanzhen", Fanzhen);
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
    }
};
