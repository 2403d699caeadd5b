/*
 * Builds the fixed tables of weapon actions and move-style buffs and answers the questions about
 * styles that depend on them. The constructor fills the tables once, and the lookup methods treat
 * a missing key as a normal case with a fixed fallback. Buff choice goes from a style's row of
 * four graded buffs through a probability list to a weighted draw, or through a grade window to a
 * plain draw. Beside these stand fixed mappings from one style to another. PAddQishi is the one
 * method here that changes the player's record.
 */
#include "data/ZFun.h"

#include <cmath>

#include "data/CunD.h"
#include "data/Singleton.h"
#include "data/WeightedRandomizer.h"
#include "engine/Log.h"

ZFun& ZFun::GO() { return Singleton<ZFun>::Get(); }

ZFun::ZFun() {
    PTDongzuo();
    TSDongzuo();
    SCZhaoshiToBuff();
}

void ZFun::PTDongzuo() {
    using D = ZEDongzuo;
    // A weapon type without a row here makes GetDongzuoFromWuqiType answer None.
    WuqiDongzuoPTDic.Set(ZEWQType::Dao, {D::Kan, D::Liao, D::Xue});
    WuqiDongzuoPTDic.Set(ZEWQType::Jian, {D::Pi, D::Liao, D::Ci});
    WuqiDongzuoPTDic.Set(ZEWQType::Quan, {D::Beng, D::Dian, D::Na});
    WuqiDongzuoPTDic.Set(ZEWQType::Qi, {D::Chuan, D::Pi, D::Sao});
}

void ZFun::TSDongzuo() {
    auto tt = [](int n) {
        std::vector<ZEDongzuo> v;
        // Builds a run of n consecutive enum values from TT1 up, so the TT values must stay
        // contiguous in ZEDongzuo: tt(8) is TT1 and the seven values after it.
        for (int i = 0; i < n; ++i) v.push_back(static_cast<ZEDongzuo>(I(ZEDongzuo::TT1) + i));
        return v;
    };
    WuqiTeshuPTDic.Set(ZEWQType::Dao, tt(8));
    WuqiTeshuPTDic.Set(ZEWQType::Jian, tt(7));
    WuqiTeshuPTDic.Set(ZEWQType::Quan, tt(8));
    WuqiTeshuPTDic.Set(ZEWQType::Qi, tt(10));
}

void ZFun::SCZhaoshiToBuff() {
    // Both containers are emptied first, so running this again rebuilds them rather than adding to
    // them.
    JiJueBuffL.clear();
    ZhaoshiToBuffQZ.Clear();
    using B = ZEJueBuff;
    using P = ZEPinzhi;
    JiJueBuffL = {B::Bifan, B::Bishan, B::Bizhong, B::Hunmi, B::Miankong, B::Xixue, B::Zhenshang};
    // Cell order carries meaning. Cell i is paired with column i of kQualityWeights, and the first
    // cell is the fallback of GetBuffFromZhaoshiAndPinzhi. A row also needs exactly four cells,
    // otherwise JSBuffJilvFromZhaoshi gives equal chances and GetBuffFromZhaoshi gives Zhongji.
    auto row = [this](ZEZhaoshi zs, std::initializer_list<std::pair<B, P>> cells) {
        std::vector<Sp<TupleTwo<B, P>>> v;
        for (auto& [b, p] : cells) v.push_back(MakeTupleTwo(b, p));
        ZhaoshiToBuffQZ.Set(zs, v);
    };
    row(ZEZhaoshi::Zheng,
        {{B::Yuanhu, P::White}, {B::Jianren, P::White}, {B::Xuruo, P::Yellow}, {B::Poling, P::Purple}});
    row(ZEZhaoshi::Rou,
        {{B::Wuli, P::White}, {B::Qishang, P::Yellow}, {B::Zhenshang, P::Orange}, {B::Bifan, P::Orange}});
    row(ZEZhaoshi::Gang,
        {{B::Zhongji, P::White}, {B::Yuanhu, P::White}, {B::Pojia, P::Yellow}, {B::Duoli, P::Yellow}});
    row(ZEZhaoshi::Miao,
        {{B::Nayuan, P::White}, {B::Yichu, P::Yellow}, {B::Xingyi, P::Purple}, {B::Bishan, P::Red}});
    row(ZEZhaoshi::Qi,
        {{B::Quanti, P::White}, {B::Chidun, P::White}, {B::Zengshang, P::Yellow}, {B::Shiming, P::Purple}});
    row(ZEZhaoshi::Xian,
        {{B::Xixue, P::White}, {B::Mangluan, P::Yellow}, {B::Zhongdu, P::Purple}, {B::Xixing, P::Purple}});
    row(ZEZhaoshi::Man,
        {{B::Yuhe, P::White}, {B::Nayuan, P::Yellow}, {B::Guiyuan, P::Purple}, {B::Miankong, P::Orange}});
    row(ZEZhaoshi::Kuai,
        {{B::Pofang, P::White}, {B::Lianji, P::Yellow}, {B::Guimei, P::Purple}, {B::Bizhong, P::Red}});
    row(ZEZhaoshi::Sha,
        {{B::Zhongji, P::White}, {B::Baoji, P::Yellow}, {B::Zhongdu, P::Purple}, {B::Hunmi, P::Orange}});
}

