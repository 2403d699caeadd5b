#pragma once
// A talent: flat bonuses and rates (fractions). Persons hold the preloaded records themselves,
// which nothing changes after the preload.
#include <string>

#include "data/Enums.h"

struct DTianfu {
    int Zid = 0;
    std::string Name;
    ZEPinzhi Pinzhi = ZEPinzhi::None;
    std::string Miaoshu;
    int Gong = 0, GongQ = 0, Fang = 0, FangQ = 0, Qing = 0, QingQ = 0;
    int Quan = 0, QuanQ = 0, Jian = 0, JianQ = 0, Dao = 0, DaoQ = 0, Qi = 0, QiQ = 0;
    int Anqi = 0, Yiliao = 0, Dushu = 0;
    int HPUp = 0, MPUp = 0;
    float Fanzhen = 0, Mianshang = 0, Fudiyu = 0, Neishangbi = 0, Yuanhu = 0, Ewaishang = 0, Zhenshang = 0,
          ShaMP = 0, WushiFang = 0, Xixue = 0, HuiheHP = 0, HuiheMP = 0;
    int Jiqi = 0;
    float Shanbi = 0, Mingzhong = 0, Baoji = 0, Zhaojia = 0, Fanji = 0;
};
