#pragma once
// The online ranking and challenge board of the HUD, on its object "YunyueOB" outside the panel
// stack. The game is played offline: the panel says so, and the one result that reaches it, a
// board challenge's battle, is turned into its upload request and dropped, nothing is sent.
#include <optional>

#include "scenes/Services.h"
#include "world/ActionParam.h"

class SceneMangerFun;

class UIYunyue : public IUIYunyue {
  public:
    static constexpr const char* kTitle = "江湖榜";
    static constexpr const char* kOffline = "联网服务暂未开通，江湖榜与挑战台无法连接。";
    static constexpr const char* kOfflineTip = "排行与挑战留言都要从游戏服务器取得，眼下不能查看。";

    SceneMangerFun* SMF = nullptr;
    /// The board entry's user id the player challenged; 0 while none. It stays set for the run.
    int ToLiuyanTiaozhanId = 0;
    /// The last challenge result's upload (message 1018), as it would have been sent.
    std::optional<ActionParam> LiuyanFightParam;

    void Awake() override;
    /// A board challenge's result: nothing without a target; otherwise a notice on the outcome
    /// and the result's upload prepared. The panel stays as it is (hidden by the challenge).
    void JieshouLiuyanFight(bool isPWin) override;
    void BtnCloseMe();

  private:
    void build();
};
