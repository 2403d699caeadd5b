/*
 * Builds sect records from table Menpai, recomputes their derived values, founds the player's own
 * sect and refills posts. SCMenpai records its members as ids in RenZidList and leaves RenList
 * alone, yet sorting and post filling work on the person records in RenList, so those must be in
 * place first. SCPlayerMP and NPCFenpeiZhiwu work on the shared CunD::MenpaiDic, while SCMenpai
 * returns its record without registering it.
 */
#include "data/FMenpai.h"

#include <algorithm>

#include "data/CunD.h"
#include "data/Ids.h"
#include "data/SQLiteHelper.h"
#include "data/Singleton.h"
#include "data/ZFun.h"
#include "engine/Log.h"

FMenpai& FMenpai::GO() { return Singleton<FMenpai>::Get(); }

Sp<DMenpai> FMenpai::SCMenpai(int zid) {
    SQLiteHelper db;
    const std::string T = "Menpai";
    auto v = std::make_shared<DMenpai>();
    v->Zid = zid;
    std::string mp = db.QueryString(T, "ZEMenpai", zid);
    if (!TryParseEnum(mp, v->ZEMenpai)) {
        engine::Log::Error("database: Menpai row {} names no sect '{}'; read as None", zid, mp);
        v->ZEMenpai = ZEMenpai::None;
    }
    v->Name = db.QueryString(T, "Name", zid);
    v->Miaoshu = db.QueryString(T, "Miaoshu", zid);
    v->Shane = db.QueryInt(T, "Shane", zid);
    // Up to 35 is Xie, 36 to 65 is Zhong, and 66 or more is Zheng.
    v->ZhengxieType = v->Shane < 36 ? ZEZXType::Xie : v->Shane > 65 ? ZEZXType::Zheng : ZEZXType::Zhong;
    v->Shengwang = db.QueryInt(T, "Shengwang", zid);
    int L = db.QueryInt(T, "Exp", zid);  // the column holds the sect level
    // A sect of level 3 starts with 3 * 3 * 100 + 1 = 901. Exp has to be filled along with Level,
    // because RefreshMenpai derives Level from Exp again and drops whatever was stored there.
    v->Exp = L * L * 100 + 1;
    v->Level = v->BaseLevel = L;
    v->Tiekuang = db.QueryInt(T, "Tiekuang", zid);
    v->Mucai = db.QueryInt(T, "Mucai", zid);
    v->Shiwu = db.QueryInt(T, "Shiwu", zid);
    v->Lianwu = db.QueryInt(T, "Lianwu", zid);
    v->Cangjing = db.QueryInt(T, "Cangjing", zid);
    v->Biguan = db.QueryInt(T, "Biguan", zid);
    v->Liandan = db.QueryInt(T, "Liandan", zid);
    v->Lianqi = db.QueryInt(T, "Lianqi", zid);
    v->Zhangmen = db.QueryInt(T, "Zhangmen", zid);
    v->ZuoHufa = db.QueryInt(T, "ZuoHufa", zid);
    v->Youhufa = db.QueryInt(T, "Youhufa", zid);
    v->ZhifaZL = db.QueryInt(T, "ZhifaZL", zid);
    v->ChuangongZL = db.QueryInt(T, "ChuangongZL", zid);
    v->WaishiZL = db.QueryInt(T, "WaishiZL", zid);
    v->GongdeZL = db.QueryInt(T, "GongdeZL", zid);
    std::string members = db.QueryString(T, "RenList", zid);
    // The text "None" stands for an empty list. Otherwise the ids are separated by '|', and an
    // entry that does not parse costs only itself, not the rest of the list.
    if (members != "None") {
        for (const std::string& item : SplitListText(members, '|', true)) {
            int id;
            if (ParseDecimalInt(item, id))
                v->RenZidList.push_back(id);
            else
                engine::Log::Error("database: Menpai row {} lists a member '{}' that is no id; skipped", zid,
                                   item);
        }
    }
    v->Guanxi = db.QueryInt(T, "Guanxi", zid);
    db.SQLiteClose();
    return v;
}

namespace {
// Highest level first. The sort is stable, so members of equal level keep their order, and a null
// entry counts as level 0 instead of being dereferenced.
void SortByLevel(std::vector<Sp<DRen>>& list) {
    std::stable_sort(list.begin(), list.end(), [](const Sp<DRen>& a, const Sp<DRen>& b) {
        return (a ? a->Level : 0) > (b ? b->Level : 0);
    });
}
}  // namespace

