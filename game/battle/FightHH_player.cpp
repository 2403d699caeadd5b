// The player's commands at the player's own turn: the normal attack, the heal, the charge, an
// outer skill, a momentum skill, the skip of the momentum phase; the player's skill and momentum
// buttons, the choice of a target by its status box, the automatic-battle toggles and the keys of
// the command panel. A refused command changes nothing and leaves the panel open: the checks the
// player can act on are told as notices, the phase and panel guards stay silent. A command under
// way (the momentum cast, which leaves the panel shown) takes no second command until its end.
#include <string>

#include "battle/FightHH.h"
#include "battle/FightJisuan.h"
#include "battle/OneFJineng.h"
#include "battle/OneUIStatus.h"
#include "data/LinS.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "engine/Ui.h"
#include "scenes/SceneMangerFun.h"

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};

void Sound(const char* clip) { engine::Sound::Play(clip, engine::Sound::kUI); }

}  // namespace

void FightHH::SetQishiOrGong() {
    if (auto* ob = IsQishiOB.get()) ob->SetActive(_IsQishiIng);
    if (auto* ob = IsGongOB.get()) ob->SetActive(!_IsQishiIng);
    // A tutorial hint of the other phase goes with the marker's switch, whoever switches it (the
    // fight AI in the automatic mode, another fighter's turn after a lost one).
    if (LinS::DD().IsFirstJiaoxue)
        for (size_t i = _IsQishiIng ? 2 : 0, end = i + 2; i < end && i < FirstJiaoxueL.size(); ++i)
            if (FirstJiaoxueL[i]) FirstJiaoxueL[i]->SetActive(false);
}

void FightHH::holdPlayerUI() {
    // the commands themselves wait for the action's end (dongzuo_); the dimmed panel shows it
    if (engine::GameObject* p = PlayerUIOB.get())
        if (auto* g = p->GetComponent<engine::UiGroup>()) g->interactable = false;
}

ZRen* FightHH::PlayerZRen() const {
    const auto* ob = PRenDic.Find(0);
    return ob && ob->get() ? ob->get()->GetComponent<ZRen>() : nullptr;
}

bool FightHH::IsPlayerCommanding() const {
    ZRen* z = AiZRen.get();
    return z && z->Ren && z->Ren->IsPlayer && !IsPXingdong && dongzuo_ == 0 && !isOver_;
}

// ---- Commands ----

namespace {
// a notice of a refusal the player can act on
void Tishi(SceneMangerFun* smf, const char* s) {
    if (!smf) smf = SceneMangerFun::Find();
    if (smf) smf->Tishi(s, ZETishiType::Tishi);
}
}  // namespace

void FightHH::BtnPlayerPutong() {
    if (IsPXingdong || IsQishiIng() || dongzuo_ != 0) return;
    Sound("Button1");
    ZRen* me = AiZRen.get();
    if (!me || PRenDic.ContainsKey(PDiZrenI)) {
        Tishi(SMF.get(), "选择敌人进行攻击");
        return;
    }
    OpenPlayerUI(false);
    IsPugong = true;
    IsDoYiliao = false;
    // the skill record the hit frame reads under an area state: the player's own last one
    NowJineng = PLastJineng;
    SetMubiao(PDiZrenI);
    me->XFShow(ZEXFTType::TShang, "普通攻击", kWhite);
    log(LogLine::Kind::Gongji, NowId, AiMubiaoId, 0);
    MoveAndStrike(false);
}

void FightHH::BtnPlayerYiliao() {
    if (IsPXingdong || IsQishiIng() || dongzuo_ != 0) return;
    Sound("Button1");
    ZRen* me = AiZRen.get();
    if (!me || !me->Ren) return;
    const DRen& r = *me->Ren;
    if (r.Yiliao < 30) {
        Tishi(SMF.get(), "需要医疗最低30");
        return;
    }
    if (r.Neili < fightjs::Trunc(static_cast<float>(r.NeiliUP) * 0.1f) + 50) {
        Tishi(SMF.get(), "你的内力不足以施展医术了");
        return;
    }
    // no ally selected: the player heals itself (the acting fighter, fight id 0 in play)
    SetMubiao(PRenDic.ContainsKey(PDiZrenI) ? PDiZrenI : NowId);
    OpenPlayerUI(false);
    IsDoYiliao = true;
    me->XFShow(ZEXFTType::TShang, "治疗", kGreen);
    log(LogLine::Kind::Yiliao, NowId, AiMubiaoId);
    PlayDongzuo(ZEDZType::Shifa);
}

void FightHH::BtnPlayerXuli() {
    if (IsPXingdong || dongzuo_ != 0) return;
    Sound("Button1");
    IsXuli = true;
    IsDoYiliao = false;
    // A charge ends the turn in both phases: in the momentum phase it first becomes the attack
    // phase, so the end of the cast restarts the gauge instead of opening the attack command.
    if (IsQishiIng()) SetIsQishiIng(false);
    OpenPlayerUI(false);
    log(LogLine::Kind::Xuli, NowId);
    PlayDongzuo(ZEDZType::Shifa);
}

