// The developers' test hooks of the hub and their panel. None of this is part of a player's game:
// the panel and the frame-rate overlay exist only in a developer build or with the developer
// option, and no rule calls these operations.
#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/SQLiteHelper.h"
#include "data/Shijian.h"
#include "data/ZFun.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Ui.h"
#include "persons/FRen.h"
#include "scenes/FPSDisplay.h"
#include "scenes/SceneMangerFun.h"
#include "world/AiManager.h"

// Gives a developer buttons that push the running game straight into a state: reload the database,
// go to another scene, end a battle, move the calendar, raise the player's level, or log level
// averages and the story calendar. BuildDeveloperTools turns a fixed table and the hooks collected
// by AddDeveloperHook into one hidden panel, so a hook has to be added before the panel is built
// to get a button. Several operations write the shared data in CunD and LinS, and those changes
// remain after the panel is hidden.
void SceneMangerFun::BtnCs1() {
    SQLiteHelper h;
    h.QueryReload();
    h.SQLiteClose();
    hideChushiGuan();
}

void SceneMangerFun::BtnCs2() { LoadScene("Denglu"); }

// Hands the chosen result to FightHui as if a battle had just ended; none is fought here.
void SceneMangerFun::BtnCSFight(bool isWin) { FightHui(isWin); }

// Shifts JHTime directly instead of going through AddDay, so no day-by-day step is run for the 25
// days.
void SceneMangerFun::BtnCSTime25(bool isAdd) { CunD::JHTime += isAdd ? 25 : -25; }

namespace {
const char* PinzhiName(ZEPinzhi p) {
    // The value of p is the index, so the order has to follow the ZEPinzhi values 0 to 6; anything
    // outside that range gives "None" instead of reading past the table.
    static const char* const kNames[] = {"White", "Green", "Cyan", "Yellow", "Purple", "Orange", "Red"};
    int i = static_cast<int>(p);
    return i >= 0 && i < 7 ? kNames[i] : "None";
}
}  // namespace

void SceneMangerFun::csLevel() {
    const Sp<DRen>* found = CunD::Player();
    if (!found || !*found) {
        engine::Log::Warn("csLevel: no player");
        return;
    }
    DRen& p = **found;
    engine::Log::Info("=================");
    engine::Log::Info("初始 {} {} {}", std::string(p.Name), p.Exp, p.Level);
    int lv = p.Level + csidid;
    // Level is not assigned here: experience is written for the wanted level and ReErji works from
    // it. With Level 4 and csidid 3, lv is 7 and Exp becomes 4950.
    p.Exp = lv * lv * 100 + 50;
    FRen::GO().ReErji(p, false);
    engine::Log::Info("升级后 {} {} {}", std::string(p.Name), p.Exp, p.Level);
    CunD::JHTime += 30;
    engine::Log::Info("{}", ZFun::GO().GetTimeString());
    // Rolled once before the loop, so in one run the sects share the same value, and it is in
    // place before MeiyueUp runs.
    int shiwu = engine::Random::Range(0, 100) < 40 ? 3000 : 500;
    for (auto& [id, m] : CunD::MenpaiDic)
        if (m) m->Shiwu = shiwu;
    if (AiManager) AiManager->MeiyueUp();
    std::array<long, 7> sum{}, count{};
    for (auto& [id, r] : CunD::RenDic) {
        if (!r) continue;
        FRen::GO().ReErji(*r, false);
        int q = static_cast<int>(r->Pinzhi);
        if (q < 0 || q >= 7) continue;  // quality None is not counted
        sum[static_cast<size_t>(q)] += r->Level;
        count[static_cast<size_t>(q)] += 1;
    }
    // The average is an integer division, so levels 10 and 11 are logged as 10. Skipping empty
    // qualities also avoids a division by zero.
    for (size_t q = 0; q < 7; ++q)
        if (count[q] > 0)
            engine::Log::Info("{}  {}", PinzhiName(static_cast<ZEPinzhi>(q)), sum[q] / count[q]);
}

// Reorders PreShijianDic itself, not a copy for the log. The entries are copied out before Clear
// empties the dictionary, then set back by TimeI, which relies on the dictionary walking its
// entries in insertion order. Equal times keep their earlier order and null events sort as time 0.
void SceneMangerFun::csJuqingTime() {
    auto& dic = LinS::DD().PreShijianDic;
    std::vector<std::pair<int, Sp<Shijian>>> all;
    for (auto& [id, sj] : dic) all.emplace_back(id, sj);
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        int ta = a.second ? a.second->TimeI : 0, tb = b.second ? b.second->TimeI : 0;
        return ta < tb;
    });
    dic.Clear();
    for (auto& [id, sj] : all) dic.Set(id, sj);
    for (auto& [id, sj] : dic) {
        if (!sj || sj->TimeI <= 0) continue;
        // TimeI counts months from 1, so a full twelve still belongs to the year it ends: 12 gives
        // year 1 month 12, and 13 gives year 2 month 1.
        int year = sj->TimeI / 12 + (sj->TimeI % 12 != 0 ? 1 : 0);
        int month = sj->TimeI % 12 == 0 ? 12 : sj->TimeI % 12;
        const char* kind = sj->JQType == ZEJQType::Zhu     ? "主线 "
                           : sj->JQType == ZEJQType::Yiban ? "一般 "
                                                           : nullptr;
        if (kind)
            engine::Log::Info("{}{} {} {} 年 {} 月", kind, sj->TimeI, std::string(sj->Name), year, month);
    }
}

