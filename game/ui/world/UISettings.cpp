/*
 * Builds the settings panel and carries volumes, picture quality and two speed switches between
 * the stored preferences, the controls and the engine. ZInit loads and applies them and needs the
 * controls that Awake makes. Moving a control changes nothing by itself: BtnSet stores and
 * applies, BtnClose only hides the panel. The other buttons save the game and leave it, start a
 * new round after a confirmation, or prepare an upload, whose result comes in through
 * OnPShangchuanCB.
 */
#include "ui/world/UISettings.h"

#include <fmt/format.h>

#include <cstdio>

#include "data/CunD.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Quality.h"
#include "engine/Runtime.h"
#include "engine/Sound.h"
#include "engine/Time.h"
#include "persons/FRen.h"
#include "scenes/SceneMangerFun.h"
#include "scenes/Xuanfu.h"

namespace ui = engine::ui;
using engine::ui::Place;

namespace {

constexpr int kXiaoguoMax = 5;  ///< the highest picture-quality level

// Writes the form that ParseDateTime reads back; the two must change together.
std::string DateTimeText(const engine::LocalDateTime& t) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute,
                       t.second);
}

// Meant for differences between two local times. Counting days as well lets a span cross midnight:
// from 23:55 to 00:04 on the next day is 86400 + 240 - 86100 = 540 seconds.
long LocalSeconds(const engine::LocalDateTime& t) {
    return engine::DaysFromCivil(t.year, t.month, t.day) * 86400L + t.hour * 3600L + t.minute * 60L +
           t.second;
}

/// A stored date and time; false when the text is not one.
bool ParseDateTime(const std::string& s, engine::LocalDateTime& t) {
    // Catches anything after the seconds: a clean text fills six fields, while one more character
    // makes it seven and the text is refused.
    char tail = 0;
    int n = std::sscanf(s.c_str(), "%d-%d-%d %d:%d:%d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                        &t.second, &tail);
    // Second 60 is let through, as a leap second can have it.
    return n == 6 && t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && t.hour >= 0 &&
           t.hour < 24 && t.minute >= 0 && t.minute < 60 && t.second >= 0 && t.second < 61;
}

// One slider value drives both the UI and the Fight channel, so only two volumes are stored for
// three channels.
void ApplyVolumes(float yinxiao, float bg) {
    engine::Sound::SetVolume("UI", yinxiao);
    engine::Sound::SetVolume("Fight", yinxiao);
    engine::Sound::SetVolume("BG", bg);
}

}  // namespace

void UISettings::Awake() {
    engine::GameObject* p = gameObject();
    if (!p->GetComponent<engine::UiRect>())
        p->AddComponent<engine::UiRect>()->Place({0.5f, 0.5f}, {}, {1100, 820});
    ui::Image("BG", p, Place::Fill(), engine::Color::Rgb255(40, 34, 28, 245));
    ui::Text("TTitle", p, Place::At({0.5f, 1}, {0, -44}, {500, 60}), "设置", 42,
             engine::TextAlign::MiddleCenter);
    engine::Ref<UISettings> self(this);
    // The listener outlives Awake, so it copies the Ref and the method pointer rather than
    // referring to these locals, and does nothing once the panel is gone.
    auto bind = [self](engine::UiButton* b, void (UISettings::*fn)()) {
        b->onClick.AddListener([self, fn] {
            if (self) ((*self).*fn)();
        });
    };
    auto row = [&](const char* label, float y) {
        ui::Text(std::string("L") + label, p, Place::At({0, 1}, {180, y}, {260, 50}), label);
    };
    row("音效", -140);
    SYinxiao =
        engine::Ref<engine::UiSlider>(ui::Slider("SYinxiao", p, Place::At({0, 1}, {620, -140}, {560, 36})));
    row("音乐", -210);
    SBGMusic =
        engine::Ref<engine::UiSlider>(ui::Slider("SBGMusic", p, Place::At({0, 1}, {620, -210}, {560, 36})));
    row("画质", -280);
    // The range ends at kXiaoguoMax, so the value read in BtnSet is a level from 0 to 5.
    SXiaoguo = engine::Ref<engine::UiSlider>(
        ui::Slider("SXiaoguo", p, Place::At({0, 1}, {620, -280}, {560, 36}), 0, kXiaoguoMax));
    ToggleFightJiasu = engine::Ref<engine::UiToggle>(
        ui::Toggle("ToggleFightJiasu", p, Place::At({0, 1}, {300, -360}, {400, 50}), "战斗加速"));
    ToggleJuanzhuJiasu = engine::Ref<engine::UiToggle>(
        ui::Toggle("ToggleJuanzhuJiasu", p, Place::At({0, 1}, {760, -360}, {400, 50}), "卷轴加速"));
    bind(ui::Button("BtnSet", p, Place::At({0.5f, 0}, {-150, 60}, {220, 64}), "保存"), &UISettings::BtnSet);
    bind(ui::Button("BtnClose", p, Place::At({0.5f, 0}, {150, 60}, {220, 64}), "关闭"),
         &UISettings::BtnClose);

    auto* main = ui::Node("MainSet", p, Place::At({0.5f, 0.5f}, {0, -130}, {1000, 90}));
    bind(ui::Button("BtnToMain", main, Place::At({0, 0.5f}, {130, 0}, {220, 64}), "返回标题"),
         &UISettings::BtnToMain);
    bind(ui::Button("BtnQuit", main, Place::At({0, 0.5f}, {380, 0}, {220, 64}), "退出游戏"),
         &UISettings::BtnQuit);
    bind(ui::Button("BtnShangchuan", main, Place::At({0, 0.5f}, {630, 0}, {220, 64}), "上传数据"),
         &UISettings::BtnShangchuan);
    MainSetOB = engine::Ref<engine::GameObject>(main);
    auto* lunhui = ui::Node("LunhuiSet", p, Place::At({0.5f, 0.5f}, {0, -220}, {1000, 90}));
    bind(ui::Button("BtnLunhui", lunhui, Place::At({0, 0.5f}, {130, 0}, {220, 64}), "轮回"),
         &UISettings::BtnLunhui);
    LunhuiSetOB = engine::Ref<engine::GameObject>(lunhui);
    auto* confirm = ui::Image("LunhuiPanel", p, Place::At({0.5f, 0.5f}, {}, {700, 300}),
                              engine::Color::Rgb255(24, 20, 18, 250));
    engine::GameObject* c = confirm->gameObject();
    bind(ui::Button("BtnLunhuiYes", c, Place::At({0.5f, 0}, {-140, 60}, {200, 64}), "确定"),
         &UISettings::BtnLunhuiYes);
    bind(ui::Button("BtnLunhuiNo", c, Place::At({0.5f, 0}, {140, 60}, {200, 64}), "取消"),
         &UISettings::BtnLunhuiNo);
    LunhuiPanelOB = engine::Ref<engine::GameObject>(c);
    c->SetActive(false);
}

