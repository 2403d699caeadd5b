// Display names and colours. Every lookup by enumeration value answers: a value outside its
// table gives the empty text or the table's fallback.

#include "data/CunD.h"
#include "data/Ids.h"
#include "data/ZFun.h"

namespace {
// Bounds-checked table lookup behind most of the text getters below. N is deduced from the array,
// so the check follows the table when a row is added. Negative numbers and numbers from N on give
// the fallback. A table declared longer than its list of texts would hold null pointers at the
// end, and building a std::string from one is undefined, so the declared size and the number of
// entries must agree.
template <size_t N>
std::string Pick(const char* const (&table)[N], int i, const char* fallback = "") {
    return i >= 0 && i < static_cast<int>(N) ? table[i] : fallback;
}
// Takes components from 0 to 255, unlike the brace form of Color used for kGray, which takes 0 to
// 1.
engine::Color Rgb(int r, int g, int b) { return engine::Color::Rgb255(r, g, b); }
const engine::Color kGray{0.5f, 0.5f, 0.5f, 1.0f};
}  // namespace

// Accepts "#RRGGBB" and "#RRGGBBAA" with digits of either case. The result is assigned only after
// the whole text has been read, so on false the caller's colour is untouched; GetMPColorQY and
// GetZhaoshiColor rely on this by filling in white beforehand. "#E69E39C8" gives 230, 158, 57 and
// alpha 200.
bool ZFun::TryParseHtmlColor(const std::string& text, engine::Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 255, so a text without the fourth pair comes out opaque.
    int ch[4] = {0, 0, 0, 255};
    // Seven characters make three rounds and nine make four, so k stays inside ch.
    for (size_t k = 0; k < (text.size() - 1) / 2; ++k) {
        int v = 0;
        for (size_t j = 0; j < 2; ++j) {
            char c = text[1 + 2 * k + j];
            int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
            if (d < 0) return false;
            // The first digit of a pair ends up as the high one: "9E" goes from 9 to 9 * 16 + 14 =
            // 158.
            v = v * 16 + d;
        }
        ch[k] = v;
    }
    out = engine::Color::Rgb255(ch[0], ch[1], ch[2], ch[3]);
    return true;
}

namespace {
// The sect tables are indexed by the number of the ZEMenpai value, so a row's position is its
// meaning. Inserting or sorting rows in one table without the others, or without the enumeration,
// would give sects each other's texts.
const char* const kMenpaiName[16] = {"少林寺", "武当派", "峨眉派", "华山派",  "全真教", "丐帮",
                                     "崆峒派", "青城派", "天龙寺", "昆仑派",  "焚天教", "密宗",
                                     "不夜城", "明教",   "烟雨楼", "斜月山庄"};
const char* const kMenpaiQishi[16] = {"正、妙", "柔、正", "慢、险", "快",     "慢、险", "刚、奇",
                                      "险",     "快",     "妙",     "奇、快", "煞",     "煞、险",
                                      "奇、快", "柔、奇", "妙、奇", "快、慢"};
const char* const kMenpaiWuqi[16] = {"拳、奇", "拳、剑", "剑", "剑",     "拳、剑", "拳、奇", "拳", "剑",
                                     "拳",     "剑",     "刀", "拳、刀", "剑、刀", "拳、奇", "奇", "剑"};
// One row longer than the name, Qishi and Wuqi tables: number 16 has a scene and a colour, while
// the two shorter text getters answer it with an empty text. Each name here is also a key in
// GetSceneName, which turns it into the displayed place name.
const char* const kMenpaiScene[17] = {
    "CJShaolin",   "CJWudang",    "CJEmei",       "CJHuashanpai", "CJQuanzhen",    "CJGaibang",
    "CJKongtong",  "CJQingcheng", "CJTianlongsi", "CJKunlun",     "CJFentianjiao", "CJMizong",
    "CJBuyecheng", "CJMingjiao",  "CJYanyulou",   "CJXieyuesz",   "CJCuiyushan"};
// The last pair is alpha: C8 (200) throughout, except row 15, which is opaque with FF.
const char* const kMenpaiColor[17] = {"#E69E39C8", "#78A9DDC8", "#54E2A8C8", "#8DD643C8", "#1F5D97C8",
                                      "#624022C8", "#201F51C8", "#259720C8", "#E2D647C8", "#E6E6E6C8",
                                      "#D83437C8", "#1F1B14C8", "#8462DFC8", "#60000FC8", "#DF4AD9C8",
                                      "#106250FF", "#47D2D6C8"};
}  // namespace

