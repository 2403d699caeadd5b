// What happens to buffs when an attack hits: the attacker's steal, momentum burst and dispel,
// the break of the target's last style, and the state the skill's move style may trigger.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/FightHH.h"
#include "battle/OneUIStatus.h"
#include "data/ZFun.h"
#include "engine/Random.h"

namespace {

/// The target's helpful states in its map's order, at most n, with their special flags.
std::vector<std::pair<ZEJueBuff, bool>> Yangbuff(const ZRen& t, int n) {
    std::vector<std::pair<ZEJueBuff, bool>> out;
    for (const auto& [buff, state] : t.BuffDic) {
        if (static_cast<int>(out.size()) >= n) break;
        if (!ZFun::GO().IsDebuff(buff)) out.emplace_back(buff, state && state->Second);
    }
    return out;
}

}  // namespace

void FightHH::DoMingzhongBuff() {
    ZRen* A = AiZRen.get();
    ZRen* T = AiMubiaoZRen.get();
    if (!A || !T) return;
    ZFun& zf = ZFun::GO();

    if (HasBuff(*A, ZEJueBuff::Xingyi) && !T->BuffDic.Empty()) {
        // the thief's own duration, not the turns the state had left
        for (auto [buff, te] : Yangbuff(*T, IsTeBuff(*A, ZEJueBuff::Xingyi) ? 3 : 1)) {
            AddBuff(NowId, buff, te);
            YichuBuff(AiMubiaoId, buff);
        }
    }

    const DJineng* jn = IsPugong ? nullptr : NowJineng.get();
    if (jn && HasBuff(*A, ZEJueBuff::Guimei)) {
        ZEZhaoshi own = jn->Zhaoshi;
        bool te = IsTeBuff(*A, ZEJueBuff::Guimei);
        ZEZhaoshi other = own;
        GaiZhaoshi(A->ZhaoshiDic, own, 100);
        if (te) {
            other = zf.GetSuijiZhaoshiPaichu(own);
            GaiZhaoshi(A->ZhaoshiDic, other, 100);
        }
        // capped at 100, not 200: the other style ends at 100 even when it held more
        int& ownV = A->ZhaoshiDic[own];
        ownV = std::min(ownV, 100);
        if (te) {
            int& otherV = A->ZhaoshiDic[other];
            otherV = std::min(otherV, 100);
        }
    }

    if (HasBuff(*A, ZEJueBuff::Yichu) && !T->BuffDic.Empty()) {
        for (auto [buff, te] : Yangbuff(*T, IsTeBuff(*A, ZEJueBuff::Yichu) ? 3 : 1))
            YichuBuff(AiMubiaoId, buff);
    }

    if (jn && T->IsHaveZhaoshi && T->LastZhaoshi == NowFightD.KZZhaoshi) {
        T->IsHaveZhaoshi = false;
        if (OneUIStatus* box = GetStatusFromId(AiMubiaoId)) box->RefreshZhaoshi(false, ZEZhaoshi::Gang);
    }
}

void FightHH::DoJinengBuff(bool isQuanti) {
    ZRen* A = AiZRen.get();
    ZRen* T = AiMubiaoZRen.get();
    const DJineng* jn = NowJineng.get();
    if (!A || !jn) return;
    ZFun& zf = ZFun::GO();
    int q = I(jn->Pinzhi);
    // White 23 %, Green 32 %, Cyan 47 %, Yellow 68 %, Purple 95 %, Orange and Red always
    if (engine::Random::Range(0, 100) >= (q + 1) * (q + 1) * 3 + 20) return;
    // always the ordinary variant
    ZEJueBuff b = zf.GetBuffFromZhaoshi(jn->Zhaoshi, jn->Pinzhi);
    const std::string name = zf.GetJueBuffName(b);
    if (isQuanti) {
        if (zf.IsDebuff(b)) return;
        AddBuff(NowId, b, false);
        A->XFShow(ZEXFTType::TBuff, name, kYellow);
        return;
    }
    if (zf.IsDebuff(b)) {
        if (!T) return;
        if (IsKongzhiDebuff(b) && HasBuff(*T, ZEJueBuff::Miankong)) return;
        AddBuff(AiMubiaoId, b, false);
        T->XFShow(ZEXFTType::TBuff, name, kYellow);
    } else {
        AddBuff(NowId, b, false);
        A->XFShow(ZEXFTType::TBuff, name, kCyan);
    }
}