void UISettings::OnEnable() {
    // BtnLunhuiYes hides the whole panel with the question still open; closing it here keeps it
    // from greeting the player next time.
    if (LunhuiPanelOB) LunhuiPanelOB->SetActive(false);
}

// Both groups act on a running game: leaving it, uploading from it or starting it over.
void UISettings::ShowSections(bool inGame) {
    if (MainSetOB) MainSetOB->SetActive(inGame);
    if (LunhuiSetOB) LunhuiSetOB->SetActive(inGame);
}

void UISettings::ZInit() {
    using engine::Prefs;
    // A volume never stored starts at half.
    VoYinxiao = Prefs::HasKey("VoUI") ? Prefs::GetFloat("VoUI", 0.5f) : 0.5f;
    VoBGMusic = Prefs::HasKey("VoBG") ? Prefs::GetFloat("VoBG", 0.5f) : 0.5f;
    // The controls are set without notifying, so loading does not look like a change made by the
    // player.
    SYinxiao->SetValueWithoutNotify(VoYinxiao);
    SBGMusic->SetValueWithoutNotify(VoBGMusic);
    ApplyVolumes(VoYinxiao, VoBGMusic);
    // Without a stored level the field keeps its value, which is then applied and shown.
    if (Prefs::HasKey("Xiaoguoi")) Xiaoguo = Prefs::GetInt("Xiaoguoi", Xiaoguo);
    if (engine::Quality::Level() != Xiaoguo) engine::Quality::SetLevel(Xiaoguo);
    SXiaoguo->SetValueWithoutNotify(static_cast<float>(Xiaoguo));
    // Only a stored 1 turns a switch on; a missing key or another number leaves it off. BtnSet
    // writes 1 or 0.
    ToggleFightJiasu->SetIsOnWithoutNotify(Prefs::HasKey("FightJiasu") && Prefs::GetInt("FightJiasu") == 1);
    ToggleJuanzhuJiasu->SetIsOnWithoutNotify(Prefs::HasKey("JuanzhuJiasu") &&
                                             Prefs::GetInt("JuanzhuJiasu") == 1);
}

