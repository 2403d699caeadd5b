// The encounters a place scene hands out in each pass of its lay, by scene kind: one table row
// per encounter slot and one procedure that runs a row. A row says who stands where, with which
// battle sides and momentum; the texts and outcomes come from the event's database row.
#include <algorithm>
#include <map>

#include "data/CunD.h"
#include "data/Ids.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Random.h"
#include "persons/ZRen.h"
#include "scenes/ZScene.h"
#include "scenes/ZSceneEncounters.h"

namespace encounters {

namespace {
using K = ZEDidianType;
using S = ZEShenfen;
using Z = ZEZhaoshi;

bool In(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

Sp<DRen> Person(int zid) {
    const Sp<DRen>* r = CunD::RenDic.Find(zid);
    return r ? *r : nullptr;
}

constexpr Picker Id(S s, int follow = -1) { return {Pick::Identity, s, follow}; }
// A follow of -1 switches off the followed-person draw that PickOne makes first; Id works the same
// way.
constexpr Picker Of(Pick p, int follow = -1) { return {p, S::None, follow}; }
constexpr Picker kNobody{Pick::None, S::None, -1};

// These name roles and not persons; RunSlot turns them into records once the row's persons are
// picked.
const Side kFirst{Side::First}, kSecond{Side::Second}, kHidden{Side::Hidden}, kPlayer{Side::Player},
    kRobber{Side::Robber};
constexpr Side Fixed(int id, int drawAtMost = 100) { return {Side::Person, id, drawAtMost}; }

using Fl = Row::Flag;

// Rows run from top to bottom, and earlier ones have the larger budget and first choice of persons
// and markers. In row 101 one draw decides both fixed fighters: 20 adds 162 and 163, 45 adds only
// 162, 80 adds neither.
const std::vector<Row> kMenpai = {
    {101,
     15,
     K::Shijian,
     Id(S::Biaoshi),
     kNobody,
     {kRobber, Fixed(162, 59), Fixed(163, 29)},
     {},
     {},
     0,
     Fl::Turned},
    {1101, 22, K::Shijian, Of(Pick::Outsider), kNobody, {kFirst}, {}, {}, 0, Fl::Turned | Fl::Beizhan},
    {201, 15, K::Dizi, Of(Pick::Member), Of(Pick::HiddenNear), {kHidden}, {}, {}, 0, Fl::Turned},
    {301, 15, K::Dizi, Of(Pick::Member), Of(Pick::Member), {kFirst, kSecond}, {}, {}, 0, 0},
};

// With the starting budget of 100 the first row stands at 20 + 10 = 30. The budget is gone after
// five rows, so the last two have only their base of 20.
const std::vector<Row> kYequ = {
    {2501, 20, K::Shijian, Id(S::Cike, 30), kNobody, {kFirst}, {}, Z::Rou, 1, Fl::Turned},
    {2601, 15, K::Shijian, Id(S::Yisheng), Id(S::Eren), {kSecond}, {kPlayer}, Z::Qi, 2, 0, Extra::Medicine},
    {2701, 10, K::Shijian, Id(S::Zongshi), kNobody, {kFirst}, {}, Z::Miao, 2, Fl::Turned},
    {2801, 15, K::Shijian, Id(S::Fodao), kNobody, {}, {}, Z::Man, 2, Fl::Turned},
    {2901, 15, K::Shijian, Id(S::Yinshi), Id(S::Eren), {kSecond}, {}, Z::Qi, 2, 0},
    {3101, 20, K::Shijian, Of(Pick::Admirer), Of(Pick::Anyone), {}, {}, Z::Rou, 1, 0, Extra::Admirer},
    {3401, 20, K::Shijian, Of(Pick::Near, 30), kNobody, {kFirst}, {}, Z::Sha, 1, 0, Extra::NarrowPath},
};

// Row 2101 names 162 three times: two always fight and the third joins on a draw up to 29.
// AddFighter turns the repeats into copies.
const std::vector<Row> kDukou = {
    {2101,
     20,
     K::Shijian,
     Id(S::Biaoshi),
     Id(S::Jiefei),
     {kSecond, Fixed(162), Fixed(162), Fixed(162, 29)},
     {},
     Z::Zheng,
     1,
     0},
    {2201, 20, K::Shijian, Id(S::Xiake), Id(S::Eren), {kFirst}, {kPlayer, kSecond}, Z::Xian, 2, 0},
    {2301, 20, K::Shijian, Id(S::Guanfu), Id(S::Eren), {kSecond}, {kPlayer, kFirst}, Z::Kuai, 2, 0},
    {2401, 15, K::Shijian, Id(S::Guaike, 30), kNobody, {kFirst}, {}, Z::Qi, 2, Fl::Turned},
    {3301,
     20,
     K::Shijian,
     Of(Pick::Near, 30),
     Of(Pick::Near),
     {kFirst, kSecond},
     {},
     Z::Sha,
     2,
     0,
     Extra::FerryVendetta},
};

// A repeated id is a further try at another guest, not a duplicate. From a budget of 250 the three
// 1701 rows come up at 40 + 17, 20 + 15 and 10 + 13. Row 3201 has base 100, so its chance can't
// fail and only markers, persons or the once-per-lay rule can stop it.
const std::vector<Row> kCheng = {
    {1201,
     15,
     K::Shijian,
     Id(S::Eren),
     kNobody,
     {kFirst, Fixed(163), Fixed(163)},
     {},
     Z::Zheng,
     1,
     Fl::Turned},
    {1401, 20, K::Wuguan, Id(S::Eren), kNobody, {kFirst}, {}, Z::Miao, 2, 0},
    {1501, 15, K::Shijian, Id(S::Yinzei), Id(S::Meinv), {kFirst}, {}, Z::Man, 1, 0},
    {1601, 15, K::Shijian, Of(Pick::Wanderer), Of(Pick::XiakeNotWanderer), {kSecond}, {}, Z::Xian, 2, 0},
    {1701, 40, K::Kezhan, Of(Pick::AnyoneOfAll, 35), kNobody, {}, {}, {}, 0, Fl::Repeatable | Fl::Single},
    {1701, 20, K::Kezhan, Of(Pick::AnyoneOfAll, 35), kNobody, {}, {}, {}, 0, Fl::Repeatable | Fl::Single},
    {1701, 10, K::Kezhan, Of(Pick::AnyoneOfAll, 35), kNobody, {}, {}, {}, 0, Fl::Repeatable | Fl::Single},
    {1801,
     20,
     K::Shangdian,
     Of(Pick::AnyoneOfAll),
     kNobody,
     {},
     {},
     Z::Gang,
     2,
     Fl::Repeatable | Fl::Single | Fl::Turned},
    {1801,
     10,
     K::Shangdian,
     Of(Pick::AnyoneOfAll),
     kNobody,
     {},
     {},
     Z::Gang,
     2,
     Fl::Repeatable | Fl::Single | Fl::Turned},
    {1901, 20, K::Kezhan, Id(S::Eren), kNobody, {kFirst}, {}, Z::Gang, 1, Fl::Turned},
    {2001, 20, K::Shijian, Id(S::Qigai), kNobody, {}, {}, Z::Miao, 1, Fl::Turned, Extra::Beggar},
    {3201,
     100,
     K::Wuguan,
     Of(Pick::AnyoneOfAll, 30),
     kNobody,
     {kFirst},
     {},
     Z::Kuai,
     1,
     0,
     Extra::SchoolBout},
};

// Lets RowsOf return a reference for scene types without encounters, so runPass loops over
// nothing.
const std::vector<Row> kNone;

/// The person of a battle side, each record at most once in a side: a fixed person named twice
/// (three robbers 162) stands as copies of his own, so the fighters share no record.
void AddFighter(std::vector<Sp<DRen>>& side, const Sp<DRen>& r) {
    if (!r) return;
    // Compares records and not ids. The original stays in the side, so a third mention of the same
    // person still matches it and gets another copy.
    bool twice = std::any_of(side.begin(), side.end(), [&](const Sp<DRen>& s) { return s == r; });
    side.push_back(twice ? FighterCopy(*r) : r);
}

/// The player's sect's stock by a draw: below 33 wood, below 66 food, else iron.
ZEMenpaiSX Stock() {
    // One draw gives wood and food 33 in 100 each and iron the remaining 34.
    int d = engine::Random::Range(0, 100);
    return d < 33 ? ZEMenpaiSX::Mucai : d < 66 ? ZEMenpaiSX::Shiwu : ZEMenpaiSX::Tiekuang;
}

}  // namespace

// Migong shares the rows of Yequ and Zhen those of Cheng, so an edit to either table changes both
// scene types.
const std::vector<Row>& RowsOf(ZESceneType type) {
    switch (type) {
        case ZESceneType::Menpai:
            return kMenpai;
        case ZESceneType::Yequ:
        case ZESceneType::Migong:
            return kYequ;
        case ZESceneType::Dukou:
            return kDukou;
        case ZESceneType::Cheng:
        case ZESceneType::Zhen:
            return kCheng;
        default:
            return kNone;
    }
}

Sp<DRen> FighterCopy(const DRen& src) {
    // This copies the pointers only: until the steps below replace them, skills, weapon and
    // medicines still belong to both fighters.
    auto c = std::make_shared<DRen>(src);
    c->Zid = 9999;  // a battle copy, never filed into the world
    // Maps each original skill to its one copy. A skill found both in the full list and among the
    // equipped ones must stay a single object in the copy, or a change through one list would not
    // show in the other.
    std::map<const DJineng*, Sp<DJineng>> skills;
    auto copy = [&](const Sp<DJineng>& j) -> Sp<DJineng> {
        if (!j) return j;
        auto& m = skills[j.get()];
        if (!m) m = std::make_shared<DJineng>(*j);
        return m;
    };
    for (auto* list : {&c->AllJinengList, &c->ZBWaigongList, &c->QishiJinengL, &c->JNLuxianList})
        for (auto& j : *list) j = copy(j);
    for (auto* j : {&c->ZBNeigong, &c->ZBQinggong, &c->ZBZhaojiao}) *j = copy(*j);
    if (c->Wuqi) c->Wuqi = std::make_shared<DZhuangbei>(*c->Wuqi);
    for (auto& y : c->YaoList)
        if (y) y = std::make_shared<DYao>(*y);
    return c;
}

int PickOne(ZScene& z, ZScene::Lay& lay, const Picker& p) {
    ZFun& f = ZFun::GO();
    Sp<DRen> player = Person(0);
    // The draw runs 0 to 99 and the limit is included, so a follow of 30 hits 31 times in 100. A
    // followed person is returned without regard to the row's kind, so an identity row may get
    // someone of another identity; if none is found, the kind decides as usual.
    if (p.follow >= 0) {
        int d = engine::Random::Range(0, 100);
        if (d <= p.follow) {
            int g = z.GetGuanzhuRen(lay.paichu);
            if (g != -1) return g;
        }
    }
    switch (p.kind) {
        case Pick::None:
            return -1;
        case Pick::Identity:
            return f.GetShenfenRenPaichuL(p.shenfen, lay.paichu);
        case Pick::Member:
            return player ? f.GetExpRenAndPaichuL(*player, lay.members, lay.paichu) : -1;
        case Pick::Near:
        // The same pick as Near; the difference lies in RunSlot, which neither shows nor excludes
        // a HiddenNear person.
        case Pick::HiddenNear:
            return player ? f.GetExpRenAndPaichuL(*player, lay.paichu) : -1;
        case Pick::Outsider: {
            // The members go into a local copy, because adding them to the lay's own list would
            // bar them from the later member rows.
            std::vector<int> skip = lay.paichu;
            skip.insert(skip.end(), lay.members.begin(), lay.members.end());
            return player ? f.GetExpRenAndPaichuL(*player, lay.all, skip) : -1;
        }
        case Pick::Anyone:
            return f.GetRenPaichuL(lay.paichu);
        case Pick::AnyoneOfAll:
            return f.GetRenPaichuRenList(lay.all, lay.paichu);
        case Pick::Admirer: {
            // above 50 the player meets his own likeness
            if (engine::Random::Range(0, 100) > 50) return 0;
            // Reached on draws 0 to 50. GetGuanzhuRen may give nobody, and then a person outside
            // the excluded list is drawn.
            int g = z.GetGuanzhuRen(lay.paichu);
            return g != -1 ? g : f.GetRenPaichuL(lay.paichu);
        }
        case Pick::Wanderer:
            // The excluded list is not asked, so he can be picked after standing elsewhere in the
            // same lay.
            return CunD::RenDic.ContainsKey(kWanderer) ? kWanderer : -1;
        case Pick::XiakeNotWanderer: {
            std::vector<int> skip = lay.paichu;
            // Row 1601 has him as its first person, who is not yet excluded when the second is
            // picked.
            skip.push_back(kWanderer);
            return f.GetShenfenRenPaichuL(S::Xiake, skip);
        }
    }
    return -1;
}

// A slot refused before the event is built has only used up budget: no person is excluded, no
// marker is taken and the row id is not recorded, so a later pass may try it again.
bool RunSlot(ZScene& z, ZScene::Lay& lay, const Row& row) {
    ZFun& f = ZFun::GO();
    // 1. chance: the budget falls whatever comes of it
    int draw = engine::Random::Range(0, 100);
    if (draw >= z.JsNpcJilv(row.base)) return false;
    // 2. anchors, 3. once per lay
    if (!z.IsHaveKeng(row.kind)) return false;
    if (!row.Has(Fl::Repeatable) && In(z.YiyouNpcShijianL, row.id)) return false;
    // 4. persons
    int a = PickOne(z, lay, row.first);
    if (a == -1) return false;
    int b = -1;
    if (row.second.kind != Pick::None) {
        b = PickOne(z, lay, row.second);
        // The first person joins the excluded list only further down, so both picks can land on
        // the same id; such a slot is dropped, not drawn again.
        if (b == -1 || b == a) return false;
    }
    Sp<DRen> ra = Person(a), rb = b >= 0 ? Person(b) : nullptr;
    if (!ra || (b >= 0 && !rb)) return false;
    bool secondShown = b >= 0 && row.second.kind != Pick::HiddenNear;
    // 5. the event: a repeatable row's persons each keep a record of their own, so the outcome of
    // one removes the person talked to and no other
    Sp<Shijian> sj = f.SCShijian(row.id);
    if (!sj) return false;
    // Without a copy, later guests of the same event would add their ids to one shared list.
    if (row.Has(Fl::Repeatable)) sj = std::make_shared<Shijian>(*sj);
    sj->SRenList.push_back(a);
    if (secondShown) sj->SRenList.push_back(b);
    Sp<DRen> player = Person(0);
    // Kept outside the lambda so that both sides of the row use the same draw; it stays at -1
    // until a conditional person first needs it.
    int fixedDraw = -1;  // one draw decides every conditional fixed person of the row
    auto side = [&](const std::vector<Side>& tokens) {
        std::vector<Sp<DRen>> out;
        for (const Side& t : tokens) switch (t.who) {
                case Side::First:
                    AddFighter(out, ra);
                    break;
                case Side::Second:
                case Side::Hidden:
                    AddFighter(out, rb);
                    break;
                case Side::Player:
                    AddFighter(out, player);
                    break;
                case Side::Robber:
                    // The robber is chosen by the player's experience, so without a player record
                    // there is none.
                    if (player) AddFighter(out, Person(f.GetExpShenfenRen(*player, S::Jiefei)));
                    break;
                case Side::Person:
                    if (t.drawAtMost < 100) {
                        if (fixedDraw < 0) fixedDraw = engine::Random::Range(0, 100);
                        // This leaves the switch and not the loop, so the remaining entries of the
                        // side are still added.
                        if (fixedDraw > t.drawAtMost) break;
                    }
                    AddFighter(out, Person(t.person));
                    break;
            }
        return out;
    };
    // A row without entries leaves the side that the event already has.
    if (!row.enemy.empty()) sj->DZhandouRenList = side(row.enemy);
    if (!row.own.empty()) sj->PZhandouRenList = side(row.own);
    // 6. exclusion: the persons shown
    // (the player's likeness and the wanderer may stand on it already: each id is listed once)
    if (!In(lay.paichu, a)) lay.paichu.push_back(a);
    if (secondShown && !In(lay.paichu, b)) lay.paichu.push_back(b);
    // 7. placement
    int at = z.didianSetDic.GetOr(row.kind, 0);
    // The count is read before Tiankeng raises it: with 2 markers taken, the first person stands
    // at index 2 and a shown second person at index 3.
    engine::GameObject* spot = z.GetDidianTS(row.kind, at);
    engine::GameObject* obA =
        z.FangRen(ra, spot, row.Has(Fl::Beizhan) ? ZEDongzuo::Beizhan : ZEDongzuo::Zhanli);
    // Only the first person's actor is handed the event; a second one is merely tied to it as an
    // object.
    if (obA)
        if (auto* actor = obA->GetComponent<ZRen>()) actor->OnlyGiveShijian(sj);
    engine::GameObject* obB =
        secondShown ? z.FangRen(rb, z.GetDidianTS(row.kind, at + 1), ZEDongzuo::Zhanli) : nullptr;
    // A single person is filed under his own id, all others under their event. ReBuzhi clears each
    // map separately, so someone filed in neither would outlast the re-lay.
    if (row.Has(Fl::Single)) {
        if (obA) z.AddCfOB(a, obA);
    } else {
        if (obA) f.ShijianAddNpcOB(*sj, obA);
        if (obB) f.ShijianAddNpcOB(*sj, obB);
    }
    // 8. anchors taken, momentum and the row's own fields
    z.Tiankeng(row.kind);
    // A row without momentum keeps what the event carries.
    if (row.qishi) {
        sj->QishiType = *row.qishi;
        sj->QishiZhi = row.qishiZhi;
    }
    using RG = Shijian::RenGai;
    using MG = Shijian::MenpaiGai;
    int ownSect = player ? I(player->Menpai) : I(ZEMenpai::None);
    switch (row.extra) {
        case Extra::None:
            break;
        case Extra::Medicine:
            // Emptied first, so success gives at most the one drawn medicine; if none can be made
            // the list stays empty.
            sj->ZhengYaoList.clear();
            if (Sp<DYao> y = f.SCYao(engine::Random::Range(1, 9))) sj->ZhengYaoList.push_back(y);
            break;
        case Extra::Beggar:
            sj->ZhengYinliang = -1;
            break;
        case Extra::Admirer: {
            int sw = player ? player->Shengwang : 0;
            // Above 200 the condition always holds, at 100 or below never, and between them on 30
            // draws in 100. The draw is made only in that middle band.
            sj->csIsFu = sw > 200 || (sw > 100 && engine::Random::Range(0, 100) < 30);
            break;
        }
        case Extra::NarrowPath:
            // The three lists are replaced whole, so changes the event brought along do not add to
            // these. Id 0 is the player; with the Stock draw at 50, success gives him 1 reputation
            // and his sect 2 food.
            sj->ZhengRenGaiList = {std::make_shared<RG>(0, ZERenSX::Shengwang, 1)};
            sj->ZhengMenpaiGaiList = {std::make_shared<MG>(ownSect, Stock(), 2)};
            sj->FuRenGaiList = {std::make_shared<RG>(0, ZERenSX::Shengwang, -1)};
            break;
        case Extra::FerryVendetta:
            sj->ZhengRenGaiList = {std::make_shared<RG>(0, ZERenSX::Xiuliandian, 1)};
            sj->ZhengMenpaiGaiList = {std::make_shared<MG>(ownSect, Stock(), 1)};
            break;
        case Extra::SchoolBout:
            sj->ZhengRenGaiList = {std::make_shared<RG>(0, ZERenSX::Exp, 1),
                                   std::make_shared<RG>(0, ZERenSX::Xiuliandian, 1)};
            sj->FuRenGaiList = {std::make_shared<RG>(0, ZERenSX::Exp, 1)};
            break;
    }
    // Recorded only for a slot that got this far, so a row that failed its chance stays open for
    // the next pass.
    if (!row.Has(Fl::Repeatable)) z.YiyouNpcShijianL.push_back(row.id);
    // The marker is turned, not the person, who follows because his heading is relative to it. The
    // turn adds to the marker's present heading.
    if (row.Has(Fl::Turned)) ZScene::NpcSuijiFangxiang(spot);
    return true;
}

void Trainees(ZScene& z, ZScene::Lay& lay) {
    ZFun& f = ZFun::GO();
    Sp<DRen> player = Person(0);
    const ZScene::MarkerList* list = z.DidianDic.Find(K::Muzhuang);
    size_t n = list ? list->size() : 0;
    // There are as many tries as markers, each succeeding at most 40 times in 100, so five dummies
    // usually get about two trainees. The check for a free marker ends the loop early.
    for (size_t i = 0; i < n && z.IsHaveKeng(K::Muzhuang); ++i) {
        int m = player ? f.GetExpRenAndPaichuL(*player, lay.members, lay.paichu) : -1;
        // Drawn even when no member was found, so each try uses up one number either way.
        int d = engine::Random::Range(0, 100);
        // A failed try takes no marker. The next one uses the same index, so trainees fill the
        // dummies from the first without gaps.
        if (m == -1 || d > 39) continue;
        Sp<DRen> r = Person(m);
        Sp<Shijian> sj = f.SCShijian(ShijianId::DummyPartner);
        if (!r || !sj) continue;
        // Each trainee is excluded at once, so the next try and later passes can't pick the same
        // member again.
        lay.paichu.push_back(m);
        sj = std::make_shared<Shijian>(*sj);  // each trainee his own record, as the inn guests
        sj->SRenList = {0, m};
        engine::GameObject* ob = z.FangRen(
            r, z.GetDidianTS(K::Muzhuang, z.didianSetDic.GetOr(K::Muzhuang, 0)), ZEDongzuo::Beizhan);
        if (ob) {
            if (auto* actor = ob->GetComponent<ZRen>()) actor->OnlyGiveShijian(sj);
            z.AddCfOB(m, ob);
        }
        z.Tiankeng(K::Muzhuang);
    }
}

}  // namespace encounters

void ZScene::runPass(Lay& lay) {
    // All rows draw on one budget and one excluded list, so their order in the table decides who
    // gets the better chance.
    for (const encounters::Row& row : encounters::RowsOf(SceneType)) encounters::RunSlot(*this, lay, row);
    // The dummies come last, so the member rows above have first choice and the trainees are drawn
    // from those left over.
    if (SceneType == ZESceneType::Menpai) encounters::Trainees(*this, lay);
}
