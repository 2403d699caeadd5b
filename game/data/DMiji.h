#pragma once
// A manual that teaches one skill.
#include <string>

#include "data/DJineng.h"
#include "data/Sp.h"

struct DMiji {
    int JinengZid = 0;
    std::string Name;
    std::string Miaoshu;
    Sp<DJineng> Jineng = std::make_shared<DJineng>();

    static constexpr const char* kSaveClass = "DMiji";
    /// Every field, in declaration order: the save file writes and reads them by these names.
    template <class V>
    void Fields(V& v) {
        v("JinengZid", JinengZid);
        v("Name", Name);
        v("Miaoshu", Miaoshu);
        v("Jineng", Jineng);
    }
};
