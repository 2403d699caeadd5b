#pragma once
// The game's enumerations. Values are fixed: the database names members by their text and the
// save files store the numbers, so never reorder a member.
// Every member's Chinese name and meaning: docs/glossary.md.
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

// None is 7 and not 0, so a zeroed value reads as White; records that mean "no quality" have to
// set None explicitly. The number also enters formulas, such as the NeedMP of a skill, so the
// order is a scale as well as a list.
enum class ZEPinzhi { White = 0, Green, Cyan, Yellow, Purple, Orange, Red, None };
// The sects run from 0 to 15, followed by Player (16) and None (17). A loop over the sects has to
// stop before Player.
enum class ZEMenpai {
    Shaolin = 0,
    Wudang,
    Emei,
    Huashan,
    Quanzhen,
    Gaibang,
    Kongtong,
    Qingcheng,
    Dali,
    Kunlun,
    Fentian,
    Mizong,
    Buye,
    Mingjiao,
    Yanyu,
    Xieyue,
    Player,
    None
};
// Qishi (8) comes after None (7), so a loop that ends at None misses it. Quan, Jian, Dao and Qi
// have the same numbers 0 to 3 as in ZEWQType.
enum class ZEJNType { Quan = 0, Jian, Dao, Qi, Neigong, Qinggong, Zhaojia, None, Qishi };
enum class ZEZhaoshi { Zheng = 0, Rou, Gang, Miao, Qi, Xian, Man, Kuai, Sha };
// There is no None member: an absent buff is an empty list, not a value. Debuffs are the values
// from Mangluan (21) to Wuli (31), so a member appended at the end falls in the debuff range.
enum class ZEJueBuff {
    Jianren = 0,
    Guiyuan,
    Zhongji,
    Lianji,
    Baoji,
    Yuhe,
    Nayuan,
    Bishan,
    Bizhong,
    Bifan,
    Miankong,
    Xixing,
    Yuanhu,
    Zhenshang,
    Qishang,
    Pofang,
    Xixue,
    Xingyi,
    Guimei,
    Yichu,
    Quanti,
    // debuffs from here on
    Mangluan,
    Hunmi,
    Shiming,
    Chidun,
    Duoli,
    Pojia,
    Zengshang,
    Zhongdu,
    Poling,
    Xuruo,
    Wuli
};
enum class ZEShenfen {
    Xiake = 0,
    Eren,
    Guanfu,
    Cike,
    Meinv,
    Yinzei,
    Biaoshi,
    Jiefei,
    Yisheng,
    Guaike,
    Zongshi,
    Fodao,
    Qigai,
    Yinshi,
    Wenshi,
    Baixing,
    None
};
// Only 0 to 3 agree with ZEJNType. None is 4 here, which is Neigong there, so test for None before
// converting between the two.
enum class ZEWQType { Quan = 0, Jian, Dao, Qi, None };
enum class ZECFFightType {
    Shijian = 0,
    MPQingbao,
    Yunbao,
    Tianti,
    Leitai,
    Qiyu,
    Qunying,
    DFDuiwu,
    DFMenpai,
    MapGuai,
    LiuyanTiaozhan,
    Biwu,
    None
};
enum class ZETishiType { Putong = 0, Cuowu, Tishi, Zhongyao, Jiangli, Wancheng, Shibai };
enum class ZESceneType { Cheng = 0, Zhen, Menpai, Yequ, Dukou, Migong, None };
enum class ZEDidianType {
    NPC = 0,
    Zhangmen,
    Dizi,
    Muzhuang,
    Shugui,
    Liandan,
    Lianqi,
    Biguan,
    Shijian,
    Gaoshi,
    Maiyi,
    Shangdian,
    Kezhan,
    Wuguan,
    None
};
enum class ZEJQType { Zhu = 0, Yiban, Npc, Guding };
// None is 0 here, while in ZEPinzhi, ZEMenpai and ZEWQType it is the last member.
enum class ZETexiaoType { None = 0, Buff, Debuff, Heng, Fu, Qishi };
enum class ZEZXType { Zhong = 0, Zheng, Xie };
// None (4) stands in the middle of the scale, with four members below it and five above, so a
// comparison with None splits the two sides.
enum class ZEYouhao { Xuechou = 0, Choudi, Dishi, Lengdan, None, Mianyuan, Zhiji, Qinqie, Zhijiao, Jieyi };
// Gray (5) and Grey (7) are two separate members. The numbers don't match those of ZEPinzhi
// either: Cyan is 4 here and 2 there, so a quality can't be cast to a colour.
enum class ZEColor {
    White = 0,
    Red,
    Black,
    Blue,
    Cyan,
    Gray,
    Green,
    Grey,
    Magenta,
    Tianlan,
    Yellow,
    Purple,
    Orange,
    Lanlv,
    Zongse,
    Caolv,
    Dianqing,
    Banhei,
    Luehei,
    Anlv
};
enum class ZETaskZDChufaType { Xuanxiang = 0, JieshuDH, None };
enum class ZEDuihuaType { Player = 0, Npc, Pangbai };
// The UP members don't keep the order of their counterparts: XiDao (15) comes before XiQi (16),
// but XiQiUP (22) before XiDaoUP (23). Adding 7 turns XiQuan into XiQuanUP but XiDao into XiQiUP,
// so map these by name and not by offset.
enum class ZERenSX {
    Menpai = 0,
    Daode,
    Shengwang,
    Xingge,
    Shenfen,
    Zizhi,
    Fuyuan,
    Exp,
    HPUP,
    NeiliUP,
    Gong,
    Fang,
    Qing,
    XiQuan,
    XiJian,
    XiDao,
    XiQi,
    Anqi,
    Yiliao,
    Dushu,
    XiQuanUP,
    XiJianUP,
    XiQiUP,
    XiDaoUP,
    Xiuliandian,
    Dazao,
    None
};
enum class ZEMenpaiSX { Shane = 0, Shengwang, Exp, Tiekuang, Mucai, Shiwu, Guanxi, None };
enum class ZEZhiwu { ZuoHF = 0, YouHF, Zhifa, Chuangong, Gongde, Waishi, None };
enum class ZEAIType { Fang = 0, Gong, Po, Yi };
enum class ZEDongzuo {
    None = 0,
    Zhanli,
    Pao,
    Beizhan,
    Shouji,
    Pi,
    Liao,
    Ci,
    Kan,
    Xue,
    Chuan,
    Sao,
    Beng,
    Dian,
    Na,
    Zhang,
    TT1,
    TT2,
    TT3,
    TT4,
    TT5,
    TT6,
    TT7,
    TT8,
    TT9,
    TT10,
    TT11,
    TT12,
    Yiliao,
    Anqi,
    Fanji
};

