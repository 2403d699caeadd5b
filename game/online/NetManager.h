#pragma once
// The upload queue of the online services. The game is played offline: an entry is turned into
// its request parameters and dropped, nothing is sent. Kept entries (Log) let tests see what
// would have been uploaded.
#include <deque>
#include <vector>

#include "data/Enums.h"
#include "data/Tuple.h"
#include "engine/Component.h"
#include "world/Services.h"

class NetManager : public INetManager {
  public:
    using Entry = TupleTwo<ZENetType, int>;
    std::deque<Entry> ToList;  ///< the queue; the head is element 0
    std::vector<Entry> Log;    ///< every entry queued this run (its latest 1000)

    void Awake() override;
    /// Queues an entry; a day count only when ten days have passed since the last one queued.
    void NAdd(ZENetType kind, int value) override;
    void NAdd(ZENetType kind) override;
    /// Starts the head entry: offline it is built and dropped at once.
    void ToNext();
};
