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