namespace {
// weights of the four buffs of a style by skill quality White..Red
const float kQualityWeights[7][4] = {
    {0.8f, 0.2f, 0.0f, 0.0f}, {0.7f, 0.3f, 0.0f, 0.0f}, {0.6f, 0.3f, 0.1f, 0.0f}, {0.3f, 0.4f, 0.2f, 0.1f},
    {0.2f, 0.3f, 0.3f, 0.2f}, {0.0f, 0.2f, 0.4f, 0.4f}, {0.0f, 0.1f, 0.2f, 0.7f},
};

/// Thousandths, halves to the even neighbour (the display rounding of the probabilities).
float RoundThousandths(float x) { return static_cast<float>(std::nearbyint(x * 1000.0f)) / 1000.0f; }
}  // namespace

// Returns the chances of the style's four buffs in cell order. Bases of 7, 7, 4 and 3 have the sum
// S = 21; at White the raw values are 7 + 21 * 0.8 * 1.5 = 32.2, then 13.3, 4 and 3, together
// 52.5. That gives 0.613, 0.253, 0.076 and, as the remainder, 0.058.
std::vector<float> ZFun::JSBuffJilvFromZhaoshi(ZEZhaoshi zs, ZEPinzhi pz) {
    const auto* cells = ZhaoshiToBuffQZ.Find(zs);
    int q = I(pz);
    if (!cells || cells->size() != 4) return {0.25f, 0.25f, 0.25f, 0.25f};
    // a quality outside White..Red has no weight row: it weighs like White
    if (q < 0 || q > 6) q = 0;
    float base[4];
    float S = 0;
    for (int i = 0; i < 4; ++i) {
        // A lower grade gives a larger base: White counts 7 and Red 1. The base stays above zero,
        // so a buff whose quality weight is 0 keeps a small chance.
        base[i] = static_cast<float>(7 - I((*cells)[static_cast<size_t>(i)]->Second));
        S += base[i];
    }
    float raw[4];
    float total = 0;
    for (int i = 0; i < 4; ++i) {
        // Scaling by S keeps the quality's influence in proportion to the row. Each weight row
        // adds up to 1, so the total comes to 2.5 * S.
        raw[i] = base[i] + S * kQualityWeights[q][i] * 1.5f;
        total += raw[i];
    }
    std::vector<float> p(4);
    for (int i = 0; i < 3; ++i) p[static_cast<size_t>(i)] = RoundThousandths(raw[i] / total);
    // The last chance takes the remainder because the picker demands a sum of exactly 1. Rounded
    // by itself, the 3 / 52.5 of the example would be 0.057 and the four would add up to 0.999,
    // which the picker refuses.
    p[3] = RoundThousandths(1.0f - p[0] - p[1] - p[2]);
    return p;
}

ZEJueBuff ZFun::GetBuffFromZhaoshi(ZEZhaoshi zs, ZEPinzhi pz) {
    int r = engine::Random::Range(0, 100);
    // The roll is 0 to 99, so Red takes a buff from the extreme pool in 20 cases of 100 and Orange
    // in 12 (0 to 11). This comes before the row lookup and ignores the style.
    if ((pz == ZEPinzhi::Red && r < 20) || (pz == ZEPinzhi::Orange && r <= 11))
        return JiJueBuffL[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(JiJueBuffL.size())))];
    const auto* cells = ZhaoshiToBuffQZ.Find(zs);
    if (!cells || cells->size() != 4) return ZEJueBuff::Zhongji;
    std::vector<float> p = JSBuffJilvFromZhaoshi(zs, pz);
    WeightedRandomization::WeightedRandomizer<int> picker;
    // The picker holds cell indices, not buffs. It reorders its own entries by weight, and the
    // index still leads back to the right cell.
    for (int i = 0; i < 4; ++i) picker.AddOrUpdateWeight(i, p[static_cast<size_t>(i)]);
    // A refused weight sum yields no value, and the first cell is used then.
    int k = picker.GetNext().value_or(0);
    return (*cells)[static_cast<size_t>(k)]->First;
}

