// Starting an event: the fighting sides, the per-event set-up, the talk rewrite, the condition
// test, the costs and the hand-over to scroll, dialogue or scene.
#include <algorithm>
#include <functional>
#include <unordered_map>

#include "data/CunD.h"
#include "data/FMiji.h"
#include "data/Ids.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "persons/FRen.h"
#include "world/Services.h"
#include "world/ShijianManger.h"
#include "world/ShijianSteps.h"

namespace {
namespace R = RenId;
namespace J = JinengId;

// Returns a shared owner rather than a pointer into RenDic, so the person outlives later changes
// of the dictionary. Null means not in the world.
Sp<DRen> Ren(int id) {
    const Sp<DRen>* r = CunD::RenDic.Find(id);
    return r ? *r : nullptr;
}

void AddRen(std::vector<Sp<DRen>>& side, int id) {
    if (Sp<DRen> r = Ren(id)) side.push_back(r);
}

// Ids without a person in the world are dropped, so a side can come out shorter than its list or
// empty. DoShijian has a fallback for empty opponents only.
std::vector<Sp<DRen>> Rens(std::initializer_list<int> ids) {
    std::vector<Sp<DRen>> out;
    for (int id : ids) AddRen(out, id);
    return out;
}

DMenpai* Menpai(ZEMenpai mp) {
    const Sp<DMenpai>* m = CunD::MenpaiDic.Find(mp);
    return m ? m->get() : nullptr;
}

ZEMenpai PlayerMenpai() {
    Sp<DRen> p = Ren(R::Player);
    return p ? p->Menpai : ZEMenpai::None;
}

/// The head of a sect, when the sect exists and names one.
int HeadOf(ZEMenpai mp) {
    // The -1 still fills a place when put into SRenList, so later persons keep their slot numbers:
    // in JoinSect, FuBo stays slot 3 even without a sect head.
    DMenpai* m = Menpai(mp);
    return m && m->Zhangmen > 0 ? m->Zhangmen : -1;
}

// Appends one item per id, so a repeated id gives two of it. The list does not grow from start to
// start where the event has a Biao, because DoShijian first restores it from there.
void AddYao(Shijian& sj, std::initializer_list<int> ids) {
    for (int id : ids)
        if (auto y = ZFun::GO().SCYao(id)) sj.ZhengYaoList.push_back(y);
}

void AddMiji(Shijian& sj, std::initializer_list<int> ids) {
    for (int id : ids)
        if (auto m = ZFun::GO().SCMiji(id)) sj.ZhengMijiList.push_back(m);
}

/// The manuals the sect's elders hand over after 高人授艺, by the sect chosen at the start.
std::vector<int> ChushiMiji(ZEMenpai mp) {
    // Sects without an entry yield an empty list, and EldersTeaching then adds no manual.
    switch (mp) {
        case ZEMenpai::Shaolin:
            return {J::XisuiChangong, J::Fuhuquan, J::JingangHutigong};
        case ZEMenpai::Wudang:
            return {J::ZhanyiShibadie, J::ChunyangXinfa, J::XuanxuJianfa};
        case ZEMenpai::Emei:
            return {J::GuicangXinjing};
        case ZEMenpai::Huashan:
            return {J::YangwuJian, J::ZiyueXinfa};
        case ZEMenpai::Quanzhen:
            return {J::QixingJianfa};
        case ZEMenpai::Gaibang:
            return {J::HuntianQigong, J::BabuGanchan};
        case ZEMenpai::Kongtong:
            return {J::KongtongXinfa};
        case ZEMenpai::Qingcheng:
            return {J::ChanghongGuanriJian};
        case ZEMenpai::Dali:
            return {J::JingangZhi};
        case ZEMenpai::Kunlun:
            return {J::ChanghongGuanriJian};
        case ZEMenpai::Fentian:
            return {J::LiehuoDao, J::FentianMieshiDao};
        case ZEMenpai::Mizong:
            return {J::DaShouyin, J::BawangQiang, J::MichengZhenyan};
        case ZEMenpai::Buye:
            return {J::YoumingDao};
        case ZEMenpai::Mingjiao:
            return {J::LiuhuoBu};
        case ZEMenpai::Yanyu:
            return {J::YanboBu, J::ChaijieShou};
        case ZEMenpai::Xieyue:
            return {J::CanyueJian, J::YuehuaJianfa};
        default:
            return {};
    }
}

// The first value fixes the player-founded sect as the receiver, whatever sect the player belongs
// to.
Sp<Shijian::MenpaiGai> Gai(ZEMenpaiSX sx, int amount) {
    return MakeTupleThree(I(ZEMenpai::Player), sx, amount);
}

// ---- the per-event set-ups ----

/// What one event's set-up works on while the event starts.
struct Setup {
    // This is the cached event itself, not a copy: whatever a set-up writes here is still there at
    // the next start. Set-ups therefore assign or clear lists that must not pile up.
    Shijian& sj;
    ISceneMangerFun* smf;
    bool& pSideIsDuiwu;  ///< the runner's flag: the player's side is the party list
    Sp<DRen> player;
    ZEMenpai pmp;  ///< the player's sect

