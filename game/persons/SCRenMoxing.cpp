/*
 * Keeps the edited appearance as separate fields (part names, two-digit numbers, two proportions)
 * and mirrors each change onto the model. Opening a code replaces the whole model and all the
 * fields, while a slider changes one field and one aspect of the model. Each of those paths ends
 * in show, which rebuilds the code from the fields and writes it out, so the fields and not the
 * model are the source of the text.
 */
#include "persons/SCRenMoxing.h"

#include "data/LinS.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "persons/RenMoxingCode.h"

void SCRenMoxing::Start() {
    if (auto* s = SLTou.get()) s->onValueChanged.AddListener(this, &SCRenMoxing::SLTouChange);
    if (auto* s = SLShenti.get()) s->onValueChanged.AddListener(this, &SCRenMoxing::SLShentiChange);
    if (auto* s = SLXia.get()) s->onValueChanged.AddListener(this, &SCRenMoxing::SLXiaChange);
    if (auto* s = SLShengao.get()) s->onValueChanged.AddListener(this, &SCRenMoxing::SLShengaoChange);
    if (auto* s = SLToudaxiao.get()) s->onValueChanged.AddListener(this, &SCRenMoxing::SLToudaxiaoChange);
    BtnMan();
}

// A code stored under "MSetId" wins over the built-in one. It is not checked here; open does that.
void SCRenMoxing::BtnMan() {
    MWaiId = engine::Prefs::HasKey("MSetId") ? engine::Prefs::GetString("MSetId") : "M01999911";
    open(MWaiId);
}

void SCRenMoxing::BtnWoman() {
    FWaiId = engine::Prefs::HasKey("FSetId") ? engine::Prefs::GetString("FSetId") : "F01010111";
    open(FWaiId);
}

void SCRenMoxing::open(const std::string& code) {
    // Checked before anything is touched, so an unreadable code leaves the earlier model and
    // fields in place.
    if (!RenMoxingCode::IsValid(code)) {
        engine::Log::Warn("SCRenMoxing: '{}' is no appearance code", code);
        return;
    }
    // RenMoxing declares no destructor that would remove its scene object, so the old figure is
    // destroyed by hand before ren is replaced.
    if (ren)
        if (auto* ob = ren->Instance.get()) engine::GameObject::Destroy(ob);
    auto& dd = LinS::DD();
    bool man = code[0] == 'M';
    sex = man ? "SM1" : "SF1";
    std::string letter = man ? "M" : "F";
    auto setMax = [](engine::Ref<engine::UiSlider>& s, size_t n) {
        // The highest position is the last index: 12 parts give 11. Converting to float before
        // subtracting makes an empty list give -1 instead of wrapping round as an unsigned size.
        if (auto* p = s.get()) p->setMaxValue(static_cast<float>(n) - 1);
    };
    setMax(SLTou, man ? dd.MTouList.size() : dd.FTouList.size());
    setMax(SLShenti, man ? dd.MShentiList.size() : dd.FShentiList.size());
    setMax(SLXia, man ? dd.MXiaList.size() : dd.FXiaList.size());
    tTou = code.substr(1, 2);
    tShenti = code.substr(3, 2);
    tXia = code.substr(5, 2);
    tou = RenMoxingCode::PartName(letter, 'T', tTou);
    shenti = RenMoxingCode::PartName(letter, 'S', tShenti);
    xia = RenMoxingCode::PartName(letter, 'X', tXia);
    shengao = code[7] - '0';
    toudaxiao = code[8] - '0';
    // the proportions are remembered, not applied, and the sliders stay where they are
    ren = std::make_unique<RenMoxing>(sex, wuqiS, tou, shenti, xia, gameObject());
    show();
}

void SCRenMoxing::changePart(ZERenBuwei part, float v) {
    auto& dd = LinS::DD();
    bool man = sex == "SM1";
    const auto& list = part == ZERenBuwei::Tou      ? (man ? dd.MTouList : dd.FTouList)
                       : part == ZERenBuwei::Shenti ? (man ? dd.MShentiList : dd.FShentiList)
                                                    : (man ? dd.MXiaList : dd.FXiaList);
    // The fraction is cut off, so 2.9 picks entry 2. The range check also covers an empty list,
    // where no index is valid.
    int i = static_cast<int>(v);
    if (i < 0 || i >= static_cast<int>(list.size())) return;
    const std::string& name = list[static_cast<size_t>(i)];
    switch (part) {
        case ZERenBuwei::Tou:
            tou = name;
            // The number comes from the part's name, not from the slider position: an entry "MT5"
            // at position 2 puts "05" in the code.
            tTou = RenMoxingCode::PartDigits(name);
            break;
        case ZERenBuwei::Shenti:
            shenti = name;
            tShenti = RenMoxingCode::PartDigits(name);
            break;
        default:
            xia = name;
            tXia = RenMoxingCode::PartDigits(name);
            break;
    }
    if (ren) ren->ChangeBuwei(part, name, true);
    show();
}

void SCRenMoxing::SLTouChange(float v) { changePart(ZERenBuwei::Tou, v); }
void SCRenMoxing::SLShentiChange(float v) { changePart(ZERenBuwei::Shenti, v); }
void SCRenMoxing::SLXiaChange(float v) { changePart(ZERenBuwei::Xia, v); }

void SCRenMoxing::SLShengaoChange(float v) {
    // The code has one character for this digit, so the slider has to stay within 0 to 9. Digit 3
    // scales the bone by 1.105.
    shengao = static_cast<int>(v);
    if (ren) ren->ChangeShengao(RenMoxingCode::ShengaoScale(shengao));
    show();
}

void SCRenMoxing::SLToudaxiaoChange(float v) {
    toudaxiao = static_cast<int>(v);
    if (ren) ren->ChangeToudaxiao(RenMoxingCode::ToudaxiaoScale(toudaxiao));
    show();
}

void SCRenMoxing::BtnWuqi() {
    auto* f = IFWuqi.get();
    // An empty field keeps the present weapon. A typed name is stored in wuqiS, so open gives it
    // to the next model too.
    if (!f || f->text().empty()) return;
    wuqiS = f->text();
    if (ren) ren->ChangeWeapon(wuqiS);
}

std::string SCRenMoxing::Code() const {
    // Any skeleton other than "SM1" is written as "F". For a man with "01", "99", "99", 1 and 1
    // the result is "M01999911".
    return std::string(sex == "SM1" ? "M" : "F") + tTou + tShenti + tXia + std::to_string(shengao) +
           std::to_string(toudaxiao);
}

void SCRenMoxing::show() {
    if (auto* f = IFShuchu.get()) f->setText(Code());
}
