// The reincarnation restart after a death: the world ages down, the player leaves the sect world
// and loses his belongings, and the new-role panel opens in its reincarnation form with the
// memory panel, where skills of the dead life are picked to be carried into the next.
#include <fmt/format.h>

#include <algorithm>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Sound.h"
#include "engine/Ui.h"
#include "persons/FRen.h"
#include "scenes/SceneMangerFun.h"
#include "scenes/Xuanfu.h"
#include "title/Denglu.h"
#include "title/TitleRows.h"

// Turns a dead player's world into the start of the next life and lets skills be carried over.
// IEDieRouglike gathers the dead player's Orange and Red skills in chL, lowers people and sects,
// empties the bags and opens the role panel. BtnLHConfirm then joins chL with CunD::LHMijiList
// into candidate rows. A tap on a row goes through LHzySkill::BtnMe to Denglu, which builds a twin
// in the other list and drops the tapped row. The picked rows themselves are the selection until
// BtnLHConfirm2 copies their ids to LHXuanOKList.
void LHzySkill::ZInit(bool isXuan, int zid, Denglu* cs) {
    IsXuan = isXuan;
    MeSkillZid = zid;
    MeCS = cs;
    if (const Sp<DJineng>* jn = LinS::DD().PreJinengDic.Find(zid); jn && *jn && TName) {
        TName->text = (*jn)->Name;
        TName->color = ZFun::GO().GetColorFromPinzhi((*jn)->Pinzhi, 1);
    }
}

void LHzySkill::BtnMe() {
    engine::Sound::Play("Button2", engine::Sound::kUI);
    if (!MeCS) return;
    if (IsXuan)
        MeCS->JieshouLHXuan(MeSkillZid, gameObject());
    else
        MeCS->JieshouLHTui(MeSkillZid, gameObject());
}

// A cloned row must point at its own text, or ZInit would write the skill's name into the
// template.
void LHzySkill::OnCloned(const engine::CloneMap& map) { map.Remap(TName); }

// Levels lost at a death, by the first bound that jhTime does not exceed: 360 gives 8, 361 gives
// 11, 1000 gives 14 and anything above 2880 gives 30.
int Denglu::LunhuiJiangji(int jhTime) {
    const int bounds[] = {360, 720, 1080, 1440, 1800, 2160, 2520, 2880};
    const int lost[] = {8, 11, 14, 17, 20, 23, 25, 27};
    for (int i = 0; i < 8; ++i)
        if (jhTime <= bounds[i]) return lost[i];
    return 30;
}

// True from the moment the world is cut down for a reincarnation or cleared for a fresh role;
// continueFrom resets the flag after a successful load.
bool Denglu::IsHoldingClearedWorld() { return CunD::SaveHeld; }

