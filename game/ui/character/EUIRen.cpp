/*
 * Shows one person with the events that person offers, puts gains into the player's bags and
 * starts encounters. A ZInit overload picks the person and the mode, RefreshShijian draws the
 * buttons from the list NowShijianL returns, and a click reads that list again in startPending.
 * Awake must have built the interaction area before it can show. Events are handed to the
 * ShijianManger found through SceneMangerFun; without it a click starts nothing. The bags are
 * lists in CunD, so the GetWupin overloads work whoever is shown.
 */
#include "ui/character/EUIRen.h"

#include <algorithm>

#include "data/CunD.h"
#include "data/Ids.h"
#include "data/LinS.h"
#include "data/Shijian.h"
#include "data/ZFun.h"
#include "engine/Prefs.h"
#include "engine/Sound.h"
#include "engine/Ui.h"
#include "persons/ZRen.h"
#include "scenes/SceneMangerFun.h"
#include "world/ShijianManger.h"

void EUIRen::Awake() {
    if (auto* smf = SceneMangerFun::Find()) smf->EUIRen = engine::Ref<IEUIRen>(this);
    namespace ui = engine::ui;
    using engine::ui::Place;
    // The listeners hold this reference instead of a bare pointer, so a click that comes after the
    // panel is gone does nothing.
    engine::Ref<EUIRen> self(this);
    auto button = [&](const char* name, engine::GameObject* parent, float y, void (EUIRen::*fn)()) {
        auto* b = ui::Button(name, parent, Place::At({0.5f, 1}, {0, y}, {360, 64}), "");
        b->onClick.AddListener([self, fn] {
            if (self) ((*self).*fn)();
        });
        return engine::Ref<engine::GameObject>(b->gameObject());
    };
    auto* area = ui::Node("JiaohuPanel", gameObject(), Place::At({1, 0.5f}, {-220, 0}, {400, 300}));
    jiaohuPanel_ = engine::Ref<engine::GameObject>(area);
    zhuBtn_ = button("ZhuBtn", area, -40, &EUIRen::BtnShijianMain);
    zhuBtn2_ = button("ZhuBtn2", area, -120, &EUIRen::BtnShijianMain2);
    newRuBtn_ = button("NewRuBtn", area, -200, &EUIRen::BtnNewruShijian);
    newRuBtn_->FindChild("Text")->GetComponent<engine::UiText>()->text = "收入门下";
    area->SetActive(false);
    // the sheet itself (attributes, skills, bag) is not built yet: it names the person and says so
    tName_ = engine::Ref<engine::UiText>(
        ui::Text("TRenName", gameObject(), Place::At({0, 1}, {60, -120}, {800, 60}), "", 36));
    ui::Text("TNotBuilt", gameObject(), Place::At({0, 1}, {60, -200}, {1000, 50}),
             "人物属性、武学与行囊尚未建成。", 26);
}

void EUIRen::FirstZInit(const Sp<DRen>& player) {
    ShowRen = player;
    sceneMode_ = false;
    NowZRen.reset();
    ShowRenOB.reset();
    if (tName_ && player) tName_->text = player->Name;
    gameObject()->SetActive(false);
}

// Returns a reference, so a caller works on the actor's own list and not on a copy. If the actor
// is gone in scene mode, the panel's own list stands in.
std::vector<Sp<Shijian>>& EUIRen::NowShijianL() {
    if (sceneMode_ && NowZRen) return NowZRen->Shijians;
    return ownShijianL_;
}

// A null person is allowed: the name goes blank and RefreshShijian hides the area. The actor
// references are dropped so that DoNpcYiban can't mark a talk on the person shown before.
void EUIRen::ZInit(const Sp<DRen>& ren, bool isJiaohu) {
    LinS::DD().IsCanKuaijie = true;
    isCanJiaohu = isJiaohu;
    sceneMode_ = false;
    ownShijianL_.clear();
    ShowRen = ren;
    if (tName_) tName_->text = ren ? std::string(ren->Name) : std::string();
    gameObject()->SetActive(true);
    NowZRen.reset();
    ShowRenOB.reset();
    RefreshShijian();
}

