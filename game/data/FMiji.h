#pragma once
// Manuals: each teaches one skill.
#include "data/DJineng.h"
#include "data/DMiji.h"
#include "data/Sp.h"

class FMiji {
  public:
    static FMiji& GO();
    /// A manual with a level-1 skill record of its own; null when the skill is not cached.
    Sp<DMiji> SCMiji(int jinengZid);
    /// A manual wrapping that very skill record.
    Sp<DMiji> SCMiji(const Sp<DJineng>& jineng);
};
