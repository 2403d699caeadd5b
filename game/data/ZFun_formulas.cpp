// The game's shared formulas: levels, skill costs and prices, power ratings, relation bands,
// recovery, weapon fit and debuffs. Floats are single precision and truncate toward zero.
#include <algorithm>
#include <cmath>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"

// Turns experience, quality, friendship scores and weapon types into levels, prices, power
// ratings, relation bands and yes-or-no answers. The results come from the arguments, except that
// relation bands also read the friendship dictionary and sect alignment reads two shared sect
// lists. Only the sect rating is written back into its argument. Quality enters many formulas as
// its enum index, so reordering ZEPinzhi changes costs and ratings. The person ratings derive
// their level from experience through GetLevelFromExp.
int ZFun::GetLevelFromExp(int exp) {
    if (exp < 0) return 1;
    int l = static_cast<int>(std::floor(std::sqrt(static_cast<double>(exp) / 100.0))) + 1;
    return std::clamp(l, 1, 99);
}

int ZFun::GetExpFromNextLevel(int nowLevel) {
    // Below the cap the value is the square of the next level times 100: level 48 gives 49 * 49 *
    // 100 = 240100. From level 49 on it stays at 250000.
    return nowLevel + 1 < 50 ? (nowLevel + 1) * (nowLevel + 1) * 100 : 250000;
}

// A linear factor that reaches about 1.0 at level 10; it is not clamped.
float ZFun::GetBiFromLevel(int CoL) { return 0.06f * static_cast<float>(CoL) + 0.4f; }

// Higher quality gives a lower skill level for the same person. At person level 10 the results are
// 10 up to Cyan, then 6, 5 and 3, and 2 for the remaining qualities. The final clamp keeps low
// levels from truncating to 0.
int ZFun::JSJnLevelFromPZAndLevel(int renL, ZEPinzhi jnPZ) {
    int l;
    switch (jnPZ) {
        case ZEPinzhi::White:
        case ZEPinzhi::Green:
        case ZEPinzhi::Cyan:
            l = renL;
            break;
        case ZEPinzhi::Yellow:
            l = static_cast<int>(static_cast<float>(renL) * 0.67f);
            break;
        case ZEPinzhi::Purple:
            l = static_cast<int>(static_cast<float>(renL) * 0.51f);
            break;
        case ZEPinzhi::Orange:
            l = static_cast<int>(static_cast<float>(renL) * 0.36f);
            break;
        default:
            l = static_cast<int>(static_cast<float>(renL) * 0.28f);
            break;
    }
    return std::clamp(l, 1, 10);
}

int ZFun::JSJinengLevelFromRen(int renL) {
    return std::clamp(static_cast<int>(0.6f * static_cast<float>(renL)), 1, 10);
}

int ZFun::JNUpNeedExp(ZEPinzhi pinzhi, int toLevel) {
    // The index starts at 0, so one is added to keep the lowest quality from cancelling the level
    // term. Index 2 to level 5 gives 9 * 48 + 160 = 592.
    int p = I(pinzhi) + 1;
    int v = p * p * (12 * toLevel - 12) + 160;
    // A target level below 1 can make the sum negative, so the result is held at 1 or more.
    return v <= 0 ? 1 : v;
}

int ZFun::JNYiwangExp(ZEPinzhi pinzhi) { return (8100 * I(pinzhi) + 8100) / 2; }

int ZFun::JSJinengMG(const DJineng& jn) {
    static const int prices[7] = {100, 300, 600, 1200, 2000, 9000, 20000};
    int q = I(jn.Pinzhi);
    // A quality outside the table costs 0 instead of reading past its end.
    int price = q >= 0 && q < 7 ? prices[q] : 0;
    if (jn.Type == ZEJNType::Neigong || jn.Type == ZEJNType::Qinggong || jn.Type == ZEJNType::Zhaojia)
        price = static_cast<int>(static_cast<float>(price) * 1.2f);
    return price;
}

int ZFun::JSTianfuJiage(ZEPinzhi pz) { return 82 * I(pz) - 62; }

int ZFun::JSJinengQishi(const DJineng& jn) {
    int q = 10 * I(jn.Pinzhi) + 10;
    // Effects with Zid 44 lower the cost by their XSZhi. Several of them add up, with truncation
    // after each one, and the clamp keeps at least 10.
    for (const auto& tx : jn.TexiaoL)
        if (tx && tx->Zid == 44) q = static_cast<int>(static_cast<float>(q) - tx->XSZhi);
    return std::clamp(q, 10, 100);
}

