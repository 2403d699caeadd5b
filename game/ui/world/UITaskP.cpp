/*
 * Builds the task book's widgets in code and fills them from the save data and the event tables.
 * LeftTask throws the old rows away and makes new ones from the month, the chapter and the saved
 * marks of past contests. ShowZong then selects a row, and selecting hands the row's event to
 * ShowOne, which fills the detail and keeps the event in ShowShijian. BtnKaiqiTask acts on that
 * kept event, so the start button follows the last task shown. Awake has to run first, since the
 * row template and the list's content come from it.
 */
#include "ui/world/UITaskP.h"

#include "data/CunD.h"
#include "data/Ids.h"
#include "data/LinS.h"
#include "data/Shijian.h"
#include "data/ZFun.h"
#include "engine/Sound.h"
#include "engine/Ui.h"
#include "scenes/SceneMangerFun.h"
#include "world/FShijian.h"
#include "world/ShijianManger.h"

namespace ui = engine::ui;
using engine::ui::Place;

void UITaskP::Awake() {
    if (auto* smf = SceneMangerFun::Find()) smf->UITaskP = engine::Ref<IUITaskP>(this);
    engine::GameObject* p = gameObject();
    // a card of the HUD's size; the HUD adds the title and the close button along its top edge
    if (!p->GetComponent<engine::UiRect>())
        p->AddComponent<engine::UiRect>()->Place({0.5f, 0.5f}, {}, {1600, 860});
    if (!p->GetComponent<engine::UiImage>())
        p->AddComponent<engine::UiImage>()->color = engine::Color::Rgb255(40, 34, 28);
    // x, y from the card's top-left corner, y downwards
    auto at = [](float x, float y, float w, float h) { return Place::At({0, 1}, {x, -y}, {w, h}); };
    auto* list = ui::ScrollView("LTask", p, at(30, 100, 600, 720));
    LTaskParents = list->content;
    // One hidden row serves as the template that LeftTask clones for each task. OneTaskRW finds
    // its children by name (MeTo, TName, TitleOB, TTitle), so a rename here has to be made there
    // too.
    auto* tmpl = ui::Node("OneLTask", p, Place::At({0.5f, 0.5f}, {}, {580, 64}));
    tmpl->AddComponent<OneTaskRW>();
    tmpl->AddComponent<engine::UiButton>();
    // The toggle is a mark, not a control: clicks go to the button on the row, and BtnMeNoSound
    // sets the toggles from code.
    ui::Toggle("MeTo", tmpl, at(16, 8, 48, 48), "")->interactable = false;
    ui::Text("TName", tmpl, at(76, 4, 420, 56), "");
    auto* badge = ui::Node("TitleOB", tmpl, at(508, 4, 56, 56));
    ui::Text("TTitle", badge, Place::Fill(), "", 30, engine::TextAlign::MiddleCenter);
    tmpl->SetActive(false);
    OneLTask = engine::Ref<engine::GameObject>(tmpl);
    auto text = [&](const char* name, float y, float h) {
        return engine::Ref<engine::GameObject>(
            ui::Text(name, p, at(670, y, 900, h), "", 28, engine::TextAlign::UpperLeft)->gameObject());
    };
    TSName = text("TSName", 100, 56);
    TSQi = text("TSQi", 170, 44);
    TSZhong = text("TSZhong", 220, 44);
    TSMiaoshu = text("TSMiaoshu", 290, 420);
    // The listener holds a Ref and tests it, so a click that arrives after the panel is gone does
    // nothing.
    engine::Ref<UITaskP> self(this);
    auto* start = ui::Button("SKaiqi", p, at(1310, 760, 240, 64), "开启");
    start->onClick.AddListener([self] {
        if (self) self->BtnKaiqiTask();
    });
    SKaiqiOB = engine::Ref<engine::GameObject>(start->gameObject());
}

// Each opening rebuilds the rows and selects one, so the book follows the current month. Before
// Awake has built the list there is nothing to fill.
void UITaskP::OnEnable() {
    if (!LTaskParents) return;
    LeftTask();
    ShowZong(0);
}