    /// Reports a finished beginner-guide step, when the HUD exists.
    void Newbie(int step) const {
        if (smf && smf->Xuanfu) smf->Xuanfu->JieshouWanchengNewbie(step);
    }
    /// A side of the event's own replaces the party list, which the battle then leaves alone.
    void OwnSide(std::vector<Sp<DRen>> side) {
        // The flag must change together with the list, as it says whether the side is the party.
        sj.PZhandouRenList = std::move(side);
        pSideIsDuiwu = false;
    }
    // Only shows the notice. The set-up must itself clear csIsFu or return false to stop the
    // event.
    void Refuse(const std::string& notice) const {
        if (smf) smf->Tishi(notice, ZETishiType::Cuowu);
    }
};

/// One event's set-up. False stops the start at once, before the condition test.
using SetupFn = std::function<bool(Setup&)>;

/// A person who joins the player's side.
SetupFn Ally(int ren) {
    // The person is appended to the event's copy of the party made in step 1, so the party list in
    // LinS does not grow and the flag stays as it was.
    return [ren](Setup& s) {
        AddRen(s.sj.PZhandouRenList, ren);
        return true;
    };
}

/// A manual added to the success rewards.
SetupFn Manual(int jineng) {
    return [jineng](Setup& s) {
        AddMiji(s.sj, {jineng});
        return true;
    };
}

SetupFn AllyAndManual(int ren, int jineng) {
    return [ren, jineng](Setup& s) {
        AddRen(s.sj.PZhandouRenList, ren);
        AddMiji(s.sj, {jineng});
        return true;
    };
}

// The destination depends on the player's present sect, so it is worked out at each start.
bool SectSummons(Setup& s) {
    s.sj.ToScene = ZFun::GO().GetMenpaiSceneNameFromZE(s.pmp);
    return true;
}

bool SectContest(Setup& s) {
    // the head of the player-founded sect is the player
    if (s.pmp == ZEMenpai::Player)
        s.sj.SRenList.push_back(R::Player);
    else if (Menpai(s.pmp))
        s.sj.SRenList.push_back(Menpai(s.pmp)->Zhangmen);
    return true;
}

bool ChildhoodCompanion(Setup& s) {
    // The two are entered only when absent, so a later start does not put their prepared state
    // over the one in the world. They must be in RenDic before DoShijian looks up talk partners.
    for (int cid : {R::ErshiDage, R::ErshiXiaomei})
        if (!CunD::RenDic.ContainsKey(cid))
            if (const Sp<DRen>* pre = LinS::DD().PreRenDic.Find(cid)) CunD::RenDic.Set(cid, *pre);
    s.sj.SRenList = {R::Player, R::ErshiDage, R::ErshiXiaomei};
    return true;
}

bool Opening(Setup& s) {
    // the tutorial fight: 林远 fights it as if he were the player
    s.sj.SRenList = {R::Player, R::LinYuan, R::QianBao};
    s.OwnSide(Rens({R::LinYuan}));
    if (Sp<DRen> r = Ren(R::LinYuan)) r->IsPlayer = true;
    // DoShijian clears this flag just before running the set-up, so it holds for this event and is
    // dropped at the next start that gets that far.
    LinS::DD().IsFirstJiaoxue = true;
    s.sj.DZhandouRenList = Rens({R::QianBao});
    return true;
}

bool JoinSect(Setup& s) {
    s.sj.SRenList = {R::Player, R::LinYuan, HeadOf(s.pmp), R::FuBo};
    s.sj.ToScene = ZFun::GO().GetMenpaiSceneNameFromZE(s.pmp);
    return true;
}

bool SectContestStory(Setup& s) {
    s.sj.SRenList = {R::Player, HeadOf(s.pmp)};
    return true;
}

// Passing needs a sect head who is in the world and a friendship of at least 100; 99 or no entry
// fails. The result goes into csIsFu, which the condition test reads first, and the opponent and
// rewards are prepared only on a pass.
bool MastersTest(Setup& s) {
    Shijian& sj = s.sj;
    ZFun& z = ZFun::GO();
    DMenpai* mp = Menpai(s.pmp);
    int head = mp ? mp->Zhangmen : 0;
    bool headOk = mp && head > 0 && CunD::RenDic.ContainsKey(head);
    if (headOk) {
        sj.SRenList.push_back(head);
        sj.DZDZidList = {head};
    }
    // Looked up only for a valid head, which lets the pass test below rely on the pointer.
    const int* yh = headOk ? CunD::PYouhaoDic.Find(head) : nullptr;
    bool pass = headOk && yh && *yh >= 100;
    sj.csIsFu = pass;
    s.Newbie(NewbieStep::MastersTest);
    if (pass) {
        sj.DZhandouRenList = Rens({head});
        // An id of 0 or less means the sect has no weapon to give, and the reward is left out.
        if (int wq = ZFun::MenpaiWuqiZid(s.pmp); wq > 0)
            if (auto w = z.SCZhuangbei(wq, ZEPinzhi::Purple)) sj.ZhengZhuangbeiList.push_back(w);
        std::vector<int> purple;
        for (const auto& jn : mp->JinengList)
            if (jn && jn->Pinzhi == ZEPinzhi::Purple) purple.push_back(jn->Zid);
        // One purple manual of the sect is drawn at random. A sect without any gives no pick, and
        // the fixed manual below is still added.
        if (const int* pick = engine::Random::Pick(purple))
            if (auto m = z.SCMiji(*pick)) sj.ZhengMijiList.push_back(m);
        AddMiji(sj, {J::Yashi});
    }
    return true;
}

bool YoumingReturns(Setup& s) {
    Shijian& sj = s.sj;
    sj.SRenList = {R::Player, R::LinYuan};
    s.OwnSide(Rens({R::Player, R::LinYuan}));
    sj.DZhandouRenList = Rens({R::XiaomianHu, R::ChifaGui, R::HeifengZhaizhu, R::DuyanLang, R::Shanxiao});
    sj.FuIsDie = true;
    AddYao(sj, {YaoId::Longxuedan, YaoId::Longxuedan, YaoId::Lingliandan});
    // The ids are kept beside the persons because enterEventFight moves the persons out of the
    // event, while this list stays.
    sj.DZDZidList = {R::XiaomianHu, R::ChifaGui, R::HeifengZhaizhu, R::DuyanLang, R::Shanxiao};
    return true;
}

bool BewitchingArt(Setup& s) {
    Shijian& sj = s.sj;
    sj.SRenList = {R::Player, R::LinYuan, R::QianBao, R::HeiyiDaoke, R::BaiyiJianke};
    s.OwnSide(Rens({R::Player, R::LinYuan}));
    // 林远, bewitched, stands on both sides
    sj.DZhandouRenList = Rens({R::HeiyiDaoke, R::BaiyiJianke, R::LinYuan, R::QianBao});
    AddYao(sj, {YaoId::Longxuedan, YaoId::Lingliandan, YaoId::Lingliandan});
    sj.FuIsDie = false;
    return true;
}

bool CloudsPart(Setup& s) {
    s.sj.SRenList = {R::Player, R::LinYuan};
    return true;
}

bool SnowNightVisitor(Setup& s) {
    Shijian& sj = s.sj;
    sj.SRenList = {R::Player, R::LengWuqing};
    sj.DZhandouRenList = Rens({R::LengWuqing});
    sj.FuIsDie = true;
    // These are not this battle's opponents: the default side was filled before the set-up ran,
    // and the line above replaced it with one person.
    sj.DZDZidList = {R::HeiyiDaoke, R::BaiyiJianke, R::LinYuan, R::QianBao, R::TieSuanpan};
    return true;
}

bool RelayFight(Setup& s) {
    Shijian& sj = s.sj;
    sj.SRenList = {R::Player, R::LengWuqing};
    sj.DZhandouRenList = Rens({R::HeiyiDaoke, R::BaiyiJianke, R::LinYuan, R::QianBao, R::TieSuanpan});
    sj.FuIsDie = true;
    return true;
}

bool SectsCharge(Setup& s) {
    Shijian& sj = s.sj;
    // The head comes from the sect chosen at the start of the game, which may differ from the
    // player's present sect in s.pmp.
    sj.SRenList = {R::Player, HeadOf(CunD::ChushiXuanMenpai)};
    sj.DZhandouRenList = Rens({R::YunZhonghe});
    sj.FuIsDie = false;
    return true;
}

bool EldersTeaching(Setup& s) {
    Shijian& sj = s.sj;
    // The order is what the story lines refer to: slot 1 is YunZhonghe, slot 2 the head of the
    // sect chosen at the start, or -1 without one.
    sj.SRenList = {R::Player, R::YunZhonghe, HeadOf(CunD::ChushiXuanMenpai), R::HeiyiDaoke, R::BaiyiJianke};
    for (int jid : ChushiMiji(CunD::ChushiXuanMenpai))
        if (auto m = FMiji::GO().SCMiji(jid)) sj.ZhengMijiList.push_back(m);
    return true;
}

bool YoumingShowdown(Setup& s) {
    Shijian& sj = s.sj;
    sj.SRenList = {R::Player, R::GuimianShusheng};
    sj.DZhandouRenList =
        Rens({R::DuNiangzi, R::GuimianShusheng, R::XueshouRentu, R::XiaomianHu, R::ChifaGui});
    sj.FuIsDie = true;
    sj.DZDZidList = {R::DuNiangzi, R::GuimianShusheng, R::XueshouRentu, R::XiaomianHu, R::ChifaGui};
    return true;
}

bool YoumingComeback(Setup& s) {
    Shijian& sj = s.sj;
    sj.SRenList = {R::Player, R::GuimianShusheng};
    sj.DZhandouRenList =
        Rens({R::DuNiangzi, R::GuimianShusheng, R::XueshouRentu, R::XiaomianHu, R::ChifaGui});
    // The opponents are those of YoumingShowdown; here FuIsDie is cleared where that event sets
    // it.
    sj.FuIsDie = false;
    return true;
}

bool LastBattle(Setup& s) {
    Shijian& sj = s.sj;
    // Only these two fight, so the party formed in step 1 is replaced rather than extended.
    s.OwnSide(Rens({R::Player, R::YunZhonghe}));
    sj.DZhandouRenList = Rens({R::DuNiangzi, R::GuimianShusheng, R::XueshouRentu});
    sj.FuIsDie = true;
    sj.SRenList = {R::Player, R::YunZhonghe};
    AddMiji(sj, {J::QingmingJianjue, J::TianrenHuashengGong});
    return true;
}

bool InnerDemon(Setup& s) {
    Shijian& sj = s.sj;
    sj.DZhandouRenList.clear();
    // The opponent is a copy made with factor 0.6, so the battle works on a person of its own.
    // Clearing first drops any opponent left from the defaults.
    if (s.player) sj.DZhandouRenList.push_back(FRen::GO().CopyRen(*s.player, 0.6f));
    // Assigned rather than appended, so repeated starts keep a single reward entry.
    sj.ZhengRenGaiList = {MakeTupleThree(0, ZERenSX::Xiuliandian, 3)};
    return true;
}

bool FriendlyBout(Setup& s) {
    // Without a player the id is -1 and no person is found. The start still goes on: the opponents
    // from step 2 stay, and an empty side can be filled from slot 1 of SRenList.
    int pick = s.player ? ZFun::GO().GetExpRenAndPaichuL(*s.player, std::vector<int>{}) : -1;
    if (Sp<DRen> r = Ren(pick))
        s.sj.DZhandouRenList = {r};
    else
        engine::Log::Info("ShijianManger: event {} finds no opponent of comparable experience", s.sj.Zid);
    return true;
}

bool Recruit(Setup& s) {
    DMenpai* own = Menpai(ZEMenpai::Player);
    // A sect of 39 may still take one member; at 40 the offer is refused. The set-up returns true
    // even then, so the condition test fails through csIsFu and the event's failure lines can
    // follow.
    if (own && own->RenList.size() > 39) {
        s.sj.csIsFu = false;
        s.Refuse("门派弟子人数已达上限四十");
    } else {
        s.sj.csIsFu = true;
        Sp<DRen> nr = LinS::DD().NewRen;
        // The newcomer has to be in the world before the talk step, which looks partners up in
        // RenDic. A person already there under this id is not replaced.
        if (nr && !CunD::RenDic.ContainsKey(nr->Zid)) CunD::RenDic.Set(nr->Zid, nr);
        s.sj.SRenList = {R::Player, nr ? nr->Zid : 0};
    }
    return true;
}

/// The common start of a raid and a full attack on LinS.DD.MenpaiFightZE: the target, or null
/// when the start stops (no such sect, or already attacked this month).
DMenpai* SectTarget(Setup& s) {
    Shijian& sj = s.sj;
    ZEMenpai target = LinS::DD().MenpaiFightZE;
    // The attack is allowed only when the player belongs to the player-founded sect and the target
    // is another one. A violation does not stop the start here; the condition test turns it down.
    sj.csIsFu = !(s.pmp != ZEMenpai::Player || target == s.pmp);
    DMenpai* t = Menpai(target);
    if (!t) return nullptr;
    if (std::find(CunD::YueJHMenpaiL.begin(), CunD::YueJHMenpaiL.end(), target) != CunD::YueJHMenpaiL.end()) {
        s.Refuse("阁下请手下留情，下月再来吧。");
        return nullptr;
    }
    // Recorded at the start, not after the battle, so the outcome makes no difference to the
    // limit. The monthly ladderReset empties the list.
    CunD::YueJHMenpaiL.push_back(target);
    sj.ZhengMenpaiI = sj.FuMenpaiI = I(target);
    sj.SRenList.push_back(t->Zhangmen);
    return t;
}

// The player attacks alone. The sect's two Hufa defend when either is found; otherwise members are
// drawn from its list.
bool SectRaid(Setup& s) {
    DMenpai* t = SectTarget(s);
    if (!t) return false;
    Shijian& sj = s.sj;
    s.OwnSide(s.player ? std::vector<Sp<DRen>>{s.player} : std::vector<Sp<DRen>>{});
    sj.DZhandouRenList.clear();
    for (int hf : {t->ZuoHufa, t->Youhufa})
        if (hf > 0) AddRen(sj.DZhandouRenList, hf);
    if (sj.DZhandouRenList.empty() && !t->RenList.empty()) {
        // two members drawn by index; index 0 never fights, a repeat is drawn once more
        int n = static_cast<int>(t->RenList.size());
        // With five members, draws of 0 and 3 give one defender, draws of 2 and 4 give two. If the
        // second draw repeats the first and its redraw does too, one defender is left. A sect of
        // one member yields none.
        int first = engine::Random::PickIndex(static_cast<size_t>(n));
        if (first > 0) sj.DZhandouRenList.push_back(t->RenList[static_cast<size_t>(first)]);
        int second = engine::Random::PickIndex(static_cast<size_t>(n));
        if (second == first) second = engine::Random::PickIndex(static_cast<size_t>(n));
        if (second > 0 && second != first)
            sj.DZhandouRenList.push_back(t->RenList[static_cast<size_t>(second)]);
    }
    LinS::DD().IsMenpaiFight = true;
    return true;
}

bool FullAttack(Setup& s) {
    DMenpai* t = SectTarget(s);
    if (!t) return false;
    Shijian& sj = s.sj;
    LinS& dd = LinS::DD();
    // The party is formed again here because this attack uses it even when the event is marked as
    // a single fight, in which case step 1 skipped it.
    if (s.smf) s.smf->ReDuiwu();
    sj.PZhandouRenList = dd.PDuiwuList;
    s.pSideIsDuiwu = true;
    // the sect's own member list is left sorted
    std::stable_sort(t->RenList.begin(), t->RenList.end(),
                     [](const Sp<DRen>& a, const Sp<DRen>& b) { return a->Level > b->Level; });
    // After the sort these are the ten highest levels, or the whole sect when it has fewer. Equal
    // levels keep their earlier order.
    sj.DZhandouRenList.assign(
        t->RenList.begin(), t->RenList.begin() + static_cast<long>(std::min<size_t>(10, t->RenList.size())));
    dd.IsMenpaiFight = true;
    dd.IsFightHard = true;
    sj.FuIsDie = true;
    return true;
}

bool IntelStart(Setup& s) {
    LinS& dd = LinS::DD();
    // Intelligence and escort errands exclude each other: starting either clears both targets, so
    // an unfinished errand of the other kind is dropped.
    dd.QingbaoToMenpai = dd.YunbiaoToMenpai = ZEMenpai::None;
    s.sj.csIsFu = true;
    return true;
}

bool IntelDelivery(Setup& s) {
    s.sj.csIsFu = LinS::DD().QingbaoToMenpai != ZEMenpai::None;
    // False ends the start before the condition test, so no failure lines are shown.
    return s.sj.csIsFu;  // no errand running: nothing to deliver
}

bool EscortStart(Setup& s) {
    // Unlike a full sect in Recruit, this refusal also returns false: the player sees the notice
    // and nothing else.
    if (ZFun::GO().GetZhangI() < 2) {
        s.sj.csIsFu = false;
        s.Refuse("第二章 开启运镖");
        return false;
    }
    s.sj.csIsFu = true;
    LinS& dd = LinS::DD();
    dd.QingbaoToMenpai = dd.YunbiaoToMenpai = ZEMenpai::None;
    s.Newbie(NewbieStep::Escort);
    return true;
}

// Mirrors IntelDelivery for the escort target. The two targets are separate, so one errand cannot
// be delivered through the other's event.
bool EscortDelivery(Setup& s) {
    s.sj.csIsFu = LinS::DD().YunbiaoToMenpai != ZEMenpai::None;
    return s.sj.csIsFu;  // no errand running: nothing to deliver
}

bool DrifterChallenge(Setup& s) {
    s.sj.IsDelRenOB = false;
    s.sj.DZhandouRenList = Rens({R::LuopoWushi});
    return true;
}

bool FirstTrial(Setup& s) {
    s.sj.IsDelRenOB = false;
    s.sj.DZhandouRenList = Rens({R::PopiZhangwu});
    s.Newbie(NewbieStep::FirstTrial);
    return true;
}

bool ChallengeFight(Setup& s) {
    Shijian& sj = s.sj;
    ZFun& z = ZFun::GO();
    // a fight of the party, from the next start on: this start's side is already formed
    sj.IsDantiao = false;
    sj.FuIsDie = true;
    // The battle starts when the dialogue ends, through the first branch of DuihuaOver.
    sj.ZDChufaType = ZETaskZDChufaType::JieshuDH;
    int m = z.GetAllYue();
    // Before month 37 three opponents are asked for, from 37 to 60 three or four, afterwards four
    // or five.
    int k = m < 37 ? 3 : m <= 60 ? engine::Random::Closed(3, 4) : engine::Random::Closed(4, 5);
    // The level starts at 18 and rises by 2 per entry in Yue3TiaozhanL: five entries give 28, and
    // from eleven on it stays at 40.
    int level = std::min(2 * static_cast<int>(CunD::Yue3TiaozhanL.size()) + 18, 40);
    std::vector<int> foes = z.GetRenLFromLevel10(level, k);
    // With fewer than two opponents the event does not start. This also guarantees that the first
    // entry read below exists.
    if (foes.size() < 2) return false;
    sj.SRenList = {R::Player, foes[0]};
    sj.DZhandouRenList.clear();
    for (int fid : foes) AddRen(sj.DZhandouRenList, fid);
    sj.ZhengMenpaiGaiList = {Gai(ZEMenpaiSX::Shengwang, 10), Gai(ZEMenpaiSX::Tiekuang, 5),
                             Gai(ZEMenpaiSX::Mucai, 5), Gai(ZEMenpaiSX::Shiwu, 5), Gai(ZEMenpaiSX::Exp, 3)};
    return true;
}

bool TreasureFurnace(Setup& s) {
    // the duel: one stronger person of the world, or a copy of the player that grows with
    // every adventure met
    Shijian& sj = s.sj;
    sj.FuIsDie = true;
    // Step 1 has already formed this start's side, so the side is rebuilt below to make the duel
    // hold now and not only from the next start.
    sj.IsDantiao = true;
    LinS::DD().IsFightHard = true;
    sj.ZDChufaType = ZETaskZDChufaType::JieshuDH;
    sj.PZhandouRenList.clear();
    // The start goes on with an empty player's side, and the opponents from step 2 remain.
    if (!s.player) return true;
    const DRen& p = *s.player;
    sj.PZhandouRenList.push_back(s.player);
    s.pSideIsDuiwu = false;
    std::vector<Sp<DRen>> cand;
    // Both bounds are exclusive: for a player of level 20 the candidates have levels 24 to 27.
    for (const auto& [rid, r] : CunD::RenDic)
        if (r && r->Level > p.Level + 3 && r->Level < p.Level + 8) cand.push_back(r);
    sj.DZhandouRenList.clear();
    if (cand.empty()) {
        // The copy's factor is 0.8 with no adventure met and 1.55 after three; from five on the
        // sum exceeds the limit and 2.0 is used.
        float bili = std::min(0.8f + 0.25f * static_cast<float>(CunD::QiyuCount), 2.0f);
        sj.DZhandouRenList.push_back(FRen::GO().CopyRen(p, bili));
    } else {
        sj.DZhandouRenList.push_back(*engine::Random::Pick(cand));
    }
    return true;
}

/// The set-up of each event that has one, by event id.
const std::unordered_map<int, SetupFn>& SetupTable() {
    namespace S = ShijianId;
    // Built once, on the first start of an event, and then shared. An id without an entry skips
    // the set-up and runs on the event's own data.
    static const std::unordered_map<int, SetupFn> table = {
        // the story
        {S::SectSummons, SectSummons},
        {S::SectContest, SectContest},
        {S::ChildhoodCompanion, ChildhoodCompanion},
        {S::SideBySide, Ally(R::LinYuan)},
        {S::BanditsDen, Ally(R::YunZhonghe)},
        {S::Opening, Opening},
        {S::JoinSect, JoinSect},
        {S::SectContestStory, SectContestStory},
        {S::MastersTest, MastersTest},
        {S::YoumingReturns, YoumingReturns},
        {S::BewitchingArt, BewitchingArt},
        {S::CloudsPart, CloudsPart},
        {S::SnowNightVisitor, SnowNightVisitor},
        {S::RelayFight, RelayFight},
        {S::SectsCharge, SectsCharge},
        {S::EldersTeaching, EldersTeaching},
        {S::YoumingShowdown, YoumingShowdown},
        {S::YoumingComeback, YoumingComeback},
        {S::LastBattle, LastBattle},
        {S::BlackInn, Ally(R::LiuRuyan)},
        {S::OldFriend, Ally(R::LiuRuyan)},
        {S::HelpInTheSnow, Ally(R::ZhaoTieyi)},
        {S::OldRoadBattle, AllyAndManual(R::SuXiaoxiao, J::Qushi)},
        {S::FrontierBeacons, AllyAndManual(R::TiemianPanguan, J::Xushi)},
        {S::DesertRaiders, Ally(R::TiemianPanguan)},
        {S::LongmenAmbush, Ally(R::TiemianPanguan)},
        {S::SnakeIsland, Ally(R::DongfangXiao)},
        {S::SnakeCave, Ally(R::DongfangXiao)},
        {S::IslandHerb, Ally(R::DongfangXiao)},
        {S::ThreeHeroes, Ally(R::HuoQingshan)},
        {S::XiangyangNight, Ally(R::YeQingzhou)},
        {S::CapitalShowdown, Ally(R::ShiGandang)},
        {S::ScriptureFragment, Manual(J::Sanfenshi)},
        {S::JianghuSecrets, Manual(J::Shifang)},
        {S::SwordTomb, Manual(J::QishiPangbo)},
        {S::LingxiaoSwordDebate, Manual(J::Tonggui)},
        {S::ValleyPlague, Manual(J::Xueshi)},
        // the world's own events
        {S::InnerDemon, InnerDemon},
        {S::FriendlyBout, FriendlyBout},
        {S::Recruit, Recruit},
        {S::SectRaid, SectRaid},
        {S::FullAttack, FullAttack},
        {S::IntelStart, IntelStart},
        {S::IntelDelivery, IntelDelivery},
        {S::EscortStart, EscortStart},
        {S::EscortDelivery, EscortDelivery},
        {S::DrifterChallenge, DrifterChallenge},
        {S::FirstTrial, FirstTrial},
        {S::ChallengeFight, ChallengeFight},
        {S::TreasureFurnace, TreasureFurnace},
    };
    return table;
}

/// Six events pay sect rewards only to a player who heads the player-founded sect.
struct OwnSectReward {
    int zid;
    std::vector<std::pair<ZEMenpaiSX, int>> gai;
};
// The ids are matched in step 6 of DoShijian, after the set-ups, so these entries replace any sect
// rewards already on the event.
const OwnSectReward kOwnSectRewards[] = {
    {ShijianId::EscortPlea, {{ZEMenpaiSX::Exp, 1}}},
    {ShijianId::DefendSectName, {{ZEMenpaiSX::Exp, 1}}},
    {ShijianId::BullyOppressing, {{ZEMenpaiSX::Shengwang, 3}}},
    {ShijianId::AssistConstables, {{ZEMenpaiSX::Shengwang, 3}}},
    {ShijianId::ArenaWager, {{ZEMenpaiSX::Shiwu, 1}, {ZEMenpaiSX::Tiekuang, 1}, {ZEMenpaiSX::Mucai, 1}}},
    {ShijianId::FerryEscortRaid, {{ZEMenpaiSX::Shiwu, 1}, {ZEMenpaiSX::Tiekuang, 1}, {ZEMenpaiSX::Mucai, 1}}},
};
}  // namespace