// Runs as a coroutine started by continueFrom when EnterDie is 1. The order matters: skills and
// the level loss are read from the old world before the resets below overwrite it.
engine::Routine Denglu::IEDieRouglike() {
    engine::Log::Info("IEDieRouglike()");
    co_await engine::WaitFrame();
    NanduInit();
    ReMenpaiT();  // the sect texts of the sect the panel shows chosen
    for (const char* key : {"BiguanDay", "BiguanFen", "BFCunD1Yue", "BFCunD2Yue"})
        engine::Prefs::DeleteKey(key);
    engine::Prefs::Flush();
    LinS::DD().IsFirstJXTiao = true;
    if (XueFTX) XueFTX->SetActive(false);
    // the reduced world is not a world to keep until the next life is made in it
    CunD::SaveHeld = true;
    const Sp<DRen>* pp = CunD::RenDic.Find(0);
    chL.clear();
    // Collected before the loop below hands each person, the player included, to NPCLunhuiCZ.
    if (pp && *pp)
        for (const auto& j : (*pp)->AllJinengList)
            if (j && (j->Pinzhi == ZEPinzhi::Orange || j->Pinzhi == ZEPinzhi::Red)) chL.push_back(j);
    // Must be read here, since JHTime is set back to 2 near the end.
    int jd = LunhuiJiangji(CunD::JHTime);
    FRen& f = FRen::GO();
    for (auto& [id, r] : CunD::RenDic) {
        if (!r) continue;
        r->Level -= jd;
        // the two childhood companions always come back as youngsters
        if (id == RenId::ErshiDage || id == RenId::ErshiXiaomei) r->Level = 7;
        // The floor catches low and negative results. With a loss of 14, level 20 becomes 6 with
        // Exp 3610, while level 12 would be -2 and becomes 3 with Exp 910.
        if (r->Level <= 2) r->Level = 3;
        r->Exp = r->Level * r->Level * 100 + 10;
        f.NPCLunhuiCZ(*r);
    }
    for (auto& [k, mp] : CunD::MenpaiDic) {
        if (!mp) continue;
        // Share of the stocks kept, taken before Level is reset. Level 8 over base 4 gives 0.5, so
        // 500 becomes 250; a sect still at its base level gives 0, and each stock falls to the
        // minimum of 1. The first branch avoids a division by zero.
        float b = mp->Level <= 0
                      ? 0.1f
                      : static_cast<float>(mp->Level - mp->BaseLevel) / static_cast<float>(mp->Level);
        mp->Level = mp->BaseLevel;
        mp->Exp = mp->Level * mp->Level * 100 + 10;
        for (int* v : {&mp->Shengwang, &mp->Tiekuang, &mp->Mucai, &mp->Shiwu, &mp->Lianwu, &mp->Cangjing,
                       &mp->Biguan, &mp->Liandan, &mp->Lianqi}) {
            int kept = static_cast<int>(b * static_cast<float>(*v));
            *v = kept < 1 ? 1 : kept;
        }
    }
    if (Sp<DMenpai>* own = CunD::MenpaiDic.Find(ZEMenpai::Player); own && *own) {
        // Walks backwards so that erasing an entry does not shift those still to be visited. The
        // player, id 0, keeps his Menpai here and is released further down in both cases.
        DMenpai& mp = **own;
        // the sect is gone: its members are sectless now, not members of nothing
        for (size_t i = mp.RenList.size(); i-- > 0;) {
            Sp<DRen> r = mp.RenList[i];
            if (r) {
                if (auto it = std::find(mp.RenZidList.begin(), mp.RenZidList.end(), r->Zid);
                    it != mp.RenZidList.end())
                    mp.RenZidList.erase(it);
                if (r->Zid != 0 && r->Menpai == ZEMenpai::Player) {
                    r->Menpai = ZEMenpai::None;
                    r->IsZhangmen = false;
                }
            }
            mp.RenList.erase(mp.RenList.begin() + static_cast<long>(i));
        }
        // Catches people whose record names the player's sect although its RenList did not hold
        // them; without this they would refer to a sect that is removed next.
        for (auto& [id, r] : CunD::RenDic)
            if (r && id != 0 && r->Menpai == ZEMenpai::Player) r->Menpai = ZEMenpai::None;
        CunD::MenpaiDic.Remove(ZEMenpai::Player);
    } else if (pp && *pp) {
        // The player was a member of another sect. It is looked up through his Menpai, so this has
        // to come before that field is set to None.
        if (Sp<DMenpai>* mp = CunD::MenpaiDic.Find((*pp)->Menpai); mp && *mp)
            ZFun::GO().MenpaiRemoveRen(**mp, 0);
    }
    if (pp && *pp) {
        (*pp)->Menpai = ZEMenpai::None;
        (*pp)->IsZhangmen = false;
    }
    if (ZhizunOB) ZhizunOB->SetActive(true);
    if (const Sp<DTianfu>* tf = LinS::DD().PreTianfuDic.Find(80); tf && *tf && ZhizunTFOne)
        ZhizunTFOne->ZInit(*tf, this);
    CunD::PDuiyouZidList.clear();
    CunD::LastScene = "CJXiangyang";
    CunD::ShijianZidDic.Clear();
    CunD::YueJuqing = {};
    CunD::RiJuqing = {};
    CunD::GuanzhuL.clear();
    CunD::NewbieI = 1;
    CunD::TiantiTZCount = 0;
    CunD::PiXiuliandian = 1000;
    CunD::BaoguoMijiList.clear();
    CunD::BaoguoTaskwupinList.clear();
    CunD::BaoguoYaoList.clear();
    CunD::BaoguoZhuangbeiList.clear();
    CunD::PYinliang = 600;
    CunD::PJinyuan = 100;
    CunD::PMengong = 200;
    CunD::TaskQunyingYue = 0;
    CunD::PYouhaoDic.Clear();
    CunD::FightOverAutoHPI = -1;
    CunD::FightOverAutoMPI = -1;
    CunD::MPWuqiList.clear();
    CunD::IsErHuobanOK = false;
    CunD::QiyuCount = 0;
    CunD::JHTime = 2;
    // the HUD fills its person panel and sect ranking again when the new life's first world
    // scene starts: the ones it holds show the dead life
    if (SMF && SMF->Xuanfu)
        if (auto* hud = dynamic_cast<Xuanfu*>(SMF->Xuanfu.get())) hud->IsChushiOK = false;
    // Last step, because opening the panel already rolls the new player record from the world as
    // it now stands.
    openRolePanel(true);
}

