#pragma once
// What the persons and the world ask of the subsystems above them: the world clock's day, the
// world HUD and the battle. Each owner implements its interface and registers it in
// engine::Services when it wakes (the HUD and the battle also register with the hub); tests
// put a recording fake in its place.
#include <string>
#include <vector>

#include "data/DJineng.h"
#include "data/DRen.h"
#include "data/Enums.h"
#include "data/Shijian.h"
#include "data/Sp.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

class ZRen;

/// The world clock, as the player's walk on the overworld passes its days.
class IShijianManger : public engine::Component {
  public:
    /// One day passes; isXiuxi marks a day of rest (the skip button) rather than of travel.
    virtual void AddDay(bool isXiuxi) = 0;
};

/// The world HUD: its refreshes, the interaction prompt, the day-skip controls and the panels it
/// brings to the front.
class IXuanfu : public engine::Component {
  public:
    /// Redraws the status bar from the player record and the saved world.
    virtual void RefreshMain() = 0;
    /// Redraws the event tracker.
    virtual void ReAndShowXuanfu() = 0;
    /// An empty refresh hook.
    virtual void RefreshXuanTask() = 0;
    /// Rewrites the date text.
    virtual void UIAddDay() = 0;
    /// Shows or hides the HUD's main part.
    virtual void MainSetOpen(bool open) = 0;
    virtual void BtnTiaoguoDay() = 0;
    virtual void KJTiaoguoDay() = 0;
    virtual void BtnZDDay(int days) = 0;
    /// The player has come near the person shown by `ob`.
    virtual void JieshouJiaohuRen(engine::GameObject* ob) = 0;
    /// Forgets the interaction target once the prompt's hold has run out.
    virtual void ClearJiaohu() = 0;
    virtual void KGDuihua(bool open) = 0;
    virtual void KGGDJiaohu(bool open) = 0;
    /// Remembers the event a fixed spot offers.
    virtual void JieshouGuding(const Sp<Shijian>& shijian) = 0;
    /// A finished beginner step; counts only when it is the next one.
    virtual void JieshouWanchengNewbie(int step) = 0;
    virtual void ShowYaoList() = 0;
    virtual void ShowJinengListBuy(const std::vector<Sp<DJineng>>& list) = 0;
    virtual void ShowLeitai(const std::vector<int>& renZids, bool isShouye) = 0;
    virtual void ShowLeitai(const std::vector<ZEMenpai>& menpais) = 0;
    virtual void ShowErHuoban() = 0;
    // The panel stack and the small panels; a HUD without them (a test's recording fake) does nothing.
    /// Puts a panel in front on the HUD's stack.
    virtual void ShowXuanfu(engine::GameObject*) {}
    /// Closes the front panel of the HUD's stack (the panels' close buttons and the actions that
    /// end in a closed panel).
    virtual void CloseXFZhe() {}
    /// Whether the panel is the one in front.
    virtual bool IsXFQian(const engine::GameObject*) const { return false; }
    /// Opens the person panel on a record, or on a person standing in the scene; isJiaohu shows
    /// the person's interaction events.
    virtual void ShowRen(const Sp<DRen>&, bool) {}
    virtual void ShowRen(ZRen&, bool) {}
    /// The first fill of the person panel and the sect ranking, once a life (a world scene starts).
    virtual void ChushihuaUI() {}
    /// The tavern waiter's tip page 0 to 2, or the last page (99).
    virtual void ShowXiaoer(int) {}
    virtual void XiaoerClose() {}
};

/// The battle, as the fighters' actors call it back and read its look.
class IFightHH : public engine::Component {
  public:
    /// The look of the large skill-name texts (a text object of the battle scene).
    std::string JinengNameLook = "FightJinengName";
    /// The floating-text template of the next texts: 1, 2 or 3.
    int HudTNum = 3;

    /// The acting fighter's blow lands: resolves the chosen skill, heal or attack.
    virtual void JieshouGJPutong() = 0;
    /// The acting fighter's action animation has ended: the battle moves on.
    virtual void JieshouDongzuoOver() = 0;
    /// Selects the floating-text template 1, 2 or 3; any other number changes nothing.
    virtual void GaiHudT(int num) = 0;
    /// Whether an actor's hit frame and end of action are the battle's to hear: those of the
    /// acting fighter only (a counter-attack or a hit reaction moves nothing on).
    virtual bool IsNowXingdong(const engine::Component* actor) const {
        (void)actor;
        return true;
    }
};
