/*
 * Puts a copy of the player's man or woman base figure under the marked spot and readies its actor
 * from the player's record; with no record the spot stays empty.
 */
#include "scenes/Make1.h"

#include "data/CunD.h"
#include "data/LinS.h"
#include "engine/Log.h"
#include "engine/Model.h"
#include "persons/ZRen.h"

void Make1::Start() {
    const Sp<DRen>* p = CunD::Player();
    if (!p || !*p) {
        engine::Log::Warn("Make1: no player record, so no figure on show");
        return;
    }
    engine::GameObject* spot = WeizhiTS ? WeizhiTS.get() : gameObject();
    // the place scene registered the figures as it woke
    const LinS& dd = LinS::DD();
    engine::GameObject* ob =
        engine::Resources::GO().Instantiate((*p)->IsMan ? dd.FightMBase : dd.FightFBase, spot);
    if (!ob) return;
    // These are local values, so zeroes leave the figure on the spot itself, turned by the spot's
    // own heading.
    ob->localPosition = {};
    ob->localRotationY = 0;
    if (auto* z = ob->GetComponent<ZRen>()) {
        z->ZInit(*p, ZERenType::Npc, ZEDongzuo::Zhanli, false);
        zren = engine::Ref<ZRen>(z);
    }
}
