// The battle built from what the starter left in LinS::DD(): at most ten persons a side (the rest
// only cheer), the first five of each on their places with model, status box and gauge, the
// others kept as reserves, the gauge speed from the fighters' speeds, the command buttons of the
// commanded person. Then the scene's start: the automatic-battle choice, the music and the
// tutorial skip.
#include <algorithm>
#include <string>

#include "battle/FightHH.h"
#include "battle/FightJisuan.h"
#include "battle/OneJiqiSlider.h"
#include "battle/OneQishiSlider.h"
#include "battle/OneUIStatus.h"
#include "data/CunD.h"
#include "data/Ids.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Model.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "persons/FRen.h"
#include "scenes/DaDitu.h"
#include "scenes/SceneMangerFun.h"

namespace {

using engine::GameObject;
using engine::Ref;

/// The figures' render layer (the "Npc" layer of the person actors).
constexpr int kFigureLayer = 13;

void SetLayer(GameObject* ob, int layer) {
    ob->layer = layer;
    for (const auto& c : ob->children()) SetLayer(c.get(), layer);
}

GameObject* At(const std::vector<Ref<GameObject>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}

/// A copy of a person for a second place in one battle: its own skills and effects, so cooldowns
/// and the re-weighting of effects at set-up stay apart from the first fighter's.
Sp<DRen> CopyRen(const DRen& src) {
    auto r = std::make_shared<DRen>(src);
    std::vector<std::pair<const DJineng*, Sp<DJineng>>> map;
    auto copy = [&](const Sp<DJineng>& j) -> Sp<DJineng> {
        if (!j) return j;
        for (auto& [from, to] : map)
            if (from == j.get()) return to;
        auto c = std::make_shared<DJineng>(*j);
        for (auto& tx : c->TexiaoL)
            if (tx) tx = std::make_shared<DTexiao>(*tx);
        map.emplace_back(j.get(), c);
        return c;
    };
    for (auto& j : r->AllJinengList) j = copy(j);
    for (auto& j : r->ZBWaigongList) j = copy(j);
    for (auto& j : r->QishiJinengL) j = copy(j);
    r->ZBNeigong = copy(r->ZBNeigong);
    r->ZBQinggong = copy(r->ZBQinggong);
    r->ZBZhaojiao = copy(r->ZBZhaojiao);
    return r;
}

}  // namespace

void FightHH::Awake() {
    if (SceneMangerFun* smf = SceneMangerFun::Find()) {
        SMF = Ref<SceneMangerFun>(smf);
        smf->FightHH = Ref<IFightHH>(this);
    }
    engine::Services::Set<IFightHH>(this);
}

void FightHH::OnDestroy() {
    // a battle unloaded before its end (the hub gave it up) still leaves the persons as they were
    if (isSetUp_ && !isOver_) takeStatesOff();
    engine::Services::Clear<IFightHH>(this);
}

void FightHH::Register() {
    engine::SceneManager::Register(LinS::DD().FightSceneZKey, [](engine::Scene&) {
        GameObject* ob = GameObject::Create("FightHH");
        FightHH* f = ob->AddComponent<FightHH>();
        f->BuildScene();
        f->SetUpBattle();
    });
    SceneMangerFun::AddDeveloperHook({"BtnCSCeshi", "测试战斗", [] { CeshiFight(); }});
}

void FightHH::Ceshi() {
    LinS& dd = LinS::DD();
    dd.PRenList.clear();
    dd.DRenList.clear();
    if (const Sp<DRen>* me = CunD::RenDic.Find(0); me && *me) {
        DRen& p = **me;
        p.BaseHPUP = p.HP = p.HPUP = 9000;
        p.BaseNeiliUP = p.Neili = p.NeiliUP = 9000;
        dd.PRenList.push_back(*me);
    }
    for (int id = 15; id <= 39; ++id)
        if (const Sp<DRen>* r = CunD::RenDic.Find(id); r && *r) dd.DRenList.push_back(*r);
}

void FightHH::CeshiFight() {
    LinS& dd = LinS::DD();
    SceneMangerFun* smf = SceneMangerFun::Find();
    if (!smf || dd.IsInFight || !CunD::RenDic.ContainsKey(0)) {
        engine::Log::Warn("FightHH: no test battle (no hub, no player, or a battle under way)");
        return;
    }
    Ceshi();
    // a battle of no starter: no receiver takes its result, no flag of an earlier battle applies
    dd.CFFightType = ZECFFightType::None;
    dd.Is10Huihe = dd.IsZhenTianti = dd.IsBossFight = dd.IsFightHard = false;
    dd.IsFirstJiaoxue = dd.IsFirstJXTiao = false;
    smf->LoadFightScene();
}

