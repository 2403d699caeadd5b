/*
 * Runs the screen's small effects through the component callbacks and tweens. A text line is
 * hidden by its group's alpha rather than deactivated, and IsPlaying locks it from ZInit until the
 * fade completes, so text arriving meanwhile is dropped.
 */
#include "battle/OnUI3MiaoClose.h"

void OnUI3MiaoClose::Awake() {
    engine::GameObject* ob = gameObject();
    if (!CG) CG = engine::Ref<engine::UiGroup>(ob->GetComponent<engine::UiGroup>());
    if (!CG) CG = engine::Ref<engine::UiGroup>(ob->AddComponent<engine::UiGroup>());
    if (!TShow) {
        auto texts = ob->GetComponentsInChildren<engine::UiText>(true);
        if (!texts.empty()) TShow = engine::Ref<engine::UiText>(texts[0]);
    }
    CG->alpha = 0;
    IsPlaying = false;
}

void OnUI3MiaoClose::ZInit(const std::string& ss) {
    if (IsPlaying) return;
    if (auto* t = TShow.get()) t->text = ss;
    engine::UiGroup* g = CG.get();
    if (!g) return;
    g->alpha = 1;
    IsPlaying = true;
    // The completion callback runs up to three seconds later, when the line may be gone; the
    // reference is checked there instead of using a captured this.
    engine::Ref<OnUI3MiaoClose> self(this);
    engine::Tweens::To<float>(
        g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0.0f, kFade)
        .SetEase(engine::Ease::InCubic)
        .OnComplete([self] {
            if (OnUI3MiaoClose* me = self.get()) me->IsPlaying = false;
        });
}

void UIFTXDaxiao::Awake() {
    Rts = engine::Ref<engine::GameObject>(gameObject());
    gameObject()->localScale = {1.5f, 1.5f, 1.5f};
}

void UIFTXDaxiao::OnEnable() {
    if (engine::GameObject* o = Rts.get()) engine::Tweens::Scale(o, {1, 1, 1}, 1);
}

void FightNewTishiXiaoguo::OnEnable() { Tw.Kill(false); }

// Removal is requested in Start, so the object still exists during its first frame.
void OnFTXFight::Start() { engine::GameObject::Destroy(gameObject()); }
