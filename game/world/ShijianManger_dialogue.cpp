// The event scroll, the dialogue and the closing of the presentation; the adventure
// announcement and the second line panel.
#include <algorithm>
#include <utility>

#include "data/CunD.h"
#include "data/Ids.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/Ui.h"
#include "world/Services.h"
#include "world/ShijianManger.h"
#include "world/ShijianSteps.h"

namespace {
// The search resumes behind the inserted text, so a replacement that contains the token itself is
// not expanded again. The token must not be empty: an empty pattern matches at any position and
// the loop would not end.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

// Walks a copy of the child list, because destroying a child may change the parent's own list
// during the loop.
void ClearChildren(engine::GameObject* parent) {
    if (!parent) return;
    for (auto& ch : std::vector<std::shared_ptr<engine::GameObject>>(parent->children()))
        engine::GameObject::Destroy(ch.get());
}

void SetWidth(engine::GameObject* ob, float w) {
    if (!ob) return;
    if (auto* r = ob->GetComponent<engine::UiRect>()) r->sizeDelta.x = w;
}

// Counterpart of SetWidth for the scroll tween: a missing object or rect reads as width 0, and
// SetWidth skips it silently, so the tween can outlive the object.
float Width(engine::GameObject* ob) {
    auto* r = ob ? ob->GetComponent<engine::UiRect>() : nullptr;
    return r ? r->sizeDelta.x : 0;
}

/// A story line row under `parent`, fading in.
void AddLine(engine::GameObject* parent, const std::string& text) {
    if (!parent) return;
    engine::GameObject* row = engine::GameObject::Create("OneZhuxianText", parent);
    if (!IOneZhuxianText::Make) {
        engine::Log::Warn("story lines: no line component installed; \"{}\" is not shown", text);
        return;
    }
    // The factory may be installed and still return null, hence this second test.
    if (IOneZhuxianText* line = IOneZhuxianText::Make(row)) line->ZInit(text);
}
}  // namespace

// First stage of the scroll: the width tween ends in ShowJuanzhouzi, which starts the chain of
// IEJuanzhouLine runs, and IEJuanzhouEnd decides what follows. MeShijian must already be set;
// DoShijian does this before calling.
void ShijianManger::ShowJuanzhou() {
    LinS& dd = LinS::DD();
    // Movement and fighting stay locked until IEJuanzhouEnd releases them, so each way out of
    // ShowJuanzhouzi has to lead there.
    dd.IsCanMove = dd.IsCanFight = false;
    if (JuanzhouOB) JuanzhouOB->SetActive(true);
    TJZTitle = MeShijian->Name;
    IsJuanzhuJiasu = engine::Prefs::HasKey("JuanzhuJiasu") && engine::Prefs::GetInt("JuanzhuJiasu") == 1;
    engine::GameObject* mid = MidRect.get();
    // The tween reads its start value from the rect, so the width must be 0 first for the scroll
    // to open from closed.
    SetWidth(mid, 0);
    engine::Ref<ShijianManger> self(this);
    engine::Ref<engine::GameObject> midRef(mid);
    engine::Tweens::To<float>(
        engine::TweenTarget(this), [midRef] { return Width(midRef.get()); },
        [midRef](float w) { SetWidth(midRef.get(), w); }, kScrollWidth, 2.0f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            // The tween runs two seconds; the manager may be gone when it completes.
            if (!self) return;
            self->TJZTitle = self->MeShijian->Name;
            self->ShowJuanzhouzi();
        });
}

void ShijianManger::ShowJuanzhouzi() {
    ClearChildren(JZZiParent.get());
    if (MeShijian->XiaoguoList.empty()) {
        // a scroll without lines would hold the player forever: go on to its end at once
        engine::Log::Warn("ShijianManger: event {} opens its scroll without lines", MeShijian->Zid);
        StartRoutine(IEJuanzhouEnd());
        return;
    }
    // ZhuxianId is the index of the next line and is shared with the second panel (ShowXiaoguo),
    // so both reset it before their first line.
    ZhuxianId = 0;
    StartRoutine(IEJuanzhouLine(IsJuanzhuJiasu ? 0.2f : 1.0f));
}

