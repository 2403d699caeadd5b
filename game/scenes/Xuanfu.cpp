/*
 * Keeps the HUD's state and passes the player's actions on to the hub. RefreshMain copies the
 * player's figures into text and bar fields, ReAndShowXuanfu does the same for the event tracker,
 * and DrawMain and DrawTracker then put those fields on screen. The day buttons and interaction
 * prompts go through SMF to ShijianManger, with two timers counted down in Update: one spaces out
 * day skips, the other keeps a fresh prompt from being cleared at once.
 */
#include "scenes/Xuanfu.h"

#include <climits>
#include <cstdint>

#include "data/CunD.h"
#include "data/Ids.h"
#include "data/LinS.h"
#include "data/Shijian.h"
#include "data/ZFun.h"
#include "engine/Services.h"
#include "engine/Sound.h"
#include "engine/Time.h"
#include "engine/Utf8.h"
#include "scenes/SceneMangerFun.h"
#include "scenes/Services.h"
#include "world/FShijian.h"
#include "world/ShijianManger.h"

void Xuanfu::Awake() {
    SMF = SceneMangerFun::Find();
    if (SMF) SMF->Xuanfu = engine::Ref<IXuanfu>(this);
    engine::Services::Set<IXuanfu>(this);
    buildLayout();
}

void Xuanfu::Start() {
    // the ladder's own wake-up registration runs once while it is shown
    if (UITiantiOB && !UITiantiOB->activeSelf()) {
        UITiantiOB->SetActive(true);
        UITiantiOB->SetActive(false);
    }
    if (XFZheOB && StackPanels().empty()) XFZheOB->SetActive(false);
    // Hidden only while it is still under its original parent; if it has been moved elsewhere, for
    // instance to be shown in front, it is left alone.
    if (UIRenOB && UIRenOB->parent() == XFOriginParent.get()) UIRenOB->SetActive(false);
    if (ZhudianOB) ZhudianOB->SetActive(false);
    RefreshMain();
}

void Xuanfu::OnDestroy() { engine::Services::Clear<IXuanfu>(this); }

void Xuanfu::Update() {
    float dt = engine::Time::deltaTime();
    if (_tiaoguoDayF > 0) _tiaoguoDayF -= dt;
    if (_jiaohuHold > 0) _jiaohuHold -= dt;
    damapStep(dt);
    // A panel that hid itself instead of closing through the stack would leave the mask up and
    // the player standing: it is closed here as if its close button had been pressed.
    if (XFNowQianOB && XFQianParent && XFNowQianOB->parent() == XFQianParent.get() &&
        !XFNowQianOB->activeSelf())
        CloseXFZhe();
    maskMain();  // the travel map opens outside the stack and covers the tracker too
}

void Xuanfu::MainSetOpen(bool open) {
    IsMainOpen = open;
    if (MainOB) MainOB->SetActive(open);
}

void Xuanfu::RefreshMain() {
    ++RefreshMainCount;
    ZFun& z = ZFun::GO();
    BtnTiantiInteractable = z.GetZhangI() > 2;
    const Sp<DRen>* found = CunD::Player();
    // Without a player the old texts stay, but the HUD is still drawn, so the ladder button's
    // state set above takes effect.
    if (!found || !*found) {
        DrawMain();
        return;
    }
    DRen& p = **found;
    TMenpai = z.GetMenpaiName(p.Menpai);
    TLevel = std::to_string(p.Level);
    THP = std::to_string(p.HP) + "/" + std::to_string(p.HPUP);
    TNeili = std::to_string(p.Neili) + "/" + std::to_string(p.NeiliUP);
    TYinliang = std::to_string(CunD::PYinliang);
    TJinyuan = std::to_string(CunD::PJinyuan);
    TXiuliandan = std::to_string(CunD::PiXiuliandian);
    DateText = z.GetTimeString();
    // the texts above show what the record held; the record itself never keeps a negative value
    if (p.HP < 0) p.HP = 0;
    if (p.Neili < 0) p.Neili = 0;
    // The clamp above keeps the bar from going below 0, and a maximum of 0 gives an empty bar
    // instead of a division by zero. HP -5 of 100 shows the text "-5/100" once, with the bar at 0.
    HpBar = p.HPUP > 0 ? static_cast<float>(p.HP) / static_cast<float>(p.HPUP) : 0.f;
    MpBar = p.NeiliUP > 0 ? static_cast<float>(p.Neili) / static_cast<float>(p.NeiliUP) : 0.f;
    struct Nandu {
        const char* text;
        ZEColor color;
    };
    static const Nandu kNandu[] = {{"简单", ZEColor::Gray},
                                   {"普通", ZEColor::White},
                                   {"困难", ZEColor::Yellow},
                                   {"大侠", ZEColor::Purple},
                                   {"求败", ZEColor::Red}};
    if (CunD::Nandu >= 0 && CunD::Nandu < 5) {
        TNanduShow = kNandu[CunD::Nandu].text;
        NanduColor = kNandu[CunD::Nandu].color;
    }
    DrawMain();
}