// The player's own sect has no row in the table. Its name comes from CunD, and only once that sect
// is entered in MenpaiDic; until then, and for numbers outside the table, the answer is "江湖".
std::string ZFun::GetMenpaiName(ZEMenpai menpai) {
    if (menpai == ZEMenpai::Player)
        return CunD::MenpaiDic.ContainsKey(ZEMenpai::Player) ? CunD::PiMenpaiName : "江湖";
    return Pick(kMenpaiName, I(menpai), "江湖");
}
std::string ZFun::GetMenpaiQishiS(ZEMenpai menpai) { return Pick(kMenpaiQishi, I(menpai)); }
std::string ZFun::GetMenpaiWuqiS(ZEMenpai menpai) { return Pick(kMenpaiWuqi, I(menpai)); }
std::string ZFun::GetMenpaiSceneNameFromZE(ZEMenpai menpai) { return Pick(kMenpaiScene, I(menpai)); }
// Does its own range check because the table holds colour texts that still need parsing. White
// remains for a number outside the table and would also remain for a row that failed to parse. The
// literal 17 must change together with the size of kMenpaiColor.
engine::Color ZFun::GetMPColorQY(ZEMenpai menpai) {
    engine::Color c = engine::Color::White();
    int i = I(menpai);
    if (i >= 0 && i < 17) TryParseHtmlColor(kMenpaiColor[i], c);
    return c;
}

std::string ZFun::GetZhiwuName(ZEZhiwu zhiwu) {
    static const char* const names[6] = {"左护法", "右护法", "执法长老", "传功长老", "功德长老", "外事长老"};
    return Pick(names, I(zhiwu));
}

// Goes by scene name instead of by number, so the order of the pairs is irrelevant. The dictionary
// is built on the first call and kept. The comparison is exact, including case, and an unknown
// scene gives an empty text.
std::string ZFun::GetSceneName(const std::string& sceneS) {
    static const engine::Dic<std::string, const char*> names = {
        {"CJBeimoxd", "北漠雪地"},    {"CJMingjiao", "明教"},       {"CJBuyecheng", "不夜城"},
        {"CJMizong", "密宗"},         {"CJCuiyushan", "翠竹山"},    {"CJQianshedao", "千蛇岛"},
        {"CJDali", "大理"},           {"CJQingcheng", "青城派"},    {"CJEmei", "峨眉派"},
        {"CJQuanzhen", "全真派"},     {"CJFenglingdu", "风陵渡"},   {"CJShangjing", "上京"},
        {"CJFentianjiao", "焚天教"},  {"CJShaolin", "少林寺"},      {"CJGaibang", "丐帮"},
        {"CJTianlongsi", "天龙寺"},   {"CJGaochangmg", "高昌迷宫"}, {"CJTianshan", "天山"},
        {"CJGaoshengdk", "高升渡口"}, {"CJWudang", "武当派"},       {"CJGaoshengkz", "高升客栈"},
        {"CJXiangyang", "襄阳"},      {"CJHuashanpai", "华山派"},   {"CJXieyuesz", "斜月山庄"},
        {"CJKaifengyl", "襄阳野林"},  {"CJXijindukou", "西津渡口"}, {"CJKongtong", "崆峒派"},
        {"CJYangzhou", "扬州"},       {"CJKumudao", "枯木岛"},      {"CJYanyulou", "烟雨楼"},
        {"CJKunlun", "昆仑派"},       {"CJYoujiankz", "有间客栈"},  {"CJLiaodongdk", "辽东渡口"},
        {"CJZiyandao", "紫烟岛"},     {"CJLingxiaoshan", "凌霄山"}, {"CJLongmenkz", "龙门客栈"},
        {"CJLongyagu", "聋哑谷"},
    };
    // Find yields a pointer to the stored value, null when the key is missing, hence the two
    // levels of pointer.
    const char* const* name = names.Find(sceneS);
    return name ? *name : "";
}

