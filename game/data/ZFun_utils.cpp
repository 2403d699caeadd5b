// Asset names, checks of typed texts, percent conversions and other small utilities.
#include <cmath>

#include "data/ZFun.h"
#include "engine/Log.h"

// Builds a letter for the kind and the quality number plus one, so Quan at quality 0 is "Q1". Qi
// takes "G" because "Q" already stands for Quan. Without a known kind only the number remains. The
// quality is not range-checked.
std::string ZFun::GetZhuangbeiIconLujing(ZEWQType tp, ZEPinzhi pz) {
    const char* letter = "";
    switch (tp) {
        case ZEWQType::Quan:
            letter = "Q";
            break;
        case ZEWQType::Jian:
            letter = "J";
            break;
        case ZEWQType::Dao:
            letter = "D";
            break;
        case ZEWQType::Qi:
            letter = "G";
            break;
        default:
            break;
    }
    return letter + std::to_string(I(pz) + 1);
}

// The digit is the quality number and the last letter follows the quality colours from white to
// red. A quality outside the seven gives an empty name.
std::string ZFun::GetPinzhiIconLujing(ZEPinzhi pz) {
    static const char* const names[7] = {"pz_0_w", "pz_1_g", "pz_2_c", "pz_3_y",
                                         "pz_4_p", "pz_5_o", "pz_6_r"};
    int q = I(pz);
    return q >= 0 && q < 7 ? names[q] : "";
}

// The number is drawn anew on each call, so the same weapon can get a different clip each time; a
// caller that needs the same clip twice must keep the name.
std::string ZFun::GetYinXiaoLujing(ZEWQType CoT) {
    // Left without a value on purpose of the switch: each case sets it, and the default returns
    // before it is read.
    const char* base;
    switch (CoT) {
        case ZEWQType::Quan:
            base = "Quan";
            break;
        case ZEWQType::Jian:
            base = "Jian";
            break;
        case ZEWQType::Dao:
            base = "Dao";
            break;
        case ZEWQType::Qi:
            base = "Gun";
            break;
        default:
            return "";  // no clip for a weapon of no kind
    }
    return base + std::to_string(engine::Random::Range(1, 4));
}

namespace {
/// Decodes one UTF-8 code point at s[i], advancing i; -1 for a broken sequence.
long NextCodePoint(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte give the length: 0xE4 shifted by 4 is 0xE, so three bytes. A
    // continuation byte in first place matches no pattern and yields 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // Tested before the following bytes are read, so a sequence cut off by the end of the text is
    // not read past it.
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
        i = s.size();
        return -1;
    }
    long cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((cc & 0xC0) != 0x80) {
            i = s.size();
            return -1;
        }
        // Each continuation byte adds six bits: E4 B8 AD goes from 4 to 0x138 to 0x4E2D.
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(len);
    return cp;
}
}  // namespace

// True only when each code point lies in 4E00 to 9FA5, so letters, digits, spaces and Chinese
// punctuation fail. The -1 of a broken sequence is below the range and is refused by the same
// test.
bool ZFun::IsStringChinese(const std::string& CoS) {
    if (CoS.empty()) return false;
    for (size_t i = 0; i < CoS.size();) {
        long cp = NextCodePoint(CoS, i);
        if (cp < 0x4E00 || cp > 0x9FA5) return false;
    }
    return true;
}

// Digits only: an empty text, a sign or a decimal point gives false. Length is not limited, so
// true does not promise that the number fits an int.
bool ZFun::IsStringZhengshu(const std::string& str) {
    if (str.empty()) return false;
    for (char c : str)
        if (c < '0' || c > '9') return false;
    return true;
}

// The cast drops the fraction towards zero instead of rounding: 0.256 gives 25 and -0.256 gives
// -25. ShutoBiS cuts the same way.
int ZFun::GetBaifenFromF(float fd) { return static_cast<int>(fd * 100.0f); }

std::string ZFun::ShutoBiS(float shu) { return std::to_string(static_cast<int>(shu * 100.0f)) + "%"; }

// Finds the point at distance Juli from ToV, measured back towards FromV. From (0,0,0) to (10,0,0)
// with 3 it is (7,0,0); with 12 it lies beyond FromV at (-2,0,0).
engine::Vec3 ZFun::GetVInTwoV(engine::Vec3 FromV, engine::Vec3 ToV, float Juli) {
    engine::Vec3 d = ToV - FromV;
    float len = d.Length();
    // Coinciding points have no direction, and the division below would be by zero.
    if (len <= 0.0f) return ToV;
    return ToV - d * (Juli / len);
}

std::string ZFun::JmS(int coi) { return "JM" + std::to_string(coi); }

