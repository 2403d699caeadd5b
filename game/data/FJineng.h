#pragma once
// Skills: built from table Jineng, copied, and re-levelled.
#include "data/DJineng.h"
#include "data/Sp.h"

class FJineng {
  public:
    static FJineng& GO();

    /// A new skill from row zid of table Jineng at min(level, 10).
    Sp<DJineng> SCDJineng(int zid, int level);
    /// A deep copy: no list or effect is shared with cp.
    Sp<DJineng> CopyJineng(const DJineng& cp);
    /// Recomputes v's level-scaled values for its current Level, in place.
    DJineng& RefreshDJineng(DJineng& v);
};
