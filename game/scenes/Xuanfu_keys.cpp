// The HUD's hotkeys and the buttons of its status bar and bottom bar.
#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Sound.h"
#include "engine/Time.h"
#include "scenes/SceneMangerFun.h"
#include "scenes/Xuanfu.h"

using engine::Key;

void Xuanfu::KeyDispatch(bool onOverworld) {
    // the place scene's controller, the overworld's and the HUD itself may all ask in one frame
    int64_t frame = engine::Time::frameCount();
    if (frame == keyFrame_) return;
    keyFrame_ = frame;
    if (!LinS::DD().IsCanFight) return;  // an event, a dialogue or a battle holds the world
    using Handler = void (Xuanfu::*)();
    struct Row {
        Key key;
        bool inPlace, onOverworld;  ///< where the key is read at all
        Handler place, overworld;   ///< null: nothing happens but the key's sound
    };
    static const Row kKeys[] = {
        {Key::Escape, true, true, &Xuanfu::KJESC, &Xuanfu::KJESC},
        {Key::C, true, true, &Xuanfu::KJPlayerInfo, &Xuanfu::KJPlayerInfo},
        {Key::T, true, true, &Xuanfu::KJRenwu, &Xuanfu::KJByt},
        {Key::B, true, true, &Xuanfu::KJPlayerXingnang, &Xuanfu::KJXingnang},
        {Key::L, true, false, &Xuanfu::KJMenpai, nullptr},
        {Key::M, true, false, &Xuanfu::ShowDaMap, nullptr},  // the overworld's controller has its own M
        {Key::P, true, true, &Xuanfu::KJDuiyou, &Xuanfu::KJDuiyou},
        {Key::H, true, false, &Xuanfu::KJTiaoguoDay, nullptr},
        {Key::Y, true, false, &Xuanfu::KJTianti, nullptr},
        {Key::Space, true, false, &Xuanfu::KJJiaohu, nullptr},
    };
    for (const Row& r : kKeys) {
        if (!(onOverworld ? r.onOverworld : r.inPlace) || !engine::Input::GetKeyDown(r.key)) continue;
        engine::Sound::Play("TishiYes", "UI");
        if (Handler h = onOverworld ? r.overworld : r.place) (this->*h)();
    }
}

void Xuanfu::KJJiaohu() {
    // only while the interaction prompt is up; the prompt's own rules are its panel's
    if (SMF && SMF->UIJiaohu && SMF->UIJiaohu->IsPromptShown()) SMF->UIJiaohu->KJJiaohu();
}

// A panel hotkey: closes the front panel when its own panel is open anywhere on the stack,
// otherwise opens its panel.
void Xuanfu::panelHotkey(const engine::Ref<engine::GameObject>& panel, const std::function<void()>& open) {
    if (!LinS::DD().IsCanKuaijie) return;
    if (panel && panel->activeSelf())
        CloseXFZhe();
    else
        open();
}

namespace {
Sp<DRen> player() {
    const Sp<DRen>* p = CunD::Player();
    return p ? *p : nullptr;
}
}  // namespace

void Xuanfu::KJPlayerInfo() {
    panelHotkey(UIRenOB, [this] { ShowRen(player(), false); });
}

void Xuanfu::KJPlayerXingnang() {
    panelHotkey(UIRenOB, [this] {
        ShowRen(player(), false);
        if (SMF && SMF->EUIRen) SMF->EUIRen->OpenXingnang();
    });
}

void Xuanfu::KJXingnang() {
    panelHotkey(UIXingnangOB, [this] { ShowXuanfu(UIXingnangOB.get()); });
}

void Xuanfu::KJRenwu() {
    panelHotkey(UIRenwuOB, [this] { ShowXuanfu(UIRenwuOB.get()); });
}

void Xuanfu::KJMenpai() {
    panelHotkey(UIMenpaiListOB, [this] { ShowXuanfu(UIMenpaiListOB.get()); });
}

void Xuanfu::KJDuiyou() {
    panelHotkey(UIDuiyouOB, [this] { ShowXuanfu(UIDuiyouOB.get()); });  // the party panel is not built yet
}

