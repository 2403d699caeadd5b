#include "ui/world/YanshiCS.h"

#include <algorithm>

#include "data/LinS.h"
#include "engine/Time.h"
#include "scenes/SceneMangerFun.h"

void YanshiCS::Awake() {
    if (auto* smf = SceneMangerFun::Find()) smf->YanshiCS = engine::Ref<YanshiCS>(this);
}

void YanshiCS::ZInit(const std::string& title, const std::string& text, float seconds) {
    Title = title;
    Text = text;
    Seconds = seconds;
    Jindu = 0;
    IsRunning = true;
    LinS::DD().IsCanMove = false;
    LinS::DD().IsCanFight = false;
}

void YanshiCS::Update() {
    if (!IsRunning) return;
    Jindu += Seconds > 0 ? engine::Time::deltaTime() / Seconds : 1;
    if (Jindu >= 1) finish();
}

void YanshiCS::finish() {
    Jindu = 1;
    IsRunning = false;
    LinS::DD().IsCanMove = true;
    LinS::DD().IsCanFight = true;
    auto at = std::find(YanshiWanL.begin(), YanshiWanL.end(), "SY");
    if (at != YanshiWanL.end()) {
        // the sect teaching meeting itself belongs to the sect panels; here it is counted
        ++ShouyeCount;
        YanshiWanL.erase(at);
    }
}
