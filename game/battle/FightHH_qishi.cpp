// Momentum skills (ids 252 to 269) at their hit frame: they move amounts between the momentum
// stores of the acting fighter or its main target, or spend stores for a damage bonus, a damage
// reduction, a blow to the target or a heal. They cost nothing but their cooldown.
#include <string>

#include "battle/FightHH.h"
#include "battle/FightJisuan.h"
#include "battle/OneUIStatus.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sound.h"

using fightjs::Fen;
using fightjs::Trunc;

namespace {

/// R(a, b): a uniform integer from a to b - 1.
int R(int a, int b) { return engine::Random::Range(a, b); }

// The upper bound is exclusive, so the draw is 0 to 8, and the cast relies on the nine styles
// holding exactly those values.
ZEZhaoshi RandomZhaoshi() { return static_cast<ZEZhaoshi>(R(0, 9)); }

/// A style of the fighter's equipped outer skills, or any of the nine when it has none.
ZEZhaoshi JinengZhaoshi(const ZRen& z) {
    // The empty check comes first because there is no index to pick from an empty list. A style
    // that stands in the list more than once is drawn more often.
    if (z.Ren && !z.Ren->F_NeedZhaoshiL.empty())
        return z.Ren
            ->F_NeedZhaoshiL[static_cast<size_t>(engine::Random::PickIndex(z.Ren->F_NeedZhaoshiL.size()))];
    return RandomZhaoshi();
}

/// Sets every store to 0 and gives their sum.
int Qingkong(engine::Dic<ZEZhaoshi, int>& dic) {
    int s = 0;
    // The loop binds by reference, so the zero lands in the dictionary itself. The entries stay:
    // stores of 30, 20 and 10 give 60 and leave three styles at 0, not an empty dictionary.
    for (auto& [zs, amount] : dic) {
        s += amount;
        amount = 0;
    }
    return s;
}

// A style without an entry counts as 0, and the const dictionary gains no entry from being asked.
int AmountOf(const engine::Dic<ZEZhaoshi, int>& dic, ZEZhaoshi zs) { return dic.GetOr(zs, 0); }

std::string Num(int n) { return std::to_string(n); }

void Play(const char* clip) { engine::Sound::Play(clip, engine::Sound::kFight); }

}  // namespace

