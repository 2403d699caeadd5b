/*
 * Rebuilds the saved world from the preloaded caches in dependent steps: people are filed first,
 * sects then look their members up among them, and skills and derived values come last. The
 * outcome lives in CunD's static tables.
 */
#include "world/StarterWorld.h"

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/SQLiteHelper.h"
#include "engine/Log.h"
#include "persons/FRen.h"

bool worldstart::FileStarterWorld() {
    if (const std::string& problem = SQLiteHelper::PreloadProblem(); !problem.empty()) {
        // a world of whatever the caches hold would be saved over the player's own
        engine::Log::Error("no world is filed: the game database did not load ({})", problem);
        // Leaves before the first Clear, so a failed preload costs the saved world nothing.
        return false;
    }
    LinS& dd = LinS::DD();
    CunD::Clear();
    CunD::RenDic.Clear();
    CunD::MenpaiDic.Clear();
    CunD::JHTime = 1;
    auto p = std::make_shared<DRen>();
    p->Zid = 0;
    p->IsPlayer = true;
    p->Name = "少侠";
    p->Level = 1;
    p->Exp = 110;
    p->Menpai = ZEMenpai::None;
    p->BaseHPUP = 600;
    p->BaseNeiliUP = 300;
    CunD::RenDic.Set(0, p);
    for (const auto& [id, ren] : dd.PreRenDic)
        if (id != 0 && ren) CunD::RenDic.Set(id, ren);
    for (const auto& [id, mp] : dd.PreMenpaiDic) {
        if (!mp) continue;
        // The cached sect is itself reused, so without this a second call would list its members
        // twice.
        mp->RenList.clear();
        for (int rid : mp->RenZidList)
            if (const Sp<DRen>* r = CunD::RenDic.Find(rid)) mp->RenList.push_back(*r);
        CunD::MenpaiDic.Set(mp->ZEMenpai, mp);
    }
    FRen& f = FRen::GO();
    for (auto& [id, ren] : CunD::RenDic)
        if (id != 0) f.NPCLearnJineng(*ren);
    f.ReErji(*p, false);
    // Must follow ReErji, which is given the base values set above.
    p->HP = p->HPUP;
    p->Neili = p->NeiliUP;
    return true;
}
