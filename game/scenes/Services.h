#pragma once
// What the scene hub and the HUD ask of the panels above them: the dialogue box, the portrait,
// a notice row, the task book, the settings panel, the sect skill exchange, the arena and the
// online board. The panels implement these and are reached through the objects the hub and the HUD host.
#include <string>
#include <vector>

#include "data/DJineng.h"
#include "data/DRen.h"
#include "data/Enums.h"
#include "data/Sp.h"
#include "engine/Component.h"

/// The dialogue box.
class IOnDuihua : public engine::Component {
  public:
    virtual void ShowDuihua(ZEDuihuaType kind, int renZid, const std::string& text,
                            const std::vector<std::string>* options) = 0;
};

/// The portrait beside the dialogue box.
class IXiaoxiang : public engine::Component {
  public:
    virtual void ShowI(int zid) = 0;
    virtual void ShowRen(const Sp<DRen>& r) = 0;
};

/// One notice or gain row made from the hub's row template.
class ITishiRight : public engine::Component {
  public:
    virtual void Show(const std::string& zhengwen, ZEColor color, const std::string& title, float stime) = 0;
};

/// The task book.
class IUITaskP : public engine::Component {
  public:
    /// Rebuilds the book's list of events.
    virtual void ReLeftTask() = 0;
};

/// The settings panel.
class IUISettings : public engine::Component {
  public:
    /// Shows or hides the sections that only make sense in a running game.
    virtual void ShowSections(bool inGame) = 0;
    /// Shows the stored settings.
    virtual void ZInit() = 0;
};

/// The sect skill exchange list.
class IUIJinengList : public engine::Component {
  public:
    virtual void ZInit(const std::vector<Sp<DJineng>>& jl) = 0;
};

/// The arena panel.
class IUILeitai2 : public engine::Component {
  public:
    /// A personal tournament over the given persons, the player entered; isShouye marks the
    /// sect school contest.
    virtual void ZInit(const std::vector<int>& renZidList, bool isShouye) = 0;
    /// A tournament of sects.
    virtual void ZInit(const std::vector<ZEMenpai>& mpList) = 0;
    /// A personal tournament over the given persons without the player.
    virtual void ZInitNoP(const std::vector<int>& renZidList) = 0;
};

/// The online ranking and challenge board: what the battle return hands back.
class IUIYunyue : public engine::Component {
  public:
    /// The result of a challenge on the board, seen from the player.
    virtual void JieshouLiuyanFight(bool isPWin) = 0;
};

/// The sect ranking panel.
class IUIMenpaiList : public engine::Component {
  public:
    /// Builds the ranking; shows the panel when kaiguan, else leaves it hidden.
    virtual void ZInit(bool kaiguan) = 0;
};

/// The HUD's interaction prompt: what a place scene hands it (a click on a person, the Space
/// key while the prompt shows).
class IUIJiaohu : public engine::Component {
  public:
    /// The player clicked the person whose scene object this is.
    virtual void MouseJH(engine::GameObject* ob) = 0;
    /// The Space key: the fixed spot first, then the person in reach.
    virtual void KJJiaohu() = 0;
    /// Whether the prompt is on screen.
    virtual bool IsPromptShown() const = 0;
};
