/*
 * Builds the ladder panel in code, ranks the persons of CunD::RenDic into CunD::TiantiDL, and
 * carries a challenge from a row's button to the battle and back. The list leaves the player out;
 * the player's place is a separate number, an index into the list or its size when below
 * everybody. A click goes from OneTianti through the SceneMangerFun hub to JieshouTiaozhan, which
 * fills LinS for the fight, and the result returns through the receiver set in Awake. The
 * TiantiIsZhen preference decides which ladder is in use, so it must be written before ZInit or
 * ClampPlace reads it.
 */
#include "competitions/UITianti.h"

#include <algorithm>

#include "data/CunD.h"
#include "data/Ids.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "engine/Ui.h"
#include "scenes/SceneMangerFun.h"
#include "scenes/Xuanfu.h"

namespace ui = engine::ui;
using engine::ui::Place;

namespace {
bool IsZhenStored() {
    return engine::Prefs::HasKey("TiantiIsZhen") && engine::Prefs::GetInt("TiantiIsZhen") == 1;
}

/// The player's place on the ladder in use, brought back into 0..size.
int& ClampPlace() {
    // Being a reference, the correction lands in the saved field, but only for the ladder in use;
    // the other place waits until its ladder is chosen. With 300 ids, -1 and 305 both become 300,
    // one past the last index, while 300 itself is kept.
    int& r = IsZhenStored() ? CunD::TiantiPHZhen : CunD::TiantiPH;
    int n = static_cast<int>(CunD::TiantiDL.size());
    if (r < 0 || r > n) r = n;
    return r;
}
}  // namespace

void UITianti::Awake() {
    if (auto* smf = SceneMangerFun::Find()) {
        smf->UITianti = engine::Ref<IUITianti>(this);
        // The callback checks this Ref when the battle ends, so a result is dropped if the panel
        // can no longer be reached.
        engine::Ref<UITianti> me(this);
        smf->SetFightReceiver(ZECFFightType::Tianti, [me](bool isPWin) {
            if (UITianti* t = me.get()) t->JsTiantiFightOver(isPWin);
        });
    }
    engine::GameObject* p = gameObject();
    if (!p->GetComponent<engine::UiRect>())
        p->AddComponent<engine::UiRect>()->Place({0.5f, 0.5f}, {}, {1500, 900});
    // the card's colour on the panel itself: a child filling it would lie under every control
    if (!p->GetComponent<engine::UiImage>())
        p->AddComponent<engine::UiImage>()->color = engine::Color::Rgb255(40, 34, 28);
    auto* show = ui::Node("ShowTianti", p, Place::Fill());
    ui::Text("TTitle", show, Place::At({0.5f, 1}, {0, -44}, {600, 60}), "天梯", 42,
             engine::TextAlign::MiddleCenter);
    auto* zhen = ui::Text("ZhenZi", show, Place::At({1, 1}, {-160, -44}, {240, 56}), "真天梯", 32);
    ZhenZiOB = engine::Ref<engine::GameObject>(zhen->gameObject());
    auto* to = ui::Toggle("IsZhenTo", show, Place::At({0, 1}, {180, -44}, {280, 56}), "真天梯");
    engine::Ref<UITianti> self(this);
    to->onValueChanged.AddListener([self](bool) {
        if (self) self->ChangeToggleZhen();
    });
    IsZhenTo = engine::Ref<engine::UiToggle>(to);
    auto* q5 = ui::Node("Qian5Parent", show, Place::At({0.5f, 1}, {0, -300}, {1400, 360}));
    q5->AddComponent<engine::UiLayoutGroup>()->spacing = 6;
    auto* pq = ui::Node("PQianParent", show, Place::At({0.5f, 0}, {0, 230}, {1400, 420}));
    pq->AddComponent<engine::UiLayoutGroup>()->spacing = 6;
    Qian5Parent = engine::Ref<engine::GameObject>(q5);
    PQianParent = engine::Ref<engine::GameObject>(pq);
    ShowTiantiOB = engine::Ref<engine::GameObject>(show);
    auto* guan =
        ui::Text("GuanTianti", p, Place::Fill(), "天梯尚未开启", 40, engine::TextAlign::MiddleCenter);
    GuanTiantiOB = engine::Ref<engine::GameObject>(guan->gameObject());
    guan->gameObject()->SetActive(false);

    // The hidden pattern that ui::Row is given for every ladder row. OneTianti::ZInit finds these
    // children by name, so a renamed child must be renamed there too.
    auto* tmpl = ui::Node("OneTianti", p, Place::At({0.5f, 0.5f}, {}, {1400, 64}));
    tmpl->AddComponent<OneTianti>();
    ui::Text("TNum", tmpl, Place::At({0, 0.5f}, {60, 0}, {100, 56}), "");
    ui::Text("TName", tmpl, Place::At({0, 0.5f}, {260, 0}, {280, 56}), "");
    ui::Text("TShenfen", tmpl, Place::At({0, 0.5f}, {520, 0}, {200, 56}), "");
    ui::Text("TMenpai", tmpl, Place::At({0, 0.5f}, {740, 0}, {200, 56}), "");
    ui::Text("TZhanli", tmpl, Place::At({0, 0.5f}, {960, 0}, {200, 56}), "");
    ui::Button("Tiaozhan", tmpl, Place::At({1, 0.5f}, {-100, 0}, {160, 56}), "挑战");
    tmpl->SetActive(false);
    OneTiantiOB = engine::Ref<engine::GameObject>(tmpl);
}

