#include "ui/world/OnDuihua.h"

#include "data/CunD.h"
#include "engine/Sound.h"
#include "engine/Tween.h"
#include "engine/Ui.h"
#include "scenes/SceneMangerFun.h"
#include "world/ShijianManger.h"

namespace ui = engine::ui;
using engine::ui::Place;

namespace {
engine::Ref<engine::GameObject> R(engine::GameObject* o) { return engine::Ref<engine::GameObject>(o); }

// The box: the speaker's layout (player, person or narration) on the left, a strip of its own at the
// right end for the next-line button, so no layout lies under it.
constexpr float kBoxW = 1600, kBoxH = 360, kStripW = 240;
constexpr float kLayoutW = kBoxW - kStripW;
// the line's width beside the choices, and without them
constexpr float kHuaNarrow = 680, kHuaWide = kLayoutW - 80;
}  // namespace

void OnDuihua::Awake() {
    engine::GameObject* box = gameObject();
    if (!box->GetComponent<engine::UiRect>())
        // from the gains' corner to the speaker's portrait at the lower right
        box->AddComponent<engine::UiRect>()->Place({0, 0}, {180, 200}, {kBoxW, kBoxH});
    // the strip's ground; the layouts cover the rest of it
    if (!box->GetComponent<engine::UiImage>())
        box->AddComponent<engine::UiImage>()->color = engine::Color::Rgb255(24, 22, 20, 235);
    auto layout = [&](const char* name, engine::Color bg) {
        auto* ob = ui::Image(name, box, Place::At({0, 0.5f}, {}, {kLayoutW, kBoxH}), bg)->gameObject();
        ob->SetActive(false);
        return ob;
    };
    // the choices in a column at the layout's right, beside the line
    auto xuanParent = [&](const char* name, engine::GameObject* parent) {
        auto* p = ui::Node(name, parent, Place::At({1, 0.5f}, {-20, 0}, {600, 320}));
        p->AddComponent<engine::UiLayoutGroup>()->spacing = 8;
        return p;
    };
    auto name = [&](const char* n, engine::GameObject* parent) {
        return R(ui::Text(n, parent, Place::At({0, 1}, {40, -20}, {400, 50}), "", 32)->gameObject());
    };
    auto hua = [&](const char* n, engine::GameObject* parent, float top) {
        return R(ui::Text(n, parent, Place::At({0, 1}, {40, -top}, {kHuaWide, kBoxH - top - 30}), "", 30,
                          engine::TextAlign::UpperLeft)
                     ->gameObject());
    };
    engine::GameObject* pl = layout("PDuihua", engine::Color::Rgb255(46, 40, 34, 235));
    PduihuaOB = R(pl);
    PName = name("PName", pl);
    PHua = hua("PHua", pl, 90);
    PXuanParent = R(xuanParent("PXuanParent", pl));
    engine::GameObject* npc = layout("NPCDuihua", engine::Color::Rgb255(40, 36, 44, 235));
    NPCduihuaOB = R(npc);
    NName = name("NName", npc);
    NHua = hua("NHua", npc, 90);
    NXuanParent = R(xuanParent("NXuanParent", npc));
    engine::GameObject* pb = layout("Pangbai", engine::Color::Rgb255(30, 28, 26, 235));
    PangbaiOB = R(pb);
    PangbaiHua = hua("PangbaiHua", pb, 40);
    PangbaiXuanParent = R(xuanParent("PangbaiXuanParent", pb));

    auto* tmpl = ui::Button("OneXuanzeBtn", box, Place::At({0.5f, 0.5f}, {}, {580, 60}), "");
    tmpl->gameObject()->AddComponent<OneXuanzeBtn>();
    tmpl->gameObject()->SetActive(false);
    OneXuanzeBtnOB = R(tmpl->gameObject());

    engine::Ref<OnDuihua> self(this);
    ui::Button("BtnNext", box, Place::At({1, 0}, {-(kStripW - 180) / 2, 40}, {180, 60}), "继续")
        ->onClick.AddListener([self] {
            if (self) self->BtnNext();
        });
    if (auto* smf = SceneMangerFun::Find()) smf->Duihua = engine::Ref<IOnDuihua>(this);
}