// Each run shows one line and starts its successor. At normal pace three lines appear after 1, 4
// and 7 seconds and IEJuanzhouEnd acts at 10; with the quick setting they come at 0.2, 0.4 and
// 0.6, and the end at 1.6.
engine::Routine ShijianManger::IEJuanzhouLine(float wait) {
    co_await engine::WaitSeconds(wait);
    const auto& lines = MeShijian->XiaoguoList;
    if (ZhuxianId < static_cast<int>(lines.size()))
        AddLine(JZZiParent.get(), TihuanString(lines[static_cast<size_t>(ZhuxianId)]));
    ZhuxianId += 1;
    if (ZhuxianId < static_cast<int>(MeShijian->XiaoguoList.size()))
        StartRoutine(IEJuanzhouLine(IsJuanzhuJiasu ? 0.2f : 3.0f));
    else
        StartRoutine(IEJuanzhouEnd());
}

// Chooses the continuation in order: dialogue, then the scene of a main-plot event, then the
// endings tied to single event ids. The id checks further down also run after a dialogue or scene
// was chosen.
engine::Routine ShijianManger::IEJuanzhouEnd() {
    co_await engine::WaitSeconds(IsJuanzhuJiasu ? 1.0f : 3.0f);
    LinS& dd = LinS::DD();
    dd.IsCanMove = dd.IsCanFight = true;
    // A local owner keeps the event alive while the calls below may replace MeShijian.
    Sp<Shijian> sj = MeShijian;
    namespace S = ShijianId;
    int id = sj->Zid;
    bool goesOn = true;  // something follows that closes the scroll in its turn
    if (!sj->DuihuaSList.empty()) {
        // The condition decides which lines are spoken. The failure lines get option index -1,
        // which equals no line index, so no choice is offered with them.
        if (sj->CSIsFuhe())
            StartDuihua(sj->DuihuaSList, sj->JiaXuanzeIndex, sj->XuanzeSList);
        else
            StartDuihua(sj->NoDuihuaSList, -1, {});
    } else if (sj->JQType == ZEJQType::Zhu && !sj->ToScene.empty()) {
        ZFun::GO().WanchengShijian(*sj, true);
        // False lets CloseXiaoguo load ToScene, which is why the event is completed before this
        // call.
        CloseXiaoguo(false);
    } else if (id != S::NewSectMountain && id != S::Death && id != S::TemplePursuers &&
               id != S::ReturnedToOwner && id != S::MidYearContest && id != S::YearEndContest) {
        goesOn = false;
    }
    if (!goesOn) {
        // nothing would ever close this scroll: take it off the screen
        engine::Log::Warn("ShijianManger: the scroll of event {} ends with nothing to follow", id);
        CloseXiaoguo(true);
    }
    if (id == S::NewSectMountain) {
        CloseXiaoguo(false);
        dd.IsQiangReUIRen = dd.IsQiangReUIMenpai = true;
        CunD::Save();
    }
    if (id == S::Death) {
        CloseXiaoguo(true);
        JieguoZheng();
    }
    if (id == S::TemplePursuers || id == S::ReturnedToOwner) CloseXiaoguo(true);
    if (id == S::MidYearContest) {
        CloseXiaoguo(false);
        ZEMenpai pmp = ZEMenpai::None;
        // Fighters are sought around the player's level plus 4, at most 42. For a player of level
        // 20 the centre is 24: the near group holds levels 20 to 28, the middle group 15 to 33.
        int L = 4;
        if (const Sp<DRen>* p = CunD::Player()) pmp = (*p)->Menpai, L = (*p)->Level + 4;
        L = std::min(L, 42);
        std::vector<int> ids;
        for (const auto& [k, mp] : CunD::MenpaiDic) {
            if (k == pmp || !mp || mp->RenList.empty()) continue;
            std::vector<int> near, mid, all;
            for (const auto& r : mp->RenList) {
                if (!r) continue;
                all.push_back(r->Zid);
                if (r->Level > L - 5 && r->Level < L + 5) near.push_back(r->Zid);
                if (r->Level > L - 10 && r->Level < L + 10) mid.push_back(r->Zid);
            }
            // The closest non-empty group supplies the one fighter of this sect, so a sect without
            // a comparable member still sends somebody.
            const std::vector<int>& from = !near.empty() ? near : !mid.empty() ? mid : all;
            if (const int* pick = engine::Random::Pick(from)) ids.push_back(*pick);
        }
        if (SMF && SMF->Xuanfu) SMF->Xuanfu->ShowLeitai(ZFun::GO().RandomSortList(ids), false);
    }
    if (id == S::YearEndContest) {
        CloseXiaoguo(false);
        // Without a player-founded sect the year-end contest only closes its scroll.
        if (CunD::MenpaiDic.ContainsKey(ZEMenpai::Player)) {
            std::vector<ZEMenpai> sects;
            for (const auto& [k, mp] : CunD::MenpaiDic)
                if (k != ZEMenpai::Player) sects.push_back(k);
            if (SMF && SMF->Xuanfu) SMF->Xuanfu->ShowLeitai(ZFun::GO().RandomSortList(sects));
        }
    }
}