Sp<DRen> FightHH::forFight(const Sp<DRen>& ren, bool& isCopy) {
    isCopy = false;
    for (const Fighter& f : Fighters)
        if (f.ren == ren) {
            isCopy = true;
            return CopyRen(*ren);
        }
    return ren;
}

void FightHH::SetUpBattle() {
    LinS& dd = LinS::DD();
    isSetUp_ = true;
    if (FightLog* l = Sink.get()) *l = FightLog{};
    dd.IsInFight = true;
    // 2.
    KJJinengL.clear();
    KJQishiL.clear();
    OpenPlayerUI(false);
    // 3. the backdrop
    for (auto& ob : FirstJiaoxueL)
        if (ob) ob->SetActive(false);
    for (auto& ob : HuanjingList)
        if (ob) ob->SetActive(false);
    int hj = dd.FightHJS == "Yewai"                                                         ? 1
             : (dd.FightHJS == "Xuan" || dd.FightHJS == "Menpai" || dd.FightHJS == "Cheng") ? 0
                                                                                            : -1;
    if (GameObject* ob = At(HuanjingList, hj)) ob->SetActive(true);
    // 4.
    renI = 0;
    sideI = -1;
    PWeizhiDic.Clear();
    DWeizhiDic.Clear();
    for (int i = 0; i < kSideMax; ++i) {
        PWeizhiDic.Set(i, false);
        DWeizhiDic.Set(i, false);
    }
    // 5.
    IsFightJiasu = engine::Prefs::HasKey("FightJiasu") && engine::Prefs::GetInt("FightJiasu") == 1;
    // 6.
    for (auto* list : {&PStatusList, &DStatusList})
        for (auto& ob : *list)
            if (ob) ob->SetActive(false);
    // The battle works on lists of its own: a starter's list (the party's, a sect's) is never
    // shortened by the battle, and the reserves the battle consumes are its own copies.
    auto& pl = dd.PRenList;
    auto& dl = dd.DRenList;
    std::erase_if(pl, [](const Sp<DRen>& r) { return !r; });
    std::erase_if(dl, [](const Sp<DRen>& r) { return !r; });
    // 7. the player to the front
    if (const Sp<DRen>* me = CunD::RenDic.Find(0); me && *me && !pl.empty() && pl.front()->Zid != 0) {
        auto it = std::find(pl.begin(), pl.end(), *me);
        if (it != pl.end()) {
            Sp<DRen> p = *it;
            pl.erase(it);
            pl.insert(pl.begin(), p);
        }
    }
    // 8-9. cheering strength of the persons past the tenth
    PZhuwei = DZhuwei = 0;
    for (auto [list, sum] : {std::pair{&pl, &PZhuwei}, std::pair{&dl, &DZhuwei}}) {
        while (static_cast<int>(list->size()) > kListMax) {
            *sum += ZFun::GO().JSRenJDZhanli(*list->back());
            list->pop_back();
        }
    }
    if (auto* t = TPZhuwei.get()) t->text = PZhuwei < 1 ? "无" : std::to_string(PZhuwei);
    if (auto* t = TDZhuwei.get()) t->text = DZhuwei < 1 ? "无" : std::to_string(DZhuwei);
    // 10. the first five of each side on their places; the rest stay as reserves, in order
    for (bool p : {true, false}) {
        auto& list = p ? pl : dl;
        const size_t n = std::min(list.size(), static_cast<size_t>(kSideMax));
        std::vector<Sp<DRen>> first(list.begin(), list.begin() + static_cast<long>(n));
        for (const Sp<DRen>& r : first) {
            RenInitQishi(*r);
            FangZhiRen(p, r);
        }
        list.erase(list.begin(), list.begin() + static_cast<long>(n));
    }
    // 11.
    PinghengJQ();
    // 12. the command buttons of the commanded person
    Sp<DRen> commanded;
    if (dd.IsFirstJiaoxue) {
        if (const Sp<DRen>* r = CunD::RenDic.Find(RenId::LinYuan)) commanded = *r;
    } else if (ZRen* z = PRenDic.ContainsKey(0) ? GetZRenFromId(0) : nullptr) {
        commanded = z->Ren;
    }
    if (commanded) MakeBtns(*commanded);
    if (DRenDic.Count() > 0) PDiZrenI = DRenDic.begin()->first;
    // 13.
    RefreshPXuanBian();
    for (auto& bar : BaguaSliderList)
        if (OneQishiSlider* b = bar.get()) b->SetZhi(0);
    // 14.
    PHuihe = 0;
    // 15.
    if (dd.CFFightType == ZECFFightType::Qunying)
        if (const Sp<DRen>* me = CunD::RenDic.Find(0); me && *me) {
            (*me)->HP = (*me)->HPUP;
            // the box and bar drawn at placement show the health the player now fights with,
            // and the refill is no gain of the battle's log
            for (Fighter& f : Fighters)
                if (f.ren == *me) {
                    f.hp = f.ren->HP;
                    refreshSlider(f.id);
                    if (ZRen* z = GetZRenFromId(f.id)) z->HPBar();
                }
        }
    // 16. the waiter's tips do not wait under the battle for its end
    if (SceneMangerFun* smf = SMF.get(); smf && smf->Xuanfu) smf->Xuanfu->XiaoerClose();
    // 17.
    IsJiqiRun = true;
    if (FightLog* l = Sink.get()) l->lastTurn = engine::Time::timeExact();
}