namespace {

// A description cut to `n` characters, marked when cut.
std::string Cut(const std::string& text, size_t n) {
    // Counts characters, not bytes, so a Chinese character is never split. The dots come on top of
    // n: a cut to 12 gives 15 characters.
    if (engine::utf8::Length(text) <= n) return text;
    return engine::utf8::Truncate(text, n) + "...";
}

// The bounds are days and the upper ones are inclusive: day 180 is still chapter one, 181 to 540
// is chapter two, and 1801 starts the last.
const char* ZhangjieTitle(int jhTime) {
    if (jhTime < 181) return "第一章  拜师学艺";
    if (jhTime <= 540) return "第二章  游历江湖";
    if (jhTime <= 1080) return "第三章  兵荒马乱";
    if (jhTime <= 1800) return "第四章  争锋天下";
    return "第五章  梦一场";
}

}  // namespace

void Xuanfu::ReAndShowXuanfu() {
    ++ReAndShowCount;
    LinS& dd = LinS::DD();
    ZFun& z = ZFun::GO();
    int month = z.GetAllYue();
    auto line = [&](engine::Dic<int, Sp<Shijian>>& dic, bool& shown, std::string& left, std::string& text) {
        // Without a due event the strings keep their old content, so the shown flag decides
        // whether they count. With TJieshu 200 and JHTime 185 the remaining time reads 15 days.
        Sp<Shijian> sj = FShijian::FirstDue(dic, month);
        shown = sj != nullptr;
        if (!sj) return;
        left = std::to_string(sj->TJieshu - CunD::JHTime) + "天";
        text = Cut(sj->Miaoshu, 12);
    };
    line(dd.PreZhuShijianDic, XFZhuShown, TXFZhuShengyu, TXFZhu);
    line(dd.PreYibanShijianDic, XFYibanShown, TXFYibanShengyu, TXFYiban);

    XFXingShown = true;
    // One line serves both errands, so a pending message delivery hides a pending escort.
    if (dd.QingbaoToMenpai != ZEMenpai::None)
        TXFXing = "掌门吩咐送情报至 " + z.GetMenpaiName(dd.QingbaoToMenpai) + "掌门手中。";
    else if (dd.YunbiaoToMenpai != ZEMenpai::None)
        TXFXing = "镖局要求红货送到 " + z.GetMenpaiName(dd.YunbiaoToMenpai) + "掌门手中。";
    else
        XFXingShown = false;

    XFQiyuShown = dd.QYZid != 0;
    if (dd.QYZid == 2)
        TXFQiyu = "传闻高昌迷宫齐聚武林中人！据说有高人武学宝典出世！";
    else if (dd.QYZid == 1)
        TXFQiyu = "你闯荡江湖多年，心中疲惫不堪，竟然有轻生的念头！凌霄山高耸入云，或许是个归处。";

    XFNewbieShown = false;
    // 999 marks the guide as finished and falls outside this range. Step 7 becomes "07" and id
    // 90107, and step 11 becomes 90111.
    if (CunD::NewbieI >= 0 && CunD::NewbieI <= 998) {
        // "901" and the step in at least two digits
        std::string digits = std::to_string(CunD::NewbieI);
        if (digits.size() < 2) digits = "0" + digits;
        long long id = std::stoll("901" + digits);
        int zhang = z.GetZhangI();
        // Each chapter has its own last step: the limit is exclusive in chapters one and two and
        // inclusive in three. From chapter four on no guide line is shown.
        bool inChapter = (zhang == 1 && id < ShijianId::NewbieEscort) ||
                         (zhang == 2 && id < ShijianId::NewbieFollow) ||
                         (zhang == 3 && id <= ShijianId::NewbieLadder);
        const Sp<Shijian>* sj = id <= INT32_MAX ? dd.PreShijianDic.Find(static_cast<int>(id)) : nullptr;
        if (inChapter && sj && *sj) {
            XFNewbieShown = true;
            TXFNewbie = Cut((*sj)->Miaoshu, 20);
        }
    }

    // The newbie line is left out on purpose of this sum, so it has to be judged by its own flag.
    XFAllShown = XFZhuShown || XFYibanShown || XFXingShown || XFQiyuShown;
    TXFZhangjie = ZhangjieTitle(CunD::JHTime);
    DrawTracker();
}

