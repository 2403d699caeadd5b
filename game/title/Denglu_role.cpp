// The new-role panel: gender, starting sect, weapon kind and difficulty, and the roll of the
// pending player record from the talent points.
#include <fmt/format.h>

#include <algorithm>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "engine/Ui.h"
#include "persons/FRen.h"
#include "scenes/SceneMangerFun.h"
#include "title/Denglu.h"
#include "title/TitleRows.h"

namespace {
// Keeps the talent points at 40 or more. The roll relies on it: its ranges start from TianfuDian /
// 10, which is therefore at least 4.
void RaiseTianfu() {
    if (CunD::TianfuDian < 40) CunD::TianfuDian = 40;
}

/// One part code of the appearance: a drawn entry less its first two characters, one digit
/// padded with "0".
std::string PartCode(const std::vector<std::string>& list) {
    // Pick gives null when there is nothing to draw, which yields "00". Otherwise "ab7" becomes
    // "07" and "ab12" becomes "12"; an entry of two characters or fewer yields an empty part.
    const std::string* e = engine::Random::Pick(list);
    if (!e) return "00";
    std::string s = e->size() > 2 ? e->substr(2) : std::string();
    if (s.size() == 1) s = "0" + s;
    return s;
}

struct NanduName {
    const char* name;
    ZEColor color;
};
// Indexed by the slider's value, 0 to 4, so the order of the rows is the order of difficulty.
constexpr NanduName kNandu[] = {{"简单", ZEColor::Gray},
                                {"普通", ZEColor::White},
                                {"困难", ZEColor::Yellow},
                                {"大侠", ZEColor::Purple},
                                {"求败", ZEColor::Red}};
}  // namespace

// With a current save present this only shows YiyouOB and leaves the world alone; the clearing
// happens in ZInitNewRole.
void Denglu::BtnDJNew() {
    engine::Sound::Play("Button1", engine::Sound::kUI);
    if (CunD::IsYouCundang()) {
        if (YiyouOB) YiyouOB->SetActive(true);
        return;
    }
    RaiseTianfu();
    if (DLOb) DLOb->SetActive(false);
    NanduInit();
    ReMenpaiT();
    if (XueFTX) XueFTX->SetActive(false);
    ZInitNewRole();
}

void Denglu::ZInitNewRole() {
    CunD::Clear();
    // A fresh role is never a reincarnation, whatever the world left behind; and the cleared
    // world is not the player's until the create button makes it, so nothing may save it.
    CunD::IsLunhuiDie = false;
    CunD::SaveHeld = true;
    // Raised again after the clear and before the panel opens, because openRolePanel prints the
    // points before its roll would raise them.
    RaiseTianfu();
    openRolePanel(false);
    if (ZhizunOB) ZhizunOB->SetActive(true);
    if (const Sp<DTianfu>* tf = LinS::DD().PreTianfuDic.Find(80); tf && *tf && ZhizunTFOne)
        ZhizunTFOne->ZInit(*tf, this);
}

// Shared by the fresh role and the reincarnation; lunhui decides which heading shows and whether
// the memory panel may stay open. IsMan is set before the toggles and the roll, since both depend
// on it.
void Denglu::openRolePanel(bool lunhui) {
    if (NewRoleOB) NewRoleOB->SetActive(true);
    if (TitleOB) TitleOB->SetActive(false);
    if (LunhuiTOB) LunhuiTOB->SetActive(lunhui);
    if (TFSOb) TFSOb->SetActive(false);
    // a fresh role leaves the memory panel of a past life behind
    if (!lunhui && LHPanel) LHPanel->SetActive(false);
    IsMan = true;
    for (auto& t : FirstMenpaiList)
        if (t) t->interactable = true;
    ShowDefaultToggles();
    if (TTiandaodian) TTiandaodian->text = std::to_string(CunD::TianfuDian);
    // Rolls explicitly, because toggles that were already on report no change and would leave the
    // panel without a new record.
    ChooseWaigong(ZEJNType::Jian);
}

