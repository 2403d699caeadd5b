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
    /// The deep copy at another level, as CopyJineng, then setting Level and RefreshDJineng
    /// leave it, with each effect's text built once instead of twice.
    Sp<DJineng> CopyJineng(const DJineng& cp, int level);
    /// Recomputes v's level-scaled values for its current Level, in place.
    DJineng& RefreshDJineng(DJineng& v);
};
