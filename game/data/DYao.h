#pragma once
// A medicine: restores, cures and permanent gains; Count is the bag stack size.
#include <string>

#include "data/Enums.h"

struct DYao {
    int Zid = 0;
    std::string Name;
    ZEPinzhi Pinzhi = ZEPinzhi::None;
    std::string Miaoshu;
    int Count = 1;
    std::string Lujing;   ///< icon name
    int BaseHPUP = 0;     ///< permanent gain to maximum health
    int BaseNeiliUP = 0;  ///< permanent gain to maximum inner force
    int HP = 0, Neili = 0, Tili = 0;
    int Zhongdu = 0;  ///< poison cured
    int Neishang = 0;
    float HpF = 0, MpF = 0;  ///< fraction of the maximum restored per unit
    int OBaseHPUP = 0, OBaseNeiliUP = 0, OHP = 0, ONeili = 0, OTili = 0, OZhongdu = 0, ONeishang = 0;

    static constexpr const char* kSaveClass = "DYao";
    /// Every field, in declaration order: the save file writes and reads them by these names.
    template <class V>
    void Fields(V& v) {
        v("Zid", Zid);
        v("Name", Name);
        v("Pinzhi", Pinzhi);
        v("Miaoshu", Miaoshu);
        v("Count", Count);
        v("Lujing", Lujing);
        v("BaseHPUP", BaseHPUP);
        v("BaseNeiliUP", BaseNeiliUP);
        v("HP", HP);
        v("Neili", Neili);
        v("Tili", Tili);
        v("Zhongdu", Zhongdu);
        v("Neishang", Neishang);
        v("HpF", HpF);
        v("MpF", MpF);
        v("OBaseHPUP", OBaseHPUP);
        v("OBaseNeiliUP", OBaseNeiliUP);
        v("OHP", OHP);
        v("ONeili", ONeili);
        v("OTili", OTili);
        v("OZhongdu", OZhongdu);
        v("ONeishang", ONeishang);
    }
};
