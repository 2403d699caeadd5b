// NPC skill learning and equipping: the monthly learning pass, duplicate removal, the skill
// route, and equipping by id or by quality.
#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "data/CunD.h"
#include "data/DTianfu.h"
#include "data/DZhuangbei.h"
#include "data/FJineng.h"
#include "data/Ids.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Random.h"
#include "persons/FRen.h"

namespace {
namespace J = JinengId;

bool Has(const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); }

/// A person of no grade (None) learns as the lowest grade.
int RenPZ(const DRen& v) { return v.Pinzhi == ZEPinzhi::None ? I(ZEPinzhi::White) : I(v.Pinzhi); }

/// The momentum skills a person of a grade may learn; each grade adds to the one below.
const std::vector<int>& QishiCandidates(int pz) {
    static const std::vector<int> low = {J::Jishi, J::Shuangxingshi, J::Poshi};
    static const std::vector<int> mid = {J::Jishi, J::Shuangxingshi, J::Poshi,  J::Yashi,
                                         J::Xushi, J::Qushi,         J::Shifang};
    static const std::vector<int> high = {J::Jishi, J::Shuangxingshi, J::Poshi, J::Yashi,  J::Xushi,
                                          J::Qushi, J::Shifang,       J::Xishi, J::Mieshi, J::Shiyu};
    static const std::vector<int> red = {J::Jishi,  J::Shuangxingshi, J::Poshi,       J::Yashi,
                                         J::Xushi,  J::Qushi,         J::Shifang,     J::Xishi,
                                         J::Mieshi, J::Shiyu,         J::QishiPangbo, J::Shichen};
    if (pz <= I(ZEPinzhi::Green)) return low;
    if (pz <= I(ZEPinzhi::Yellow)) return mid;
    if (pz <= I(ZEPinzhi::Orange)) return high;
    return red;
}

using SkillCache = decltype(LinS::PreJinengDic);

const DJineng* Cached(const SkillCache& cache, int id) {
    const Sp<DJineng>* j = cache.Find(id);
    return j && *j ? j->get() : nullptr;
}

bool IsOuterKind(ZEJNType t) {
    return t == ZEJNType::Quan || t == ZEJNType::Jian || t == ZEJNType::Dao || t == ZEJNType::Qi;
}

// ---- The derived-value stamp (DRenDerivedStamp) ----
// Values: the fixed part below, then the number of equipped outer skills and each one's id and
// level, id and level of the three single slots, the number of talents, and the number of known
// skills with each one's id and level. Held: the weapon, the equipped outer skills, the three
// slots, the talents and the known skills, in that order (an empty pointer where the record has
// none). A skill record's values
// follow from its row and its level (every level change refreshes them) and talent records never
// change, so those count by identity; the weapon is the person's own record and can change, so
// all its values count.
enum StampAt : size_t {
    kOwnSect,  ///< -1 no player's sect; else whether its member list has the person
    kNandu,
    kZid,
    kIsPlayer,
    kIsPSide,
    kPinzhi,
    kFuyuan,
    kLevel,
    kDaode,
    kShengwang,
    kMainZhaoshi,
    kFirstStyle,  ///< first key of the move-style map, -1 when empty
    kBase,        ///< the 19 base values, in the order of DRen
    kBaseHPUP = kBase + 8,
    kBaseNeiliUP = kBase + 9,
    kDerived = kBase + 19,  ///< HP, Neili, HPUP, NeiliUP, then the other 18 derived integers
    kHP = kDerived,
    kNeili,
    kHPUP,
    kNeiliUP,
    kRates = kDerived + 22,  ///< the 17 rates, by their bits
    kWeapon = kRates + 17,   ///< its 15 values (zeros without a record)
    kFixed = kWeapon + 15,
};
using FixedStamp = std::array<int32_t, kFixed>;

