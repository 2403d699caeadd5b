#include "competitions/UILeitai2.h"

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Random.h"
#include "engine/Ui.h"

namespace ui = engine::ui;
using engine::ui::Place;

namespace {

/// The first kMaxEntrants entries that `exists`, split into the two sides of the pairs.
template <typename T, typename Exists>
void Pair(const std::vector<T>& given, Exists exists, std::vector<T>& used, std::vector<T>& side1,
          std::vector<T>& side2) {
    used.clear();
    side1.clear();
    side2.clear();
    for (const T& e : given) {
        if (used.size() >= UILeitai2::kMaxEntrants) break;
        if (exists(e)) used.push_back(e);
    }
    for (size_t i = 0; i < used.size(); ++i) (i % 2 == 0 ? side1 : side2).push_back(used[i]);
}

/// Inserts `v` at a random place 0..n-1 of a list of n (0 for an empty list): never last.
template <typename T>
void InsertAtRandom(std::vector<T>& list, T v) {
    size_t at =
        list.empty() ? 0 : static_cast<size_t>(engine::Random::Closed(0, static_cast<int>(list.size()) - 1));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), v);
}

engine::UiText* TextOf(engine::GameObject* row, const char* name) {
    return row->FindChild(name)->GetComponent<engine::UiText>();
}

}  // namespace

void UILeitai2::Awake() {
    engine::GameObject* p = gameObject();
    if (!p->GetComponent<engine::UiRect>())
        p->AddComponent<engine::UiRect>()->Place({0.5f, 0.5f}, {}, {1400, 900});
    ui::Image("BG", p, Place::Fill(), engine::Color::Rgb255(40, 34, 28, 240));
    TTitle = engine::Ref<engine::GameObject>(ui::Text("TTitle", p, Place::At({0.5f, 1}, {0, -44}, {600, 60}),
                                                      "", 42, engine::TextAlign::MiddleCenter)
                                                 ->gameObject());
    auto* sv = ui::ScrollView("LeiShow", p, Place::At({0.5f, 0.5f}, {0, -30}, {1300, 720}));
    LeiShowParent = sv->content;
    auto* tmpl = ui::Image("OneLeiShow", p, Place::At({0.5f, 0.5f}, {}, {1260, 64}),
                           engine::Color::Rgb255(60, 52, 47));
    engine::GameObject* t = tmpl->gameObject();
    t->AddComponent<::OneLeiShow>();
    ui::Text("TMenpai1", t, Place::At({0, 0.5f}, {130, 0}, {220, 56}), "", 26);
    ui::Text("TName1", t, Place::At({0, 0.5f}, {370, 0}, {240, 56}), "", 28);
    ui::Text("TVs", t, Place::At({0.5f, 0.5f}, {}, {80, 56}), "VS", 28, engine::TextAlign::MiddleCenter);
    ui::Text("TMenpai2", t, Place::At({1, 0.5f}, {-370, 0}, {220, 56}), "", 26);
    ui::Text("TName2", t, Place::At({1, 0.5f}, {-130, 0}, {240, 56}), "", 28);
    t->SetActive(false);
    OneLeiShow = engine::Ref<engine::GameObject>(t);
}

void UILeitai2::ZInit(const std::vector<int>& renZidList, bool isShouye) {
    IsShouye = isShouye;
    isNoPlayer = false;
    std::vector<int> list = renZidList;
    InsertAtRandom(list, 0);
    openGeren(std::move(list));
}

void UILeitai2::ZInitNoP(const std::vector<int>& renZidList) {
    isNoPlayer = true;
    openGeren(renZidList);
}

void UILeitai2::openGeren(std::vector<int> list) {
    TTitle->GetComponent<engine::UiText>()->text = "个人战";
    LinS::DD().IsCanMove = false;
    LinS::DD().IsCanFight = false;
    isFinish = isGetJiangli = false;
    isGeren = true;
    Pair(
        list, [](int id) { return CunD::RenDic.ContainsKey(id); }, InitGRList, GRList1, GRList2);
    reRows();
}

