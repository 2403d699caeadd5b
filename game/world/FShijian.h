#pragma once
// The event factory: one Shijian from one row of table Shijian. The preload calls it once per
// row (Install hands it to the database preload); the outcomes build a fresh record of the
// death event 11201 with it.
#include <vector>

#include "data/Shijian.h"
#include "data/Sp.h"
#include "engine/Dic.h"

struct DRen;

class FShijian {
  public:
    static FShijian& GO();
    /// Makes the database preload build its event caches with SCShijian (safe to call again).
    static void Install();

    /// A new record from row zid. A missing row gives the defaults with JQType -1 and the texts
    /// "None"; a malformed row (a list item or a member name that does not parse) gives null,
    /// logged, and the preload skips it.
    Sp<Shijian> SCShijian(int zid);

    /// Adds the person as participant and as opponent (the person actor's event hand-out).
    Sp<Shijian> FeiJuqing(const Sp<Shijian>& v, const Sp<DRen>& ren);
    /// The same with the person taken from CunD::RenDic (nothing when it is not there).
    Sp<Shijian> FeiJuqing(const Sp<Shijian>& v, int renZid);
    /// Adds the person as participant only.
    Sp<Shijian> FeiJuqingNoFight(const Sp<Shijian>& v, const Sp<DRen>& ren);
    /// Participants become the player and `renZids`; each fighter id found in CunD::RenDic joins
    /// the opposing side.
    Sp<Shijian> FeiJuqing(const Sp<Shijian>& v, const std::vector<int>& renZids,
                          const std::vector<int>& fightZids);

    /// The first event of a list, in its order, not yet done and whose month has not passed;
    /// null when there is none (what the tracker and the task book show next).
    static Sp<Shijian> FirstDue(const engine::Dic<int, Sp<Shijian>>& dic, int month);
};