// Rows are built on the first showing that finds a ladder and then kept until ForceRe asks for new
// ones; ForceRe stays set while the ladder is empty. With neither rows nor ladder the closed
// notice replaces the view, and ZInit later switches back.
void UITianti::OnEnable() {
    if (!Qian5Parent) return;
    bool noRows = Qian5Parent->children().empty();
    if (noRows && !CunD::TiantiDL.empty()) {
        ZInit();
    } else if (ForceRe && !CunD::TiantiDL.empty()) {
        ForceRe = false;
        ZInit();
    } else if (noRows && CunD::TiantiDL.empty()) {
        ShowTiantiOB->SetActive(false);
        GuanTiantiOB->SetActive(true);
    }
}

// Refreshes every person's Zhanli before sorting, so the comparison sees only new values. The
// stable sort leaves persons of equal power in the order the table had before.
void UITianti::RePaiming() {
    ++RePaimingCount;
    CunD::TiantiDL.clear();
    std::vector<Sp<DRen>> order;
    order.reserve(static_cast<size_t>(CunD::RenDic.Count()));
    for (const auto& [id, ren] : CunD::RenDic)
        if (ren) {
            ren->Zhanli = ZFun::GO().JSRenZhanli(*ren);
            order.push_back(ren);
        }
    std::stable_sort(order.begin(), order.end(),
                     [](const Sp<DRen>& a, const Sp<DRen>& b) { return a->Zhanli > b->Zhanli; });
    // the person table itself takes the ladder's order: every later walk over it sees it
    engine::Dic<int, Sp<DRen>> sorted;
    // The new table is keyed by Zid, which relies on each person being stored under their own id.
    // The pointers copied into order stay usable after RenDic is replaced below.
    for (const auto& r : order) sorted.Set(r->Zid, r);
    for (const auto& [id, ren] : CunD::RenDic)
        if (!ren) sorted.Set(id, ren);  // an empty slot keeps its key, last
    CunD::RenDic = std::move(sorted);
    // These three persons stay in the table but get no ladder index, so the player can never turn
    // up as an opponent.
    for (const auto& r : order)
        if (r->Zid != RenId::Player && r->Zid != RenId::ErshiDage && r->Zid != RenId::ErshiXiaomei)
            CunD::TiantiDL.push_back(r->Zid);
    ClampPlace();
}

void UITianti::UIZhen(bool zhen) {
    if (ZhenZiOB) ZhenZiOB->SetActive(zhen);
    // A notifying change would run ChangeToggleZhen, which calls ZInit, which comes back here.
    if (IsZhenTo) IsZhenTo->SetIsOnWithoutNotify(zhen);
}

void UITianti::ChangeToggleZhen() {
    engine::Sound::Play("Button2", "UI");
    bool on = IsZhenTo && IsZhenTo->isOn();
    if (ZFun::GO().GetZhangI() > 4) {
        // Stored before ZInit, which takes isZhen from the preference and not from the toggle.
        engine::Prefs::SetInt("TiantiIsZhen", on ? 1 : 0);
        engine::Prefs::Flush();
        ZInit();
        return;
    }
    if (auto* smf = SceneMangerFun::Find()) smf->Tishi("第五章 开启真天梯挑战", ZETishiType::Cuowu);
    // The refused click has already flipped the toggle, so it is put back. The rows need no
    // rebuild, as the ladder in use stays the ordinary one.
    UIZhen(false);
    engine::Prefs::SetInt("TiantiIsZhen", 0);
    engine::Prefs::Flush();
}