void WriteFixed(const DRen& v, FixedStamp& out) {
    // each value stored in its place (a list of them would be built on the stack and copied)
    int32_t* o = out.data();
    auto put = [&o](int32_t x) { *o++ = x; };
    auto putBits = [&o](float f) { *o++ = std::bit_cast<int32_t>(f); };
    int inOwnSect = -1;  // the player's sect decides IsPSide while it exists
    if (const Sp<DMenpai>* mp = CunD::MenpaiDic.Find(ZEMenpai::Player); mp && *mp) {
        inOwnSect = FRen::InOwnSect((*mp)->RenZidList, v.Zid) ? 1 : 0;
    }
    put(inOwnSect);
    put(CunD::Nandu);
    put(v.Zid);
    put(static_cast<int>(v.IsPlayer));
    put(static_cast<int>(v.IsPSide));
    put(I(v.Pinzhi));
    put(v.Fuyuan);
    put(v.Level);
    put(v.Daode);
    put(v.Shengwang);
    put(I(v.MainZhaoshi));
    put(v.ZhaoshiDic.Empty() ? -1 : I(v.ZhaoshiDic.First().first));
    put(v.BaseXiQuan);
    put(v.BaseXiQuanUP);
    put(v.BaseXiJian);
    put(v.BaseXiJianUP);
    put(v.BaseXiDao);
    put(v.BaseXiDaoUP);
    put(v.BaseXiQi);
    put(v.BaseXiQiUP);
    put(v.BaseHPUP);
    put(v.BaseNeiliUP);
    put(v.BaseGong);
    put(v.BaseFang);
    put(v.BaseQing);
    put(v.BaseGongUP);
    put(v.BaseFangUP);
    put(v.BaseQingUP);
    put(v.BaseAnqi);
    put(v.BaseYiliao);
    put(v.BaseDushu);
    put(v.HP);
    put(v.Neili);
    put(v.HPUP);
    put(v.NeiliUP);
    put(v.Gong);
    put(v.Fang);
    put(v.Qing);
    put(v.GongUP);
    put(v.FangUP);
    put(v.QingUP);
    put(v.XiQuan);
    put(v.XiJian);
    put(v.XiDao);
    put(v.XiQi);
    put(v.XiQuanUP);
    put(v.XiJianUP);
    put(v.XiDaoUP);
    put(v.XiQiUP);
    put(v.Anqi);
    put(v.Yiliao);
    put(v.Dushu);
    put(v.Jiqi);
    putBits(v.Mianshang);
    putBits(v.Fudiyu);
    putBits(v.Neishangbi);
    putBits(v.Yuanhu);
    putBits(v.Ewaishang);
    putBits(v.Zhenshang);
    putBits(v.ShaMP);
    putBits(v.WushiFang);
    putBits(v.Xixue);
    putBits(v.HuiheHP);
    putBits(v.HuiheMP);
    putBits(v.Shanbi);
    putBits(v.Mingzhong);
    putBits(v.Baoji);
    putBits(v.Zhaojia);
    putBits(v.Fanji);
    putBits(v.Fanzhen);
    if (const DZhuangbei* w = v.Wuqi.get()) {
        put(w->Zid);
        put(w->Gong);
        put(w->Fang);
        put(w->Qing);
        put(w->Quan);
        put(w->Jian);
        put(w->Dao);
        put(w->Qi);
        put(w->Anqi);
        put(w->Yiliao);
        put(w->Dushu);
        putBits(w->QuanJC);
        putBits(w->JianJC);
        putBits(w->DaoJC);
        putBits(w->QiJC);
    } else {
        std::fill_n(o, 15, 0);
        o += 15;
    }
    assert(o == out.data() + out.size());
}

size_t VariableSize(const DRen& v) {
    return 1 + 2 * v.AllJinengList.size() + 1 + 2 * v.ZBWaigongList.size() + 6 + 1;
}
size_t HeldSize(const DRen& v) {
    return 1 + v.AllJinengList.size() + v.ZBWaigongList.size() + 3 + v.TianfuList.size();
}

/// Walks the variable part: `value(x)` for each value and `record(p)` for each record, in stamp
/// order; stops at the first false either returns.
template <typename Value, typename Record>
bool WalkVariable(const DRen& v, Value&& value, Record&& record) {
    auto skill = [&](const Sp<DJineng>& j) {
        return record(j) && value(j ? j->Zid : 0) && value(j ? j->Level : 0);
    };
    if (!record(v.Wuqi)) return false;
    if (!value(static_cast<int32_t>(v.ZBWaigongList.size()))) return false;
    for (const auto& j : v.ZBWaigongList)
        if (!skill(j)) return false;
    if (!skill(v.ZBNeigong) || !skill(v.ZBQinggong) || !skill(v.ZBZhaojiao)) return false;
    if (!value(static_cast<int32_t>(v.TianfuList.size()))) return false;
    for (const auto& t : v.TianfuList)
        if (!record(t)) return false;
    // the known skills last: a skill learnt goes on the end of the list, so a new stamp keeps
    // every record held before in its place
    if (!value(static_cast<int32_t>(v.AllJinengList.size()))) return false;
    for (const auto& j : v.AllJinengList)
        if (!skill(j)) return false;
    return true;
}

