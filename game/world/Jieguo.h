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
    using RenSX = TupleThree<int, ZERenSX, int>;        ///< 人属性 person id, attribute, amount
    using MenpaiSX = TupleThree<int, ZEMenpaiSX, int>;  ///< 门派属性 sect number, attribute, amount

    int Yinliang = 0;                           ///< 银两 silver, in reward units (x LinS::DD().JLYinliang)
    int Jinyuan = 0;                            ///< 金元 gold, in reward units (x LinS::DD().JLJinyuan)
    std::vector<Sp<RenSX>> RenSXList;           ///< 人属性 person attribute changes, in list order
    std::vector<Sp<DYao>> YaoList;              ///< 药 medicines given
    std::vector<Sp<DZhuangbei>> ZhuangbeiList;  ///< 装备 weapons given
    std::vector<Sp<DTaskWupin>> TaskwupinList;  ///< 任务物品 task items announced
    std::vector<Sp<DMiji>> MijiList;            ///< 秘籍 manuals given
    int YouhaoDuRenI = 0;                       ///< 友好人 person id; below 1 none
    int YouhaoDu = 0;                           ///< 友好度 friendship change, in reward units
    std::vector<Sp<MenpaiSX>> MenpaiSXList;     ///< 门派属性 sect attribute changes, in list order
    int MenpaiI = 0;       ///< 门派 sect number; below 1 none, so Shaolin (0) is never the target
    int MenpaiGuanxi = 0;  ///< 门派关系 relation change, in reward units
    ZEZhaoshi QishiType = ZEZhaoshi::Gang;  ///< 气势类型 move style of the momentum gain
    int QishiZhi = 0;                       ///< 气势值 momentum gain, in reward units; below 1 none

    /// Whether the success outcome shows it: some gain or change to apply.
    bool HasZhengContent() const {
        return Yinliang > 0 || Jinyuan > 0 || !YaoList.empty() || !ZhuangbeiList.empty() ||
               !TaskwupinList.empty() || !MijiList.empty() || !RenSXList.empty() || YouhaoDuRenI > 0 ||
               !MenpaiSXList.empty() || MenpaiI > 0 || QishiZhi >= 1;
    }
};
