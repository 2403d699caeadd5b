/*
 * Runs a timed overlay that locks the player and releases him when its bar is full. ZInit shows
 * the box, carries out pending "SY" outcomes and sets the locks in LinS; Update fills the bar by
 * frame time and calls finish at the end. The locks are shared flags, so the overlay must reach
 * finish for movement and fighting to return. DoShouye hands out the conference's rewards at the
 * start of the overlay, not at its end.
 */
#include "ui/world/YanshiCS.h"

#include <algorithm>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "scenes/SceneMangerFun.h"
#include "scenes/UIDukou.h"

namespace ui = engine::ui;
using engine::ui::Place;

void YanshiCS::Awake() {
    if (auto* smf = SceneMangerFun::Find()) smf->YanshiCS = engine::Ref<IYanshiCS>(this);
    engine::GameObject* p = gameObject();
    auto* box = ui::Image("ShowYanshi", p, Place::At({0.5f, 0.5f}, {}, {1000, 260}),
                          engine::Color::Rgb255(30, 26, 22, 235));
    engine::GameObject* b = box->gameObject();
    TName = engine::Ref<engine::GameObject>(ui::Text("TName", b, Place::At({0.5f, 1}, {0, -40}, {900, 56}),
                                                     "", 38, engine::TextAlign::MiddleCenter)
                                                ->gameObject());
    TMiaoshu =
        engine::Ref<engine::GameObject>(ui::Text("TMiaoshu", b, Place::At({0.5f, 0.5f}, {0, 0}, {900, 60}),
                                                 "", 28, engine::TextAlign::MiddleCenter)
                                            ->gameObject());
    auto* slider = ui::Slider("JinduSlider", b, Place::At({0.5f, 0}, {0, 50}, {880, 28}), 0, kJinduMax);
    slider->interactable = false;  // the bar only shows progress
    JinduSlider = engine::Ref<engine::GameObject>(slider->gameObject());
    ShowYanshiOB = engine::Ref<engine::GameObject>(b);
    b->SetActive(false);
}

// Calling it while a bar is running starts over from 0 with the new title, text and length.
void YanshiCS::ZInit(const std::string& title, const std::string& text, float seconds) {
    Title = title;
    Text = text;
    Seconds = seconds;
    Jindu = 0;
    // Awake sets ShowYanshiOB after the other three handles, so this one test covers them too.
    if (ShowYanshiOB) {
        ShowYanshiOB->SetActive(true);
        TName->GetComponent<engine::UiText>()->text = title;
        TMiaoshu->GetComponent<engine::UiText>()->text = text;
        JinduSlider->GetComponent<engine::UiSlider>()->SetValueWithoutNotify(0);
    }
    // Walks backwards by index because entries are erased on the way. Each "SY" is taken out
    // before it is carried out, so it counts once; other entries stay in the list.
    for (size_t i = YanshiWanL.size(); i-- > 0;)
        if (YanshiWanL[i] == "SY") {
            YanshiWanL.erase(YanshiWanL.begin() + static_cast<std::ptrdiff_t>(i));
            DoShouye();
        }
    IsRunning = true;
    LinS::DD().IsCanMove = false;
    LinS::DD().IsCanFight = false;
}

void YanshiCS::Update() {
    if (!IsRunning) return;
    // The step is the frame's share of the whole: with 5 seconds and a frame of 0.02 the bar gains
    // 4 of 1000. A length of 0 or less fills it on the first Update, which also avoids dividing by
    // zero.
    Jindu += Seconds > 0 ? engine::Time::deltaTime() / Seconds * kJinduMax : kJinduMax;
    if (Jindu >= kJinduMax) {
        finish();
        return;
    }
    if (JinduSlider) JinduSlider->GetComponent<engine::UiSlider>()->SetValueWithoutNotify(Jindu);
}

