/*
 * Builds the ranking panel in code and fills its three pages from CunD::MenpaiDic. A rebuild
 * refreshes the sects, then sorts a copy of the list for each page and clones one row per sect
 * from the hidden template. Tabs, pages and row parents share one index, through which
 * ToggleLeibie and OpenOneParent find the page to show. A click on a row goes from
 * OneMengpaiList::BtnMe through the scene manager back to JieshouMenpai, which remembers the sect.
 */
#include "ui/world/UIMenpaiList.h"

#include <algorithm>

#include "data/CunD.h"
#include "data/FMenpai.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Sound.h"
#include "scenes/SceneMangerFun.h"

namespace ui = engine::ui;
using engine::ui::Place;

void UIMenpaiList::Awake() {
    // Rows hold no reference to the panel; their BtnMe finds it through this entry.
    if (auto* smf = SceneMangerFun::Find()) smf->UIMenpaiList = engine::Ref<UIMenpaiList>(this);
    engine::GameObject* p = gameObject();
    if (!p->GetComponent<engine::UiRect>())
        p->AddComponent<engine::UiRect>()->Place({0.5f, 0.5f}, {}, {1700, 900});
    // the card's colour on the panel itself: a child filling it would lie under every control
    if (!p->GetComponent<engine::UiImage>())
        p->AddComponent<engine::UiImage>()->color = engine::Color::Rgb255(40, 34, 28);
    auto* tabs = ui::Node("Leibie", p, Place::At({0.5f, 1}, {0, -50}, {900, 60}));
    auto* group = tabs->AddComponent<engine::UiToggleGroup>();
    // The listeners below hold this Ref and test it, so a call after the panel is gone does
    // nothing.
    engine::Ref<UIMenpaiList> self(this);
    const char* names[] = {"战力", "等级", "资源"};
    for (int i = 0; i < 3; ++i) {
        auto* t = ui::Toggle("ToLeibie" + std::to_string(i), tabs,
                             Place::At({0, 0.5f}, {150.0f + 300 * i, 0}, {260, 56}), names[i], group);
        t->onValueChanged.AddListener([self](bool on) {
            if (self) self->ToggleLeibie(on);
        });
        LeibieToggleList.emplace_back(t);
        auto* page =
            ui::ScrollView("Mokuai" + std::to_string(i), p, Place::At({0.5f, 0.5f}, {0, -40}, {1640, 740}));
        MokuaiList.emplace_back(page->gameObject());
        ParentList.push_back(page->content);
        // Page 0 starts visible, which has to agree with NowOpen starting at 0: OpenOneParent
        // ignores a request for the page it believes open.
        page->gameObject()->SetActive(i == 0);
    }
    // Set without notifying, so that building the panel neither plays the button sound nor runs
    // ToggleLeibie.
    LeibieToggleList[0]->SetIsOnWithoutNotify(true);
    ui::Button("BtnWode", p, Place::At({0, 1}, {30, -50}, {200, 56}), "我的门派")
        ->onClick.AddListener([self] {
            if (self) self->BtnWode();
        });

    // OneMengpaiList::ZInit looks up the children of this row by name and uses them without a null
    // test, so a name changed here must be changed there too.
    auto* tmpl = ui::Node("OneMPList", p, Place::At({0.5f, 0.5f}, {}, {1600, 64}));
    tmpl->AddComponent<OneMengpaiList>();
    tmpl->AddComponent<engine::UiButton>();
    float x = 40;
    auto col = [&](const char* name, float w) {
        ui::Text(name, tmpl, Place::At({0, 0.5f}, {x, 0}, {w, 56}), "", 26);  // x: the left edge
        x += w;
    };
    // The three marks lie on the same place, all hidden; ZInit on the row shows exactly one.
    for (int i = 0; i < 3; ++i)
        ui::Image("Zhengxie" + std::to_string(i), tmpl, Place::At({0, 0.5f}, {20, 0}, {24, 24}),
                  i == 0   ? engine::Color::Rgb255(120, 40, 40)
                  : i == 1 ? engine::Color::Rgb255(140, 140, 140)
                           : engine::Color::Rgb255(220, 200, 120))
            ->gameObject()
            ->SetActive(false);
    ui::Image("WodeMenpai", tmpl, Place::At({0, 0.5f}, {50, 0}, {24, 24}), engine::Color::Rgb255(90, 160, 90))
        ->gameObject()
        ->SetActive(false);
    // Columns are laid out by a running left edge: TName at 80, TShengwang at 300, YouhaoOB at
    // 460, TValue at 620, and so on to TYou at 1360, which ends at 1580 in the 1600 wide row. A
    // wider column pushes all later ones right.
    x = 80;
    col("TName", 220);
    col("TShengwang", 160);
    auto* youhao = ui::Node("YouhaoOB", tmpl, Place::At({0, 0.5f}, {x, 0}, {160, 56}));
    ui::Text("TYouhao", youhao, Place::Fill(), "", 26);
    x += 160;
    col("TValue", 180);
    col("TRenshu", 120);
    col("TZhangmen", 220);
    col("TZuo", 220);
    col("TYou", 220);
    tmpl->SetActive(false);
    OneMPList = engine::Ref<engine::GameObject>(tmpl);
}

