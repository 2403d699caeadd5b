// The hit frame of every action: a momentum skill, a heal, or an attack on the main target or,
// under an area state, on the whole opposing side. Changes go straight into the person records,
// so they stay after the battle.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "battle/FightHH.h"
#include "battle/FightJisuan.h"
#include "battle/OneUIStatus.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sound.h"

using fightjs::Trunc;

namespace {

void Play(const char* clip, float volume = 1) { engine::Sound::Play(clip, engine::Sound::kFight, volume); }

const char* WuqiHitFtx(ZEWQType wq) {
    switch (wq) {
        case ZEWQType::Quan:
            return "HitQuan2";
        case ZEWQType::Jian:
            return "Hit13";
        case ZEWQType::Dao:
            return "Hit11";
        case ZEWQType::Qi:
            return "Hit15";
        default:
            return nullptr;
    }
}

void PlayWuqiSound(ZEWQType wq) {
    switch (wq) {
        case ZEWQType::Quan:
            Play("Quan1");
            break;
        case ZEWQType::Jian:
            Play("Jian3");
            break;
        case ZEWQType::Dao:
            Play("Dao1");
            break;
        case ZEWQType::Qi:
            Play("Gun2");
            break;
        default:
            break;
    }
}

void AddChouhen(DRen& r, float v) { r.FightChouhenI = std::max(r.FightChouhenI + Trunc(v), 0); }

}  // namespace

void FightHH::JieshouGJPutong() {
    ++GJPutongCount;
    if (OnGJPutong) OnGJPutong();
    if (isSetUp_) {
        // one hit frame per action, and none after the end; an action a command started by
        // playing its animation itself is taken up here
        if (isOver_ || dongzuo_ == 2) return;
        dongzuo_ = 2;
    }
    // an actor's animation without an action under way has nothing to apply
    if (!AiZRen) return;
    // A charge strikes nothing: the target and skill fields still hold an earlier action's,
    // possibly another fighter's.
    if (IsXuli) return;
    if (IsQishiIng())
        DoQishiJN();
    else if (IsDoYiliao)
        DoYiliao();
    else
        DoGongji();
}

void FightHH::JueseDie(int fightNum, bool isAi) {
    if (OnJueseDie)
        OnJueseDie(fightNum, isAi);
    else
        JueseDieGo(fightNum, isAi);
}

void FightHH::DoYiliao() {
    if (AiMubiaoId < 0) return;
    ZRen* A = AiZRen.get();
    ZRen* T = GetZRenFromId(AiMubiaoId);
    AiMubiaoZRen = engine::Ref<ZRen>(T);
    if (!A || !A->Ren || !T || !T->Ren) {
        engine::Log::Warn("FightHH::DoYiliao: healer or target {} not on the field; nothing healed",
                          AiMubiaoId);
        return;
    }
    DRen& a = *A->Ren;
    DRen& t = *T->Ren;
    NowFightD = JSYiliao(a);
    const FightD& fd = NowFightD;
    a.Neili = std::max(a.Neili - Trunc(static_cast<float>(a.NeiliUP) * 0.1f), 0);
    t.HP = std::min(t.HP + fd.Value, t.HPUP);
    refreshSlider(AiMubiaoId);
    T->HPBar();
    if (LinS::DD().IsBossFight) AddChouhen(a, static_cast<float>(fd.Value) * 0.6f);
    T->AddFTX("Heal1");
    Play("Zhang1");
    T->XFShow(ZEXFTType::ShuAdd, std::to_string(fd.Value), fd.IsBaoji);
    refreshSlider(NowId);
    refreshSlider(AiMubiaoId);
    A->HPBar();
    T->HPBar();
}

void FightHH::DoGongji() {
    ZRen* A = AiZRen.get();
    ZRen* T = AiMubiaoZRen.get();
    if (!A || !T) {
        engine::Log::Warn("FightHH::DoGongji: attacker or main target {} missing; nothing happens",
                          AiMubiaoId);
        return;
    }
    NowFightD = JSGongFang(*A, *T);
    DoGongjiJieguo();
}

namespace {

/// A hit of d damage with the record's side amounts on one fighter.
void Shoushang(DRen& r, int d, const FightD& fd) {
    r.HP = std::max(r.HP - d - fd.ZhenShang - fd.NeiliShang, 0);
    r.Zhongdu = std::min(r.Zhongdu + fd.Zhongdu, 100);
    r.Neishang = std::min(r.Neishang + fd.Neishang, 100);
    if (fd.MPShang > 0) r.Neili = std::clamp(r.Neili - fd.MPShang, 0, r.NeiliUP);
}

}  // namespace

