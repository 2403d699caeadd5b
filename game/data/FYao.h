#pragma once
// Medicines: built from table Yao2 (and, without callers, the older table Yao).
#include "data/DYao.h"
#include "data/Sp.h"

class FYao {
  public:
    static FYao& GO();
    Sp<DYao> SCYao2(int zid);
    Sp<DYao> SCPreYao(int zid, int quality);
    /// The medicine of ZFun::SCYao, re-scaled to a quality; null when not cached.
    Sp<DYao> SCYao(int zid, int quality);
};