// Refusals come before any change, so a refused challenge costs nothing. After them the attempt is
// counted, TiaozhanPH keeps the place at stake for JsTiantiFightOver, and LinS receives both sides
// and the fight type before the scene loads.
void UITianti::JieshouTiaozhan(int renzid, int pmNum) {
    const Sp<DRen>* opp = CunD::RenDic.Find(renzid);
    if (!opp || !*opp) return;
    SceneMangerFun* smf = SceneMangerFun::Find();
    // Counts 0 to 3 pass, which makes four challenges.
    if (CunD::TiantiTZCount > 3) {
        if (smf) smf->Tishi("本月已挑战四次，下月再来吧", ZETishiType::Cuowu);
        return;
    }
    auto& had = CunD::YueHaveTiaozhanL;
    if (std::find(had.begin(), had.end(), renzid) != had.end()) {
        if (smf) smf->Tishi("本月已挑战过他，换个对手吧", ZETishiType::Cuowu);
        return;
    }
    // the challenge is used up whatever its outcome
    CunD::TiantiTZCount += 1;
    had.push_back(renzid);
    TiaozhanPH = pmNum;
    LinS& dd = LinS::DD();
    dd.DRenList = {*opp};
    dd.PRenList.clear();
    if (const Sp<DRen>* p = CunD::Player()) dd.PRenList.push_back(*p);
    if (isZhen)
        for (int id : CunD::PDuiyouZidList)
            if (const Sp<DRen>* m = CunD::RenDic.Find(id)) dd.PRenList.push_back(*m);
    dd.CFFightType = ZECFFightType::Tianti;
    dd.IsZhenTianti = isZhen;
    dd.IsBossFight = isZhen;
    if (smf) smf->LoadFightScene();
}

// A win stores the beaten person's index as the player's place and leaves the list alone. Going
// from place 12 to 9 puts that person just below the player, and the next rows offered are 5 to 8.
void UITianti::JsTiantiFightOver(bool isWin) {
    LinS& dd = LinS::DD();
    dd.CFFightType = ZECFFightType::None;
    SceneMangerFun* smf = SceneMangerFun::Find();
    if (!isWin) {
        if (smf) smf->Tishi("天梯挑战失败。", ZETishiType::Putong);
        return;
    }
    // One draw from 0 to 99 decides the talent point from place 50 down: d < 70 holds for 70 of
    // the 100 values.
    int d = engine::Random::Closed(0, 99);
    int k = TiaozhanPH;
    int fame, gold, points;
    if (k < 10) {
        fame = 8, gold = 50, points = 2;
    } else if (k < 50) {
        fame = 6, gold = 40, points = 1;
    } else if (k < 100) {
        fame = 4, gold = 20, points = d < 70 ? 1 : 0;
    } else if (k < 150) {
        fame = 2, gold = 10, points = d < 50 ? 1 : 0;
    } else {
        fame = 1, gold = 5, points = d < 30 ? 1 : 0;
    }
    // Read from LinS, where the challenge recorded it, so the fight pays by the ladder it was
    // started on. On the true ladder, place 120 with d = 40 gives fame 4, gold 20 and 2 points.
    bool zhen = dd.IsZhenTianti;
    if (zhen) fame *= 2, gold *= 2, points *= 2;
    // Fame stops at 400: 395 + 8 is stored as 400.
    if (const Sp<DRen>* p = CunD::Player()) (*p)->Shengwang = std::min((*p)->Shengwang + fame, 400);
    CunD::PJinyuan += gold;
    if (smf && smf->NetManager) smf->NetManager->NAdd(ZENetType::TianfuDian, points);
    (zhen ? CunD::TiantiPHZhen : CunD::TiantiPH) = k;
    TiaozhanPH = -1;
    if (!smf) return;
    smf->JLTishi((zhen ? "真天梯，江湖声望双倍，获得" : "挑战成功，江湖声望提高") + std::to_string(fame));
    smf->JLTishi((zhen ? "真天梯，元宝双倍，获得" : "挑战成功，获得元宝") + std::to_string(gold));
    if (points > 0)
        smf->JLTishi((zhen ? "真天梯，天赋点双倍，获得" : "挑战成功，天赋点获得") + std::to_string(points));
}

