/*
 * Moves the world on without the player: monthly growth of sects and persons, a social role for a
 * sect's person, and raids between sects. MeiyueUp runs MeiyueGrow, which clears strays, then
 * works through each sect, then each person, and saves if that last stage was reached. Officers
 * weigh on most of it: JSXishuFromRen turns an officer's level and quality into a factor for the
 * sect's income and training. The state is shared through CunD, and the raids read the relations
 * and posts that the monthly run writes.
 */
#include "world/AiManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "persons/FRen.h"
#include "world/Services.h"

void AiManager::Awake() {
    SMF = ISceneMangerFun::Find();
    if (SMF) SMF->AiManager = engine::Ref<AiManager>(this);
}

// Level 40 with quality 3 gives 0.72 + 0.45 = 1.17. The bounds keep a beginner at 0.2 and the
// strongest at 1.8.
float AiManager::JSXishuFromRen(int level, int pinzhi) {
    return std::clamp(0.018f * static_cast<float>(level) + 0.15f * static_cast<float>(pinzhi), 0.2f, 1.8f);
}

// Half of exp, plus a quarter of it per quality step: 1000 gives 500 at quality 0 and 1000 at
// quality 2. A negative exp gives 0, so nobody loses experience here.
int AiManager::JSExpFromPinzhi(int exp, int pinzhi) {
    float e = static_cast<float>(exp);
    return static_cast<int>(std::max(0.5f * e + 0.5f * e * 0.5f * static_cast<float>(pinzhi), 0.0f));
}

namespace {
/// Whether a person is still held by the world beyond its sect mark: in the party or the followed
/// list, listed by a sect (by id or as a member record), or posted to an outpost. Such a person
/// is never removed as a stray.
bool StillBelongs(int id) {
    auto has = [id](const std::vector<int>& l) { return std::find(l.begin(), l.end(), id) != l.end(); };
    if (has(CunD::PDuiyouZidList) || has(CunD::GuanzhuL)) return true;
    for (const auto& [k, mp] : CunD::MenpaiDic) {
        // An empty sect entry is passed over, as are empty member and outpost records below.
        if (!mp) continue;
        if (has(mp->RenZidList)) return true;
        for (const auto& r : mp->RenList)
            if (r && r->Zid == id) return true;
    }
    for (const auto& [k, qy] : CunD::QYDic)
        if (qy && (qy->TaishouZid == id || std::find(qy->ChengyuanList.begin(), qy->ChengyuanList.end(),
                                                     id) != qy->ChengyuanList.end()))
            return true;
    return false;
}
/// The members by level, highest first, those of one level in their order (an empty slot of a
/// damaged save last). The levels are read once, in one pass over the records, and the list is
/// only rebuilt when its order changes: sorting the records themselves waited on every one of
/// them again and again.
void SortByLevel(std::vector<Sp<DRen>>& list) {
    // These buffers keep their memory between calls, so each use begins by clearing them.
    thread_local std::vector<std::pair<int, uint32_t>> keys;  // level, place
    thread_local std::vector<Sp<DRen>> sorted;
    keys.clear();
    for (size_t i = 0; i < list.size(); ++i)
        keys.emplace_back(list[i] ? list[i]->Level : -1, static_cast<uint32_t>(i));
    // Equal levels are decided by place, which keeps their order although std::sort alone does not
    // promise it: levels 5, 9, 5 come out as places 1, 0, 2.
    auto before = [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    };
    if (std::is_sorted(keys.begin(), keys.end(), before)) return;
    std::sort(keys.begin(), keys.end(), before);
    sorted.clear();
    // The records are moved out and back, so list holds empty slots until the second loop is done.
    for (const auto& k : keys) sorted.push_back(std::move(list[k.second]));
    for (size_t i = 0; i < list.size(); ++i) list[i] = std::move(sorted[i]);
    sorted.clear();
}
}  // namespace

// Saves only when the persons grew too; in a world of fewer than two persons the changes to the
// sects stay unsaved by this call.
void AiManager::MeiyueUp() {
    if (MeiyueGrow()) CunD::Save();
}