void FightHH::BtnPlayerYang() {
    Sound("Button1");
    if (!IsPXingdong) RePBtnList();
}

void FightHH::BtnPlayerYin() { Sound("Button1"); }

void FightHH::JieshouPJinengBtn(const Sp<DJineng>& jn) {
    ZRen* me = AiZRen.get();
    if (!jn || !me || !me->Ren) return;
    if (me->Ren->Neili < jn->NeedMP + 50) {
        Tishi(SMF.get(), "你的内力不足了");
        return;
    }
    if (PRenDic.ContainsKey(PDiZrenI)) {
        Tishi(SMF.get(), "选择敌人进行攻击");
        return;
    }
    if (IsPXingdong || IsQishiIng() || dongzuo_ != 0) return;
    if (LinS::DD().IsFirstJiaoxue && me->Ren->IsPlayer)
        for (auto& h : FirstJiaoxueL)
            if (h) h->SetActive(false);
    IsDoYiliao = false;
    OpenPlayerUI(false);
    IsPugong = false;
    NowJineng = jn;
    PLastJineng = jn;
    SetMubiao(PDiZrenI);
    me->XFShow(ZEXFTType::TSkill, jn->Name, jn->Pinzhi);
    log(LogLine::Kind::Gongji, NowId, AiMubiaoId, jn->Zid);
    MoveAndStrike(true);
}

void FightHH::JieshouQishiBtn(const Sp<DJineng>& jn, engine::GameObject* fq) {
    ZRen* me = AiZRen.get();
    if (!jn || !me || !me->Ren) return;
    if (me->Ren->Neili < jn->NeedMP + 50) {
        Tishi(SMF.get(), "你的内力不足了");
        return;
    }
    if (IsPXingdong || !IsQishiIng() || dongzuo_ != 0) return;
    IsDoYiliao = false;
    if (auto* b = fq ? fq->GetComponent<::OneFQishi>() : nullptr) b->OpenClose(false);
    NowQishiJN = jn;
    NowTexiao =
        jn->TexiaoL.empty() || !jn->TexiaoL.front() ? std::make_shared<DTexiao>() : jn->TexiaoL.front();
    SetMubiao(PDiZrenI);
    // The panel stays up for the attack phase, but takes nothing until the cast has ended: a
    // second command would otherwise start a second action over this one.
    holdPlayerUI();
    log(LogLine::Kind::Qishi, NowId, AiMubiaoId, jn->Zid);
    PlayDongzuo(ZEDZType::Shifa);
    // The attack phase's hints wait for the attack phase (the cast's end), so they never stand
    // under the momentum phase's marker; during the cast no hint shows.
    if (LinS::DD().IsFirstJiaoxue && me->Ren->IsPlayer)
        for (auto& h : FirstJiaoxueL)
            if (h) h->SetActive(false);
}

void FightHH::ShowJiaoxue(bool isQishi) {
    ZRen* me = AiZRen.get();
    if (!LinS::DD().IsFirstJiaoxue || !me || !me->Ren || !me->Ren->IsPlayer) return;
    for (auto& h : FirstJiaoxueL)
        if (h) h->SetActive(false);
    // hints 0 and 1 tell the momentum phase, 2 and 3 the attack phase
    const size_t first = isQishi ? 0 : 2;
    for (size_t i = first; i < first + 2 && i < FirstJiaoxueL.size(); ++i)
        if (FirstJiaoxueL[i]) FirstJiaoxueL[i]->SetActive(true);
}

void FightHH::BtnTiaoguoQishi() {
    if (IsPXingdong || !IsQishiIng() || dongzuo_ != 0) return;
    Sound("Button2");
    SetIsQishiIng(false);
    RePBtnList();
    ShowJiaoxue(false);
}

void FightHH::JieshouPlayerXuanze(int fightNum) {
    PDiZrenI = fightNum;
    RefreshPXuanBian();
}

void FightHH::RePBtnList() {
    ZRen* me = PlayerZRen();
    if (!me) return;
    for (const auto& [jn, ob] : PJinengBtnDic) {
        const int* store = jn ? me->ZhaoshiDic.Find(jn->Zhaoshi) : nullptr;
        if (auto* b = ob ? ob->GetComponent<::OneFJineng>() : nullptr)
            b->OpenClose(jn && (store ? *store : 0) >= jn->NeedQishiI);
    }
    for (const auto& [jn, ob] : PQishiBtnDic)
        if (auto* b = ob ? ob->GetComponent<::OneFQishi>() : nullptr) b->OpenClose(jn && jn->QishiHuihe <= 0);
}

void FightHH::ChangePAiToggle(bool ison) {
    if (!ison) return;
    int mode = 0;
    for (size_t i = 0; i < PAiL.size(); ++i)
        if (auto* t = PAiL[i].get(); t && t->isOn()) {
            mode = static_cast<int>(i);
            break;
        }
    engine::Prefs::SetInt("PAi", mode);
    engine::Prefs::Flush();
    PAi = mode;
}

