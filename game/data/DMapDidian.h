#pragma once
// One travel place (ids 1 to 35).
#include <string>

struct DMapDidian {
    int Zid = 0;
    std::string Name;
    std::string Miaoshu;
};
