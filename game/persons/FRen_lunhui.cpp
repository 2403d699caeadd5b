// The reincarnation reset of an NPC's skills, and the re-equipping of the player's disciples.
#include <algorithm>

#include "persons/FRen.h"

DRen& FRen::NPCLunhuiCZ(DRen& v) {
    if (v.IsPlayer) return v;
    v.ZBNeigong = std::make_shared<DJineng>();
    v.ZBQinggong = std::make_shared<DJineng>();
    v.ZBZhaojiao = std::make_shared<DJineng>();
    v.ZBWaigongList.clear();
    v.AllJinengList.clear();
    // the weapon stays; only its grade follows the person's
    if (v.Wuqi) v.Wuqi->Pinzhi = v.Pinzhi;
    v.Level = LevelFromExp(v.Exp);
    int f = std::min(v.Level / 2, 20);
    if (f == 0) return v;
    LearnPass(v, f);
    return v;
}

DRen& FRen::PMenpaiDiziReJineng(DRen& v) {
    if (v.IsPlayer || v.Menpai != ZEMenpai::Player) return v;
    v.ZBWaigongList.clear();
    v.ZBNeigong = std::make_shared<DJineng>();
    v.ZBQinggong = std::make_shared<DJineng>();
    v.ZBZhaojiao = std::make_shared<DJineng>();
    ZBBestJineng(v);
    ReErji(v, false);
    return v;
}
