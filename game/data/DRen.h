#pragma once
// The record of one person of the world: identity, sect, grade, appearance, talents, skills,
// weapon, medicines, stored base values, the derived values FRen::ReErji recomputes, and the
// values a running battle uses. Saved whole with the world.
#include <string>
#include <vector>

#include "data/DJineng.h"
#include "data/DTianfu.h"
#include "data/DYao.h"
#include "data/DZhuangbei.h"
#include "data/Enums.h"
#include "data/Sp.h"
#include "engine/Dic.h"

struct DRen {
    // Identity and standing
    int Zid = 0;  ///< 0 the player; 9999 a battle copy
    bool IsPlayer = false;
    bool IsPSide = false;  ///< belongs to the player's own sect
    bool IsDuiyou = false;
    bool IsNewRen = false;  ///< a candidate disciple not yet in CunD::RenDic
    bool IsZhangmen = false;
    ZEAIType AIType = ZEAIType::Gong;
    ZEPinzhi Pinzhi = ZEPinzhi::White;
    int Zhanli = 0;
    int Michuan = 0;  ///< id of the skill this person passes on in secret; 0 or less none
    int FightChouhenI = 0;
    bool IsNetRen = false;
    std::string Name;
    int Age = 0;
    bool IsMan = true;
    ZEMenpai Menpai = ZEMenpai::None;
    std::string Shifu;
    int Haogan = 999;
    std::string MoxingS;  ///< appearance code, 9 characters
    int Gonglao = 0;
    int Daode = 0;
    int Shengwang = 0;
    // slot order, not insertion order: the first key is the main move style
    engine::Dic<ZEZhaoshi, int> ZhaoshiDic;
    ZEZhaoshi MainZhaoshi = ZEZhaoshi::Zheng;
    ZEShenfen Shenfen = ZEShenfen::None;
    int Xiuliandian = 0;
    std::vector<Sp<DTianfu>> TianfuList;  ///< shared talent records, never copies
    int Zhongdu = 0;
    int Neishang = 0;
    int Zizhi = 0;
    int Fuyuan = 0;
    int Exp = 0;

    // Base values (stored; never derived)
    int BaseXiQuan = 0, BaseXiQuanUP = 0;
    int BaseXiJian = 0, BaseXiJianUP = 0;
    int BaseXiDao = 0, BaseXiDaoUP = 0;
    int BaseXiQi = 0, BaseXiQiUP = 0;
    int BaseHPUP = 0;
    int BaseNeiliUP = 0;
    int BaseGong = 0, BaseFang = 0, BaseQing = 0;
    int BaseGongUP = 0, BaseFangUP = 0, BaseQingUP = 0;
    int BaseAnqi = 0, BaseYiliao = 0, BaseDushu = 0;

    // Skills and belongings
    int JNLuxian = 0;
    std::vector<Sp<DJineng>> JNLuxianList;
    std::vector<int> SQLJinengZidList;  ///< learnable pool, no duplicates
    std::vector<Sp<DJineng>> AllJinengList;
    std::vector<Sp<DJineng>> ZBWaigongList;  ///< at most five
    // an empty slot is a record with Zid 0, never a null pointer
    Sp<DJineng> ZBNeigong = std::make_shared<DJineng>();
    Sp<DJineng> ZBQinggong = std::make_shared<DJineng>();
    Sp<DJineng> ZBZhaojiao = std::make_shared<DJineng>();
    Sp<DZhuangbei> Wuqi = std::make_shared<DZhuangbei>();
    std::vector<Sp<DYao>> YaoList;

    // Current and derived values
    int HP = 0, Neili = 0;
    int Level = 0;
    int HPUP = 0, NeiliUP = 0;
    int Gong = 0, Fang = 0, Qing = 0;
    int GongUP = 0, FangUP = 0, QingUP = 0;
    int XiQuan = 0, XiJian = 0, XiDao = 0, XiQi = 0;
    int XiQuanUP = 0, XiJianUP = 0, XiDaoUP = 0, XiQiUP = 0;
    int Anqi = 0, Yiliao = 0, Dushu = 0;
    float Mianshang = 0, Fudiyu = 0, Neishangbi = 0, Yuanhu = 0, Ewaishang = 0, Zhenshang = 0, ShaMP = 0,
          WushiFang = 0, Xixue = 0, HuiheHP = 0, HuiheMP = 0;
    int Jiqi = 0;
    float Shanbi = 0, Mingzhong = 0, Baoji = 0, Zhaojia = 0, Fanji = 0, Fanzhen = 0;

    // Fight values
    int F_HPUP = 0;
    int F_NeiliUP = 0;
    int F_Jiqi = 0;
    std::vector<ZEZhaoshi> F_NeedZhaoshiL;
    int F_PinjunWeili = 0;
    std::vector<Sp<DJineng>> QishiJinengL;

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