bool AiManager::MeiyueGrow() {
    ZFun& z = ZFun::GO();
    // The factor of an officer. A vacant post (-1) or a person the world does not hold counts as
    // 0.3.
    auto coef = [&](int officer) {
        const Sp<DRen>* r = officer >= 1 ? CunD::RenDic.Find(officer) : nullptr;
        return r && *r ? JSXishuFromRen((*r)->Level, I((*r)->Pinzhi)) : 0.3f;
    };

    // 1. stray members of the player's sect
    const Sp<DMenpai>* own = CunD::MenpaiDic.Find(ZEMenpai::Player);
    if (own && !*own) own = nullptr;  // an empty entry of a damaged save: no own sect
    // nothing below changes the own sect's member list, which is asked for every person
    std::optional<FRen::OwnSectIndex> ownIndex;
    if (own) ownIndex.emplace((*own)->RenZidList);
    // Strays are collected first and removed after the walk, because removing from RenDic while
    // walking it would upset the walk. Without an own sect, StillBelongs alone decides.
    std::vector<int> strays;
    for (const auto& [id, ren] : CunD::RenDic) {
        if (id == 0 || !ren || ren->Menpai != ZEMenpai::Player) continue;
        if (own && FRen::InOwnSect((*own)->RenZidList, id)) continue;
        if (StillBelongs(id)) {
            engine::Log::Warn("AiManager: person {} is marked as of the player's sect but not listed; kept",
                              id);
            continue;
        }
        strays.push_back(id);
    }
    for (auto it = strays.rbegin(); it != strays.rend(); ++it) CunD::RenDic.Remove(*it);

    // 2. the sects
    for (auto& [key, mpp] : CunD::MenpaiDic) {
        if (!mpp) continue;
        DMenpai& mp = *mpp;
        bool isOwn = key == ZEMenpai::Player;
        // Other sects fill their six posts anew each month, strongest member first, skipping the
        // head and the player. With three eligible members the first three posts are filled and
        // the rest stay -1. The player's sect keeps the officers it has.
        if (!isOwn) {
            mp.ZuoHufa = mp.Youhufa = mp.ZhifaZL = mp.ChuangongZL = mp.WaishiZL = mp.GongdeZL = -1;
            SortByLevel(mp.RenList);
            int* posts[6] = {&mp.ZuoHufa,     &mp.Youhufa,  &mp.ZhifaZL,
                             &mp.ChuangongZL, &mp.WaishiZL, &mp.GongdeZL};
            int next = 0;
            for (const auto& r : mp.RenList) {
                if (next >= 6) break;
                if (!r || r->IsPlayer || r->Zid == 0 || r->Zid == mp.Zhangmen) continue;
                *posts[next++] = r->Zid;
            }
        }
        // With this post vacant (0.3) another sect gains 300 and the player's own 150. Level
        // follows at once because the training below uses it.
        mp.Exp += static_cast<int>(static_cast<float>(isOwn ? 500 : 1000) * coef(mp.GongdeZL));
        mp.Level = z.GetLevelFromExp(mp.Exp);
        mp.Shengwang += static_cast<int>(static_cast<float>(isOwn ? 4 : 7) * coef(mp.ZhifaZL));
        mp.Shengwang = std::min(mp.Shengwang, 400);
        // The monthly yield grows from 200 at no standing to 500 at the full 400, times the
        // officer's factor: a standing of 200 with a vacant post gives 350 * 0.3 = 105. Each of
        // the three stocks stops at 9999.
        int amount = static_cast<int>(coef(mp.WaishiZL) *
                                      static_cast<float>(static_cast<int>(
                                          static_cast<float>(mp.Shengwang) / 400.0f * 300.0f + 200.0f)));
        mp.Tiekuang = std::min(mp.Tiekuang + amount, 9999);
        mp.Shiwu = std::min(mp.Shiwu + amount, 9999);
        mp.Mucai = std::min(mp.Mucai + amount, 9999);

        const Sp<DRen>* head = CunD::RenDic.Find(mp.Zhangmen);
        if (head && *head) {
            // The chance is level plus eight times quality, in 800: level 60 with quality 5 gives
            // 100, or one in eight. On success the five facilities rise together, each up to 10.
            int roll = engine::Random::Closed(0, 799);
            if (roll < static_cast<int>((*head)->Level + 8 * I((*head)->Pinzhi))) {
                for (int* f : {&mp.Cangjing, &mp.Lianwu, &mp.Biguan, &mp.Lianqi, &mp.Liandan})
                    *f = std::min(*f + 1, 10);
            }
        } else {
            // without a head there is nobody to order the works: the facilities stay as they are
            engine::Log::Warn("AiManager: sect {} has no head {} in the world; no facility roll", I(key),
                              mp.Zhangmen);
        }

        // Taken once for the rest of this sect's turn, which changes members but never their
        // number.
        int members = static_cast<int>(mp.RenList.size());
        if (mp.Shiwu >= 2000 && members >= 5) {
            mp.Shiwu -= 1000;
            int base = std::max(std::min((mp.Biguan + mp.Lianwu + mp.Cangjing) * 12 + 500, 1500), 100);
            // Training strength comes from the officer and the sect's level, less the share by
            // which the remaining stock falls short of 200 per member. Ten members with 1500 left
            // lack a quarter: a vacant post at sect level 40 gives 0.8 - 0.25 = 0.55, then 0.6 *
            // 0.55 = 0.33 of base.
            float x = coef(mp.ChuangongZL) + static_cast<float>(mp.Level) / 80.0f;
            float need = 200.0f * static_cast<float>(members);
            if (static_cast<float>(mp.Shiwu) < need) x -= 1.0f - static_cast<float>(mp.Shiwu) / need;
            float factor = std::clamp(0.6f * x, 0.0f, 1.5f);
            int gain = static_cast<int>(factor * static_cast<float>(base));
            for (auto& r : mp.RenList)
                if (r) r->Exp += gain;
        }
        // Spends what lies above 2000 in steps of 500, two at most, and draws one member per step.
        // A stock of 2400 buys nothing, 2500 one draw, 3600 two draws and leaves 2600. The stock
        // is changed through the reference.
        auto picks = [&](int& stock) {
            int k = (stock - 2000) / 500;
            if (stock - 2000 >= 1500) k = 2;
            if (k < 1) return std::vector<int>{};
            stock -= 500 * k;
            return z.GetListSuijiID(members, k);
        };
        if (mp.Tiekuang >= 2001 && members >= 5)
            for (int at : picks(mp.Tiekuang)) {
                // The drawn numbers are places in RenList, so they are checked against its size
                // and for empty slots before use.
                if (at < 0 || at >= members || !mp.RenList[static_cast<size_t>(at)]) continue;
                DRen& r = *mp.RenList[static_cast<size_t>(at)];
                int roll = engine::Random::Closed(0, 99);
                // Ten percent per facility level, certain at 10. Quality rises one step and stops
                // at 6; the stock is spent even when the weapon does not improve.
                if (roll < 10 * mp.Lianqi && r.Wuqi && r.Wuqi->Zid >= 1 && I(r.Wuqi->Pinzhi) <= 5)
                    r.Wuqi->Pinzhi = static_cast<ZEPinzhi>(std::min(I(r.Wuqi->Pinzhi) + 1, 6));
            }
        if (mp.Mucai >= 2001 && members >= 5)
            for (int at : picks(mp.Mucai)) {
                if (at < 0 || at >= members || !mp.RenList[static_cast<size_t>(at)]) continue;
                DRen& r = *mp.RenList[static_cast<size_t>(at)];
                // Both base values rise by twice the facility level: 10 at level 5.
                int add = std::min(2 * mp.Liandan, 30);
                r.BaseHPUP += add;
                r.BaseNeiliUP += add;
            }
        if (isOwn) {
            int yue = z.GetTimeYue();
            // The yearly point goes to each member in a run that falls in month 1 or in the first
            // nine days of month 2.
            bool newYear = yue == 1 || (yue == 2 && z.GetTimeRi() <= 9);
            for (int i = members - 1; i >= 0; --i) {
                Sp<DRen> r = mp.RenList[static_cast<size_t>(i)];
                if (!r) continue;
                FRen::GO().JCRenJineng(*r);
                if (newYear) r->Gonglao += 1;
            }
        }
        if (!isOwn && own) {
            int d = std::abs((*own)->Shane - mp.Shane);
            // Relations drift by how far apart the two sects' Shane values are: a gap of 15 adds
            // 15 a month, a gap of 40 takes 15, from 60 on 25. AiMenpaiLueduo picks the player's
            // raiders by this value.
            int change = d < 10 ? 20 : d < 20 ? 15 : d < 30 ? 3 : d < 50 ? -15 : d < 60 ? -20 : -25;
            mp.Guanxi = std::clamp(mp.Guanxi + change, -300, 300);
        }
    }

    // 3. a world of the player alone does not grow
    if (CunD::RenDic.Count() < 2) return false;

    // 4. the persons
    const Sp<DRen>* pp = CunD::Player();
    int g = 0;
    if (pp && *pp) {
        // A fifth of what the player gained since the last run is the basis for the others: 5000
        // gained gives 1000. PlayerExpUp then moves up, so the same gain is not counted twice.
        g = static_cast<int>(0.2f * static_cast<float>((*pp)->Exp - CunD::PlayerExpUp));
        CunD::PlayerExpUp = (*pp)->Exp;
    }
    // The record three persons ahead, the lists of the one two ahead and the skills of the next
    // are asked for while this one is worked on (each step's place is known once the step before
    // is in); nothing here adds or removes persons, so the walk's order can be taken first.
    thread_local std::vector<DRen*> order;
    // The pointers are borrowed from RenDic and hold for this walk only, hence the clearing at
    // each run.
    order.clear();
    for (auto& [id, r] : CunD::RenDic) order.push_back(r.get());
    for (size_t i = 0; i < order.size(); ++i) {
        if (i + 3 < order.size() && order[i + 3]) FRen::PrefetchRecord(*order[i + 3]);
        if (i + 2 < order.size() && order[i + 2]) FRen::PrefetchLists(*order[i + 2]);
        if (i + 1 < order.size() && order[i + 1]) FRen::PrefetchSkills(*order[i + 1]);
        DRen* r = order[i];
        if (!r) continue;
        if (r->Menpai == ZEMenpai::None) {
            r->BaseHPUP += 5;
            r->BaseNeiliUP += 5;
        }
        r->Exp += JSExpFromPinzhi(g, I(r->Pinzhi));
        // Growth that does not depend on the player: quality 3 brings 400 + 600 = 1000 a month.
        r->Exp += 400 + 200 * I(r->Pinzhi);
        // New skills are learned only when the experience now stands for a higher level than the
        // one recorded; Level itself is not written here.
        if (z.GetLevelFromExp(r->Exp) > r->Level) FRen::GO().NPCLearnJineng(*r);
    }
    LinS::DD().IsQiangReUIMenpai = true;
    return true;
}