void FightHH::DoGongjiJieguo() {
    ZRen* A = AiZRen.get();
    ZRen* T = AiMubiaoZRen.get();
    if (!A || !A->Ren || !T || !T->Ren) {
        engine::Log::Warn("FightHH::DoGongjiJieguo: attacker or main target {} missing", AiMubiaoId);
        return;
    }
    DRen& a = *A->Ren;
    DRen& t = *T->Ren;
    const FightD& fd = NowFightD;
    ZFun& zf = ZFun::GO();
    // A normal attack has no skill, whatever record the last skill attack left behind: the
    // player's normal attack keeps the previous one in place, which may be another fighter's.
    const DJineng* jn = IsPugong ? nullptr : NowJineng.get();

    if (jn) {
        a.Neili = std::max(a.Neili - fd.XiaohaoMP, 0);
        A->ZhaoshiDic[jn->Zhaoshi] = 0;
    }
    if (!fd.IsMingzhong) {
        if (fd.IsShanbi) {
            T->AddFTX("FloorTiao1");
            Play("Shanbi", 0.5f);
            T->XFShow(ZEXFTType::TShang, "闪避", kGreen);
        } else if (fd.IsZhaojia) {
            T->AddFTX("FloorTiao1");
            Play("Huti", 0.5f);
            T->XFShow(ZEXFTType::TShang, "招架", kYellow);
        }
        return;
    }
    if (jn) {
        int q = I(jn->Pinzhi);
        GaiZhaoshi(A->ZhaoshiDic, zf.JSXSZhaoshi(jn->Zhaoshi), q * q + 10);
    }
    if (LinS::DD().IsBossFight)
        AddChouhen(a, static_cast<float>(fd.Value) * (a.AIType == ZEAIType::Fang ? 1.5f : 0.5f));
    DoMingzhongBuff();

    if (fd.IsQuanti && jn) {
        DoJinengBuff(true);
        // a snapshot: the dead stay on the field until their death routine has waited
        std::vector<std::pair<int, engine::Ref<engine::GameObject>>> side;
        if (NowFangDic)
            for (const auto& [id, ob] : *NowFangDic) side.emplace_back(id, ob);
        for (const auto& [id, ob] : side) {
            ZRen* F = ob ? ob->GetComponent<ZRen>() : nullptr;
            if (!F || !F->Ren) continue;
            DRen& f = *F->Ren;
            int sum = t.Fang + f.Fang;
            // the integer quotient is 0 whenever both defences are positive, so the whole side
            // takes the same damage; players' numbers depend on it
            float m = sum < 1 ? engine::Random::Range(0.8f, 1.2f)
                              : 1.0f + static_cast<float>((f.Fang - t.Fang) / sum);
            int d = Trunc(m * static_cast<float>(fd.Value));
            Shoushang(f, d, fd);
            F->XFShow(ZEXFTType::ShuShanghai, std::to_string(d), fd.IsBaoji);
            F->XFShow(ZEXFTType::TShang, GetEwaiShanghaiS(fd), fd.IsBaoji ? kRed : kSalmon);
            if (f.HP < 1) {
                JueseDie(id, false);
            } else {
                F->DZTypeDo(ZEDZType::Shouji);
                refreshSlider(id);
                F->HPBar();
            }
            F->AddFTX(jn->FtxZKey);
        }
        PlayWuqiSound(A->WuqiType);
        if (fd.XiXueValue > 0) {
            a.HP = std::min(a.HP + fd.XiXueValue, a.HPUP);
            T->XFShow(ZEXFTType::TShang, "吸血+" + std::to_string(fd.XiXueValue), kRed);
        }
        if (fd.IsFanzhen && fd.FanValue > 0) {
            a.HP -= fd.FanValue;
            if (a.HP <= 10) a.HP = 10;  // a reflect never kills
            A->XFShow(ZEXFTType::TShang, "反震 +" + std::to_string(fd.FanValue), kYellow);
        }
        if (OneUIStatus* box = GetStatusFromId(AiMubiaoId)) box->RefreshZhaoshi();
    } else {
        if (!DoYuanhu()) {
            Shoushang(t, fd.Value, fd);
            T->XFShow(ZEXFTType::ShuShanghai, std::to_string(fd.Value), fd.IsBaoji);
            T->XFShow(ZEXFTType::TShang, GetEwaiShanghaiS(fd), kYellow);
            refreshSlider(AiMubiaoId);
            T->HPBar();
        }
        if (fd.XiXueValue > 0) {
            a.HP = std::min(a.HP + fd.XiXueValue, a.HPUP);
            T->XFShow(ZEXFTType::TShang, "吸血+" + std::to_string(fd.XiXueValue), kRed);
        }
        if (fd.IsFanzhen && fd.FanValue > 0) {
            a.HP -= fd.FanValue;
            if (a.HP <= 10) a.HP = 10;
            A->XFShow(ZEXFTType::TShang, "反震+" + std::to_string(fd.FanValue), kYellow);
        }
        if (jn) {
            DoJinengBuff(false);
            T->AddFTX(jn->FtxZKey);
        } else if (const char* ftx = WuqiHitFtx(A->WuqiType)) {
            T->AddFTX(ftx);
        }
        PlayWuqiSound(A->WuqiType);
        if (t.HP < 1) {
            JueseDie(AiMubiaoId, false);
        } else {
            // a guarded main target still counters, or flinches
            if (fd.IsFanji) {
                FanjiD = JSFanji(*T, *A);
                A->XFShow(ZEXFTType::TShang, "反击", kYellow);
                T->DZTypeDo(ZEDZType::Fanji);
                StartRoutine(IEFanji(engine::Ref<ZRen>(A), FanjiD, NowId));
                StartRoutine(IEHuiwei(engine::Ref<ZRen>(T)));
            } else {
                T->DZTypeDo(ZEDZType::Shouji);
            }
            refreshSlider(AiMubiaoId);
            T->HPBar();
        }
        if (OneUIStatus* box = GetStatusFromId(AiMubiaoId)) box->RefreshZhaoshi();
    }

    if (OneUIStatus* box = GetStatusFromId(NowId)) {
        box->RefreshZhaoshi();
        box->RefreshSlider();
    }
    A->HPBar();
}
