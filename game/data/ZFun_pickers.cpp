// Person pickers over the saved persons and the identity index. Every draw goes through the
// game's random source; an empty candidate list gives -1 (or an empty list), never a crash.
#include <algorithm>
#include <cmath>

#include "data/CunD.h"
#include "data/Ids.h"
#include "data/LinS.h"
#include "data/ZFun.h"

namespace {
bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

int PickOne(const std::vector<int>& v) {
    // The index stays inside the list only as long as Range leaves out its upper bound.
    return v.empty() ? -1 : v[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(v.size())))];
}

/// The experience band of a reference person, bounds excluded.
struct Band {
    long long low, high;
    bool In(int exp) const { return low < exp && exp < high; }
};
// Takes seven steps of the square root of experience / 100 to either side. Exp 10000 gives a = 10,
// so the band runs from 3 * 3 * 100 = 900 to 17 * 17 * 100 = 28900. Negative experience counts as
// 0 so that the root stays defined.
Band BandOf(const DRen& ref, int capLevel, int capExp) {
    int a = static_cast<int>(std::floor(std::sqrt(static_cast<float>(std::max(ref.Exp, 0)) / 100.0f)));
    Band b;
    // The lower bound is never under 100, so a person with 100 experience or less, or a
    // placeholder of -1, is never in the band.
    b.low = a - 7 > 1 ? static_cast<long long>(a - 7) * (a - 7) * 100 : 100;
    // With the lower cap, a reference with a = 37 or more gets low >= high. Nobody fits then, and
    // pickers fall back to all candidates.
    b.high = a + 7 < capLevel ? static_cast<long long>(a + 7) * (a + 7) * 100 : capExp;
    return b;
}
// Each experience cap is the level cap squared times 100; change the two together.
constexpr int kCapALevel = 30, kCapAExp = 90000;
constexpr int kCapBLevel = 50, kCapBExp = 250000;

/// A random one of those in the band, else of all; -1 when there are none.
int PickBanded(const std::vector<std::pair<int, int>>& idExp, const Band& band) {
    std::vector<int> all, in;
    for (auto& [id, exp] : idExp) {
        all.push_back(id);
        if (band.In(exp)) in.push_back(id);
    }
    // The band is a preference, not a condition: if nobody fits, someone outside it is picked.
    return !in.empty() ? PickOne(in) : PickOne(all);
}

const std::vector<int>* IdsOf(ZEShenfen s) { return LinS::DD().ShenfenDic.Find(s); }

// Draws with replacement and gives up after three excluded hits, so -1 does not prove that no
// allowed id is left. With two ids, one of them excluded, even draws fail one time in eight.
int UpTo3Draws(const std::vector<int>& ids, const std::vector<int>& paichu) {
    if (ids.empty()) return -1;
    for (int i = 0; i < 3; ++i) {
        int id = PickOne(ids);
        if (!Contains(paichu, id)) return id;
    }
    return -1;
}

std::vector<int> LevelPick(int lo, int hiExclusive, int k) {
    std::vector<int> cand;
    for (const auto& [id, r] : CunD::RenDic) {
        // Leaves out the player, members of the player's sect and two fixed persons, whatever
        // their level.
        if (!r || r->IsPlayer || r->Menpai == ZEMenpai::Player || id == RenId::ErshiDage ||
            id == RenId::ErshiXiaomei)
            continue;
        if (r->Level >= lo && r->Level < hiExclusive) cand.push_back(id);
    }
    std::vector<int> out;
    if (cand.empty()) return out;
    // Repeats use up draws, so the result can be shorter than k even with enough candidates. The
    // limit also ends the loop when there are fewer than k: k = 3 makes at most 8 draws.
    for (int i = 0; i < k + 5 && static_cast<int>(out.size()) < k; ++i) {
        int id = PickOne(cand);
        if (!Contains(out, id)) out.push_back(id);
    }
    return out;
}
}  // namespace

int ZFun::GetShenfenRenPaichuL(ZEShenfen shenfen, const std::vector<int>& paichu) {
    const auto* ids = IdsOf(shenfen);
    return ids ? UpTo3Draws(*ids, paichu) : -1;
}

int ZFun::GetShenfenRenXuhao(ZEShenfen shenfen) {
    const auto* ids = IdsOf(shenfen);
    return ids ? PickOne(*ids) : -1;
}

Sp<DRen> ZFun::GetShenfenRen(ZEShenfen shenfen) {
    int id = GetShenfenRenXuhao(shenfen);
    if (id < 0) return nullptr;
    // The index may name an id that has no person; this gives null, as an empty identity does.
    const Sp<DRen>* r = CunD::RenDic.Find(id);
    return r ? *r : nullptr;
}