// Reads back what JmS wrote: "JM15" gives 15. The two leading characters are skipped without being
// compared with "JM". Text that cannot be read counts as 0.
int ZFun::JmI(const std::string& cos) {
    // the first two characters (UTF-16 units, as the counter texts count them), not bytes
    size_t i = 0;
    int units = 0;
    while (units < 2 && i < cos.size()) {
        long cp = NextCodePoint(cos, i);
        if (cp < 0) return 0;
        units += cp >= 0x10000 ? 2 : 1;
    }
    if (units != 2) return 0;  // too short, or the second character splits a surrogate pair
    int v;
    return ParseDecimalInt(cos.substr(i), v) ? v : 0;
}

// Unreadable text counts from 0, so adding 3 to it gives "JM3", while "JM15" becomes "JM18".
std::string ZFun::JMAdd(const std::string& cos, int addI) { return JmS(JmI(cos) + addI); }

// Destroys the children, last one first, and leaves the node itself in place. A null node is
// ignored.
void ZFun::ClearZiOB(engine::GameObject* ComeTS) {
    if (!ComeTS) return;
    auto children = ComeTS->children();  // a copy: destroying changes the node's list
    for (auto it = children.rbegin(); it != children.rend(); ++it) engine::GameObject::Destroy(it->get());
}

// Writes a person's state to the log for diagnosis and changes nothing. In the lists, n counts the
// printed entries, not positions, because empty pointers are skipped without raising it.
void ZFun::CSLogRen(const DRen& r) {
    using engine::Log::Info;
    Info("============展示Dren==Zid： {} ===========", r.Zid);
    Info("{} {} {} 队友 {} 玩家方 {}", r.Name, EnumName(r.Pinzhi), r.IsPlayer, r.IsDuiyou, r.IsPSide);
    Info("道德、声望 {} {}", r.Daode, r.Shengwang);
    int n = 0;
    for (const auto& [zs, v] : r.ZhaoshiDic) Info("Zhaoshi {} {} {}", n++, EnumName(zs), v);
    n = 0;
    for (const auto& t : r.TianfuList)
        if (t) Info("天赋 {} {} {}", n++, t->Zid, t->Name);
    Info("资质、体质 {} {}", r.Zizhi, r.Fuyuan);
    Info("经验、等级 {} {}", r.Exp, r.Level);
    Info("Base系数  刀 {}  剑 {}  奇 {}  拳 {}", r.BaseXiDao, r.BaseXiJian, r.BaseXiQi, r.BaseXiQuan);
    Info("Base系数上限  刀 {}  剑 {}  奇 {}  拳 {}", r.BaseXiDaoUP, r.BaseXiJianUP, r.BaseXiQiUP,
         r.BaseXiQuanUP);
    Info("当前系数  刀 {}  剑 {}  奇 {}  拳 {}", r.XiDao, r.XiJian, r.XiQi, r.XiQuan);
    Info("当前系数上限  刀 {}  剑 {}  奇 {}  拳 {}", r.XiDaoUP, r.XiJianUP, r.XiQiUP, r.XiQuanUP);
    Info("Base气血内力上限  HP {} {}", r.BaseHPUP, r.BaseNeiliUP);
    Info("当前气血内力上限  HP {} {}", r.HPUP, r.NeiliUP);
    Info("Base攻 {}  防 {}  轻 {}", r.BaseGong, r.BaseFang, r.BaseQing);
    Info("Base上限攻 {}  防上限 {}  轻上限 {}", r.BaseGongUP, r.BaseFangUP, r.BaseQingUP);
    Info("当前攻 {}  防 {}  轻 {}", r.Gong, r.Fang, r.Qing);
    Info("当前攻上限 {}  防上限 {}  轻上限 {}", r.GongUP, r.FangUP, r.QingUP);
    n = 0;
    for (const auto& j : r.JNLuxianList)
        if (j) Info("路线 {} {} {}", n++, j->Zid, j->Name);
    n = 0;
    for (const auto& j : r.AllJinengList)
        if (j) Info("所有技能 {} {} {} {}", n++, j->Zid, j->Name, j->Level);
    n = 0;
    for (const auto& j : r.ZBWaigongList)
        if (j) Info("JN装备外功 {} {} {}", n++, j->Zid, j->Name);
    if (r.ZBNeigong) Info("装备内功 {} {}", r.ZBNeigong->Zid, r.ZBNeigong->Name);
    if (r.ZBQinggong) Info("装备轻功 {} {}", r.ZBQinggong->Zid, r.ZBQinggong->Name);
    if (r.ZBZhaojiao) Info("装备招架 {} {}", r.ZBZhaojiao->Zid, r.ZBZhaojiao->Name);
    if (r.Wuqi) Info("{} {} {}", r.Wuqi->Zid, r.Wuqi->Name, EnumName(r.Wuqi->Pinzhi));
}
