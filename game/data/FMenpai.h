#pragma once
// Sects: built from table Menpai, refreshed for the sect list, and the player's own sect.
#include "data/DMenpai.h"
#include "data/Sp.h"

class FMenpai {
  public:
    static FMenpai& GO();
    Sp<DMenpai> SCMenpai(int zid);
    /// Strength, level and total stock, and the members ordered by level (highest first).
    void RefreshMenpai(DMenpai& menpai);
    /// Creates the player's own sect in CunD::MenpaiDic, or resets it when it exists.
    void SCPlayerMP();
    /// Refills the posts of sect CMp after person renZid has left a post. Nothing calls it.
    void NPCFenpeiZhiwu(int CMp, int renZid);
};