// Rebuilds the rows but selects none, unlike OnEnable: the detail and ShowShijian stay as they
// were.
void UITaskP::ReLeftTask() {
    ++ReLeftTaskCount;
    LeftTaskIDDic.Clear();
    LeftTask();
}

// Children already destroyed are passed over, as are those that carry no OneTaskRW.
std::vector<OneTaskRW*> UITaskP::Rows() const {
    std::vector<OneTaskRW*> out;
    if (!LTaskParents) return out;
    for (auto& c : LTaskParents->children())
        if (!c->IsDestroyed())
            if (auto* r = c->GetComponent<OneTaskRW>()) out.push_back(r);
    return out;
}

void UITaskP::LeftTask() {
    if (!LTaskParents) return;
    // the old rows go at once: the book picks its first row right after a rebuild
    ui::ClearChildrenNow(LTaskParents.get());
    LeftTaskIDDic.Clear();
    LinS& dd = LinS::DD();
    ZFun& z = ZFun::GO();
    int m = z.GetAllYue();
    int zhang = z.GetZhangI();
    // Tracker ids above 0 are noted for ShowZong, and the first row with an id keeps it: with both
    // errands open, id 3 leads to the intel row, which is added first. A null event adds no row.
    auto add = [&](const Sp<Shijian>& sj, bool on, int titleI, int trackId) {
        if (!sj) return;
        engine::GameObject* row = ui::Row(OneLTask.get(), LTaskParents.get());
        auto* rw = row->GetComponent<OneTaskRW>();
        rw->ZInit(sj, *this, on, titleI);
        if (trackId > 0 && !LeftTaskIDDic.ContainsKey(trackId))
            LeftTaskIDDic.Set(trackId, engine::Ref<OneTaskRW>(rw));
    };
    // An id that the table lacks gives null, which add ignores.
    auto fixed = [&](int id) -> Sp<Shijian> {
        const Sp<Shijian>* sj = dd.PreShijianDic.Find(id);
        return sj ? *sj : nullptr;
    };
    if (Sp<Shijian> zhu = FShijian::FirstDue(dd.PreZhuShijianDic, m); zhu && zhu->Zid > 0 && zhu->TimeI > 0)
        add(zhu, true, 1, 1);
    if (Sp<Shijian> yb = FShijian::FirstDue(dd.PreYibanShijianDic, m); yb && yb->Zid > 0 && yb->TimeI > 0)
        add(yb, false, 2, 2);
    // Listed from chapter 4 until this month's entry is made: BtnKaiqiTask stores the month in
    // TaskQunyingYue, which hides the row until the next month.
    if (zhang >= 4 && CunD::TaskQunyingYue < m) add(fixed(ShijianId::HeroesContest), false, -1, 0);
    // Three months lie between two challenges: one started in month 31 brings the row back in
    // month 34.
    if (m >= 31 && m - 3 >= CunD::Task3TiguanYue) add(fixed(ShijianId::ChallengeFight), false, -1, 0);
    // Open in months 7 to 17 and again from month 27.
    if (m >= 7 && !(m >= 18 && m <= 26) && CunD::TaskXiaojiaoYue < m)
        add(fixed(ShijianId::SectContest), false, -1, 0);
    // These two are marked by year, not by month. The year-end contest is tried only when the
    // mid-year one is not listed, so the two never stand in the list together.
    int nian = z.GetTimeNian();
    if (m >= 6 && z.GetTimeYue() <= 6 && CunD::TaskLeitaiZhong < nian)
        add(fixed(ShijianId::MidYearContest), false, -1, 0);
    else if (m >= 27 && zhang >= 4 && CunD::TaskLeitaiMo < nian)
        add(fixed(ShijianId::YearEndContest), false, -1, 0);
    if (dd.QingbaoToMenpai != ZEMenpai::None) add(fixed(ShijianId::IntelStart), false, -1, 3);
    if (dd.YunbiaoToMenpai != ZEMenpai::None) add(fixed(ShijianId::EscortStart), false, -1, 3);
    if (CunD::NewbieI <= 998) {
        int id = ShijianId::NewbieGuide + CunD::NewbieI;  // "901" and the step in two digits
        // A guide step is listed only while its id is within the current chapter's limit. The
        // limit itself is left out in chapters 1 and 2 but included in chapter 3; from chapter 4
        // on no guide row appears.
        bool inChapter = (zhang == 1 && id < ShijianId::NewbieEscort) ||
                         (zhang == 2 && id < ShijianId::NewbieFollow) ||
                         (zhang == 3 && id <= ShijianId::NewbieLadder);
        if (inChapter && CunD::NewbieI >= 0 && CunD::NewbieI <= 99) add(fixed(id), false, -1, 5);
    }
}

