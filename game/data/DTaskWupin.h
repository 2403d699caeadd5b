#pragma once
// A task item.
#include <string>

struct DTaskWupin {
    int Zid = 0;          ///< 编号 task-item id
    std::string Name;     ///< 名字 display name
    std::string Miaoshu;  ///< 描述 description

    static constexpr const char* kSaveClass = "DTaskWupin";
    /// Every field, in declaration order: the save file writes and reads them by these names.
    template <class V>
    void Fields(V& v) {
        v("Zid", Zid);
        v("Name", Name);
        v("Miaoshu", Miaoshu);
    }
};