// Null means the id is unknown or its cache entry is empty. The error is logged here, so callers
// only need to skip the start.
Sp<Shijian> ShijianManger::CachedShijian(int zid) {
    const Sp<Shijian>* sj = LinS::DD().PreShijianDic.Find(zid);
    if (!sj || !*sj) {
        engine::Log::Error("ShijianManger: event {} is not in the event cache; it is not started", zid);
        return nullptr;
    }
    return *sj;
}

// True says only that the event was found and handed over; its set-up or condition test may still
// have ended it.
bool ShijianManger::StartCached(int zid) {
    Sp<Shijian> sj = CachedShijian(zid);
    if (!sj) return false;
    DoShijian(sj, -1);
    return true;
}

// Prepares the event in place and hands it to scroll, dialogue or scene. The order matters:
// set-ups may override the default sides, a named person overrides the set-up, and the fallback
// sees the final lists. A positive npcid names that person.
void ShijianManger::DoShijian(const Sp<Shijian>& sjp, int npcid) {
    if (!sjp) {
        engine::Log::Error("ShijianManger::DoShijian: no event given");
        return;
    }
    Shijian& sj = *sjp;
    LinS& dd = LinS::DD();
    ZFun& z = ZFun::GO();
    Sp<DRen> player = Ren(R::Player);
    const int id = sj.Zid;

    // 1. the player's side
    sj.PZhandouRenList.clear();
    pSideIsDuiwu_ = !sj.IsDantiao;
    if (sj.IsDantiao) {
        if (player) sj.PZhandouRenList.push_back(player);
    } else {
        if (SMF) SMF->ReDuiwu();
        // A copy of the party, so allies added by a set-up and the battle's later move of the list
        // leave the party itself unchanged.
        sj.PZhandouRenList = dd.PDuiwuList;
    }
    // 2. default opponents
    if (sj.DZhandouRenList.empty())
        for (int did : sj.DZDZidList) AddRen(sj.DZhandouRenList, did);

    // 3. per-event set-up; rewards a step adds start again from the table's lists
    if (sj.Biao) {
        // Assigning the table's lists drops rewards added at an earlier start of the same event;
        // otherwise each repetition would pay more.
        sj.ZhengYaoList = sj.Biao->ZhengYaoList;
        sj.ZhengZhuangbeiList = sj.Biao->ZhengZhuangbeiList;
        sj.ZhengMijiList = sj.Biao->ZhengMijiList;
    }
    dd.IsFirstJiaoxue = false;
    if (auto it = SetupTable().find(id); it != SetupTable().end()) {
        Setup s{sj, SMF, pSideIsDuiwu_, player, PlayerMenpai()};
        // A stop here leaves MeShijian on the previous event, and neither bookkeeping nor costs
        // have been touched.
        if (!it->second(s)) return;
    }

    // 4. a named person
    if (npcid > 0) {
        // Replaces both the cast and the opponents, even those the set-up has just chosen.
        sj.SRenList = {R::Player, npcid};
        sj.DZhandouRenList = Rens({npcid});
    }
    // 5. fallback opponent
    if (sj.DZhandouRenList.empty() && sj.SRenList.size() >= 2) AddRen(sj.DZhandouRenList, sj.SRenList[1]);

    // 6. the player's own sect
    bool ownHead = CunD::MenpaiDic.ContainsKey(ZEMenpai::Player) && player && player->IsZhangmen &&
                   player->Menpai == ZEMenpai::Player;
    for (const OwnSectReward& r : kOwnSectRewards) {
        if (r.zid != id) continue;
        // Cleared even when the player does not head the sect, so no reward remains from a start
        // at which he did.
        sj.ZhengMenpaiGaiList.clear();
        if (ownHead)
            for (const auto& [sx, n] : r.gai) sj.ZhengMenpaiGaiList.push_back(Gai(sx, n));
    }

    // 7. talk events
    if (sj.JQType == ZEJQType::Npc && sj.SRenList.size() >= 2 && sj.SRenList.size() <= 3) {
        // Slot 1 is the talk partner and slot 2 an optional second one. A missing partner is only
        // logged, and the talk goes on with its lines as they are.
        Sp<DRen> npc = Ren(sj.SRenList[1]);
        Sp<DRen> npc2 = sj.SRenList.size() == 3 ? Ren(sj.SRenList[2]) : nullptr;
        if (npc)
            SetNpcPutong(npc, id, npc2);
        else
            engine::Log::Warn("ShijianManger: the partner {} of talk {} is not in the world", sj.SRenList[1],
                              id);
    }

    // 8. bookkeeping
    if (id == ShijianId::SectContest) CunD::TaskXiaojiaoYue = z.GetAllYue();
    // The year is noted before the condition test, so it is recorded even when the test then
    // fails.
    if (id == ShijianId::MidYearContest) CunD::TaskLeitaiZhong = z.GetTimeNian();
    if (id == ShijianId::YearEndContest) CunD::TaskLeitaiMo = z.GetTimeNian();

    // 9. the condition test
    MeShijian = sjp;
    // MeShijian has to be set by now, because the scroll, the dialogue and the placeholder texts
    // read the event from there.
    if (IsFuheTiaojian(sj)) {
        IsTiaojianOK = true;
        // Without a choice the costs are due at once. With one they wait for JieshouDuihuaXuan, so
        // an event is not charged twice.
        if (sj.JiaXuanzeIndex < 0) KouChu(sj);
        if ((sj.JQType == ZEJQType::Zhu || id == ShijianId::ChallengeFight) && !sj.XiaoguoList.empty())
            ShowJuanzhou();
        else if (!sj.DuihuaSList.empty())
            StartDuihua(sj.DuihuaSList, sj.JiaXuanzeIndex, sj.XuanzeSList);
        else if (sj.JQType == ZEJQType::Zhu && !sj.ToScene.empty() && SMF)
            SMF->LoadScene(sj.ToScene);
    } else {
        IsTiaojianOK = false;
        // Nothing to say on failure: the event ends here, with the controls still as they were.
        if (sj.NoDuihuaSList.empty()) return;
        // the master's test shows its scroll first; the failure lines follow its end
        if (id == ShijianId::MastersTest)
            ShowJuanzhou();
        else
            StartDuihua(sj.NoDuihuaSList, -1, {});
    }
}

