#pragma once
// Copies of the cached records a new world is filed from. The world changes its persons, sects
// and skills as it runs; the caches must keep the database's values for the next new game of the
// same run, so a new world never holds a cached record itself.
#include "data/DJineng.h"
#include "data/DMenpai.h"
#include "data/DRen.h"
#include "data/Sp.h"

namespace newworld {
/// A person with skills, weapon and medicines of its own (sharing among its own lists kept);
/// talents stay shared, as nothing changes a talent record.
Sp<DRen> CopyRen(const DRen& src);
/// A sect with skills of its own and no member records (the world fills them from its persons).
Sp<DMenpai> CopyMenpai(const DMenpai& src);
Sp<DJineng> CopyJineng(const DJineng& src);
}  // namespace newworld