void UIMenpaiList::OnEnable() {
    if (LinS::DD().IsQiangReUIMenpai) ZInit(true);
}

void UIMenpaiList::ZInit(bool kaiguan) {
    // Cleared before SetActive at the end, which can bring OnEnable back here; with the flag still
    // set the pages would be built a second time.
    LinS::DD().IsQiangReUIMenpai = false;
    if (CunD::MenpaiDic.Empty()) return;
    ++RebuildCount;
    std::vector<Sp<DMenpai>> all;
    for (auto& [mp, m] : CunD::MenpaiDic)
        if (m) {
            // All sects are refreshed before the first sort, so the three pages are ranked from
            // the same state.
            FMenpai::GO().RefreshMenpai(*m);
            all.push_back(m);
        }
    auto page = [&](int i, int listWhich, auto key) {
        engine::GameObject* parent = ParentList[static_cast<size_t>(i)].get();
        ui::ClearChildrenNow(parent);
        std::vector<Sp<DMenpai>> order = all;
        // Sorts downwards and keeps the dictionary's order among equals: levels 3, 5, 3 give 5,
        // then the first 3, then the second.
        std::stable_sort(order.begin(), order.end(),
                         [&](const Sp<DMenpai>& a, const Sp<DMenpai>& b) { return key(*a) > key(*b); });
        for (const auto& m : order)
            ui::Row(OneMPList.get(), parent)->GetComponent<OneMengpaiList>()->ZInit(m, listWhich);
    };
    // The second argument tells the row which figure to show and is the page index plus one.
    page(0, 1, [](const DMenpai& m) { return m.Zhanli; });
    page(1, 2, [](const DMenpai& m) { return m.Level; });
    page(2, 3, [](const DMenpai& m) { return m.ZiyuanZong; });
    gameObject()->SetActive(kaiguan);
}

void UIMenpaiList::ToggleLeibie(bool isOn) {
    engine::Sound::Play("Button1", "UI");
    // The call does not say which toggle changed, so going off is ignored and going on searches
    // the list for the toggle that is on.
    if (!isOn) return;
    for (size_t i = 0; i < LeibieToggleList.size(); ++i)
        if (LeibieToggleList[i] && LeibieToggleList[i]->isOn()) {
            OpenOneParent(static_cast<int>(i));
            return;
        }
}

void UIMenpaiList::OpenOneParent(int id) {
    if (id < 0 || id > 2 || id == NowOpen) return;
    NowOpen = id;
    for (auto& m : MokuaiList)
        if (m) m->SetActive(false);
    MokuaiList[static_cast<size_t>(id)]->SetActive(true);
}

void UIMenpaiList::JieshouMenpai(const Sp<DMenpai>& menpai) {
    // the sect panel opens through the HUD; until the HUD has it the pick is only remembered
    JieshouMenpaiL = menpai;
}

