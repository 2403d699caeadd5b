#pragma once
// The scene hub: one component on the object "SceneMangerFun" of the persistent first scene.
// It runs the database preload when it wakes, shows notices, gain lines, rumours, interludes,
// the dialogue box with the speaker's portrait and the outcome panel, changes scenes behind the
// loading panel, enters battles and routes their results back by their origin, chooses the
// background music, and keeps the registry of the current controllers and shared panels.
// Components that need it find it by the object's name when they wake.
//
// The notice, gain-line, rumour and interlude lines are also kept in short logs (TishiLog...) so
// that tests and the headless runner can read what the player was told.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "data/Sp.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "scenes/Services.h"
#include "world/Services.h"

namespace engine {
class UiText;
class UiSlider;
struct AsyncOperation;
}  // namespace engine

class ActionResult;
class ChuanyanCS;
class DaDitu;
class MobileInputManger;
class ZScene;
class ZRen;
class UIMenpaiList;

class SceneMangerFun : public ISceneMangerFun {
  public:
    /// The hub of the first scene, or null when there is none.
    static SceneMangerFun* Find();

    using ObList = std::vector<engine::Ref<engine::GameObject>>;

    // ---- Set up with the first scene ----
    ObList FightSMFCloseList;  ///< first-scene objects hidden when a battle starts
    ObList FightSMFOpenList;   ///< first-scene objects shown when a battle ends
    engine::Ref<engine::GameObject> TishiRightParent, OneTishiRight;  ///< notice column and row
    /// the narrower notice column and row used while a battle is on, clear of its status boxes
    engine::Ref<engine::GameObject> TishiFightParent, OneTishiFight;
    engine::Ref<engine::GameObject> TishiLeftParent, OneTishiLeft;  ///< gain/loss column and row
    engine::Ref<IXiaoxiang> Xiaoxiang;                              ///< the portrait beside the dialogue box
    engine::Ref<IOnDuihua> Duihua;
    engine::Ref<::ChuanyanCS> ChuanyanCS;  ///< the rumour ticker
    engine::Ref<IUITaskP> UITaskP;
    engine::Ref<engine::GameObject> UISettingsOB;  ///< the settings panel's object (outside the HUD's stack)
    engine::Ref<engine::GameObject> LoadingOB;     ///< the loading panel
    ObList ImageYList;                             ///< its pictures; one is shown per loading
    engine::Ref<engine::UiText> TLoadTip;
    engine::Ref<engine::UiSlider> LoadingSlider;
    engine::Ref<::MobileInputManger> MobilePanCS;  ///< the on-screen joystick switch
    engine::Ref<engine::GameObject> XiaoerOB;      ///< the waiter's tip popup
    engine::Ref<engine::GameObject> XiaoerP;       ///< parent of its text rows
    engine::Ref<engine::GameObject> OneXiaoerOB;   ///< one text row (a UiText)
    ObList ChushiGuanList;                         ///< first-scene objects switched off as the hub wakes
    engine::Ref<engine::GameObject> NetLoadingOB;  ///< the online client's wait overlay; never shown

    // ---- Registered by the components themselves (the rest of the registry is in the base) ----
    engine::Ref<::UIMenpaiList> UIMenpaiList;
    engine::Ref<::DaDitu> DaDitu;             ///< the overworld's controller; absent elsewhere
    engine::Ref<IUIJiaohu> UIJiaohu;          ///< the HUD's interaction prompt
    engine::Ref<IUIYunyue> UIYunyue;          ///< the HUD's online ranking and challenge board
    ObList FightFirstSceneClose;              ///< current-scene objects hidden when a battle starts
    ObList FightFirstSceneOpen;               ///< current-scene objects shown when a battle ends
    engine::Ref<engine::Component> DengluCS;  ///< the title scene's controller, while it is loaded
    /// The scene the hub loads when it starts: the title "Denglu" in the game's own first scene;
    /// empty where a test or a fixture builds the hub and drives the scenes itself.
    std::string FirstScene;

    /// Who takes a battle's result back, by the battle's origin. The world's receivers are the
    /// world clock's; the other subsystems register theirs when they wake.
    using FightReceiver = std::function<void(bool isPWin)>;
    void SetFightReceiver(ZECFFightType kind, FightReceiver receiver);

    /// One line the player was shown (a notice, a gain line, a rumour or an interlude).
    struct Line {
        std::string text;
        ZEColor color = ZEColor::White;
        std::string title;
        double time = 0;       ///< scaled time when it was shown
        engine::Color rgba{};  ///< the colour as shown (a rumour's may be no named colour)
    };
    static constexpr size_t kLogCap = 400;  ///< each log keeps its latest lines only
    std::vector<Line> TishiLog, JLTishiLog, ChuanyanLog, YanshiLog;
    std::vector<std::string> SceneLoadLog;  ///< every scene change asked for, in order
    int FightLoadCount = 0;                 ///< battles entered

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- Notices, rumours, dialogue, portraits, interludes ----
    /// A notice row on the right; the kind picks colour and title; other kinds show nothing.
    void Tishi(const std::string& text, ZETishiType kind) override;
    void Tishi(const std::string& text, ZEColor color, const std::string& title) override;
    /// A gain or loss line on the left.
    void JLTishi(const std::string& text) override;
    /// A timed interlude through the progress overlay; nothing on days 3 and 4 of a month.
    void Yanshi(const std::string& title, const std::string& text, float seconds) override;
    /// Whether today the interlude is skipped (days 3 and 4 of a month).
    static bool IsYanshiSkipDay();
    /// A rumour line, coloured by its kind read as a ZETishiType; other kinds are dropped.
    void Chuanyan(const std::string& text, int kind) override;
    void Chuanyan(const std::string& text, engine::Color color);
    /// The ticker colour of a kind; false for a value outside the kinds.
    static bool ChuanyanColor(int kind, engine::Color& color);
    void ShowDuihua(ZEDuihuaType kind, int renZid, const std::string& text,
                    const std::vector<std::string>* options) override;
    void CloseDuihua() override;
    void ShowXiaoxiang(int renZid);
    void ShowXiaoxiang(const Sp<DRen>& ren);
    void CloseXiaoxiang();
    /// Opens the outcome panel on a record; the only way it opens.
    void ShowJieguo(bool isWin, const Sp<::Jieguo>& jieguo) override;

