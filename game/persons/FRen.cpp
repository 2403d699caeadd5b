/*
 * Builds the fixed persons of database table Ren and works out the values a person derives from
 * level, skills, equipment and talents. Install hands the builder to SQLiteHelper; SCGuding then
 * reads one row into a fresh record, gathers its skill ids, caps its affinity ceilings and ends in
 * ReErji. ReErji starts over from the Base fields, adds the gains source by source in a fixed
 * order and applies the caps last, so repeated calls do not pile gains up. Two vectorised helpers
 * sum skills and talents; they depend on the field order of DJineng and DTianfu, which is checked
 * at compile time. A per-thread sorted copy of one member list speeds up the sect lookup that
 * ReErji makes.
 */
#include "persons/FRen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "data/CunD.h"
#include "data/FJineng.h"
#include "data/Ids.h"
#include "data/LinS.h"
#include "data/SQLiteHelper.h"
#include "data/Singleton.h"
#include "data/ZFun.h"
#include "engine/Log.h"

FRen& FRen::GO() { return Singleton<FRen>::Get(); }

void FRen::Install() {
    // The lambda captures nothing and looks up the FRen instance on each call, not at
    // installation.
    SQLiteHelper::RenBuilder = [](int zid) { return FRen::GO().SCGuding(zid); };
}

FRen::FRen() { InitJNList(); }

void FRen::InitJNList() {
    namespace J = JinengId;
    namespace W = ZhuangbeiId;
    // Both pools are appended to, not replaced, so a second call would list every starter twice
    // and double its weight in a uniform draw.
    DijiJNList.insert(DijiJNList.end(), {J::JichuQuanfa, J::JichuJianfa, J::JichuDaofa, J::JichuGunfa,
                                         J::JichuNeigong, J::DengpingDushui, J::YangqiJue});
    DijiWuqiList.insert(DijiWuqiList.end(), {W::Podao, W::Chaidao, W::TieZhihu, W::Buchanshou, W::Tiejian,
                                             W::Mujian, W::Zhuzhang, W::Zhujian});
}

namespace {
// Keeps the first occurrence and the order of arrival. The search is linear, which suits the short
// id lists built here.
void AddUnique(std::vector<int>& v, int id) {
    if (std::find(v.begin(), v.end(), id) == v.end()) v.push_back(id);
}

/// The skill routes of a sect-less fixed person, by weapon line and grade.
void AddRouteSkills(DRen& r) {
    // The line depends on the weapon and the four base aptitudes, so the caller has to fill those
    // fields first.
    ZEJNType line = FRen::WaigongLine(r);
    int q = I(r.Pinzhi);
    // The outer route has two grades split at Purple, while the other three routes have three
    // grades. A Purple person therefore gets the high outer route but the "Zhong" inner, lightness
    // and parry routes.
    bool high = q >= I(ZEPinzhi::Purple);
    std::string outer;
    switch (line) {
        case ZEJNType::Quan:
            outer = high ? "QuanGao" : "QuanDi";
            break;
        case ZEJNType::Jian:
            outer = high ? "Jiangao" : "JianDi";
            break;  // small g, as the table has it
        case ZEJNType::Dao:
            outer = high ? "DaoGao" : "DaoDi";
            break;
        case ZEJNType::Qi:
            outer = high ? "QiGao" : "QiDi";
            break;
        default:
            // Any other line leaves the key empty, and the person gets no outer route at all.
            break;
    }
    // Up to Cyan is "Di", above Cyan up to Purple is "Zhong", anything higher is "Gao". The test
    // relies on the numeric order of ZEPinzhi.
    const char* tier = q <= I(ZEPinzhi::Cyan) ? "Di" : q <= I(ZEPinzhi::Purple) ? "Zhong" : "Gao";
    auto& routes = LinS::DD().FMPJNLuxianDic;
    // The four routes are joined with the same bar that separates ids inside a route, so one split
    // handles them all. A missing key gives an empty text and adds nothing.
    std::string text = (outer.empty() ? "" : routes.GetOr(outer, "")) + "|" +
                       routes.GetOr(std::string("Nei") + tier, "") + "|" +
                       routes.GetOr(std::string("Qing") + tier, "") + "|" +
                       routes.GetOr(std::string("Zhao") + tier, "");
    for (const std::string& item : SplitListText(text, '|', true)) {
        int id;
        // Items that do not parse as a number are passed over, and an id already present from the
        // secret skill or the SQLJineng column is not added again.
        if (ParseDecimalInt(item, id)) AddUnique(r.SQLJinengZidList, id);
    }
}
}  // namespace