/// Whether v's equipment and derived values are what the best-skill equipping and FRen::ReErji
/// would leave now. True when v stands exactly as stamped, or differs only in its base health
/// and inner-force caps: those pass unchanged into the caps (nothing bounds them), and a person
/// outside the player's side is always at full health and inner force, so the caps, health and
/// inner force follow the difference here and the stamp with them.
bool BringUpToDate(DRen& v) {
    DRenDerivedStamp& st = v.DerivedStamp;
    if (st.Values.size() != kFixed + VariableSize(v) || st.Held.size() != HeldSize(v)) return false;
    FixedStamp now;
    WriteFixed(v, now);
    int32_t* s = st.Values.data();
    int32_t dHP = now[kBaseHPUP] - s[kBaseHPUP], dNeili = now[kBaseNeiliUP] - s[kBaseNeiliUP];
    now[kBaseHPUP] = s[kBaseHPUP];
    now[kBaseNeiliUP] = s[kBaseNeiliUP];
    if (std::memcmp(now.data(), s, sizeof now) != 0) return false;
    const int32_t* at = s + kFixed;
    size_t held = 0;
    bool same = WalkVariable(
        v, [&](int32_t x) { return *at++ == x; },
        [&](const auto& p) { return st.Held[held++].get() == p.get(); });
    if (!same) return false;
    if (dHP != 0 || dNeili != 0) {
        v.HPUP += dHP;
        v.NeiliUP += dNeili;
        v.HP = v.HPUP;
        v.Neili = v.NeiliUP;
        s[kBaseHPUP] = v.BaseHPUP;
        s[kBaseNeiliUP] = v.BaseNeiliUP;
        s[kHP] = v.HP;
        s[kNeili] = v.Neili;
        s[kHPUP] = v.HPUP;
        s[kNeiliUP] = v.NeiliUP;
    }
    return true;
}

/// Records v as it stands now; only a person outside the player's side is stamped (the side's
/// recomputation reorders its move styles, which a stamp does not follow).
void Stamp(DRen& v) {
    DRenDerivedStamp& st = v.DerivedStamp;
    if (v.IsPlayer || v.IsPSide) {
        st.Values.clear();
        st.Held.clear();
        return;
    }
    // room for a few more skills: a person learning again next month stamps without a new array
    constexpr size_t kMoreSkills = 8;
    const size_t values = kFixed + VariableSize(v), held = HeldSize(v);
    if (st.Values.capacity() < values) st.Values.reserve(values + 2 * kMoreSkills);
    if (st.Held.capacity() < held) st.Held.reserve(held + kMoreSkills);
    st.Values.resize(values);
    st.Held.resize(held);
    FixedStamp fixed;
    WriteFixed(v, fixed);
    std::copy(fixed.begin(), fixed.end(), st.Values.begin());
    int32_t* at = st.Values.data() + kFixed;
    size_t heldAt = 0;
    WalkVariable(
        v,
        [&](int32_t x) {
            *at++ = x;
            return true;
        },
        [&](const auto& p) {
            // a record already held in its place is not taken again
            auto& h = st.Held[heldAt++];
            if (h.get() != p.get()) h = p;
            return true;
        });
}

/// The basic outer skill of a weapon's kind; 0 for a kind without one.
int JichuWaigong(ZEJNType t) {
    switch (t) {
        case ZEJNType::Quan:
            return J::JichuQuanfa;
        case ZEJNType::Jian:
            return J::JichuJianfa;
        case ZEJNType::Dao:
            return J::JichuDaofa;
        case ZEJNType::Qi:
            return J::JichuGunfa;
        default:
            return 0;
    }
}

}  // namespace

void FRen::SortByPinzhi(std::vector<Sp<DJineng>>& l) {
    std::stable_sort(l.begin(), l.end(),
                     [](const Sp<DJineng>& a, const Sp<DJineng>& b) { return I(a->Pinzhi) > I(b->Pinzhi); });
}

