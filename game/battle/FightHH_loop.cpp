// The gauge turn loop: the first full gauge stops all gauges and starts its fighter's turn; the
// turn start feeds the momentum store, counts cooldowns and states down and ticks the player's
// states; the momentum phase and the attack phase each play one action, which takes effect at
// its hit frame and moves the battle on at its end; then the fighter returns and its gauge
// restarts. Deaths free places for reserves and decide the end; the end is the hub's battle
// return, called once.
#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "battle/FightHH.h"
#include "battle/FightJisuan.h"
#include "battle/OneJiqiSlider.h"
#include "battle/OneUIStatus.h"
#include "data/CunD.h"
#include "data/LinS.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "scenes/SceneMangerFun.h"

using fightjs::Trunc;

namespace {

constexpr engine::Color kBlue{0, 0, 1, 1};
constexpr engine::Color kGray{0.5f, 0.5f, 0.5f, 1};

bool IsPSideRen(const DRen& r) { return r.IsPlayer || r.IsPSide; }

}  // namespace

void FightHH::log(LogLine::Kind kind, int id, int other, int value) {
    if (FightLog* l = Sink.get()) l->lines.push_back({kind, engine::Time::timeExact(), id, other, value});
}

void FightHH::logHP() {
    for (Fighter& f : Fighters) {
        if (!f.ren || f.ren->HP == f.hp) continue;
        log(LogLine::Kind::HP, f.id, -1, f.ren->HP - f.hp);
        f.hp = f.ren->HP;
    }
}

void FightHH::Update() {
    // the keys ask for themselves whether the player may command now
    if (!isOver_) KJUpdate();
}

bool FightHH::IsNowXingdong(const engine::Component* actor) const {
    // a fighter's counter or hit reaction has clips of its own; only the acting fighter's
    // animation moves the battle on
    return !isSetUp_ || (AiZRen && AiZRen.get() == actor);
}

void FightHH::showXingdong(int fightNum) {
    for (const auto& [id, ob] : StatusDic)
        if (OneUIStatus* box = ob ? ob->GetComponent<OneUIStatus>() : nullptr)
            if (auto* b = box->BianXingdong.get()) b->SetActive(id == fightNum);
}

// ---- Turn start ----

void FightHH::JieshouJiqiOK(int fightNum) {
    // 1. a second gauge full in the same frame waits for the next run
    if (!IsJiqiRun || isOver_) return;
    LinS& dd = LinS::DD();
    // 2.
    IsXuli = false;
    IsJiqiRun = false;
    NowId = fightNum;
    engine::GameObject* ob = GetOBFromId(fightNum);
    AiOB = engine::Ref<engine::GameObject>(ob);
    ZRen* z = ob ? ob->GetComponent<ZRen>() : nullptr;
    AiZRen = engine::Ref<ZRen>(z);
    const bool isP = PRenDic.ContainsKey(fightNum);
    NowGongDic = isP ? &PRenDic : &DRenDic;
    NowFangDic = isP ? &DRenDic : &PRenDic;
    logHP();
    if (FightLog* l = Sink.get()) {
        l->lastTurn = engine::Time::timeExact();
        ++l->turns;
    }
    if (!z || !z->Ren) {
        engine::Log::Warn("FightHH: the full gauge of fight id {} has no fighter; the gauges run on",
                          fightNum);
        IsJiqiRun = true;
        return;
    }
    DRen& r = *z->Ren;
    log(LogLine::Kind::Turn, fightNum);
    // 3. the ten-turn win comes before anything of the tenth turn
    if (r.IsPlayer) {
        PHuihe += 1;
        if (dd.Is10Huihe && PHuihe >= 10) {
            FightOver(true);
            return;
        }
    }
    // 4-5.
    z->F_HH_AddFangL.clear();
    for (const auto& na : z->F_NA_QishiL)
        if (na) GaiZhaoshi(z->ZhaoshiDic, na->First, na->Second);
    z->F_NA_QishiL.clear();
    // 6.
    showXingdong(fightNum);
    // 7.
    ShowJiaoxue(true);
    // 8.
    if (dd.IsBossFight) {
        if (IsPSideRen(r)) {
            r.FightChouhenI = std::max(
                Trunc(static_cast<float>(r.FightChouhenI) * (r.AIType == ZEAIType::Fang ? 0.9f : 0.75f)), 0);
        } else {
            r.HP = std::min(
                r.HP + Trunc((static_cast<float>(I(r.Pinzhi)) * 0.01f + 0.03f) * static_cast<float>(r.HPUP)),
                r.HPUP);
            z->AddFTX("Heal1");
            refreshSlider(fightNum);
            z->HPBar();
        }
    }
    // 9-11. the countdown of the states comes before their ticks: a state that runs out now
    // does not tick
    DoQishiCD(r);
    AddZhaoshi(*z);
    JianBuffCD(fightNum);
    // 12-14.
    if (r.IsPlayer) RefreshPBagua();
    if (OneUIStatus* box = GetStatusFromId(fightNum)) box->RefreshZhaoshi();
    SetIsQishiIng(true);
    // 15.
    if (r.IsPlayer) {
        if (!tick(*z, r, true)) return;
        if (PAi == 0) {
            RePBtnList();
            OpenPlayerUI(true);
            return;
        }
    }
    // 16.
    AISikao(fightNum);
}