// Reads the row cell by cell, and the order matters towards the end: weapon and aptitudes before
// the route skills, ceilings capped before the recomputation. Skills are only noted as ids in
// SQLJinengZidList; this function does not itself put skill records into AllJinengList.
Sp<DRen> FRen::SCGuding(int zid) {
    auto r = std::make_shared<DRen>();
    r->Zid = zid;
    r->IsPlayer = false;
    SQLiteHelper db;
    const std::string T = "Ren";
    r->MoxingS = db.QueryString(T, "MoxingS", zid);
    r->Name = db.QueryString(T, "Name", zid);
    r->Age = db.QueryInt(T, "Age", zid);
    r->Pinzhi = ColumnEnumOr(db.QueryString(T, "Pinzhi", zid), ZEPinzhi::None, T, zid, "Pinzhi");
    r->IsMan = db.QueryInt(T, "IsMan", zid) == 1;
    r->IsZhangmen = db.QueryInt(T, "IsZhangmen", zid) == 1;
    r->Michuan = db.QueryInt(T, "Michuan", zid);
    r->Menpai = ColumnEnumOr(db.QueryString(T, "Menpai", zid), ZEMenpai::None, T, zid, "Menpai");
    r->Shifu = db.QueryString(T, "Shifu", zid);
    r->Haogan = 0;
    r->Xiuliandian = 0;
    r->Daode = db.QueryInt(T, "Daode", zid);
    r->Shengwang = db.QueryInt(T, "Shengwang", zid);
    ZEZhaoshi x1 = ColumnEnumOr(db.QueryString(T, "Xingge1", zid), ZEZhaoshi::Zheng, T, zid, "Xingge1");
    // The first style goes in first with the larger weight. ReErji takes the first key as the main
    // style and does not sort for persons outside the player's side, so swapping these two lines
    // would change the main style of such a person.
    r->ZhaoshiDic.Set(x1, 50);
    r->ZhaoshiDic.Set(ZFun::GO().GetXingge2From1(x1), 20);
    r->Shenfen = ColumnEnumOr(db.QueryString(T, "Shenfen", zid), ZEShenfen::None, T, zid, "Shenfen");
    std::string tianfu = db.QueryString(T, "Tianfu", zid);
    // The text "None" marks a cell without content; the weapon, skill and Yao cells below follow
    // the same convention.
    if (tianfu != "None") r->TianfuList = ZFun::GO().BQListFromS(tianfu);
    r->Zizhi = db.QueryInt(T, "Zizhi", zid);
    r->Fuyuan = db.QueryInt(T, "Fuyuan", zid);
    int L = db.QueryInt(T, "Exp", zid);  // the column holds the level
    r->Level = L;
    // Inverse of LevelFromExp, needed because ReErji derives the level from Exp again. Level 12
    // gives 14400, and floor(sqrt(14400 / 100)) is 12. A cell of 0 ends as level 1, and one above
    // 50 ends as level 50.
    r->Exp = L * L * 100;
    r->BaseXiQuan = db.QueryInt(T, "BaseXiQuan", zid);
    r->BaseXiJian = db.QueryInt(T, "BaseXiJian", zid);
    r->BaseXiDao = db.QueryInt(T, "BaseXiDao", zid);
    r->BaseXiQi = db.QueryInt(T, "BaseXiQi", zid);
    // The four affinity ceiling columns hold the distance from 100. A cell of 30 gives 130; a cell
    // of 150 gives 250, which CapXiUP brings down to 220.
    r->BaseXiQuanUP = db.QueryInt(T, "BaseXiQuanUP", zid) + 100;
    r->BaseXiJianUP = db.QueryInt(T, "BaseXiJianUP", zid) + 100;
    r->BaseXiDaoUP = db.QueryInt(T, "BaseXiDaoUP", zid) + 100;
    r->BaseXiQiUP = db.QueryInt(T, "BaseXiQiUP", zid) + 100;
    r->BaseHPUP = db.QueryInt(T, "BaseHPUP", zid);
    r->BaseNeiliUP = db.QueryInt(T, "BaseNeiliUP", zid);
    r->BaseGong = db.QueryInt(T, "BaseGong", zid);
    r->BaseFang = db.QueryInt(T, "BaseFang", zid);
    r->BaseQing = db.QueryInt(T, "BaseQing", zid);
    r->BaseGongUP = db.QueryInt(T, "BaseGongUP", zid);
    r->BaseFangUP = db.QueryInt(T, "BaseFangUP", zid);
    r->BaseQingUP = db.QueryInt(T, "BaseQingUP", zid);
    r->BaseAnqi = db.QueryInt(T, "BaseAnqi", zid);
    r->BaseYiliao = db.QueryInt(T, "BaseYiliao", zid);
    r->BaseDushu = db.QueryInt(T, "BaseDushu", zid);
    std::string wuqi = db.QueryString(T, "Wuqi", zid);
    if (wuqi != "None") {
        r->Wuqi = ZFun::GO().ZBFromS(wuqi);
        // only a sect head shows the weapon's quality; the values stay those of the cell's quality
        if (!r->IsZhangmen && r->Wuqi->Zid > 0) r->Wuqi->Pinzhi = ZEPinzhi::White;
    }
    // Goes in before the other sources, so the secret skill heads the list and a repeat of it in
    // SQLJineng is dropped. Zero means there is none.
    if (r->Michuan > 0) AddUnique(r->SQLJinengZidList, r->Michuan);
    std::string sql = db.QueryString(T, "SQLJineng", zid);
    if (sql != "None") {
        for (const std::string& item : SplitListText(sql, '|', true)) {
            int id;
            if (ParseDecimalInt(item, id) && id > 0) AddUnique(r->SQLJinengZidList, id);
        }
    }
    // Only persons without a sect get route skills. This has to stay below the weapon and aptitude
    // reads, because WaigongLine chooses the route from them.
    if (r->Menpai == ZEMenpai::None) AddRouteSkills(*r);
    std::string yao = db.QueryString(T, "Yao", zid);
    if (yao != "None") r->YaoList = ZFun::GO().YaoFromS(yao);
    db.SQLiteClose();
    // Must run before ReErji, which copies these base ceilings into the working ones and adds
    // gains on top.
    CapXiUP(*r);
    // Passing true fills health and inner force to their fresh maxima; the record has no current
    // values worth keeping yet.
    ReErji(*r, true);
    return r;
}

