#pragma once
// A task item.
#include <string>

#include "engine/Text.h"

struct DTaskWupin {
    int Zid = 0;           ///< 编号 task-item id
    engine::Text Name;     ///< 名字 display name
    engine::Text Miaoshu;  ///< 描述 description

    static constexpr const char* kSaveClass = "DTaskWupin";
    /// Every field, in declaration order: the save file writes and reads them by these names.
    template <class V>
    void Fields(V& v) {
        v("Zid", Zid);
        v("Name", Name);
        v("Miaoshu", Miaoshu);
    }
};
