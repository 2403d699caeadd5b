#pragma once
// A skill (martial art): kind, quality, sect, level 1..10 with its level-scaled values, buffs
// and at most one special effect. Built by FJineng from table Jineng.
#include <string>
#include <vector>

#include "data/DTexiao.h"
#include "data/Enums.h"
#include "data/Sp.h"

struct DJineng {
    int Zid = 0;
    ZEMenpai Menpai = ZEMenpai::Shaolin;  ///< None: a sect-less skill of the wide world
    std::string Name;
    ZEJNType Type = ZEJNType::None;
    ZEPinzhi Pinzhi = ZEPinzhi::None;
    int Level = 1;
    std::string FtxZKey;  ///< battle effect key
    ZEZhaoshi Zhaoshi = ZEZhaoshi::Gang;
    std::string Miaoshu;
    int Michuan = 0;      ///< id of the person who passes this skill on in secret; 0 or -1 none
    int NeedQishiI = 10;  ///< momentum needed to use it
    int QishiCD = 3;      ///< cooldown of a momentum skill in rounds
    int QishiHuihe = 0;   ///< rounds of cooldown left in the current fight
    std::vector<Sp<DTexiao>> TexiaoL;
    int HPUP = 0, NeiliUP = 0;
    int Gong = 0, GongQ = 0;
    int Fang = 0, FangQ = 0;
    int Qing = 0, QingQ = 0;
    int Quan = 0, QuanQ = 0, Jian = 0, JianQ = 0, Dao = 0, DaoQ = 0, Qi = 0, QiQ = 0;
    int Anqi = 0, Yiliao = 0, Dushu = 0;
    float NFantan = 0, NMianshang = 0, NFudiyu = 0, NNeishangbi = 0, NYuanhu = 0, NBaoji = 0;
    int NHPUp = 0, NMPUp = 0;  ///< scaled by level
    float NEwaishang = 0, NZhenshang = 0, NShaMP = 0, NWushiFang = 0, NXixue = 0;
    int NGong = 0, NFang = 0, NQing = 0;  ///< scaled by level
    int NQuan = 0, NJian = 0, NQi = 0, NDao = 0;
    int NHPUpO = 0, NMPUpO = 0;              ///< unscaled ("NHPUp" x 3, "NMPUp" x 2)
    int NGongO = 0, NFangO = 0, NQingO = 0;  ///< unscaled
    float QShanbi = 0, QMingzhong = 0;
    int QJiqi = 0;  ///< scaled by level
    float QBaoji = 0;
    int QJiqiO = 0;
    float ZZhaojia = 0;  ///< scaled by level (not truncated)
    float ZFanji = 0, ZMianshang = 0;
    float ZZhaojiaO = 0;
    int WeiliOrigin = 0;  ///< power at level factor 1
    int Weili = 0;        ///< power scaled by level, at least 100
    int NeedMP = 0;       ///< inner force per use: 40 x quality + 90
    std::vector<ZEJueBuff> PuBuffList;
    std::vector<ZEJueBuff> TeBuffList;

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
