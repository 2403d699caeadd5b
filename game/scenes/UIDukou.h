#pragma once
// The ferry panel: one entry per ferry; a crossing costs 20 silver and one day and ends, after
// the boat ride's interlude, in the chosen ferry's scene.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

class SceneMangerFun;

/// The five ferries, in the order of the panel's entries.
enum class ZEDukou { Xijing = 0, Fengling, Gaosheng, Liaodong, Longmen };

class UIDukou : public engine::Component {
  public:
    static constexpr int kFare = 20;  ///< silver per crossing
    static constexpr int kCount = 5;

    SceneMangerFun* SMF = nullptr;
    std::vector<engine::Ref<engine::GameObject>> DukouL;  ///< one entry per ferry, ZEDukou order

    /// The member name of a ferry ("Xijing"...); empty outside the five.
    static std::string DukouName(int dukouId);
    /// The scene of a ferry named by its member name ("Xijing" -> "CJXijindukou"), as the ferry
    /// file gives it; empty for none.
    static std::string DukouScene(const std::string& name);

    /// Lays out the panel: a card with one entry per ferry (its name, the fare, a button that
    /// crosses there) and a button to stay ashore.
    void Build();
    /// Closes the panel without crossing.
    void BtnClose();
    void Awake() override;
    /// Shows every ferry but the one where the player stands.
    void ZInit(int meDukou);
    /// A crossing to the ferry dukouId.
    void BtnCheng(int dukouId);

  private:
    static constexpr float kRowStep = 100;  ///< layout units between two ferries' rows
    float rowTop_ = -196;                   ///< the first row's offset from the card's top
};
