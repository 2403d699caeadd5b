#pragma once
// A manual that teaches one skill.
#include <string>

#include "data/DJineng.h"
#include "data/Sp.h"
#include "engine/Text.h"

struct DMiji {
    int JinengZid = 0;                                 ///< 技能编号 id of the skill it teaches
    engine::Text Name;                                 ///< 名字 the skill's name followed by 秘籍
    engine::Text Miaoshu;                              ///< 描述 description
    Sp<DJineng> Jineng = std::make_shared<DJineng>();  ///< 技能 the skill it teaches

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