bool FightHH::tick(ZRen& z, DRen& r, bool isPlayer) {
    auto b = [&](ZEJueBuff buff) { return IsTeBuff(z, buff) ? 0.10f : 0.08f; };
    const float hpup = static_cast<float>(r.HPUP), nlup = static_cast<float>(r.NeiliUP);
    if (HasBuff(z, ZEJueBuff::Yuhe)) {
        int n = Trunc(hpup * b(ZEJueBuff::Yuhe));
        z.XFShow(ZEXFTType::TBuff, "愈合 " + std::to_string(n), kGreen);
        r.HP = std::min(r.HP + n, r.HPUP);
        refreshSlider(z.FightNum);
        z.HPBar();
    }
    if (HasBuff(z, ZEJueBuff::Nayuan)) {
        int n = Trunc(nlup * b(ZEJueBuff::Nayuan));
        z.XFShow(ZEXFTType::TBuff, "纳元 " + std::to_string(n), kCyan);
        r.Neili = std::min(r.Neili + n, r.NeiliUP);
        refreshSlider(z.FightNum);
    }
    if (HasBuff(z, ZEJueBuff::Zhongdu)) {
        // the player's poison is 3 % whatever the variant; everyone else's 8 % or 10 %
        int n = Trunc(hpup * (isPlayer ? 0.03f : b(ZEJueBuff::Zhongdu)));
        z.XFShow(ZEXFTType::TBuff, "中毒 " + std::to_string(n), kBlue);
        r.HP -= n;
        // poison never kills at a turn start, and lifts a fighter below 30 to 30
        if (r.HP < 30) r.HP = 30;
        refreshSlider(z.FightNum);
        z.HPBar();
    }
    if (HasBuff(z, ZEJueBuff::Poling)) {
        int n = Trunc(nlup * b(ZEJueBuff::Poling));
        z.XFShow(ZEXFTType::TBuff, "破灵 " + std::to_string(n), kBlue);
        r.Neili = std::max(r.Neili - n, 0);
        refreshSlider(z.FightNum);
    }
    if (isPlayer) {
        if (r.HuiheHP > 0) r.HP = std::min(r.HP + Trunc(std::min(r.HuiheHP, 0.4f) * hpup), r.HPUP);
        if (r.HuiheMP > 0) r.Neili = std::min(r.Neili + Trunc(std::min(r.HuiheMP, 0.4f) * nlup), r.NeiliUP);
    }
    if (HasBuff(z, ZEJueBuff::Hunmi) || HasBuff(z, ZEJueBuff::Mangluan)) {
        z.XFShow(ZEXFTType::TBuff, "无法行动", kGray);
        log(LogLine::Kind::Lost, z.FightNum);
        StartReStartJiqi(NowId, 0.2f);
        return false;
    }
    return true;
}

void FightHH::DoQishiCD(DRen& ren) {
    for (auto& j : ren.AllJinengList)
        if (j && j->Type == ZEJNType::Qishi) j->QishiHuihe = std::max(j->QishiHuihe - 1, 0);
}