// Call it again after Exp, a stock or the member list has changed: Level, ZiyuanZong and the
// member order are stored results that do not follow by themselves.
void FMenpai::RefreshMenpai(DMenpai& menpai) {
    ZFun::GO().JSMenpaiZhanli(menpai);
    menpai.Level = ZFun::GO().GetLevelFromExp(menpai.Exp);
    menpai.ZiyuanZong = menpai.Mucai + menpai.Shiwu + menpai.Tiekuang;
    SortByLevel(menpai.RenList);
}

void FMenpai::SCPlayerMP() {
    Sp<DRen> player;
    if (auto* p = CunD::Player()) player = *p;
    if (!player) {
        engine::Log::Error("FMenpai::SCPlayerMP: no player record; the sect is not founded");
        return;
    }
    Sp<DMenpai> v;
    bool existed = false;
    // An existing sect is reset in its own record, so whoever already holds a pointer to it sees
    // the new state.
    if (auto* m = CunD::MenpaiDic.Find(ZEMenpai::Player); m && *m) {
        v = *m;
        existed = true;
    } else {
        v = std::make_shared<DMenpai>();
    }
    v->Zid = 17;
    v->ZEMenpai = ZEMenpai::Player;
    v->Name = CunD::PiMenpaiName;
    v->Tiekuang = 100;
    v->Mucai = 100;
    v->Shiwu = 200;
    v->Shane = 50;
    v->Shengwang = 50;
    v->Exp = 50;
    v->Level = 1;
    v->Miaoshu = "翠竹山位于中原一处青竹叠翠的所在，据说掌门人是一位近年迅速崛起的年轻人。";
    v->Lianwu = v->Cangjing = v->Biguan = v->Liandan = v->Lianqi = 1;
    v->Zhangmen = 0;
    // Both lists are started afresh with the player, whose id is 0, and then grow in step, so the
    // same index means the same person in each.
    v->RenList = {player};
    v->RenZidList = {0};
    // the childhood companions follow a friend who founds a sect
    for (int id : {RenId::ErshiDage, RenId::ErshiXiaomei}) {
        auto* r = CunD::RenDic.Find(id);
        if (!r || !*r) continue;
        // A companion without an entry in PYouhaoDic counts as 0 and stays out; exactly 200 is
        // enough to join.
        if (CunD::PYouhaoDic.GetOr(id, 0) >= 200) {
            v->RenZidList.push_back(id);
            v->RenList.push_back(*r);
            (*r)->Menpai = ZEMenpai::Player;
        }
    }
    // the player's own skill records, not copies
    v->JinengList = player->AllJinengList;
    // -1 marks a post as vacant; 0 could not, since it is the player's id, as in Zhangmen above.
    v->ZuoHufa = v->Youhufa = v->ZhifaZL = v->ChuangongZL = v->WaishiZL = v->GongdeZL = -1;
    if (!existed) CunD::MenpaiDic.Set(ZEMenpai::Player, v);
}

// The caller must have taken the departed person out of RenList first, since whoever is still
// listed there can be given a post again. An unknown sect is left alone.
void FMenpai::NPCFenpeiZhiwu(int CMp, int renZid) {
    auto* mp = CunD::MenpaiDic.Find(static_cast<ZEMenpai>(CMp));
    if (!mp || !*mp) return;
    DMenpai& m = **mp;
    SortByLevel(m.RenList);
    std::vector<int> candidates;
    // The player is never given a post here; the remaining ids keep the order of the sort,
    // strongest first.
    for (const auto& r : m.RenList)
        if (r && !r->IsPlayer) candidates.push_back(r->Zid);
    std::vector<int*> posts;
    // Only when the head of the sect has left is that post refilled too, and a sect without
    // members is then removed altogether.
    if (renZid == m.Zhangmen) {
        if (m.RenList.empty()) {
            CunD::MenpaiDic.Remove(static_cast<ZEMenpai>(CMp));
            return;
        }
        // The pointers lead to the sect's own fields, and their order is the ranking. With
        // candidates 12 and 30, Zhangmen becomes 12 and ZuoHufa 30, while the other five posts
        // stay as they were.
        posts = {&m.Zhangmen, &m.ZuoHufa, &m.Youhufa, &m.ZhifaZL, &m.ChuangongZL, &m.WaishiZL, &m.GongdeZL};
    } else {
        posts = {&m.ZuoHufa, &m.Youhufa, &m.ZhifaZL, &m.ChuangongZL, &m.WaishiZL, &m.GongdeZL};
    }
    // posts without a member left keep their former holders
    for (size_t i = 0; i < posts.size() && i < candidates.size(); ++i) *posts[i] = candidates[i];
}
