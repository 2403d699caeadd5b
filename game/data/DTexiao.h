#pragma once
// A special effect of a skill: templates live in LinS::DD().PreTexiaoDic, each skill holds
// weighted instances of its own.
#include <string>

#include "data/Enums.h"

struct DTexiao {
    int Zid = 0;
    std::string Name;
    std::string Miaoshu;        ///< description with the effective value or stack counts filled in
    std::string MiaoshuOrigin;  ///< template; each "X" marks where the value goes
    ZETexiaoType Type = ZETexiaoType::None;
    bool IsFloat = false;  ///< the value is a fraction shown as a whole percentage
    float Xia = 0;         ///< value reached at weight 10
    float Shang = 0;       ///< upper end of the range
    float XSZhi = 0;       ///< effective value of this instance
    int QuanzI = 1;        ///< weight of this instance
    int BuffChushi = 1;    ///< stacks applied the first time (Buff, Debuff)
    int BuffAddi = 1;      ///< stacks added each further time (Buff, Debuff)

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