void EUIRen::ZInit(ZRen& zren, bool isJiaohu) {
    LinS::DD().IsCanKuaijie = true;
    isCanJiaohu = isJiaohu;
    sceneMode_ = true;
    ownShijianL_.clear();
    NowZRen = engine::Ref<ZRen>(&zren);
    ShowRen = zren.Ren;
    if (tName_) tName_->text = ShowRen ? std::string(ShowRen->Name) : std::string();
    gameObject()->SetActive(true);
    ShowRenOB = engine::Ref<engine::GameObject>(zren.gameObject());
    RefreshShijian();
}

// Has to run after ShowRen, the mode and the actor are set, as it depends on them. A person with
// Zid 0 gets no interaction area.
void EUIRen::RefreshShijian() {
    if (!jiaohuPanel_) return;
    if (!ShowRen || ShowRen->Zid == 0 || !isCanJiaohu) {
        jiaohuPanel_->SetActive(false);
        return;
    }
    jiaohuPanel_->SetActive(true);
    auto& list = NowShijianL();
    auto fill = [&](engine::Ref<engine::GameObject>& btn, size_t i) {
        // Button and list position stay tied: with a null first entry and an event second, zhuBtn_
        // hides and zhuBtn2_ shows the event, which its click finds again at index 1.
        btn->SetActive(list.size() > i && list[i]);
        if (list.size() > i && list[i])
            btn->FindChild("Text")->GetComponent<engine::UiText>()->text = list[i]->Name;
    };
    fill(zhuBtn_, 0);
    fill(zhuBtn2_, 1);
    newRuBtn_->SetActive(ShowRen->IsNewRen);
}

void EUIRen::BtnShijianMain() { startPending(0); }
void EUIRen::BtnShijianMain2() { startPending(1); }

void EUIRen::startPending(size_t index) {
    engine::Sound::Play("Button2", "UI");
    auto& list = NowShijianL();
    if (index >= list.size() || !list[index]) return;
    Sp<Shijian> sj = list[index];  // the list may change once the event runs
    SceneMangerFun* smf = SceneMangerFun::Find();
    if (!smf || !smf->ShijianManger) return;
    close();
    // -1 means that no person is named; only the three events tested below pass the shown person's
    // Zid.
    int npcid = -1;
    if ((sj->Zid == ShijianId::DummyPartner || sj->Zid == ShijianId::InnTable ||
         sj->Zid == ShijianId::ShopStrength) &&
        ShowRen)
        npcid = ShowRen->Zid;
    smf->ShijianManger->DoShijian(sj, npcid);
}

// Leaves ShowRen as it is, because startPending still reads it after closing.
void EUIRen::close() {
    // the sheet in front of the HUD's stack closes through it (the next panel comes forward); one
    // opened on its own just hides
    if (jiaohuPanel_) jiaohuPanel_->SetActive(false);
    SceneMangerFun* smf = SceneMangerFun::Find();
    if (smf && smf->Xuanfu && smf->Xuanfu->IsXFQian(gameObject()))
        smf->Xuanfu->CloseXFZhe();
    else
        gameObject()->SetActive(false);
}

bool EUIRen::GetWupin(const Sp<DMiji>& miji) {
    if (!miji || CunD::BaoguoMijiList.size() >= kBaoguoMax) return false;
    CunD::BaoguoMijiList.push_back(miji);
    return true;
}

bool EUIRen::GetWupin(const Sp<DZhuangbei>& zhuangbei) {
    if (!zhuangbei || CunD::BaoguoZhuangbeiList.size() >= kBaoguoMax) return false;
    // Cleared only once there is room, so a refused weapon keeps its state.
    zhuangbei->IsPlayerOn = false;
    CunD::BaoguoZhuangbeiList.push_back(zhuangbei);
    return true;
}

bool EUIRen::GetWupin(int yaoZid) {
    if (CunD::BaoguoYaoList.size() >= kBaoguoMax) return false;
    for (auto& y : CunD::BaoguoYaoList)
        if (y && y->Zid == yaoZid) {
            // A medicine already carried stacks: Count 2 becomes 3 and the bag gains no entry, so
            // only a new kind uses up a place.
            y->Count += 1;
            return true;
        }
    auto y = ZFun::GO().SCYao(yaoZid);
    if (!y) return false;
    y->Count = 1;
    CunD::BaoguoYaoList.push_back(y);
    return true;
}

bool EUIRen::GetWupin(const Sp<DTaskWupin>& wupin) {
    if (!wupin) return false;
    CunD::BaoguoTaskwupinList.push_back(wupin);
    return true;
}

