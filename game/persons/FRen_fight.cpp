// The values a fighter starts its battle with, and the copies the battle restores from.
#include <algorithm>

#include "data/CunD.h"
#include "data/LinS.h"
#include "persons/FRen.h"

void FRen::SetFightChushi(DRen& v) {
    // 1. a boss and its helpers grow; the gauge stays within reach of the player's
    if (LinS::DD().IsBossFight && !v.IsPlayer && !v.IsPSide) {
        v.HPUP *= 8;
        v.NeiliUP *= 5;
        v.Jiqi *= 3;
        if (const Sp<DRen>* p = CunD::Player(); p && *p && v.Jiqi > (*p)->Jiqi + 100)
            v.Jiqi = (*p)->Jiqi + 100;
    }
    // 2. start copies
    v.F_Jiqi = v.Jiqi;
    v.F_HPUP = v.HPUP;
    v.F_NeiliUP = v.NeiliUP;
    // 3.
    if (!v.IsPlayer) {
        v.Zhongdu = 0;
        v.Neishang = 0;
    }
    // 4-6. equipped outer skills: their styles once each and their mean power
    std::erase_if(v.ZBWaigongList, [](const Sp<DJineng>& j) { return !j; });
    SortByPinzhi(v.ZBWaigongList);
    v.F_NeedZhaoshiL.clear();
    int sum = 0;
    for (const auto& j : v.ZBWaigongList) {
        sum += j->Weili;
        if (std::find(v.F_NeedZhaoshiL.begin(), v.F_NeedZhaoshiL.end(), j->Zhaoshi) == v.F_NeedZhaoshiL.end())
            v.F_NeedZhaoshiL.push_back(j->Zhaoshi);
    }
    int mean = v.ZBWaigongList.empty() ? 100 : sum / static_cast<int>(v.ZBWaigongList.size());
    v.F_PinjunWeili = std::clamp(mean, 100, 1000);
    // 7. momentum skills, best first
    v.QishiJinengL.clear();
    for (const auto& j : v.AllJinengList)
        if (j && j->Type == ZEJNType::Qishi) v.QishiJinengL.push_back(j);
    SortByPinzhi(v.QishiJinengL);
    // 8-9. the player fights as the world left it; everyone else starts whole and cured
    if (v.IsPlayer) return;
    v.HP = v.HPUP;
    v.Neili = v.NeiliUP;
    v.Zhongdu = 0;
    v.Neishang = 0;
}