namespace {
const char* const kShenfen[16] = {"侠客", "恶人", "官府", "刺客", "美女", "淫贼", "镖师", "劫匪",
                                  "医生", "怪客", "宗师", "佛道", "乞丐", "隐士", "文士", "百姓"};
// Must keep the row order of kShenfen. The short form cannot be cut from the long one: "侠客" gives
// its first character, but "劫匪" gives "匪" and "乞丐" gives "丐".
const char* const kShenfenOne[16] = {"侠", "恶", "官", "刺", "女", "淫", "镖", "匪",
                                     "医", "怪", "宗", "佛", "丐", "隐", "士", "百"};
}  // namespace

std::string ZFun::GetShenfenName(ZEShenfen shenfen) { return Pick(kShenfen, I(shenfen)); }
std::string ZFun::GetShenfenNameOneZi(ZEShenfen shenfen) { return Pick(kShenfenOne, I(shenfen)); }

std::string ZFun::GetJNTypeName(ZEJNType tp) {
    static const char* const n[7] = {"拳掌", "剑法", "刀法", "奇门", "内功", "轻功", "招架"};
    return Pick(n, I(tp));
}
std::string ZFun::GetJNTypeNameOne(ZEJNType tp) {
    static const char* const n[7] = {"拳", "剑", "刀", "奇", "内", "轻", "招"};
    return Pick(n, I(tp));
}
// Neigong's own colour is full white, so a white result does not show whether the type was
// recognised.
engine::Color ZFun::GetJNTypeColor(ZEJNType tp) {
    switch (tp) {
        case ZEJNType::Quan:
            return Rgb(255, 180, 70);
        case ZEJNType::Jian:
            return Rgb(56, 250, 255);
        case ZEJNType::Dao:
            return Rgb(255, 91, 56);
        case ZEJNType::Qi:
            return Rgb(237, 71, 255);
        case ZEJNType::Neigong:
            return Rgb(255, 255, 255);
        case ZEJNType::Qinggong:
            return Rgb(109, 255, 70);
        case ZEJNType::Zhaojia:
            return Rgb(255, 255, 70);
        default:
            return engine::Color::White();
    }
}

// Same four words in the same order as the first four rows of GetJNTypeNameOne, but indexed by
// ZEWQType; the two enumerations are separate, so each table follows its own.
std::string ZFun::GetNameFromWuqi(ZEWQType wqType) {
    static const char* const n[4] = {"拳", "剑", "刀", "奇"};
    return Pick(n, I(wqType));
}

std::string ZFun::GetAITypeName(ZEAIType type) {
    static const char* const n[4] = {"守护", "攻伐", "破招", "医者"};
    return Pick(n, I(type));
}

std::string ZFun::GetZhaoshiName(ZEZhaoshi zhaoshi) {
    static const char* const n[9] = {"正", "柔", "刚", "妙", "奇", "险", "慢", "快", "煞"};
    return Pick(n, I(zhaoshi));
}

// Rows follow GetZhaoshiName, so name and colour of one style share a number. These texts have no
// alpha pair and therefore parse as opaque.
engine::Color ZFun::GetZhaoshiColor(ZEZhaoshi zhaoshi) {
    static const char* const c[9] = {"#E0E42A", "#DBD2C2", "#FFC62F", "#27D4DE", "#8726DD",
                                     "#5A2BE5", "#EAEAEA", "#2EFF85", "#E42A41"};
    engine::Color out = engine::Color::White();  // no style of that number: white
    int i = I(zhaoshi);
    if (i >= 0 && i < 9) TryParseHtmlColor(c[i], out);
    return out;
}

