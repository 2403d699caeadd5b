#pragma once
// A medicine: restores, cures and permanent gains; Count is the bag stack size.
#include <string>

#include "data/Enums.h"
#include "engine/Text.h"

struct DYao {
    int Zid = 0;                       ///< 编号 medicine id
    engine::Text Name;                 ///< 名字 display name
    ZEPinzhi Pinzhi = ZEPinzhi::None;  ///< 品质 quality
    engine::Text Miaoshu;              ///< 描述 description
    int Count = 1;                     ///< 数量 how many the holder has (bag stack size)
    engine::Text Lujing;               ///< 路径 icon name
    int BaseHPUP = 0;                  ///< 基础气血上限 permanent gain to maximum health
    int BaseNeiliUP = 0;               ///< 基础内力上限 permanent gain to maximum inner force
    int HP = 0, Neili = 0, Tili = 0;   ///< 气血 内力 体力 flat restores (the older table only)
    int Zhongdu = 0;                   ///< 中毒 poison cured
    int Neishang = 0;                  ///< 内伤 inner injury cured (the older table only)
    float HpF = 0, MpF = 0;            ///< 气血 内力 fraction of the maximum restored per pill
    /// 原值 the unscaled values of the older medicine table (no rows).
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