std::vector<ZEJueBuff> ZFun::GetJNJueBuffL(const DJineng& jn) {
    std::vector<ZEJueBuff> out;
    if (const auto* cells = ZhaoshiToBuffQZ.Find(jn.Zhaoshi))
        for (const auto& c : *cells) out.push_back(c->First);
    return out;
}

// Picks by closeness of grade rather than by weights. The skill quality q opens a window from 10q
// to 1.6q² + 42, and each cell's grade is turned into a score that must lie inside it, both ends
// included. White gives 0 to 42, which only the score 30 meets; Red gives 60 to 99.6, which admits
// 63 and 75.
ZEJueBuff ZFun::GetBuffFromZhaoshiAndPinzhi(ZEZhaoshi zhaoshi, ZEPinzhi pz) {
    const auto* cells = ZhaoshiToBuffQZ.Find(zhaoshi);
    if (!cells || cells->empty()) return ZEJueBuff::Zhongji;
    float q = static_cast<float>(I(pz));
    float low = 10.0f * q;
    float high = 1.6f * q * q + 42.0f;
    std::vector<ZEJueBuff> candidates;
    for (const auto& c : *cells) {
        int pq = I(c->Second);
        float v = pq <= 2 ? 30.0f : pq == 3 ? 47.0f : pq == 4 ? 52.0f : pq == 5 ? 63.0f : 75.0f;
        if (low <= v && v <= high) candidates.push_back(c->First);
    }
    int r = engine::Random::Range(0, 100);
    auto anyCell = [&] {
        return (*cells)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(cells->size())))]
            ->First;
    };
    if (!candidates.empty()) {
        // Rolls 25 to 99 stay among the matching cells. The other 25 in 100 draw from the whole
        // row, which can still hit a matching one.
        if (r > 24)
            return candidates[static_cast<size_t>(
                engine::Random::Range(0, static_cast<int>(candidates.size())))];
        return anyCell();
    }
    // With no cell in the window, 80 rolls in 100 give the row's first buff and the rest draw from
    // the whole row.
    if (r >= 20) return cells->front()->First;
    return anyCell();
}

// Steps forward through a ring of eight styles, Zheng to Kuai and back to Zheng. Sha stands
// outside the ring: it leads to Zheng, but no case leads to it.
ZEZhaoshi ZFun::GetKZZhaoshi(ZEZhaoshi zhaoshi) {
    using Z = ZEZhaoshi;
    switch (zhaoshi) {
        case Z::Zheng:
            return Z::Rou;
        case Z::Rou:
            return Z::Gang;
        case Z::Gang:
            return Z::Miao;
        case Z::Miao:
            return Z::Qi;
        case Z::Qi:
            return Z::Xian;
        case Z::Xian:
            return Z::Man;
        case Z::Man:
            return Z::Kuai;
        case Z::Kuai:
            return Z::Zheng;
        case Z::Sha:
            return Z::Zheng;
    }
    // Reached only by a value without a case above; past 7 it wraps to Zheng.
    int v = I(zhaoshi) + 1;
    return v > 7 ? Z::Zheng : static_cast<Z>(v);
}

// The ring of GetKZZhaoshi walked backwards, so for the eight ring styles each method undoes the
// other. A change to one needs the matching change here. Sha leads to Kuai.
ZEZhaoshi ZFun::GetXSZhaoshi(ZEZhaoshi zhaoshi) {
    using Z = ZEZhaoshi;
    switch (zhaoshi) {
        case Z::Zheng:
            return Z::Kuai;
        case Z::Rou:
            return Z::Zheng;
        case Z::Gang:
            return Z::Rou;
        case Z::Miao:
            return Z::Gang;
        case Z::Qi:
            return Z::Miao;
        case Z::Xian:
            return Z::Qi;
        case Z::Man:
            return Z::Xian;
        case Z::Kuai:
            return Z::Man;
        case Z::Sha:
            return Z::Kuai;
    }
    int v = I(zhaoshi) - 1;
    return v < 0 ? Z::Kuai : static_cast<Z>(v);
}

