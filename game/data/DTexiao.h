#pragma once
// A special effect of a skill: templates live in LinS::DD().PreTexiaoDic, each skill holds
// weighted instances of its own.
#include <string>

#include "data/Enums.h"
#include "engine/Text.h"

struct DTexiao {
    int Zid = 0;                 ///< 编号 effect id
    engine::Text Name;           ///< 名字 display name
    engine::Text Miaoshu;        ///< 描述 description with the effective value or stack counts filled in
    engine::Text MiaoshuOrigin;  ///< 原始描述 template; each "X" marks where the value goes
    ZETexiaoType Type = ZETexiaoType::None;  ///< 类型 kind of effect
    bool IsFloat = false;  ///< 是小数 the value is a fraction shown as a whole percentage
    float Xia = 0;         ///< 下 value reached at weight 10
    float Shang = 0;       ///< 上 value at weight 0; weight 1 goes a tenth of the way to Xia
    float XSZhi = 0;       ///< 值 effective value of this instance
    int QuanzI = 1;        ///< 权重 weight of this instance
    int BuffChushi = 1;    ///< 初始 stacks applied the first time (Buff, Debuff)
    int BuffAddi = 1;      ///< 追加 stacks added each further time (Buff, Debuff)

    static constexpr const char* kSaveClass = "DTexiao";
    /// Every field, in declaration order: the save file writes and reads them by these names.
    template <class V>
    void Fields(V& v) {
        v("Zid", Zid);
        v("Name", Name);
        v("Miaoshu", Miaoshu);
        v("MiaoshuOrigin", MiaoshuOrigin);
        v("Type", Type);
        v("IsFloat", IsFloat);
        v("Xia", Xia);
        v("Shang", Shang);
        v("XSZhi", XSZhi);
        v("QuanzI", QuanzI);
        v("BuffChushi", BuffChushi);
        v("BuffAddi", BuffAddi);
    }
};
