// The attack roll: hit, parry, dodge, counter, reflect and critical, then the damage with its
// side amounts, the move-style combo and the scaling by the kind of battle. Single precision
// throughout; the order of the factors is part of the rule.
#include <algorithm>

#include "battle/FightHH.h"
#include "battle/FightJisuan.h"
#include "battle/OneUIStatus.h"
#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Random.h"

using fightjs::Trunc;
using B = ZEJueBuff;

namespace {

/// (a - b) / (a + b) in integer division: 0 whenever both lightness values are positive, a whole
/// number otherwise. Players' numbers depend on it, so it stays an integer quotient.
float Qinggong(const DRen& gong, const DRen& fang) {
    int sum = gong.Qing + fang.Qing;
    // Keeps the division below away from a zero or negative sum. With 30 against -10 the quotient
    // is 40 / 20 = 2, with 60 against 40 it is 20 / 100 = 0.
    if (sum < 1) return 0;
    return static_cast<float>((gong.Qing - fang.Qing) / sum);
}

bool IsPSideRen(const DRen& r) { return r.IsPlayer || r.IsPSide; }

float SumOf(const std::vector<float>& l) {
    float s = 0;
    for (float f : l) s += f;
    return s;
}

}  // namespace

// Works out one strike of GongZ on FangZ and returns it as a record; HP and Neili of both are left
// untouched here. It does change the attacker's own battle data: the stored damage bonuses are
// used up and the last move style is updated. The number of random draws depends on earlier
// results, so reordering steps or conditions shifts every later draw of a seeded battle.
FightD FightHH::JSGongFang(ZRen& GongZ, ZRen& FangZ) {
    FightD fd;
    if (!GongZ.Ren || !FangZ.Ren) {
        engine::Log::Warn("FightHH::JSGongFang: a fighter without a person; the attack misses");
        fd.IsPugong = IsPugong;
        return fd;
    }
    const DRen& g = *GongZ.Ren;
    const DRen& f = *FangZ.Ren;
    ZFun& zf = ZFun::GO();
    const LinS& dd = LinS::DD();

    // a skill attack without its skill record is fought as a normal attack
    const DJineng* jn = IsPugong ? nullptr : NowJineng.get();
    if (!IsPugong && !jn)
        engine::Log::Warn("FightHH::JSGongFang: skill attack without a skill; fought as a normal attack");
    // From here on the local isPugong decides, not the member IsPugong, since the two differ when
    // the skill record is absent.
    const bool isPugong = jn == nullptr;

    // ---- Head ----
    fd.IsPugong = isPugong;
    if (isPugong) {
        fd.XiaohaoMP = 0;
    } else {
        fd.XiaohaoMP = jn->NeedMP;
        fd.KZZhaoshi = zf.GetKZZhaoshi(jn->Zhaoshi);
    }
    const float L = Qinggong(g, f);

    // ---- Rolls, each later step may overrule an earlier one ----
    fd.IsMingzhong = true;
    // N serves both the parry and the dodge roll. Mingzhong 0.1 gives 0.22 for a normal attack and
    // 0.42 for a skill, plus 0.3 after a Miao style.
    float N = g.Mingzhong + 0.12f;
    if (!isPugong) N += 0.2f;
    if (IsLastZhaoshi(GongZ, ZEZhaoshi::Miao)) N += 0.3f;

    // A draw above the threshold is parried: N 0.22 against Zhaojia 0.2 gives 0.62, so a higher
    // Zhaojia lowers the bar and parries more often.
    if (engine::Random::Value() > N + 0.6f - f.Zhaojia) {
        fd.IsZhaojia = true;
        fd.IsMingzhong = false;
    }
    // Cancels the parry only; the attack can still be dodged by the roll that follows.
    if (HasBuff(FangZ, B::Mangluan)) {
        fd.IsZhaojia = false;
        fd.IsMingzhong = true;
    }
    float D = f.Shanbi;
    if (IsLastZhaoshi(FangZ, ZEZhaoshi::Qi)) D += 0.2f;
    // A parried attack skips this roll and takes no random number for it.
    if (fd.IsMingzhong && engine::Random::Value() > L + 0.6f + N - D) {
        fd.IsShanbi = true;
        fd.IsMingzhong = false;
    }
    if (HasBuff(FangZ, B::Bishan)) {
        fd.IsShanbi = true;
        fd.IsMingzhong = false;
    }
    // Placed after Bishan so that a sure hit beats a sure dodge.
    if (HasBuff(GongZ, B::Bizhong)) {
        fd.IsZhaojia = false;
        fd.IsShanbi = false;
        fd.IsMingzhong = true;
    }
    if (fd.IsMingzhong) {
        float rate = f.Fanji;
        if (IsLastZhaoshi(FangZ, ZEZhaoshi::Rou)) rate += 0.2f;
        if (engine::Random::Value() <= rate) fd.IsFanji = true;
    }
    // The order settles the conflict: Duoli takes the counter away, then Bifan gives it back, so
    // Bifan wins when the defender holds both.
    if (HasBuff(FangZ, B::Duoli)) fd.IsFanji = false;
    if (HasBuff(FangZ, B::Bifan)) fd.IsFanji = true;  // also after a miss
    // A counter rules out a reflect, so at most one of the two comes from these rolls. Duoli is
    // applied after the draw, which is therefore used up either way.
    if (fd.IsMingzhong && !fd.IsFanji) {
        float rate = f.Fanzhen;
        if (IsLastZhaoshi(FangZ, ZEZhaoshi::Man)) rate += 0.2f;
        if (engine::Random::Value() <= rate) fd.IsFanzhen = true;
        if (HasBuff(FangZ, B::Duoli)) fd.IsFanzhen = false;
    }
    if (fd.IsMingzhong) {
        float rate = g.Baoji;
        if (IsLastZhaoshi(GongZ, ZEZhaoshi::Xian)) rate += 0.2f;
        if (engine::Random::Value() <= L + rate) fd.IsBaoji = true;
        if (HasBuff(GongZ, B::Baoji)) fd.IsBaoji = true;
    }
    if (HasBuff(GongZ, B::Lianji)) fd.IsLianji = true;
    if (HasBuff(GongZ, B::Quanti)) fd.IsQuanti = true;
    // A Shiming attacker misses even with Bizhong, and the miss is reported as a dodge. Hunmi on
    // the defender comes last and turns it into a hit again, without a new critical roll.
    if (HasBuff(GongZ, B::Shiming)) {
        fd.IsMingzhong = false;
        fd.IsZhaojia = false;
        fd.IsFanji = false;
        fd.IsFanzhen = false;
        fd.IsShanbi = true;
    }
    if (HasBuff(FangZ, B::Hunmi)) {
        fd.IsZhaojia = false;
        fd.IsShanbi = false;
        fd.IsFanji = false;
        fd.IsFanzhen = false;
        fd.IsMingzhong = true;
    }

    // ---- Damage, whatever the rolls gave ----
    float P = isPugong ? static_cast<float>(Trunc(static_cast<float>(g.F_PinjunWeili) / 2.5f))
                       : static_cast<float>(Trunc(static_cast<float>(jn->Weili) * 0.5f));
    // Applied before the minimum below, so a power of 80 rises to about 104 and escapes being set
    // to 90.
    if (IsLastZhaoshi(GongZ, ZEZhaoshi::Sha)) P *= 1.3f;
    // 90, not 100, as the rule has always had it: players' numbers depend on it
    if (P < 100) P = 90;

    if (!isPugong) {
        // A skill needs a real weapon of a matching type. Bare hands count as a mismatch, which
        // costs the player a quarter of the power and anyone else a tenth.
        bool fits = g.Wuqi && g.Wuqi->Zid >= 1 && zf.IsJNpeiWuqi(jn->Type, g.Wuqi->Type);
        if (!fits) P *= g.IsPlayer ? 0.75f : 0.9f;
    }

    int G = g.Gong;
    int F = f.Fang;
    // Ignores up to 80 percent of the defence: 300 with WushiFang 0.5 leaves 150. The minimum of
    // 10 belongs to this step alone; Wuli can still push the value below it.
    if (g.WushiFang > 0) {
        F = Trunc((1.0f - std::min(g.WushiFang, 0.8f)) * static_cast<float>(F));
        if (F <= 10) F = 10;
    }
    if (HasBuff(GongZ, B::Xuruo))
        G = Trunc(static_cast<float>(G) * (IsTeBuff(GongZ, B::Xuruo) ? 0.75f : 0.85f));
    if (HasBuff(FangZ, B::Wuli))
        F = Trunc(static_cast<float>(F) * (IsTeBuff(FangZ, B::Wuli) ? 0.75f : 0.85f));
    // With both at least 1, the sum that divides below cannot be zero.
    G = std::max(G, 1);
    F = std::max(F, 1);
    // The factor stays between 0 and 2. G 300 against F 100 gives 1 + 200 / 400 = 1.5; with Pofang
    // or Pojia the defence is left out of the numerator only, giving 1 + 300 / 400 = 1.75.
    int numerator = HasBuff(GongZ, B::Pofang) || HasBuff(FangZ, B::Pojia) ? G : G - F;
    const float gongFang = 1.0f + static_cast<float>(numerator) / static_cast<float>(G + F);
    P *= gongFang;

    // The defender is measured mostly by the attacker's weapon type and partly by their own. J 60,
    // Iw 50 and W 25 give Y = 40 and a factor of 1 + 20 / 100 = 1.2; when J + Y is 0 the factor
    // stays 1.
    const ZEWQType K = GongZ.WuqiType;
    const float J = static_cast<float>(GetXiWuqi(g, K));
    const float Iw = static_cast<float>(GetXiWuqi(f, K));
    const float W = static_cast<float>(GetXiWuqi(f, FangZ.WuqiType));
    const float Y = 0.6f * Iw + 0.4f * W;
    float wuqi = 1;
    if (J + Y > 0) {
        wuqi = 1.0f + (J - Y) / (J + Y);
        P *= wuqi;
    }

    if (f.Mianshang > 0) P *= std::clamp(1.0f - f.Mianshang, 0.3f, 1.0f);
    // Taken from the power at this point, so the multipliers below do not raise it; amounts under
    // 10 are dropped.
    if (g.Neishangbi > 0) {
        int v = Trunc(P * g.Neishangbi);
        if (v >= 10) fd.NeiliShang = v;
    }
    if (g.Ewaishang > 0) P *= std::min(1.0f + g.Ewaishang, 2.0f);
    if (IsLastZhaoshi(GongZ, ZEZhaoshi::Gang)) P *= 1.2f;
    if (fd.IsBaoji) P *= IsTeBuff(GongZ, B::Baoji) ? 2.0f : HasBuff(GongZ, B::Baoji) ? 1.5f : 1.4f;
    if (fd.IsQuanti) P *= IsTeBuff(GongZ, B::Quanti) ? 1.0f : 0.8f;
    // Together with the strike factor further down, the isTe form comes to 0.7 x 3 = 2.1 and the
    // plain one to 0.8 x 1.4 = 1.12.
    if (fd.IsLianji) {
        bool te = IsTeBuff(GongZ, B::Lianji);
        fd.LianjiCount = te ? 3 : 2;
        if (!te) P *= 0.8f;
    }
    if (HasBuff(GongZ, B::Zhongji)) P *= IsTeBuff(GongZ, B::Zhongji) ? 2.2f : 1.6f;
    // A flat addition after the critical and Zhongji factors, so they do not multiply it, while
    // Zengshang and everything later does.
    if (HasBuff(GongZ, B::Qishang))
        P += (IsTeBuff(GongZ, B::Qishang) ? 0.1f : 0.05f) * static_cast<float>(g.NeiliUP);
    if (HasBuff(FangZ, B::Zengshang)) P *= IsTeBuff(FangZ, B::Zengshang) ? 1.35f : 1.2f;

    float Bv = P * (isPugong ? 0.66f : 0.9f) * (1.0f - 0.7f * static_cast<float>(g.Neishang) / 100.0f) *
               (1.0f - 0.7f * static_cast<float>(g.Zhongdu) / 100.0f);
    // every new result counts two strikes, so an attack without Lianji takes x1.4 here as well;
    // kept so, players' numbers depend on it
    if (fd.LianjiCount >= 1) Bv *= 0.7f * static_cast<float>(fd.LianjiCount);

    // Stored bonuses add up to at most +150 percent and are spent by this strike even if it
    // missed. The defender's list below is capped at 0.8 and is not cleared here.
    if (!GongZ.F_G_AddShanghaiL.empty()) {
        float s = std::min(SumOf(GongZ.F_G_AddShanghaiL), 1.5f);
        if (s > 0) Bv *= 1.0f + s;
        GongZ.F_G_AddShanghaiL.clear();
    }
    if (!FangZ.F_HH_AddFangL.empty()) {
        float s = std::min(SumOf(FangZ.F_HH_AddFangL), 0.8f);
        if (s > 0) Bv *= 1.0f - s;
    }
    Bv = Bv * 1.1f * engine::Random::Range(0.9f, 1.1f);

    const bool pSide = IsPSideRen(g);
    // The side factors follow the attacker. Nandu touches only the player's side: 2 gives 1.5 -
    // 0.4 = 1.1.
    if (dd.IsFightHard) Bv *= pSide ? 0.27f : 1.8f;
    if (pSide) Bv *= 1.5f - 0.2f * static_cast<float>(CunD::Nandu);
    Bv *= pSide ? 1.3f : 0.7f;
    fd.Value = Trunc(Bv);

    // ---- Side amounts, all from this value ----
    const float value = static_cast<float>(fd.Value);
    if (g.Dushu >= 30) fd.Zhongdu = g.Dushu / 5;
    if (g.Anqi >= 30) fd.Neishang = g.Anqi / 5;

    fd.MPShang = HasBuff(GongZ, B::Xixing) ? Trunc(value * (IsTeBuff(GongZ, B::Xixing) ? 0.2f : 0.1f)) : 0;
    // The attribute share comes on top of the state's share, and the minimum of 10 tests the added
    // part alone.
    if (g.ShaMP > 0) {
        int v = Trunc(std::min(g.ShaMP, 1.5f) * value);
        if (v >= 10) fd.MPShang += v;
    }
    fd.ZhenShang =
        HasBuff(GongZ, B::Zhenshang) ? Trunc(value * (IsTeBuff(GongZ, B::Zhenshang) ? 0.3f : 0.22f)) : 0;
    if (g.Zhenshang > 0) {
        int v = Trunc(std::min(g.Zhenshang, 2.0f) * value);
        if (v >= 10) fd.ZhenShang += v;
    }
    fd.XiXueValue = HasBuff(GongZ, B::Xixue) ? Trunc(value * (IsTeBuff(GongZ, B::Xixue) ? 0.35f : 0.2f)) : 0;
    if (g.Xixue > 0) {
        int v = Trunc(std::min(g.Xixue, 1.0f) * value);
        if (v >= 10) fd.XiXueValue += v;
    }
    if (fd.IsFanzhen) fd.FanValue = Trunc(value * 0.6f);

    // ---- Move-style combo: after the side amounts, which keep the value before it ----
    if (!isPugong && fd.IsMingzhong) {
        // The first skill that hits only records its style. Later ones gain half again when the
        // recorded style equals what JSXSZhaoshi gives for the new one.
        if (GongZ.IsHaveZhaoshi) {
            if (GongZ.LastZhaoshi == zf.JSXSZhaoshi(jn->Zhaoshi))
                fd.Value = Trunc(static_cast<float>(fd.Value) * 1.5f);
        } else {
            GongZ.IsHaveZhaoshi = true;
        }
        // Must follow the comparison, which needs the previous style. Normal attacks and misses
        // leave the record as it was.
        GongZ.LastZhaoshi = jn->Zhaoshi;
        if (OneUIStatus* box = GetStatusFromId(NowId)) box->RefreshZhaoshi(true, jn->Zhaoshi);
    }

    // ---- Scaling by the kind of battle, each step truncating ----
    if (dd.IsBossFight) {
        if (pSide) {
            bool soft = g.AIType == ZEAIType::Fang || g.AIType == ZEAIType::Yi;
            fd.Value = Trunc(static_cast<float>(fd.Value) * (soft ? 0.7f : 1.3f));
        } else {
            fd.Value = Trunc(static_cast<float>(fd.Value) * 2.2f);
            if (f.AIType == ZEAIType::Fang) fd.Value = Trunc(static_cast<float>(fd.Value) * 0.5f);
        }
    }
    // The lead in Zhuwei moves damage by at most 35 percent: 3 against 2 gives 0.2, raising one
    // side's strikes by a fifth and lowering the other's; 3 against 1 gives 0.5 and is held to
    // 0.35.
    if (PZhuwei != 0 || DZhuwei != 0) {
        int own = pSide ? PZhuwei : DZhuwei;
        int other = pSide ? DZhuwei : PZhuwei;
        float c = std::clamp(static_cast<float>(own - other) / static_cast<float>(PZhuwei + DZhuwei), -0.35f,
                             0.35f);
        fd.Value = Trunc((1.0f + c) * static_cast<float>(fd.Value));
    }
    // Softens strikes on the player alone, companions excluded; a TianfuDian of 250 lets 32
    // percent through.
    if (dd.Is10Huihe && f.IsPlayer) {
        int t = CunD::TianfuDian;
        float k = t < 100    ? 0.17f
                  : t < 300  ? 0.32f
                  : t < 600  ? 0.47f
                  : t < 900  ? 0.67f
                  : t < 1300 ? 0.92f
                             : 1.0f;
        fd.Value = Trunc(static_cast<float>(fd.Value) * k);
    }
    if (dd.IsZhenTianti) {
        if (pSide) {
            fd.Value = Trunc(static_cast<float>(fd.Value) * 0.5f);
            // The replacement is drawn from 1400 to 1599, so a result may still lie above 1500.
            if (fd.Value >= 1501) fd.Value = engine::Random::Closed(1400, 1599);
        } else {
            fd.Value = Trunc(static_cast<float>(fd.Value) * 1.5f);
            if (fd.Value <= 299) fd.Value = engine::Random::Closed(300, 349);
        }
    }
    // The final value is 1 to 3000 even for a miss, so whether it counts must be read from the
    // flags.
    if (fd.Value > 3000) fd.Value = 3000;
    if (fd.Value <= 0) fd.Value = 1;
    fd.FanValue = fd.IsFanzhen ? std::clamp(fd.FanValue, 1, 2000) : 0;
    fd.XiXueValue = HasBuff(GongZ, B::Xixue) ? std::clamp(fd.XiXueValue, 1, 1000) : 0;

    if (isShowDebug)
        engine::Log::Info(
            "JSGongFang {} (attack {} defence {} lightness {}) on {} (attack {} defence {} lightness {}): "
            "hit {} dodge {} parry {}; power {} attack factor {} weapon factor {}; damage {}",
            g.Name, g.Gong, g.Fang, g.Qing, f.Name, f.Gong, f.Fang, f.Qing, N, D, f.Zhaojia, P, gongFang,
            wuqi, fd.Value);
    return fd;
}