// A separate mapping, not the ring above: one cycle through all nine styles, Zheng, Gang, Kuai,
// Xian, Qi, Sha, Man, Rou, Miao and back to Zheng.
ZEZhaoshi ZFun::JSXSZhaoshi(ZEZhaoshi zs) {
    using Z = ZEZhaoshi;
    switch (zs) {
        case Z::Zheng:
            return Z::Gang;
        case Z::Rou:
            return Z::Miao;
        case Z::Gang:
            return Z::Kuai;
        case Z::Miao:
            return Z::Zheng;
        case Z::Qi:
            return Z::Sha;
        case Z::Xian:
            return Z::Qi;
        case Z::Man:
            return Z::Rou;
        case Z::Kuai:
            return Z::Xian;
        case Z::Sha:
            return Z::Man;
    }
    return Z::Gang;
}

// Each style is the result of exactly one other and none maps to itself. Xian and Sha point at
// each other, and the other seven form one cycle.
ZEZhaoshi ZFun::GetXingge2From1(ZEZhaoshi zhaoshi) {
    using Z = ZEZhaoshi;
    switch (zhaoshi) {
        case Z::Zheng:
            return Z::Gang;
        case Z::Rou:
            return Z::Zheng;
        case Z::Gang:
            return Z::Kuai;
        case Z::Miao:
            return Z::Man;
        case Z::Qi:
            return Z::Miao;
        case Z::Xian:
            return Z::Sha;
        case Z::Man:
            return Z::Rou;
        case Z::Kuai:
            return Z::Qi;
        case Z::Sha:
            return Z::Xian;
    }
    return Z::Gang;
}

// Draws evenly from the styles numbered 0 to Sha without the given one. A value outside that range
// excludes nothing.
ZEZhaoshi ZFun::GetSuijiZhaoshiPaichu(ZEZhaoshi paichu) {
    std::vector<ZEZhaoshi> others;
    for (int i = 0; i <= I(ZEZhaoshi::Sha); ++i)
        if (i != I(paichu)) others.push_back(static_cast<ZEZhaoshi>(i));
    return others[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(others.size())))];
}

// Raises one style of the player and lowers the others. With zs at 50, others at 30 and 4, and zhi
// 10, K is 3 and the share a is 3, so the result is 60, 27 and 1.
void ZFun::PAddQishi(ZEZhaoshi zs, int zhi) {
    auto* p = CunD::Player();
    if (!p || !*p) {
        engine::Log::Error("ZFun::PAddQishi: no player record; momentum unchanged");
        return;
    }
    auto& dic = (*p)->ZhaoshiDic;
    if (dic.Empty()) {
        dic.Set(zs, zhi);
        return;
    }
    // Spent styles go before the count, so that they do not thin out the share. One that drops to
    // 0 further down stays in the map until the next call.
    for (ZEZhaoshi k : dic.Keys())
        if (dic.At(k) <= 0) dic.Remove(k);
    int K = dic.Count();
    // K includes zs itself when it is present. The purge can empty the map, hence the guard
    // against dividing by zero.
    int a = K == 0 ? 1 : zhi / K;
    bool had = false;
    for (auto& [k, v] : dic) {
        if (k == zs) {
            had = true;
            v = std::min(v + zhi, 100);
        } else {
            // The loss is at least 1, even when zhi / K rounds down to 0.
            v -= a >= 2 ? a : 1;
            if (v < 0) v = 0;
        }
    }
    // a style the player lacked, or one whose weight had run out, comes back with zhi uncapped;
    // it takes the slot freed last, so the map order is the slot rule's
    if (!had) dic.Set(zs, zhi);
}

ZEDongzuo ZFun::GetDongzuoFromWuqiType(bool isPutong, ZEWQType wuqiType) {
    // The flag selects the ordinary or the special table, and the draw within the list is even.
    const auto* list = (isPutong ? WuqiDongzuoPTDic : WuqiTeshuPTDic).Find(wuqiType);
    if (!list || list->empty()) return ZEDongzuo::None;
    return (*list)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list->size())))];
}
