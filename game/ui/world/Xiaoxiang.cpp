/*
 * Keeps one person's figure under the Parent anchor and swaps it on request. ShowI looks the
 * person up in the saved world and ShowRen takes a record directly; both end in build, which
 * clears the anchor before it makes the new figure.
 */
#include "ui/world/Xiaoxiang.h"

#include "data/CunD.h"
#include "engine/Figure.h"
#include "engine/Log.h"
#include "engine/Model.h"
#include "engine/Ui.h"
#include "persons/RenArt.h"
#include "persons/ZRen.h"
#include "scenes/SceneMangerFun.h"

void Xiaoxiang::Awake() {
    if (!Parent) {
        engine::GameObject* p = gameObject()->FindChild("Parent");
        Parent = p ? p : engine::GameObject::Create("Parent", gameObject());
    }
    // The starting place is noted once here, so that ShowI can undo later moves.
    if (auto* r = gameObject()->GetComponent<engine::UiRect>())
        home = Spot{r->anchorMin, r->anchorMax, r->anchoredPosition, r->sizeDelta, r->pivot};
    if (auto* smf = SceneMangerFun::Find()) smf->Xiaoxiang = engine::Ref<IXiaoxiang>(this);
}

void Xiaoxiang::ShowI(int zid) {
    // a speaker's portrait stands at its own place, wherever a frame of the title had put it
    if (auto* r = gameObject()->GetComponent<engine::UiRect>(); r && home) {
        r->anchorMin = home->anchorMin;
        r->anchorMax = home->anchorMax;
        r->anchoredPosition = home->anchoredPosition;
        r->sizeDelta = home->sizeDelta;
        r->pivot = home->pivot;
    }
    // This test comes after the place is restored, so a portrait that was moved returns home even
    // when the person is unchanged.
    if (zid == NowZid) return;
    NowZid = zid;
    const Sp<DRen>* r = CunD::RenDic.Find(zid);
    ren = r ? *r : nullptr;
    build(ren);
}

void Xiaoxiang::ShowRen(const Sp<DRen>& r) { build(r); }

void Xiaoxiang::build(const Sp<DRen>& r) {
    if (Parent) engine::ui::ClearChildren(Parent.get());
    Figure.reset();
    Shown = r;
    if (!r || !Parent) return;  // a person the world does not hold shows no figure
    RenArt::EnsureRegistered();
    engine::GameObject* ob =
        engine::Resources::GO().Instantiate(r->IsMan ? "Ren/SM1" : "Ren/SF1", Parent.get());
    // Without a model Figure stays empty, though Shown already holds the record.
    if (!ob) {
        engine::Log::Warn("Xiaoxiang: no portrait model for person {}", r->Zid);
        return;
    }
    ob->AddComponent<engine::Outline>();
    auto* z = ob->AddComponent<ZRen>();
    z->ZInitXiaoxiang(r);
    Figure = z;
    ob->layer = kLayer;
    // The layer is set on the root and on each of these parts separately; a part the model lacks
    // is skipped.
    for (const char* part : {"Shenti", "Tou", "Xia"})
        if (engine::GameObject* p = ob->FindDescendant(part)) p->layer = kLayer;
}