int FRen::GetPinzhiIFromTime() {
    int t = CunD::JHTime;
    if (t <= 360) return 2;
    if (t <= 720) return 3;
    if (t <= 1080) return 4;
    if (t <= 1440) return 5;
    return 6;
}

int FRen::GetPinzhiIFromCount(int renPZ, int level) {
    if (renPZ >= I(ZEPinzhi::Orange)) return 6;
    int n = std::max(0, std::min(level / 2, 20));
    int band = n <= 4 ? 0 : n <= 8 ? 1 : n <= 12 ? 2 : n <= 16 ? 3 : 4;
    static const int low[] = {2, 3, 3, 4, 4};
    static const int yellow[] = {2, 3, 4, 4, 5};
    static const int purple[] = {2, 4, 4, 5, 5};
    if (renPZ == I(ZEPinzhi::Yellow)) return yellow[band];
    if (renPZ == I(ZEPinzhi::Purple)) return purple[band];
    return low[band];
}

int FRen::GetPZCountUP(int pz) {
    // by quality, White to Red
    static const int up[] = {3, 2, 2, 3, 4, 3, 3};
    return pz >= 0 && pz < static_cast<int>(std::size(up)) ? up[pz] : 1;
}

void FRen::ZBBestJineng(DRen& v) {
    // The first five outer skills of a stable sort by quality, highest first, and the first of
    // the best quality of each single slot, picked in one walk without copying the list.
    std::array<const Sp<DJineng>*, 5> outer{};
    size_t nOuter = 0;
    const Sp<DJineng>* nei = nullptr;
    const Sp<DJineng>* qing = nullptr;
    const Sp<DJineng>* zhao = nullptr;
    auto better = [](const Sp<DJineng>* best, const DJineng& j) {
        return !best || I(j.Pinzhi) > I((*best)->Pinzhi);
    };
    for (const auto& j : v.AllJinengList) {
        if (!j) continue;
        switch (j->Type) {
            case ZEJNType::Neigong:
                if (better(nei, *j)) nei = &j;
                continue;
            case ZEJNType::Qinggong:
                if (better(qing, *j)) qing = &j;
                continue;
            case ZEJNType::Zhaojia:
                if (better(zhao, *j)) zhao = &j;
                continue;
            case ZEJNType::Qishi:
                continue;  // momentum skills are known, never equipped
            default:
                break;
        }
        // after every kept skill of the same or a higher quality
        int q = I(j->Pinzhi);
        size_t at = nOuter;
        while (at > 0 && I((*outer[at - 1])->Pinzhi) < q) --at;
        if (at >= outer.size()) continue;
        nOuter = std::min(nOuter + 1, outer.size());
        for (size_t k = nOuter - 1; k > at; --k) outer[k] = outer[k - 1];
        outer[at] = &j;
    }
    if (nOuter > 0) {
        bool same = v.ZBWaigongList.size() == nOuter;
        for (size_t k = 0; same && k < nOuter; ++k) same = v.ZBWaigongList[k] == *outer[k];
        if (!same) {
            v.ZBWaigongList.resize(nOuter);
            for (size_t k = 0; k < nOuter; ++k) v.ZBWaigongList[k] = *outer[k];
        }
    }
    if (nei && v.ZBNeigong != *nei) v.ZBNeigong = *nei;
    if (qing && v.ZBQinggong != *qing) v.ZBQinggong = *qing;
    if (zhao && v.ZBZhaojiao != *zhao) v.ZBZhaojiao = *zhao;
}

namespace {
/// The ids a person knows: a bit per id for the ids of the skill table's range, a list for any
/// other. The learning pass asks it for every candidate, for every person, every month.
class KnownIds {
  public:
    void Clear() {
        bits_.reset();
        others_.clear();
    }
    void Add(int id) {
        if (id >= 0 && static_cast<size_t>(id) < bits_.size())
            bits_.set(static_cast<size_t>(id));
        else
            others_.push_back(id);
    }
    bool Has(int id) const {
        if (id >= 0 && static_cast<size_t>(id) < bits_.size()) return bits_.test(static_cast<size_t>(id));
        return ::Has(others_, id);
    }

  private:
    std::bitset<1024> bits_;
    std::vector<int> others_;
};
}  // namespace