namespace {
/// Whether the offsets follow one another `size` bytes apart, in their order.
constexpr bool SideBySide(std::initializer_list<size_t> offsets, size_t size) {
    // k counts the position, so each offset is compared with the first one plus k sizes. An empty
    // list passes, since the loop body never runs.
    size_t k = 0;
    for (size_t at : offsets)
        if (at != *offsets.begin() + k++ * size) return false;
    return true;
}

// The nineteen flat gains of a skill record, HPUP to Dushu, are ints declared side by side; a
// recomputation reads them as one row (a few vector loads) for every known skill of every person.
constexpr size_t kSkillGains = 19;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
constexpr size_t kGainsAt = offsetof(DJineng, HPUP);
// Stops the build when a field is moved, inserted or given another size. Without it the row reads
// below would silently credit gains to the wrong values. The order here is also the order of the
// sum slots that ReErji hands out.
static_assert(SideBySide({offsetof(DJineng, HPUP), offsetof(DJineng, NeiliUP), offsetof(DJineng, Gong),
                          offsetof(DJineng, GongQ), offsetof(DJineng, Fang), offsetof(DJineng, FangQ),
                          offsetof(DJineng, Qing), offsetof(DJineng, QingQ), offsetof(DJineng, Quan),
                          offsetof(DJineng, QuanQ), offsetof(DJineng, Jian), offsetof(DJineng, JianQ),
                          offsetof(DJineng, Dao), offsetof(DJineng, DaoQ), offsetof(DJineng, Qi),
                          offsetof(DJineng, QiQ), offsetof(DJineng, Anqi), offsetof(DJineng, Yiliao),
                          offsetof(DJineng, Dushu)},
                         sizeof(int)),
              "the skill gains are read as one row");
#pragma GCC diagnostic pop

/// sum[k] += max(gain k, 0) x level over the skills of [first, last), in the gains' order: sixteen
/// in four lanes of four, held in registers across the walk, and the last three alone.
[[gnu::target_clones("sse4.1", "default")]] void SumSkillGains(const Sp<DJineng>* first,
                                                               const Sp<DJineng>* last, int* sum) {
    using V4 = int __attribute__((vector_size(16)));
    // The totals start at zero and are added to the caller's array only after the walk, so
    // whatever sum already holds is kept and increased.
    V4 s0{}, s1{}, s2{}, s3{};
    int s16 = 0, s17 = 0, s18 = 0;
    for (; first != last; ++first) {
        const DJineng* j = first->get();
        // Empty slots in the list are allowed and add nothing.
        if (!j) continue;
        const char* g = reinterpret_cast<const char*>(j) + kGainsAt;
        const int l = j->Level;
        V4 a, b, c, d;
        // memcpy reads the ints without asking for 16-byte alignment or breaking the aliasing
        // rules. Four blocks of 16 bytes cover gains 0 to 15.
        std::memcpy(&a, g, sizeof a);
        std::memcpy(&b, g + 16, sizeof b);
        std::memcpy(&c, g + 32, sizeof c);
        std::memcpy(&d, g + 48, sizeof d);
        // The comparison yields all ones in lanes above zero and zero elsewhere, so the mask drops
        // negative gains before the multiplication. Gains {5, -3, 0, 2} at level 4 add {20, 0, 0,
        // 8}. The sse4.1 clone is there for its packed 32-bit multiplication, which SSE2 lacks.
        s0 += (a & (a > 0)) * l;
        s1 += (b & (b > 0)) * l;
        s2 += (c & (c > 0)) * l;
        s3 += (d & (d > 0)) * l;
        // Gains 16 to 18 are read by name, because a fifth 16-byte load would run one int past the
        // row of nineteen.
        s16 += (j->Anqi > 0 ? j->Anqi : 0) * l;
        s17 += (j->Yiliao > 0 ? j->Yiliao : 0) * l;
        s18 += (j->Dushu > 0 ? j->Dushu : 0) * l;
    }
    // Lane k of block n belongs to gain 4n + k, so s2[1] lands in sum[9], the QuanQ total.
    for (int k = 0; k < 4; ++k) {
        sum[k] += s0[k];
        sum[4 + k] += s1[k];
        sum[8 + k] += s2[k];
        sum[12 + k] += s3[k];
    }
    sum[16] += s16;
    sum[17] += s17;
    sum[18] += s18;
}

// A talent's gains lie side by side too: nineteen ints from Gong to MPUp, twelve rates from Fanzhen
// to HuiheMP, then Jiqi and five rates from Shanbi to Fanji.
constexpr size_t kTalentInts = 19, kTalentRatesA = 12, kTalentRatesB = 5;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// Three start offsets are needed because Jiqi sits between the two runs of rates and is handled on
// its own.
constexpr size_t kTalentIntsAt = offsetof(DTianfu, Gong), kTalentRatesAAt = offsetof(DTianfu, Fanzhen),
                 kTalentRatesBAt = offsetof(DTianfu, Shanbi);
// This order fixes the slots of the add array in ReErji. Unlike in the skill row, the health and
// inner force gains come last here, in slots 17 and 18.
static_assert(SideBySide({offsetof(DTianfu, Gong), offsetof(DTianfu, GongQ), offsetof(DTianfu, Fang),
                          offsetof(DTianfu, FangQ), offsetof(DTianfu, Qing), offsetof(DTianfu, QingQ),
                          offsetof(DTianfu, Quan), offsetof(DTianfu, QuanQ), offsetof(DTianfu, Jian),
                          offsetof(DTianfu, JianQ), offsetof(DTianfu, Dao), offsetof(DTianfu, DaoQ),
                          offsetof(DTianfu, Qi), offsetof(DTianfu, QiQ), offsetof(DTianfu, Anqi),
                          offsetof(DTianfu, Yiliao), offsetof(DTianfu, Dushu), offsetof(DTianfu, HPUp),
                          offsetof(DTianfu, MPUp)},
                         sizeof(int)),
              "a talent's integer gains are read as one row");
// The two runs fill rate[0..11] and rate[12..16], so the rate array in ReErji has to list its
// values in exactly this order.
static_assert(SideBySide({offsetof(DTianfu, Fanzhen), offsetof(DTianfu, Mianshang), offsetof(DTianfu, Fudiyu),
                          offsetof(DTianfu, Neishangbi), offsetof(DTianfu, Yuanhu),
                          offsetof(DTianfu, Ewaishang), offsetof(DTianfu, Zhenshang),
                          offsetof(DTianfu, ShaMP), offsetof(DTianfu, WushiFang), offsetof(DTianfu, Xixue),
                          offsetof(DTianfu, HuiheHP), offsetof(DTianfu, HuiheMP)},
                         sizeof(float)) &&
                  SideBySide({offsetof(DTianfu, Shanbi), offsetof(DTianfu, Mingzhong),
                              offsetof(DTianfu, Baoji), offsetof(DTianfu, Zhaojia), offsetof(DTianfu, Fanji)},
                             sizeof(float)),
              "a talent's rates are read as two rows");
#pragma GCC diagnostic pop

/// The talents of [first, last): add[k] += max(int gain k, 0), jiqi += their gauge gains, and each
/// rate takes every positive gain in list order. A rate here is never below +0 (it starts at 0
/// or a positive constant and has only taken positive gains), so adding +0 for a gain that does
/// not count leaves it exactly as it is; each addition is the same single-precision one.
void SumTalents(const Sp<DTianfu>* first, const Sp<DTianfu>* last, int* add, float* rate, int& jiqi) {
    int gauge = 0;
#if defined(__SSE2__)
    __m128i i0 = _mm_setzero_si128(), i1 = i0, i2 = i0, i3 = i0;
    int i16 = 0, i17 = 0, i18 = 0;
    // The rates start from the caller's values instead of zero. Float addition rounds at every
    // step, so summing the gains apart and adding them at the end could give a slightly different
    // result from adding them one by one.
    __m128 a0 = _mm_loadu_ps(rate), a1 = _mm_loadu_ps(rate + 4), a2 = _mm_loadu_ps(rate + 8);
    __m128 b0 = _mm_loadu_ps(rate + 12);
    float b4 = rate[16];
    const __m128i zi = _mm_setzero_si128();
    const __m128 zf = _mm_setzero_ps();
    auto pos = [&](__m128i x) { return _mm_and_si128(x, _mm_cmpgt_epi32(x, zi)); };
    // A NaN compares false and is masked to zero, which matches the plain "greater than 0" tests
    // of the scalar branch.
    auto posf = [&](__m128 x) { return _mm_and_ps(x, _mm_cmpgt_ps(x, zf)); };
    for (; first != last; ++first) {
        const DTianfu* t = first->get();
        if (!t) continue;
        const char* at = reinterpret_cast<const char*>(t);
        const char* ints = at + kTalentIntsAt;
        i0 = _mm_add_epi32(i0, pos(_mm_loadu_si128(reinterpret_cast<const __m128i*>(ints))));
        i1 = _mm_add_epi32(i1, pos(_mm_loadu_si128(reinterpret_cast<const __m128i*>(ints + 16))));
        i2 = _mm_add_epi32(i2, pos(_mm_loadu_si128(reinterpret_cast<const __m128i*>(ints + 32))));
        i3 = _mm_add_epi32(i3, pos(_mm_loadu_si128(reinterpret_cast<const __m128i*>(ints + 48))));
        // The last three ints do not fill a vector and are added by name, as is the fifth rate of
        // the second run, Fanji.
        i16 += std::max(t->Dushu, 0);
        i17 += std::max(t->HPUp, 0);
        i18 += std::max(t->MPUp, 0);
        const float* ra = reinterpret_cast<const float*>(at + kTalentRatesAAt);
        a0 = _mm_add_ps(a0, posf(_mm_loadu_ps(ra)));
        a1 = _mm_add_ps(a1, posf(_mm_loadu_ps(ra + 4)));
        a2 = _mm_add_ps(a2, posf(_mm_loadu_ps(ra + 8)));
        b0 = _mm_add_ps(b0, posf(_mm_loadu_ps(reinterpret_cast<const float*>(at + kTalentRatesBAt))));
        if (t->Fanji > 0) b4 += t->Fanji;
        // The fraction is cut per talent, before summing: two talents with 3 each give 4 + 4 = 8,
        // not 9. The scalar branch has to round at the same point.
        if (t->Jiqi > 0) gauge += static_cast<int>(static_cast<float>(t->Jiqi) * 1.5f);
    }
    alignas(16) int sum[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(sum), i0);
    _mm_store_si128(reinterpret_cast<__m128i*>(sum + 4), i1);
    _mm_store_si128(reinterpret_cast<__m128i*>(sum + 8), i2);
    _mm_store_si128(reinterpret_cast<__m128i*>(sum + 12), i3);
    // The caller's array has no promised alignment, hence the unaligned load and store on add; the
    // local sum is aligned to 16 bytes and can use the aligned load.
    for (size_t k = 0; k < 16; k += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(add + k),
                         _mm_add_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(add + k)),
                                       _mm_load_si128(reinterpret_cast<const __m128i*>(sum + k))));
    add[16] += i16;
    add[17] += i17;
    add[18] += i18;
    _mm_storeu_ps(rate, a0);
    _mm_storeu_ps(rate + 4, a1);
    _mm_storeu_ps(rate + 8, a2);
    _mm_storeu_ps(rate + 12, b0);
    rate[16] = b4;
