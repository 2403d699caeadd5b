#pragma once
// A weapon graded by quality: the stats are the unscaled O values times the quality factor.
#include <string>

#include "data/Enums.h"
#include "engine/Text.h"

struct DZhuangbei {
    int Zid = 0;                              ///< 编号 weapon id; 0 stands for no weapon
    engine::Text Name;                        ///< 名字 display name
    ZEPinzhi Pinzhi = ZEPinzhi::None;         ///< 品质 quality; scales the stats (1 + 0.1 x quality)
    ZEWQType Type = ZEWQType::None;           ///< 类型 weapon kind
    engine::Text MoxingS;                     ///< 模型 model and icon name
    engine::Text Miaoshu;                     ///< 描述 description, rebuilt from the scaled stats
    bool IsPlayerOn = false;                  ///< 玩家装备 the player wears it
    int Gong = 0, Fang = 0, Qing = 0;         ///< 攻 防 轻 attack, defence, lightness
    int Quan = 0, Jian = 0, Dao = 0, Qi = 0;  ///< 拳剑刀奇系 affinity gains
    int Anqi = 0, Yiliao = 0, Dushu = 0;      ///< 暗器 医疗 毒术 hidden weapons, medicine, poison
    float QuanJC = 0, JianJC = 0, DaoJC = 0, QiJC = 0;  ///< 加成 bonus per weapon line (fractions)
    int QuanYQ = 0, JianYQ = 0, DaoYQ = 0, QiYQ = 0;    ///< 要求 affinity required to use it (not scaled)
    /// 原值 the unscaled stats (the White values of the database).
    int OGong = 0, OFang = 0, OQing = 0, OQuan = 0, OJian = 0, ODao = 0, OQi = 0, OAnqi = 0, OYiliao = 0,
        ODushu = 0;
    float OQuanJC = 0, OJianJC = 0, ODaoJC = 0, OQiJC = 0;  ///< 原值 the unscaled bonuses

    static constexpr const char* kSaveClass = "DZhuangbei";
    /// Every field, in declaration order: the save file writes and reads them by these names.
    template <class V>
    void Fields(V& v) {
        v("Zid", Zid);
        v("Name", Name);
        v("Pinzhi", Pinzhi);
        v("Type", Type);
        v("MoxingS", MoxingS);
        v("Miaoshu", Miaoshu);
        v("IsPlayerOn", IsPlayerOn);
        v("Gong", Gong);
        v("Fang", Fang);
        v("Qing", Qing);
        v("Quan", Quan);
        v("Jian", Jian);
        v("Dao", Dao);
        v("Qi", Qi);
        v("Anqi", Anqi);
        v("Yiliao", Yiliao);
        v("Dushu", Dushu);
        v("QuanJC", QuanJC);
        v("JianJC", JianJC);
        v("DaoJC", DaoJC);
        v("QiJC", QiJC);
        v("QuanYQ", QuanYQ);
        v("JianYQ", JianYQ);
        v("DaoYQ", DaoYQ);
        v("QiYQ", QiYQ);
        v("OGong", OGong);
        v("OFang", OFang);
        v("OQing", OQing);
        v("OQuan", OQuan);
        v("OJian", OJian);
        v("ODao", ODao);
        v("OQi", OQi);
        v("OAnqi", OAnqi);
        v("OYiliao", OYiliao);
        v("ODushu", ODushu);
        v("OQuanJC", OQuanJC);
        v("OJianJC", OJianJC);
        v("ODaoJC", ODaoJC);
        v("OQiJC", OQiJC);
    }
};