namespace {
// Row i here and row i of kBuffInfo describe the same ZEJueBuff value, so a new effect needs an
// entry at the same place in both.
const char* const kBuffName[32] = {"坚韧", "归元", "重击", "连击", "暴击", "愈合", "纳元", "必闪",
                                   "必中", "必反", "免控", "吸星", "援护", "真伤", "气伤", "破防",
                                   "吸血", "星移", "鬼魅", "移除", "全体", "忙乱", "昏迷", "失明",
                                   "迟钝", "脱力", "破甲", "增伤", "中毒", "破灵", "虚弱", "无力"};
// The percentages and durations are plain text, not computed from any value here, so a change of
// the effects themselves does not reach them. Mind the commas when editing: neighbouring string
// literals without one merge into a single text, which shifts the later rows and leaves a null
// pointer at the end.
const char* const kBuffInfo[32] = {
    "气血上限提高10~20%。持续4~6回合",
    "内力上限提高10~20%。持续4~6回合",
    "攻击伤害增加到160~220%。持续3~4回合。",
    "攻击连续出手，伤害波动140%~210%。持续2回合",
    "攻击必定暴击伤害。持续2~3回合。",
    "回合恢复气血8~10%。持续4~5回合。",
    "回合恢复8~10%内力。持续4~5回合。",
    "被攻击必定闪避。持续2~3回合。",
    "攻击必定命中。持续4~5回合。",
    "被攻击必定反击敌人。持续4~5回合。",
    "免疫控制类BUFF。持续4~5回合。",
    "降低敌人10~20%内力。持续4~5回合。",
    "援护队友。持续4~6回合",
    "攻击附加22~30%真实伤害。持续4~5回合。",
    "攻击附带5~10%最大内力伤害。持续4~5回合。",
    "被攻击不计算护甲防御。持续4~5回合。",
    "攻击吸血20~35%。持续4~5回合。",
    "攻击偷取敌人有益BUFF。",
    "当前武学气势回满。持续2~3回合。",
    "移除对方有益BUFF。",
    "攻击时附带全体伤害80%。持续2回合。",
    "无法行动。持续3~4回合。",
    "无法行动，被攻击伤害放大。持续3~4回合。",
    "无法命中敌人。持续3~4回合。",
    "战斗集气值降低一半。持续4~5回合。",
    "无法反击和反震。持续3~4回合。",
    "攻击敌人不计算护甲防御。持续3~4回合。",
    "攻击伤害增加20~35%。持续3~4回合。",
    "回合少血3~5%。持续4~5回合。",
    "降低敌人8~10%内力。持续4~5回合。",
    "攻击降低至70%。持续4~5回合。",
    "防御降低至70%。持续4~5回合。",
};
}  // namespace

std::string ZFun::GetJueBuffName(ZEJueBuff buff) { return Pick(kBuffName, I(buff)); }
std::string ZFun::GetJueBuffInfo(ZEJueBuff buff) { return Pick(kBuffInfo, I(buff)); }

// Unlike most lookups here, a number outside the table is shown as "未知" instead of an empty text.
std::string ZFun::GetSFromPinzhi(ZEPinzhi pinzhi) {
    static const char* const n[7] = {"粗糙", "普通", "优秀", "精良", "绝品", "不世", "亘古"};
    return Pick(n, I(pinzhi), "未知");
}

// Rows 0 to 6 are the qualities in the order of GetSFromPinzhi, and row 7 is the colour for a
// number outside them. CoTM becomes the alpha.
engine::Color ZFun::GetColorFromPinzhi(ZEPinzhi ComePingzhi, float CoTM) {
    static const int rgb[8][3] = {{230, 222, 210}, {29, 212, 29},  {30, 219, 208}, {222, 255, 37},
                                  {227, 50, 227},  {226, 149, 33}, {217, 34, 34},  {198, 189, 178}};
    int i = I(ComePingzhi);
    if (i < 0 || i > 6) i = 7;
    engine::Color c = Rgb(rgb[i][0], rgb[i][1], rgb[i][2]);
    // Limits alpha to 0 through 1: -0.5 becomes 0, 1.7 becomes 1 and 0.4 stays.
    c.a = CoTM < 0.0f ? 0.0f : CoTM > 1.0f ? 1.0f : CoTM;
    return c;
}

// Each quality covers seven levels, with the upper bound included: 14 is still Green, 15 is Cyan,
// and everything from 43 up is Red. Zero and negative levels fall into White. The tests rely on
// their rising order, as the first one that holds decides.
engine::Color ZFun::GetColorFromLevel(int level) {
    ZEPinzhi q = level <= 7    ? ZEPinzhi::White
                 : level <= 14 ? ZEPinzhi::Green
                 : level <= 21 ? ZEPinzhi::Cyan
                 : level <= 28 ? ZEPinzhi::Yellow
                 : level <= 35 ? ZEPinzhi::Purple
                 : level <= 42 ? ZEPinzhi::Orange
                               : ZEPinzhi::Red;
    return GetColorFromPinzhi(q, 1.0f);
}

// A number outside the table reads as "不认识", the same text as row 4, so an unknown relation looks
// like a stranger.
std::string ZFun::GetGuanxiS(ZEYouhao yh) {
    static const char* const n[10] = {"血仇", "仇敌", "敌视", "冷淡", "不认识",
                                      "面源", "知己", "亲切", "至交", "结义"};
    return Pick(n, I(yh), "不认识");
}