#else
    // Fallback without SSE2. It visits talents in the same order and adds each rate straight to
    // the running value, so both branches follow the same rules; a change to one needs the same
    // change in the other.
    for (; first != last; ++first) {
        const DTianfu* t = first->get();
        if (!t) continue;
        const char* at = reinterpret_cast<const char*>(t);
        int row[kTalentInts];
        float a[kTalentRatesA], b[kTalentRatesB];
        std::memcpy(row, at + kTalentIntsAt, sizeof row);
        std::memcpy(a, at + kTalentRatesAAt, sizeof a);
        std::memcpy(b, at + kTalentRatesBAt, sizeof b);
        for (size_t k = 0; k < kTalentInts; ++k) add[k] += row[k] > 0 ? row[k] : 0;
        for (size_t k = 0; k < kTalentRatesA; ++k)
            if (a[k] > 0) rate[k] += a[k];
        for (size_t k = 0; k < kTalentRatesB; ++k)
            if (b[k] > 0) rate[kTalentRatesA + k] += b[k];
        if (t->Jiqi > 0) gauge += static_cast<int>(static_cast<float>(t->Jiqi) * 1.5f);
    }
#endif
    jiqi += gauge;
}

// Only positive gains count, so a negative value in a skill or weapon record never lowers a
// person's value. The float version below follows the same rule.
void AddPos(int& to, int v) {
    if (v > 0) to += v;
}
void AddPos(float& to, float v) {
    if (v > 0) to += v;
}
}  // namespace