// In 70 of 100 cases the sect decides the role, for men and women alike. Otherwise a woman is
// Meinv and a man gets one of eight roles at random.
int AiManager::JSMenpaiShenfen(int menpai, bool isMan) {
    int roll = engine::Random::Closed(0, 99);
    if (roll >= 30) {
        // Indexed by the sect's number, so the order of entries must follow ZEMenpai. A number
        // outside 0 to 15 gives Baixing.
        static const ZEShenfen bySect[16] = {
            ZEShenfen::Fodao,  ZEShenfen::Xiake, ZEShenfen::Meinv,   ZEShenfen::Xiake,
            ZEShenfen::Xiake,  ZEShenfen::Qigai, ZEShenfen::Biaoshi, ZEShenfen::Jiefei,
            ZEShenfen::Guanfu, ZEShenfen::Cike,  ZEShenfen::Eren,    ZEShenfen::Eren,
            ZEShenfen::Cike,   ZEShenfen::Eren,  ZEShenfen::Meinv,   ZEShenfen::Jiefei};
        return menpai >= 0 && menpai < 16 ? I(bySect[menpai]) : I(ZEShenfen::Baixing);
    }
    if (!isMan) return I(ZEShenfen::Meinv);
    static const ZEShenfen men[8] = {ZEShenfen::Xiake,  ZEShenfen::Eren,   ZEShenfen::Guanfu,
                                     ZEShenfen::Cike,   ZEShenfen::Yinzei, ZEShenfen::Biaoshi,
                                     ZEShenfen::Jiefei, ZEShenfen::Guaike};
    return I(men[engine::Random::Closed(0, 7)]);
}

