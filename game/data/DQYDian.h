#pragma once
// One outpost of the territory war, kept in the saved world.
#include <string>
#include <vector>

#include "data/Enums.h"

struct DQYDian {
    int Zid = -1;  ///< outpost index
    std::string Name;
    ZEMenpai Menpai = ZEMenpai::None;  ///< owner; None when unowned
    int TaishouZid = 0;                ///< the governor's person id
    std::vector<int> ChengyuanList;    ///< the garrison's person ids
    int Shiqi = 1000;                  ///< morale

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