void YanshiCS::finish() {
    Jindu = kJinduMax;
    IsRunning = false;
    // The locks are lifted before a ferry ride loads its scene, so the player arrives able to
    // move.
    LinS& dd = LinS::DD();
    dd.IsCanMove = true;
    dd.IsCanFight = true;
    engine::Sound::Play("TishiYes", "UI");
    if (ShowYanshiOB) ShowYanshiOB->SetActive(false);
    // a crossing ends on the far bank
    if (std::string scene = UIDukou::DukouScene(dd.YanshiS); !scene.empty())
        if (auto* smf = SceneMangerFun::Find()) smf->LoadScene(scene);
    // Cleared after DukouScene has read it; left standing, it would send the next overlay to the
    // same bank again.
    dd.YanshiS.clear();
}

void YanshiCS::DoShouye() {
    // Counted before the player is looked up, so a dropped conference counts as well.
    ++ShouyeCount;
    SceneMangerFun* smf = SceneMangerFun::Find();
    const Sp<DRen>* player = CunD::Player();
    if (!player || !*player) {
        engine::Log::Warn("YanshiCS: no player; the teaching conference is dropped");
        return;
    }
    const Sp<DMenpai>* found = CunD::MenpaiDic.Find((*player)->Menpai);
    DMenpai* s = found ? found->get() : nullptr;
    if (s && s->ZEMenpai == ZEMenpai::Player) {
        // the sect's library takes the player's own skill records
        for (const auto& jn : (*player)->AllJinengList) {
            if (!jn) continue;
            // A skill is held when the same record or one with the same Zid is in the library, so
            // a repeated conference adds no duplicates.
            bool held = std::any_of(s->JinengList.begin(), s->JinengList.end(), [&](const Sp<DJineng>& k) {
                return k && (k == jn || k->Zid == jn->Zid);
            });
            if (!held) s->JinengList.push_back(jn);
        }
        // With the three facilities at 3 each, every member gains 9 * 20 + 500 = 680.
        int gain = (s->Biguan + s->Lianwu + s->Cangjing) * 20 + 500;
        for (const auto& r : s->RenList)
            if (r) r->Exp += gain;
        int up = engine::Random::Closed(20, 49);
        // Prosperity stops at 1000.
        s->FanrongI = std::min(s->FanrongI + up, 1000);
        if (smf) smf->Tishi("门派繁荣增加：" + std::to_string(up), ZETishiType::Zhongyao);
    } else if (smf) {
        // Two of item 3 and two of item 6, given whatever the rolls below bring.
        for (int yao : {3, 3, 6, 6}) smf->ItemAdd(yao);
        ZFun& z = ZFun::GO();
        // One roll decides both extras: 10 tries for equipment and a manual, 30 for equipment
        // alone, 40 or more for neither. A manual therefore never comes without a try for
        // equipment.
        int r = engine::Random::Closed(0, 99);
        auto q = static_cast<ZEPinzhi>(engine::Random::Closed(0, 3));
        std::string zhuangbei, wuxue;
        if (r < 40) {
            int e = engine::Random::Closed(1, 52);
            if (Sp<DZhuangbei> zb = z.SCZhuangbei(e, q)) {
                zhuangbei = zb->Name;
                smf->ItemAdd(zb);
            } else {
                engine::Log::Warn("YanshiCS: equipment {} is missing; none given", e);
            }
        }
        if (r < 20 && s) {
            // The manual is drawn from the sect's own skills up to Yellow quality; a sect without
            // such a skill gives none.
            std::vector<int> ids;
            for (const auto& jn : s->JinengList)
                if (jn && I(jn->Pinzhi) <= I(ZEPinzhi::Yellow)) ids.push_back(jn->Zid);
            if (const int* id = engine::Random::Pick(ids))
                if (Sp<DMiji> m = z.SCMiji(*id)) {
                    wuxue = m->Jineng ? m->Jineng->Name : m->Name;
                    smf->ItemAdd(m);
                }
        }
        smf->JLTishi("参加授业大会获得 丹药数枚");
        if (!zhuangbei.empty()) smf->JLTishi("参加授业大会获得装备 " + zhuangbei);
        if (!wuxue.empty()) smf->JLTishi("参加授业大会获得武学 " + wuxue);
    }
    // Told after either kind of conference, in the player's own sect or another.
    if (smf) smf->Chuanyan("门派授业会后，各门各派弟子武学大有长进。", I(ZETishiType::Zhongyao));
}