void FRen::LearnPass(DRen& v, int f) {
    auto& zf = ZFun::GO();
    const SkillCache& cache = LinS::DD().PreJinengDic;  // asked for every candidate
    const int pz = RenPZ(v);
    const int knownAtStart = static_cast<int>(v.AllJinengList.size());
    // the id lists live on between passes: every person of the world goes through here each month
    thread_local KnownIds known;
    thread_local std::vector<int> cand, chosen;
    known.Clear();
    cand.clear();
    chosen.clear();
    // One walk over what is known: the ids (5), the counts by quality (8) and the kinds present
    // (12, kept up to date as skills are learnt in 11).
    std::array<int, 8> count{};
    int qishiCount = 0;
    bool hasNei = false, hasQing = false, hasOuter = false;
    auto noteKind = [&](ZEJNType t) {
        hasNei |= t == ZEJNType::Neigong;
        hasQing |= t == ZEJNType::Qinggong;
        hasOuter |= IsOuterKind(t);
    };
    for (const auto& j : v.AllJinengList) {
        if (!j) continue;
        known.Add(j->Zid);
        noteKind(j->Type);
        if (j->Type == ZEJNType::Qishi)
            ++qishiCount;
        else if (I(j->Pinzhi) >= 0 && I(j->Pinzhi) < 8)
            ++count[static_cast<size_t>(I(j->Pinzhi))];
    }
    // 5. candidates
    auto offer = [&](int id) {
        if (!known.Has(id)) cand.push_back(id);
    };
    if (v.Pinzhi == ZEPinzhi::Orange) offer(J::JieliHuajin);
    if (v.Pinzhi == ZEPinzhi::Red) offer(J::TianrenHuashengGong);
    for (int id : v.SQLJinengZidList) offer(id);
    if (v.Menpai != ZEMenpai::None) {
        if (const Sp<DMenpai>* mp = CunD::MenpaiDic.Find(v.Menpai); mp && *mp) {
            for (const auto& j : (*mp)->JinengList) {
                if (!j) continue;
                int q = I(j->Pinzhi);
                if (q == I(ZEPinzhi::Red) && !(pz >= I(ZEPinzhi::Orange) || v.IsZhangmen)) continue;
                if (q == I(ZEPinzhi::Orange) && pz <= I(ZEPinzhi::Yellow) && !v.IsZhangmen) continue;
                if (q == I(ZEPinzhi::Purple) && pz <= I(ZEPinzhi::Cyan) && !v.IsZhangmen) continue;
                offer(j->Zid);
            }
        }
    }
    {
        // the momentum list in random order: the draws of ZFun::RandomSortList, without its list
        const std::vector<int>& list = QishiCandidates(pz);
        std::array<int, 16> order{};
        size_t n = 0;
        for (int id : list) {
            size_t at = static_cast<size_t>(engine::Random::Closed(0, static_cast<int>(n)));
            for (size_t k = n; k > at; --k) order[k] = order[k - 1];  // a few ints: no memmove call
            order[at] = id;
            ++n;
        }
        for (size_t i = 0; i < n; ++i)
            if (!known.Has(order[i])) {
                cand.push_back(order[i]);
                break;
            }
    }
    // 6. quality cap by chapter and grade
    int cap = zf.GetZhangPZI();
    if (pz <= I(ZEPinzhi::Green))
        cap -= 1;
    else if (pz >= I(ZEPinzhi::Purple) && pz <= I(ZEPinzhi::Orange))
        cap += 1;
    else if (pz == I(ZEPinzhi::Red))
        cap += 2;
    cap = std::clamp(cap, 0, 6);
    if (v.IsZhangmen || v.Pinzhi == ZEPinzhi::Red) cap = 6;
    // 7. momentum limit by chapter
    int chapter = zf.GetZhangI();
    int qishiLimit = chapter <= 1 ? 2 : chapter <= 3 ? 3 : 4;
    // 9. filter, last to first; the kept ones close up in their order
    size_t keptFrom = cand.size();
    for (size_t i = cand.size(); i-- > 0;) {
        int id = cand[i];
        bool keep = true;
        if (const DJineng* c = Cached(cache, id)) {  // one not cached is left in place; never learnt below
            if (c->Type == ZEJNType::Qishi) {
                keep = qishiCount < qishiLimit;
            } else {
                int q = I(c->Pinzhi);
                keep = q <= cap && q >= 0 && q < 8 && count[static_cast<size_t>(q)] <= GetPZCountUP(q);
                if (keep) ++count[static_cast<size_t>(q)];
            }
        }
        if (keep) cand[--keptFrom] = id;
    }
    cand.erase(cand.begin(), cand.begin() + static_cast<long>(keptFrom));
    // 10. draws
    for (int n = f - knownAtStart; n > 0 && !cand.empty(); --n) {
        int at = engine::Random::Range(0, static_cast<int>(cand.size()));
        int id = cand[static_cast<size_t>(at)];
        chosen.push_back(id);
        cand.erase(std::find(cand.begin(), cand.end(), id));
    }
    // 11. learn
    int lv = 1;
    for (int id : chosen) {
        if (known.Has(id)) continue;
        const DJineng* c = Cached(cache, id);
        if (!c) continue;
        int l = zf.JSJnLevelFromPZAndLevel(v.Level, c->Pinzhi);
        if (auto jn = zf.SCJieng(id, l)) {
            v.AllJinengList.push_back(jn);
            known.Add(id);
            noteKind(jn->Type);
            lv = l;
        }
    }
    // 12. basic skills, decided on what is known now
    bool hasJishi = known.Has(J::Jishi);
    auto addBasic = [&](int id) {
        if (auto jn = zf.SCJieng(id, lv)) v.AllJinengList.push_back(jn);
    };
    if (!hasNei) addBasic(J::YangqiJue);
    if (!hasQing) addBasic(J::JichuQinggong);
    if (!hasJishi) addBasic(J::Jishi);
    if (!hasOuter) {
        if (int starter = JichuWaigong(WaigongLine(v))) addBasic(starter);
    }
    // 13. A person taught nothing whose record still matches what the last pass left keeps its
    // equipment and derived values: equipping and recomputing them again would change nothing.
    if (ReuseUnchangedDerived && static_cast<int>(v.AllJinengList.size()) == knownAtStart &&
        BringUpToDate(v)) {
        ++KeptDerivedCount;
        return;
    }
    ZBBestJineng(v);
    ReErji(v, false);
    Stamp(v);
}

