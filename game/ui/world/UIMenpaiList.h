#pragma once
// The sect rankings: every sect on three pages, by combat power, by level and by resources,
// highest first. The rows are rebuilt only when the panel is shown while the world has asked
// for it (LinS::DD().IsQiangReUIMenpai: the monthly update and some outcomes set it); in
// between they keep the values of the last rebuild. OneMengpaiList is one row.
#include <vector>

#include "data/DMenpai.h"
#include "data/Sp.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "scenes/Services.h"

class UIMenpaiList : public IUIMenpaiList {
  public:
    std::vector<engine::Ref<engine::UiToggle>> LeibieToggleList;
    std::vector<engine::Ref<engine::GameObject>> MokuaiList;  ///< the three pages
    std::vector<engine::Ref<engine::GameObject>> ParentList;  ///< 0 power, 1 level, 2 resources
    engine::Ref<engine::GameObject> OneMPList;                ///< the row template
    int NowOpen = 0;
    int RebuildCount = 0;        ///< rebuilds so far
    Sp<DMenpai> JieshouMenpaiL;  ///< the sect last picked from the list

    void Awake() override;
    void OnEnable() override;
    /// Rebuilds the three pages and clears the rebuild flag, then shows (kaiguan) or hides the panel.
    void ZInit(bool kaiguan) override;
    void ToggleLeibie(bool isOn);
    void OpenOneParent(int id);
    void JieshouMenpai(const Sp<DMenpai>& menpai);
    /// Opens the player's own sect, when he belongs to one.
    void BtnWode();
};

class OneMengpaiList : public engine::Component {
  public:
    Sp<DMenpai> MeMenpai = std::make_shared<DMenpai>();

    /// Fills the row; listWhich: 1 combat power, 2 level, 3 resources.
    void ZInit(const Sp<DMenpai>& menpai, int listWhich);
    void BtnMe();
};
