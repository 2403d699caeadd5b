#pragma once
// The outcome of one event step: money, person and sect attribute changes, items, a friendship
// change, a sect relation change and a momentum gain, before the reward multipliers. Filled by
// the success and failure outcomes and applied only by the outcome panel. Never saved.
#include <vector>

#include "data/DMiji.h"
#include "data/DTaskWupin.h"
#include "data/DYao.h"
#include "data/DZhuangbei.h"
#include "data/Enums.h"
#include "data/Sp.h"
#include "data/Tuple.h"

struct Jieguo {
    using RenSX = TupleThree<int, ZERenSX, int>;        ///< person id, attribute, amount
    using MenpaiSX = TupleThree<int, ZEMenpaiSX, int>;  ///< sect number, attribute, amount

    int Yinliang = 0;
    int Jinyuan = 0;
    std::vector<Sp<RenSX>> RenSXList;
    std::vector<Sp<DYao>> YaoList;
    std::vector<Sp<DZhuangbei>> ZhuangbeiList;
    std::vector<Sp<DTaskWupin>> TaskwupinList;
    std::vector<Sp<DMiji>> MijiList;
    int YouhaoDuRenI = 0;  ///< person id; below 1 none
    int YouhaoDu = 0;
    std::vector<Sp<MenpaiSX>> MenpaiSXList;
    int MenpaiI = 0;  ///< sect number; below 1 none, so Shaolin (0) is never the target
    int MenpaiGuanxi = 0;
    ZEZhaoshi QishiType = ZEZhaoshi::Gang;
    int QishiZhi = 0;

    /// Whether the success outcome shows it: some gain or change to apply.
    bool HasZhengContent() const {
        return Yinliang > 0 || Jinyuan > 0 || !YaoList.empty() || !ZhuangbeiList.empty() ||
               !TaskwupinList.empty() || !MijiList.empty() || !RenSXList.empty() || YouhaoDuRenI > 0 ||
               !MenpaiSXList.empty() || MenpaiI > 0 || QishiZhi >= 1;
    }
};
