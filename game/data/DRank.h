#pragma once
// One row of the online ranking, as last received.
#include <string>

struct DRank {
    int UserId = 0;
    int Mingci = 0;  ///< place in the list
    std::string Name;
    int TianfuDian = 0;
    int QYValue = 0;
    int YYFen = 0;
    std::string FightS;  ///< the online person text
};
