#pragma once
// Special effects: templates from table Texiao, weighted instances for skills.
#include "data/DJineng.h"
#include "data/DTexiao.h"
#include "data/Enums.h"
#include "data/Sp.h"

class FTexiao {
  public:
    static FTexiao& GO();

    /// A new template from row zid of table Texiao.
    Sp<DTexiao> PreSCTexiao(int zid);
    /// A new instance of the cached template at weight quanzI; null when the cache lacks the id.
    Sp<DTexiao> SCTexiao(int zid, int quanzI);
    /// Re-weights v in place and returns it.
    DTexiao& ReTexiao(DTexiao& v, int quanzI);
    /// The effect weight of a skill of that quality and level, 1..10.
    int JSJinengQuanzhong(int quality, int level);
    int JSJinengQuanzhong(const DJineng& jn);
};