void Denglu::ShowDefaultToggles() {
    // a fresh panel is a man with a sword: the toggles say so, or they would show a choice the
    // record does not hold (a woman shown, a man refused by the women's sects)
    if (FirstXingbieList.size() > 0 && FirstXingbieList[0]) FirstXingbieList[0]->setIsOn(true);
    if (FirstWaigongList.size() > 1 && FirstWaigongList[1]) FirstWaigongList[1]->setIsOn(true);
}

// Opens the difficulties by QYValue: with 500 the first three can be chosen, with 800 the first
// four. The others are switched off before the second is switched on, and NanduToChange ignores
// those switch-offs.
void Denglu::NanduInit() {
    const int gates[] = {0, 0, 300, 800, 1800};
    for (size_t i = 0; i < NanduList.size() && i < 5; ++i)
        if (NanduList[i]) NanduList[i]->interactable = CunD::QYValue >= gates[i];
    for (size_t i = 0; i < NanduList.size(); ++i)
        if (NanduList[i] && i != 1) NanduList[i]->setIsOn(false);
    if (NanduList.size() > 1 && NanduList[1]) NanduList[1]->setIsOn(true);
    // the toggle may have been on already (then it reported nothing): what it shows is what holds
    CunD::Nandu = 1;
}

void Denglu::NanduToChange(bool isON) {
    if (!isON) return;
    for (size_t i = 0; i < NanduList.size(); ++i)
        if (NanduList[i] && NanduList[i]->isOn()) {
            CunD::Nandu = static_cast<int>(i);
            return;
        }
}

// The value is read from the slider and cut to a whole number. With 500 talent points 3 is
// accepted and 4 is refused; with 200 points 4 meets the first test and gets the 300-point
// message.
void Denglu::NDChangeSlider(float) {
    engine::Sound::Play("TishiYes", engine::Sound::kUI);
    int v = SliderNandu ? static_cast<int>(SliderNandu->value()) : 0;
    auto refuse = [this](const char* text) {
        if (SMF) SMF->Tishi(text, ZETishiType::Cuowu);
        LastRefusal = text;
        // set back as a drag would: the handler runs again for 0 and shows its name
        CunD::Nandu = 0;
        if (SliderNandu) SliderNandu->setValue(0);
    };
    if (CunD::TianfuDian < 300 && v >= 2) return refuse("选择困难及以上难度需要300天赋点");
    if (CunD::TianfuDian < 1000 && v >= 4) return refuse("选择求败难度需要1000天赋点");
    CunD::Nandu = v;
    if (v >= 0 && v <= 4 && TNandu) {
        TNandu->text = kNandu[v].name;
        TNandu->color = ZFun::GO().GetTYColor(kNandu[v].color);
    }
}

// Only the toggle going on acts, so a switch from one to the other rolls once. Index 0 is the man.
// A new roll is needed because the appearance parts come from separate lists for each gender.
void Denglu::ToggleXingbie(bool isOn) {
    engine::Sound::Play("Button2", engine::Sound::kUI);
    if (!isOn) return;
    for (size_t i = 0; i < FirstXingbieList.size(); ++i)
        if (FirstXingbieList[i] && FirstXingbieList[i]->isOn()) IsMan = i == 0;
    ChooseWaigong(wgType);
}

// The toggle's index is the ZEMenpai value, so the list must keep the order of the enum. Only the
// sect texts are refreshed here; the rolled numbers stay.
void Denglu::ToggleMenpai(bool isOn) {
    engine::Sound::Play("Button2", engine::Sound::kUI);
    if (!isOn) return;
    FirstMenpai = ZEMenpai::None;
    for (size_t i = 0; i < FirstMenpaiList.size(); ++i)
        if (FirstMenpaiList[i] && FirstMenpaiList[i]->isOn()) {
            FirstMenpai = static_cast<ZEMenpai>(i);
            break;
        }
    ReMenpaiT();
}

// As with the sects, the index is cast straight to ZEJNType, so the toggles must follow that
// enum's order.
void Denglu::ToggleWaigong(bool isOn) {
    engine::Sound::Play("Button2", engine::Sound::kUI);
    if (!isOn) return;
    for (size_t i = 0; i < FirstWaigongList.size(); ++i)
        if (FirstWaigongList[i] && FirstWaigongList[i]->isOn()) ChooseWaigong(static_cast<ZEJNType>(i));
}

