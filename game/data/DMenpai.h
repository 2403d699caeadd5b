#pragma once
// A sect: alignment, standing, stocks, facilities, head and officers, members and skills.
#include <string>
#include <vector>

#include "data/DJineng.h"
#include "data/Enums.h"
#include "data/Sp.h"
#include "data/DRen.h"

struct DMenpai {
    int Zid = 0;  ///< row id; the player's sect uses 17
    ::ZEMenpai ZEMenpai = ::ZEMenpai::Shaolin;
    ZEZXType ZhengxieType = ZEZXType::Zhong;
    std::string Name;
    std::string Miaoshu;
    int Zhanli = 0;  ///< 10 x the sum of the members' levels
    int Shane = 0;   ///< low = evil, high = good
    int Shengwang = 0;
    int Exp = 0;
    int Level = 0;
    int BaseLevel = 0;  ///< the level the database gives
    int Tiekuang = 0, Mucai = 0, Shiwu = 0;
    int ZiyuanZong = 0;
    int Lianwu = 0, Cangjing = 0, Biguan = 0, Liandan = 0, Lianqi = 0;
    // posts hold person ids; -1 is vacant
    int Zhangmen = 0;
    int ZuoHufa = 0, Youhufa = 0;
    int ZhifaZL = 0, ChuangongZL = 0, WaishiZL = 0, GongdeZL = 0;
    std::vector<Sp<DRen>> RenList;
    std::vector<int> RenZidList;
    std::vector<Sp<DJineng>> JinengList;
    int Guanxi = 0;
    int FanrongI = 0;

    static constexpr const char* kSaveClass = "DMenpai";
    /// Every field, in declaration order: the save file writes and reads them by these names.
    template <class V>
    void Fields(V& v) {
        v("Zid", Zid);
        v("ZEMenpai", ZEMenpai);
        v("ZhengxieType", ZhengxieType);
        v("Name", Name);
        v("Miaoshu", Miaoshu);
        v("Zhanli", Zhanli);
        v("Shane", Shane);
        v("Shengwang", Shengwang);
        v("Exp", Exp);
        v("Level", Level);
        v("BaseLevel", BaseLevel);
        v("Tiekuang", Tiekuang);
        v("Mucai", Mucai);
        v("Shiwu", Shiwu);
        v("ZiyuanZong", ZiyuanZong);
        v("Lianwu", Lianwu);
        v("Cangjing", Cangjing);
        v("Biguan", Biguan);
        v("Liandan", Liandan);
        v("Lianqi", Lianqi);
        v("Zhangmen", Zhangmen);
        v("ZuoHufa", ZuoHufa);
        v("Youhufa", Youhufa);
        v("ZhifaZL", ZhifaZL);
        v("ChuangongZL", ChuangongZL);
        v("WaishiZL", WaishiZL);
        v("GongdeZL", GongdeZL);
        v("RenList", RenList);
        v("RenZidList", RenZidList);
        v("JinengList", JinengList);
        v("Guanxi", Guanxi);
        v("FanrongI", FanrongI);
    }
};
