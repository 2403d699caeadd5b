#pragma once
// Talents from table Tianfu.
#include "data/DTianfu.h"
#include "data/Sp.h"

class FTianfu {
  public:
    static FTianfu& GO();
    Sp<DTianfu> SCTianfu(int zid);
};