// Each opening starts the choice again: both lists are emptied down to their templates, so rows
// picked earlier are gone. An id found in both LHMijiList and chL gets one row.
void Denglu::BtnLHConfirm() {
    engine::Sound::Play("Button1", engine::Sound::kUI);
    if (LHPanel) LHPanel->SetActive(true);
    if (NewRoleCard) NewRoleCard->SetActive(false);
    if (LHOKParent) engine::ui::ClearChildrenNow(LHOKParent.get(), LHOKOne.get());
    if (LHXuanParent) engine::ui::ClearChildrenNow(LHXuanParent.get(), LHXuanOne.get());
    int cap = LHMax();
    if (TLHMax) TLHMax->text = std::to_string(cap);
    std::vector<int> ids = CunD::LHMijiList;
    for (const auto& j : chL)
        if (j && static_cast<int>(j->Pinzhi) >= static_cast<int>(ZEPinzhi::Orange) &&
            std::find(ids.begin(), ids.end(), j->Zid) == ids.end())
            ids.push_back(j->Zid);
    LHList = ids;
    if (!LHXuanOne || !LHXuanParent) return;
    for (int id : ids) {
        engine::GameObject* row = engine::ui::Row(LHXuanOne.get(), LHXuanParent.get());
        row->setName("LH" + std::to_string(id));
        if (auto* c = row->GetComponent<LHzySkill>()) c->ZInit(true, id, this);
    }
}

namespace {
// Counts live rows only. The template and rows hidden by Drop are left out, so a row on its way
// out does not use up a place.
int CountRows(const engine::Ref<engine::GameObject>& parent, const engine::Ref<engine::GameObject>& tmpl) {
    if (!parent) return 0;
    int n = 0;
    for (const auto& c : parent->children())
        if (c.get() != tmpl.get() && c->activeSelf() && !c->IsDestroyed()) ++n;
    return n;
}

/// A tapped row goes at the end of the frame (its own handler is still running); hidden at once,
/// so that nothing counts it meanwhile.
void Drop(engine::GameObject* ob) {
    if (!ob) return;
    ob->SetActive(false);
    engine::GameObject::Destroy(ob);
}
}  // namespace

// The limit is tested before anything moves, so a refused row stays among the candidates. With a
// limit of 2, the third tap is refused.
void Denglu::JieshouLHXuan(int renzid, engine::GameObject* comeOB) {
    int cap = LHMax();
    if (CountRows(LHOKParent, LHOKOne) >= cap) {
        tishi(fmt::format("目前最大记忆数（争锋点300一个）： {}", cap));
        return;
    }
    if (LHOKOne && LHOKParent) {
        engine::GameObject* row = engine::ui::Row(LHOKOne.get(), LHOKParent.get());
        row->setName("LHOK" + std::to_string(renzid));
        if (auto* c = row->GetComponent<LHzySkill>()) c->ZInit(false, renzid, this);
    }
    Drop(comeOB);
}

// Giving a skill back needs no limit test, as it only frees a place.
void Denglu::JieshouLHTui(int renzid, engine::GameObject* comeOB) {
    if (LHXuanOne && LHXuanParent) {
        engine::GameObject* row = engine::ui::Row(LHXuanOne.get(), LHXuanParent.get());
        row->setName("LH" + std::to_string(renzid));
        if (auto* c = row->GetComponent<LHzySkill>()) c->ZInit(true, renzid, this);
    }
    Drop(comeOB);
}

void Denglu::BtnLHConfirm2() {
    engine::Sound::Play("Button1", engine::Sound::kUI);
    if (LHPanel) LHPanel->SetActive(false);
    if (NewRoleCard) NewRoleCard->SetActive(true);
    std::vector<int> ids;
    if (LHOKParent)
        for (const auto& c : LHOKParent->children()) {
            // The same test as in CountRows, so the ids taken match the rows that were counted
            // against the limit.
            if (c.get() == LHOKOne.get() || !c->activeSelf() || c->IsDestroyed()) continue;
            if (auto* row = c->GetComponent<LHzySkill>()) ids.push_back(row->MeSkillZid);
        }
    if (ids.empty()) return;
    int cap = LHMax();
    if (static_cast<int>(ids.size()) > cap) {
        tishi(fmt::format("目前最大记忆数（争锋点300一个）： {}", cap));
        return;
    }
    LHXuanOKList = ids;
}
