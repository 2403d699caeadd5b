/*
 * Holds the table of places and makes each row a scene that can be built on demand. Register gives
 * the scene manager one builder per row; the builder makes a sleeping root with a ZScene, loads
 * the description, lays its objects, hands them to the controller's fields and wakes the root
 * last. A place whose description does not load still gets its controller and a start point.
 */
#include "scenes/PlaceScenes.h"

#include "data/LinS.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "scenes/DaDitu.h"
#include "scenes/Make1.h"
#include "scenes/PlaceDescription.h"
#include "scenes/ZScene.h"
#include "world/GudingJQManager.h"

namespace placescenes {

namespace {
using T = ZESceneType;
using M = ZEMenpai;
// The name serves as scene name, root object name and description file name at once, so renaming a
// place means renaming its file and the scene field inside. ZScene takes its kind and sect from
// this row, not from the file.
const std::vector<Place> kPlaces = {
    {"CJYangzhou", T::Cheng, M::None},        {"CJXiangyang", T::Cheng, M::None},
    {"CJShangjing", T::Cheng, M::None},       {"CJDali", T::Cheng, M::None},
    {"CJLongmenkz", T::Dukou, M::None},       {"CJYoujiankz", T::Zhen, M::None},
    {"CJGaoshengkz", T::Zhen, M::None},       {"CJShaolin", T::Menpai, M::Shaolin},
    {"CJWudang", T::Menpai, M::Wudang},       {"CJEmei", T::Menpai, M::Emei},
    {"CJHuashanpai", T::Menpai, M::Huashan},  {"CJQuanzhen", T::Menpai, M::Quanzhen},
    {"CJGaibang", T::Menpai, M::Gaibang},     {"CJKongtong", T::Menpai, M::Kongtong},
    {"CJQingcheng", T::Menpai, M::Qingcheng}, {"CJTianlongsi", T::Menpai, M::Dali},
    {"CJKunlun", T::Menpai, M::Kunlun},       {"CJFentianjiao", T::Menpai, M::Fentian},
    {"CJMizong", T::Menpai, M::Mizong},       {"CJBuyecheng", T::Menpai, M::Buye},
    {"CJMingjiao", T::Menpai, M::Mingjiao},   {"CJXieyuesz", T::Menpai, M::Xieyue},
    {"CJYanyulou", T::Menpai, M::Yanyu},      {"CJCuiyushan", T::Menpai, M::Player},
    {"CJXijindukou", T::Dukou, M::None},      {"CJFenglingdu", T::Dukou, M::None},
    {"CJGaoshengdk", T::Dukou, M::None},      {"CJLiaodongdk", T::Dukou, M::None},
    {"CJKaifengyl", T::Yequ, M::None},        {"CJLongyagu", T::Yequ, M::None},
    {"CJGaochangmg", T::Migong, M::None},     {"CJQianshedao", T::Yequ, M::None},
    {"CJZiyandao", T::Yequ, M::None},         {"CJLingxiaoshan", T::Yequ, M::None},
    {"CJKumudao", T::Yequ, M::None},          {"CJTianshan", T::Yequ, M::None},
    {"CJBeimoxd", T::Yequ, M::None},
};

void BuildPlace(const Place& p) {
    // made inactive and woken once its data is in, as a loaded scene's objects are
    engine::GameObject* root = engine::GameObject::Create(p.name);
    root->SetActive(false);
    auto* z = root->AddComponent<ZScene>();
    z->SceneName = p.name;
    z->SceneType = p.type;
    z->Menpai = p.menpai;
    if ((z->Description = placedesc::Load(p.name))) {
        z->Objects = placedesc::Build(root, *z->Description);
        const auto& spots = z->Description->base.spots;
        // Build makes one object per spot in file order, so index i is the same spot in both
        // lists.
        for (size_t i = 0; i < spots.size(); ++i)
            z->Objects.spots[i]->AddComponent<GudingJQManager>(spots[i].event);
        z->ChushiDian = z->Objects.spawn;
        // The order must follow ZEDidianType, because the loop below picks a list by value less
        // one: Zhangmen, 1, goes to lists[0] and Wuguan, 13, to lists[12]. A list out of place
        // would give persons the anchors of another kind.
        ZScene::MarkerList* lists[] = {&z->ZhangmenList, &z->DiziList,   &z->MuzhuangList,  &z->ShuguiList,
                                       &z->LiandanList,  &z->LianqiList, &z->BiguanList,    &z->ShijianList,
                                       &z->GaoshiList,   &z->MaiyiList,  &z->ShangdianList, &z->KezhanList,
                                       &z->WuguanList};
        for (int k = I(ZEDidianType::Zhangmen); k <= I(ZEDidianType::Wuguan); ++k)
            for (engine::GameObject* a : z->Objects.anchors[k]) lists[k - 1]->emplace_back(a);
        struct Named {
            const char* name;
            ZScene::Marker* field;
        } markers[] = {{"NewRenTS", &z->NewRenTS},     {"BiaoshiTS", &z->BiaoshiTS},
                       {"Gushang1TS", &z->Gushang1TS}, {"Gushang2TS", &z->Gushang2TS},
                       {"Gushang3TS", &z->Gushang3TS}, {"Gushang4TS", &z->Gushang4TS}};
        // A marker that the description lacks leaves its field unset.
        for (const auto& m : markers)
            if (engine::GameObject* ob = z->Objects.Marker(m.name))
                *m.field = engine::Ref<engine::GameObject>(ob);
        // the player's battle figure on show, made as the scene starts
        if (engine::GameObject* ob = z->Objects.Marker("WeizhiTS"))
            ob->AddComponent<Make1>()->WeizhiTS = engine::Ref<engine::GameObject>(ob);
        damap::BindPlaceVolumes(z->Objects);
    } else {
        z->ChushiDian = engine::GameObject::Create("ChushiDian", root);
    }
    // Both branches have set ChushiDian by now, so the controller does not wake without a start
    // point.
    root->SetActive(true);
}
}  // namespace

const std::vector<Place>& All() { return kPlaces; }

// Null for a scene that is not in the table, so the answer also tells whether a name is a place.
const Place* Find(const std::string& name) {
    for (const auto& p : kPlaces)
        if (name == p.name) return &p;
    return nullptr;
}

void Register() {
    // The builder keeps a reference to the row. That holds because `p` refers to the static table
    // itself; looping over copies would leave it dangling. Nothing is built or read from disk
    // until a builder is run.
    for (const auto& p : kPlaces)
        engine::SceneManager::Register(p.name, [&p](engine::Scene&) { BuildPlace(p); });
}

}  // namespace placescenes
