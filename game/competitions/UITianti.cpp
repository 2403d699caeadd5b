#include "competitions/UITianti.h"

#include <algorithm>

#include "data/CunD.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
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
    int& r = IsZhenStored() ? CunD::TiantiPHZhen : CunD::TiantiPH;
    int n = static_cast<int>(CunD::TiantiDL.size());
    if (r < 0 || r > n) r = n;
    return r;
}
}  // namespace

void UITianti::Awake() {
    if (auto* smf = SceneMangerFun::Find()) smf->UITianti = engine::Ref<UITianti>(this);
    engine::GameObject* p = gameObject();
    if (!p->GetComponent<engine::UiRect>())
        p->AddComponent<engine::UiRect>()->Place({0.5f, 0.5f}, {}, {1500, 900});
    ui::Image("BG", p, Place::Fill(), engine::Color::Rgb255(40, 34, 28, 240));
    auto* show = ui::Node("ShowTianti", p, Place::Fill());
    ui::Text("TTitle", show, Place::At({0.5f, 1}, {0, -44}, {600, 60}), "天梯", 42,
             engine::TextAlign::MiddleCenter);
    auto* zhen = ui::Text("ZhenZi", show, Place::At({1, 1}, {-160, -44}, {240, 56}), "真天梯", 32);
    ZhenZiOB = engine::Ref<engine::GameObject>(zhen->gameObject());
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

    auto* tmpl = ui::Node("OneTianti", p, Place::At({0.5f, 0.5f}, {}, {1400, 64}));
    tmpl->AddComponent<OneTianti>();
    ui::Text("TNum", tmpl, Place::At({0, 0.5f}, {60, 0}, {100, 56}), "");
    ui::Text("TName", tmpl, Place::At({0, 0.5f}, {260, 0}, {280, 56}), "");
    ui::Text("TShenfen", tmpl, Place::At({0, 0.5f}, {520, 0}, {200, 56}), "");
    ui::Text("TMenpai", tmpl, Place::At({0, 0.5f}, {740, 0}, {200, 56}), "");
    ui::Text("TZhanli", tmpl, Place::At({0, 0.5f}, {960, 0}, {200, 56}), "");
    // the challenge itself arrives with the ladder's battles
    ui::Button("Tiaozhan", tmpl, Place::At({1, 0.5f}, {-100, 0}, {160, 56}), "挑战")->interactable = false;
    tmpl->SetActive(false);
    OneTiantiOB = engine::Ref<engine::GameObject>(tmpl);
}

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
    for (const auto& r : order) sorted.Set(r->Zid, r);
    for (const auto& [id, ren] : CunD::RenDic)
        if (!ren) sorted.Set(id, ren);  // an empty slot keeps its key, last
    CunD::RenDic = std::move(sorted);
    for (const auto& r : order)
        if (r->Zid != 0 && r->Zid != 203 && r->Zid != 204) CunD::TiantiDL.push_back(r->Zid);
    ClampPlace();
}

void UITianti::UIZhen(bool zhen) {
    if (ZhenZiOB) ZhenZiOB->SetActive(zhen);
}

void UITianti::ZInit() {
    auto& dl = CunD::TiantiDL;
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
    for (int k = r - 4; k < r; ++k)
        if (k >= 0) {
            PQian4L.push_back(dl[static_cast<size_t>(k)]);
            ui::Row(OneTiantiOB.get(), PQianParent.get())
                ->GetComponent<OneTianti>()
                ->ZInit(dl[static_cast<size_t>(k)], k, false);
        }
    ui::Row(OneTiantiOB.get(), PQianParent.get())->GetComponent<OneTianti>()->ZInit(0, r, true);
    UIZhen(isZhen);
    if (auto* smf = SceneMangerFun::Find(); smf && smf->Xuanfu) smf->Xuanfu->JieshouWanchengNewbie(11);
}

void OneTianti::ZInit(int renzid, int tianti, bool isQian5) {
    RenZid = renzid;
    TiantiNum = tianti;
    engine::GameObject* row = gameObject();
    auto text = [&](const char* name) { return row->FindChild(name)->GetComponent<engine::UiText>(); };
    ZFun& z = ZFun::GO();
    text("TNum")->text = std::to_string(tianti);
    if (const Sp<DRen>* r = CunD::RenDic.Find(renzid); r && *r) {
        text("TName")->text = (*r)->Name;
        text("TName")->color = z.GetColorFromPinzhi((*r)->Pinzhi, 1);
        text("TShenfen")->text = z.GetShenfenName((*r)->Shenfen);
        text("TMenpai")->text = z.GetMenpaiName((*r)->Menpai);
        text("TZhanli")->text = std::to_string((*r)->Zhanli);
    }
    row->FindChild("Tiaozhan")->SetActive(!isQian5);
}
