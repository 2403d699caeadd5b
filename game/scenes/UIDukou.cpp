#include "scenes/UIDukou.h"

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Sound.h"
#include "engine/Ui.h"
#include "scenes/FerryRoutes.h"
#include "scenes/SceneMangerFun.h"
#include "world/ShijianManger.h"

namespace {
// the member names of ZEDukou, in its order
constexpr const char* kNames[UIDukou::kCount] = {"Xijing", "Fengling", "Gaosheng", "Liaodong", "Longmen"};
}  // namespace

std::string UIDukou::DukouName(int dukouId) {
    return dukouId >= 0 && dukouId < kCount ? kNames[dukouId] : "";
}

std::string UIDukou::DukouScene(const std::string& name) {
    if (name.empty()) return {};
    for (const auto& f : ferry::All())
        if (name == f.name) return f.scene;
    return {};
}

void UIDukou::Awake() { SMF = SceneMangerFun::Find(); }

void UIDukou::Build() {
    namespace ui = engine::ui;
    using engine::Color;
    using engine::ui::Place;
    engine::GameObject* o = gameObject();
    // Hosted by the HUD, the panel has the host's card, title and close button already (the
    // stack's own close keeps the mask in step); alone it makes its own.
    const bool hosted = o->FindChild("TPanelTitle") != nullptr;
    auto* card = ui::Image("Card", o, Place::At({0.5f, 0.5f}, {0, hosted ? -40.0f : 0}, {1000, 580}),
                           Color::Rgb255(52, 44, 36, 245));
    engine::GameObject* c = card->gameObject();
    if (!hosted) {
        ui::Text("TTitle", c, Place::At({0.5f, 1}, {0, -50}, {600, 60}), "渡口", 40,
                 engine::TextAlign::MiddleCenter)
            ->color = Color::Rgb255(236, 214, 160);
        ui::Button("BtnClose", c, Place::At({1, 1}, {-80, -50}, {120, 56}), "离开")
            ->onClick.AddListener(this, &UIDukou::BtnClose);
    }
    ui::Text("TTip", c, Place::At({0.5f, 1}, {0, hosted ? -50.0f : -116.0f}, {800, 48}),
             "每次渡河船资二十两，需时一日", 26, engine::TextAlign::MiddleCenter);
    rowTop_ = hosted ? -130.0f : -196.0f;
    for (int i = 0; i < kCount; ++i) {
        std::string scene = DukouScene(DukouName(i));
        engine::GameObject* row =
            ui::Image("Dukou" + std::to_string(i), c,
                      Place::At({0.5f, 1}, {0, rowTop_ - kRowStep * i}, {880, 84}), Color::Rgb255(72, 60, 46))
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
    // the other ferries close up, so the own ferry's row leaves no gap
    int shown = 0;
    for (int i = 0; i < static_cast<int>(DukouL.size()); ++i) {
        auto& ob = DukouL[static_cast<size_t>(i)];
        if (!ob) continue;
        ob->SetActive(i != meDukou);
        if (i == meDukou) continue;
        if (auto* r = ob->GetComponent<engine::UiRect>()) r->anchoredPosition.y = rowTop_ - kRowStep * shown;
        ++shown;
    }
}

void UIDukou::BtnCheng(int dukouId) {
    engine::Sound::Play("Button2", "UI");
    std::string ferry = DukouName(dukouId);
    if (ferry.empty() || DukouScene(ferry).empty()) {
        // no boat lands where no ferry file says it may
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