// Lines and options are copied into members, because the dialogue advances through later calls of
// JieshouDuihuaNext. Controls are locked here and released by DuihuaOver or JieshouDuihuaXuan.
void ShijianManger::StartDuihua(const std::vector<Sp<Shijian::Duihua>>& lines, int jiaXuanzeIndex,
                                const std::vector<std::string>& xuanze) {
    LinS& dd = LinS::DD();
    dd.IsCanMove = dd.IsCanFight = false;
    NowDuihuaI = 0;
    DuihuaList = lines;
    JiaXuanzeIndex = jiaXuanzeIndex;
    XuanzeList = xuanze;
    ShowDuihuaOne();
}

void ShijianManger::ShowDuihuaOne() {
    if (NowDuihuaI < 0 || NowDuihuaI >= static_cast<int>(DuihuaList.size())) return;
    const auto& line = DuihuaList[static_cast<size_t>(NowDuihuaI)];
    std::string text = TihuanString(line->Second);
    // The speaker number is 0 for the player, negative for a line without a person, and otherwise
    // a slot of SRenList. A number past the list is taken as a person id: with three entries, 2 is
    // the third entry and 57 is person 57.
    int who = line->First;
    const auto& ren = MeShijian->SRenList;
    ZEDuihuaType kind;
    int renZid;
    if (who == 0) {
        kind = ZEDuihuaType::Player;
        renZid = ren.empty() ? 0 : ren[0];
    } else if (who > 0) {
        kind = ZEDuihuaType::Npc;
        renZid = who < static_cast<int>(ren.size()) ? ren[static_cast<size_t>(who)] : who;
    } else {
        kind = ZEDuihuaType::Pangbai;
        renZid = 0;
    }
    // Options accompany only the line at JiaXuanzeIndex; other lines pass null.
    const std::vector<std::string>* options = NowDuihuaI == JiaXuanzeIndex ? &XuanzeList : nullptr;
    if (SMF) SMF->ShowDuihua(kind, renZid, text, options);
}

// Fills the placeholders from the current event: slots 1 to 4 of SRenList by name, the address
// form from slot 1, the sect name from the player. A placeholder whose person or sect is not found
// stays in the text.
std::string ShijianManger::TihuanString(const std::string& s) {
    if (!MeShijian || MeShijian->Zid <= 0) return s;
    std::string t = s;
    const auto& ren = MeShijian->SRenList;
    if (!ren.empty()) ReplaceAll(t, "<0>", "你");
    for (int i = 1; i <= 4; ++i)
        if (i < static_cast<int>(ren.size()))
            if (const Sp<DRen>* r = CunD::RenDic.Find(ren[static_cast<size_t>(i)]))
                ReplaceAll(t, "<" + std::to_string(i) + ">", (*r)->Name);
    if (ren.size() > 1)
        if (const Sp<DRen>* r = CunD::RenDic.Find(ren[1])) ReplaceAll(t, "<dc>", ZFun::GO().DuiCheng(**r));
    if (const Sp<DRen>* p = CunD::Player())
        if (const Sp<DMenpai>* mp = CunD::MenpaiDic.Find((*p)->Menpai)) ReplaceAll(t, "<mp0>", (*mp)->Name);
    return t;
}