// The order matters: dead ids go first because they change the list's size, then the chapter check
// settles the preference, and only then is the place clamped against both.
void UITianti::ZInit() {
    auto& dl = CunD::TiantiDL;
    // Walking backwards keeps the indexes still to be visited valid after an erase.
    for (size_t i = dl.size(); i-- > 0;)
        if (!CunD::RenDic.ContainsKey(dl[i])) {
            engine::Log::Info("删除 {} {}", i, dl[i]);
            dl.erase(dl.begin() + static_cast<std::ptrdiff_t>(i));
        }
    if (ZFun::GO().GetZhangI() <= 4) {
        engine::Prefs::DeleteKey("TiantiIsZhen");
        engine::Prefs::Flush();
        isZhen = false;
        UIZhen(false);
    }
    isZhen = IsZhenStored();
    int r = ClampPlace();
    ShowTiantiOB->SetActive(true);
    GuanTiantiOB->SetActive(false);
    ui::ClearChildrenNow(Qian5Parent.get());
    ui::ClearChildrenNow(PQianParent.get());
    int n = static_cast<int>(dl.size());
    for (int k = 0; k < 5 && k < n; ++k)
        ui::Row(OneTiantiOB.get(), Qian5Parent.get())
            ->GetComponent<OneTianti>()
            ->ZInit(dl[static_cast<size_t>(k)], k, true);
    PQian4L.clear();
    // Place 2 gives k from -2 to 1, and the negative ones are skipped, leaving two rows; place 0
    // leaves none. ClampPlace keeps r within the size, so k never passes the last index.
    for (int k = r - 4; k < r; ++k)
        if (k >= 0) {
            PQian4L.push_back(dl[static_cast<size_t>(k)]);
            ui::Row(OneTiantiOB.get(), PQianParent.get())
                ->GetComponent<OneTianti>()
                ->ZInit(dl[static_cast<size_t>(k)], k, false);
        }
    // Id 0 is the player, and the true flag hides the challenge button here just as it does for
    // the top five.
    ui::Row(OneTiantiOB.get(), PQianParent.get())->GetComponent<OneTianti>()->ZInit(0, r, true);
    UIZhen(isZhen);
    if (auto* smf = SceneMangerFun::Find(); smf && smf->Xuanfu)
        smf->Xuanfu->JieshouWanchengNewbie(NewbieStep::Ladder);
}

// Fills one row and hooks up its button. It adds a listener at each call, so the panel clears the
// old rows and calls it once on each new one.
void OneTianti::ZInit(int renzid, int tianti, bool isQian5) {
    RenZid = renzid;
    TiantiNum = tianti;
    engine::GameObject* row = gameObject();
    auto text = [&](const char* name) { return row->FindChild(name)->GetComponent<engine::UiText>(); };
    ZFun& z = ZFun::GO();
    text("TNum")->text = std::to_string(tianti);
    // An id whose slot is absent or null leaves these texts untouched; only the place number is
    // written.
    if (const Sp<DRen>* r = CunD::RenDic.Find(renzid); r && *r) {
        text("TName")->text = (*r)->Name;
        text("TName")->color = z.GetColorFromPinzhi((*r)->Pinzhi, 1);
        text("TShenfen")->text = z.GetShenfenName((*r)->Shenfen);
        text("TMenpai")->text = z.GetMenpaiName((*r)->Menpai);
        text("TZhanli")->text = std::to_string((*r)->Zhanli);
    }
    row->FindChild("Tiaozhan")->SetActive(!isQian5);
    engine::Ref<OneTianti> self(this);
    row->FindChild("Tiaozhan")->GetComponent<engine::UiButton>()->onClick.AddListener([self] {
        if (self) self->BtnTiaozhan();
    });
}

void OneTianti::BtnTiaozhan() {
    engine::Sound::Play("Button2", "UI");
    // The cast holds because UITianti::Awake puts a UITianti in this slot; another IUITianti
    // stored there would break it.
    if (auto* smf = SceneMangerFun::Find(); smf && smf->UITianti)
        static_cast<UITianti*>(smf->UITianti.get())->JieshouTiaozhan(RenZid, TiantiNum);
}
