#pragma once
// Travel places from table Map.
#include "data/DMapDidian.h"
#include "data/Sp.h"

class FMapDidian {
  public:
    static FMapDidian& GO();
    /// Never fails for a missing row: the texts read "None".
    Sp<DMapDidian> SCDidian(int zid);
};