void UISettings::BtnSet() {
    using engine::Prefs;
    engine::Sound::Play("Button1", "UI");
    int xiaoguo = static_cast<int>(SXiaoguo->value());  // toward zero: 2.7 is level 2
    Prefs::SetFloat("VoUI", SYinxiao->value());
    Prefs::SetFloat("VoBG", SBGMusic->value());
    Prefs::SetInt("Xiaoguoi", xiaoguo);
    Prefs::SetInt("FightJiasu", ToggleFightJiasu->isOn() ? 1 : 0);
    Prefs::SetInt("JuanzhuJiasu", ToggleJuanzhuJiasu->isOn() ? 1 : 0);
    // Flushed once, after all five values are written.
    Prefs::Flush();
    ApplyVolumes(SYinxiao->value(), SBGMusic->value());
    if (engine::Quality::Level() != xiaoguo) engine::Quality::SetLevel(xiaoguo);
    // The frame rate target is 30 whatever quality level was chosen.
    engine::Quality::SetTargetFrameRate(30);
    gameObject()->SetActive(false);
}

void UISettings::BtnClose() {
    engine::Sound::Play("Button1", "UI");
    gameObject()->SetActive(false);
}

void UISettings::BtnToMain() {
    engine::Sound::Play("Button1", "UI");
    // Saved while the game's scene is still the current one, before the title scene is loaded.
    CunD::Save();
    SceneMangerFun* smf = SceneMangerFun::Find();
    if (smf && smf->Xuanfu) smf->Xuanfu->MainSetOpen(false);
    if (smf) smf->LoadScene("Denglu");
    gameObject()->SetActive(false);
}

void UISettings::BtnQuit() {
    engine::Sound::Play("Button1", "UI");
    CunD::Save();
    engine::Runtime::Get().Quit();
    gameObject()->SetActive(false);
}

void UISettings::BtnLunhui() {
    engine::Sound::Play("Button2", "UI");
    if (LunhuiPanelOB) LunhuiPanelOB->SetActive(true);
}

void UISettings::BtnLunhuiNo() {
    engine::Sound::Play("Button2", "UI");
    if (LunhuiPanelOB) LunhuiPanelOB->SetActive(false);
}

void UISettings::BtnLunhuiYes() {
    engine::Sound::Play("Button2", "UI");
    // Both fields are set before Save, since the title scene is loaded right after it and nothing
    // here saves again.
    CunD::IsLunhuiDie = true;
    CunD::LastNetJHTime = 0;
    CunD::Save();
    gameObject()->SetActive(false);
    SceneMangerFun* smf = SceneMangerFun::Find();
    if (smf && smf->Xuanfu) smf->Xuanfu->MainSetOpen(false);
    if (smf) smf->LoadScene("Denglu");
}

void UISettings::BtnShangchuan() {
    engine::Sound::Play("Button1", "UI");
    if (engine::Prefs::HasKey("BtnShangc")) {
        engine::LocalDateTime last;
        std::string s = engine::Prefs::GetString("BtnShangc");
        if (ParseDateTime(s, last)) {
            long since = LocalSeconds(engine::WallClock::Local()) - LocalSeconds(last);
            // Exactly kShangcMinutes after the last upload is still too early; one second more is
            // enough. The notice below spells out its ten minutes, so it has to be changed along
            // with the constant.
            if (since <= kShangcMinutes * 60L) {
                if (auto* smf = SceneMangerFun::Find())
                    smf->Tishi("每次上传请间隔十分钟。", ZETishiType::Cuowu);
                return;
            }
        } else {
            // An unreadable time does not block the button: it is logged and the upload is
            // prepared as if none had been made.
            engine::Log::Warn("UISettings: stored upload time \"{}\" is not a date; taken as none", s);
        }
    }
    // the progress upload, message 1023: prepared, never sent
    ActionParam param;
    // Starts from an empty parameter on each press, so nothing from an earlier one remains.
    // Without a player MeFightS is left out.
    param.Put("SDay", CunD::JHTime / 30);
    if (const Sp<DRen>* p = CunD::Player()) param.Put("MeFightS", FRen::GO().SCNetS(**p));
    ShangchuanParam = param;
}

void UISettings::OnPShangchuanCB(const ActionResult* result) {
    if (!result) return;
    SceneMangerFun* smf = SceneMangerFun::Find();
    // Without a scene manager only the notice is dropped; the work of a successful result is still
    // done.
    auto tell = [&](const char* t, ZETishiType k) {
        if (smf) smf->Tishi(t, k);
    };
    // A code without a case of its own passes silently.
    switch (result->GetInt("SFanhui")) {
        case 3:
        case 4:
            tell("游戏更新维护，停服中。", ZETishiType::Cuowu);
            break;
        case 5:
            tell("游戏数据异常，上传失败，请尝试重启。", ZETishiType::Cuowu);
            break;
        case 6:
            tell("资源不足。", ZETishiType::Cuowu);
            break;
        case 1:
            CunD::Save();
            // The waiting time starts only here, on success, so a failed upload may be tried again
            // at once. BtnShangchuan reads this key.
            engine::Prefs::SetString("BtnShangc", DateTimeText(engine::WallClock::Local()));
            engine::Prefs::Flush();
            tell("上传数据成功。", ZETishiType::Zhongyao);
            break;
        default:
            break;
    }
}
