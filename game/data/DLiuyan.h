#pragma once
// One entry of the challenge message board, as last received.
#include <string>

#include "engine/Nrbf.h"

struct DLiuyan {
    int UserId = 0;
    std::string Name;
    engine::nrbf::DateTime Time;  ///< local time
    int HuaId = 0;                ///< index of the board phrase in LinS::DD().LiuyanHuaL
    int Sheng = 0;
    int Fu = 0;
    std::string LiuyanFS;  ///< the poster's online person text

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