// A change of weapon kind rolls everything afresh, talents of the body and appearance included,
// not just the weapon values.
void Denglu::ChooseWaigong(ZEJNType cot) {
    wgType = cot;
    SCPlayerD(false);
    showRolled();
}

void Denglu::BtnChongzhi() {
    engine::Sound::Play("Button2", engine::Sound::kUI);
    SCPlayerD(false);
    showRolled();
}

// Needs a record in lsren, so it must come after SCPlayerD, as in both callers.
void Denglu::showRolled() {
    const DRen& r = *lsren;
    if (TNZizhi) TNZizhi->text = std::to_string(r.Zizhi);
    if (TNFuyuan) TNFuyuan->text = std::to_string(r.Fuyuan);
    auto pair = [](const TextRef& t, int v, int up) {
        if (t) t->text = fmt::format("{}/{}", v, up);
    };
    pair(TNQuan, r.BaseXiQuan, r.BaseXiQuanUP);
    pair(TNJian, r.BaseXiJian, r.BaseXiJianUP);
    pair(TNDao, r.BaseXiDao, r.BaseXiDaoUP);
    pair(TNQi, r.BaseXiQi, r.BaseXiQiUP);
    pair(TNGong, r.BaseGong, r.BaseGongUP);
    pair(TNFang, r.BaseFang, r.BaseFangUP);
    pair(TNQing, r.BaseQing, r.BaseQingUP);
    ShowTianfuXuan();
    if (TPortrait) TPortrait->text = fmt::format("{}·{}", r.IsMan ? "男" : "女", std::string(r.MoxingS));
    showPortrait();
}

void Denglu::showPortrait() {
    if (!SMF || !lsren) return;
    SMF->ShowXiaoxiang(lsren);
    // the hub's portrait stands in the role's frame, above the frame's own line, and as wide as
    // the speaker's card (clear of the panels that open in front of the new-role panel)
    engine::GameObject* frame = TPortrait ? TPortrait->gameObject()->parent() : nullptr;
    engine::GameObject* card = SMF->Xiaoxiang ? SMF->Xiaoxiang->gameObject() : nullptr;
    auto* rect = card ? card->GetComponent<engine::UiRect>() : nullptr;
    if (!frame || !rect) return;
    engine::UiArea f = engine::UiAreaOf(frame), line = engine::UiAreaOf(TPortrait->gameObject());
    // A frame 300 wide leaves a portrait 220 wide, 40 free on each side; its height runs from 6
    // above the text line to the frame's top.
    float bottom = line.top() + 6, inset = 40;
    rect->Place({0, 0}, {f.x + inset, bottom}, {f.w - 2 * inset, f.top() - bottom});
}

void Denglu::ReMenpaiT() {
    auto& zf = ZFun::GO();
    if (TMenpaiMqishi) TMenpaiMqishi->text = zf.GetMenpaiQishiS(FirstMenpai);
    if (TMenpaiMwuqi) TMenpaiMwuqi->text = zf.GetMenpaiWuqiS(FirstMenpai);
}

