#pragma once
// The timed progress overlay: a title, a text and a bar (0 to 1000) that fills over the given
// seconds while the player can neither move nor fight; a ferry ride ends in the destination's
// scene. Pending outcomes (YanshiWanL) are carried out when the overlay next starts: "SY" is the
// sect teaching conference.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "world/Services.h"

class YanshiCS : public IYanshiCS {
  public:
    static constexpr float kJinduMax = 1000;

    std::string Title, Text;
    float Seconds = 0;
    float Jindu = 0;      ///< bar, 0..1000
    int ShouyeCount = 0;  ///< teaching conferences carried out
    engine::Ref<engine::GameObject> ShowYanshiOB, TName, TMiaoshu, JinduSlider;

    void Awake() override;
    void ZInit(const std::string& title, const std::string& text, float seconds) override;
    void Update() override;
    /// The sect teaching conference: the player's own sect learns his skills, its members gain
    /// experience and its prosperity rises; in another sect the player is given medicines and
    /// perhaps equipment and a manual.
    void DoShouye();

  private:
    void finish();
};
