// NPC skill learning and equipping: the monthly learning pass, duplicate removal, the skill
// route, and equipping by id or by quality.
#include <algorithm>
#include <array>
#include <cmath>

#include "data/CunD.h"
#include "data/FJineng.h"
#include "data/Ids.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Random.h"
#include "persons/FRen.h"

namespace {
namespace J = JinengId;

bool Has(const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); }

int LevelFromExp(int exp) {
    // a negative experience counts as none: its square root is no number, let alone a level
    return std::clamp(static_cast<int>(std::floor(std::sqrt(static_cast<double>(std::max(exp, 0)) / 100.0))),
                      1, 50);
}

/// A person of no grade (None) learns as the lowest grade.
int RenPZ(const DRen& v) { return v.Pinzhi == ZEPinzhi::None ? I(ZEPinzhi::White) : I(v.Pinzhi); }

void SortByPinzhi(std::vector<Sp<DJineng>>& l) {
    std::stable_sort(l.begin(), l.end(),
                     [](const Sp<DJineng>& a, const Sp<DJineng>& b) { return I(a->Pinzhi) > I(b->Pinzhi); });
}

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

const DJineng* Cached(int id) {
    const Sp<DJineng>* j = LinS::DD().PreJinengDic.Find(id);
    return j && *j ? j->get() : nullptr;
}

bool IsOuterKind(ZEJNType t) {
    return t == ZEJNType::Quan || t == ZEJNType::Jian || t == ZEJNType::Dao || t == ZEJNType::Qi;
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
    std::vector<Sp<DJineng>> outer, nei, qing, zhao;
    for (const auto& j : v.AllJinengList) {
        if (!j) continue;
        switch (j->Type) {
            case ZEJNType::Neigong:
                nei.push_back(j);
                break;
            case ZEJNType::Qinggong:
                qing.push_back(j);
                break;
            case ZEJNType::Zhaojia:
                zhao.push_back(j);
                break;
            case ZEJNType::Qishi:
                break;  // momentum skills are known, never equipped
            default:
                outer.push_back(j);
                break;
        }
    }
    for (auto* g : {&outer, &nei, &qing, &zhao}) SortByPinzhi(*g);
    if (!outer.empty())
        v.ZBWaigongList.assign(outer.begin(), outer.begin() + std::min<size_t>(outer.size(), 5));
    if (!nei.empty()) v.ZBNeigong = nei.front();
    if (!qing.empty()) v.ZBQinggong = qing.front();
    if (!zhao.empty()) v.ZBZhaojiao = zhao.front();
}

void FRen::LearnPass(DRen& v, int f) {
    auto& zf = ZFun::GO();
    const int pz = RenPZ(v);
    const int knownAtStart = static_cast<int>(v.AllJinengList.size());
    // 5. candidates
    std::vector<int> known;
    for (const auto& j : v.AllJinengList)
        if (j) known.push_back(j->Zid);
    std::vector<int> cand;
    auto offer = [&](int id) {
        if (!Has(known, id)) cand.push_back(id);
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
    for (int id : zf.RandomSortList(QishiCandidates(pz)))
        if (!Has(known, id)) {
            cand.push_back(id);
            break;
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
    // 8. counts of what is known
    std::array<int, 8> count{};
    int qishiCount = 0;
    for (const auto& j : v.AllJinengList) {
        if (!j) continue;
        if (j->Type == ZEJNType::Qishi)
            ++qishiCount;
        else if (I(j->Pinzhi) >= 0 && I(j->Pinzhi) < 8)
            ++count[static_cast<size_t>(I(j->Pinzhi))];
    }
    // 9. filter, last to first
    for (int i = static_cast<int>(cand.size()) - 1; i >= 0; --i) {
        const DJineng* c = Cached(cand[static_cast<size_t>(i)]);
        if (!c) continue;  // left in place; never learnt below
        bool keep;
        if (c->Type == ZEJNType::Qishi) {
            keep = qishiCount < qishiLimit;
        } else {
            int q = I(c->Pinzhi);
            keep = q <= cap && q >= 0 && q < 8 && count[static_cast<size_t>(q)] <= GetPZCountUP(q);
            if (keep) ++count[static_cast<size_t>(q)];
        }
        if (!keep) cand.erase(cand.begin() + i);
    }
    // 10. draws
    std::vector<int> chosen;
    for (int n = f - knownAtStart; n > 0 && !cand.empty(); --n) {
        int at = engine::Random::Range(0, static_cast<int>(cand.size()));
        int id = cand[static_cast<size_t>(at)];
        chosen.push_back(id);
        cand.erase(std::find(cand.begin(), cand.end(), id));
    }
    // 11. learn
    int lv = 1;
    for (int id : chosen) {
        if (Has(known, id)) continue;
        const DJineng* c = Cached(id);
        if (!c) continue;
        int l = zf.JSJnLevelFromPZAndLevel(v.Level, c->Pinzhi);
        if (auto jn = zf.SCJieng(id, l)) {
            v.AllJinengList.push_back(jn);
            known.push_back(id);
            lv = l;
        }
    }
    // 12. basic skills, decided on what is known now
    bool hasNei = false, hasQing = false, hasOuter = false;
    for (const auto& j : v.AllJinengList) {
        if (!j) continue;
        hasNei |= j->Type == ZEJNType::Neigong;
        hasQing |= j->Type == ZEJNType::Qinggong;
        hasOuter |= IsOuterKind(j->Type);
    }
    bool hasJishi = Has(known, J::Jishi);
    auto addBasic = [&](int id) {
        if (auto jn = zf.SCJieng(id, lv)) v.AllJinengList.push_back(jn);
    };
    if (!hasNei) addBasic(J::YangqiJue);
    if (!hasQing) addBasic(J::JichuQinggong);
    if (!hasJishi) addBasic(J::Jishi);
    if (!hasOuter) {
        int starter = 0;
        if (v.Wuqi && v.Wuqi->Zid > 0) {
            starter = JichuWaigong(zf.GetJNTypeFromWuqi(v.Wuqi->Type));
        } else {
            // ties go to the earlier line: blade, sword, fist, odd weapon
            starter = J::JichuDaofa;
            int best = v.BaseXiDao;
            if (v.BaseXiJian > best) best = v.BaseXiJian, starter = J::JichuJianfa;
            if (v.BaseXiQuan > best) best = v.BaseXiQuan, starter = J::JichuQuanfa;
            if (v.BaseXiQi > best) best = v.BaseXiQi, starter = J::JichuGunfa;
        }
        if (starter) addBasic(starter);
    }
    // 13.
    ZBBestJineng(v);
    ReErji(v, false);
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