void FRen::PrefetchRecord(const DRen& v) {
    const char* at = reinterpret_cast<const char*>(&v);
    for (size_t off = 0; off < sizeof(DRen); off += 64) __builtin_prefetch(at + off);
}

void FRen::PrefetchLists(const DRen& v) {
    // the known skills' and the talents' pointers, the weapon and the stamp's arrays, whole, and
    // the move styles (the first is the main one)
    auto whole = [](const auto& list) {
        const char* at = reinterpret_cast<const char*>(list.data());
        size_t bytes = list.size() * sizeof(list[0]);
        for (size_t off = 0; off < bytes; off += 64) __builtin_prefetch(at + off);
    };
    whole(v.AllJinengList);
    whole(v.TianfuList);
    if (const DZhuangbei* w = v.Wuqi.get()) {
        const char* at = reinterpret_cast<const char*>(w);
        for (size_t off = 0; off < sizeof(DZhuangbei); off += 64) __builtin_prefetch(at + off);
    }
    if (const void* styles = v.ZhaoshiDic.SlotMemory()) __builtin_prefetch(styles);
    whole(v.DerivedStamp.Values);
    whole(v.DerivedStamp.Held);
}

void FRen::PrefetchSkills(const DRen& v) {
    // each skill's head (id, kind, quality, level) and its flat gains, which a recomputation
    // adds up
    for (const auto& j : v.AllJinengList)
        if (const DJineng* p = j.get()) {
            __builtin_prefetch(p);
            __builtin_prefetch(&p->Level);
            __builtin_prefetch(&p->HPUP);
            __builtin_prefetch(&p->Dushu);
        }
    // the rates of the equipped single slots, and the talents, whose gains all count
    if (const DJineng* n = v.ZBNeigong.get()) {
        __builtin_prefetch(&n->NFantan);
        __builtin_prefetch(&n->NDao);
    }
    if (const DJineng* q = v.ZBQinggong.get()) __builtin_prefetch(&q->QShanbi);
    if (const DJineng* z = v.ZBZhaojiao.get()) __builtin_prefetch(&z->ZZhaojia);
    for (const auto& t : v.TianfuList)
        if (const DTianfu* p = t.get()) {
            const char* at = reinterpret_cast<const char*>(p);
            for (size_t off = 0; off < sizeof(DTianfu); off += 64) __builtin_prefetch(at + off);
        }
}

