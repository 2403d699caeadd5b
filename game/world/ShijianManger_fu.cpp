// The failure of the current event, the unfinished outcome and the battle returns of events,
// sparring and errand ambushes.
#include <algorithm>

#include "data/CunD.h"
#include "data/Ids.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "world/FShijian.h"
#include "world/Jieguo.h"
#include "world/Services.h"
#include "world/ShijianManger.h"

namespace {
// Settles an event that failed or broke off, and turns the result of a fight into a result for the
// event, the sparring or the errand behind it. An event battle goes on to JieguoZheng or JieguoFu,
// while sparring and ambushes settle themselves here. JieguoFu reads the failure fields of
// MeShijian into a Jieguo record, shows it, then charges the day. Lasting values live in CunD and
// passing flags in LinS. SMF may be null, so each use of it is guarded.
bool In(const std::vector<int>& l, int v) { return std::find(l.begin(), l.end(), v) != l.end(); }
std::string N(int n) { return std::to_string(n); }
}  // namespace

// The death event becomes MeShijian before DoShijian runs. If it cannot be built, MeShijian stays
// the failed event and only the log tells of it.
void ShijianManger::startDeath() {
    if (Sp<Shijian> die = FShijian::GO().SCShijian(ShijianId::Death)) {
        MeShijian = die;
        DoShijian(die, -1);
    } else {
        engine::Log::Error("ShijianManger: the death event {} cannot be built", ShijianId::Death);
    }
}

// MeShijian must be set, since it is dereferenced without a check.
void ShijianManger::JieguoFu() {
    LinS& dd = LinS::DD();
    ZFun& z = ZFun::GO();
    // Shared by both exits, the early one after a death and the normal one at the end.
    auto refresh = [&] {
        if (SMF) {
            SMF->ReTaskList();
            if (SMF->Xuanfu) SMF->Xuanfu->ReAndShowXuanfu();
        }
    };
    // 1.
    dd.IsCanMove = dd.IsCanFight = true;
    // 2. a deadly failure ends the life
    if (MeShijian->FuIsDie) {
        // Only a death in this event sets the flag, and it is flushed before the death event
        // starts.
        if (MeShijian->Zid == ShijianId::TreasureFurnace) {
            engine::Prefs::SetInt("EnterDie", 1);
            engine::Prefs::Flush();
        }
        // Death skips the rest: no completion call, no result record, no chained event and no day
        // cost.
        startDeath();
        refresh();
        return;
    }
    // 3. - 4.
    z.WanchengShijian(*MeShijian, false);
    if (MeShijian->Zid == ShijianId::MastersTest) leaveSect();
    // 5.
    bool dayCost = true;
    // Clearing dayCost blocks only the ordinary charge; membership in AddDayFuList can still add a
    // day further down.
    if (MeShijian->Zid == ShijianId::StolenSilver) {
        StartCached(ShijianId::BanditsDen);
        dayCost = false;
    }
    // 6. - 8. the record, from the current event's failure fields
    auto j = std::make_shared<Jieguo>();
    fillYouhao(*j, *MeShijian, MeShijian->FuYouhaoDuRenI, MeShijian->FuYouhaoDu);
    sceneCleanup(DelNpcFuList);
    j->Yinliang = MeShijian->FuYinliang;
    j->Jinyuan = MeShijian->FuJinyuan;
    fillRenGai(*j, *MeShijian, MeShijian->FuRenGaiList);
    j->MenpaiI = MeShijian->FuMenpaiI;
    j->MenpaiGuanxi = MeShijian->FuMenpaiGuanxi;
    // 9. chained events
    namespace S = ShijianId;
    // These events lead on to their follow-up although they failed, so the story does not stop at
    // a lost fight.
    for (auto [from, to] : {std::pair{S::Opening, S::JoinSect},
                            {S::BewitchingArt, S::CloudsPart},
                            {S::SectsCharge, S::EldersTeaching},
                            {S::YoumingComeback, S::LastBattle}})
        if (MeShijian->Zid == from) {
            StartCached(to);
            dayCost = false;
        }
    // 10. the intel is delivered even so, for the chapter's plain pay
    if (MeShijian->Zid == ShijianId::IntelDelivery) {
        // Indexed by chapter, with slot 0 as filler: chapter 2 rolls from 180 to 219, chapter 3
        // from 210 to 239. A chapter outside 1 to 5 pays 0 and never reaches the arrays.
        static const int lo[6] = {0, 40, 180, 210, 350, 670}, hi[6] = {0, 59, 219, 239, 449, 899};
        int c = z.GetZhangI();
        qingbaoPay(c >= 1 && c <= 5 ? engine::Random::Closed(lo[c], hi[c]) : 0);
    }
    // 11. a failed raid
    if (MeShijian->Zid == ShijianId::SectRaid) {
        // Replaces the relation change copied from the event above, so this must come after that
        // copy. MenpaiI keeps the event's value.
        j->MenpaiGuanxi = -50;
        j->MenpaiSXList = {
            MakeTupleThree(I(ZEMenpai::Player), ZEMenpaiSX::Shengwang, -engine::Random::Closed(15, 34))};
    }
    // 12. - 13.
    if (SMF) {
        if (MeShijian->Zid == ShijianId::MastersTest)
            SMF->Tishi("你没有通过师傅的考验，没有获得门派绝学，垂头丧气的离开了山门。", ZETishiType::Shibai);
        else
            SMF->Tishi("很遗憾，〖" + MeShijian->Name + "〗失败", ZETishiType::Shibai);
        // The record must be complete by now, as this is where it is handed over for display.
        SMF->ShowJieguo(false, j);
    }
    // 14. day cost
    int cur = MeShijian->Zid;
    if (In({S::Chat, S::AskInstruction, S::Invite, S::Sparring}, cur))
        dayCost = false;
    else if (In({S::IntelStart, S::IntelDelivery, S::EscortStart, S::EscortDelivery}, cur))
        dayCost = false;
    // The first half is the ordinary charge, which main-line (Zhu) events escape. AddDayFuList
    // overrides every exemption: a Chat listed there would still cost time. AddTwoDayList alone
    // charges nothing, it only sets the argument.
    if ((dayCost && cur != S::TripToTianshan && MeShijian->JQType != ZEJQType::Zhu) || In(AddDayFuList, cur))
        ShijianAddDay(In(AddTwoDayList, cur));
    // 15.
    if (MeShijian->JQType == ZEJQType::Zhu && !MeShijian->ToScene.empty() && SMF)
        SMF->LoadScene(MeShijian->ToScene);
    refresh();
}

