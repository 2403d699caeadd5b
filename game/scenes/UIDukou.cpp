#include "scenes/UIDukou.h"

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Sound.h"
#include "engine/Ui.h"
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

void UIDukou::Build() {
    namespace ui = engine::ui;
    using engine::Color;
    using engine::ui::Place;
    engine::GameObject* o = gameObject();
    auto* card =
        ui::Image("Card", o, Place::At({0.5f, 0.5f}, {}, {1000, 760}), Color::Rgb255(52, 44, 36, 245));
    engine::GameObject* c = card->gameObject();
    ui::Text("TTitle", c, Place::At({0.5f, 1}, {0, -50}, {600, 60}), "渡口", 40,
             engine::TextAlign::MiddleCenter)
        ->color = Color::Rgb255(236, 214, 160);
    ui::Text("TTip", c, Place::At({0.5f, 1}, {0, -116}, {800, 48}), "每次渡河船资二十两，需时一日", 26,
             engine::TextAlign::MiddleCenter);
    ui::Button("BtnClose", c, Place::At({1, 1}, {-80, -50}, {120, 56}), "离开")
        ->onClick.AddListener(this, &UIDukou::BtnClose);
    for (int i = 0; i < kCount; ++i) {
        std::string scene = DukouScene(DukouName(i));
        engine::GameObject* row =
            ui::Image("Dukou" + std::to_string(i), c,
                      Place::At({0.5f, 1}, {0, -200.0f - 100.0f * i}, {880, 84}), Color::Rgb255(72, 60, 46))
                ->gameObject();
        auto* t = ui::Text("TName", row, Place::At({0, 0.5f}, {200, 0}, {340, 60}),
                           ZFun::GO().GetSceneName(scene), 30);
        t->color = Color::Rgb255(236, 214, 160);
        auto* b = ui::Button("BtnCheng", row, Place::At({1, 0.5f}, {-120, 0}, {200, 60}), "乘船");
        b->onClick.AddListener(this, [i](UIDukou& d) { d.BtnCheng(i); });
        DukouL.emplace_back(row);
    }
}

void UIDukou::BtnClose() {
    engine::Sound::Play("Button1", "UI");
    gameObject()->SetActive(false);
}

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
    gameObject()->SetActive(false);  // the panel closes as the boat leaves
    // On the days the interlude is skipped (or without the overlay) nothing would ever end the
    // ride: the fare and the day are taken, so the boat lands at once.
    if (SceneMangerFun::IsYanshiSkipDay() || !SMF || !SMF->YanshiCS || !SMF->YanshiCS->IsRunning) {
        LinS::DD().YanshiS.clear();
        if (SMF) SMF->LoadScene(DukouScene(ferry));
    }
}
