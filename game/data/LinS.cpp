/*
 * Fills the tables of the run-wide state object and works out how much each reward unit pays. The
 * constructor runs the table builders one after another, so whoever gets the instance from DD()
 * finds talent tiers, skill routes, model part names, tips and place look-ups ready. The builders
 * read no database and do not depend on each other's results. ReJL stands apart: it reads the
 * player's current level and overwrites the JL amounts, so it has to run again once the level has
 * changed.
 */
#include "data/LinS.h"

#include "data/CunD.h"
#include "data/Ids.h"
#include "data/Singleton.h"
#include "engine/Log.h"

LinS& LinS::DD() { return Singleton<LinS>::Get(); }

namespace {
// Both ends are included: 17 to 24 appends eight numbers. A from above to appends nothing.
void AppendRange(std::vector<int>& v, int from, int to) {
    for (int i = from; i <= to; ++i) v.push_back(i);
}
// Numbers are not zero-padded, so prefix "MT" with 1 gives "MT1".
void AppendNames(std::vector<std::string>& v, const char* prefix, int from, int to) {
    for (int i = from; i <= to; ++i) v.push_back(prefix + std::to_string(i));
}
}  // namespace

// BiaoqianFenlei and MXDuqu append without clearing, so a second call on the same object would
// double their lists. The quality keys must exist before the database preload: it only empties and
// fills lists it finds here, and logs a skill whose quality has no key instead of filing it.
LinS::LinS() {
    BiaoqianFenlei();
    FMPJNLuxian();
    MXDuqu();
    TipsInit();
    SCDidianItoS();
    SetQishiAiNext();
    SCQishiZuoyong();
    // one manual list per real quality; None has none
    for (int q = I(ZEPinzhi::White); q <= I(ZEPinzhi::Red); ++q)
        PreMijiPinzhiDic.Add(static_cast<ZEPinzhi>(q), {});
    SetLiuyanhuaL();
}

// The four tiers together hold each id from 1 to 78 exactly once; moving an id means taking it out
// of its old range as well.
void LinS::BiaoqianFenlei() {
    AppendRange(BQListXia, 17, 24);
    AppendRange(BQListZhong, 1, 16);
    AppendRange(BQListZhong, 25, 32);
    AppendRange(BQListZhong, 40, 48);
    BQListZhong.push_back(56);
    AppendRange(BQListShang, 33, 39);
    AppendRange(BQListShang, 49, 55);
    BQListShang.insert(BQListShang.end(), {57, 58, 59});
    AppendRange(BQListJi, 60, 78);
}

// A route is one text of numbers joined by bars; a route of a single number, such as "217", has no
// bar.
void LinS::FMPJNLuxian() {
    // the high sword route is keyed "Jiangao" (small g), and looked up under that same key
    static const std::pair<const char*, const char*> routes[] = {
        {"QuanDi", "1|20|38|30|49|31|74"},
        {"QuanGao", "1|20|38|5|31|49|74|124"},
        {"JianDi", "7|32|41|70|89|115|88"},
        {"Jiangao", "7|32|41|137|115|88|76|235"},
        {"QiDi", "11|12|26|63|77|145|109"},
        {"QiGao", "11|12|26|77|108|145|109|63"},
        {"DaoDi", "8|25|70|95|127|117|96"},
        {"DaoGao", "8|25|70|127|117|96|91|10"},
        {"NeiDi", "15|27|71"},
        {"NeiZhong", "45|72|46"},
        {"NeiGao", "36|84|140"},
        {"QingDi", "47|57|66"},
        {"QingZhong", "93|121|37"},
        {"QingGao", "37|79|149"},
        {"ZhaoDi", "217"},
        {"ZhaoZhong", "131"},
        {"ZhaoGao", "233"},
    };
    for (auto& [k, v] : routes) FMPJNLuxianDic.Set(k, v);
}

// The numbering has gaps, so a list position is not the part number: with MT10 left out,
// MTouList[9] is "MT11".
void LinS::MXDuqu() {
    AppendNames(MTouList, "MT", 1, 9);
    AppendNames(MTouList, "MT", 11, 32);
    MTouList.insert(MTouList.end(), {"MT91", "MT92"});
    AppendNames(MShentiList, "MS", 1, 3);
    AppendNames(MShentiList, "MS", 5, 36);
    MShentiList.push_back("MS38");
    for (int i : {1, 2, 7, 8, 10, 12, 14, 16, 17, 18, 19, 25, 27, 31, 33, 34, 37, 38})
        MXiaList.push_back("MX" + std::to_string(i));
    FTouList.push_back("FT1");
    AppendNames(FTouList, "FT", 3, 13);
    FTouList.insert(FTouList.end(), {"FT19", "FT20"});
    AppendNames(FTouList, "FT", 91, 97);
    for (int i : {1, 2, 3, 4, 6, 7, 8, 10, 11, 13, 16, 19, 20})
        FShentiList.push_back("FS" + std::to_string(i));
    for (int i : {1, 2, 3, 5, 9, 11, 12, 13, 14, 16, 17, 18}) FXiaList.push_back("FX" + std::to_string(i));
}

namespace {
// Shared by the tips and the move style list, so an edit here shows in both. The percentages are
// display text only.
const char* const kQishiZuoyong[] = {
    "正：援护几率提高30%", "柔：反击几率提高20%", "刚：伤害提高20%",
    "秒：招架几率提高30%", "奇：闪避几率提高20%", "险：暴击几率提高20%",
    "慢：反震几率提高20%", "快：初始集气+200",    "煞：武功威力提高30%",
};
}  // namespace

