#pragma once
// A task item.
#include <string>

struct DTaskWupin {
    int Zid = 0;
    std::string Name;
    std::string Miaoshu;
};
