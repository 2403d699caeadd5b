#pragma once
// The person panel, as far as the outcomes use it: putting manuals, weapons, medicines and task
// items into the player's bag (each bag kind holds at most 40 entries) and redrawing the forging
// bar.
#include "data/DMiji.h"
#include "data/DTaskWupin.h"
#include "data/DZhuangbei.h"
#include "data/Sp.h"
#include "engine/Component.h"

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
};