void LinS::TipsInit() {
    Tips = {"如果你是江湖新手，切记多揣摩江湖人心。",
            "中毒和内伤，战斗结束也会影响你的恢复。",
            "请一定把内功、轻功、招架和你的外功同气势。",
            "武功上限是十级。",
            "两年出师，需要掌门至交友好度。",
            "两年出师，需要门派八百门贡点。",
            "最好保持和你门派一样的正邪倾向。",
            "本游戏会持续更新。"};
    for (const char* s : kQishiZuoyong) Tips.push_back(s);
}

void LinS::SCDidianItoS() {
    static const char* const scenes[] = {
        "CJYangzhou",   "CJXiangyang",  "CJShangjing",  "CJDali",         "CJLongmenkz",  "CJYoujiankz",
        "CJGaoshengkz", "CJShaolin",    "CJWudang",     "CJEmei",         "CJHuashanpai", "CJQuanzhen",
        "CJGaibang",    "CJKongtong",   "CJQingcheng",  "CJTianlongsi",   "CJKunlun",     "CJFentianjiao",
        "CJMizong",     "CJBuyecheng",  "CJMingjiao",   "CJXieyuesz",     "CJYanyulou",   "CJCuiyushan",
        "CJXijindukou", "CJFenglingdu", "CJGaoshengdk", "CJLiaodongdk",   "CJKaifengyl",  "CJLongyagu",
        "CJGaochangmg", "CJQianshedao", "CJZiyandao",   "CJLingxiaoshan", "CJKumudao",
    };
    // The id is the array position plus one: "CJYangzhou" is 1 and "CJKumudao" is 35. Inserting a
    // scene in the middle would renumber those after it, and the bound must match the array
    // length.
    for (int i = 0; i < 35; ++i) {
        DidianItoS.Set(i + 1, scenes[i]);
        DidianStoZid.Set(scenes[i], i + 1);
    }
}

void LinS::SetQishiAiNext() {
    QishiAiNextL.clear();
    namespace J = JinengId;
    // Nothing sorts this list later in the builder, so the written order is the order its readers
    // get.
    QishiAiNextL = {J::Mieshi,        J::Sanfenshi, J::QishiPangbo, J::Shichen, J::Tonggui, J::Jishi,
                    J::Shuangxingshi, J::Zhuanshi,  J::Xushi,       J::Yashi,   J::Xishi,   J::Luoshi,
                    J::Qushi,         J::Poshi,     J::Xueshi,      J::Shifang, J::Shiyu,   J::Ningshi};
}

void LinS::SCQishiZuoyong() {
    QishiZuoyongShowL.clear();
    for (const char* s : kQishiZuoyong) QishiZuoyongShowL.push_back(s);
}

void LinS::SetLiuyanhuaL() {
    LiuyanHuaL.clear();
    LiuyanHuaL = {"友谊第一，比赛第二。",
                  "脚踩生灵，手掌生死，传说不朽，王者不败。",
                  "是金子总会发光，而你个玻璃渣子能反光就不错了。",
                  "勇敢向前，胜败乃家常，胜不骄来败不馁。",
                  "天下风云出我辈，一入江湖岁月催。",
                  "天若赐我辉煌，我定比天猖狂。",
                  "跟你说话有点乱，你的大脑就像雷鸣和闪电。",
                  "我们牵手一起，为了成绩努力，输赢不是目的，友谊才是第一。",
                  "一场兵荒马乱，唯有我敢逆天。",
                  "不要误会,我不是针对你。我是说在座各位都是辣鸡。",
                  "不要犹豫摇头，下次再把威风亮。不竞争遭殃。敢同他人比。",
                  "美好是一种执念，我坚持，你随意。",
                  "人生无处不拼搏，人生何时有劲草。",
                  "认识你之前，我真的不知道自己有着以貌取人的毛病。",
                  "何人敢上台与我一战！"};
}

// Amounts are computed from the fixed JLB bases, never from their previous values, so repeated
// calls do not compound.
void LinS::ReJL() {
    int L = 1;
    // Both the pointer and the record it points to can be null, hence the two checks; level 1 then
    // stands.
    if (auto* p = CunD::Player(); p && *p)
        L = (*p)->Level;
    else
        engine::Log::Warn("LinS::ReJL: no player record, reward amounts use level 1");
    // The multiplier rises by one every 15 levels and stops at 5: levels 1 to 14 give 3, 15 to 29
    // give 4, 30 and up give 5. Silver is thus 2 * 50 * 3 = 300 at level 1 and 500 from level 30.
    int m = L < 45 ? L / 15 + 3 : 5;
    JLYinliang = 2 * JLBYinliang * m;
    JLJinyuan = 2 * JLBJinyuan * m;
    JLExp = 2 * JLBExp * m;
    JLMPZiyuan = JLBMPZiyuan * m;
    // Momentum grows from a factor of 1 rather than 3: 2, 4, then 6 across the three level bands.
    JLQishi = JLBQishi * (m - 2 > 0 ? m - 2 : 1);
    JLXiuliandian = 2 * JLBXiuliandian * (m > 5 ? 6 : m + 1);
    // From here on the level plays no part; friendship and fame come to 4 each, morality to 1.
    JLRenYouhao = 2 * JLBRenYouhao;
    JLShengwang = 2 * JLBShengwang;
    JLDaode = JLBDaode;
    JLMPYouhao = 1;
}