// JieshouGJPutong calls this at the hit frame while the momentum phase is on. The skill's id alone
// selects the effect. The target, the skill and its effect record must be set before the animation
// starts, as JieshouQishiBtn does. After the switch, every id shares the same tail, which starts
// the cooldown and redraws.
void FightHH::DoQishiJN() {
    ZRen* A = AiZRen.get();
    ZRen* T = AiMubiaoZRen.get();
    // This exit comes before the cooldown is set, unlike the case of a missing target further
    // down, which still reaches it.
    if (!A || !A->Ren || !NowQishiJN) {
        engine::Log::Warn("FightHH::DoQishiJN: no acting fighter or no momentum skill");
        return;
    }
    ZFun& zf = ZFun::GO();
    auto name = [&](ZEZhaoshi zs) { return zf.GetZhaoshiName(zs); };
    const engine::Color pinzhi = zf.GetColorFromPinzhi(NowQishiJN->Pinzhi, 1);
    // The strength of the skill's effect record, fed to Fen by the cases that spend stores for a
    // bonus, a blow or a heal. The cases that only move or add amounts ignore it.
    const float v = NowTexiao ? NowTexiao->XSZhi : 0.0f;
    auto& store = A->ZhaoshiDic;
    const int zid = NowQishiJN->Zid;
    // These five ids are the cases that dereference T. A new case that touches the target must be
    // added here, or it would run with a null T.
    const bool onT = (zid >= 257 && zid <= 260) || zid == 267;
    if (onT && (!T || !T->Ren)) {
        // a skill aimed at nobody changes nothing, but its cooldown still starts
        engine::Log::Warn("FightHH::DoQishiJN: momentum skill {} without a target", zid);
    } else {
        switch (zid) {
            case 252: {
                ZEZhaoshi skill = JinengZhaoshi(*A);  // drawn before the rebuild
                // The lead style is read with First() below, so it depends on the order this call
                // leaves. An empty store falls back to Gang with an amount of 0, and then nothing
                // moves.
                PaixuZhaoshiDic(store);
                int n = R(15, 30);
                ZEZhaoshi lead = store.Empty() ? ZEZhaoshi::Gang : store.First().first;
                // Capping by what the lead holds makes the gain equal the loss. With n at 22 and a
                // lead of 9, s is 9: the lead drops to 0 and the skill's style is given 9. When
                // both are the same style, it gives s and gets it back.
                int s = std::min(n, AmountOf(store, lead));
                GaiZhaoshi(store, lead, -s);
                GaiZhaoshi(store, skill, s);
                A->AddFTX("Buff4");
                Play("Zhiyu");
                A->XFShow(ZEXFTType::TQishiJN, "转势【" + Num(s) + "】", pinzhi);
                break;
            }
            case 253:
            case 269: {
                ZEZhaoshi skill = JinengZhaoshi(*A);
                // Both ids add to one style and differ only in range: 10 to 24 for 253, 5 to 14
                // for 269.
                int n = zid == 253 ? R(10, 25) : R(5, 15);
                GaiZhaoshi(store, skill, n);
                A->AddFTX("Buff4");
                Play("Zhiyu");
                A->XFShow(ZEXFTType::TQishiJN, "积势【" + name(skill) + "】【" + Num(n) + "】", pinzhi);
                break;
            }
            case 254: {
                // The two draws are independent and may name the same style, which then receives n
                // twice: with n at 20, it is given 40.
                ZEZhaoshi s1 = RandomZhaoshi();
                ZEZhaoshi s2 = RandomZhaoshi();
                int n = R(10, 30);
                GaiZhaoshi(store, s1, n);
                GaiZhaoshi(store, s2, n);
                A->AddFTX("Buff4");
                Play("Zhiyu");
                A->XFShow(ZEXFTType::TQishiJN,
                          "双型势【" + Num(n) + "】【" + name(s1) + "】【" + name(s2) + "】", pinzhi);
                break;
            }
            case 255: {
                ZEZhaoshi s1 = RandomZhaoshi();
                ZEZhaoshi s2 = RandomZhaoshi();
                ZEZhaoshi s3 = RandomZhaoshi();
                // One amount, 5 to 17, is shared by all three styles, and a style drawn more than
                // once gets it each time.
                int n = R(5, 18);
                GaiZhaoshi(store, s1, n);
                GaiZhaoshi(store, s2, n);
                GaiZhaoshi(store, s3, n);
                A->AddFTX("Buff4");
                Play("Zhiyu");
                A->XFShow(
                    ZEXFTType::TQishiJN,
                    "三分势【" + Num(n) + "】【" + name(s1) + "】【" + name(s2) + "】【" + name(s3) + "】",
                    pinzhi);
                break;
            }
            case 256: {
                PaixuZhaoshiDic(store);
                int n = R(10, 30);
                ZEZhaoshi lead = store.Empty() ? ZEZhaoshi::Gang : store.First().first;
                // The cap keeps the amount set aside equal to the amount taken: with n at 25 and a
                // lead of 12, 12 leaves now and 12 is noted for later.
                int s = std::min(n, AmountOf(store, lead));
                GaiZhaoshi(store, lead, -s);
                // set aside: it comes back at the fighter's next turn start
                A->F_NA_QishiL.push_back(MakeTupleTwo(lead, s));
                A->AddFTX("Buff4");
                Play("Zhiyu");
                A->XFShow(ZEXFTType::TQishiJN, "蓄势【" + name(lead) + "】【" + Num(s) + "】", pinzhi);
                break;
            }
            case 257:
            case 258:
            case 259: {
                ZEZhaoshi zs = ZEZhaoshi::Gang;
                int n = 0;
                const char* title = "";
                // 257 hits a random style, which the target may not hold at all, while 258 and 259
                // ask GetQiangZhaoshi for the style to hit.
                if (zid == 257) {
                    zs = RandomZhaoshi();
                    n = R(15, 35);
                    title = "破势【";
                } else if (zid == 258) {
                    zs = GetQiangZhaoshi(T->ZhaoshiDic);
                    n = R(15, 35);
                    title = "压势【";
                } else {
                    zs = GetQiangZhaoshi(T->ZhaoshiDic);
                    n = R(10, 25);
                    title = "吸势【";
                }
                // Here n is not capped by the target's store first, unlike in 252 and 256, and the
                // text shows the n drawn.
                GaiZhaoshi(T->ZhaoshiDic, zs, -n);
                // the thief gains the whole n, whatever the target had
                if (zid == 259) GaiZhaoshi(store, zs, n);
                T->AddFTX("Buff3");
                Play("Qishi_2");
                T->XFShow(ZEXFTType::TQishiJN, std::string(title) + name(zs) + "】【" + Num(n) + "】",
                          zf.GetTYColor(ZEColor::Purple));
                break;
            }
            case 260: {
                // Chosen before anything is deducted, so it reflects the store as it stood. The
                // random two may repeat it: with n at 15, one style can be charged 45.
                ZEZhaoshi s0 = GetQiangZhaoshi(T->ZhaoshiDic);
                ZEZhaoshi s1 = RandomZhaoshi();
                ZEZhaoshi s2 = RandomZhaoshi();
                int n = R(10, 20);
                GaiZhaoshi(T->ZhaoshiDic, s0, -n);
                GaiZhaoshi(T->ZhaoshiDic, s1, -n);
                GaiZhaoshi(T->ZhaoshiDic, s2, -n);
                T->AddFTX("Buff3");
                Play("Qishi_2");
                T->XFShow(ZEXFTType::TQishiJN,
                          "灭势【" + name(s0) + name(s1) + name(s2) + "】【" + Num(n) + "】",
                          zf.GetTYColor(ZEColor::Purple));
                break;
            }
            // Four skills in two pairs: 261 and 264 spend half of one style, 263 and 266 all of
            // it. The bonus of 261 and 263 goes to the damage list, that of 264 and 266 to the
            // defence list.
            case 261:
            case 263:
            case 264:
            case 266: {
                ZEZhaoshi zs = GetQiangZhaoshi(store);
                int a = AmountOf(store, zs);
                float b = 0;
                if (zid == 261 || zid == 264) {
                    // The rounded half is both what stays and what counts for the bonus: from 25,
                    // 12 stay and b is reckoned from 12.
                    int half = a / 2;  // an integer halving
                    store[zs] = half;
                    b = Fen(static_cast<float>(half), v) * 0.03f;
                } else {
                    store[zs] = 0;
                    // Reckoned from a, read before the store was set to 0.
                    b = Fen(static_cast<float>(a), v) * 0.05f;
                }
                (zid <= 263 ? A->F_G_AddShanghaiL : A->F_HH_AddFangL).push_back(b);
                const char* title = zid == 261   ? "驱势【"
                                    : zid == 263 ? "落势【"
                                    : zid == 264 ? "势防【"
                                                 : "势御【";
                A->AddFTX("Buff2");
                Play("Qishi_3");
                // The list holds b as a fraction and the text shows it as a percentage, so 0.25
                // reads as 25%.
                A->XFShow(ZEXFTType::TQishiJN,
                          std::string(title) + name(zs) + "】【" + Num(Trunc(b * 100)) + "%】", pinzhi);
                break;
            }
            case 262:
            case 265: {
                // Every style is spent, not just one. The two ids differ only in the list that
                // takes the bonus and in the title.
                int S = Qingkong(store);
                float b = Fen(static_cast<float>(S), v) * 0.07f;
                (zid == 262 ? A->F_G_AddShanghaiL : A->F_HH_AddFangL).push_back(b);
                A->AddFTX("Buff2");
                Play("Qishi_3");
                A->XFShow(ZEXFTType::TQishiJN,
                          std::string(zid == 262 ? "气势磅礴【" : "势沉【") + Num(Trunc(b * 100)) + "%】",
                          pinzhi);
                break;
            }
            case 267: {
                // The acting fighter pays with its own stores, and the target takes the blow.
                int S = Qingkong(store);
                DRen& t = *T->Ren;
                // The damage is a share of the target's maximum HP, so neither side's attack or
                // defence enters. The floor follows: a target at 120 that loses 115 would stand at
                // 5 and is set to 10.
                t.HP -= Trunc(Fen(static_cast<float>(S), v) * 0.02f * static_cast<float>(t.HPUP));
                // a momentum skill never kills
                if (t.HP <= 9) t.HP = 10;
                T->AddFTX("Hit17");
                Play("Qishi_4");
                T->XFShow(ZEXFTType::TQishiJN,
                          "同归【" + Num(Trunc(Fen(static_cast<float>(S), v) * 0.02f * 100)) + "%】",
                          zf.GetTYColor(ZEColor::Red));
                break;
            }
            case 268: {
                int S = Qingkong(store);
                DRen& a = *A->Ren;
                a.HP += Trunc(Fen(static_cast<float>(S), v) * 0.02f * static_cast<float>(a.HPUP));
                // A heal stops at the maximum: 950 plus 100 under a maximum of 1000 ends at 1000.
                // The text below still shows the share before this cap.
                a.HP = std::min(a.HP, a.HPUP);
                A->AddFTX("Hit28");
                Play("Qishi_4");
                A->XFShow(ZEXFTType::TQishiJN,
                          "血势【" + Num(Trunc(Fen(static_cast<float>(S), v) * 0.02f * 100)) + "%】",
                          zf.GetTYColor(ZEColor::Red));
                break;
            }
            // An id without a case changes no store, but its cooldown starts all the same.
            default:
                break;
        }
    }

    // The cooldown lives in the skill record itself, and RePBtnList keeps the player's button
    // closed while it is above 0.
    NowQishiJN->QishiHuihe = NowQishiJN->QishiCD;
    if (OneUIStatus* box = GetStatusFromId(NowId)) box->RefreshZhaoshi();
    // T may be null here, since the skills that work on the fighter's own stores run without a
    // target.
    if (T) T->HPBar();
    A->HPBar();
    RefreshPBagua();
}
