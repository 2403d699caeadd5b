#pragma once
// The reader of table JQZhu (main-plot steps of the older plot driver). Nothing in play builds
// these records; the reader is kept with the table.
#include "data/Sp.h"
#include "world/JQZhu.h"

class FJuqing {
  public:
    static FJuqing& GO();

    /// A new record from row zid, one query per column on a connection of its own. Null, logged,
    /// when the row is missing or a list column does not parse.
    Sp<JQZhu> SCZhu(int zid);
};
