// The talent offer of the new-role panel: the window of every talent a new role may buy, by
// quality under tabs, the picks within the talent points and the count, and their rows.
#include <fmt/format.h>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Sound.h"
#include "engine/Ui.h"
#include "scenes/SceneMangerFun.h"
#include "title/Denglu.h"
#include "title/TitleRows.h"

// Lets a new role buy talents with its points and shows what was bought. TFXInit makes one row per
// talent under its quality's tab; a row's toggle reports to JieshouTFXOne, which adds to or
// removes from TFXXuanList or switches the toggle back off. That list is the one record of the
// picks: the points left, the toggles shown on reopening and the rows on the role card are all
// worked out from it.
void OneTFX::ZInit(int tfzid, Denglu* cs) {
    TFZid = tfzid;
    MeCS = cs;
    MeTianfuD = ZFun::GO().SCTianfu(tfzid);
    if (MeTianfuD) {
        if (TName) {
            TName->text = MeTianfuD->Name;
            TName->color = ZFun::GO().GetColorFromPinzhi(MeTianfuD->Pinzhi, 1);
        }
        if (TMiaoshu) TMiaoshu->text = MeTianfuD->Miaoshu;
        if (TJiage) TJiage->text = std::to_string(ZFun::GO().JSTianfuJiage(MeTianfuD->Pinzhi));
    }
    if (ToXuan) ToXuan->setIsOn(false);
}

// The receiver reads the toggle itself instead of the reported value, so it acts on the state that
// holds when it runs.
void OneTFX::ToChange(bool) {
    engine::Sound::Play("Button2", engine::Sound::kUI);
    if (MeCS && MeTianfuD) MeCS->JieshouTFXOne(MeTianfuD, ToXuan.get());
}

// Each clone needs its own texts and toggle; otherwise all rows would write to and read from the
// template's.
void OneTFX::OnCloned(const engine::CloneMap& map) {
    map.Remap(TName);
    map.Remap(TMiaoshu);
    map.Remap(TJiage);
    map.Remap(ToXuan);
}

void OneTianfuShow::ZInit(const Sp<DTianfu>& tianfu, Denglu* denglu) {
    MeTianfu = tianfu;
    DengluCS = denglu;
    if (TName && tianfu) {
        TName->text = tianfu->Name;
        TName->color = ZFun::GO().GetColorFromPinzhi(tianfu->Pinzhi, 1);
    }
}

void OneTianfuShow::BtnMe() {
    engine::Sound::Play("Button2", engine::Sound::kUI);
    if (DengluCS && MeTianfu) DengluCS->JieshouTianfuShow(MeTianfu);
}

void OneTianfuShow::OnCloned(const engine::CloneMap& map) { map.Remap(TName); }

// Starts the offer anew. The picks are emptied along with the rows, because every new row begins
// switched off.
void Denglu::TFXInit() {
    for (auto& parent : TFXParentList)
        if (parent) engine::ui::ClearChildrenNow(parent.get(), OneTFX.get());
    for (const auto& [zid, tf] : LinS::DD().PreTianfuDic) {
        // These three are not for sale here; talent 80 is given to ZhizunTFOne when the role panel
        // is prepared.
        if (!tf || zid == 78 || zid == 79 || zid == 80) continue;
        int q = static_cast<int>(tf->Pinzhi);
        // a talent of no offered quality (White or none) goes under the first tab
        size_t at = q >= 1 && q <= 6 ? static_cast<size_t>(q - 1) : 0;
        if (at >= TFXParentList.size() || !TFXParentList[at] || !OneTFX) continue;
        engine::GameObject* row = engine::ui::Row(OneTFX.get(), TFXParentList[at].get());
        row->setName("TFX" + std::to_string(zid));
        if (auto* c = row->GetComponent<::OneTFX>()) c->ZInit(zid, this);
    }
    TFXXuanList.clear();
    TFXShengyuI = CunD::TianfuDian;
    ReTFXHead();
}

void Denglu::BtnXuantianfu() {
    engine::Sound::Play("Button1", engine::Sound::kUI);
    if (CunD::TianfuDian < 40) CunD::TianfuDian = 40;
    if (TFXOb) TFXOb->SetActive(true);
    if (NewRoleCard) NewRoleCard->SetActive(false);
    if (SMF) SMF->CloseXiaoxiang();  // the portrait goes with the card it stands on
    ReTFXuanInit();
}