// Builds a complete new player record from the talent points and the panel's choices. It is put
// into lsren at the very end, so the panel never holds a half-filled one.
void Denglu::SCPlayerD(bool) {
    RaiseTianfu();
    LinS& dd = LinS::DD();
    auto r = std::make_shared<DRen>();
    r->Zid = 0;
    r->Age = 16;
    r->IsMan = IsMan;
    r->IsPlayer = r->IsPSide = true;
    r->Daode = 50;
    r->Shengwang = 0;
    // Fits level 5 by the same rule as the reincarnation uses: 5 * 5 * 100 + 10.
    r->Exp = 2510;
    r->Level = 5;
    r->Menpai = FirstMenpai;
    r->Shenfen = ZEShenfen::Baixing;
    // One letter for the gender, three part codes and two digits from 0 to 3, for instance
    // M07120331 from parts 07, 12 and 03.
    std::string code = IsMan ? "M" : "F";
    code += PartCode(IsMan ? dd.MTouList : dd.FTouList);
    code += PartCode(IsMan ? dd.MShentiList : dd.FShentiList);
    code += PartCode(IsMan ? dd.MXiaList : dd.FXiaList);
    code += std::to_string(engine::Random::Closed(0, 3));
    code += std::to_string(engine::Random::Closed(0, 3));
    r->MoxingS = code;

    // Every ten points raise the totals by one, up to their caps. With 40 points a is 4: XiantianI
    // is 84 to 114, JichuI 74 to 94 and XishuI 114. A JichuI of 80 gives JichuIUP 140, and
    // XishuIUP is 134.
    int a = CunD::TianfuDian / 10;
    XiantianI = std::min(engine::Random::Closed(a + 80, a + 110), 200);
    JichuI = std::min(engine::Random::Closed(a + 70, a + 90), 150);
    XishuI = std::min(a + 110, 180);
    JichuIUP = std::max(std::min(2 * JichuI - 20, a + 160), JichuI + 20);
    XishuIUP = std::min(XishuI + 20, a + 170);

    int d;
    if (XiantianI < 100) {
        d = engine::Random::Closed(20, XiantianI - 1);
    } else {
        // From 100 upwards, four in five rolls give a fixed 90, 80, 70 or 60; the rest draw
        // freely.
        int roll = engine::Random::Closed(0, 99);
        d = roll < 20   ? 90
            : roll < 40 ? 80
            : roll < 60 ? 70
            : roll < 80 ? 60
                        : engine::Random::Closed(20, XiantianI - 1);
    }
    r->Zizhi = std::min(d, 100);
    // What Zizhi does not take goes to Fuyuan, so the two add up to XiantianI + 15. A total of 110
    // with Zizhi 70 leaves 55, and so 550 for BaseHPUP and 330 for BaseNeiliUP.
    r->Fuyuan = XiantianI - r->Zizhi + 15;
    r->BaseHPUP = 10 * r->Fuyuan;
    r->BaseNeiliUP = 6 * r->Fuyuan;

    // The chosen kind gets half and the other three share the rest: 114 gives 57 and 19 each.
    // Their limits are 154 and 124 when XishuIUP is 134. Remainders are dropped.
    int main = XishuI / 2, other = (XishuI - main) / 3;
    int mainUp = XishuIUP + 20, otherUp = XishuIUP - 10;
    auto xi = [&](ZEJNType k, int& v, int& up) {
        bool chosen = wgType == k;
        v = chosen ? main : other;
        up = chosen ? mainUp : otherUp;
    };
    xi(ZEJNType::Quan, r->BaseXiQuan, r->BaseXiQuanUP);
    xi(ZEJNType::Jian, r->BaseXiJian, r->BaseXiJianUP);
    xi(ZEJNType::Dao, r->BaseXiDao, r->BaseXiDaoUP);
    xi(ZEJNType::Qi, r->BaseXiQi, r->BaseXiQiUP);

    int weapon = wgType == ZEJNType::Quan   ? 16
                 : wgType == ZEJNType::Jian ? 28
                 : wgType == ZEJNType::Qi   ? 44
                                            : 1;
    if (Sp<DZhuangbei> w = ZFun::GO().SCZhuangbei(weapon, ZEPinzhi::White)) r->Wuqi = w;

    // The starting values split JichuI in three, 80 giving 26 each, but each limit gets the whole
    // JichuIUP.
    r->BaseGong = r->BaseFang = r->BaseQing = JichuI / 3;
    r->BaseGongUP = r->BaseFangUP = r->BaseQingUP = JichuIUP;
    // Has to follow the base values and the weapon, and precede the next two lines: nothing else
    // here sets HPUP and NeiliUP, which fill HP and Neili.
    FRen::GO().ReErji(*r, false);
    r->HP = r->HPUP;
    r->Neili = r->NeiliUP;
    lsren = r;
}

// Only swaps the panels back; the pending record and SaveHeld stay as they are. The portrait
// belongs to the hub, not to this panel, so it is closed separately.
void Denglu::BtnCJFanhui() {
    engine::Sound::Play("Button1", engine::Sound::kUI);
    if (XueFTX) XueFTX->SetActive(true);
    if (NewRoleOB) NewRoleOB->SetActive(false);
    if (TitleOB) TitleOB->SetActive(true);
    if (SMF) SMF->CloseXiaoxiang();
}