// Runs parallel to GetGuanxiS. Row 4 and the fallback are both Gray, which keeps text and colour
// in agreement for numbers outside the table. The shades come from GetTYColor and are not the
// quality colours of the same names.
engine::Color ZFun::GetGuanxiColor(ZEYouhao yh) {
    static const ZEColor c[10] = {ZEColor::Red,    ZEColor::Zongse, ZEColor::Purple, ZEColor::Luehei,
                                  ZEColor::Gray,   ZEColor::White,  ZEColor::Green,  ZEColor::Cyan,
                                  ZEColor::Yellow, ZEColor::Orange};
    int i = I(yh);
    return GetTYColor(i >= 0 && i < 10 ? c[i] : ZEColor::Gray);
}

std::string ZFun::JSGuanxiS(int renZid) { return GetGuanxiS(JSGuanxiZE(renZid)); }

// The game's own shades for named colours, several of them muted: White is 198, 189, 178 and not
// full white. Gray and Grey are separate values with one shared colour.
engine::Color ZFun::GetTYColor(ZEColor ComeColor) {
    switch (ComeColor) {
        case ZEColor::White:
            return Rgb(198, 189, 178);
        case ZEColor::Red:
            return Rgb(163, 15, 15);
        case ZEColor::Black:
            return engine::Color::Black();
        case ZEColor::Blue:
            return Rgb(0, 100, 135);
        case ZEColor::Cyan:
            return Rgb(0, 175, 165);
        case ZEColor::Gray:
            return kGray;
        case ZEColor::Green:
            return Rgb(15, 175, 15);
        case ZEColor::Grey:
            return kGray;
        case ZEColor::Magenta:
            return {1, 0, 1, 1};
        case ZEColor::Tianlan:
            return Rgb(0, 255, 255);
        case ZEColor::Yellow:
            return Rgb(182, 177, 0);
        case ZEColor::Purple:
            return Rgb(160, 15, 160);
        case ZEColor::Orange:
            return Rgb(181, 108, 0);
        case ZEColor::Lanlv:
            return Rgb(0, 143, 85);
        case ZEColor::Zongse:
            return Rgb(128, 42, 42);
        case ZEColor::Caolv:
            return Rgb(107, 142, 35);
        case ZEColor::Dianqing:
            return Rgb(8, 46, 84);
        case ZEColor::Banhei:
            return Rgb(180, 180, 180);
        case ZEColor::Luehei:
            return Rgb(157, 149, 137);
        case ZEColor::Anlv:
            return Rgb(89, 132, 22);
    }
    // Reached only by a value without a case. As the switch has no default, a compiler can warn
    // when a new enumerator is left out.
    return engine::Color::White();
}

std::string ZFun::GetRenSXChinese(ZERenSX sx) {
    static const char* const n[26] = {"门派",   "善恶",     "声望",     "性格",     "身份",     "资质",
                                      "体质",   "经验",     "气血上限", "内力上限", "攻",       "防",
                                      "轻功",   "拳脚功夫", "御剑能力", "耍刀技巧", "奇门技巧", "暗器",
                                      "医疗",   "毒术",     "拳脚上限", "御剑上限", "奇门上限", "耍刀上限",
                                      "修炼点", "炼器"};
    return Pick(n, I(sx));
}

std::string ZFun::GetMenpaiSXChinese(ZEMenpaiSX sx) {
    static const char* const n[7] = {"善恶", "声望", "经验", "铁矿", "木材", "食物", "关系"};
    return Pick(n, I(sx));
}

