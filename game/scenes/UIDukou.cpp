#include "scenes/UIDukou.h"

#include "data/CunD.h"
#include "data/LinS.h"
#include "engine/Log.h"
#include "engine/Sound.h"
#include "scenes/SceneMangerFun.h"
#include "world/ShijianManger.h"

namespace {
struct Ferry {
    const char* name;
    const char* scene;
};
constexpr Ferry kFerries[UIDukou::kCount] = {{"Xijing", "CJXijindukou"},
                                             {"Fengling", "CJFenglingdu"},
                                             {"Gaosheng", "CJGaoshengdk"},
                                             {"Liaodong", "CJLiaodongdk"},
                                             {"Longmen", "CJLongmenkz"}};
}  // namespace

std::string UIDukou::DukouName(int dukouId) {
    return dukouId >= 0 && dukouId < kCount ? kFerries[dukouId].name : "";
}

std::string UIDukou::DukouScene(const std::string& name) {
    for (const auto& f : kFerries)
        if (name == f.name) return f.scene;
    return {};
}

void UIDukou::Awake() { SMF = SceneMangerFun::Find(); }

void UIDukou::ZInit(int meDukou) {
    for (int i = 0; i < static_cast<int>(DukouL.size()); ++i)
        if (auto& ob = DukouL[static_cast<size_t>(i)]) ob->SetActive(i != meDukou);
}

void UIDukou::BtnCheng(int dukouId) {
    engine::Sound::Play("Button2", "UI");
    std::string ferry = DukouName(dukouId);
    if (ferry.empty()) {
        engine::Log::Error("UIDukou: no ferry {}; nothing charged", dukouId);
        return;
    }
    if (CunD::PYinliang < kFare) {
        if (SMF) SMF->Tishi("船家对你喝道：难道你想坐霸王船？", ZETishiType::Tishi);
        return;
    }
    CunD::PYinliang -= kFare;
    if (SMF && SMF->ShijianManger) SMF->ShijianManger->AddDay(false);
    if (SMF) SMF->Yanshi("乘船", "朝辞白帝彩云间，千里江陵一日还。两岸猿声啼不住，轻舟已过万重山。", 5);
    LinS::DD().YanshiS = ferry;
    // On the days the interlude is skipped (or without the overlay) nothing would ever end the
    // ride: the fare and the day are taken, so the boat lands at once.
    if (SceneMangerFun::IsYanshiSkipDay() || !SMF || !SMF->YanshiCS || !SMF->YanshiCS->IsRunning) {
        LinS::DD().YanshiS.clear();
        if (SMF) SMF->LoadScene(DukouScene(ferry));
    }
}
