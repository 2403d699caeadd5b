#pragma once
// The person panel, as far as the world uses it: putting manuals, weapons, medicines and task
// items into the player's bag (each bag kind holds at most 40 entries), redrawing the forging
// bar, and the interaction area of a person met in a scene: its first two pending events, the
// general talks (encounters 10 to 28) and recruiting into the player's own sect.
#include <vector>

#include "data/DMiji.h"
#include "data/DRen.h"
#include "data/DTaskWupin.h"
#include "data/DZhuangbei.h"
#include "data/Sp.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "world/Services.h"

struct Shijian;
class ZRen;
namespace engine {
class UiText;
}

class EUIRen : public IEUIRen {
  public:
    static constexpr size_t kBaoguoMax = 40;
    int DuanzaoLevel = 0;  ///< the forging number shown

    void Awake() override;
    bool GetWupin(const Sp<DMiji>& miji) override;
    bool GetWupin(const Sp<DZhuangbei>& zhuangbei) override;
    bool GetWupin(int yaoZid) override;
    /// A task item goes into the task bag; it has no limit of its own.
    bool GetWupin(const Sp<DTaskWupin>& wupin) override;
    void ReDuanzaoLevel() override;

    // The person shown, and the talks with person actors (encounters 10 to 28).
    Sp<DRen> ShowRen;
    engine::Ref<engine::GameObject> ShowRenOB;  ///< the shown person's actor in the scene
    engine::Ref<ZRen> NowZRen;                  ///< the actor, in scene-person mode
    bool isCanJiaohu = true;                    ///< the interaction area may show

    /// Record view of any person; the interaction area only when isJiaohu.
    void ZInit(const Sp<DRen>& ren, bool isJiaohu) override;
    /// A person met in a scene: its events are the actor's own list.
    void ZInit(ZRen& zren, bool isJiaohu) override;
    /// Filled once with the player as the first world scene starts; left hidden.
    void FirstZInit(const Sp<DRen>& player) override;
    /// The bag tab (the sheet's tabs are not built yet: the sheet stays as it is).
    void OpenXingnang() override {}
    /// The events the shown person offers: the actor's own list in scene-person mode.
    std::vector<Sp<Shijian>>& NowShijianL();
    /// Redraws the interaction area: up to two event buttons and the recruit button.
    void RefreshShijian();
    /// Start the first or the second pending event; the shown person is the named person of
    /// events 601, 1701 and 1801.
    void BtnShijianMain();
    void BtnShijianMain2();
    /// Starts an encounter with the person shown, refusing a repeated talk with the same actor
    /// and a sixth kill in a month.
    void DoNpcYiban(int encounterId);
    /// Starts taking in LinS::DD().NewRen as a disciple of the player's own sect.
    void BtnNewruShijian();

  private:
    void startPending(size_t index);
    void close();
    std::vector<Sp<Shijian>> ownShijianL_;  ///< the empty event list of the other modes
    bool sceneMode_ = false;
    std::vector<std::pair<engine::Ref<engine::GameObject>, int>> talked_;  ///< (actor, encounter)
    engine::Ref<engine::GameObject> jiaohuPanel_, zhuBtn_, zhuBtn2_, newRuBtn_;
    engine::Ref<engine::UiText> tName_;  ///< who is shown
};
