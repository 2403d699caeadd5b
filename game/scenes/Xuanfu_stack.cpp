// The HUD's panel stack and its openers.
#include <algorithm>

#include "data/CunD.h"
#include "data/DMenpai.h"
#include "data/LinS.h"
#include "engine/Log.h"
#include "engine/Sound.h"
#include "engine/Ui.h"
#include "scenes/SceneMangerFun.h"
#include "scenes/Services.h"
#include "scenes/Xuanfu.h"

namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::TextAlign;
using engine::ui::Place;

namespace {

// Every panel card has this size, centred on the screen between the status bar and the bottom bar.
constexpr engine::Vec2 kCardSize{1600, 860};

// Searches from the end of the list, where the panel pushed last sits, and passes over destroyed
// children that are still listed. Null when no live child is left.
GameObject* lastChild(GameObject* parent) {
    for (auto it = parent->children().rbegin(); it != parent->children().rend(); ++it)
        if (!(*it)->IsDestroyed()) return it->get();
    return nullptr;
}

}  // namespace

// Brings a panel to the front, whether it was closed, behind or already in front. The two holders
// work as a stack: with A in front, showing B moves A behind, and showing A again swaps them, so
// closing A then brings B back. A null panel or a missing holder leaves everything as it was, mask
// included.
void Xuanfu::ShowXuanfu(GameObject* ts) {
    if (!ts || !XFQianParent || !XFHouParent) return;
    if (XFZheOB) XFZheOB->SetActive(true);
    ts->SetActive(true);
    // the panel in front goes behind, unless it is the one asked for
    std::vector<GameObject*> front;
    // Gathered before anything moves, because SetParent changes the child list this loop walks.
    for (auto& c : XFQianParent->children())
        if (!c->IsDestroyed() && c.get() != ts) front.push_back(c.get());
    // Panels sent behind stay active, which is why CloseXFZhe only has to reparent the one it
    // brings back.
    for (GameObject* f : front) f->SetParent(XFHouParent.get());
    ts->SetParent(XFQianParent.get());  // out of the back holder, when it was behind
    XFNowQianOB = engine::Ref<GameObject>(ts);
    // ZScene::Update reads this flag: while it is false, pointer and arrow keys move nobody and a
    // walk under way is dropped.
    LinS::DD().IsCanMove = false;
    maskMain();
}

// The mask takes the clicks meant for the HUD behind it, in the window and for a script alike.
void Xuanfu::maskMain() {
    if (!MainOB) return;
    auto* g = MainOB->GetComponent<engine::UiGroup>();
    if (!g) g = MainOB->AddComponent<engine::UiGroup>();
    bool masked = XFZheOB && XFZheOB->activeSelf();
    // the travel map is a screen of its own, with its own date: the HUD waits unseen under it
    bool map = DaMapOB && DaMapOB->activeSelf();
    // Worked out afresh from what is active now, so maskMain has to run after the mask or the map
    // changes. A panel leaves the HUD visible but dead to clicks; the map also makes it
    // transparent and lets raycasts through.
    g->interactable = !masked && !map;
    g->alpha = map ? 0.0f : 1.0f;
    g->blocksRaycasts = !map;
    // the tracker lies where the panel cards go: it waits hidden until the last one closes
    if (GameObject* tracker = MainOB->FindChild("XFTracker"); tracker && tracker->activeSelf() == masked)
        tracker->SetActive(!masked);
}

// Pops the front panel and returns it to XFOriginParent. With B in front and A behind, the first
// call puts A in front and keeps the player held; the second finds nothing behind, drops the mask
// and lets him move.
void Xuanfu::CloseXFZhe() {
    LinS& dd = LinS::DD();
    if (XFNowQianOB) {
        XFNowQianOB->SetActive(false);
        if (XFOriginParent) XFNowQianOB->SetParent(XFOriginParent.get());
        dd.IsCanMove = false;
    }
    GameObject* next = XFHouParent ? lastChild(XFHouParent.get()) : nullptr;
    if (!next) {
        if (XFZheOB) XFZheOB->SetActive(false);
        dd.IsCanMove = true;
    } else {
        if (XFZheOB) XFZheOB->SetActive(true);
        next->SetParent(XFQianParent.get());
        XFNowQianOB = engine::Ref<GameObject>(next);
        dd.IsCanMove = false;
    }
    dd.IsCanKuaijie = true;
    // Comes last because it reads whether XFZheOB is active, which the branches above have just
    // settled.
    maskMain();
}

// The parent alone is not enough: a panel hidden directly, without being popped, still hangs under
// the front holder but does not count as in front.
bool Xuanfu::IsXFQian(const GameObject* panel) const {
    return panel && XFQianParent && panel->parent() == XFQianParent.get() && panel->activeSelf();
}

