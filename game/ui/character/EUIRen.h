#pragma once
// The person panel, as far as the outcomes use it: putting manuals, weapons, medicines and task
// items into the player's bag (each bag kind holds at most 40 entries) and redrawing the forging
// bar.
#include "data/DMiji.h"
#include "data/DTaskWupin.h"
#include "data/DZhuangbei.h"
#include "data/Sp.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "persons/DRen.h"

class EUIRen : public engine::Component {
  public:
    static constexpr size_t kBaoguoMax = 40;
    int DuanzaoLevel = 0;  ///< the forging number shown

    void Awake() override;
    bool GetWupin(const Sp<DMiji>& miji);
    bool GetWupin(const Sp<DZhuangbei>& zhuangbei);
    bool GetWupin(int yaoZid);
    /// A task item goes into the task bag; it has no limit of its own.
    bool GetWupin(const Sp<DTaskWupin>& wupin);
    void ReDuanzaoLevel();

    // The person shown, and the talks with person actors (encounters 10 to 28).
    Sp<DRen> ShowRen;
    engine::Ref<engine::GameObject> ShowRenOB;  ///< the shown person's actor in the scene
    /// Starts an encounter with the person shown, refusing a repeated talk with the same actor
    /// and a sixth kill in a month.
    void DoNpcYiban(int encounterId);
    /// Starts taking in LinS::DD().NewRen as a disciple of the player's own sect.
    void BtnNewruShijian();

  private:
    std::vector<std::pair<engine::Ref<engine::GameObject>, int>> talked_;  ///< (actor, encounter)
};