void ShijianManger::JieshouDuihuaNext() {
    NowDuihuaI += 1;
    if (NowDuihuaI < static_cast<int>(DuihuaList.size())) {
        ShowDuihuaOne();
        return;
    }
    if (SMF) SMF->CloseDuihua();
    DuihuaOver();
}

// Shared by both ways into an event battle: with fullHeal after the last dialogue line, without it
// after a chosen option. The extra preparation below applies only to the first.
void ShijianManger::enterEventFight(bool fullHeal) {
    LinS& dd = LinS::DD();
    Shijian& sj = *MeShijian;
    CloseXiaoguo(true);
    ZECFFightType type = ZECFFightType::Shijian;
    if (fullHeal) {
        dd.Is10Huihe = sj.Zid == ShijianId::MastersTest;
        if (sj.JQType == ZEJQType::Zhu)
            if (const Sp<DRen>* p = CunD::Player()) (*p)->HP = (*p)->HPUP, (*p)->Neili = (*p)->NeiliUP;
        if (sj.Zid == ShijianId::Sparring) {
            type = ZECFFightType::Biwu;
            // The opponent's id must be taken before the sides are moved out below; 0 means there
            // was none.
            const auto& d = sj.DZhandouRenList;
            bwRenZid = d.empty() || !d.front() ? 0 : d.front()->Zid;
        }
    }
    // The battle takes the event's own sides as lists of its own. When the side is the party,
    // the party list itself stays as it is: the battle consuming its reserves must not leave the
    // player without a party afterwards.
    shijiansteps::StartFight(std::exchange(sj.PZhandouRenList, {}), std::exchange(sj.DZhandouRenList, {}),
                             type, SMF);
}

// Reached after the last line. A met event whose battle hangs on an option matches no branch here,
// because JieshouDuihuaXuan handles it.
void ShijianManger::DuihuaOver() {
    LinS& dd = LinS::DD();
    dd.IsCanMove = dd.IsCanFight = true;
    dd.IsNoDian = false;
    Shijian& sj = *MeShijian;
    if (IsTiaojianOK && sj.ZDChufaType == ZETaskZDChufaType::JieshuDH) {
        enterEventFight(true);
    } else if (IsTiaojianOK && sj.ZDChufaType == ZETaskZDChufaType::None) {
        // the success outcome loads a main-plot event's scene itself
        CloseXiaoguo(sj.JQType == ZEJQType::Zhu);
        JieguoZheng();
    } else if (!IsTiaojianOK && sj.ZDChufaType == ZETaskZDChufaType::None) {
        // A failed main-plot event with FuIsDie unset closes without loading ToScene; other
        // failures let the close load it.
        CloseXiaoguo(sj.JQType == ZEJQType::Zhu && !sj.FuIsDie);
        JieguoFu();
    } else if (sj.Zid == ShijianId::MastersTest) {
        CloseXiaoguo(false);
        ZFun::GO().WanchengShijian(sj, false);
        leaveSect();
        if (SMF) SMF->Tishi("你离开师门，由于不讨师傅喜欢，并未获得武学传授", ZETishiType::Zhongyao);
    }
}

void ShijianManger::JieshouDuihuaXuan(int id) {
    LinS& dd = LinS::DD();
    dd.IsCanMove = dd.IsCanFight = true;
    if (!IsTiaojianOK) return;
    Shijian& sj = *MeShijian;
    // DoShijian charges events without a choice at the start; those with one pay here, and only
    // for the option that triggers the event, so declining costs nothing.
    if (sj.JiaXuanzeIndex >= 0 && id == sj.ZDChufaXuanI) KouChu(sj);
    if (sj.ZDChufaType == ZETaskZDChufaType::Xuanxiang && id == sj.ZDChufaXuanI) {
        enterEventFight(false);
    } else if (sj.ZDChufaType == ZETaskZDChufaType::None && id == sj.ZDChufaXuanI) {
        CloseXiaoguo(sj.JQType == ZEJQType::Zhu);
        JieguoZheng();
    }
}