void Xuanfu::KJTianti() {
    if (!LinS::DD().IsCanKuaijie) return;
    if (ZFun::GO().GetZhangI() <= 2) return;  // the ladder opens from chapter 3
    panelHotkey(UITiantiOB, [this] { ShowXuanfu(UITiantiOB.get()); });
}

void Xuanfu::KJByt() {
    panelHotkey(UIBaiyituOB, [this] { ShowXuanfu(UIBaiyituOB.get()); });
}

void Xuanfu::KJESC() {
    const bool settingsShown = SMF && SMF->UISettingsOB && SMF->UISettingsOB->activeSelf();
    // the online board stands outside the stack, over it and under the settings: it goes first
    if (YunyueOB && YunyueOB->activeSelf() && !settingsShown) {
        engine::Sound::Play("Button1", "UI");
        YunyueOB->SetActive(false);
    } else if (XFZheOB && XFZheOB->activeSelf()) {
        CloseXFZhe();
    } else if (settingsShown) {
        SMF->UISettingsOB->SetActive(false);
    } else if (SMF) {
        SMF->ShowSettings(false);
    }
}

// ---- Buttons: they neither test the hotkey flag nor toggle, but for the task book ----

void Xuanfu::BtnPlayerInfo() {
    engine::Sound::Play("Button1", "UI");
    ShowRen(player(), false);
}

void Xuanfu::BtnPlayerXingnang() {
    engine::Sound::Play("Button1", "UI");
    ShowRen(player(), false);
    if (SMF && SMF->EUIRen) SMF->EUIRen->OpenXingnang();
}

void Xuanfu::BtnXingnang() {
    engine::Sound::Play("Button1", "UI");
    ShowXuanfu(UIXingnangOB.get());
}

void Xuanfu::BtnRenwu() {
    engine::Sound::Play("Button1", "UI");
    KJRenwu();
}

void Xuanfu::BtnMenpai() {
    engine::Sound::Play("Button1", "UI");
    ShowXuanfu(UIMenpaiListOB.get());
}

void Xuanfu::BtnDuiyou() {
    engine::Sound::Play("Button1", "UI");
    ShowXuanfu(UIDuiyouOB.get());
}

void Xuanfu::BtnTianti() {
    engine::Sound::Play("Button1", "UI");
    ShowXuanfu(UITiantiOB.get());
}

void Xuanfu::BtnBaiyitu() {
    engine::Sound::Play("Button1", "UI");
    engine::Prefs::SetInt("BytDw", 1);
    engine::Prefs::Flush();
    ShowXuanfu(UIBaiyituOB.get());
}

void Xuanfu::BtnGonglue() {
    engine::Sound::Play("Button1", "UI");
    ShowXuanfu(UIGonglueOB.get());
}

void Xuanfu::BtnDFTop() {
    engine::Sound::Play("Button1", "UI");
    ShowXuanfu(UIDFTopOB.get());
}

void Xuanfu::BtnSettings() {
    engine::Sound::Play("Button1", "UI");
    if (SMF) SMF->ShowSettings(false);
}

void Xuanfu::BtnYunyue() {
    engine::Sound::Play("Button1", "UI");
    if (YunyueOB) YunyueOB->SetActive(true);  // outside the stack
}

void Xuanfu::BtnDownKaiguan(bool isKai) {
    engine::Sound::Play("Button2", "UI");
    if (DownBtnPanelOB) DownBtnPanelOB->SetActive(isKai);
    if (DownKai) DownKai->SetActive(!isKai);
    if (DownGuan) DownGuan->SetActive(isKai);
}

void Xuanfu::BtnZDOpen(bool isOpen) {
    engine::Sound::Play("Button1", "UI");
    if (ZhudianOB) ZhudianOB->SetActive(isOpen);
}

void Xuanfu::BtnXFShowTask(int lb) {
    engine::Sound::Play("Button2", "UI");
    if (SMF) SMF->ReTaskList();
    LinS::DD().XFShowTaskID = lb;
    KJRenwu();
}
