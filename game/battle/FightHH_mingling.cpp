// What the player's command panel, the selection of a status box, the automatic-battle toggles
// and the keys call: each command checks the phase and the panel, refuses with its notice, and
// starts the action the hit frame then resolves. A command under way (the momentum cast, which
// leaves the panel open) takes no second command until it has ended.
#include <algorithm>
#include <string>

#include "battle/FightHH.h"
#include "battle/FightJisuan.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Sound.h"
#include "engine/Ui.h"
#include "scenes/SceneMangerFun.h"

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};

void Sound(const char* clip) { engine::Sound::Play(clip, engine::Sound::kUI); }

}  // namespace

// Exactly one of the two phase markers shows, picked by _IsQishiIng; a marker that is not set is
// skipped.
void FightHH::SetQishiOrGong() {
    if (auto* ob = IsQishiOB.get()) ob->SetActive(_IsQishiIng);
    if (auto* ob = IsGongOB.get()) ob->SetActive(!_IsQishiIng);
}

// The plain strike belongs to the attack phase only. The dongzuo_ test refuses it while an action
// is still playing, since MoveAndStrike would give that action a new serial and cut its routine
// off.
void FightHH::BtnPlayerPutong() {
    if (IsPXingdong || IsQishiIng() || dongzuo_ != 0) return;
    Sound("Button1");
    ZRen* me = AiZRen.get();
    // A selected fighter of the player's own side cannot be struck. The refusal comes before any
    // state changes, so the turn stays open for another choice.
    if (!me || PRenDic.ContainsKey(PDiZrenI)) {
        if (SceneMangerFun* smf = SMF.get()) smf->Tishi("选择敌人进行攻击", ZETishiType::Tishi);
        return;
    }
    OpenPlayerUI(false);
    IsPugong = true;
    IsDoYiliao = false;
    // The target is set first because the log entry and the walk in IEDongzuo both read
    // AiMubiaoId.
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
    SceneMangerFun* smf = SMF.get();
    if (r.Yiliao < 30) {
        if (smf) smf->Tishi("需要医疗最低30", ZETishiType::Tishi);
        return;
    }
    // The heal needs a tenth of the inner force cap plus 50: with a cap of 1234 that is 123 + 50 =
    // 173, so 172 is refused and 173 passes.
    if (r.Neili < fightjs::Trunc(static_cast<float>(r.NeiliUP) * 0.1f) + 50) {
        if (smf) smf->Tishi("你的内力不足以施展医术了", ZETishiType::Tishi);
        return;
    }
    // Healing follows the selection only when it is on the player's side; with an enemy selected
    // it falls back to id 0, the fighter RePBtnList also takes as the player's.
    SetMubiao(PRenDic.ContainsKey(PDiZrenI) ? PDiZrenI : 0);
    OpenPlayerUI(false);
    IsDoYiliao = true;
    me->XFShow(ZEXFTType::TShang, "治疗", kGreen);
    log(LogLine::Kind::Yiliao, NowId, AiMubiaoId);
    PlayDongzuo(ZEDZType::Shifa);
}

// Charging has no phase test, so it can be chosen in either phase. With IsXuli set,
// JieshouDongzuoOver restarts the gauge instead of opening the attack phase; the mark is cleared
// when the next turn starts.
void FightHH::BtnPlayerXuli() {
    if (IsPXingdong || dongzuo_ != 0) return;
    Sound("Button1");
    IsXuli = true;
    IsDoYiliao = false;
    OpenPlayerUI(false);
    log(LogLine::Kind::Xuli, NowId);
    PlayDongzuo(ZEDZType::Shifa);
}

void FightHH::BtnPlayerYang() {
    Sound("Button1");
    if (!IsPXingdong) RePBtnList();
}

void FightHH::BtnPlayerYin() { Sound("Button1"); }