void Xuanfu::BtnXFKaiguan() {
    engine::Sound::Play("Button2", "UI");
    XFShowShown = !XFShowShown;
    DrawTracker();
}

void Xuanfu::UIAddDay() {
    DateText = ZFun::GO().GetTimeString();
    DrawMain();
}

// Not a plain query: when it allows the skip it also starts the two-second wait, so call it once
// per click. BtnTiaoguoDay and BtnZDDay share the timer, and one blocks the other.
bool Xuanfu::skipRefused() {
    if (_tiaoguoDayF > 0) {
        if (SMF) SMF->Tishi("大侠请慢点", ZETishiType::Cuowu);
        return true;
    }
    _tiaoguoDayF = 2;
    return false;
}

void Xuanfu::BtnTiaoguoDay() {
    engine::Sound::Play("Button1", "UI");
    if (skipRefused()) return;
    if (SMF && SMF->ShijianManger) SMF->ShijianManger->AddDay(true);
    UIAddDay();
}

void Xuanfu::KJTiaoguoDay() {
    // The shortcut is governed by this flag alone and neither checks nor starts the wait of the
    // buttons.
    if (!LinS::DD().IsCanKuaijie) return;
    if (SMF && SMF->ShijianManger) SMF->ShijianManger->AddDay(true);
    UIAddDay();
}

void Xuanfu::BtnZDDay(int days) {
    engine::Sound::Play("Button2", "UI");
    if (skipRefused()) return;
    if (SMF && SMF->ShijianManger) SMF->ShijianManger->AddDayMap(days);
}

void Xuanfu::JieshouJiaohuRen(engine::GameObject* ob) {
    JiaohuOB = engine::Ref<engine::GameObject>(ob);
    _jiaohuHold = 1.2f;
    KGDuihua(true);
}

void Xuanfu::ClearJiaohu() {
    // A prompt set less than 1.2 seconds ago survives this call: after 0.5 seconds 0.7 remain and
    // nothing is cleared. The caller has to ask again later.
    if (_jiaohuHold > 0) return;
    JiaohuOB.reset();
    GDShijian = std::make_shared<Shijian>();
    KGDuihua(false);
    IsGudingPrompt = false;
}

void Xuanfu::KGDuihua(bool open) {
    IsDuihuaPrompt = open;
    if (!open) JiaohuOB.reset();
}

// Both opening and closing replace the event with a blank one, so JieshouGuding has to come after
// KGGDJiaohu(true), or its event is lost.
void Xuanfu::KGGDJiaohu(bool open) {
    IsGudingPrompt = open;
    GDShijian = std::make_shared<Shijian>();
}

void Xuanfu::JieshouGuding(const Sp<Shijian>& shijian) {
    GDShijian = shijian;
    _jiaohuHold = 1.2f;
}

void Xuanfu::BtnGudingYes() {
    engine::Sound::Play("Button1", "UI");
    // Covers both a null event and a blank one without a positive Zid.
    if (!GDShijian || GDShijian->Zid <= 0) return;
    if (GDShijian->Zid == ShijianId::Seclusion) {
        KGGDJiaohu(false);
        // The day is stored before the scene change, so the value from the moment of entry is
        // kept.
        LinS::DD().XYXOldDay = CunD::JHTime;
        if (SMF) SMF->LoadScene("XYXDuo");
        return;
    }
    if (SMF && SMF->ShijianManger) SMF->ShijianManger->DoShijian(GDShijian, -1);
}

void Xuanfu::JieshouBtnJiaohu(const Sp<Shijian>& shijian) {
    if (SMF && SMF->ShijianManger) SMF->ShijianManger->DoShijian(shijian, -1);
}

void Xuanfu::JieshouWanchengNewbie(int step) {
    if (step != CunD::NewbieI) return;  // steps count only in order, each once
    CunD::NewbieI += 1;
    // Finishing step 11 gives 12, which becomes 999 and so ends the guide; the redraw below then
    // drops its line.
    if (CunD::NewbieI > 11) CunD::NewbieI = 999;
    ReAndShowXuanfu();
}