int ZFun::SkillNeedNeili(ZEPinzhi pinzhi, int leibie) {
    static const int base[4] = {70, 30, 50, 40};
    // A category outside 0 to 3 has base 0 and so needs nothing. Category 0 at quality index 5
    // needs 3.0 * 70 = 210.
    int b = leibie >= 0 && leibie < 4 ? base[leibie] : 0;
    return static_cast<int>((0.4f * static_cast<float>(I(pinzhi)) + 1.0f) * static_cast<float>(b));
}

int ZFun::JinengTiaojian(ZEJNType jntype, ZEPinzhi pinzhi) {
    static const int inner[6] = {300, 500, 650, 900, 1300, 1800};
    static const int outer[6] = {30, 50, 80, 100, 130, 180};
    int q = I(pinzhi);
    // The tables begin at quality index 1, hence the q - 1 below; index 0 and anything above 6
    // have no requirement.
    if (q < 1 || q > 6) return 0;
    bool in = jntype == ZEJNType::Neigong || jntype == ZEJNType::Qinggong || jntype == ZEJNType::Zhaojia;
    return in ? inner[q - 1] : outer[q - 1];
}

int ZFun::JSZhaojiaFromNeigong(ZEPinzhi pinzhi) { return pinzhi == ZEPinzhi::Red ? 50 : 5 * I(pinzhi) + 15; }

int ZFun::JSZhaojiaFromQingZhao(ZEPinzhi pinzhi) {
    switch (pinzhi) {
        case ZEPinzhi::Green:
            return 10;
        case ZEPinzhi::Cyan:
            return 12;
        case ZEPinzhi::Yellow:
            return 15;
        case ZEPinzhi::Purple:
            return 18;
        case ZEPinzhi::Orange:
            return 22;
        case ZEPinzhi::Red:
            return 25;
        default:
            return 8;
    }
}

// Adds up level, worn skills, attributes and weapon, then scales the sum by quality. Each
// attribute is divided as an integer on its own, so small remainders are lost one by one: two
// values of 19 in HPUP and NeiliUP add nothing.
int ZFun::JSRenZhanli(const DRen& ren) {
    int a = 10 * GetLevelFromExp(ren.Exp);
    for (const auto& jn : ren.ZBWaigongList)
        if (jn) a += 10 * I(jn->Pinzhi);
    for (const auto* jn : {&ren.ZBNeigong, &ren.ZBQinggong, &ren.ZBZhaojiao})
        if (*jn && (*jn)->Zid > 0) a += 10 * I((*jn)->Pinzhi);
    a += ren.HPUP / 20 + ren.NeiliUP / 20 + ren.Gong / 2 + ren.Fang / 2 + ren.Qing / 2;
    if (ren.Wuqi && ren.Wuqi->Zid > 0) a += 50 * I(ren.Wuqi->Pinzhi);
    a += ren.XiQuan / 2 + ren.XiJian / 2 + ren.XiDao / 2 + ren.XiQi / 2 + ren.Yiliao + ren.Anqi;
    // The player gets a fixed factor, equal to quality index 2, whatever the record's own quality.
    // A sum of 100 becomes 117.
    float k = ren.IsPlayer ? 3.0f : static_cast<float>(I(ren.Pinzhi) + 1);
    return static_cast<int>((k / 17.0f + 1.0f) * static_cast<float>(a));
}

// A rating from level and quality alone, ignoring skills and gear: level 10 at index 1 gives 50 +
// 70 + 70 = 190.
int ZFun::JSRenJDZhanli(const DRen& ren) { return 5 * GetLevelFromExp(ren.Exp) + 70 * I(ren.Pinzhi) + 70; }

void ZFun::JSMenpaiZhanli(DMenpai& menpai) {
    int sum = 0;
    // Uses the stored Level, not one derived from Exp, so Level must be current before this runs.
    for (const auto& r : menpai.RenList)
        if (r) sum += 10 * r->Level;
    menpai.Zhanli = sum;
}