// The flag really means "do not load ToScene": callers also pass true when no battle follows.
// JoinSect is exempt from the load in either case.
void ShijianManger::CloseXiaoguo(bool isFight) {
    SetWidth(MidRect.get(), 0);
    ClearChildren(JZZiParent.get());
    if (JuanzhouOB) JuanzhouOB->SetActive(false);
    if (ZhuxianOB) ZhuxianOB->SetActive(false);
    if (!isFight && !MeShijian->ToScene.empty() && MeShijian->Zid != ShijianId::JoinSect && SMF)
        SMF->LoadScene(MeShijian->ToScene);
}

engine::Routine ShijianManger::IEChufaQiyu() {
    co_await engine::WaitSeconds(1.5f);
    // Values 0 to 64 give the first adventure, 65 chances in 100; the other 35 give the second.
    int roll = engine::Random::Closed(0, 99);
    if (roll <= 64) {
        LinS::DD().QYZid = 1;
        if (SMF) SMF->Tishi("你闯荡江湖多年，心中疲惫不堪，竟然有轻生的念头！", ZETishiType::Zhongyao);
    } else {
        LinS::DD().QYZid = 2;
        if (SMF) SMF->Tishi("传闻最近高昌迷宫齐聚武林中人！", ZEColor::Orange, "");
    }
    if (SMF && SMF->Xuanfu) SMF->Xuanfu->ReAndShowXuanfu();
}

void ShijianManger::ShowXiaoguo() {
    if (ZhuxianOB) ZhuxianOB->SetActive(true);
    ClearChildren(ZhuxianParent.get());
    if (MeShijian->XiaoguoList.empty()) return;
    ZhuxianId = 0;
    StartRoutine(IEXiaoguoLine(0.5f));
}

// The second panel's version of the line chain: two lines appear after 0.5 and 3.5 seconds, and
// the continuation follows at 6.5.
engine::Routine ShijianManger::IEXiaoguoLine(float wait) {
    co_await engine::WaitSeconds(wait);
    const auto& lines = MeShijian->XiaoguoList;
    if (ZhuxianId < static_cast<int>(lines.size()))
        AddLine(ZhuxianParent.get(), TihuanString(lines[static_cast<size_t>(ZhuxianId)]));
    ZhuxianId += 1;
    if (ZhuxianId < static_cast<int>(MeShijian->XiaoguoList.size())) {
        StartRoutine(IEXiaoguoLine(3.0f));
        // Only the run that showed the last line may go on to the ending below.
        co_return;
    }
    co_await engine::WaitSeconds(3.0f);
    Sp<Shijian> sj = MeShijian;
    if (!sj->DuihuaSList.empty()) {
        StartDuihua(sj->DuihuaSList, sj->JiaXuanzeIndex, sj->XuanzeSList);
    } else if (sj->JQType == ZEJQType::Zhu && !sj->ToScene.empty()) {
        ZFun::GO().WanchengShijian(*sj, true);
        CloseXiaoguo(false);
    }
    if (sj->Zid == ShijianId::NewSectMountain) CloseXiaoguo(false);
}

// Delayed form of CloseXiaoguo, without its exemption for JoinSect.
engine::Routine ShijianManger::IECloseXiaoguo(bool isFight) {
    co_await engine::WaitSeconds(isFight ? 0.2f : 1.5f);
    SetWidth(MidRect.get(), 0);
    ClearChildren(JZZiParent.get());
    if (JuanzhouOB) JuanzhouOB->SetActive(false);
    if (ZhuxianOB) ZhuxianOB->SetActive(false);
    if (!isFight && !MeShijian->ToScene.empty() && SMF) SMF->LoadScene(MeShijian->ToScene);
}