bool FightHH::FangZhiRen(bool isPside, const Sp<DRen>& ren0) {
    LinS& dd = LinS::DD();
    const int p = GetSideI(isPside);
    sideI = p;
    if (p == -1 || !ren0) return false;
    UseSideI(isPside, p);
    bool isCopy = false;
    Sp<DRen> ren = forFight(ren0, isCopy);
    if (!ren->IsNetRen) FRen::GO().ReErji(*ren, false);
    Fighter rec{renI, ren, isPside, isCopy, ren->HPUP, ren->NeiliUP, ren->Jiqi, ren->IsPSide, 0};
    FRen::GO().SetFightChushi(*ren);
    if (dd.CFFightType == ZECFFightType::Leitai && ren->IsPlayer) {
        ren->HP = ren->HPUP;
        ren->Neili = ren->NeiliUP;
    }
    ZRen::EnsureRegistered();
    GameObject* spot = At(isPside ? PJueseParentList : DJueseParentList, p);
    GameObject* ob = engine::Resources::GO().Instantiate(ren->IsMan ? dd.FightMBase : dd.FightFBase, spot);
    if (!ob) {
        // without a figure the fighter still fights: an empty object carries its actor
        ob = GameObject::Create("Fighter", spot);
        ob->AddComponent<ZRen>();
    }
    JueseParentDic.Set(renI, TupleTwo<bool, int>{isPside, p});
    if (dd.IsBossFight && !isPside) ob->localScale = {1.8f, 1.8f, 1.8f};
    ob->localPosition = {};
    ob->localRotationX = ob->localRotationY = ob->localRotationZ = 0;
    SetLayer(ob, kFigureLayer);
    ren->IsPSide = isPside;
    ZRen* z = ob->GetComponent<ZRen>();
    z->ZInit(ren, ZERenType::Fight, renI, IsFightJiasu);
    (isPside ? PRenDic : DRenDic).Set(renI, Ref<GameObject>(ob));
    MubiaoParentDic.Set(renI, Ref<GameObject>(At(isPside ? PDuiParentList : DDuiParentList, p)));
    if (GameObject* box = At(isPside ? PStatusList : DStatusList, p)) {
        box->SetActive(true);
        if (auto* s = box->GetComponent<OneUIStatus>()) s->TiInit(renI, this, isPside);
        StatusDic.Set(renI, Ref<GameObject>(box));
    }
    GameObject* tmpl = (isPside ? OnePJiqiSlider : OneDJiqiSlider).get();
    GameObject* parent = (isPside ? PJiqiParent : DJiqiParent).get();
    GameObject* gauge = tmpl ? GameObject::Instantiate(tmpl, parent) : nullptr;
    if (!gauge) {
        gauge = GameObject::Create("Jiqi", parent ? parent : gameObject());
        gauge->AddComponent<OneJiqiSlider>();
    }
    gauge->SetActive(true);
    gauge->GetComponent<OneJiqiSlider>()->ZInit(this, renI);
    JiqiDic.Set(renI, Ref<GameObject>(gauge));
    rec.hp = ren->HP;
    Fighters.push_back(rec);
    renI += 1;
    return true;
}

int FightHH::GetSideI(bool isPside) const {
    const auto& dic = isPside ? PWeizhiDic : DWeizhiDic;
    for (int i = 0; i < kSideMax; ++i)
        if (const bool* taken = dic.Find(i); taken && !*taken) return i;
    return -1;
}

bool FightHH::UseSideI(bool isPside, int useI) {
    if (useI < 0 || useI >= kSideMax) return false;
    (isPside ? PWeizhiDic : DWeizhiDic).Set(useI, true);
    return true;
}

