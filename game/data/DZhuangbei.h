#pragma once
// A weapon graded by quality: the stats are the unscaled O values times the quality factor.
#include <string>

#include "data/Enums.h"

struct DZhuangbei {
    int Zid = 0;  ///< 0 stands for no weapon
    std::string Name;
    ZEPinzhi Pinzhi = ZEPinzhi::None;
    ZEWQType Type = ZEWQType::None;
    std::string MoxingS;  ///< model and icon name
    std::string Miaoshu;
    bool IsPlayerOn = false;  ///< the player wears it
    int Gong = 0, Fang = 0, Qing = 0;
    int Quan = 0, Jian = 0, Dao = 0, Qi = 0;
    int Anqi = 0, Yiliao = 0, Dushu = 0;
    float QuanJC = 0, JianJC = 0, DaoJC = 0, QiJC = 0;
    int QuanYQ = 0, JianYQ = 0, DaoYQ = 0, QiYQ = 0;  ///< affinity required to use it (not scaled)
    int OGong = 0, OFang = 0, OQing = 0, OQuan = 0, OJian = 0, ODao = 0, OQi = 0, OAnqi = 0, OYiliao = 0,
        ODushu = 0;
    float OQuanJC = 0, OJianJC = 0, ODaoJC = 0, OQiJC = 0;
};