void FRen::CapXiUP(DRen& v) {
    // Only an upper bound: 250 becomes 220, while 130 stays.
    for (int* up : {&v.BaseXiDaoUP, &v.BaseXiJianUP, &v.BaseXiQuanUP, &v.BaseXiQiUP})
        *up = std::min(*up, 220);
}

ZEJNType FRen::WaigongLine(const DRen& v) {
    // A weapon record with Zid 0 or less counts as bare hands, here as well as in ReErji.
    if (v.Wuqi && v.Wuqi->Zid > 0) return ZFun::GO().GetJNTypeFromWuqi(v.Wuqi->Type);
    ZEJNType line = ZEJNType::Dao;
    int best = v.BaseXiDao;
    // The strict comparison lets the earlier line win a tie: blade 40, sword 40 and fist 30 give
    // the blade line. The comma keeps best and line changing together.
    if (v.BaseXiJian > best) best = v.BaseXiJian, line = ZEJNType::Jian;
    if (v.BaseXiQuan > best) best = v.BaseXiQuan, line = ZEJNType::Quan;
    if (v.BaseXiQi > best) best = v.BaseXiQi, line = ZEJNType::Qi;
    return line;
}

// 2500 gives level 5 and 2499 still gives 4. The clamp lifts 0 experience to level 1 and holds
// 1000000, whose root would be 100, at 50.
int FRen::LevelFromExp(int exp) {
    // a negative experience counts as none: its square root is no number, let alone a level
    return std::clamp(static_cast<int>(std::floor(std::sqrt(static_cast<double>(std::max(exp, 0)) / 100.0))),
                      1, 50);
}

namespace {
// the list indexed, and its ids sorted; one index at a time (an inner one stands in for an outer)
thread_local const std::vector<int>* gOwnSectList = nullptr;
// Thread-local like the pointer, so an index taken on one thread neither helps nor disturbs
// lookups on another.
thread_local std::vector<int> gOwnSectSorted;
}  // namespace

// outer_ is initialised before the body replaces the pointer, so it remembers the index being
// displaced. Only the address of ids is kept, so the list has to outlive this object.
FRen::OwnSectIndex::OwnSectIndex(const std::vector<int>& ids) : outer_(gOwnSectList) {
    gOwnSectList = &ids;
    gOwnSectSorted.assign(ids.begin(), ids.end());
    std::sort(gOwnSectSorted.begin(), gOwnSectSorted.end());
}