// Goes by the Shenfen field of the persons themselves, not by the identity index the methods above
// use.
int ZFun::GetExpShenfenRen(const DRen& ren, ZEShenfen shenfen) {
    std::vector<std::pair<int, int>> cand;
    for (const auto& [id, r] : CunD::RenDic)
        if (r && r->Shenfen == shenfen) cand.emplace_back(id, r->Exp);
    return PickBanded(cand, BandOf(ren, kCapALevel, kCapAExp));
}

int ZFun::GetExpRenListXuhao(const DRen& ren, const std::vector<int>& ids) {
    if (ids.empty()) return -1;
    Band band = BandOf(ren, kCapALevel, kCapAExp);
    std::vector<int> in;
    for (int id : ids) {
        const Sp<DRen>* r = CunD::RenDic.Find(id);
        if (r && *r && band.In((*r)->Exp)) in.push_back(id);
    }
    // The fallback draws from the whole input, so an id without a person can be returned.
    return !in.empty() ? PickOne(in) : PickOne(ids);
}

// Filters before drawing, so unlike the three-draw pickers it finds an allowed person whenever one
// is left. With fewer than 10 persons saved it gives -1 at once.
int ZFun::GetRenPaichuL(const std::vector<int>& paichu) {
    if (CunD::RenDic.Count() < 10) return -1;
    std::vector<int> cand;
    for (const auto& [id, r] : CunD::RenDic)
        if (!Contains(paichu, id)) cand.push_back(id);
    return PickOne(cand);
}

int ZFun::GetRenPaichuRenList(const std::vector<int>& ids, const std::vector<int>& paichu) {
    return UpTo3Draws(ids, paichu);
}

int ZFun::GetExpRenAndPaichuL(const DRen& ren, const std::vector<int>& ids, const std::vector<int>& paichu) {
    std::vector<std::pair<int, int>> cand;
    for (int id : ids) {
        // Id 0 is never a candidate here, even when the caller's list contains it.
        if (id == 0 || Contains(paichu, id)) continue;
        const Sp<DRen>* r = CunD::RenDic.Find(id);
        // an id without a person can still be picked, but never counts as in the band
        cand.emplace_back(id, r && *r ? (*r)->Exp : -1);
    }
    return PickBanded(cand, BandOf(ren, kCapBLevel, kCapBExp));
}

// Works on the given records directly, without looking them up among the saved persons.
int ZFun::GetExpRenAndPaichuL(const DRen& ren, const std::vector<Sp<DRen>>& rens,
                              const std::vector<int>& paichu) {
    std::vector<std::pair<int, int>> cand;
    for (const auto& r : rens)
        if (r && r->Zid != 0 && !Contains(paichu, r->Zid)) cand.emplace_back(r->Zid, r->Exp);
    return PickBanded(cand, BandOf(ren, kCapBLevel, kCapBExp));
}

int ZFun::GetExpRenAndPaichuL(const DRen& ren, const std::vector<int>& paichu) {
    if (CunD::RenDic.Count() < 10) return -1;
    std::vector<std::pair<int, int>> cand;
    for (const auto& [id, r] : CunD::RenDic)
        if (r && id != 0 && !Contains(paichu, id)) cand.emplace_back(id, r->Exp);
    return PickBanded(cand, BandOf(ren, kCapBLevel, kCapBExp));
}

// The upper end is exclusive: level 20 covers 15 to 24 here, and 5 to 27 in the wider variant
// below.
std::vector<int> ZFun::GetRenLFromLevel(int level, int k) { return LevelPick(level - 5, level + 5, k); }

std::vector<int> ZFun::GetRenLFromLevel10(int level, int k) { return LevelPick(level - 15, level + 8, k); }

// Gives distinct numbers from 0 to n - 1. Like LevelPick it stops after k + 5 draws, so callers
// must accept fewer than k.
std::vector<int> ZFun::GetListSuijiID(int n, int k) {
    std::vector<int> out;
    if (n < k || k < 1) return out;
    for (int i = 0; i < k + 5 && static_cast<int>(out.size()) < k; ++i) {
        int v = engine::Random::Range(0, n);
        if (!Contains(out, v)) out.push_back(v);
    }
    return out;
}

bool ZFun::IsRenDeng(const DRen& a, const DRen& b) { return a.Zid == b.Zid; }

bool ZFun::IsRenListDeng(const std::vector<Sp<DRen>>& a, const std::vector<Sp<DRen>>& b) {
    // Two empty lists count as different, not equal. The comparison below goes position by
    // position, so order matters too.
    if (a.empty() || b.empty() || a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!a[i] || !b[i] || a[i]->Zid != b[i]->Zid) return false;
    return true;
}

// The sum ignores order but is not unique: ids 1 and 4 give the same 5 as 2 and 3.
int ZFun::GetZidIntFromRenList(const std::vector<Sp<DRen>>& list) {
    int sum = 0;
    for (const auto& r : list)
        if (r) sum += r->Zid;
    return sum;
}
