// The HUD's small services: the tavern waiter's tips, the medicine shop, the companion naming.
#include <algorithm>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Sound.h"
#include "engine/Ui.h"
#include "engine/Utf8.h"
#include "scenes/SceneMangerFun.h"
#include "scenes/Xuanfu.h"
#include "world/Services.h"

namespace {

void showPage(std::vector<engine::Ref<engine::GameObject>>& pages, size_t shown) {
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i]) pages[i]->SetActive(i == shown);
}

void storeXiaoer(int value) {
    engine::Prefs::SetInt("Xiaoer", value);
    engine::Prefs::Flush();
}

/// The medicine kind counts of the bag as the bag's medicine addition sees them: whether `n`
/// pills of `zid`, added one by one, would all go in. A full list takes nothing, not even more of
/// a medicine it holds; a new kind takes a place of its own.
bool YaoFits(int zid, int n) {
    const auto& bag = CunD::BaoguoYaoList;
    constexpr size_t kMax = 40;
    if (bag.size() >= kMax) return false;
    bool held = std::any_of(bag.begin(), bag.end(), [zid](const Sp<DYao>& y) { return y && y->Zid == zid; });
    // after a new kind went in, the list may have just become full for the rest
    return held || n <= 1 || bag.size() + 1 < kMax;
}

}  // namespace

void Xuanfu::ShowXiaoer(int id) {
    if (id >= 0 && id < 3) {
        NowXiaoerid = id;
        if (XiaoerOB) XiaoerOB->SetActive(true);
        showPage(XiaoerL, static_cast<size_t>(id));
        storeXiaoer(2);
    } else if (id == 99) {
        if (XiaoerOB) XiaoerOB->SetActive(true);
        showPage(XiaoerL, 3);
        storeXiaoer(99);
    } else {
        // a negative page names no page either: the tips close, as for any page past the last
        if (id < 0) engine::Log::Warn("Xuanfu: no waiter page {}", id);
        if (XiaoerOB) XiaoerOB->SetActive(false);
    }
}

void Xuanfu::BtnXiaoer() {
    engine::Sound::Play("Button2", "UI");
    storeXiaoer(99);
    if (XiaoerOB) XiaoerOB->SetActive(false);
}

void Xuanfu::XiaoerClose() {
    if (XiaoerOB) XiaoerOB->SetActive(false);
}

bool Xuanfu::YaoJiazhi(ZEPinzhi pinzhi, int& jiazhi, bool& isYinliang) {
    switch (pinzhi) {
        case ZEPinzhi::White:
            jiazhi = 100, isYinliang = true;
            return true;
        case ZEPinzhi::Green:
            jiazhi = 250, isYinliang = true;
            return true;
        case ZEPinzhi::Yellow:
            jiazhi = 500, isYinliang = true;
            return true;
        case ZEPinzhi::Orange:
            jiazhi = 500, isYinliang = false;
            return true;
        default:
            return false;
    }
}

void Xuanfu::JieshouOneYao(int zid, int jiazhi, bool isYinliang) {
    const Sp<DYao>* yao = LinS::DD().PreYaoDic.Find(zid);
    if (!yao || !*yao || jiazhi < 0) {
        engine::Log::Error("Xuanfu: the shop has no medicine {} at {}; nothing bought", zid, jiazhi);
        return;
    }
    std::string name = (*yao)->Name;
    int pills = isYinliang ? 5 : 1;
    int& money = isYinliang ? CunD::PYinliang : CunD::PJinyuan;
    if (money < jiazhi) {
        if (SMF) SMF->Tishi(isYinliang ? "你的银两不足了。" : "你的元宝不足了。", ZETishiType::Cuowu);
        return;
    }
    // refused before paying: the bag would take fewer pills than the price buys
    if (!YaoFits(zid, pills)) {
        if (SMF) SMF->Tishi("你的行囊里药品已满，装不下了。", ZETishiType::Cuowu);
        return;
    }
    money -= jiazhi;
    for (int i = 0; i < pills; ++i)
        if (SMF) SMF->ItemAdd(zid);
    RefreshMain();
    if (SMF) SMF->JLTishi(isYinliang ? "购得" + name + "五枚" : "购得一枚" + name);
}