// Forms of address are tried from the closest bond outwards: the player's own sect, then a shared
// sect, then the person's identity. An empty text means that none applied.
std::string ZFun::DuiCheng(const DRen& ren) {
    const Sp<DRen>* pp = CunD::Player();
    // There may be no player, either as no entry or as an empty pointer, and both are tested
    // before the sect is read. None is excluded because two people without a sect would otherwise
    // count as fellow members.
    if (pp && *pp && ren.Menpai == (*pp)->Menpai && ren.Menpai != ZEMenpai::None) {
        const DRen& player = **pp;
        // Tested before rank and level, so in the player's own sect each member is "徒儿", whatever
        // their level.
        if (player.Menpai == ZEMenpai::Player) return "徒儿";
        const Sp<DMenpai>* mp = CunD::MenpaiDic.Find(ren.Menpai);
        if (mp && *mp && (*mp)->Zhangmen == ren.Zid) return "掌门";
        // Only a strictly lower level makes a junior. With the player at level 10, a man at 9 is
        // "师弟", while one at 10 or 11 is "师兄".
        if (ren.Level < player.Level) return ren.IsMan ? "师弟" : "师妹";
        return ren.IsMan ? "师兄" : "师姐";
    }
    bool m = ren.IsMan;
    switch (ren.Shenfen) {
        case ZEShenfen::Xiake:
            return m ? "大侠" : "侠女";
        case ZEShenfen::Guanfu:
            return m ? "官大哥" : "女捕头";
        case ZEShenfen::Meinv:
            return "佳人";
        case ZEShenfen::Yinzei:
        case ZEShenfen::Guaike:
            return m ? "壮士" : "姑娘";
        case ZEShenfen::Biaoshi:
            return "镖师";
        case ZEShenfen::Yisheng:
            return "医生";
        case ZEShenfen::Zongshi:
            return "宗师";
        case ZEShenfen::Fodao:
            return m ? "高僧" : "静士";
        case ZEShenfen::Qigai:
            return "叫花子";
        case ZEShenfen::Yinshi:
            return "高人";
        case ZEShenfen::Wenshi:
            return m ? "先生" : "秀女";
        case ZEShenfen::Baixing:
            return m ? "汉子" : "姑娘";
        case ZEShenfen::Eren:
        case ZEShenfen::Cike:
        case ZEShenfen::Jiefei:
            return m ? "大哥" : "姑娘";
        default:
            return "";
    }
}

// Writes each non-zero digit followed by the word for its place: 12345 becomes "一万二千三百四十五". A
// leading one is kept, so 12 becomes "一十二".
std::string ZFun::NumberToChinese(int number) {
    // The loop writes nothing for zero digits, so a plain 0 needs its own answer.
    if (number == 0) return "零";
    static const char* const digits[10] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    static const char* const units[5] = {"", "十", "百", "千", "万"};
    // Widened before the sign is changed, because the smallest int has no positive counterpart in
    // int.
    std::string s = std::to_string(number < 0 ? -static_cast<long long>(number) : number);
    std::string out = number < 0 ? "负" : "";
    bool pendingZero = false;
    for (size_t i = 0; i < s.size(); ++i) {
        int d = s[i] - '0';
        size_t place = s.size() - 1 - i;
        if (d == 0) {
            // A zero is only remembered here and written when a later digit follows. So 1005 gives
            // "一千零五" with a single "零", and the zeros at the end of 1500 leave no trace: "一千五百".
            pendingZero = true;
            continue;
        }
        if (pendingZero) out += "零";
        pendingZero = false;
        out += digits[d];
        // places past ten-thousands repeat the unit words (no caller writes such numbers)
        out += units[place < 5 ? place : place % 4];
    }
    return out;
}

// timeI counts months starting at 1, so month 12 still belongs to year 1. The year is therefore
// rounded up and a remainder of 0 is read as month 12: 12 gives year 1, month 12, and 13 gives
// year 2, month 1.
std::string ZFun::GetShijianTimeIS(int timeI) {
    int year = timeI / 12 + (timeI % 12 != 0 ? 1 : 0);
    int month = timeI % 12 == 0 ? 12 : timeI % 12;
    return NumberToChinese(year) + "年" + NumberToChinese(month) + "月";
}

// Gives the equipment id of the weapon tied to a sect. Sects without a case get 0, which callers
// must tell apart from a real id.
int ZFun::MenpaiWuqiZid(ZEMenpai mp) {
    switch (mp) {
        case ZEMenpai::Shaolin:
        case ZEMenpai::Dali:
            return ZhuangbeiId::JingangHushou;
        case ZEMenpai::Emei:
        case ZEMenpai::Huashan:
        case ZEMenpai::Quanzhen:
        case ZEMenpai::Qingcheng:
        case ZEMenpai::Kunlun:
        case ZEMenpai::Buye:
        case ZEMenpai::Xieyue:
            return ZhuangbeiId::SongwenGujian;
        case ZEMenpai::Gaibang:
        case ZEMenpai::Mingjiao:
        case ZEMenpai::Yanyu:
            return ZhuangbeiId::PanguanBi;
        case ZEMenpai::Fentian:
        case ZEMenpai::Mizong:
            return ZhuangbeiId::GuitouDao;
        default:
            return 0;
    }
}
