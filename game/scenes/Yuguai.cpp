/*
 * Assembles both sides of an errand ambush in the shared LinS record and has the battle scene
 * loaded. Each starter sizes the enemy group from the party, scales copied persons by the day
 * counter into DRenList, then fills PRenList and passes to a common last step that refuses an
 * empty side. The Due checks are separate: the starters neither consult them nor raise the ambush
 * counts, so that is left to the caller.
 */
#include "scenes/Yuguai.h"

#include <algorithm>
#include <vector>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "persons/FRen.h"
#include "scenes/SceneMangerFun.h"

namespace yuguai {

namespace {

constexpr int kJiefeiLeader = 162;  ///< the escort robbers' men, and their leader when none is found
constexpr int kQingbaoA = 199, kQingbaoB = 198;

// the player, then the party in its order, as their own records
void PlayerSide() {
    LinS& dd = LinS::DD();
    dd.PRenList.clear();
    if (const Sp<DRen>* p = CunD::RenDic.Find(0); p && *p) dd.PRenList.push_back(*p);
    for (int id : CunD::PDuiyouZidList)
        if (const Sp<DRen>* r = CunD::RenDic.Find(id); r && *r) dd.PRenList.push_back(*r);
}

// Party plus player plus a random shift, held within 1 to 5: two companions with r = -1 give 2
// enemies, a lone player with r = -1 gives 1 instead of 0.
int Count(int r) { return std::clamp(static_cast<int>(CunD::PDuiyouZidList.size()) + 1 + r, 1, 5); }

bool Start(ZECFFightType kind) {
    LinS& dd = LinS::DD();
    if (dd.DRenList.empty() || dd.PRenList.empty()) {
        engine::Log::Warn("ambush: nobody to fight on one side; no battle");
        // Drops the enemies already made, so a refused ambush leaves none behind for a later
        // battle.
        dd.DRenList.clear();
        return false;
    }
    dd.CFFightType = kind;
    if (SceneMangerFun* smf = SceneMangerFun::Find()) smf->LoadFightScene();
    return true;
}

}  // namespace

float QingbaoBili(int t) {
    // Upper bounds are inclusive: 180 still gives 0.5, 181 gives 0.7.
    if (t <= 180) return 0.5f;
    if (t <= 360) return 0.7f;
    if (t <= 540) return 0.9f;
    return 1.1f;
}

float YunbiaoBili(int t) {
    if (t <= 180) return 0.5f;
    if (t <= 360) return 0.7f;
    if (t <= 720) return 1.0f;
    if (t <= 1800) return 1.2f;
    if (t <= 2880) return 1.5f;
    return 2.0f;
}

bool QingbaoDue() {
    LinS& dd = LinS::DD();
    return dd.QingbaoToMenpai != ZEMenpai::None && dd.QingbaoGuaiCount <= 1;
}

bool YunbiaoDue() {
    LinS& dd = LinS::DD();
    return dd.YunbiaoToMenpai != ZEMenpai::None && dd.YunbiaoGuaiCount <= 2;
}

bool StartQingbao() {
    LinS& dd = LinS::DD();
    int n = Count(engine::Random::Range(-1, 1));
    dd.DRenList.clear();
    float bili = QingbaoBili(CunD::JHTime);
    for (int i = 0; i < n; ++i) {
        int id = engine::Random::Range(0, 2) == 0 ? kQingbaoA : kQingbaoB;
        Sp<DRen> e = FRen::GO().CopyGuai(id, bili);
        // the other of the two stands in for one missing from the world; without both, fewer come
        if (!e) e = FRen::GO().CopyGuai(id == kQingbaoA ? kQingbaoB : kQingbaoA, bili);
        if (!e) continue;
        e->Name = "劫·" + e->Name;
        dd.DRenList.push_back(e);
    }
    PlayerSide();
    return Start(ZECFFightType::MPQingbao);
}

bool StartYunbiao() {
    LinS& dd = LinS::DD();
    // Person 0 is the player; he and his companions are excluded so that none of them is picked to
    // lead the robbers.
    std::vector<int> paichu{0};
    paichu.insert(paichu.end(), CunD::PDuiyouZidList.begin(), CunD::PDuiyouZidList.end());
    int leader = ZFun::GO().GetShenfenRenPaichuL(ZEShenfen::Jiefei, paichu);
    int n = Count(engine::Random::Range(-1, 2));
    dd.DRenList.clear();
    float bili = YunbiaoBili(CunD::JHTime);
    // without a robber of the world to lead them, one of the robbers' men leads
    Sp<DRen> head = leader >= 0 ? FRen::GO().CopyGuai(leader, bili) : nullptr;
    if (!head) head = FRen::GO().CopyGuai(kJiefeiLeader, bili);
    if (head) {
        head->Name = "匪·" + head->Name;
        dd.DRenList.push_back(head);
    }
    // Starts at 1 because the leader fills the first place: n = 3 means him and two men.
    for (int i = 1; i < n; ++i)
        if (Sp<DRen> e = FRen::GO().CopyGuai(kJiefeiLeader, bili)) dd.DRenList.push_back(e);
    PlayerSide();
    return Start(ZECFFightType::Yunbao);
}

}  // namespace yuguai