// On a loss JieguoFu works on MeShijian, so the current event must still be the one that was
// fought.
void ShijianManger::JieshouFightOver(bool isPWin) {
    if (isPWin)
        JieguoZheng();
    else
        JieguoFu();
}

void ShijianManger::JieshouBiwuFightOver(bool isPWin) {
    // With no opponent noted, or one missing from RenDic, the call changes nothing.
    const Sp<DRen>* op = bwRenZid > 0 ? CunD::RenDic.Find(bwRenZid) : nullptr;
    if (!op) return;
    DRen& o = **op;
    DRen* p = player();
    if (isPWin && p) {
        int L = o.Level, Q = I(o.Pinzhi), PL = p->Level;
        // One roll decides both gift and gain, so their thresholds overlap: in tier 2 a roll of
        // 100 tries the gift first and, if none is possible, earns points.
        int c = engine::Random::Closed(1, 999);
        // Rank is tested before level, so a Purple opponent is tier 2 at any level. For lower
        // ranks, a player of level 20 gets tier 2 against level 30 (20 < 25) and tier 3 against
        // level 33 (20 < 21).
        int tier = o.Pinzhi == ZEPinzhi::Purple                                  ? 2
                   : (o.Pinzhi == ZEPinzhi::Orange || o.Pinzhi == ZEPinzhi::Red) ? 3
                   : PL < L - 12                                                 ? 3
                   : PL < L - 5                                                  ? 2
                                                                                 : 1;
        auto tishi = [&](const std::string& t) {
            if (SMF) SMF->Tishi(t, ZETishiType::Zhongyao);
        };
        // With L 40, Q 3, k 0.8 and plus 150 the base is 160 * 0.8 + 150 = 278: paid in full as
        // points (cap 300), cut to 220 as experience. A roll above expTo earns neither.
        auto gain = [&](int ptsCap, int expCap, float k, int plus, int ptsTo, int expTo) {
            int base = static_cast<int>(static_cast<float>(L * (Q + 1)) * k) + plus;
            if (c <= ptsTo) {
                int pts = std::min(base, ptsCap);
                CunD::PiXiuliandian += pts;
                tishi("与" + o.Name + "比武中，获得感悟" + N(pts));
            } else if (c <= expTo) {
                int e = std::min(base, expCap);
                p->Exp += e;
                tishi("与" + o.Name + "比武中，获得经验值" + N(e));
            }
        };
        // False means no gift was possible and lets the caller fall back to gain. Once a skill is
        // picked the result is true, even if the bag refuses the manual, so gain is then skipped.
        auto gift = [&](int upTo) {
            if (c > upTo || o.AllJinengList.size() <= 5) return false;
            std::vector<Sp<DJineng>> cand;
            for (const auto& jn : o.AllJinengList)
                if (jn && jn->Pinzhi != ZEPinzhi::Orange && jn->Pinzhi != ZEPinzhi::Red) cand.push_back(jn);
            const Sp<DJineng>* pick = engine::Random::Pick(cand);
            if (!pick) return false;
            // a gift the bag cannot hold is not announced as given
            auto m = ZFun::GO().SCMiji((*pick)->Zid);
            if (m && SMF && SMF->ItemAdd(m))
                tishi("恭喜！" + o.Name + "把所学的" + (*pick)->Name + "秘籍送给你！");
            else
                engine::Log::Info("ShijianManger: the sparring gift {} does not fit into the bag",
                                  (*pick)->Zid);
            return true;
        };
        if (tier == 1) {
            gain(300, 220, 0.8f, 150, 399, 799);
            // Prestige is added on every win, whatever the roll gave.
            p->Shengwang += 1;
            tishi("与" + o.Name + "比武，声望提升了一点");
        } else if (tier == 2) {
            if (!gift(119)) gain(300, 220, 1.0f, 150, 399, 899);
            p->Shengwang += 2;
            tishi("战胜" + o.Name + "，声望提升了两点");
        } else {
            if (!gift(199)) gain(300, 220, 1.2f, 180, 399, 899);
            p->Shengwang += 3;
            tishi("战胜" + o.Name + "此等高手，获得声望三点");
        }
    }
    // Cleared after a loss too, which costs nothing; a repeated call then stops at the opponent
    // check.
    bwRenZid = 0;
}