DRen& FRen::NPCLearnJineng(DRen& v) {
    if (v.IsPlayer) return v;
    if (v.Menpai == ZEMenpai::Player) {
        // the player's disciples learn from the player, not here: only their levels follow
        for (auto& j : v.AllJinengList) {
            if (!j) continue;
            j->Level = ZFun::GO().JSJnLevelFromPZAndLevel(v.Level, j->Pinzhi);
            FJineng::GO().RefreshDJineng(*j);
        }
        return v;
    }
    v.Level = LevelFromExp(v.Exp);
    int f = std::min(v.Level / 2, 20);
    if (static_cast<int>(v.AllJinengList.size()) >= f) return v;
    LearnPass(v, f);
    return v;
}

DRen& FRen::JCRenJineng(DRen& v) {
    std::vector<int> seen;
    for (int i = static_cast<int>(v.AllJinengList.size()) - 1; i >= 0; --i) {
        const auto& j = v.AllJinengList[static_cast<size_t>(i)];
        int id = j ? j->Zid : 0;
        if (Has(seen, id)) {
            v.AllJinengList.erase(v.AllJinengList.begin() + i);
        } else {
            seen.push_back(id);
        }
    }
    if (v.IsPlayer) return v;
    ZBBestJineng(v);
    ReErji(v, false);
    return v;
}

DRen& FRen::NPCSetSkill(DRen& v) {
    if (!v.JNLuxianList.empty()) {
        v.AllJinengList.clear();
        v.Level = LevelFromExp(v.Exp);
        size_t n = std::min(v.JNLuxianList.size(), static_cast<size_t>(v.Level));
        v.AllJinengList.assign(v.JNLuxianList.begin(), v.JNLuxianList.begin() + static_cast<long>(n));
    }
    if (v.AllJinengList.empty()) return v;
    std::vector<Sp<DJineng>> outer, nei, qing, zhao;
    for (const auto& j : v.AllJinengList) {
        if (!j) continue;
        if (IsOuterKind(j->Type))
            outer.push_back(j);
        else if (j->Type == ZEJNType::Neigong)
            nei.push_back(j);
        else if (j->Type == ZEJNType::Qinggong)
            qing.push_back(j);
        else if (j->Type == ZEJNType::Zhaojia)
            zhao.push_back(j);
    }
    for (auto* g : {&outer, &nei, &qing, &zhao}) SortByPinzhi(*g);
    if (!nei.empty()) v.ZBNeigong = nei.front();
    if (!zhao.empty()) v.ZBZhaojiao = zhao.front();
    if (!qing.empty()) v.ZBQinggong = qing.front();
    v.ZBWaigongList.assign(outer.begin(), outer.begin() + std::min<size_t>(outer.size(), 5));
    return v;
}

DRen& FRen::ZBWaigong(DRen& v, int zid) {
    for (const auto& j : v.ZBWaigongList)
        if (j && j->Zid == zid) return v;
    for (const auto& j : v.AllJinengList)
        if (j && j->Zid == zid) {
            v.ZBWaigongList.push_back(j);
            break;
        }
    return v;
}

DRen& FRen::ZBWaigong(DRen& v, const std::vector<int>& zidL) {
    v.ZBWaigongList.clear();
    for (int id : zidL)
        for (const auto& j : v.AllJinengList)
            if (j && j->Zid == id) {
                v.ZBWaigongList.push_back(j);  // the first known skill of that id
                break;
            }
    return v;
}

namespace {
DRen& EquipSlot(DRen& v, int zid, ZEJNType type, Sp<DJineng> DRen::*slot) {
    for (const auto& j : v.AllJinengList)
        if (j && j->Zid == zid && j->Type == type) {
            v.*slot = j;
            break;
        }
    return v;
}
}  // namespace

DRen& FRen::ZBNeigong(DRen& v, int zid) { return EquipSlot(v, zid, ZEJNType::Neigong, &DRen::ZBNeigong); }
DRen& FRen::ZBQinggong(DRen& v, int zid) { return EquipSlot(v, zid, ZEJNType::Qinggong, &DRen::ZBQinggong); }
DRen& FRen::ZBZhaojia(DRen& v, int zid) { return EquipSlot(v, zid, ZEJNType::Zhaojia, &DRen::ZBZhaojiao); }