ZEYouhao ZFun::JSGuanxiZEFromYouhao(int gx) {
    // The checks run from lowest to highest, and each relies on the earlier ones having failed.
    // -200 itself is still Choudi, and only exactly 0 gives None.
    if (gx < -200) return ZEYouhao::Xuechou;
    if (gx <= -101) return ZEYouhao::Choudi;
    if (gx <= -51) return ZEYouhao::Dishi;
    if (gx <= -1) return ZEYouhao::Lengdan;
    if (gx == 0) return ZEYouhao::None;
    if (gx <= 49) return ZEYouhao::Mianyuan;
    if (gx <= 99) return ZEYouhao::Zhiji;
    if (gx <= 199) return ZEYouhao::Qinqie;
    if (gx <= 279) return ZEYouhao::Zhijiao;
    return ZEYouhao::Jieyi;
}

ZEYouhao ZFun::JSGuanxiZE(int renZid) {
    const int* v = CunD::PYouhaoDic.Find(renZid);
    // A person with no stored score is treated like one with score 0.
    return v ? JSGuanxiZEFromYouhao(*v) : ZEYouhao::None;
}

ZEZXType ZFun::GetMenpaiZX(ZEMenpai mp) {
    auto& dd = LinS::DD();
    // The first list wins if a sect is in both, and a sect in neither counts as Xie.
    if (std::find(dd.MPZhengL.begin(), dd.MPZhengL.end(), mp) != dd.MPZhengL.end()) return ZEZXType::Zheng;
    if (std::find(dd.MPZhongL.begin(), dd.MPZhongL.end(), mp) != dd.MPZhongL.end()) return ZEZXType::Zhong;
    return ZEZXType::Xie;
}

float ZFun::DayHuifu(int yx) {
    // Starts at 0.2 and falls as yx grows: the lower limit is reached at about 32, the upper one
    // at about -40.
    float v = 0.2f - static_cast<float>(yx) / 400.0f;
    return std::clamp(v, 0.12f, 0.3f);
}

bool ZFun::IsJNpeiWuqi(ZEJNType jn, ZEWQType wq) {
    return (jn == ZEJNType::Quan && wq == ZEWQType::Quan) || (jn == ZEJNType::Jian && wq == ZEWQType::Jian) ||
           (jn == ZEJNType::Dao && wq == ZEWQType::Dao) || (jn == ZEJNType::Qi && wq == ZEWQType::Qi);
}

ZEJNType ZFun::GetJNTypeFromWuqi(ZEWQType wqType) {
    switch (wqType) {
        case ZEWQType::Quan:
            return ZEJNType::Quan;
        case ZEWQType::Jian:
            return ZEJNType::Jian;
        case ZEWQType::Dao:
            return ZEJNType::Dao;
        case ZEWQType::Qi:
            return ZEJNType::Qi;
        default:
            return ZEJNType::None;
    }
}

bool ZFun::IsWaigong(const DJineng& jn) {
    // Defined by exclusion, so ZEJNType::None also counts as outer.
    return jn.Type != ZEJNType::Neigong && jn.Type != ZEJNType::Qinggong && jn.Type != ZEJNType::Zhaojia;
}

bool ZFun::IsHaveDongzuo(ZEWQType CoT, ZEDongzuo CoD) {
    using D = ZEDongzuo;
    // The allowed moves overlap between weapons, for example Liao for both Jian and Dao, so a move
    // alone does not identify its weapon.
    std::vector<D> list;
    switch (CoT) {
        case ZEWQType::Quan:
            list = {D::Beng, D::Dian, D::Na, D::TT5, D::TT6, D::TT7, D::TT8};
            break;
        case ZEWQType::Jian:
            list = {D::Pi, D::Liao, D::Ci, D::TT6, D::TT7};
            break;
        case ZEWQType::Dao:
            list = {D::Kan, D::Liao, D::Xue, D::TT6, D::TT7, D::TT8};
            break;
        case ZEWQType::Qi:
            list = {D::Chuan, D::Pi, D::Sao, D::TT6, D::TT7, D::TT8, D::TT9, D::TT10};
            break;
        default:
            return false;
    }
    return std::find(list.begin(), list.end(), CoD) != list.end();
}

bool ZFun::IsDebuff(ZEJueBuff buff) {
    // Tests a range of enum values, so it depends on declaration order: a member inserted between
    // Mangluan and Wuli becomes a debuff.
    return I(buff) >= I(ZEJueBuff::Mangluan) && I(buff) <= I(ZEJueBuff::Wuli);
}

// Takes a raw number and treats everything except 0 and 6 as a debuff, unknown and negative values
// included.
bool ZFun::IsDebuffZEBuff(int buff) { return buff != 0 && buff != 6; }