void ShijianManger::JsMPQingbaoFightOver(bool isPWin) {
    LinS& dd = LinS::DD();
    // Won ambushes count as well; a loss sets the count back to zero with the destination, which
    // ends the errand.
    dd.QingbaoGuaiCount += 1;
    if (isPWin) return;
    if (SMF) SMF->Tishi("门派情报被拦截，任务失败", ZETishiType::Zhongyao);
    dd.QingbaoGuaiCount = 0;
    dd.QingbaoToMenpai = ZEMenpai::None;
    // The floor keeps the balance from going negative: 20 becomes 0.
    CunD::PMengong = std::max(CunD::PMengong - 30, 0);
    if (SMF) SMF->JLTishi("扣除门派贡献三十");
    if (SMF && SMF->Xuanfu) SMF->Xuanfu->RefreshXuanTask();
}

void ShijianManger::JsMPYunbiaoFightOver(bool isPWin) {
    LinS& dd = LinS::DD();
    dd.YunbiaoGuaiCount += 1;
    if (isPWin) return;
    if (SMF) SMF->Tishi("红货被劫匪带走了，运镖任务失败", ZETishiType::Zhongyao);
    dd.YunbiaoGuaiCount = 0;
    dd.YunbiaoToMenpai = ZEMenpai::None;
    // Both fines stop at zero separately, so a shortage of one is not taken from the other.
    CunD::PJinyuan = std::max(CunD::PJinyuan - 10, 0);
    CunD::PYinliang = std::max(CunD::PYinliang - 50, 0);
    if (SMF) SMF->JLTishi("扣除银两五十，金元十");
    if (SMF && SMF->Xuanfu) SMF->Xuanfu->RefreshXuanTask();
    // the goods are gone, and with them the escort's slow-down
    PlayerSpeedRe();
}

// An unfinished event gives no record and costs no day; it only frees the player again and, for a
// main-line event with a target scene, loads that scene.
void ShijianManger::JieguoWei() {
    LinS& dd = LinS::DD();
    dd.IsCanMove = dd.IsCanFight = true;
    if (MeShijian->JQType == ZEJQType::Zhu && !MeShijian->ToScene.empty() && SMF)
        SMF->LoadScene(MeShijian->ToScene);
    if (SMF && SMF->Xuanfu) SMF->Xuanfu->ReAndShowXuanfu();
}
