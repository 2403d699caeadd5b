/*
 * Passes a press on a help button, with the button's topic id, to the hub that shows the help.
 */
#include "scenes/OnXiaoerBtn.h"

#include "engine/Log.h"
#include "engine/Sound.h"
#include "scenes/SceneMangerFun.h"

void OnXiaoerBtn::Awake() { SMF = engine::Ref<SceneMangerFun>(SceneMangerFun::Find()); }

void OnXiaoerBtn::BtnMe() {
    engine::Sound::Play("Button2", engine::Sound::kUI);
    // a button woken before the hub existed looks again rather than staying dead
    if (!SMF) SMF = engine::Ref<SceneMangerFun>(SceneMangerFun::Find());
    if (!SMF) {
        engine::Log::Warn("OnXiaoerBtn {}: no hub to show the help on", MeId);
        return;
    }
    SMF->BtnXiaoer(MeId);
}

OnXiaoerBtn* OnXiaoerBtn::Make(const std::string& name, engine::GameObject* parent,
                               const engine::ui::Place& p, int id) {
    engine::UiButton* b = engine::ui::Button(name, parent, p, "?");
    // The id is set only after the component is added. That order is harmless because Awake looks
    // up the hub alone, and MeId is first read at a press.
    auto* help = b->gameObject()->AddComponent<OnXiaoerBtn>();
    help->MeId = id;
    b->onClick.AddListener(help, &OnXiaoerBtn::BtnMe);
    return help;
}