void UIMenpaiList::BtnWode() {
    engine::Sound::Play("Button2", "UI");
    const Sp<DRen>* p = CunD::Player();
    if (!p) return;
    if (const Sp<DMenpai>* m = CunD::MenpaiDic.Find((*p)->Menpai)) JieshouMenpai(*m);
}

namespace {
void SetRenName(engine::GameObject* row, const char* name, int zid, bool allowZero) {
    auto* t = row->FindChild(name)->GetComponent<engine::UiText>();
    // Id 0 counts as a person only with allowZero, as for TZhangmen; for TZuo and TYou it means a
    // vacant post. A negative id is vacant for all three.
    const Sp<DRen>* r = (allowZero ? zid >= 0 : zid >= 1) ? CunD::RenDic.Find(zid) : nullptr;
    if (r && *r) {
        t->text = (*r)->Name;
        t->color = ZFun::GO().GetColorFromPinzhi((*r)->Pinzhi, 1);
    } else {
        t->text = "<缺>";  // a vacant post keeps the colour it had
    }
}
}  // namespace

void OneMengpaiList::ZInit(const Sp<DMenpai>& menpai, int listWhich) {
    MeMenpai = menpai;
    engine::GameObject* row = gameObject();
    auto text = [&](const char* name) { return row->FindChild(name)->GetComponent<engine::UiText>(); };
    // Up to 34 is mark 0, 35 to 65 is mark 1, and 66 or more is mark 2.
    int mark = menpai->Shane <= 34 ? 0 : menpai->Shane <= 65 ? 1 : 2;
    for (int i = 0; i < 3; ++i) row->FindChild("Zhengxie" + std::to_string(i))->SetActive(i == mark);
    const Sp<DRen>* p = CunD::Player();
    ZEMenpai pmp = p && *p ? (*p)->Menpai : ZEMenpai::None;
    row->FindChild("WodeMenpai")->SetActive(pmp == menpai->ZEMenpai);
    text("TName")->text = menpai->Name;
    text("TShengwang")->text = std::to_string(menpai->Shengwang);
    engine::GameObject* youhao = row->FindChild("YouhaoOB");
    // Relations are kept for the player's own sect, so the column shows only when he belongs to
    // ZEMenpai::Player, and not on that sect's own row.
    bool showYouhao = pmp == ZEMenpai::Player && menpai->ZEMenpai != ZEMenpai::Player;
    youhao->SetActive(showYouhao);
    if (showYouhao) {
        int g = 0;
        CunD::MenpaiGuanxiDic.TryGetValue(I(menpai->ZEMenpai), g);
        auto* t = youhao->FindChild("TYouhao")->GetComponent<engine::UiText>();
        t->text = std::to_string(g);
        // A sect without an entry counts as 0 and shows white. The limits: -101 is red, -100 and
        // 99 are white, 100 is green.
        t->color = ZFun::GO().GetTYColor(g < -100 ? ZEColor::Red : g < 100 ? ZEColor::White : ZEColor::Green);
    }
    if (listWhich == 1) text("TValue")->text = std::to_string(menpai->Zhanli);
    if (listWhich == 2) text("TValue")->text = std::to_string(menpai->Level);
    if (listWhich == 3)
        text("TValue")->text = std::to_string(menpai->Mucai + menpai->Shiwu + menpai->Tiekuang);
    text("TRenshu")->text = std::to_string(menpai->RenList.size());
    SetRenName(row, "TZhangmen", menpai->Zhangmen, true);
    SetRenName(row, "TZuo", menpai->ZuoHufa, false);
    SetRenName(row, "TYou", menpai->Youhufa, false);
    engine::Ref<OneMengpaiList> self(this);
    // Each call adds a listener, so a row is to be filled once; a rebuild makes new rows instead
    // of refilling old ones.
    if (auto* b = row->GetComponent<engine::UiButton>())
        b->onClick.AddListener([self] {
            if (self) self->BtnMe();
        });
}

void OneMengpaiList::BtnMe() {
    engine::Sound::Play("Button2", "UI");
    if (auto* smf = SceneMangerFun::Find(); smf && smf->UIMenpaiList)
        smf->UIMenpaiList->JieshouMenpai(MeMenpai);
}