void OnDuihua::ShowDuihua(ZEDuihuaType kind, int renZid, const std::string& text,
                          const std::vector<std::string>* options) {
    Kind = kind;
    Text = text;
    RenName.clear();
    engine::GameObject* shown = PangbaiOB.get();
    engine::GameObject* hua = PangbaiHua.get();
    engine::GameObject* xuan = PangbaiXuanParent.get();
    if (kind == ZEDuihuaType::Npc || kind == ZEDuihuaType::Player) {
        RenZid = renZid;
        const Sp<DRen>* r = CunD::RenDic.Find(renZid);
        RenName = r && *r ? (*r)->Name : "某某";
        bool isNpc = kind == ZEDuihuaType::Npc;
        shown = isNpc ? NPCduihuaOB.get() : PduihuaOB.get();
        hua = isNpc ? NHua.get() : PHua.get();
        xuan = isNpc ? NXuanParent.get() : PXuanParent.get();
        (isNpc ? NName : PName)->GetComponent<engine::UiText>()->text = RenName;
    }
    for (engine::GameObject* l : {PduihuaOB.get(), NPCduihuaOB.get(), PangbaiOB.get()})
        l->SetActive(l == shown);
    hua->GetComponent<engine::UiText>()->text = text;

    Options.clear();
    IsInXuanze = false;
    if (options)
        for (size_t i = 0; i < options->size(); ++i) {
            Options.push_back((*options)[i]);
            // a choice step whose texts are all empty would leave no way on; it reads as none
            if (!(*options)[i].empty()) IsInXuanze = true;
        }
    xuan->SetActive(IsInXuanze);
    // the line keeps clear of the choices' column
    if (auto* r = hua->GetComponent<engine::UiRect>()) r->sizeDelta.x = IsInXuanze ? kHuaNarrow : kHuaWide;
    if (!IsInXuanze) return;
    ui::ClearChildren(xuan);  // deferred: the clicked row may be the one asking for the next step
    for (size_t i = 0; i < Options.size(); ++i) {
        if (Options[i].empty()) continue;  // an empty entry still uses up its number
        engine::GameObject* row = ui::Row(OneXuanzeBtnOB.get(), xuan);
        row->setName("OneXuanze" + std::to_string(i));
        row->GetComponent<OneXuanzeBtn>()->ZInit(Options[i], static_cast<int>(i));
    }
}

void OnDuihua::BtnNext() {
    engine::Sound::Play("Button1", "UI");
    if (IsInXuanze) return;
    if (auto* smf = SceneMangerFun::Find(); smf && smf->ShijianManger)
        smf->ShijianManger->JieshouDuihuaNext();
}

void OneXuanzeBtn::ZInit(const std::string& showS, int id) {
    ShowS = showS;
    MeID = id;
    engine::GameObject* ob = gameObject();
    if (engine::GameObject* t = ob->FindChild("Text"))
        if (auto* label = t->GetComponent<engine::UiText>()) label->text = showS;
    if (auto* b = ob->GetComponent<engine::UiButton>()) {
        engine::Ref<OneXuanzeBtn> self(this);
        b->onClick.AddListener([self] {
            if (self) self->BtnMe();
        });
    }
}

void OneXuanzeBtn::BtnMe() {
    engine::Sound::Play("Button1", "UI");
    auto* smf = SceneMangerFun::Find();
    if (!smf) return;
    if (smf->ShijianManger) smf->ShijianManger->JieshouDuihuaXuan(MeID);
    smf->CloseDuihua();
}

void OneZhuxianText::Install() {
    IOneZhuxianText::Make = [](engine::GameObject* row) -> IOneZhuxianText* {
        return row->AddComponent<OneZhuxianText>();
    };
}

void OneZhuxianText::ZInit(const std::string& text) {
    Text = text;
    engine::GameObject* ob = gameObject();
    auto* label = ob->GetComponent<engine::UiText>();
    if (!label)
        if (engine::GameObject* t = ob->FindChild("TShow")) label = t->GetComponent<engine::UiText>();
    if (!label) label = ob->AddComponent<engine::UiText>();
    label->text = text;
    auto* group = ob->GetComponent<engine::UiGroup>();
    if (!group) {
        group = ob->AddComponent<engine::UiGroup>();
        group->alpha = 0;  // a line without a template's own start fades in from nothing
    }
    engine::Ref<engine::UiGroup> g(group);
    engine::Tweens::To<float>(
        engine::TweenTarget(ob), [g] { return g ? g->alpha : 1.0f; },
        [g](float a) {
            if (g) g->alpha = a;
        },
        1.0f, kFadeSeconds);
}
