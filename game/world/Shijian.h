#pragma once
// One event of the world, built once per row of table Shijian and shared by every part that
// starts, lists or shows it. Only the fields the data layer reads are here so far (kind, time,
// run state); the event factory adds the rest of the record.
#include <vector>

#include "data/Enums.h"
#include "data/Sp.h"

struct DRen;

struct Shijian {
    int Zid = 0;
    ZEJQType JQType = ZEJQType::Zhu;
    bool IsFinished = false;                ///< run flag, reset whenever the event is handed out
    std::vector<int> SRenList{0};           ///< participants; entry 0 is the player
    int TimeI = -1;                         ///< month number of a main-plot or monthly event
    std::vector<Sp<DRen>> PZhandouRenList;  ///< run state: the player's side of the event's fight
    std::vector<Sp<DRen>> DZhandouRenList;  ///< run state: the opposing side
};