void FightHH::PaixuJinengBtnYang() {
    ZRen* me = PlayerZRen();
    if (!me) return;
    for (auto& ob : KJJinengL)
        if (auto* b = ob ? ob->GetComponent<engine::UiButton>() : nullptr) b->interactable = false;
    std::vector<Sp<DJineng>> usable = PaixuZBWaiYang(*me);
    for (size_t i = 0; i < KJJinengL.size() && i < usable.size(); ++i) {
        const auto* ob = PJinengBtnDic.Find(usable[i].get());
        engine::GameObject* b = ob ? ob->get() : nullptr;
        if (!b) continue;
        if (auto* btn = b->GetComponent<engine::UiButton>()) btn->interactable = true;
        b->SetSiblingIndex(static_cast<int>(i));
    }
}

bool FightHH::IsNeedSkillShow(const DJineng& jn) {
    int a = engine::Random::Range(0, 100);
    switch (jn.Pinzhi) {
        case ZEPinzhi::Red:
            return true;
        case ZEPinzhi::Orange:
            return a < 80;
        case ZEPinzhi::Purple:
            return a < 50;
        case ZEPinzhi::Yellow:
            return a < 25;
        default:
            return false;
    }
}

void FightHH::MakeBtns(const DRen& ren) {
    // the digit of the n-th button of a row: 1 to 9, then 0, then 1 again
    auto make = [&](engine::GameObject* tmpl, engine::GameObject* parent, const Sp<DJineng>& jn, int digit,
                    bool isQishi) {
        engine::GameObject* b = tmpl ? engine::GameObject::Instantiate(tmpl, parent) : nullptr;
        if (!b) {
            // a scene without templates (a bare test scene) still gets working buttons
            b = engine::GameObject::Create(isQishi ? "OneFQishi" : "OneFJineng",
                                           parent ? parent : gameObject());
            b->AddComponent<engine::UiButton>();
            if (isQishi) {
                auto* w = b->AddComponent<::OneFQishi>();
                b->GetComponent<engine::UiButton>()->onClick.AddListener(w, &::OneFQishi::BtnMe);
            } else {
                auto* w = b->AddComponent<::OneFJineng>();
                b->GetComponent<engine::UiButton>()->onClick.AddListener(w, &::OneFJineng::BtnMe);
            }
        }
        // named by row and digit, so a script finds each button by its own path
        b->setName(std::string(isQishi ? "Qishi" : "Jineng") + std::to_string(digit));
        b->SetActive(true);
        if (isQishi) {
            if (auto* w = b->GetComponent<::OneFQishi>()) w->ZInit(jn, this, digit);
        } else if (auto* w = b->GetComponent<::OneFJineng>()) {
            w->ZInit(jn, this, digit);
        }
        (isQishi ? PQishiBtnDic : PJinengBtnDic).Set(jn.get(), engine::Ref<engine::GameObject>(b));
        (isQishi ? KJQishiL : KJJinengL).emplace_back(b);
    };
    int n = 0;
    for (const auto& j : ren.QishiJinengL)
        if (j && j->Type == ZEJNType::Qishi) make(OneFQishi.get(), QishiParent.get(), j, ++n % 10, true);
    n = 0;
    for (const auto& j : ren.ZBWaigongList)
        if (j && j->Type != ZEJNType::Qishi) make(OneFJineng.get(), JinengParent.get(), j, ++n % 10, false);
}

// ---- Keys ----

void FightHH::KJUpdate() {
    using engine::Input;
    using engine::Key;
    // each key on its own, in this order: a key's command may close the panel for the next
    if (!IsPlayerCommanding()) return;
    if (Input::GetKeyDown(Key::Q)) BtnTiaoguoQishi();
    if (!IsPlayerCommanding()) return;
    if (Input::GetKeyDown(Key::A)) BtnPlayerPutong();
    if (!IsPlayerCommanding()) return;
    if (Input::GetKeyDown(Key::S)) BtnPlayerYiliao();
    // the panel's two small buttons beside the commands
    if (!IsPlayerCommanding()) return;
    if (Input::GetKeyDown(Key::W)) BtnPlayerYang();
    if (!IsPlayerCommanding()) return;
    if (Input::GetKeyDown(Key::E)) BtnPlayerYin();
    static constexpr Key kDigits[] = {Key::Alpha1, Key::Alpha2, Key::Alpha3, Key::Alpha4, Key::Alpha5,
                                      Key::Alpha6, Key::Alpha7, Key::Alpha8, Key::Alpha9, Key::Alpha0};
    for (size_t i = 0; i < std::size(kDigits); ++i) {
        if (!IsPlayerCommanding()) return;
        if (!Input::GetKeyDown(kDigits[i])) continue;
        auto& list = IsQishiIng() ? KJQishiL : KJJinengL;
        engine::GameObject* ob = i < list.size() ? list[i].get() : nullptr;
        if (!ob) continue;
        if (auto* q = ob->GetComponent<::OneFQishi>())
            q->BtnMe();
        else if (auto* j = ob->GetComponent<::OneFJineng>())
            j->BtnMe();
    }
}
