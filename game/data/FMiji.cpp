/*
 * Wraps a skill in a manual whose name and text come from the skill's name.
 */
#include "data/FMiji.h"

#include "data/Singleton.h"
#include "data/ZFun.h"

FMiji& FMiji::GO() { return Singleton<FMiji>::Get(); }

Sp<DMiji> FMiji::SCMiji(int jinengZid) {
    auto jn = ZFun::GO().SCJieng(jinengZid, 1);
    if (!jn) return nullptr;
    return SCMiji(jn);
}

// The skill must not be null; the manual shares the record, so later changes to it show through
// the manual.
Sp<DMiji> FMiji::SCMiji(const Sp<DJineng>& jineng) {
    auto v = std::make_shared<DMiji>();
    v->JinengZid = jineng->Zid;
    v->Jineng = jineng;
    v->Name = jineng->Name + "秘籍";
    v->Miaoshu = "记录《" + jineng->Name + "》的秘籍。";
    return v;
}