// Brings the toggles in line with the picks, matched by Zid. A reporting setIsOn would send a
// talent already picked to JieshouTFXOne, which would refuse it as a duplicate, switch it off and
// so lose the pick.
void Denglu::ReTFXuanInit() {
    for (auto& parent : TFXParentList) {
        if (!parent) continue;
        for (const auto& childSp : parent->children()) {
            engine::GameObject* child = childSp.get();
            auto* row = child->GetComponent<::OneTFX>();
            if (!row || !row->ToXuan || child == OneTFX.get()) continue;
            bool picked = false;
            for (const auto& p : TFXXuanList)
                if (p && p->Zid == row->TFZid) picked = true;
            // silent: the picks are what the toggles show, not a change to them
            row->ToXuan->SetIsOnWithoutNotify(picked);
        }
    }
}

// Shows the page of each tab that is on and hides the rest. The tab going off is ignored, since
// the one going on sets all pages.
void Denglu::TFXTogXuan(bool isOn) {
    if (!isOn) return;
    for (size_t i = 0; i < TFXLeiDownList.size() && i < TFXLeiToList.size(); ++i)
        if (TFXLeiDownList[i]) TFXLeiDownList[i]->SetActive(TFXLeiToList[i] && TFXLeiToList[i]->isOn());
}

// Handles both directions of a toggle. After a refusal for count or points it runs a second time
// with the toggle off; the talent was not in the list, so nothing is erased.
void Denglu::JieshouTFXOne(const Sp<DTianfu>& tfd, engine::UiToggle* tog) {
    if (!tfd || !tog) return;
    if (tog->isOn()) {
        auto refuse = [&](const char* text) {
            tishi(text);
            tog->setIsOn(false);  // reports the change: the receiver runs again with the toggle off
        };
        if (TFXXuanList.size() >= kTianfuMax) return refuse("最多选择6个天赋。");
        // TFXShengyuI must be current here, which is why each change to the list ends in
        // ReTFXHead. With 10 points left a talent costing 10 is accepted and one costing 11 is
        // not.
        if (TFXShengyuI < ZFun::GO().JSTianfuJiage(tfd->Pinzhi)) return refuse("你的剩余天赋点不足了。");
        for (const auto& p : TFXXuanList)
            if (p && p->Zid == tfd->Zid) return refuse("已选择此天赋。");
        TFXXuanList.push_back(tfd);
        ReTFXHead();
        return;
    }
    // Runs from the end so that erasing does not skip an entry.
    for (size_t i = TFXXuanList.size(); i-- > 0;)
        if (TFXXuanList[i] && TFXXuanList[i]->Zid == tfd->Zid) TFXXuanList.erase(TFXXuanList.begin() + i);
    ReTFXHead();
}

void Denglu::ReTFXHead() {
    if (CunD::TianfuDian < 40) CunD::TianfuDian = 40;
    JSShiyongTfd();
    if (TTFXShengyu) TTFXShengyu->text = std::to_string(TFXShengyuI);
    if (TTFXShu) TTFXShu->text = fmt::format("{}/6", TFXXuanList.size());
}

// Sums the whole list each time rather than adding and subtracting, so repeated calls cannot
// drift. Picks costing 10 and 20 out of 40 points leave 10; the result does not go below 0.
void Denglu::JSShiyongTfd() {
    int used = 0;
    for (const auto& p : TFXXuanList)
        if (p) used += ZFun::GO().JSTianfuJiage(p->Pinzhi);
    TFXShengyuI = std::max(0, CunD::TianfuDian - used);
}

void Denglu::BtnCloseTFX() {
    engine::Sound::Play("Button1", engine::Sound::kUI);
    if (TFXOb) TFXOb->SetActive(false);
    if (NewRoleCard) NewRoleCard->SetActive(true);
    // The card is shown first, as the portrait is placed by the area of the frame on it.
    showPortrait();
    ShowTianfuXuan();
}

// Rebuilds the card's rows in the order the talents were picked, keeping only the template. Also
// called after every roll, which leaves the picks untouched.
void Denglu::ShowTianfuXuan() {
    if (!TianfuParent) return;
    engine::ui::ClearChildrenNow(TianfuParent.get(), OneTianfu.get());
    if (!OneTianfu) return;
    int n = 0;
    for (const auto& p : TFXXuanList) {
        engine::GameObject* row = engine::ui::Row(OneTianfu.get(), TianfuParent.get());
        row->setName("Tianfu" + std::to_string(n++));
        if (auto* c = row->GetComponent<::OneTianfuShow>()) c->ZInit(p, this);
    }
}

void Denglu::JieshouTianfuShow(const Sp<DTianfu>& tianfu) {
    if (!tianfu) return;
    if (TFSOb) TFSOb->SetActive(true);
    if (TTFSName) TTFSName->text = tianfu->Name;
    if (TTFSMiaoshu) TTFSMiaoshu->text = tianfu->Miaoshu;
}

void Denglu::BtnCloseTianfuShow() {
    engine::Sound::Play("Button2", engine::Sound::kUI);
    if (TFSOb) TFSOb->SetActive(false);
}