// Stops at the first unmet requirement and reports only that one. It takes nothing from the
// player; payment is left to KouChu.
bool ShijianManger::IsFuheTiaojian(const Shijian& sj) {
    auto no = [&](const std::string& why) {
        if (SMF) SMF->Tishi(sj.Name + why, ZETishiType::Tishi);
        return false;
    };
    // No notice here: csIsFu is set by the set-ups, which show their own notice where they have
    // one.
    if (!sj.csIsFu) return false;
    Sp<DRen> player = Ren(R::Player);
    // Without a player any listed attribute requirement fails, while an empty list passes.
    for (const auto& yq : sj.PYQList)
        if (!player || !ZFun::GO().IsRenSXOK(*player, yq->First, yq->Third, yq->Second))
            return no("失败，你的属性未达到要求");
    // One matching item is enough, whatever the quantity; empty entries in the bag are skipped.
    // The callers test only ids above 0, so 0 means nothing is required.
    auto holds = [](const auto& bag, int zid) {
        return std::any_of(bag.begin(), bag.end(), [zid](const auto& e) { return e && e->Zid == zid; });
    };
    if (sj.WPYao->Zid > 0 && !holds(CunD::BaoguoYaoList, sj.WPYao->Zid)) return no("失败，需求物品不足");
    if (sj.WPZhuangbei->Zid > 0 && !holds(CunD::BaoguoZhuangbeiList, sj.WPZhuangbei->Zid))
        return no("失败，需求物品不足");
    if (sj.WPTaskwupin->Zid > 0 && !holds(CunD::BaoguoTaskwupinList, sj.WPTaskwupin->Zid))
        return no("失败，需求物品不足");
    if (CunD::PYinliang < sj.WPYinliang) return no("失败，需要" + std::to_string(sj.WPYinliang) + "银两");
    if (CunD::PJinyuan < sj.WPJinyuan) return no("失败，需要" + std::to_string(sj.WPJinyuan) + "金元");
    if (sj.YQYouhaoRenI > 0) {
        // A person without a friendship entry counts as not meeting the demand, even if the
        // required value is 0.
        const int* yh = CunD::PYouhaoDic.Find(sj.YQYouhaoRenI);
        if (!yh || *yh < sj.YQYouhaoDu) return no("失败，需要" + std::to_string(sj.YQYouhaoDu) + "友好度");
    }
    return true;
}

// Expects the requirements to have been tested before, as both callers do. Only silver and gold
// are announced here.
void ShijianManger::KouChu(const Shijian& sj) {
    shijiansteps::PayCosts(sj);
    if (sj.WPYinliang > 0 && SMF) SMF->Tishi("扣除银两" + std::to_string(sj.WPYinliang), ZETishiType::Putong);
    if (sj.WPJinyuan > 0 && SMF) SMF->Tishi("扣除金元" + std::to_string(sj.WPJinyuan), ZETishiType::Putong);
}