void FightHH::FangRenFromList(bool isPside) {
    auto& list = isPside ? LinS::DD().PRenList : LinS::DD().DRenList;
    if (list.empty()) return;
    Sp<DRen> first = list.front();
    if (SceneMangerFun* smf = SMF.get())
        smf->Tishi((isPside ? "<友> " : "<敌> ") + first->Name + "上场",
                   isPside ? ZETishiType::Putong : ZETishiType::Zhongyao);
    // a reserve keeps the momentum-skill cooldowns its record carries
    const int id = renI;
    if (FangZhiRen(isPside, first)) log(LogLine::Kind::Enter, id);
    list.erase(list.begin());  // also when no place was free
}

float FightHH::JiqiFactor(float mean) {
    if (mean < 100) return 15;
    if (mean < 200) return 12;
    if (mean < 300) return 10;
    if (mean < 400) return 8;
    if (mean < 500) return 7;
    return 5;
}

void FightHH::PinghengJQ() {
    int sum = 0, count = 0;
    for (auto* dic : {&PRenDic, &DRenDic})
        for (const auto& [id, ob] : *dic) {
            ZRen* z = ob ? ob->GetComponent<ZRen>() : nullptr;
            if (!z || !z->Ren) continue;
            sum += z->Ren->Jiqi;
            ++count;
        }
    float f = count > 0 ? JiqiFactor(static_cast<float>(sum) / static_cast<float>(count)) : 12.0f;
    JiqiFoat = IsFightJiasu ? f * 2 : f;
    for (const auto& [id, ob] : JiqiDic)
        if (GameObject* g = ob.get())
            if (auto* s = g->GetComponent<OneJiqiSlider>()) s->SetJiqiFloat(JiqiFoat);
}

void FightHH::RenInitQishi(DRen& ren) {
    for (auto& j : ren.AllJinengList)
        if (j && j->Type == ZEJNType::Qishi) j->QishiHuihe = 0;
}

void FightHH::OpenPlayerUI(bool isOpen) {
    if (auto* ob = PlayerUIOB.get()) {
        ob->SetActive(isOpen);
        // a panel held during a momentum cast takes commands again once opened
        if (auto* g = ob->GetComponent<engine::UiGroup>()) g->interactable = isOpen;
    }
    IsPXingdong = !isOpen;
    if (auto* ob = PlayerAIOB.get()) ob->SetActive(!isOpen);
    if (!isOpen)
        for (auto& h : FirstJiaoxueL)
            if (h) h->SetActive(false);
}

void FightHH::Start() {
    // a battle returned before it started (the hub's return came first) starts nothing: its
    // music would replace the world's
    if (!isSetUp_ || isOver_ || !LinS::DD().IsInFight) return;
    LinS& dd = LinS::DD();
    SceneMangerFun* smf = SMF.get();
    // 1. no joystick in battle
    if (smf) smf->OpenMobilePan(false);
    // 2. the field alone, without the marker switch
    _IsQishiIng = true;
    // 3. the overworld's small-map button goes until the return brings it back
    if (dd.IsOnDaditu && smf && smf->DaDitu) smf->DaDitu->CloseMapBtn(false);
    // 4.
    PAi = engine::Prefs::GetInt("PAi", 0);
    if (PAi >= 0 && PAi < static_cast<int>(PAiL.size()))
        if (auto* t = PAiL[static_cast<size_t>(PAi)].get()) t->SetIsOnWithoutNotify(true);
    // 5.
    GaiHudT(3);
    // 6.
    if (smf) smf->StartBGXunhuan(true);
    // 7.
    CamToOrigin();
    // 8.
    if (auto* ob = IsZhenOB.get()) ob->SetActive(dd.IsZhenTianti);
    // 9.
    if (dd.IsFirstJXTiao) {
        dd.IsFirstJXTiao = false;
        StartRoutine(IEFirstTiao());
        return;
    }
    // A side with nobody on the field could never lose its last fighter: the battle would wait
    // for a surrender. It ends at once, lost for an empty player's side, else won.
    if (PRenDic.Count() == 0 || DRenDic.Count() == 0) {
        engine::Log::Warn(
            "FightHH: a battle with {} fighters on the player's side and {} enemies ends at once",
            PRenDic.Count(), DRenDic.Count());
        FightOver(PRenDic.Count() > 0);
    }
}

engine::Routine FightHH::IEFirstTiao() {
    co_await engine::WaitSeconds(1.0f);
    FightOver(true);
}