void FightHH::AddZhaoshi(ZRen& z) {
    if (!z.Ren) return;
    const DRen& r = *z.Ren;
    const auto& N = r.F_NeedZhaoshiL;
    auto needs = [&](ZEZhaoshi k) { return std::find(N.begin(), N.end(), k) != N.end(); };
    auto needed = [&] { return N[static_cast<size_t>(engine::Random::PickIndex(N.size()))]; };
    // at most three skills and three weights, a needed kind each: nine kinds at most
    std::array<std::pair<ZEZhaoshi, int>, 12> G{};
    size_t gn = 0;
    auto add = [&](ZEZhaoshi k, int x) {
        for (size_t i = 0; i < gn; ++i)
            if (G[i].first == k) {
                G[i].second += x;
                return;
            }
        G[gn++] = {k, x};
    };
    const bool mine = r.IsPlayer || r.IsPSide || N.empty();
    for (const Sp<DJineng>* pj : {&r.ZBNeigong, &r.ZBQinggong, &r.ZBZhaojiao}) {
        const DJineng* j = pj->get();
        if (!j || j->Zid <= 0) continue;
        const int q = I(j->Pinzhi);
        ZEZhaoshi k = j->Zhaoshi;
        if (mine) {
            if (N.empty() || needs(k)) {
                add(k, q + 4);
            } else {
                int h = Trunc(static_cast<float>(q + 4) * 0.5f);
                add(needed(), h);
                add(k, h);
            }
        } else {
            if (!needs(k)) k = needed();
            add(k, q + 4);
        }
    }
    int taken = 0;
    for (const auto& [k, w] : r.ZhaoshiDic) {
        if (taken++ >= 3) break;
        if (r.IsPlayer) {
            if (needs(k)) add(k, Trunc(static_cast<float>(w) * 0.25f));
        } else if (!N.empty() && !needs(k)) {
            int f = Trunc(static_cast<float>(w) / 3.0f);
            int h = Trunc(static_cast<float>(f) * 0.5f);
            add(needed(), h);
            add(k, h);
        } else {
            add(k, Trunc(static_cast<float>(w) / 3.0f));
        }
    }
    std::stable_sort(G.begin(), G.begin() + static_cast<long>(gn),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    for (size_t i = 0; i < gn && i < 3; ++i) GaiZhaoshi(z.ZhaoshiDic, G[i].first, G[i].second);
}

// ---- Actions ----

void FightHH::PlayDongzuo(ZEDZType type) {
    ++dongzuoSerial_;
    dongzuo_ = 1;
    StartRoutine(IEDongzuo(dongzuoSerial_, type, false));
}

void FightHH::MoveAndStrike(bool isTexing) {
    ++dongzuoSerial_;
    dongzuo_ = 1;
    StartRoutine(IEDongzuo(dongzuoSerial_, isTexing ? ZEDZType::Texing : ZEDZType::Putong, true));
}

engine::Routine FightHH::IEDongzuo(uint64_t serial, ZEDZType type, bool move) {
    auto current = [this, serial] { return serial == dongzuoSerial_ && !isOver_; };
    if (move) {
        engine::GameObject* ob = AiOB.get();
        const auto* spot = MubiaoParentDic.Find(AiMubiaoId);
        if (ob && spot && spot->get()) {
            SetParentStay(ob, spot->get());
            engine::Tweens::MoveLocal(ob, engine::Vec3{}, 0.15f);
            co_await engine::WaitSeconds(0.15f);
            if (!current()) co_return;
        }
    }
    ZRen* z = AiZRen.get();
    // the clip's events, or the actor's own timing of an action without a clip, move the battle
    // on; this only ends an action whose figure went missing or never came to its end
    const float clip = z ? z->FightClipLength(type) : 0.0f;
    float speed = 1;
    if (z)
        if (engine::Animator* atr = z->_Atr.get(); atr && atr->speed > 0) speed = atr->speed;
    if (z) z->DZTypeDo(type);
    co_await engine::WaitSeconds((clip > 0 ? clip : kFallbackEnd) / speed + kDongzuoGrace);
    if (!current() || dongzuo_ == 0) co_return;
    engine::Log::Warn("FightHH: the action of fight id {} did not end by itself; ended", NowId);
    if (dongzuo_ == 1) JieshouGJPutong();
    if (current() && dongzuo_ == 2) JieshouDongzuoOver();
}

void FightHH::JieshouDongzuoOver() {
    ++DongzuoOverCount;
    if (OnDongzuoOver) OnDongzuoOver();
    // a bare controller (a test of the actor) has no turn to move on
    // an end without a hit frame before it belongs to no action under way
    if (!isSetUp_ || isOver_ || dongzuo_ == 0) return;
    dongzuo_ = 0;
    ZRen* z = AiZRen.get();
    const bool isPlayer = z && z->Ren && z->Ren->IsPlayer;
    // A charge ends the turn in either phase: in the momentum phase it would otherwise open the
    // attack phase with the charge mark still set, and the attack's hit frame would do nothing.
    if (IsQishiIng() && !IsXuli) {
        SetIsQishiIng(false);
        if (!isPlayer || PAi != 0) {
            AISikao2();
        } else {
            RePBtnList();
            OpenPlayerUI(true);
            ShowJiaoxue(false);
        }
        return;
    }
    RefreshPBagua();
    if (IsXuli) {
        if (engine::GameObject* ob = AiOB.get()) {
            ob->localPosition = {};
            ob->localRotationX = ob->localRotationY = ob->localRotationZ = 0;
        }
        StartReStartJiqi(NowId, 1);
    } else {
        StartRoutine(IEGongFanhui());
    }
    engine::Time::setTimeScale(1);
}

void FightHH::StartReStartJiqi(int id, float waitTimeF) {
    if (OnReStartJiqi)
        OnReStartJiqi(id, waitTimeF);
    else
        StartRoutine(ReStartJiqi(id, waitTimeF));
}

engine::Routine FightHH::ReStartJiqi(int id, float waitTimeF) {
    co_await engine::WaitSeconds(waitTimeF + 0.2f);
    if (isOver_) co_return;
    if (const auto* g = JiqiDic.Find(id); g && g->get())
        if (auto* s = g->get()->GetComponent<OneJiqiSlider>()) {
            ZRen* a = AiZRen.get();
            s->ReStart(a && a->LastZhaoshi == ZEZhaoshi::Kuai, a && HasBuff(*a, ZEJueBuff::Lianji));
        }
    IsJiqiRun = true;
}

engine::Routine FightHH::IEJiqiRunGo() {
    co_await engine::WaitSeconds(1.0f);
    JiqiRunGo();
}

void FightHH::TimeMan(float liang, float shichang) {
    engine::Time::setTimeScale(liang);
    if (timeManId_) StopRoutine(timeManId_);
    timeManId_ = StartRoutine(IEHuifuTimeMan(shichang));
}

engine::Routine FightHH::IEHuifuTimeMan(float shichang) {
    co_await engine::WaitSeconds(shichang);
    timeManId_ = {};
    engine::Time::setTimeScale(1);
}

// ---- Death and the end ----

void FightHH::JueseDieGo(int fightNum, bool isNowXingdong) {
    if (isOver_) return;
    // one report per death: a further strike of the same attack, or an area strike on a fighter
    // already down, must not free a place, let a reserve in or end the battle again
    if (std::find(dieReported_.begin(), dieReported_.end(), fightNum) != dieReported_.end()) return;
    dieReported_.push_back(fightNum);
    TimeMan(0.2f, 1);
    StartRoutine(IEJueseDie(fightNum, isNowXingdong));
}

engine::Routine FightHH::IEJueseDie(int fightNum, bool isNowXingdong) {
    co_await engine::WaitSeconds(0.5f);
    if (isOver_) co_return;
    const bool isP = PRenDic.ContainsKey(fightNum);
    auto& dic = isP ? PRenDic : DRenDic;
    if (const auto* ob = dic.Find(fightNum)) {
        // the states of the fallen come off with them, so nothing they did stays on the record
        if (ZRen* z = ob->get() ? ob->get()->GetComponent<ZRen>() : nullptr) {
            std::vector<ZEJueBuff> held;
            for (const auto& [b, s] : z->BuffDic) held.push_back(b);
            for (ZEJueBuff b : held) YichuBuff(fightNum, b);
        }
        if (ob->get()) DieXuanFei(ob->get(), isP);
    }
    dic.Remove(fightNum);
    logHP();
    log(LogLine::Kind::Death, fightNum);
    auto& reserves = isP ? LinS::DD().PRenList : LinS::DD().DRenList;
    auto dropBoxAndGauge = [this, fightNum] {
        if (const auto* box = StatusDic.Find(fightNum)) {
            if (box->get()) box->get()->SetActive(false);
            StatusDic.Remove(fightNum);
        }
        if (const auto* g = JiqiDic.Find(fightNum)) {
            if (g->get()) engine::GameObject::Destroy(g->get());
            JiqiDic.Remove(fightNum);
        }
    };
    if (dic.Count() == 0 && reserves.empty()) {
        IsJiqiRun = false;
        FightOver(!isP);
        co_await engine::WaitFrame();
        dropBoxAndGauge();
        co_return;
    }
    if (const auto* place = JueseParentDic.Find(fightNum))
        (place->First ? PWeizhiDic : DWeizhiDic).Set(place->Second, false);
    dropBoxAndGauge();
    FangRenFromList(isP);
    PinghengJQ();
    if (fightNum == PDiZrenI && DRenDic.Count() > 0) PDiZrenI = DRenDic.begin()->first;
    if (isNowXingdong) Invoke("JiqiRunGo", 0.5f, [this] { JiqiRunGo(); });
}

void FightHH::DieXuanFei(engine::GameObject* ob, bool isPlayerS) {
    if (!ob) return;
    if (ZRen* z = ob->GetComponent<ZRen>()) z->DieXuanzhuan(true);
    engine::GameObject* to = (isPlayerS ? DieToMubiaoP : DieToMubiaoD).get();
    if (!to) {
        engine::GameObject::Destroy(ob);
        return;
    }
    engine::Ref<engine::GameObject> body(ob);
    engine::Tweens::Move(ob, to->position(), 1.5f).SetEase(engine::Ease::Linear).OnComplete([body] {
        if (engine::GameObject* o = body.get()) engine::GameObject::Destroy(o);
    });
}

void FightHH::BtnTouxiang() {
    engine::Sound::Play("Button1", engine::Sound::kUI);
    FightOver(false);
}

void FightHH::FightOver(bool isPWin) {
    // the battle return runs once per battle: a surrender during an action, the tutorial skip and
    // the last death cannot deliver the result, the heal or the medicines twice
    if (isOver_) return;
    isOver_ = true;
    isPWin_ = isPWin;
    IsJiqiRun = false;
    dongzuo_ = 0;
    logHP();
    log(LogLine::Kind::End, -1, -1, isPWin ? 1 : 0);
    if (FightLog* l = Sink.get()) {
        l->over = true;
        l->isPWin = isPWin;
    }
    takeStatesOff();
    OpenPlayerUI(false);
    // a return the hub already made (its developer hook) is not made again
    if (SceneMangerFun* smf = SMF.get(); smf && LinS::DD().IsInFight) smf->FightHui(isPWin);
}

void FightHH::takeStatesOff() {
    // The states that raise a cap or the gauge speed, the boss scaling and the side mark are
    // changes of the battle only: every fighter's record gets back the caps, speed and mark it
    // came with (an ally of one battle is no member of the player's sect afterwards), and health
    // and inner force stay within the caps.
    for (const auto* dic : {&PRenDic, &DRenDic})
        for (const auto& [id, ob] : *dic)
            if (ZRen* z = ob ? ob->GetComponent<ZRen>() : nullptr) z->BuffDic.Clear();
    for (const Fighter& f : Fighters) {
        if (!f.ren || f.isCopy) continue;
        DRen& r = *f.ren;
        r.HPUP = f.hpup;
        r.NeiliUP = f.neiliup;
        r.Jiqi = f.jiqi;
        r.IsPSide = f.wasPSide;
        r.HP = std::min(r.HP, r.HPUP);
        r.Neili = std::min(r.Neili, r.NeiliUP);
    }
}
