/*
 * Shows the offline notice of the board and handles the result of a board challenge. Awake
 * registers the panel and its receiver with the scene manager, then builds the controls. A later
 * result reaches JieshouLiuyanFight through that receiver, which uses ToLiuyanTiaozhanId as its
 * target and leaves the request in LiuyanFightParam.
 */
#include "online/UIYunyue.h"

#include "data/CunD.h"
#include "engine/Log.h"
#include "engine/Sound.h"
#include "engine/Ui.h"
#include "scenes/SceneMangerFun.h"

namespace ui = engine::ui;
using engine::Color;
using engine::TextAlign;
using engine::ui::Place;

void UIYunyue::Awake() {
    SMF = SceneMangerFun::Find();
    if (SMF) {
        SMF->UIYunyue = engine::Ref<IUIYunyue>(this);
        // The receiver holds a Ref and asks it again at each result, so a result arriving after
        // the panel is gone does nothing.
        engine::Ref<UIYunyue> me(this);
        SMF->SetFightReceiver(ZECFFightType::LiuyanTiaozhan, [me](bool isPWin) {
            if (UIYunyue* yy = me.get()) yy->JieshouLiuyanFight(isPWin);
        });
    }
    build();
}

void UIYunyue::build() {
    engine::GameObject* p = gameObject();
    // between the event tracker on the left and the notice column on the right, which stay shown
    if (!p->GetComponent<engine::UiRect>())
        p->AddComponent<engine::UiRect>()->Place({0.5f, 0.5f}, {}, {900, 640});
    p->AddComponent<engine::UiImage>()->color = Color::Rgb255(40, 34, 28);
    ui::Text("TPanelTitle", p, Place::At({0.5f, 1}, {0, -20}, {400, 64}), kTitle, 42, TextAlign::MiddleCenter)
        ->color = Color::Rgb255(236, 214, 160);
    ui::Button("BtnCloseMe", p, Place::At({1, 1}, {-30, -20}, {120, 60}), "关闭")
        ->onClick.AddListener(this, &UIYunyue::BtnCloseMe);
    ui::Image("Line", p, Place::At({0.5f, 1}, {0, -104}, {820, 2}), Color::Rgb255(150, 124, 80));
    ui::Text("TOffline", p, Place::At({0.5f, 0.5f}, {0, 40}, {820, 64}), kOffline, 32,
             TextAlign::MiddleCenter);
    ui::Text("TOfflineTip", p, Place::At({0.5f, 0.5f}, {0, -40}, {820, 56}), kOfflineTip, 26,
             TextAlign::MiddleCenter)
        ->color = Color::Rgb255(180, 170, 150);
}

// Only hides the object, so the target and the prepared request are kept.
void UIYunyue::BtnCloseMe() {
    engine::Sound::Play("Button1", "UI");
    gameObject()->SetActive(false);
}

void UIYunyue::JieshouLiuyanFight(bool isPWin) {
    if (ToLiuyanTiaozhanId <= 0) return;
    if (SMF)
        SMF->Tishi(isPWin ? "恭喜，给对方送上一个骷髅！" : "挑战失败，给对方添加一个荣誉！",
                   ZETishiType::Zhongyao);
    // the result's upload, message 1018: prepared, never sent
    ActionParam param;
    param.Put("IsPWin", isPWin ? 1 : 0);
    param.Put("ToUserId", ToLiuyanTiaozhanId);
    param.Put("JCJHTime", CunD::JHTime);
    param.Put("JCNandu", CunD::Nandu);
    // Without a player the request is still prepared, with None as the sect.
    ZEMenpai menpai = ZEMenpai::None;
    if (const Sp<DRen>* pl = CunD::Player(); pl && *pl)
        menpai = (*pl)->Menpai;
    else
        engine::Log::Warn("UIYunyue: no player in the world; the challenge result goes up without a sect");
    param.Put("JCMenpai", static_cast<int>(menpai));
    // Replaces the request of an earlier result.
    LiuyanFightParam = param;
    if (SMF) SMF->ShowNetLoad(true);
}
