#pragma once
// Task items from table TaskWupin.
#include "data/DTaskWupin.h"
#include "data/Sp.h"

class FTaskWupin {
  public:
    static FTaskWupin& GO();
    Sp<DTaskWupin> SCTaskWupin(int zid);
};
