#include "competitions/UITianti.h"

#include <algorithm>

#include "data/CunD.h"
#include "data/ZFun.h"
#include "scenes/SceneMangerFun.h"

void UITianti::Awake() {
    if (auto* smf = SceneMangerFun::Find()) smf->UITianti = engine::Ref<UITianti>(this);
}

void UITianti::RePaiming() {
    ++RePaimingCount;
    std::vector<std::pair<int, int>> power;
    power.reserve(static_cast<size_t>(CunD::RenDic.Count()));
    for (const auto& [id, ren] : CunD::RenDic)
        if (ren) power.emplace_back(ZFun::GO().JSRenZhanli(*ren), id);
    std::stable_sort(power.begin(), power.end(), [](auto& a, auto& b) { return a.first > b.first; });
    PaimingList.clear();
    for (auto& [p, id] : power) PaimingList.push_back(id);
    auto at = std::find(PaimingList.begin(), PaimingList.end(), 0);
    CunD::TiantiPH = at == PaimingList.end() ? static_cast<int>(PaimingList.size())
                                             : static_cast<int>(at - PaimingList.begin());
}
