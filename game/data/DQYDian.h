#pragma once
// One outpost of the territory war, kept in the saved world.
#include <string>
#include <vector>

#include "data/Enums.h"
#include "engine/Text.h"

struct DQYDian {
    int Zid = -1;                      ///< 编号 outpost index, 0..16
    engine::Text Name;                 ///< 名字 display name
    ZEMenpai Menpai = ZEMenpai::None;  ///< 门派 owner; None when unowned
    int TaishouZid = 0;                ///< 太守 the governor's person id
    std::vector<int> ChengyuanList;    ///< 成员 the garrison's person ids
    int Shiqi = 1000;                  ///< 士气 morale, at most 1000

    static constexpr const char* kSaveClass = "DQYDian";
    /// Every field, in declaration order: the save file writes and reads them by these names.
    template <class V>
    void Fields(V& v) {
        v("Zid", Zid);
        v("Name", Name);
        v("Menpai", Menpai);
        v("TaishouZid", TaishouZid);
        v("ChengyuanList", ChengyuanList);
        v("Shiqi", Shiqi);
    }
};