/// Kind of an entry of the online upload queue.
enum class ZENetType { JHTime = 0, Menpai, TianfuDian, QYValue, Exp, QYCount, TianfuS, PaihangS, Lunhui };

/// Class names under which the save file records the enumerations it holds.
constexpr const char* SaveClass(ZEMenpai) { return "ZEMenpai"; }
// The parameter has no name because only its type matters: it selects the overload at compile
// time. An enumeration without an overload here fails to compile when passed to SaveClass.
constexpr const char* SaveClass(ZEPinzhi) { return "ZEPinzhi"; }
constexpr const char* SaveClass(ZEJNType) { return "ZEJNType"; }
constexpr const char* SaveClass(ZEZhaoshi) { return "ZEZhaoshi"; }
constexpr const char* SaveClass(ZEJueBuff) { return "ZEJueBuff"; }
constexpr const char* SaveClass(ZEShenfen) { return "ZEShenfen"; }
constexpr const char* SaveClass(ZEAIType) { return "ZEAIType"; }
constexpr const char* SaveClass(ZEZXType) { return "ZEZXType"; }
constexpr const char* SaveClass(ZEWQType) { return "ZEWQType"; }
constexpr const char* SaveClass(ZETexiaoType) { return "ZETexiaoType"; }

/// The number of an enumeration value.
template <typename E>
constexpr int I(E e) {
    // Scoped enumerations don't convert to int implicitly, so arithmetic such as 40 * I(quality)
    // needs this cast.
    return static_cast<int>(e);
}

/// Member names of the enumerations the database and list texts write by name, in value order.
template <typename E>
struct EnumNames;

// The array takes its length from the list, and nothing compares that length with the enumeration.
// A name left out shifts all later ones down by one, so a new member needs its name added at the
// same position here.
#define VANTO_ENUM_NAMES(E, ...)                                   \
    template <>                                                    \
    struct EnumNames<E> {                                          \
        static constexpr std::string_view names[] = {__VA_ARGS__}; \
    };

// An enumeration without a table, such as ZEColor, still compiles until TryParseEnum or EnumName
// is used with it, because EnumNames is only declared in general.
VANTO_ENUM_NAMES(ZEPinzhi, "White", "Green", "Cyan", "Yellow", "Purple", "Orange", "Red", "None")
VANTO_ENUM_NAMES(ZEMenpai, "Shaolin", "Wudang", "Emei", "Huashan", "Quanzhen", "Gaibang", "Kongtong",
                 "Qingcheng", "Dali", "Kunlun", "Fentian", "Mizong", "Buye", "Mingjiao", "Yanyu", "Xieyue",
                 "Player", "None")
