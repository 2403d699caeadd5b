#pragma once
// A sect: alignment, standing, stocks, facilities, head and officers, members and skills.
#include <string>
#include <vector>

#include "data/DJineng.h"
#include "data/DRen.h"
#include "data/Enums.h"
#include "data/Sp.h"
#include "engine/Text.h"

struct DMenpai {
    int Zid = 0;                                ///< 编号 row id; the player's sect uses 17
    ::ZEMenpai ZEMenpai = ::ZEMenpai::Shaolin;  ///< 门派 which sect this is
    ZEZXType ZhengxieType = ZEZXType::Zhong;    ///< 正邪 alignment, from Shane
    engine::Text Name;                          ///< 名字 display name
    engine::Text Miaoshu;                       ///< 描述 description
    int Zhanli = 0;                             ///< 战力 strength: 10 x the sum of the members' levels
    int Shane = 0;                              ///< 善恶 standing 1..100: low = evil, high = good
    int Shengwang = 0;                          ///< 声望 fame 1..400
    int Exp = 0;                                ///< 经验 sect experience
    int Level = 0;                              ///< 等级 sect level, from Exp
    int BaseLevel = 0;                          ///< 基础等级 the level the database gives
    int Tiekuang = 0, Mucai = 0, Shiwu = 0;     ///< 铁矿 木材 食物 stocks of iron ore, wood, food
    int ZiyuanZong = 0;                         ///< 资源总 total stock: wood + food + iron
    /// Facility levels: 练武 training hall, 藏经 scripture library, 闭关 seclusion chamber, 炼丹 alchemy
    /// room, 炼器 forge.
    int Lianwu = 0, Cangjing = 0, Biguan = 0, Liandan = 0, Lianqi = 0;
    // posts hold person ids; -1 is vacant
    int Zhangmen = 0;              ///< 掌门 the head's person id
    int ZuoHufa = 0, Youhufa = 0;  ///< 左护法 右护法 left and right protectors
    int ZhifaZL = 0, ChuangongZL = 0, WaishiZL = 0, GongdeZL = 0;  ///< 执法 传功 外事 功德长老 elders
    std::vector<Sp<DRen>> RenList;                                 ///< 人 member records
    std::vector<int> RenZidList;                                   ///< 人编号 member person ids
    std::vector<Sp<DJineng>> JinengList;                           ///< 技能 the sect's skills
    int Guanxi = 0;    ///< 关系 relation with the player's own sect
    int FanrongI = 0;  ///< 繁荣 prosperity of the player's sect, at most 1000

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
