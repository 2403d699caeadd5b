// The amount of a heal, the damage of a counter-attack, and the counter landing on the attacker
// one frame after the hit that provoked it.
#include <algorithm>
#include <string>

#include "battle/FightHH.h"
#include "battle/FightJisuan.h"
#include "battle/OneUIStatus.h"
#include "engine/Random.h"

using fightjs::Trunc;

FightD FightHH::JSYiliao(const DRen& GongD) {
    FightD fd;
    fd.IsYiliao = true;
    fd.IsMingzhong = true;
    // an integer draw 0..199: a medicine skill of 30 or less is never critical
    int a = engine::Random::Range(0, 200);
    if (a < GongD.Yiliao - 30) fd.IsBaoji = true;
    float r = engine::Random::Range(0.0f, static_cast<float>(GongD.Yiliao));
    int v = Trunc(static_cast<float>(GongD.Level * GongD.Yiliao) * 0.2f + static_cast<float>(Trunc(r)));
    if (fd.IsBaoji) v = Trunc(static_cast<float>(v) * 1.6f);
    fd.Value = v;
    if (GongD.AIType == ZEAIType::Yi) fd.Value = Trunc(static_cast<float>(v) * 1.6f);
    return fd;
}

FightD FightHH::JSFanji(ZRen& GongZ, ZRen& FangZ) {
    FightD fd;
    fd.IsPugong = false;
    fd.IsMingzhong = true;  // a counter always lands
    if (!GongZ.Ren || !FangZ.Ren) {
        fd.Value = 1;
        return fd;
    }
    const DRen& g = *GongZ.Ren;
    const DRen& f = *FangZ.Ren;

    // the same integer lightness quotient as the attack roll, the counter-attacker attacking
    int qingSum = g.Qing + f.Qing;
    float L = qingSum < 1 ? 0.0f : static_cast<float>((g.Qing - f.Qing) / qingSum);
    if (engine::Random::Value() <= L + g.Baoji || HasBuff(GongZ, ZEJueBuff::Baoji)) fd.IsBaoji = true;

    int sum = 0, count = 0;
    for (const auto& jn : g.ZBWaigongList)
        if (jn) {
            sum += jn->Weili;
            ++count;
        }
    const float c = count > 0 ? static_cast<float>(sum / count) : 200.0f;

    int G = std::max(g.Gong, 1);
    int F = std::max(f.Fang, 1);
    float d = std::min(1.0f + static_cast<float>(G - F) / static_cast<float>(G + F), 2.0f);

    ZEWQType K = GongZ.WuqiType;
    int h = GetXiWuqi(g, K);
    int gg = GetXiWuqi(f, K);
    float l = h + gg > 0 ? 1.0f + static_cast<float>(h - gg) / static_cast<float>(h + gg) : 1.0f;
    l = std::min(l, 2.0f);

    float D = c * 0.5f * d * std::min(l, 2.0f);
    fd.Value = Trunc((fd.IsBaoji ? D * 1.6f : D) * 0.5f);
    if (fd.Value >= 2000) fd.Value = 2000;
    if (fd.Value <= 1) fd.Value = 1;
    return fd;
}

engine::Routine FightHH::IEFanji(engine::Ref<ZRen> zren, FightD fd, int fightNum) {
    // the person is held now: the record takes the blow even if its figure is gone next frame
    Sp<DRen> ren = zren ? zren->Ren : nullptr;
    co_await engine::WaitFrame();
    if (ZRen* ai = AiZRen.get()) {
        ai->XFShow(ZEXFTType::ShuShanghai, std::to_string(FanjiD.Value), FanjiD.IsBaoji);
        // the current attack's extra damage, shown over the attacker as the counter lands
        ai->XFShow(ZEXFTType::TShang, GetEwaiShanghaiS(NowFightD), kYellow);
    }
    if (ren) {
        ren->HP -= fd.Value;
        // a counter-attack never defeats a fighter
        if (ren->HP <= 10) ren->HP = 10;
    }
    refreshSlider(fightNum);
    if (ZRen* z = zren.get()) z->HPBar();
}