// The momentum a skill needs is not tested here: RePBtnList expresses it through the button's
// interactable flag, so that must be refreshed whenever the store changes.
void FightHH::JieshouPJinengBtn(const Sp<DJineng>& jn) {
    ZRen* me = AiZRen.get();
    if (!jn || !me || !me->Ren) return;
    SceneMangerFun* smf = SMF.get();
    // 50 inner force must remain beyond the cost: a skill with NeedMP 120 needs 170.
    if (me->Ren->Neili < jn->NeedMP + 50) {
        if (smf) smf->Tishi("你的内力不足了", ZETishiType::Tishi);
        return;
    }
    if (PRenDic.ContainsKey(PDiZrenI)) {
        if (smf) smf->Tishi("选择敌人进行攻击", ZETishiType::Tishi);
        return;
    }
    if (IsPXingdong || IsQishiIng() || dongzuo_ != 0) return;
    if (LinS::DD().IsFirstJiaoxue && me->Ren->IsPlayer)
        for (auto& h : FirstJiaoxueL)
            if (h) h->SetActive(false);
    IsDoYiliao = false;
    OpenPlayerUI(false);
    // IsPugong and NowJineng are set before the walk starts, because the strike lands only later
    // and has to find this skill, not the previous choice.
    IsPugong = false;
    NowJineng = jn;
    SetMubiao(PDiZrenI);
    me->XFShow(ZEXFTType::TSkill, jn->Name, jn->Pinzhi);
    log(LogLine::Kind::Gongji, NowId, AiMubiaoId, jn->Zid);
    MoveAndStrike(true);
}

// The cast leaves the momentum phase on while it plays; JieshouDongzuoOver then switches to the
// attack phase, so a turn holds one momentum cast at most.
void FightHH::JieshouQishiBtn(const Sp<DJineng>& jn, engine::GameObject* fq) {
    ZRen* me = AiZRen.get();
    if (!jn || !me || !me->Ren) return;
    if (me->Ren->Neili < jn->NeedMP + 50) {
        if (SceneMangerFun* smf = SMF.get()) smf->Tishi("你的内力不足了", ZETishiType::Tishi);
        return;
    }
    if (IsPXingdong || !IsQishiIng() || dongzuo_ != 0) return;
    IsDoYiliao = false;
    // The button goes dead at once, but only until the next RePBtnList, which sets it again from
    // QishiHuihe.
    if (fq)
        if (auto* b = fq->GetComponent<engine::UiButton>()) b->interactable = false;
    NowQishiJN = jn;
    // A skill without a first effect gets a blank one, so NowTexiao is not null and does not keep
    // the effect of an earlier cast.
    NowTexiao =
        jn->TexiaoL.empty() || !jn->TexiaoL.front() ? std::make_shared<DTexiao>() : jn->TexiaoL.front();
    SetMubiao(PDiZrenI);
    log(LogLine::Kind::Qishi, NowId, AiMubiaoId, jn->Zid);
    PlayDongzuo(ZEDZType::Shifa);
    if (LinS::DD().IsFirstJiaoxue && me->Ren->IsPlayer) {
        // All hints go off before the third and fourth come on; a shorter list simply shows fewer.
        for (auto& h : FirstJiaoxueL)
            if (h) h->SetActive(false);
        for (size_t i : {size_t{2}, size_t{3}})
            if (i < FirstJiaoxueL.size() && FirstJiaoxueL[i]) FirstJiaoxueL[i]->SetActive(true);
    }
}

// Skipping makes the same switch to the attack phase as the end of a cast, without playing an
// action.
void FightHH::BtnTiaoguoQishi() {
    if (IsPXingdong || !IsQishiIng() || dongzuo_ != 0) return;
    Sound("Button2");
    SetIsQishiIng(false);
    RePBtnList();
}

// Either side may be selected, so each command judges the id itself. When the selected enemy
// falls, IEJueseDie moves the selection to a remaining one.
void FightHH::JieshouPlayerXuanze(int fightNum) { PDiZrenI = fightNum; }

void FightHH::RePBtnList() {
    const auto* mine = PRenDic.Find(0);
    ZRen* me = mine && mine->get() ? mine->get()->GetComponent<ZRen>() : nullptr;
    if (!me) return;
    for (const auto& [jn, ob] : PJinengBtnDic) {
        // A kind missing from the store counts as 0, so a skill needing 3 is disabled while one
        // needing 0 stays usable.
        const int* store = me->ZhaoshiDic.Find(jn->Zhaoshi);
        if (auto* b = ob ? ob->GetComponent<engine::UiButton>() : nullptr)
            b->interactable = (store ? *store : 0) >= jn->NeedQishiI;
    }
    for (const auto& [jn, ob] : PQishiBtnDic)
        if (auto* b = ob ? ob->GetComponent<engine::UiButton>() : nullptr)
            b->interactable = jn->QishiHuihe <= 0;
}

