#pragma once
// One travel place (ids 1 to 35).
#include <string>

struct DMapDidian {
    int Zid = 0;          ///< 编号 place id, 1..35
    std::string Name;     ///< 名字 display name
    std::string Miaoshu;  ///< 描述 description
};
