#pragma once
// One entry of the challenge message board, as last received.
#include <string>

#include "engine/Time.h"

struct DLiuyan {
    int UserId = 0;
    std::string Name;
    engine::LocalDateTime Time;
    int HuaId = 0;  ///< index of the board phrase in LinS::DD().LiuyanHuaL
    int Sheng = 0;
    int Fu = 0;
    std::string LiuyanFS;  ///< the poster's online person text
};
