/*
 * Queues lines and shows them one after another on a bar. AddtoList appends and calls Show, which
 * returns at once while IsShowIng is set; otherwise it removes the front line from the list,
 * displays it and starts IENext. After its wait IENext either calls Show with the next line or
 * closes the bar and sets IsNewShow, so the chain runs on until the list is empty.
 */
#include "scenes/ChuanyanCS.h"

#include "engine/Tween.h"
#include "engine/Ui.h"

void ChuanyanCS::Awake() { CloseShow(); }

void ChuanyanCS::setAlpha(float a) {
    if (!ShowOB) return;
    if (auto* g = ShowOB->GetComponent<engine::UiGroup>()) g->alpha = a;
}

void ChuanyanCS::AddtoList(const std::string& cos, engine::Color color) {
    XiaoxiList.emplace_back(cos, color);
    Show(XiaoxiList.front().First, XiaoxiList.front().Second);
}

void ChuanyanCS::Show(std::string cos, engine::Color color) {
    if (IsShowIng) return;  // the line waits in the list
    IsShowIng = true;
    if (!XiaoxiList.empty()) XiaoxiList.erase(XiaoxiList.begin());
    if (IsNewShow) setAlpha(0);
    if (TShow) {
        TShow->text = cos;
        TShow->color = color;
    }
    if (ShowOB) ShowOB->SetActive(true);
    if (IsNewShow && ShowOB)
        if (auto* g = ShowOB->GetComponent<engine::UiGroup>()) {
            engine::Ref<engine::UiGroup> ref(g);
            engine::Tweens::To<float>(
                g, [ref] { return ref ? ref->alpha : 1.0f; },
                [ref](float a) {
                    if (ref) ref->alpha = a;
                },
                1.0f, kFadeSeconds);
        }
    StartRoutine(IENext());
}

void ChuanyanCS::CloseShow() {
    setAlpha(0);
    if (ShowOB) ShowOB->SetActive(false);
}

engine::Routine ChuanyanCS::IENext() {
    co_await engine::WaitSeconds(kLineSeconds);
    // Must be cleared before Show is called below, which would otherwise return at once and leave
    // the remaining lines stuck.
    IsShowIng = false;
    if (XiaoxiList.empty()) {
        IsNewShow = true;
        CloseShow();
    } else {
        IsNewShow = false;
        auto next = XiaoxiList.front();
        Show(next.First, next.Second);
    }
}