    // ---- Scene changes ----
    /// Replaces the current scene behind the loading panel; returns at once.
    void LoadScene(const std::string& sceneName) override;
    engine::Routine IEStartLoading(std::shared_ptr<engine::AsyncOperation> op);
    /// A scene change under way (from the call until the new scene is released).
    bool IsLoadingScene() const { return loading_; }

    // ---- Battles ----
    /// Enters a battle with the sides and flags put into LinS::DD().
    void LoadFightScene() override;
    engine::Routine IEFightScneLoading(std::shared_ptr<engine::AsyncOperation> op);
    /// The battle return: unloads the battle, restores the world, routes the result by its
    /// origin, heals the winners and holds the overworld's ambushes back for 5 s.
    void FightHui(bool isPWin);
    void HuifuFight3Miao();

    // ---- Music ----
    /// The battle playlist (true) or the scene playlist (false).
    void StartBGXunhuan(bool isFight);
    void PlayZTMusic();
    void BGMusicScene();
    void BGMusicFight();
    void ZTBGMusic();
    /// The track of a draw r in 0..100 for each playlist.
    static const char* SceneTrack(float r);
    static const char* FightTrack(float r);

    // ---- Small services ----
    /// Hand one manual, weapon or pill to the bag; false (nothing changed) when that bag list
    /// is full or the person panel is absent.
    bool ItemAdd(const Sp<DMiji>& miji) override;
    bool ItemAdd(const Sp<DZhuangbei>& zhuangbei) override;
    bool ItemAdd(int yaoI);
    /// Opens the settings panel; from the title scene (isDenglu) without its in-game sections.
    void ShowSettings(bool isDenglu);
    void NewAndQY(int renZid) override;
    void ReTaskList() override;
    void ReDuiwu() override;
    void RenShenfenFenlei();
    /// Recomputes the walking speed of the player's actor.
    void RePlayerMoveSpeed();
    /// Shows or hides the on-screen joystick (when the first scene has one).
    void OpenMobilePan(bool isOpen);
    /// Frees what the scene left behind holds (asked for 2 s after a place scene starts).
    void Z_GC();
    int GCCount = 0;
    /// The save upgrade "1.03": every sect's skill list rebuilt from the database, once a save.
    void VersionSQLGengxin();
    /// The tip popup with the lines of a help button's id (none for an unknown id).
    void BtnXiaoer(int id);
    /// The tip popup with the given lines; it shows five at most.
    void XiaoerShow(const std::vector<std::string>& sl);
    void BtnCloseXiaoer();
    /// The lines of a help button's id; empty for an unknown id.
    static std::vector<std::string> XiaoerLines(int id);

    // ---- Hooks of the online client. There is no connection to watch, so they do nothing but
    // keep the names the client's callers use; the reply handlers log a diagnostic line ----
    void ShowNetLoad(bool isShow);
    void DuanxianRelian();
    engine::Routine IEJianchaLianjie();
    engine::Routine IERelian();
    void OnJCLianxianCB(const ActionResult* actionResult);
    void OnReDengluCB(const ActionResult* actionResult);

    // ---- Developer test hooks (SceneMangerFun_dev.cpp): only a developer build or the developer
    // option shows them; nothing of the game calls them ----
    /// On in a developer build or with the developer option: the test panel (F12) and the frame-rate
    /// overlay are built with the hub.
    static inline bool IsDeveloper = false;
    int csidid = 0;  ///< the level offset csLevel lifts the player by
    /// The wake's database preload again.
    void BtnCs1();
    /// Back to the title scene.
    void BtnCs2();
    /// Ends the running battle at once with the given result.
    void BtnCSFight(bool isWin);
    /// Moves the calendar 25 days on or back, without any daily or monthly work.
    void BtnCSTime25(bool isAdd);
    /// Lifts the player by csidid levels, runs a month and logs the mean level of the persons by quality.
    void csLevel();
    /// Orders the events by their month and logs the main-plot and monthly ones with their dates.
    void csJuqingTime();
    /// Builds the developer panel and the frame-rate overlay under the hub's object.
    void BuildDeveloperTools();
    /// A test hook of a higher layer (the battle's test battle) as one more button of the panel;
    /// added once at start-up, before the hub is built.
    struct DeveloperHook {
        std::string name, label;
        std::function<void()> run;
    };
    static void AddDeveloperHook(DeveloperHook hook);

  private:
    void showLoadingPanel();
    void hideChushiGuan();
    void addRow(engine::GameObject* tmpl, engine::GameObject* parent, const Line& line, float seconds);
    bool loading_ = false;
    std::string nextScene_;  ///< a change asked for while another one ran
    bool hasNextScene_ = false;
    std::shared_ptr<engine::AsyncOperation> fightOp_;
    engine::RoutineId fightRoutine_;
    ::ZScene* zscene() const;  ///< the current place scene as this subsystem knows it
    FightReceiver receivers_[static_cast<int>(ZECFFightType::None) + 1];
};