void UITaskP::ShowZong(int id) {
    if (id != 0) return;  // only the task tab is built
    auto rows = Rows();
    if (rows.empty()) return;
    LinS& dd = LinS::DD();
    // XFShowTaskID is a one-time request, cleared once its row is found. With no such row the
    // first one is chosen and the request stays for a later call.
    if (dd.XFShowTaskID > 0)
        if (const auto* r = LeftTaskIDDic.Find(dd.XFShowTaskID); r && *r) {
            (*r)->KaiguanTO(true);
            (*r)->BtnMeNoSound();
            dd.XFShowTaskID = 0;
            return;
        }
    rows.front()->KaiguanTO(true);
    rows.front()->BtnMeNoSound();
}

void UITaskP::JieshouLeftTask(const Sp<Shijian>& sj) { ShowOne(sj); }

void UITaskP::ShowOne(const Sp<Shijian>& sj) {
    if (!sj) return;
    ShowShijian = sj;
    ZFun& z = ZFun::GO();
    auto set = [](engine::Ref<engine::GameObject>& ob, const std::string& t) {
        if (ob) ob->GetComponent<engine::UiText>()->text = t;
    };
    // Later writes win, so the order matters: plain dates for plot and ordinary events, then the
    // monthly or yearly form of a recurring event, then the fixed texts of the contests and the
    // guide.
    if (sj->JQType == ZEJQType::Zhu || sj->JQType == ZEJQType::Yiban) {
        set(TSQi, z.TimeIToS(sj->TQi));
        set(TSZhong, z.TimeIToS(sj->TJieshu));
    }
    // With -2 the two bounds are days of the month, so a TQi of 5 is shown as 本月5; with -1 they
    // count within the year. BtnKaiqiTask reads them the same way.
    if (sj->TPinglvI == -2) {
        set(TSQi, "本月" + std::to_string(sj->TQi));
        set(TSZhong, "本月" + std::to_string(sj->TJieshu));
    } else if (sj->TPinglvI == -1) {
        set(TSQi, "本年" + z.TimeIToSNianyue(sj->TQi));
        set(TSZhong, "本年" + z.TimeIToSNianyue(sj->TJieshu));
    }
    set(TSName, sj->Name);
    set(TSMiaoshu, sj->Miaoshu);
    // These texts repeat the windows that BtnKaiqiTask tests as days 5 to 15 and 16 to 25; change
    // both places together.
    if (sj->Zid == ShijianId::HeroesContest) {
        set(TSQi, "本月5日");
        set(TSZhong, "本月15日");
    } else if (sj->Zid == ShijianId::ChallengeFight) {
        set(TSQi, "本月16日");
        set(TSZhong, "本月25日");
    } else if (sj->IsNewbieZhiyin) {
        set(TSQi, "新手指引");
        set(TSZhong, "新手指引");
    }
    // An ordinary event can be read here but not started, so its start button is hidden.
    if (SKaiqiOB) SKaiqiOB->SetActive(sj->JQType != ZEJQType::Yiban);
}

// Call it once per cloned row: it adds a click listener each time, and a second one would run
// BtnMe twice for one click.
void OneTaskRW::ZInit(const Sp<Shijian>& db, UITaskP& cs, bool isMeOn, int titleI) {
    MeD = db;
    MeCS = engine::Ref<UITaskP>(&cs);
    engine::GameObject* row = gameObject();
    row->FindChild("TName")->GetComponent<engine::UiText>()->text = db->Name;
    KaiguanTO(isMeOn);
    engine::GameObject* badge = row->FindChild("TitleOB");
    if (titleI < 0) {
        badge->SetActive(false);
    } else if (titleI == 1 || titleI == 2) {
        badge->SetActive(true);
        auto* t = badge->FindChild("TTitle")->GetComponent<engine::UiText>();
        t->text = titleI == 1 ? "主" : "轶";
        t->color = ZFun::GO().GetTYColor(titleI == 1 ? ZEColor::Orange : ZEColor::Cyan);
    }
    engine::Ref<OneTaskRW> self(this);
    row->GetComponent<engine::UiButton>()->onClick.AddListener([self] {
        if (self) self->BtnMe();
    });
}