void FightHH::ChangePAiToggle(bool ison) {
    // Only the toggle being switched on is acted on; the one going off would otherwise save a mode
    // as well.
    if (!ison) return;
    // The mode is the index of the first toggle that is on, or 0 if none is. Mode 0 opens the
    // command panel on the player's turn; other values leave the turn to AISikao.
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

void FightHH::MakeBtns(const DRen& ren) {
    auto make = [&](engine::GameObject* tmpl, engine::GameObject* parent, const Sp<DJineng>& jn, int digit,
                    bool isQishi) {
        engine::GameObject* b = tmpl ? engine::GameObject::Instantiate(tmpl, parent) : nullptr;
        // Without a template a bare clickable object stands in, so the skill still has a button
        // for its key.
        if (!b) {
            b = engine::GameObject::Create(isQishi ? "OneFQishi" : "OneFJineng",
                                           parent ? parent : gameObject());
            b->AddComponent<engine::UiButton>();
        }
        b->SetActive(true);
        if (auto* t = b->FindChild("TName")) {
            if (auto* tx = t->GetComponent<engine::UiText>()) tx->text = jn->Name;
        }
        if (auto* t = b->FindChild("TNum")) {
            if (auto* tx = t->GetComponent<engine::UiText>()) tx->text = std::to_string(digit);
        }
        auto* btn = b->GetComponent<engine::UiButton>();
        engine::Ref<engine::GameObject> self(b);
        // The listener holds the skill itself, while the button dictionaries are keyed by its raw
        // pointer.
        btn->onClick.AddListener([this, jn, self, isQishi] {
            Sound("Button2");
            SceneMangerFun* smf = SMF.get();
            if (isQishi) {
                // The phase is tested here to give a notice, since the phase guard in the handler
                // refuses silently.
                if (!IsQishiIng()) {
                    if (smf) smf->Tishi("【攻】阶段，请使用武学技能", ZETishiType::Cuowu);
                    return;
                }
                JieshouQishiBtn(jn, self.get());
            } else {
                if (IsQishiIng()) {
                    if (smf) smf->Tishi("【积势】阶段，请使用势气技能", ZETishiType::Cuowu);
                    return;
                }
                JieshouPJinengBtn(jn);
            }
        });
        (isQishi ? PQishiBtnDic : PJinengBtnDic).Set(jn.get(), engine::Ref<engine::GameObject>(b));
        (isQishi ? KJQishiL : KJJinengL).emplace_back(b);
    };
    // The count rises only for buttons made, so labels match the key lists: index 0 shows 1, index
    // 9 shows 10 % 10 = 0. An eleventh shows 1 again but has no key.
    int n = 0;
    for (const auto& j : ren.QishiJinengL)
        if (j && j->Type == ZEJNType::Qishi) make(OneFQishi.get(), QishiParent.get(), j, ++n % 10, true);
    n = 0;
    for (const auto& j : ren.ZBWaigongList)
        if (j && j->Type != ZEJNType::Qishi) make(OneFJineng.get(), JinengParent.get(), j, ++n % 10, false);
}

// Keys work only in the player's own turn; the phase is left to the commands. Q is read first, so
// Q and A in one frame skip the momentum phase and then strike.
void FightHH::KJUpdate() {
    ZRen* me = AiZRen.get();
    if (!me || !me->Ren || !me->Ren->IsPlayer || IsPXingdong) return;
    using engine::Input;
    using engine::Key;
    if (Input::GetKeyDown(Key::Q)) BtnTiaoguoQishi();
    if (Input::GetKeyDown(Key::A)) BtnPlayerPutong();
    if (Input::GetKeyDown(Key::S)) BtnPlayerYiliao();
    static constexpr Key kDigits[] = {Key::Alpha1, Key::Alpha2, Key::Alpha3, Key::Alpha4, Key::Alpha5,
                                      Key::Alpha6, Key::Alpha7, Key::Alpha8, Key::Alpha9, Key::Alpha0};
    for (size_t i = 0; i < 10; ++i) {
        if (!Input::GetKeyDown(kDigits[i])) continue;
        // The list is chosen anew for each digit, as an earlier key in the same frame may have
        // changed the phase.
        const auto& list = IsQishiIng() ? KJQishiL : KJJinengL;
        if (i >= list.size()) continue;
        // Going through the button runs the same listener as a mouse click, with its phase
        // notices.
        if (engine::GameObject* b = list[i].get())
            if (auto* btn = b->GetComponent<engine::UiButton>()) btn->Click();
    }
}
