#pragma once
// The person factory and the person rules. So far: the factory with its starter pools, fixed
// persons from table Ren (SCGuding) and the recomputation of derived values (ReErji).
#include <vector>

#include "data/Sp.h"
#include "persons/DRen.h"

class FRen {
public:
    static FRen& GO();
    FRen();

    std::vector<int> DijiJNList;    ///< starter skills of random persons
    std::vector<int> DijiWuqiList;  ///< starter weapons of random persons

    void InitJNList();
    /// The fixed person of row zid of table Ren, a new record each time.
    Sp<DRen> SCGuding(int zid);
    /// Recomputes every derived value of v in place and returns v. isNew only from SCGuding.
    DRen& ReErji(DRen& v, bool isNew);
};