// Closes a panel wherever it lies in the stack. The front one goes through CloseXFZhe, so the next
// comes forward; one behind is taken out quietly, leaving the front panel, the mask and the
// movement flag alone. A panel in neither holder is not touched.
void Xuanfu::ClosePanel(GameObject* panel) {
    if (!panel) return;
    if (IsXFQian(panel)) {
        CloseXFZhe();
    } else if (XFHouParent && panel->parent() == XFHouParent.get()) {
        panel->SetActive(false);
        if (XFOriginParent) panel->SetParent(XFOriginParent.get());
    }
}

void Xuanfu::BtnCloseXFZhe() {
    engine::Sound::Play("Button1", "UI");
    CloseXFZhe();
}

// Lists the panels in the order they would close: the front first, then those behind from the last
// pushed to the first.
std::vector<GameObject*> Xuanfu::StackPanels() const {
    std::vector<GameObject*> out;
    if (XFQianParent)
        for (auto& c : XFQianParent->children())
            if (!c->IsDestroyed()) out.push_back(c.get());
    if (XFHouParent) {
        auto& back = XFHouParent->children();
        for (auto it = back.rbegin(); it != back.rend(); ++it)
            if (!(*it)->IsDestroyed()) out.push_back(it->get());
    }
    return out;
}

// Makes an existing object fit for the stack and parks it closed under XFOriginParent, ready for
// ShowXuanfu. Each part is added only when absent, so a panel keeps its own rectangle, image,
// title or close button, and a second call adds no duplicates.
void Xuanfu::HostPanel(GameObject* panel, const std::string& title, bool closeButton) {
    if (!panel || !XFOriginParent) return;
    panel->SetParent(XFOriginParent.get());
    if (!panel->GetComponent<engine::UiRect>())
        panel->AddComponent<engine::UiRect>()->Place({0.5f, 0.5f}, {0, 0}, kCardSize);
    if (!panel->GetComponent<engine::UiImage>()) {
        auto* bg = panel->AddComponent<engine::UiImage>();
        bg->color = Color::Rgb255(40, 34, 28);
    }
    if (!title.empty() && !panel->FindChild("TPanelTitle"))
        ui::Text("TPanelTitle", panel, Place::At({0.5f, 1}, {0, -20}, {600, 64}), title, 40,
                 TextAlign::MiddleCenter)
            ->color = Color::Rgb255(236, 214, 160);
    if (closeButton && !panel->FindChild("BtnClose") && !panel->FindChild("BtnCloseXFZhe")) {
        // The listener holds a Ref rather than a bare pointer, so a click after the HUD is gone
        // does nothing.
        engine::Ref<Xuanfu> self(this);
        ui::Button("BtnCloseXFZhe", panel, Place::At({1, 1}, {-30, -20}, {120, 60}), "关闭")
            ->onClick.AddListener([self] {
                if (self) self->BtnCloseXFZhe();
            });
    }
    panel->SetActive(false);
}

// Builds a closed placeholder card. On the stack it lives under XFOriginParent and its button pops
// the stack; otherwise it hangs on the HUD object and its button merely hides it, without touching
// the mask or the movement flag.
GameObject* Xuanfu::EmptyPanel(const std::string& name, const std::string& title, bool onStack) {
    GameObject* p = ui::Image(name, onStack ? XFOriginParent.get() : gameObject(),
                              Place::At({0.5f, 0.5f}, {0, 0}, kCardSize), Color::Rgb255(40, 34, 28))
                        ->gameObject();
    ui::Text("TPanelTitle", p, Place::At({0.5f, 1}, {0, -20}, {600, 64}), title, 40, TextAlign::MiddleCenter)
        ->color = Color::Rgb255(236, 214, 160);
    ui::Text("TNotBuilt", p, Place::At({0.5f, 0.5f}, {0, 40}, {1200, 60}),
             "「" + title + "」尚未建成，敬请期待。", 30, TextAlign::MiddleCenter);
    engine::Ref<Xuanfu> self(this);
    engine::Ref<GameObject> me(p);
    ui::Button("BtnCloseXFZhe", p, Place::At({1, 1}, {-30, -20}, {120, 60}), "关闭")
        ->onClick.AddListener([self, me, onStack] {
            if (!self) return;
            if (onStack) {
                self->BtnCloseXFZhe();
            } else if (me) {
                engine::Sound::Play("Button1", "UI");
                me->SetActive(false);
            }
        });
    p->SetActive(false);
    return p;
}

// ---- Openers ----

void Xuanfu::ShowRen(const Sp<DRen>& ren, bool isJiaohu) {
    ShownRen = ren;
    ShowXuanfu(UIRenOB.get());
    if (SMF && SMF->EUIRen) SMF->EUIRen->ZInit(ren, isJiaohu);
}

void Xuanfu::ShowRen(ZRen& zren, bool isJiaohu) {
    ShowXuanfu(UIRenOB.get());
    if (SMF && SMF->EUIRen) SMF->EUIRen->ZInit(zren, isJiaohu);
}

void Xuanfu::ShowMPRen(const Sp<DRen>& ren) {
    // sect-member management belongs to the person panel's sect page, which is not built yet:
    // the sheet shows the member's record
    ShowRen(ren, false);
}

