#pragma once
// The portrait: one person's figure in a frame of its own, beside the dialogue box (and later on
// the person sheet and in the new-role preview). Shown by person id (not rebuilt while the same
// person is shown) or by record (always rebuilt).
#include <optional>

#include "data/DRen.h"
#include "data/Sp.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "scenes/Services.h"

class ZRen;

class Xiaoxiang : public IXiaoxiang {
  public:
    /// The render layer of portrait figures.
    static constexpr int kLayer = 11;

    engine::Ref<engine::GameObject> Parent;  ///< the portrait's anchor; the figure goes under it
    int NowZid = -1;                         ///< the person last shown by id
    Sp<DRen> ren;                            ///< the person record last shown by id
    Sp<DRen> Shown;                          ///< the record whose figure stands there now
    engine::Ref<ZRen> Figure;                ///< that figure's actor

    void Awake() override;
    /// The person of the saved world; nothing changes while that person is already shown.
    void ShowI(int zid) override;
    /// A record that need not be in the world; always rebuilt, NowZid unchanged.
    void ShowRen(const Sp<DRen>& r) override;

  private:
    void build(const Sp<DRen>& r);
    struct Spot {
        engine::Vec2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
    };
    std::optional<Spot> home;  ///< where the speaker's portrait stands (a frame may move it)
};