void UILeitai2::ZInit(const std::vector<ZEMenpai>& mpList) {
    TTitle->GetComponent<engine::UiText>()->text = "门派争霸";
    LinS::DD().IsCanMove = false;
    LinS::DD().IsCanFight = false;
    isGetJiangli = isNoPlayer = isGeren = false;
    std::vector<ZEMenpai> list = mpList;
    InsertAtRandom(list, ZEMenpai::Player);
    Pair(
        list, [](ZEMenpai mp) { return CunD::MenpaiDic.ContainsKey(mp); }, InitMPList, MPList1, MPList2);
    reRows();
}

void UILeitai2::reRows() {
    engine::GameObject* parent = LeiShowParent.get();
    if (!parent) return;
    ui::ClearChildren(parent);
    if (isGeren) {
        for (size_t k = 0; k < GRList1.size(); ++k)
            ui::Row(OneLeiShow.get(), parent)
                ->GetComponent<::OneLeiShow>()
                ->ZInit(GRList1[k], k < GRList2.size() ? GRList2[k] : -1);
    } else {
        for (size_t k = 0; k < MPList1.size(); ++k)
            ui::Row(OneLeiShow.get(), parent)
                ->GetComponent<::OneLeiShow>()
                ->ZInit(MPList1[k], k < MPList2.size() ? MPList2[k] : ZEMenpai::None);
    }
}

void OneLeiShow::ZInit(int ren1, int ren2) {
    IsGren = true;
    RenZid1 = ren1;
    RenZid2 = ren2;
    Menpai1 = Menpai2 = ZEMenpai::None;
    IsHaveP = ren1 == 0 || ren2 == 0;
    engine::GameObject* row = gameObject();
    row->GetComponent<engine::UiImage>()->color =
        IsHaveP ? engine::Color::Rgb255(87, 75, 68) : engine::Color::Rgb255(60, 52, 47);
    ZFun& z = ZFun::GO();
    const Sp<DRen>* r1 = CunD::RenDic.Find(ren1);
    TextOf(row, "TMenpai1")->text = r1 ? z.GetMenpaiName((*r1)->Menpai) : "";
    TextOf(row, "TName1")->text = r1 ? (*r1)->Name : "";
    const Sp<DRen>* r2 = ren2 >= 0 ? CunD::RenDic.Find(ren2) : nullptr;
    TextOf(row, "TMenpai2")->text = ren2 < 0 ? "轮空" : r2 ? z.GetMenpaiName((*r2)->Menpai) : "";
    TextOf(row, "TName2")->text = r2 ? (*r2)->Name : "";
}

void OneLeiShow::ZInit(ZEMenpai mp1, ZEMenpai mp2) {
    IsGren = false;
    Menpai1 = mp1;
    Menpai2 = mp2;
    RenZid1 = RenZid2 = -1;
    IsHaveP = mp1 == ZEMenpai::Player || mp2 == ZEMenpai::Player;
    engine::GameObject* row = gameObject();
    row->GetComponent<engine::UiImage>()->color =
        IsHaveP ? engine::Color::Rgb255(116, 88, 60) : engine::Color::Rgb255(52, 38, 24);
    ZFun& z = ZFun::GO();
    auto master = [](ZEMenpai mp) -> std::string {
        const Sp<DMenpai>* m = CunD::MenpaiDic.Find(mp);
        if (!m || !*m) return "";
        const Sp<DRen>* r = (*m)->Zhangmen >= 0 ? CunD::RenDic.Find((*m)->Zhangmen) : nullptr;
        return r ? (*r)->Name : "";
    };
    TextOf(row, "TMenpai1")->text = z.GetMenpaiName(mp1);
    TextOf(row, "TName1")->text = master(mp1);
    TextOf(row, "TMenpai2")->text = mp2 == ZEMenpai::None ? "轮空" : z.GetMenpaiName(mp2);
    TextOf(row, "TName2")->text = mp2 == ZEMenpai::None ? "" : master(mp2);
}
