// The title scene's controller: wake, enable and start, and the title screen's own buttons.
#include "title/Denglu.h"

#include "data/CunD.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Quality.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Sound.h"
#include "engine/Ui.h"
#include "scenes/SceneMangerFun.h"

namespace {
// An empty reference is skipped, so the handlers also work on a screen built without some of the
// panels.
void Show(const Denglu::ObRef& ob, bool on) {
    if (ob) ob->SetActive(on);
}
// Plays on the UI channel, so its loudness follows the "VoUI" setting that Start applies.
void Click(const char* clip) { engine::Sound::Play(clip, engine::Sound::kUI); }
}  // namespace

// Without a hub this returns early and leaves SMF null, which is why the other methods here test
// it before each use.
void Denglu::Awake() {
    SMF = SceneMangerFun::Find();
    if (!SMF) {
        engine::Log::Error("Denglu: no hub object \"{}\"; the title scene runs without it",
                           SceneMangerFun::kObjectName);
        return;
    }
    SMF->FightFirstSceneClose = FightSceneClose;
    SMF->FightFirstSceneOpen = FightSceneOpen;
    SMF->DengluCS = engine::Ref<engine::Component>(this);
}

void Denglu::OnDestroy() {
    // Clears the hub's reference only while it still names this object, so a controller that
    // registered later keeps its place.
    if (SMF && SMF->DengluCS.get() == this) SMF->DengluCS = {};
    if (SMF) {
        SMF->CloseXiaoxiang();
        // Start hid this column on the hub, which outlives the title scene; without this line
        // gains would stay hidden in the world.
        if (SMF->TishiLeftParent) SMF->TishiLeftParent->SetActive(true);
    }
    // leaving the title ends whatever the new-role panel held back
    CunD::SaveHeld = false;
}

void Denglu::OnEnable() {
    if (IPFMPName) IPFMPName->SetTextWithoutNotify("");
    if (IPFName) IPFName->SetTextWithoutNotify("");
    Show(TFXOb, false);
    Show(XiaocxOB, false);
    // Raises the points to a floor of 40 and keeps anything higher: 25 becomes 40, 55 stays 55.
    if (CunD::TianfuDian < 40) CunD::TianfuDian = 40;
    Show(LoadP, false);
}

void Denglu::Start() {
    // the on-screen joystick is a touch device's; there is none to hide here
    NetInit();
    // the title shows no gain lines; the new role's portrait stands where their column is
    if (SMF && SMF->TishiLeftParent) SMF->TishiLeftParent->SetActive(false);
    Show(NewRoleOB, false);
    Show(YiyouOB, false);
    Show(TFSOb, false);
    // Comes after the panels are closed, so those calls cannot hide what the routine shows.
    if (CunD::IsLunhuiDie) dieRoutine_ = StartRoutine(IEDieRouglike());
    if (SMF) SMF->PlayZTMusic();
    // HasKey tells a stored 0 from a missing setting: a muted player stays at 0, a new one gets
    // 0.5.
    VoYinxiao = engine::Prefs::HasKey("VoUI") ? engine::Prefs::GetFloat("VoUI") : 0.5f;
    VoBGMusic = engine::Prefs::HasKey("VoBG") ? engine::Prefs::GetFloat("VoBG") : 0.5f;
    engine::Sound::SetVolume(engine::Sound::kUI, VoYinxiao);
    // The one effects setting drives both the UI and the fight channel.
    engine::Sound::SetVolume(engine::Sound::kFight, VoYinxiao);
    engine::Sound::SetVolume(engine::Sound::kBG, VoBGMusic);
    // a maximised window first, then the whole screen at the layout's resolution (the window
    // scales the 2160 x 1080 screen into whatever size the desktop gives it)
    engine::Screen::SetMode(engine::ScreenMode::MaximizedWindow);
    engine::Screen::SetResolution(2160, 1080, true);
    int quality = engine::Prefs::HasKey("Xiaoguoi") ? engine::Prefs::GetInt("Xiaoguoi") : 1;
    // The level is set only when it differs from the current one; with nothing stored, 1 is
    // wanted.
    if (quality != engine::Quality::Level()) engine::Quality::SetLevel(quality);
    engine::Quality::SetTargetFrameRate(30);
    TFXInit();
}