void OneTaskRW::BtnMe() {
    engine::Sound::Play("Button1", "UI");
    BtnMeNoSound();
}

// Kept apart from BtnMe so that ShowZong can select a row by itself without the click sound.
void OneTaskRW::BtnMeNoSound() {
    // the rows' toggles are one choice: the chosen row's goes on, the others' off
    if (MeCS)
        for (auto* r : MeCS->Rows()) r->KaiguanTO(r == this);
    if (MeCS) MeCS->JieshouLeftTask(MeD);
}

// Sets the mark without raising the toggle's change event; a row that has no toggle is left alone.
void OneTaskRW::KaiguanTO(bool isOpen) {
    if (engine::GameObject* t = gameObject()->FindChild("MeTo"))
        if (auto* to = t->GetComponent<engine::UiToggle>()) to->SetIsOnWithoutNotify(isOpen);
}

// Closes the book, then sorts the event: errands and guide steps end there, the two contests with
// fixed days have their own branches, and what remains must pass the window check before DoShijian
// runs.
void UITaskP::BtnKaiqiTask() {
    if (!ShowShijian) return;
    SceneMangerFun* smf = SceneMangerFun::Find();
    // Tested before closing, so the book stays open when there is nothing that could run the
    // event.
    if (!smf || !smf->ShijianManger) return;
    // the book closes first (it is the front panel when its button is pressed)
    if (SceneMangerFun* hub = SceneMangerFun::Find();
        hub && hub->Xuanfu && hub->Xuanfu->IsXFQian(gameObject()))
        hub->Xuanfu->CloseXFZhe();
    else
        gameObject()->SetActive(false);
    Shijian& sj = *ShowShijian;
    ZFun& z = ZFun::GO();
    int d = z.GetTimeRi();
    int yue = z.GetAllYue();
    if (sj.Zid == ShijianId::IntelStart || sj.Zid == ShijianId::EscortStart || sj.IsNewbieZhiyin) return;
    // The month is marked before the scene loads, which allows one entry a month; a second try
    // closes the book and does nothing more. Outside these days the general check below decides.
    if (sj.Zid == ShijianId::HeroesContest && d >= 5 && d <= 15) {
        if (CunD::TaskQunyingYue < yue) {
            CunD::TaskQunyingYue = yue;
            smf->LoadScene("Qunying");
        }
        return;
    }
    if (sj.Zid == ShijianId::ChallengeFight && d >= 16 && d <= 25) {
        // The same three-month gap that LeftTask uses to list the row.
        if (yue - 3 >= CunD::Task3TiguanYue) {
            CunD::Task3TiguanYue = yue;
            if (Sp<Shijian> cached = smf->ShijianManger->CachedShijian(ShijianId::ChallengeFight))
                smf->ShijianManger->DoShijian(cached, -1);
        }
        return;
    }
    // Brings the current time into the unit of the event's bounds: day of the month, day of a
    // 360-day year, or the running day count. A JHTime of 400 is day 40 for a yearly event. Both
    // bounds belong to the window.
    int at = sj.TPinglvI == -2 ? d : sj.TPinglvI == -1 ? CunD::JHTime % 360 : CunD::JHTime;
    if (at < sj.TQi || at > sj.TJieshu) {
        smf->Tishi(sj.TPinglvI == -2   ? "本月事件未到时间"
                   : sj.TPinglvI == -1 ? "本年事件未到时间"
                                       : "事件未到时间",
                   ZETishiType::Cuowu);
        return;
    }
    smf->ShijianManger->DoShijian(ShowShijian, -1);
}
