#pragma once
// What the world clock, the events and the world's growth ask of the subsystems above them: the
// scene hub with the controllers and panels registered in it, the place scene, the person
// panel's bag, the advisor, the progress overlay, the ladder and the upload queue. The owners
// implement these; the hub's registry holds them as these interfaces, so the world never sees
// the concrete classes above it.
#include <functional>
#include <string>
#include <vector>

#include "data/DMiji.h"
#include "data/DRen.h"
#include "data/DTaskWupin.h"
#include "data/DZhuangbei.h"
#include "data/Enums.h"
#include "data/Sp.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "persons/Services.h"
#include "world/Jieguo.h"

class ShijianManger;
class AiManager;
class OnJieguo;

/// The place scene controller: its day tick and its lay-out of persons.
class IZScene : public engine::Component {
  public:
    bool IsQiangReNpc = false;  ///< forces the full lay-out

    /// The day tick: every second day (or at once on a two-day advance) the persons are laid again.
    virtual void AddZSceneTime(bool isTwo) = 0;
    /// Lays out the scene's persons again.
    virtual void ReBuzhi() = 0;
    /// Registers an event's trigger object under the person id (the first registration wins).
    virtual void AddCfOB(int renZid, engine::GameObject* ob) = 0;
};

/// The person panel: the player's bag and the forging bar.
class IEUIRen : public engine::Component {
  public:
    /// Each is false (nothing changed) when that bag list is full.
    virtual bool GetWupin(const Sp<DMiji>& miji) = 0;
    virtual bool GetWupin(const Sp<DZhuangbei>& zhuangbei) = 0;
    virtual bool GetWupin(int yaoZid) = 0;
    virtual bool GetWupin(const Sp<DTaskWupin>& wupin) = 0;
    /// Redraws the forging bar and number.
    virtual void ReDuanzaoLevel() = 0;
    /// After a battle: the player's chosen automatic medicines for health and for inner force.
    /// Nothing until the person panel's medicine choice is there.
    virtual void FightOverHpYao() {}
    virtual void FightOverMpYao() {}
    /// Shows a person's record; the interaction area only when isJiaohu.
    virtual void ZInit(const Sp<DRen>& ren, bool isJiaohu) = 0;
    /// Shows a person standing in the scene, with the actor's own events.
    virtual void ZInit(ZRen& zren, bool isJiaohu) = 0;
    /// The first fill with the player, which leaves the panel hidden.
    virtual void FirstZInit(const Sp<DRen>& player) = 0;
    /// Switches to the bag tab.
    virtual void OpenXingnang() = 0;
};

/// The advisor's hint check.
class INpcTishi : public engine::Component {
  public:
    virtual void AiTishi(bool isShowTask) = 0;
};

/// The timed progress overlay.
class IYanshiCS : public engine::Component {
  public:
    bool IsRunning = false;
    std::vector<std::string> YanshiWanL;  ///< pending outcomes; only "SY" has a meaning

    virtual void ZInit(const std::string& title, const std::string& text, float seconds) = 0;
};

/// One story text line of the plot's text column, fading in.
class IOneZhuxianText : public engine::Component {
  public:
    /// Makes a line component on `row`; the panels install it at start-up.
    static inline std::function<IOneZhuxianText*(engine::GameObject* row)> Make;

    virtual void ZInit(const std::string& text) = 0;
};

/// The ladder panel.
class IUITianti : public engine::Component {
  public:
    bool ForceRe = false;  ///< rebuild the rows when next shown

    /// Re-ranks the ladder by combat power and rebuilds its list.
    virtual void RePaiming() = 0;
};

/// The online upload queue: builds requests and sends nothing.
class INetManager : public engine::Component {
  public:
    virtual void NAdd(ZENetType kind, int value) = 0;
    virtual void NAdd(ZENetType kind) = 0;
};

/// The scene hub: notices, dialogue, scene and battle entry, small services, and the registry
/// of the current controllers and panels (each registers itself when it wakes).
class ISceneMangerFun : public engine::Component {
  public:
    static constexpr const char* kObjectName = "SceneMangerFun";
    /// An empty scene name stands for this place.
    static constexpr const char* kDefaultScene = "CJYangzhou";
    /// The hub of the first scene, or null when there is none.
    static ISceneMangerFun* Find();

    // ---- The registry ----
    engine::Ref<::ShijianManger> ShijianManger;
    engine::Ref<::AiManager> AiManager;
    engine::Ref<OnJieguo> Jieguo;          ///< the outcome panel
    engine::Ref<engine::GameObject> PRen;  ///< the player's actor (its object) in the current scene
    engine::Ref<IZScene> ZScene;           ///< the current place scene; absent elsewhere
    engine::Ref<IXuanfu> Xuanfu;
    engine::Ref<IFightHH> FightHH;  ///< the battle, registered by it when it wakes
    engine::Ref<IEUIRen> EUIRen;
    engine::Ref<INpcTishi> NpcTishi;
    engine::Ref<IYanshiCS> YanshiCS;
    engine::Ref<IUITianti> UITianti;
    engine::Ref<INetManager> NetManager;

    // ---- Notices, rumours, dialogue, interludes ----
    /// A notice row on the right; the kind picks colour and title; other kinds show nothing.
    virtual void Tishi(const std::string& text, ZETishiType kind) = 0;
    virtual void Tishi(const std::string& text, ZEColor color, const std::string& title) = 0;
    /// A gain or loss line on the left.
    virtual void JLTishi(const std::string& text) = 0;
    /// A timed interlude through the progress overlay; nothing on days 3 and 4 of a month.
    virtual void Yanshi(const std::string& title, const std::string& text, float seconds) = 0;
    /// A rumour line, coloured by its kind read as a ZETishiType; other kinds are dropped.
    virtual void Chuanyan(const std::string& text, int kind) = 0;
    virtual void ShowDuihua(ZEDuihuaType kind, int renZid, const std::string& text,
                            const std::vector<std::string>* options) = 0;
    virtual void CloseDuihua() = 0;
    /// Opens the outcome panel on a record; the only way it opens.
    virtual void ShowJieguo(bool isWin, const Sp<::Jieguo>& jieguo) = 0;

    // ---- Scene changes and battles ----
    /// Replaces the current scene behind the loading panel; returns at once.
    virtual void LoadScene(const std::string& sceneName) = 0;
    /// Enters a battle with the sides and flags put into LinS::DD().
    virtual void LoadFightScene() = 0;

    // ---- Small services ----
    /// Hand one manual or weapon to the bag; false (nothing changed) when that bag list is full
    /// or the person panel is absent.
    virtual bool ItemAdd(const Sp<DMiji>& miji) = 0;
    virtual bool ItemAdd(const Sp<DZhuangbei>& zhuangbei) = 0;
    virtual void NewAndQY(int renZid) = 0;
    virtual void ReTaskList() = 0;
    virtual void ReDuiwu() = 0;
};
