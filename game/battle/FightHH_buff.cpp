// Battle states: laying one with the resistance roll, taking one off and undoing its attribute
// change, their durations and the countdown at the owner's turn start.
#include <algorithm>
#include <vector>

#include "battle/FightHH.h"
#include "battle/FightJisuan.h"
#include "battle/OneUIStatus.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Random.h"

using fightjs::Trunc;

// Lays one state on a fighter that is on the field: the countdown and the isTe flag go into
// BuffDic, the status box gets its mark, and three states also change attributes. Those changes
// are computed from the F_ values rather than the current ones, which is what lets YichuBuff undo
// them by plain assignment. Laying the isTe form over a held plain one does not upgrade it.
void FightHH::AddBuff(int fightNum, ZEJueBuff buff, bool isTe) {
    ZRen* z = GetZRenFromId(fightNum);
    if (!z || !z->Ren) {
        engine::Log::Warn("FightHH::AddBuff: no fighter {} on the field; state {} not laid", fightNum,
                          I(buff));
        return;
    }
    DRen& r = *z->Ren;
    OneUIStatus* box = GetStatusFromId(fightNum);
    // a state already held is neither renewed nor stacked
    if (!z->BuffDic.ContainsKey(buff)) {
        // Fudiyu is the chance to resist, capped at 0.8, so even a value of 1 leaves room for a
        // state to land. The draw is made before IsDebuff is asked, so a helpful state uses up a
        // random number too, though it cannot be resisted.
        bool resisted = r.Fudiyu > 0 && engine::Random::Value() <= std::min(r.Fudiyu, 0.8f);
        if (!(resisted && ZFun::GO().IsDebuff(buff))) {
            z->BuffDic.Add(buff, MakeTupleTwo(GetHuiheFromBuff(buff, isTe), isTe));
            if (box) box->AddStatusBuff(buff);
            float c = isTe ? 0.2f : 0.1f;
            float d = isTe ? 1.2f : 1.1f;
            switch (buff) {
                // Cap and current value rise together: with F_HPUP 1000 and HP 500, the isTe form
                // gives HPUP 1200 and HP 700. The cap is set first because the last step clamps HP
                // to it.
                case ZEJueBuff::Jianren:
                    r.HPUP = Trunc(static_cast<float>(r.F_HPUP) * d);
                    r.HP += Trunc(c * static_cast<float>(r.F_HPUP));
                    r.HP = std::min(r.HP, r.HPUP);
                    break;
                case ZEJueBuff::Guiyuan:
                    r.NeiliUP = Trunc(static_cast<float>(r.F_NeiliUP) * d);
                    r.Neili += Trunc(c * static_cast<float>(r.F_NeiliUP));
                    r.Neili = std::min(r.Neili, r.NeiliUP);
                    break;
                case ZEJueBuff::Chidun:
                    r.Jiqi = Trunc(static_cast<float>(r.F_Jiqi) * (isTe ? 0.5f : 0.7f));
                    break;
                default:
                    break;
            }
        }
    }
    if (box) box->RefreshSlider();
}

// Reverses AddBuff for one state, both on expiry through JianBuffCD and when called directly. An
// id without a fighter is logged and ignored.
void FightHH::YichuBuff(int fightNum, ZEJueBuff buff) {
    ZRen* z = GetZRenFromId(fightNum);
    if (!z || !z->Ren) {
        engine::Log::Warn("FightHH::YichuBuff: no fighter {} on the field; state {} not removed", fightNum,
                          I(buff));
        return;
    }
    if (isShowDebug) engine::Log::Info("移除BUFF {}", ZFun::GO().GetJueBuffName(buff));
    DRen& r = *z->Ren;
    OneUIStatus* box = GetStatusFromId(fightNum);
    if (box) box->DelStatusBuff(buff);
    z->BuffDic.Remove(buff);
    // undone also when the state was not held: the fight-start value is the reference
    switch (buff) {
        case ZEJueBuff::Chidun:
            r.Jiqi = r.F_Jiqi;
            break;
        case ZEJueBuff::Guiyuan:
            r.NeiliUP = r.F_NeiliUP;
            r.Neili = std::min(r.Neili, r.NeiliUP);
            break;
        // Only the cap goes back; gained HP is kept as far as it fits. HP 700 of 1200 becomes 700
        // of 1000, while 1150 is cut to 1000.
        case ZEJueBuff::Jianren:
            r.HPUP = r.F_HPUP;
            r.HP = std::min(r.HP, r.HPUP);
            break;
        default:
            break;
    }
    if (box) box->RefreshSlider();
}

// Gives the number of JianBuffCD passes a state survives before removal, which AddBuff stores as
// its starting countdown. A state without a case of its own gets 0 and goes at the next pass.
int FightHH::GetHuiheFromBuff(ZEJueBuff buff, bool isTe) {
    using B = ZEJueBuff;
    switch (buff) {
        case B::Jianren:
        case B::Guiyuan:
        case B::Yuanhu:
            return isTe ? 6 : 4;
        case B::Zhongji:
        case B::Mangluan:
        case B::Hunmi:
        case B::Shiming:
        case B::Duoli:
        case B::Pojia:
        case B::Zengshang:
            return isTe ? 4 : 3;
        case B::Lianji:
        case B::Quanti:
            return 2;
        case B::Baoji:
        case B::Bishan:
        case B::Guimei:
            return isTe ? 3 : 2;
        case B::Yuhe:
        case B::Nayuan:
        case B::Bizhong:
        case B::Bifan:
        case B::Miankong:
        case B::Xixing:
        case B::Zhenshang:
        case B::Qishang:
        case B::Pofang:
        case B::Xixue:
        case B::Chidun:
        case B::Poling:
        case B::Xuruo:
        case B::Wuli:
            return isTe ? 5 : 4;
        case B::Zhongdu:
            return 3;
        // they act on the hits before the owner's next turn start only
        case B::Xingyi:
        case B::Yichu:
            return 0;
    }
    return 0;
}

// Counts every state of the fighter down by one and removes those that reach zero. A state laid
// with 2 goes on the second pass; one laid with 0 drops to -1 and goes on the first.
void FightHH::JianBuffCD(int fightNum) {
    ZRen* z = GetZRenFromId(fightNum);
    if (!z) return;
    std::vector<ZEJueBuff> over;
    for (auto& [buff, state] : z->BuffDic) {
        if (!state) continue;
        state->First -= 1;
        if (state->First <= 0) over.push_back(buff);
    }
    // Removal waits until the loop is over, because YichuBuff erases from the same BuffDic that
    // the loop walks.
    for (ZEJueBuff b : over) YichuBuff(fightNum, b);
}

bool FightHH::IsKongzhiDebuff(ZEJueBuff buff) {
    using B = ZEJueBuff;
    return buff == B::Mangluan || buff == B::Hunmi || buff == B::Shiming || buff == B::Chidun ||
           buff == B::Xuruo;
}