namespace {
void showName(Xuanfu& x, const engine::Ref<GameObject>& panel, const std::string& name) {
    // Recorded even when there is no panel to write on. The label is created at the first showing
    // and reused afterwards; a null record arrives here as an empty name, which wipes the previous
    // one.
    x.ShownItem = name;
    if (!panel) return;
    if (GameObject* t = panel->FindChild("TShown"))
        t->GetComponent<engine::UiText>()->text = name;
    else
        ui::Text("TShown", panel.get(), Place::At({0.5f, 0.5f}, {0, 140}, {1200, 60}), name, 32,
                 TextAlign::MiddleCenter);
}
}  // namespace

void Xuanfu::ShowItem(const Sp<DZhuangbei>& zhuangbei, int) {
    ShowXuanfu(UIItemOB.get());
    showName(*this, UIItemOB, zhuangbei ? std::string(zhuangbei->Name) : std::string());
}

void Xuanfu::ShowItem(const Sp<DYao>& yao, int) {
    ShowXuanfu(UIItemOB.get());
    showName(*this, UIItemOB, yao ? std::string(yao->Name) : std::string());
}

void Xuanfu::ShowItem(const Sp<DMiji>& miji, int) {
    ShowXuanfu(UIItemOB.get());
    showName(*this, UIItemOB, miji ? std::string(miji->Name) : std::string());
}

void Xuanfu::ShowSkill(const Sp<DJineng>& jineng, bool, const Sp<DRen>& ren) {
    ShownJineng = jineng;
    ShownRen = ren;
    ShowXuanfu(UISkillOB.get());
    showName(*this, UISkillOB, jineng ? std::string(jineng->Name) : std::string());
}

void Xuanfu::ShowMenpai(const Sp<DMenpai>& menpai) {
    ShownMenpai = menpai;
    ShowXuanfu(UIMenpaiOB.get());
    showName(*this, UIMenpaiOB, menpai ? std::string(menpai->Name) : std::string());
}

void Xuanfu::ShowJinengListBuy(const std::vector<Sp<DJineng>>& list) {
    // The list is kept before the panel check, so it can be read even when there is no panel to
    // show it.
    JinengListBuy = list;
    if (!JinengListBuyOB) return;
    ShowXuanfu(JinengListBuyOB.get());
    if (auto* p = JinengListBuyOB->GetComponent<IUIJinengList>()) p->ZInit(list);
}

void Xuanfu::ShowYaoList() {
    ++ShowYaoListCount;
    fillYaoList();
    ShowXuanfu(YaoListOB.get());
}

// The arena panel is activated directly instead of through ShowXuanfu: it gets no mask, pushes
// nothing behind and leaves the movement flag alone. The count and the arguments are stored even
// without a panel.
void Xuanfu::ShowLeitai(const std::vector<int>& renZids, bool isShouye) {
    ++ShowLeitaiCount;
    LeitaiRenList = renZids;
    LeitaiIsShouye = isShouye;
    if (!UILeitaiOB) return;
    UILeitaiOB->SetActive(true);
    if (auto* p = UILeitaiOB->GetComponent<IUILeitai2>()) p->ZInit(renZids, isShouye);
}

void Xuanfu::ShowLeitaiNoPlayer(const std::vector<int>& renZids) {
    ++ShowLeitaiCount;
    LeitaiRenList = renZids;
    LeitaiIsShouye = false;
    if (!UILeitaiOB) return;
    UILeitaiOB->SetActive(true);
    if (auto* p = UILeitaiOB->GetComponent<IUILeitai2>()) p->ZInitNoP(renZids);
}

void Xuanfu::ShowLeitai(const std::vector<ZEMenpai>& menpais) {
    // Checked before anything is counted or stored: without a player's sect in the dictionary the
    // call leaves no trace.
    if (!CunD::MenpaiDic.ContainsKey(ZEMenpai::Player)) return;
    ++ShowLeitaiCount;
    LeitaiMenpaiList = menpais;
    if (!UILeitaiOB) return;
    UILeitaiOB->SetActive(true);
    if (auto* p = UILeitaiOB->GetComponent<IUILeitai2>()) p->ZInit(menpais);
}

// Fills both panels once, activating each just for its fill. They bypass the stack and end up
// hidden, so this has to run before either is opened; ZScene::Start calls it ahead of
// ReAndShowXuanfu.
void Xuanfu::ChushihuaUI() {
    if (IsChushiOK) return;
    const Sp<DRen>* player = CunD::Player();
    if (UIRenOB) {
        UIRenOB->SetActive(true);
        if (SMF && SMF->EUIRen && player) SMF->EUIRen->FirstZInit(*player);
        UIRenOB->SetActive(false);
    }
    if (UIMenpaiListOB) {
        UIMenpaiListOB->SetActive(true);
        if (auto* list = UIMenpaiListOB->GetComponent<IUIMenpaiList>()) list->ZInit(false);
        UIMenpaiListOB->SetActive(false);
    }
    IsChushiOK = true;
}
