#pragma once
// The monthly growth of the world: every sect appoints its officers, gains experience,
// reputation and stocks, improves its facilities, trains, arms and hardens its members and
// drifts in its relation to the player's sect; then every person gains experience and learns
// skills at a new level. Run once a month by the world clock's hand-off; saves at its end.
#include "engine/Component.h"

class ISceneMangerFun;

class AiManager : public engine::Component {
  public:
    ISceneMangerFun* SMF = nullptr;

    void Awake() override;
    void MeiyueUp();
    /// The monthly update without its closing save; false when the world was too small to grow
    /// (and so is not saved either).
    bool MeiyueGrow();
    /// The officer coefficient of a person of this level and quality.
    float JSXishuFromRen(int level, int pinzhi);
    int JSExpFromPinzhi(int exp, int pinzhi);
    /// The identity (a ZEShenfen) of a new member of a sect.
    int JSMenpaiShenfen(int menpai, bool isMan);
    /// One raid between two sects, told as a rumour.
    void AiMenpaiLueduo();
};
