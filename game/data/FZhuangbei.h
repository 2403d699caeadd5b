#pragma once
// Weapons: built from table Zhuangbei at a quality, copied, and described.
#include <string>

#include "data/DZhuangbei.h"
#include "data/Sp.h"

class FZhuangbei {
  public:
    static FZhuangbei& GO();
    /// A new weapon from row zid, its stats scaled to the quality.
    Sp<DZhuangbei> SCPreZhuangbei(int zid, int quality);
    /// A new weapon equal to cp, its description rebuilt.
    Sp<DZhuangbei> CopyZhuangbei(const DZhuangbei& cp);
    std::string SCMiaoshu(const DZhuangbei& w);
    std::string ShutoBiS(float value);
};