FRen::OwnSectIndex::~OwnSectIndex() {
    // Restores the displaced index, which works only if nested indexes are destroyed in reverse
    // order of creation, as scoped locals are. The sorted ids are rebuilt from the outer list
    // because the inner index overwrote them. With no outer list the null pointer alone switches
    // the index off.
    gOwnSectList = outer_;
    if (outer_) {
        gOwnSectSorted.assign(outer_->begin(), outer_->end());
        std::sort(gOwnSectSorted.begin(), gOwnSectSorted.end());
    }
}

bool FRen::InOwnSect(const std::vector<int>& ids, int zid) {
    // the size guards against a list changed under the index: it is searched then
    if (&ids == gOwnSectList && ids.size() == gOwnSectSorted.size())
        return std::binary_search(gOwnSectSorted.begin(), gOwnSectSorted.end(), zid);
    // The index is matched by the list's address, not its content, so a copy of the indexed list
    // is searched here as well.
    return std::find(ids.begin(), ids.end(), zid) != ids.end();
}

// Besides the derived values this changes the record itself: it clamps Daode and Shengwang, may
// reorder the styles and, for an NPC, resets the levels of its known skills. A value written
// directly to Level or a derived field is lost at the next call; lasting changes belong in Exp or
// the Base fields.
DRen& FRen::ReErji(DRen& v, bool isNew) {
    auto& zf = ZFun::GO();
    // 1-2: level and the clamped standing
    v.Level = LevelFromExp(v.Exp);
    v.Daode = std::clamp(v.Daode, 0, 100);
    v.Shengwang = std::clamp(v.Shengwang, 0, 400);
    // 3: membership of the player's own sect
    if (const auto* mp = CunD::MenpaiDic.Find(ZEMenpai::Player); mp && *mp) {
        v.IsPSide = InOwnSect((*mp)->RenZidList, v.Zid);
    }
    // 4-5: the player's side orders its styles by weight; the first key is the main style
    if (v.IsPlayer || v.IsPSide) {
        std::vector<std::pair<ZEZhaoshi, int>> entries;
        for (auto& [k, w] : v.ZhaoshiDic) entries.emplace_back(k, w);
        // The stable sort keeps styles of equal weight in their present order, so the main style
        // does not flip between recomputations. The dictionary is then rebuilt, since its order is
        // the order of insertion.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        engine::Dic<ZEZhaoshi, int> sorted;
        for (auto& [k, w] : entries) sorted.Set(k, w);
        v.ZhaoshiDic = std::move(sorted);
    }
    // With no styles at all the former main style stays.
    if (!v.ZhaoshiDic.Empty()) v.MainZhaoshi = v.ZhaoshiDic.First().first;
    // 6-8: starting values
    v.Gong = v.BaseGong;
    v.Fang = v.BaseFang;
    v.Qing = v.BaseQing;
    v.GongUP = v.BaseGongUP;
    v.FangUP = v.BaseFangUP;
    v.QingUP = v.BaseQingUP;
    int q = I(v.Pinzhi);
    if (!v.IsPlayer) {
        // A quality bonus for everyone but the player, cut to a whole number: grade 3 gives 9 x
        // 1.3 = 11.7, so 11 is added to the three values and to their three ceilings alike.
        int b = static_cast<int>(static_cast<float>(q * q) * 1.3f);
        for (int* f : {&v.Gong, &v.Fang, &v.Qing, &v.GongUP, &v.FangUP, &v.QingUP}) *f += b;
    }
    v.XiQuan = v.BaseXiQuan;
    v.XiJian = v.BaseXiJian;
    v.XiDao = v.BaseXiDao;
    v.XiQi = v.BaseXiQi;
    v.XiQuanUP = v.BaseXiQuanUP;
    v.XiJianUP = v.BaseXiJianUP;
    v.XiDaoUP = v.BaseXiDaoUP;
    v.XiQiUP = v.BaseXiQiUP;
    v.Anqi = v.BaseAnqi;
    v.Yiliao = v.BaseYiliao;
    v.Dushu = v.BaseDushu;
    // Example for level 10, Fuyuan 15 and grade 3: 150 x 0.65 = 97.5 is cut to 97, plus 9 x 50 =
    // 450, so 547 on top of BaseHPUP. The player gets a flat 200 in place of the grade part.
    // NeiliUP below works the same way and gives 30 + 180 = 210.
    v.HPUP = v.BaseHPUP + static_cast<int>(static_cast<float>(v.Level * v.Fuyuan) * 0.65f) +
             (v.IsPlayer ? 200 : q * q * 50);
    v.NeiliUP = v.BaseNeiliUP + static_cast<int>(static_cast<float>(v.Level * v.Fuyuan) * 0.2f) +
                (v.IsPlayer ? 80 : q * q * 20);
    // 9: rates
    for (float* f : {&v.Mianshang, &v.Fudiyu, &v.Neishangbi, &v.Yuanhu, &v.Ewaishang, &v.Zhenshang, &v.ShaMP,
                     &v.WushiFang, &v.Xixue, &v.HuiheHP, &v.HuiheMP, &v.Shanbi, &v.Mingzhong, &v.Baoji,
                     &v.Zhaojia, &v.Fanji, &v.Fanzhen})
        *f = 0;
    if (v.Zid == RenId::ErshiDage) v.Yuanhu = 0.25f;  // the elder companion comes to his friends' aid
    v.Jiqi = 10;
    // 10: an NPC's skills follow its level and their quality
    if (!v.IsPlayer && !v.AllJinengList.empty()) {
        // This has to come before the sums of step 11, which multiply by the skill's level.
        for (auto it = v.AllJinengList.rbegin(); it != v.AllJinengList.rend(); ++it) {
            if (!*it) continue;
            int l = zf.JSJnLevelFromPZAndLevel(v.Level, (*it)->Pinzhi);
            if (l != (*it)->Level) {
                (*it)->Level = l;
                // Runs only after a level change, which spares the refresh for skills already at
                // the right level.
                FJineng::GO().RefreshDJineng(**it);
            }
        }
    }
    // 11: flat gains of every known skill, times its level, added to their values after the walk
    // (integer sums in any order are the same)
    {
        // Starts at zero for each call because SumSkillGains adds to what it finds. An empty skill
        // list gives an empty range and leaves all sums at zero.
        std::array<int, kSkillGains> sum{};
        SumSkillGains(v.AllJinengList.data(), v.AllJinengList.data() + v.AllJinengList.size(), sum.data());
        // The slots follow the declaration order of the DJineng gains asserted above; a change
        // there means changing these lines too.
        v.HPUP += sum[0];
        v.NeiliUP += sum[1];
        v.Gong += sum[2];
        v.GongUP += sum[3];
        v.Fang += sum[4];
        v.FangUP += sum[5];
        v.Qing += sum[6];
        v.QingUP += sum[7];
        v.XiQuan += sum[8];
        v.XiQuanUP += sum[9];
        v.XiJian += sum[10];
        v.XiJianUP += sum[11];
        v.XiDao += sum[12];
        v.XiDaoUP += sum[13];
        v.XiQi += sum[14];
        v.XiQiUP += sum[15];
        v.Anqi += sum[16];
        v.Yiliao += sum[17];
        v.Dushu += sum[18];
    }
    // 12: the equipped inner skill; its rates and affinities count from level 8
    if (v.ZBNeigong && v.ZBNeigong->Zid > 0) {
        const DJineng& n = *v.ZBNeigong;
        // Below level 8 only health, inner force and the three main values count. A skill with a
        // Baoji rate gives none of it at level 7 and all of it at level 8. These gains are added
        // once, not multiplied by the level.
        if (n.Level >= 8) {
            AddPos(v.Fanzhen, n.NFantan);
            AddPos(v.Mianshang, n.NMianshang);
            AddPos(v.Fudiyu, n.NFudiyu);
            AddPos(v.Neishangbi, n.NNeishangbi);
            AddPos(v.Yuanhu, n.NYuanhu);
            AddPos(v.Baoji, n.NBaoji);
            AddPos(v.Ewaishang, n.NEwaishang);
            AddPos(v.Zhenshang, n.NZhenshang);
            AddPos(v.ShaMP, n.NShaMP);
            AddPos(v.WushiFang, n.NWushiFang);
            AddPos(v.Xixue, n.NXixue);
            AddPos(v.Gong, n.NGong);
            AddPos(v.Fang, n.NFang);
            AddPos(v.Qing, n.NQing);
            AddPos(v.XiQuan, n.NQuan);
            AddPos(v.XiJian, n.NJian);
            AddPos(v.XiQi, n.NQi);
            AddPos(v.XiDao, n.NDao);
            AddPos(v.HPUP, n.NHPUp);
            AddPos(v.NeiliUP, n.NMPUp);
        } else {
            AddPos(v.HPUP, n.NHPUp);
            AddPos(v.NeiliUP, n.NMPUp);
            AddPos(v.Gong, n.NGong);
            AddPos(v.Fang, n.NFang);
            AddPos(v.Qing, n.NQing);
        }
    }
    // 13: parry skill
    if (v.ZBZhaojiao && v.ZBZhaojiao->Zid > 0) {
        AddPos(v.Zhaojia, v.ZBZhaojiao->ZZhaojia);
        AddPos(v.Fanji, v.ZBZhaojiao->ZFanji);
        AddPos(v.Mianshang, v.ZBZhaojiao->ZMianshang);
    }
    // 14: lightness skill
    if (!v.ZBQinggong || v.ZBQinggong->Zid < 1) {
        // Without a lightness skill the hit rate gains 0.1; with one it gains 0.2 plus the skill's
        // own rate.
        v.Mingzhong += 0.1f;
    } else {
        const DJineng& g = *v.ZBQinggong;
        AddPos(v.Shanbi, g.QShanbi);
        v.Mingzhong += 0.2f;
        AddPos(v.Mingzhong, g.QMingzhong);
        AddPos(v.Baoji, g.QBaoji);
        // The product is cut to a whole number: 7 x 1.2 = 8.4 adds 8.
        if (g.QJiqi > 0) v.Jiqi += static_cast<int>(static_cast<float>(g.QJiqi) * 1.2f);
    }
    // 15: weapon
    if (v.Wuqi && v.Wuqi->Zid > 0) {
        const DZhuangbei& w = *v.Wuqi;
        AddPos(v.Gong, w.Gong);
        AddPos(v.Fang, w.Fang);
        AddPos(v.Qing, w.Qing);
        AddPos(v.XiQuan, w.Quan);
        AddPos(v.XiJian, w.Jian);
        AddPos(v.XiDao, w.Dao);
        AddPos(v.XiQi, w.Qi);
        auto boost = [](int& x, float c) {
            // The boost takes a share of the affinity as it stands, skills and the weapon's flat
            // gain included. With 80 before the weapon, a flat 20 and a rate of 0.25, the result
            // is 125. Moving the boosts above the flat gains would give 120. Talent gains come
            // later and are not boosted.
            if (c > 0) x += static_cast<int>(c * static_cast<float>(x));
        };
        boost(v.XiQuan, w.QuanJC);
        boost(v.XiJian, w.JianJC);
        boost(v.XiQi, w.QiJC);
        boost(v.XiDao, w.DaoJC);
        AddPos(v.Anqi, w.Anqi);
        AddPos(v.Yiliao, w.Yiliao);
        AddPos(v.Dushu, w.Dushu);
    }
    // 16: talents
    if (!v.TianfuList.empty()) {
        std::array<int, kTalentInts> add{};
        // The rates go in with their current values and come back as new totals, while the integer
        // gains start at zero and are added afterwards. The order must match the two rate rows of
        // DTianfu and the write-back below.
        float rate[kTalentRatesA + kTalentRatesB] = {
            v.Fanzhen,   v.Mianshang, v.Fudiyu,    v.Neishangbi, v.Yuanhu,  v.Ewaishang,
            v.Zhenshang, v.ShaMP,     v.WushiFang, v.Xixue,      v.HuiheHP, v.HuiheMP,
            v.Shanbi,    v.Mingzhong, v.Baoji,     v.Zhaojia,    v.Fanji};
        int jiqi = 0;
        SumTalents(v.TianfuList.data(), v.TianfuList.data() + v.TianfuList.size(), add.data(), rate, jiqi);
        v.Gong += add[0];
        v.GongUP += add[1];
        v.Fang += add[2];
        v.FangUP += add[3];
        v.Qing += add[4];
        v.QingUP += add[5];
        v.XiQuan += add[6];
        v.XiQuanUP += add[7];
        v.XiJian += add[8];
        v.XiJianUP += add[9];
        v.XiDao += add[10];
        v.XiDaoUP += add[11];
        v.XiQi += add[12];
        v.XiQiUP += add[13];
        v.Anqi += add[14];
        v.Yiliao += add[15];
        v.Dushu += add[16];
        v.HPUP += add[17];
        v.NeiliUP += add[18];
        v.Fanzhen = rate[0];
        v.Mianshang = rate[1];
        v.Fudiyu = rate[2];
        v.Neishangbi = rate[3];
        v.Yuanhu = rate[4];
        v.Ewaishang = rate[5];
        v.Zhenshang = rate[6];
        v.ShaMP = rate[7];
        v.WushiFang = rate[8];
        v.Xixue = rate[9];
        v.HuiheHP = rate[10];
        v.HuiheMP = rate[11];
        v.Shanbi = rate[12];
        v.Mingzhong = rate[13];
        v.Baoji = rate[14];
        v.Zhaojia = rate[15];
        v.Fanji = rate[16];
        v.Jiqi += jiqi;
    }
    // 17: gauge speed from lightness and level
    v.Jiqi += static_cast<int>(static_cast<float>(v.Qing) / 255.0f * 80.0f) + v.Level;
    // 18: caps by difficulty
    int cap = CunD::Nandu * 25 + 400;
    for (int* f : {&v.GongUP, &v.FangUP, &v.QingUP, &v.XiQuanUP, &v.XiJianUP, &v.XiDaoUP, &v.XiQiUP})
        *f = std::min(*f, cap);
    // The ceilings are cut first and the values after them, so GongUP 500 and Gong 480 both end at
    // 450 under a cap of 450. Anqi, Yiliao and Dushu have no ceiling here. Step 17 has already
    // read Qing, so the gauge uses the uncapped figure.
    v.Gong = std::min(v.Gong, v.GongUP);
    v.Fang = std::min(v.Fang, v.FangUP);
    v.Qing = std::min(v.Qing, v.QingUP);
    v.XiQuan = std::min(v.XiQuan, v.XiQuanUP);
    v.XiJian = std::min(v.XiJian, v.XiJianUP);
    v.XiDao = std::min(v.XiDao, v.XiDaoUP);
    v.XiQi = std::min(v.XiQi, v.XiQiUP);
    // 19-20: health and inner force
    if (isNew) {
        v.HP = v.HPUP;
        v.Neili = v.NeiliUP;
    } else {
        // Current values are only ever lowered here: a higher maximum does not heal, a smaller one
        // cuts off the excess.
        v.HP = std::min(v.HP, v.HPUP);
        v.Neili = std::min(v.Neili, v.NeiliUP);
    }
    if (!v.IsPlayer && !v.IsPSide) {
        // Everyone outside the player's side is refilled at every recomputation, whatever isNew
        // says, so lost health and inner force carry over only for the player and the player's own
        // sect.
        v.HP = v.HPUP;
        v.Neili = v.NeiliUP;
    }
    return v;
}