void Denglu::tishi(const std::string& text) {
    if (SMF) SMF->Tishi(text, ZETishiType::Cuowu);
    // Recorded even without a hub, so the reason can be read when no notice could be shown.
    LastRefusal = text;
}

// ---- Title buttons ----

void Denglu::BtnSet() {
    Click("Button1");
    if (SMF) SMF->ShowSettings(true);
}

void Denglu::BtnQuit() {
    Click("Button1");
    engine::Runtime::Get().Quit();
}

void Denglu::BtnBanquan(bool isOpen) {
    Click("Button2");
    Show(BanquanOB, isOpen);
}
void Denglu::BtnOpenGonggao() {
    Click("Button1");
    Show(GonggaoOB, true);
}
void Denglu::BtnCloseGonggao() {
    Click("Button1");
    Show(GonggaoOB, false);
}
void Denglu::BtnOpenYinsi(bool isOpen) {
    Click("Button2");
    Show(YinsiOB, isOpen);
}
void Denglu::BtnOpenXiaocx() {
    Click("Button1");
    Show(XiaocxOB, true);
    // BtnCloseXcx leaves this inner panel as it was, so it is hidden here to keep it from
    // reappearing on the next opening.
    Show(DaerweimaOB, false);
}
void Denglu::BtnCloseXcx() {
    Click("Button1");
    Show(XiaocxOB, false);
}
void Denglu::BtnErweima() {
    Click("Button2");
    Show(DaerweimaOB, true);
}
void Denglu::BtnCloseErweima() {
    Click("Button2");
    Show(DaerweimaOB, false);
}
void Denglu::BtnCopyQQQun() {
    Click("Button1");
    Clipboard = kQQQun;
    // The copied text is the same each time, so only the counter reveals a second press.
    ++ClipboardVersion;
    if (SMF) SMF->Tishi("已复制QQ群号", ZETishiType::Putong);
}

void Denglu::toceshi(engine::UiToggle* toggle, bool value) {
    engine::Log::Info("{} {}",
                      toggle && toggle->gameObject() ? toggle->gameObject()->name() : std::string("?"),
                      value ? "True" : "False");
}

void Denglu::Update() {
    // Each branch below returns, so one press closes one panel: with BanquanOB open over
    // NewRoleOB, the first press closes BanquanOB and the second reaches BtnCJFanhui.
    if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
    auto shown = [](const ObRef& ob) { return ob && ob->activeSelf(); };
    // front to back, as the panels stand over each other
    if (shown(BeifenQueren)) return BtnBeifenNo();
    if (shown(TFSOb)) return BtnCloseTianfuShow();
    if (shown(DaerweimaOB)) return BtnCloseErweima();
    // This panel is left through a confirm handler, not a plain close.
    if (shown(LHPanel)) return BtnLHConfirm2();
    if (shown(TFXOb)) return BtnCloseTFX();
    if (shown(NetHuiOB)) return BtnCloseNetHui();
    if (shown(DLOb)) return BtnCloseDenglu();
    if (shown(YiyouOB)) return BtnCloseYiyou();
    if (shown(LoadP)) return BtnDJLoadClose();
    if (shown(XiaocxOB)) return BtnCloseXcx();
    if (shown(YinsiOB)) return BtnOpenYinsi(false);
    if (shown(GonggaoOB)) return BtnCloseGonggao();
    if (shown(BanquanOB)) return BtnBanquan(false);
    if (shown(NewRoleOB)) return BtnCJFanhui();
}

// ---- The existing-save warning ----

void Denglu::BtnDJGoon() {
    Click("Button1");
    Show(YiyouOB, false);
    Show(DLOb, false);
    // These two run before ZInitNewRole; BtnYiyouJixu goes to it without them.
    NanduInit();
    ReMenpaiT();
    Show(XueFTX, false);
    ZInitNewRole();
}
void Denglu::BtnYiyouJixu() {
    Click("Button1");
    Show(XueFTX, false);
    ZInitNewRole();
}
void Denglu::BtnDJFangqiNew() {
    Click("Button1");
    // Only the warning goes away; ZInitNewRole is not called, so the pending role stays untouched.
    Show(YiyouOB, false);
}
void Denglu::BtnCloseYiyou() {
    Click("Button1");
    Show(YiyouOB, false);
}