void Xuanfu::fillYaoList() {
    if (!YaoListParent || !YaoListParent->children().empty()) return;
    namespace ui = engine::ui;
    using engine::ui::Place;
    auto at = [](float x, float y, float w, float h) { return Place::At({0, 1}, {x, -y}, {w, h}); };
    engine::Ref<Xuanfu> self(this);
    ZFun& z = ZFun::GO();
    for (auto& [zid, yao] : LinS::DD().PreYaoDic) {
        int jiazhi = 0;
        bool isYinliang = true;
        if (!yao || !YaoJiazhi(yao->Pinzhi, jiazhi, isYinliang)) continue;
        engine::GameObject* row = ui::Image("Yao" + std::to_string(zid), YaoListParent.get(),
                                            at(0, 0, 1380, 72), engine::Color::Rgb255(52, 44, 36, 235))
                                      ->gameObject();
        engine::UiText* name = ui::Text("TName", row, at(24, 0, 420, 72), yao->Name, 28);
        // the quality colours of the qualities the shop sells
        ZEColor c = yao->Pinzhi == ZEPinzhi::Green    ? ZEColor::Green
                    : yao->Pinzhi == ZEPinzhi::Yellow ? ZEColor::Yellow
                    : yao->Pinzhi == ZEPinzhi::Orange ? ZEColor::Orange
                                                      : ZEColor::White;
        name->color = z.GetTYColor(c);
        ui::Text("TJiazhi", row, at(480, 0, 300, 72),
                 std::to_string(jiazhi) + (isYinliang ? " 两银子 五枚" : " 元宝 一枚"), 26);
        Sp<DYao> shown = yao;
        ui::Button("BtnShow", row, at(1000, 6, 160, 60), "查看")->onClick.AddListener([self, shown] {
            engine::Sound::Play("Button1", "UI");
            if (self) self->ShowItem(shown, -1);
        });
        int id = zid;
        ui::Button("BtnBuy", row, at(1190, 6, 160, 60), "购买")
            ->onClick.AddListener([self, id, jiazhi, isYinliang] {
                engine::Sound::Play("Button1", "UI");
                if (self) self->JieshouOneYao(id, jiazhi, isYinliang);
            });
    }
}

void Xuanfu::ShowErHuoban() {
    if (CunD::IsErHuobanOK) return;
    ++ShowErHuobanCount;
    if (ErHuobanOB) ErHuobanOB->SetActive(true);
    if (ErIPF) ErIPF->setText("");
}

void Xuanfu::BtnChooseHuoban(int id) {
    engine::Sound::Play("Button1", "UI");
    std::string name = ErIPF ? ErIPF->text() : std::string();
    size_t n = engine::utf8::Length(name);
    if (n <= 1) {
        if (SMF) SMF->Tishi("名字需要输入两字以上", ZETishiType::Cuowu);
        return;
    }
    if (n >= 9) {
        if (SMF) SMF->Tishi("名字限制八字以内", ZETishiType::Cuowu);
        return;
    }
    // the panel offers two buttons; any other id would spend the once-in-a-life choice on nobody
    if (id != 0 && id != 1) {
        engine::Log::Error("Xuanfu: no companion button {}; the choice stays open", id);
        return;
    }
    int zid = id == 0 ? 203 : 204;
    const char* label = id == 0 ? "儿时大哥" : "儿时小妹";
    const Sp<DRen>* ren = CunD::RenDic.Find(zid);
    if (!ren || !*ren) {
        engine::Log::Error("Xuanfu: the companion {} is not in the world; the choice stays open", zid);
        if (ErHuobanOB) ErHuobanOB->SetActive(false);
        return;
    }
    (*ren)->Name = name;
    CunD::PYouhaoDic.Set(zid, 220);
    auto& party = CunD::PDuiyouZidList;
    if (std::find(party.begin(), party.end(), zid) == party.end()) {
        if (party.size() > 3)
            party[3] = zid;
        else
            party.push_back(zid);
    }
    if (SMF) SMF->Tishi(std::string(label) + name + "加入队伍！", ZEColor::Anlv, "");
    CunD::IsErHuobanOK = true;
    if (ErHuobanOB) ErHuobanOB->SetActive(false);
}