VANTO_ENUM_NAMES(ZEJNType, "Quan", "Jian", "Dao", "Qi", "Neigong", "Qinggong", "Zhaojia", "None", "Qishi")
VANTO_ENUM_NAMES(ZEZhaoshi, "Zheng", "Rou", "Gang", "Miao", "Qi", "Xian", "Man", "Kuai", "Sha")
VANTO_ENUM_NAMES(ZEJueBuff, "Jianren", "Guiyuan", "Zhongji", "Lianji", "Baoji", "Yuhe", "Nayuan", "Bishan",
                 "Bizhong", "Bifan", "Miankong", "Xixing", "Yuanhu", "Zhenshang", "Qishang", "Pofang",
                 "Xixue", "Xingyi", "Guimei", "Yichu", "Quanti", "Mangluan", "Hunmi", "Shiming", "Chidun",
                 "Duoli", "Pojia", "Zengshang", "Zhongdu", "Poling", "Xuruo", "Wuli")
VANTO_ENUM_NAMES(ZEShenfen, "Xiake", "Eren", "Guanfu", "Cike", "Meinv", "Yinzei", "Biaoshi", "Jiefei",
                 "Yisheng", "Guaike", "Zongshi", "Fodao", "Qigai", "Yinshi", "Wenshi", "Baixing", "None")
VANTO_ENUM_NAMES(ZEWQType, "Quan", "Jian", "Dao", "Qi", "None")
VANTO_ENUM_NAMES(ZEDidianType, "NPC", "Zhangmen", "Dizi", "Muzhuang", "Shugui", "Liandan", "Lianqi", "Biguan",
                 "Shijian", "Gaoshi", "Maiyi", "Shangdian", "Kezhan", "Wuguan", "None")
VANTO_ENUM_NAMES(ZETaskZDChufaType, "Xuanxiang", "JieshuDH", "None")
VANTO_ENUM_NAMES(ZERenSX, "Menpai", "Daode", "Shengwang", "Xingge", "Shenfen", "Zizhi", "Fuyuan", "Exp",
                 "HPUP", "NeiliUP", "Gong", "Fang", "Qing", "XiQuan", "XiJian", "XiDao", "XiQi", "Anqi",
                 "Yiliao", "Dushu", "XiQuanUP", "XiJianUP", "XiQiUP", "XiDaoUP", "Xiuliandian", "Dazao",
                 "None")
VANTO_ENUM_NAMES(ZEMenpaiSX, "Shane", "Shengwang", "Exp", "Tiekuang", "Mucai", "Shiwu", "Guanxi", "None")
VANTO_ENUM_NAMES(ZEAIType, "Fang", "Gong", "Po", "Yi")
VANTO_ENUM_NAMES(ZEDongzuo, "None", "Zhanli", "Pao", "Beizhan", "Shouji", "Pi", "Liao", "Ci", "Kan", "Xue",
                 "Chuan", "Sao", "Beng", "Dian", "Na", "Zhang", "TT1", "TT2", "TT3", "TT4", "TT5", "TT6",
                 "TT7", "TT8", "TT9", "TT10", "TT11", "TT12", "Yiliao", "Anqi", "Fanji")
VANTO_ENUM_NAMES(ZEJQType, "Zhu", "Yiban", "Npc", "Guding")
VANTO_ENUM_NAMES(ZETexiaoType, "None", "Buff", "Debuff", "Heng", "Fu", "Qishi")
VANTO_ENUM_NAMES(ZEZXType, "Zhong", "Zheng", "Xie")
#undef VANTO_ENUM_NAMES

/// Parses a member name, matched exactly (the database writes enumerations by name).
/// False, with `out` untouched, for any other text.
template <typename E>
bool TryParseEnum(std::string_view text, E& out) {
    const auto& names = EnumNames<E>::names;
    // The index of the match is the value: for ZEPinzhi, "Cyan" is found at i = 2. Case and spaces
    // count, so "cyan" is not found.
    for (size_t i = 0; i < std::size(names); ++i)
        if (names[i] == text) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}

/// The member name of a value; empty text for a value outside the enumeration.
template <typename E>
std::string EnumName(E e) {
    const auto& names = EnumNames<E>::names;
    // A signed number lets the check below reject negative values before the conversion to size_t
    // would turn them into huge indices. For ZEPinzhi, 7 gives "None" and 8 gives empty text.
    int i = static_cast<int>(e);
    return i >= 0 && i < static_cast<int>(std::size(names)) ? std::string(names[static_cast<size_t>(i)])
                                                            : std::string();
}
