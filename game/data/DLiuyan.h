#pragma once
// One entry of the challenge message board, as last received.
#include <string>

#include "engine/Nrbf.h"
#include "engine/Text.h"

struct DLiuyan {
    int UserId = 0;               ///< 用户 the poster's account number
    engine::Text Name;            ///< 名字 the poster's role name
    engine::nrbf::DateTime Time;  ///< 时间 local time of the post
    int HuaId = 0;                ///< 话 index of the board phrase in LinS::DD().LiuyanHuaL
    int Sheng = 0;                ///< 胜 the poster's wins on the board
    int Fu = 0;                   ///< 负 the poster's losses
    engine::Text LiuyanFS;        ///< 留言战斗串 the poster's online person text

    static constexpr const char* kSaveClass = "DLiuyan";
    /// Every field, in declaration order: the save file writes and reads them by these names.
    template <class V>
    void Fields(V& v) {
        v("UserId", UserId);
        v("Name", Name);
        v("Time", Time);
        v("HuaId", HuaId);
        v("Sheng", Sheng);
        v("Fu", Fu);
        v("LiuyanFS", LiuyanFS);
    }
};
