#pragma once
// One row of the online ranking, as last received.
#include <string>

#include "engine/Text.h"

struct DRank {
    int UserId = 0;       ///< 用户 the player's account number on the server
    int Mingci = 0;       ///< 名次 place in the list, 1 the first
    engine::Text Name;    ///< 名字 role name
    int TianfuDian = 0;   ///< 天赋点 talent points
    int QYValue = 0;      ///< 群英值 territory-war contest points
    int YYFen = 0;        ///< 分 challenge score
    engine::Text FightS;  ///< 战斗串 the online person text

    static constexpr const char* kSaveClass = "DRank";
    /// Every field, in declaration order: the save file writes and reads them by these names.
    template <class V>
    void Fields(V& v) {
        v("UserId", UserId);
        v("Mingci", Mingci);
        v("Name", Name);
        v("TianfuDian", TianfuDian);
        v("QYValue", QYValue);
        v("YYFen", YYFen);
        v("FightS", FightS);
    }
};