namespace {

std::vector<SceneMangerFun::DeveloperHook>& MoreHooks() {
    // Created on first use, so a hook can be added before any hub exists, and the list lasts for
    // the whole process rather than for one hub.
    static std::vector<SceneMangerFun::DeveloperHook> hooks;
    return hooks;
}

// F12 shows and hides the developer panel.
class DevPanelToggle : public engine::Component {
  public:
    engine::Ref<engine::GameObject> Panel;
    void Update() override {
        if (Panel && engine::Input::GetKeyDown(engine::Key::F12)) Panel->SetActive(!Panel->activeSelf());
    }
};

}  // namespace

void SceneMangerFun::AddDeveloperHook(DeveloperHook hook) {
    auto& hooks = MoreHooks();
    // the start-up may run more than once in one process (tests): a hook is kept once
    for (auto& h : hooks)
        if (h.name == hook.name) {
            // Replacing in place keeps the hook's position among the buttons. A panel that is
            // already built keeps its own copy of the old run.
            h = std::move(hook);
            return;
        }
    hooks.push_back(std::move(hook));
}

void SceneMangerFun::BuildDeveloperTools() {
    if (!IsDeveloper) return;
    namespace ui = engine::ui;
    using engine::ui::Place;
    engine::GameObject* root = gameObject();
    root->AddComponent<FPSDisplay>();
    engine::Ref<SceneMangerFun> self(this);
    struct Hook {
        const char* name;
        const char* label;
        void (*run)(SceneMangerFun&);
    };
    static const Hook kHooks[] = {
        {"BtnCs1", "重读数据库", [](SceneMangerFun& s) { s.BtnCs1(); }},
        {"BtnCs2", "回到标题", [](SceneMangerFun& s) { s.BtnCs2(); }},
        {"BtnCSFightWin", "战斗胜利", [](SceneMangerFun& s) { s.BtnCSFight(true); }},
        {"BtnCSFightLose", "战斗失败", [](SceneMangerFun& s) { s.BtnCSFight(false); }},
        {"BtnCSTime25Add", "加二十五天", [](SceneMangerFun& s) { s.BtnCSTime25(true); }},
        {"BtnCSTime25Sub", "减二十五天", [](SceneMangerFun& s) { s.BtnCSTime25(false); }},
        {"BtnCsLevel", "等级曲线", [](SceneMangerFun& s) { s.csLevel(); }},
        {"BtnCsJuqing", "剧情日历", [](SceneMangerFun& s) { s.csJuqingTime(); }},
        {"BtnShenfen", "身份分类", [](SceneMangerFun& s) { s.RenShenfenFenlei(); }},
    };
    // the panel as tall as its buttons: the title, then a button every 68 below it
    const float height = 122 + 68.0f * static_cast<float>(std::size(kHooks) + MoreHooks().size());
    auto* panel = ui::Image("UIDeveloper", root, Place::At({1, 0.5f}, {-20, 0}, {300, height}),
                            engine::Color::Rgb255(24, 32, 40, 240))
                      ->gameObject();
    ui::Text("TDevTitle", panel, Place::At({0.5f, 1}, {0, -36}, {260, 50}), "开发者 F12", 28,
             engine::TextAlign::MiddleCenter);
    // Buttons sit at -y - 30, so the first is at -110 and the ninth at -654. Nine hooks make the
    // panel 122 + 68 * 9 = 734 tall; a change of the start or step here needs the same change in
    // height.
    float y = 80;
    for (const Hook& h : kHooks) {
        auto run = h.run;
        ui::Button(h.name, panel, Place::At({0.5f, 1}, {0, -y - 30}, {260, 60}), h.label)
            ->onClick.AddListener([self, run] {
                if (self) run(*self);
            });
        y += 68;
    }
    for (const DeveloperHook& h : MoreHooks()) {
        // Copied so that the listener holds no reference into the hook list, which can grow or
        // have entries replaced later.
        auto run = h.run;
        ui::Button(h.name, panel, Place::At({0.5f, 1}, {0, -y - 30}, {260, 60}), h.label)
            ->onClick.AddListener([run] {
                if (run) run();
            });
        y += 68;
    }
    panel->SetActive(false);
    // The toggle sits on the hub root, not on the panel, so it does not depend on the panel being
    // active to notice F12 and show it again.
    root->AddComponent<DevPanelToggle>()->Panel = engine::Ref<engine::GameObject>(panel);
}
