/*
 * Fills a cloned row with its texts and schedules its removal; on cloning, the two text references
 * are moved from the template's children to the copy's own.
 */
#include "ui/world/TishiRight.h"

#include "data/ZFun.h"
#include "engine/Ui.h"

void TishiRight::Show(const std::string& zhengwen, ZEColor color, const std::string& title, float stime) {
    if (TTitle) {
        TTitle->gameObject()->SetActive(!title.empty());
        TTitle->text = title;
        TTitle->color = ZFun::GO().GetTYColor(color);
    }
    if (TZhengwen) TZhengwen->text = zhengwen;
    // The delayed call tests this Ref, so a row destroyed earlier is skipped.
    engine::Ref<engine::GameObject> row(gameObject());
    Invoke("DestroyRow", stime, [row] {
        if (row) engine::GameObject::Destroy(row.get());
    });
}

void TishiRight::OnCloned(const engine::CloneMap& map) {
    map.Remap(TTitle);
    map.Remap(TZhengwen);
}
