// The fight AI: every fighter but the player, and the player in automatic battle, decides its
// momentum phase (the state ticks of a fighter other than the player, the control skip, a
// momentum skill by the fixed priority list) and its attack phase (a heal, the best usable skill
// or the normal attack, and the target).
#include <algorithm>
#include <string>

#include "battle/FightHH.h"
#include "battle/FightJisuan.h"
#include "data/LinS.h"
#include "data/ZFun.h"

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};

bool IsPSideRen(const DRen& r) { return r.IsPlayer || r.IsPSide; }

}  // namespace

void FightHH::SetMubiao(int id) {
    AiMubiaoId = id;
    engine::GameObject* ob = id >= 0 ? GetOBFromId(id) : nullptr;
    AiMubiaoOB = engine::Ref<engine::GameObject>(ob);
    AiMubiaoZRen = engine::Ref<ZRen>(ob ? ob->GetComponent<ZRen>() : nullptr);
}

void FightHH::AISikao(int fightNum) {
    ZRen* z = AiZRen.get();
    if (!z || !z->Ren) return;
    DRen& r = *z->Ren;
    // 1. the player's ticks and control check are the turn loop's
    if (!r.IsPlayer && !tick(*z, r, false)) return;
    // 2-3. the first ready momentum skill in the priority list
    const DJineng* pick = nullptr;
    for (int zid : LinS::DD().QishiAiNextL) {
        for (const auto& j : r.QishiJinengL)
            if (j && j->Zid == zid && j->QishiHuihe <= 0) {
                pick = j.get();
                NowQishiJN = j;
                break;
            }
        if (pick) break;
    }
    if (pick) {
        NowTexiao = NowQishiJN->TexiaoL.empty() ? std::make_shared<DTexiao>() : NowQishiJN->TexiaoL.front();
        if (!NowTexiao) NowTexiao = std::make_shared<DTexiao>();
        SetMubiao(r.IsPlayer && DRenDic.ContainsKey(PDiZrenI) ? PDiZrenI : GetGongMubiao());
        log(LogLine::Kind::Qishi, fightNum, AiMubiaoId, pick->Zid);
        PlayDongzuo(ZEDZType::Shifa);
        return;
    }
    // 4.
    SetIsQishiIng(false);
    AISikao2();
}

void FightHH::AISikao2() {
    ZRen* z = AiZRen.get();
    if (!z || !z->Ren || !NowGongDic) return;
    DRen& r = *z->Ren;
    // 1. a healer looks after its own side, itself included
    const bool heals = r.AIType == ZEAIType::Yi || (r.IsPlayer && PAi == 3);
    if (heals && fightjs::Fen(static_cast<float>(r.Neili), static_cast<float>(r.NeiliUP)) > 0.05f &&
        r.Yiliao >= 30) {
        int best = -1;
        float bestShare = 0.8f;
        for (const auto& [id, ob] : *NowGongDic) {
            ZRen* a = ob ? ob->GetComponent<ZRen>() : nullptr;
            if (!a || !a->Ren) continue;
            float share = fightjs::Fen(static_cast<float>(a->Ren->HP), static_cast<float>(a->Ren->HPUP));
            if (share < bestShare) {
                best = id;
                bestShare = share;
            }
        }
        if (best >= 0) {
            SetMubiao(best);
            z->XFShow(ZEXFTType::TShang, "治疗", kGreen);
            IsDoYiliao = true;
            log(LogLine::Kind::Yiliao, NowId, best);
            PlayDongzuo(ZEDZType::Shifa);
            return;
        }
    }
    // 2-3.
    IsDoYiliao = false;
    std::vector<Sp<DJineng>> usable = PaixuZBWaiYang(*z);
    if (!usable.empty()) {
        NowJineng = usable.front();
        IsPugong = false;
        z->XFShow(ZEXFTType::TSkill, NowJineng->Name, NowJineng->Pinzhi);
    } else {
        NowJineng = nullptr;
        IsPugong = true;
        z->XFShow(ZEXFTType::TShang, "普通攻击", kWhite);
    }
    // 4.
    SetMubiao(r.IsPlayer && DRenDic.ContainsKey(PDiZrenI) ? PDiZrenI : GetGongMubiao());
    log(LogLine::Kind::Gongji, NowId, AiMubiaoId, IsPugong ? 0 : NowJineng->Zid);
    // 5.
    MoveAndStrike(!IsPugong);
}

int FightHH::GetGongMubiao() const {
    if (!NowFangDic || NowFangDic->Count() == 0) return -1;
    const ZRen* me = AiZRen.get();
    const bool pside = me && me->Ren && IsPSideRen(*me->Ren);
    int pick = -1;
    if (!LinS::DD().IsBossFight || pside) {
        int low = 99999999;
        for (const auto& [id, ob] : *NowFangDic) {
            ZRen* f = ob ? ob->GetComponent<ZRen>() : nullptr;
            if (!f || !f->Ren) continue;
            if (f->Ren->HP < low) {
                low = f->Ren->HP;
                pick = id;
            }
        }
        return pick;
    }
    // a boss goes for the highest threat; the last of equal threats
    int high = 0;
    for (const auto& [id, ob] : *NowFangDic) {
        ZRen* f = ob ? ob->GetComponent<ZRen>() : nullptr;
        if (!f || !f->Ren) continue;
        if (f->Ren->FightChouhenI >= high) {
            high = f->Ren->FightChouhenI;
            pick = id;
        }
    }
    return pick;
}

std::vector<Sp<DJineng>> FightHH::PaixuZBWaiYang(const ZRen& zren) {
    std::vector<Sp<DJineng>> l;
    if (!zren.Ren) return l;
    const DRen& r = *zren.Ren;
    for (const auto& j : r.ZBWaigongList) {
        if (!j) continue;
        const int* store = zren.ZhaoshiDic.Find(j->Zhaoshi);
        if ((store ? *store : 0) >= j->NeedQishiI && j->NeedMP <= r.Neili) l.push_back(j);
    }
    // equal qualities keep their equipment order, so a seeded battle repeats
    std::stable_sort(l.begin(), l.end(),
                     [](const Sp<DJineng>& a, const Sp<DJineng>& b) { return I(a->Pinzhi) > I(b->Pinzhi); });
    return l;
}

std::vector<Sp<DJineng>> FightHH::PaixuZBWaiFang(const ZRen& zren) {
    std::vector<Sp<DJineng>> guard, rest;
    if (!zren.Ren) return guard;
    const DRen& r = *zren.Ren;
    auto has = [](const std::vector<ZEJueBuff>& l) {
        return std::find(l.begin(), l.end(), ZEJueBuff::Yuanhu) != l.end();
    };
    for (const auto& j : r.ZBWaigongList) {
        if (!j) continue;
        const int* store = zren.ZhaoshiDic.Find(j->Zhaoshi);
        if ((store ? *store : 0) < 100 || j->NeedMP > r.Neili) continue;
        (has(j->TeBuffList) || has(j->PuBuffList) ? guard : rest).push_back(j);
    }
    guard.insert(guard.end(), rest.begin(), rest.end());
    return guard;
}

Sp<DJineng> FightHH::GetJinengFromList(const DRen& ren, const std::vector<Sp<DJineng>>& dl) {
    for (const auto& j : dl)
        if (j && j->NeedMP <= ren.Neili) return j;
    return nullptr;
}
