/*
 * Finds a fighter's model, actor or status box by fight id and does the shared arithmetic on
 * momentum stores. Lookups go through the side dictionaries or StatusDic and give null for an
 * absent fighter or component, so callers test the result. The store helpers are static and work
 * only on the dictionary they are given.
 */
#include "battle/FightHH.h"

#include <algorithm>
#include <utility>

#include "battle/OneQishiSlider.h"
#include "battle/OneUIStatus.h"
#include "data/LinS.h"
#include "engine/SceneManager.h"
#include "engine/Services.h"
#include "scenes/SceneMangerFun.h"

void FightHH::GaiHudT(int num) {
    // Numbers outside 1 to 3 are ignored and the earlier choice stays.
    if (num >= 1 && num <= 3) HudTNum = num;
}

// ---- Lookups ----

engine::GameObject* FightHH::GetOBFromId(int id) const {
    // An id found here ends the lookup even if its reference is empty; the enemy side is then not
    // searched.
    if (const auto* ob = PRenDic.Find(id)) return ob->get();
    if (const auto* ob = DRenDic.Find(id)) return ob->get();
    return nullptr;
}

ZRen* FightHH::GetZRenFromId(int id) const {
    engine::GameObject* ob = GetOBFromId(id);
    return ob ? ob->GetComponent<ZRen>() : nullptr;
}

OneUIStatus* FightHH::GetStatusFromId(int id) const {
    const auto* box = StatusDic.Find(id);
    engine::GameObject* ob = box ? box->get() : nullptr;
    return ob ? ob->GetComponent<OneUIStatus>() : nullptr;
}

void FightHH::refreshSlider(int fightNum) {
    if (OneUIStatus* box = GetStatusFromId(fightNum)) box->RefreshSlider();
}

void FightHH::RefreshPBagua() {
    // fight id 0 is the player whenever the player fights; otherwise the side's first fighter
    const auto* ob = PRenDic.Find(0);
    ZRen* z = ob && ob->get() ? ob->get()->GetComponent<ZRen>() : nullptr;
    if (!z) return;
    for (auto& [zs, amount] : z->ZhaoshiDic) {
        size_t i = static_cast<size_t>(I(zs));
        // Styles without a bar, or whose bar is gone, are skipped.
        if (i < BaguaSliderList.size())
            if (OneQishiSlider* bar = BaguaSliderList[i].get()) bar->SetZhi(amount);
    }
}

// ---- Helpers the rules share ----

std::string FightHH::GetEwaiShanghaiS(const FightD& fd) {
    // Every part but the first carries its own leading space, so a shock of 5 alone gives " 震5".
    std::string s;
    if (fd.ZhenShang > 0) s += "真" + std::to_string(fd.ZhenShang);
    if (fd.NeiliShang > 0) s += " 震" + std::to_string(fd.NeiliShang);
    if (fd.MPShang > 0) s += " 杀内" + std::to_string(fd.MPShang);
    if (fd.Neishang > 0) s += " 内伤" + std::to_string(fd.Neishang);
    if (fd.Zhongdu > 0) s += " 中毒" + std::to_string(fd.Zhongdu);
    return s;
}

const TupleTwo<int, bool>* FightHH::GetBuff(const ZRen& z, ZEJueBuff buff) {
    const auto* b = z.BuffDic.Find(buff);
    return b ? b->get() : nullptr;
}

int FightHH::GetXiWuqi(const DRen& ren, ZEWQType wq) {
    switch (wq) {
        case ZEWQType::Quan:
            return ren.XiQuan;
        case ZEWQType::Jian:
            return ren.XiJian;
        case ZEWQType::Dao:
            return ren.XiDao;
        case ZEWQType::Qi:
            return ren.XiQi;
        default:
            return 0;
    }
}

ZEZhaoshi FightHH::GetQiangZhaoshi(const engine::Dic<ZEZhaoshi, int>& dic) {
    ZEZhaoshi best = ZEZhaoshi::Gang;
    int bestV = 0;
    for (const auto& [zs, amount] : dic)
        if (amount > bestV) {
            best = zs;
            bestV = amount;
        }
    return best;
}

void FightHH::PaixuZhaoshiDic(engine::Dic<ZEZhaoshi, int>& dic) {
    std::vector<std::pair<ZEZhaoshi, int>> v;
    v.reserve(static_cast<size_t>(dic.Count()));
    for (const auto& [zs, amount] : dic) v.emplace_back(zs, amount);
    // Amounts 5, 9, 5 become 9, 5, 5, with the two fives in their former order.
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // a new map, so its slots follow the new order
    engine::Dic<ZEZhaoshi, int> sorted;
    for (const auto& [zs, amount] : v) sorted.Add(zs, amount);
    dic = std::move(sorted);
}

void FightHH::GaiZhaoshi(engine::Dic<ZEZhaoshi, int>& dic, ZEZhaoshi zs, int delta) {
    int& v = dic[zs];
    // What exceeds the range is lost: 190 plus 30 stores 200, and 10 minus 25 stores 0.
    v = std::clamp(v + delta, 0, kZhaoshiMax);
}
