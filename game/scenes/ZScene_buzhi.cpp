// The lay of a place scene: the month's event persons, the fixed persons, the re-lay gate and
// the passes of encounters, a newcomer to the player's own sect; the anchors they stand at.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Model.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "persons/FRen.h"
#include "persons/ZRen.h"
#include "scenes/PersonStroll.h"
#include "scenes/ZScene.h"

namespace {
using K = ZEDidianType;
using T = ZESceneType;

bool In(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// Null comes back both for an id that RenDic lacks and for one filed with a null record, so
// callers need a single test.
Sp<DRen> Person(int zid) {
    const Sp<DRen>* r = CunD::RenDic.Find(zid);
    return r ? *r : nullptr;
}

const char* kNpcReTime = "NpcReTime";
}  // namespace

// A plain call counts 1 and an isTwo call counts 2; the re-lay fires once the count passes 1, so
// after two plain calls or one isTwo call. A surplus is dropped: an isTwo call at count 1 reaches
// 3 and still restarts from 0.
void ZScene::AddZSceneTime(bool isTwo) {
    reBuzhiI += 1;
    if (isTwo) reBuzhiI += 1;
    if (reBuzhiI > 1) {
        reBuzhiI = 0;
        // Must be set before ReBuzhi, because SetNpcJQ reads it to pass the three-day gate and
        // clears it once through.
        IsQiangReNpc = true;
        ReBuzhi();
    }
}

void ZScene::ReBuzhi() {
    ++ReBuzhiCount;
    // The counts double as the index of the next free marker, so they go back to 0 before anyone
    // is placed. The loop walks the enum by number: a kind declared outside NPC..Wuguan would keep
    // its old count.
    for (int k = I(K::NPC); k <= I(K::Wuguan); ++k) didianSetDic.Set(static_cast<K>(k), 0);
    LinS& dd = LinS::DD();
    for (auto& [id, obs] : dd.ShijianNPCOBDic)
        for (auto it = obs.rbegin(); it != obs.rend(); ++it)
            if (*it) engine::GameObject::Destroy(it->get());
    dd.ShijianNPCOBDic.Clear();
    // the persons placed with an event of their own go too; fixed persons are in neither map
    for (auto& [id, ob] : dd.ShijianCFOBDic)
        if (ob) engine::GameObject::Destroy(ob.get());
    // AddCfOB never overwrites an entry, so an id left here would keep its destroyed object and
    // the new one would go unrecorded.
    dd.ShijianCFOBDic.Clear();
    // The order matters: the month's event persons take the first markers and raise the counts the
    // encounters continue from, and NewRu reads the IsCanRe that SetNpcJQ has just decided.
    SetYibanJQ();
    SetNpcJQ();
    NewRu();
}

// The first object filed for a person stays; a later one for the same id is ignored until the map
// is cleared.
void ZScene::AddCfOB(int renZid, engine::GameObject* ob) {
    auto& dic = LinS::DD().ShijianCFOBDic;
    if (!dic.ContainsKey(renZid)) dic.Set(renZid, engine::Ref<engine::GameObject>(ob));
}

// ---- Anchors ----

int ZScene::FreeAnchors(ZEDidianType kind) const {
    // A kind without a marker list counts as having no markers, and one without a count as having
    // none taken. With 5 markers and 2 taken, 3 are free.
    const MarkerList* list = DidianDic.Find(kind);
    int taken = didianSetDic.GetOr(kind, 0);
    return (list ? static_cast<int>(list->size()) : 0) - taken;
}

// A pair kind needs two free markers: with 5 markers and 4 taken it is refused although one is
// left.
bool ZScene::IsHaveKeng(ZEDidianType dType) const {
    int n = placedesc::IsPairKind(dType) ? 2 : 1;
    return FreeAnchors(dType) >= n;
}

// Call it after placing, since the count before the call is the index of the marker to stand at.
// Without enough free markers it changes nothing, so it cannot push the count past the number of
// markers.
void ZScene::Tiankeng(ZEDidianType dType) {
    int n = placedesc::IsPairKind(dType) ? 2 : 1;
    if (FreeAnchors(dType) >= n) didianSetDic[dType] += n;
}

// An index past the end gives null, which FangRen accepts and answers with null, so callers may
// chain the two without a test.
engine::GameObject* ZScene::GetDidianTS(ZEDidianType didianType, int xuhao) const {
    const MarkerList* list = DidianDic.Find(didianType);
    if (!list || xuhao < 0 || xuhao >= static_cast<int>(list->size())) return nullptr;
    return (*list)[static_cast<size_t>(xuhao)].get();
}

// Returns the slot's chance and lowers the shared budget by 20, never below 0. With a budget of
// 200, base 15 gives 15 + 20 = 35; the next slot with base 22 gives 22 + 18 = 40. Once the budget
// is used up only the base counts.
int ZScene::JsNpcJilv(int jichu) {
    int r = jichu + NpcJilv / 10;
    NpcJilv = std::max(NpcJilv - 20, 0);
    return r;
}

// Draws up to three times and returns the first id not in the given list. A drawn 0 turns into -1
// and normally ends the search at once as nobody, without using the remaining tries; three
// excluded draws also give -1.
int ZScene::GetGuanzhuRen(const std::vector<int>& yiyouL) {
    const auto& l = CunD::GuanzhuL;
    if (l.empty()) return -1;
    for (int i = 0; i < 3; ++i) {
        int v = *engine::Random::Pick(l);
        if (v == 0) v = -1;  // the player follows himself: nobody
        if (!In(yiyouL, v)) return v;
    }
    return -1;
}

void ZScene::NpcSuijiFangxiang(engine::GameObject* ts) {
    // a heading is a look only: it draws from the interface's source, never the game's
    if (ts) ts->localRotationY += engine::Random::Ui().NextFloat(0, 360);
}

engine::GameObject* ZScene::FangRen(const Sp<DRen>& ren, engine::GameObject* spot, ZEDongzuo stance,
                                    bool stroll) {
    if (!ren || !spot) return nullptr;
    const LinS& dd = LinS::DD();
    engine::GameObject* ob =
        engine::Resources::GO().Instantiate(ren->IsMan ? dd.NPCMBase : dd.NPCFBase, spot);
    if (!ob) return nullptr;
    // Position and heading are relative to the spot, so the person stands exactly on the marker
    // and faces as it does.
    ob->localPosition = {};
    ob->localRotationY = 0;
    ob->layer = kNpcLayer;
    if (auto* z = ob->GetComponent<ZRen>()) z->ZInit(ren, ZERenType::Npc, stance, false);
    // Only someone standing in the Zhanli stance may wander; fixed persons pass stroll as false,
    // and those ready to fight keep their place.
    if (stroll && stance == ZEDongzuo::Zhanli) ob->AddComponent<PersonStroll>();
    return ob;
}

// ---- The lay ----

void ZScene::SetNpcJQ() {
    LinS& dd = LinS::DD();
    dd.ShijianCFOBDic.Clear();
    // Emptied once per lay and not per pass, so a row that is not repeatable is placed at most
    // once across all the passes.
    YiyouNpcShijianL.clear();

    Lay lay;
    // Without both the scene type and a sect record the member list stays empty, and the pass loop
    // below aims at the number of markers instead.
    bool isSect = SceneType == T::Menpai && CunD::MenpaiDic.ContainsKey(Menpai);
    if (isSect) {
        const DMenpai& mp = *CunD::MenpaiDic.At(Menpai);
        // The head is left out by his own flag or by the sect's Zhangmen id, whichever says so,
        // because layFixed stands him at a marker of his own.
        for (const auto& r : mp.RenList)
            if (r && !r->IsZhangmen && r->Zid != mp.Zhangmen) lay.members.push_back(r->Zid);
    }
    for (const auto& [id, r] : CunD::RenDic) lay.all.push_back(id);
    // These ids can't be drawn as strangers: the player, his companions, 203 and 204. They also
    // count in the size that the pass loop compares with its target.
    lay.paichu.push_back(0);
    for (int id : CunD::PDuiyouZidList) lay.paichu.push_back(id);
    lay.paichu.push_back(203);
    lay.paichu.push_back(204);

    // Runs before the gate, so the fixed persons stand even when the encounters are refused, and
    // only once for this scene object, since ReBuzhi does not remove them.
    if (!IsHaveGudingNPC) {
        IsHaveGudingNPC = true;
        layFixed(lay);
    }

    IsCanRe = true;
    int today = ZFun::GO().GetTimeRi();
    // The gate closes only for an unforced lay of the same scene less than three days from the
    // recorded one. Recorded on day 10, days 11 and 12 are refused and day 13 passes; a clock set
    // back to day 5 passes too. A closed gate also stops NewRu through IsCanRe.
    if (!IsQiangReNpc && engine::Prefs::HasKey(kNpcReTime) && dd.LastNpcSceneS == SceneName &&
        std::abs(today - engine::Prefs::GetInt(kNpcReTime, 0)) < 3) {
        IsCanRe = false;
        return;
    }
    // Written only after the gate is passed, so a refused visit does not prolong the wait.
    engine::Prefs::SetInt(kNpcReTime, today);
    // out at once, by the writer thread: a day's re-lay does not wait for the disk
    engine::Prefs::FlushSoon();
    IsQiangReNpc = false;
    dd.LastNpcSceneS = SceneName;

    if (SceneType == T::None) return;
    int anchorTarget = 0;
    for (K k : {K::Shijian, K::Gaoshi, K::Maiyi, K::Shangdian, K::Kezhan, K::Wuguan})
        if (const MarkerList* l = DidianDic.Find(k)) anchorTarget += static_cast<int>(l->size());
    // Passes repeat until the excluded list comes within 3 of the target, with three passes at
    // most. For 20 markers another pass follows while fewer than 17 ids are listed, and the ids
    // excluded from the start are among those.
    for (int pass = 0;; ++pass) {
        int target = isSect ? static_cast<int>(lay.members.size()) : anchorTarget;
        // Each pass begins with a fresh budget, because JsNpcJilv has worn the last one down. A
        // budget of 250 adds 25 points to the first row's chance, one of 100 adds 10.
        switch (SceneType) {
            case T::Menpai:
                NpcJilv = 200;
                break;
            case T::Yequ:
            case T::Migong:
                NpcJilv = 100;
                break;
            case T::Dukou:
                NpcJilv = 120;
                break;
            default:
                NpcJilv = 250;
                break;
        }
        runPass(lay);
        if (!(static_cast<int>(lay.paichu.size()) < target - 3 && pass + 1 < 3)) break;
    }
}

void ZScene::layFixed(Lay& lay) {
    ZFun& z = ZFun::GO();
    const Sp<DRen> player = Person(0);
    ZEMenpai own = player ? player->Menpai : ZEMenpai::None;
    // The person list is replaced, not extended, so the event names exactly the player and the
    // given second person. A missing event or actor is skipped.
    auto give = [&](ZRen* actor, int eventId, int second) {
        Sp<Shijian> sj = z.SCShijian(eventId);
        if (!sj || !actor) return;
        sj->SRenList = {0, second};
        actor->OnlyGiveShijian(sj);
    };
    // Null means the person, the spot or the actor is missing; callers test it before handing out
    // events.
    auto stand = [&](int zid, engine::GameObject* spot) -> ZRen* {
        Sp<DRen> r = Person(zid);
        if (!r || !spot) return nullptr;
        // a fixed person keeps to his spot
        engine::GameObject* ob = FangRen(r, spot, ZEDongzuo::Zhanli, false);
        ZRen* actor = ob ? ob->GetComponent<ZRen>() : nullptr;
        if (actor) actor->IsOnlyZhu = true;
        return actor;
    };
    const Sp<DMenpai>* seat = CunD::MenpaiDic.Find(Menpai);
    if (SceneType == T::Menpai && seat && *seat && SceneName != "CJCuiyushan") {
        int head = (*seat)->Zhangmen;
        if (ZRen* actor = stand(head, GetDidianTS(K::Zhangmen, didianSetDic.GetOr(K::Zhangmen, 0)))) {
            lay.paichu.push_back(head);
            // True only for a sect that has a record and is neither None nor the player's own
            // foundation.
            bool ownSectOk =
                own != ZEMenpai::None && own != ZEMenpai::Player && CunD::MenpaiDic.ContainsKey(own);
            if (Menpai == own && ownSectOk) {
                const Sp<DMenpai>* ownSect = CunD::MenpaiDic.Find(own);
                give(actor, 81001, ownSect && *ownSect ? (*ownSect)->Zhangmen : head);
                give(actor, 81201, head);
            }
            LinS& dd = LinS::DD();
            if (Menpai != own && ownSectOk && dd.QingbaoToMenpai != ZEMenpai::None &&
                dd.QingbaoToMenpai == Menpai)
                give(actor, 81202, head);
            if (dd.YunbiaoToMenpai == Menpai) {
                const Sp<DMenpai>* to = CunD::MenpaiDic.Find(dd.YunbiaoToMenpai);
                give(actor, 81302, to && *to ? (*to)->Zhangmen : head);
            }
        }
    }
    if (SceneName == "CJYangzhou" && BiaoshiTS)
        if (ZRen* a = stand(197, BiaoshiTS.get())) {
            give(a, 81101, 197);
            give(a, 81301, 197);
        }
    // The table holds pointers to the marker members, so a scene where one of them is unset simply
    // skips that person.
    struct Gushang {
        const Marker* spot;
        int person, event;
    } gushang[] = {{&Gushang1TS, 200, 80501},
                   {&Gushang2TS, 201, 80601},
                   {&Gushang3TS, 164, 1301},
                   {&Gushang4TS, 202, 1302}};
    for (const auto& g : gushang)
        if (*g.spot)
            if (ZRen* a = stand(g.person, g.spot->get())) give(a, g.event, g.person);
}

// ---- The month's event persons and the newcomer ----

void ZScene::SetYibanJQ() {
    const Sp<Shijian>& sj = LinS::DD().NowYueYiban;
    if (sj && sj->Zid > 0 && sj->Scene == SceneName) FangYibanJuqingRen(sj);
}

void ZScene::FangYibanJuqingRen(const Sp<Shijian>& shijian) {
    if (!shijian || shijian->JQType != ZEJQType::Yiban || ZFun::GO().IsShijianDone(*shijian) ||
        shijian->Scene != SceneName)
        return;
    // Starts at entry 1, so the list's first entry is skipped whatever it holds; FangJuqingRen
    // skips it only when it is 0.
    standEventPersons(shijian, 1, [&](ZRen& z) { z.OnlyGiveShijian(shijian); });
}

void ZScene::standEventPersons(const Sp<Shijian>& shijian, size_t from,
                               const std::function<void(ZRen&)>& handOut) {
    int placed = 0;
    // the hand-out may add the person to the event's list: walk the list as it was
    const auto ids = shijian->SRenList;
    // At most two persons are placed, and a missing one uses up no place. With the list {0, 12,
    // 40} from 1 and no record of 12, person 40 takes marker 0 and, as the first placed, receives
    // the event.
    for (size_t i = from; i < ids.size() && placed < 2; ++i) {
        Sp<DRen> r = Person(ids[i]);
        if (!r) continue;
        engine::GameObject* spot = GetDidianTS(shijian->DidianType, placed);
        if (!spot) continue;
        engine::GameObject* ob = FangRen(r, spot, ZEDongzuo::Zhanli);
        if (!ob) continue;
        if (placed == 0)
            if (auto* z = ob->GetComponent<ZRen>()) handOut(*z);
        ZFun::GO().ShijianAddNpcOB(*shijian, ob);
        // Counts one marker per person placed, whereas Tiankeng takes two at once for a pair kind.
        didianSetDic[shijian->DidianType] += 1;
        ++placed;
    }
}

void ZScene::FangJuqingRen(int zid) {
    const Sp<Shijian>* found = LinS::DD().PreShijianDic.Find(zid);
    if (!found || !*found) return;
    const Sp<Shijian>& shijian = *found;
    // only an event finished for good counts as done here; one recorded as failed may stand again
    if (shijian->JQType != ZEJQType::Yiban || ZFun::GO().IsShijianWancheng(zid) ||
        shijian->Scene != SceneName)
        return;
    // The player, the list's first entry, stands in the scene himself and is given no event of
    // his own.
    size_t from = !shijian->SRenList.empty() && shijian->SRenList[0] == 0 ? 1 : 0;
    standEventPersons(shijian, from, [&](ZRen& z) { z.GiveShijian(shijian); });
}

void ZScene::NewRu() {
    const Sp<DRen> player = Person(0);
    if (!IsCanRe || SceneName != "CJCuiyushan" || !CunD::MenpaiDic.ContainsKey(ZEMenpai::Player) || !player ||
        player->Menpai != ZEMenpai::Player)
        return;
    // One draw settles two things: below 66 nobody comes, and from 94 up the newcomer has 7 stars
    // whatever the sect's size.
    int c = engine::Random::Range(0, 100);
    if (c < 66) return;
    int h = 0;
    for (const auto& [id, q] : CunD::QYDic)
        if (q && q->Menpai == ZEMenpai::Player) ++h;
    // The star range grows with the sect's headcount and reputation. Five people give 3.5, cut to
    // 3, so base 4; reputation 200 adds 2, the exclusive bound is 6 and the stars run from 1 to 5.
    // The cap of 11 keeps this draw at 10 or below.
    float lf = static_cast<float>(h) * 0.7f;
    int l = static_cast<int>(lf);
    int base = l <= 0 ? 1 : (l < 6 ? l + 1 : 7);
    int top = base + CunD::MenpaiDic.At(ZEMenpai::Player)->Shengwang / 90;
    int bound = std::min(top, 11);
    int m = bound <= 1 ? 1 : engine::Random::Range(1, bound);
    int star = c < 94 ? m : 7;
    int o = engine::Random::Range(0, 100);
    // Draws 30 to 99 make a man, which is 70 in 100.
    bool isMan = o > 29;
    Sp<DRen> nr = FRen::GO().SCSuiji(star, isMan, static_cast<ZEZhaoshi>(engine::Random::Range(0, 9)),
                                     ZEShenfen::Baixing);
    if (!nr) return;
    LinS& dd = LinS::DD();
    // Stored before the marker is tested, so the newcomer is on record even in a scene that has no
    // place to stand him.
    dd.NewRen = nr;
    nr->IsNewRen = true;
    if (!NewRenTS) return;
    engine::GameObject* ob = FangRen(nr, NewRenTS.get(), ZEDongzuo::Zhanli);
    if (!ob) return;
    Sp<Shijian> sj = ZFun::GO().SCShijian(80701);
    if (!sj) return;
    sj->SRenList = {0, nr->Zid};
    ZFun::GO().ShijianAddNpcOB(*sj, ob);
}