void EUIRen::ReDuanzaoLevel() { DuanzaoLevel = CunD::PiDazao; }

// Prepares the event with the shown person in it, then applies the once-per-actor rule and the
// monthly kill limit, and runs the event only when both let it pass.
void EUIRen::DoNpcYiban(int encounterId) {
    SceneMangerFun* smf = SceneMangerFun::Find();
    if (!smf || !smf->ShijianManger || !ShowRen) return;
    // the event is prepared first; a refused talk leaves that preparation in place
    Sp<Shijian> sj = ZFun::GO().SCShijian(encounterId);
    if (!sj) return;
    sj->SRenList.push_back(ShowRen->Zid);
    if (ShowRenOB) ZFun::GO().ShijianAddNpcOB(*sj, ShowRenOB.get());

    // once per actor: the flag lives on the actor, so a person laid out anew may talk again
    ZRen* actor = NowZRen ? NowZRen.get() : (ShowRenOB ? ShowRenOB->GetComponent<ZRen>() : nullptr);
    struct Once {
        int zid;
        const char* again;  ///< the refusal of a second try
        bool ZRen::*flag;
    };
    static const Once kOnce[] = {
        {ShijianId::Chat, "对方似乎不愿意一直和你闲谈", &ZRen::IsDuihua},
        {ShijianId::AskInstruction, "你不是已经请教过了吗？下次再来吧", &ZRen::IsQingjiao},
        {ShijianId::Invite, "你不是已经邀请过了吗？", &ZRen::IsYaoqing},
        {ShijianId::Sparring, "你不是才和对方比武了吗？", &ZRen::IsQiecuo},
        {ShijianId::AskSecretSkill, "你不是已经讨教过了吗？下次再来吧", &ZRen::IsMichuan},
    };
    // An encounter outside the table leaves both null and skips the repeat check; one inside it
    // with no actor sets only the refusal text and falls back to talked_.
    bool* flag = nullptr;
    const char* again = nullptr;
    for (const Once& o : kOnce)
        if (o.zid == encounterId) {
            again = o.again;
            if (actor) flag = &(actor->*o.flag);
        }
    if (again) {
        bool done;
        if (flag) {
            done = *flag;
        } else {
            // an object without an actor (a figure-less stand-in) keeps its talks here
            std::erase_if(talked_, [](const auto& e) { return !e.first; });
            // Object and encounter must both match, so a chat doesn't block sparring with the same
            // object.
            done = std::any_of(talked_.begin(), talked_.end(), [&](const auto& e) {
                return e.first.get() == ShowRenOB.get() && e.second == encounterId;
            });
        }
        if (done) {
            smf->Tishi(again, ZETishiType::Shibai);
            return;
        }
        if (flag)
            *flag = true;
        else if (ShowRenOB)
            talked_.emplace_back(ShowRenOB, encounterId);
    }
    if (encounterId == ShijianId::Attack) {
        // A stored 4 still passes and becomes 5; the next attempt reads 5, which is over 4, and is
        // refused. A missing key counts as 0.
        if (engine::Prefs::HasKey("YueJisha") && engine::Prefs::GetInt("YueJisha", 0) > 4) {
            smf->Tishi("你本月已击杀别人五次，大侠请收下留情。", ZETishiType::Shibai);
            return;
        }
        engine::Prefs::SetInt("YueJisha", engine::Prefs::GetInt("YueJisha", 0) + 1);
        engine::Prefs::Flush();
    }
    smf->ShijianManger->DoShijian(sj, -1);
}

// Takes the newcomer from LinS rather than ShowRen, and starts nothing if that person is already
// in the sect's RenZidList.
void EUIRen::BtnNewruShijian() {
    engine::Sound::Play("Button2", "UI");
    SceneMangerFun* smf = SceneMangerFun::Find();
    Sp<DRen> nr = LinS::DD().NewRen;
    const Sp<DMenpai>* own = CunD::MenpaiDic.Find(ZEMenpai::Player);
    if (!smf || !smf->ShijianManger || !nr || nr->Zid <= 0 || !own) return;
    const auto& ids = (*own)->RenZidList;
    if (std::find(ids.begin(), ids.end(), nr->Zid) != ids.end()) return;
    Sp<Shijian> sj = ZFun::GO().SCShijian(ShijianId::Recruit);
    if (!sj) return;
    close();
    smf->ShijianManger->DoShijian(sj, -1);
}