void AiManager::AiMenpaiLueduo() {
    ZFun& z = ZFun::GO();
    LinS& dd = LinS::DD();
    ZEMenpai gong = ZEMenpai::None, shou = ZEMenpai::None;
    bool onPlayer = false;
    // One time in ten a raid on the player's sect is tried first. If no sect's relations are bad
    // enough, the raid goes on between sects chosen below.
    if (engine::Random::Closed(0, 99) <= 9 && CunD::MenpaiDic.ContainsKey(ZEMenpai::Player)) {
        int c = engine::Random::Closed(0, 99);
        // The relation limit is rolled: 30 in 100 for below 150, 20 for below 0, 50 for below
        // -100. A sect at 100 is a candidate only in the first case.
        int limit = c < 30 ? 150 : c < 50 ? 0 : -100;
        std::vector<ZEMenpai> cand;
        for (const auto& [k, mp] : CunD::MenpaiDic)
            if (k != ZEMenpai::Player && mp && mp->Guanxi < limit) cand.push_back(k);
        if (!cand.empty()) {
            gong = *engine::Random::Pick(cand);
            shou = ZEMenpai::Player;
            onPlayer = true;
        }
    }
    if (!onPlayer) {
        gong = static_cast<ZEMenpai>(engine::Random::Closed(0, 15));
        ZEZXType zx = z.GetMenpaiZX(gong);
        std::vector<ZEMenpai> cand;
        // A Zhong attacker may raid any other sect, Xie and Zheng only each other. The player's
        // sect is not left out, so it can be hit this way as well.
        for (const auto& [k, mp] : CunD::MenpaiDic) {
            if (k == gong || !mp) continue;
            if (zx == ZEZXType::Zhong || (zx == ZEZXType::Xie && mp->ZhengxieType == ZEZXType::Zheng) ||
                (zx == ZEZXType::Zheng && mp->ZhengxieType == ZEZXType::Xie))
                cand.push_back(k);
        }
        if (cand.empty()) return;  // nobody of the alignment to raid
        shou = *engine::Random::Pick(cand);
    }
    const Sp<DMenpai>* a = CunD::MenpaiDic.Find(gong);
    const Sp<DMenpai>* t = CunD::MenpaiDic.Find(shou);
    // The attacker was rolled as a bare number, so it may have no entry in the world; then there
    // is no raid.
    if (gong == ZEMenpai::None || shou == ZEMenpai::None || !a || !t) return;
    // A sect's strength is that of its two Hufa officers; a vacant post adds nothing.
    auto strength = [&](const DMenpai& m) {
        int s = 0;
        for (int id : {m.ZuoHufa, m.Youhufa})
            if (id >= 1)
                if (const Sp<DRen>* r = CunD::RenDic.Find(id)) s += z.JSRenZhanli(**r);
        return static_cast<float>(s);
    };
    float A = strength(**a), T = strength(**t);
    int f = engine::Random::Closed(0, 99);
    // Odds by the ratio of strengths: certain from 1.5, 80 in 100 from 1.2, 50 from 1, 25 from
    // 0.8, else 10. An attacker of 900 against 1000 has 25 in 100. Zero against zero meets the
    // first test and wins.
    bool win = A >= 1.5f * T || (A >= 1.2f * T ? f < 80 : A >= T ? f < 50 : A >= 0.8f * T ? f < 25 : f < 10);
    std::string text;
    if (!win) {
        (*a)->Shengwang = std::max((*a)->Shengwang - engine::Random::Closed(20, 39), 1);
        text = "据说" + (*a)->Name + "想掠夺" + (*t)->Name + "，结果大败而归，名声惨淡！";
    } else {
        // The loot is a sixth of each stock up to its own cap: 2400 Tiekuang yields 400, 6000
        // yields 500 instead of 1000. The amounts are fixed before either side changes, so both
        // sides use the same figures.
        int tie = std::min((*t)->Tiekuang / 6, 500), mu = std::min((*t)->Mucai / 6, 400),
            shi = std::min((*t)->Shiwu / 6, 300);
        (*t)->Tiekuang = std::max((*t)->Tiekuang - tie, 0);
        (*t)->Mucai = std::max((*t)->Mucai - mu, 0);
        (*t)->Shiwu = std::max((*t)->Shiwu - shi, 0);
        (*a)->Tiekuang = std::min((*a)->Tiekuang + tie, 9999);
        (*a)->Mucai = std::min((*a)->Mucai + mu, 9999);
        (*a)->Shiwu = std::min((*a)->Shiwu + shi, 9999);
        (*a)->Shengwang = std::min((*a)->Shengwang + engine::Random::Closed(5, 19), 400);
        text = "据说" + (*a)->Name + "掠夺" + (*t)->Name + "成功，收获" + std::to_string(tie) + "门派物资";
    }
    // The target is tested here, not onPlayer, so a raid on the player's sect that came from the
    // second choice is also told as important.
    if (SMF) SMF->Chuanyan(text, I(shou == ZEMenpai::Player ? ZETishiType::Zhongyao : ZETishiType::Putong));
    (void)dd;
}
