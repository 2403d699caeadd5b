// Random persons (wanderers and candidate disciples) and random appearance codes.
#include <algorithm>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "persons/FRen.h"
#include "persons/RenMoxingCode.h"

namespace {

ZEPinzhi PinzhiFromXingji(int x) {
    if (x <= 1) return ZEPinzhi::White;
    if (x == 2) return ZEPinzhi::Green;
    if (x == 3) return ZEPinzhi::Cyan;
    if (x <= 5) return ZEPinzhi::Yellow;
    if (x <= 7) return ZEPinzhi::Purple;
    if (x <= 9) return ZEPinzhi::Orange;
    return ZEPinzhi::Red;
}

/// How many talents each tier gives at a star level: Xia, Zhong, Shang, Ji.
struct TierCounts {
    int xia, zhong, shang, ji;
};
TierCounts TalentsFromXingji(int x) {
    static const TierCounts table[] = {{1, 0, 0, 0}, {2, 0, 0, 0}, {2, 1, 0, 0}, {1, 2, 0, 0}, {1, 2, 1, 0},
                                       {1, 2, 2, 0}, {0, 2, 3, 0}, {0, 2, 3, 1}, {0, 2, 2, 2}, {0, 1, 2, 3}};
    if (x < 1 || x > 10) return {0, 0, 0, 0};
    return table[x - 1];
}

void DrawTalents(DRen& r, const std::vector<int>& tier, int k) {
    if (k < 1) return;
    for (int pos : ZFun::GO().GetListSuijiID(static_cast<int>(tier.size()), k)) {
        int id = tier[static_cast<size_t>(pos)];
        const Sp<DTianfu>* t = LinS::DD().PreTianfuDic.Find(id);
        if (!t || !*t) {
            engine::Log::Error("FRen::SCSuiji: talent {} is not cached", id);
            continue;
        }
        r.TianfuList.push_back(*t);  // the shared cached record, never a copy
    }
}

}  // namespace

std::string FRen::GetSuijiMoxingS(bool isMan) { return RenMoxingCode::Suiji(isMan, 5); }

Sp<DRen> FRen::SCSuiji(int xingji, bool isMan, ZEZhaoshi xingge, ZEShenfen shenfen) {
    const int x = xingji;
    auto& zf = ZFun::GO();
    auto r = std::make_shared<DRen>();
    // 1. identity
    r->Zid = CunD::SuijiRenZid++;
    r->IsPlayer = false;
    r->Name = zf.GetRenName(isMan);
    r->Age = engine::Random::Closed(16, 24);
    r->IsMan = isMan;
    r->Menpai = ZEMenpai::None;
    // 2. grade
    r->Pinzhi = PinzhiFromXingji(x);
    // 3. move styles: the main style first, then up to two others in enumeration order
    int roll = engine::Random::Closed(0, 99);
    std::vector<ZEZhaoshi> others;
    for (int s = 0; s <= I(ZEZhaoshi::Sha); ++s)
        if (s != I(xingge)) others.push_back(static_cast<ZEZhaoshi>(s));
    std::vector<int> pos;
    if (roll >= 50) {
        pos = zf.GetListSuijiID(8, 2);
        // the draw may, very rarely, give a single position: take the next free one after it
        if (pos.size() == 1) pos.push_back((pos[0] + 1) % 8);
        if (pos.empty()) pos = {0, 1};
    }
    if (roll < 50) {
        r->ZhaoshiDic.Set(xingge, 60);
    } else if (roll < 80) {
        r->ZhaoshiDic.Set(xingge, 40);
        r->ZhaoshiDic.Set(others[static_cast<size_t>(pos[0])], 20);
    } else {
        r->ZhaoshiDic.Set(xingge, 30);
        r->ZhaoshiDic.Set(others[static_cast<size_t>(pos[0])], 20);
        r->ZhaoshiDic.Set(others[static_cast<size_t>(pos[1])], 10);
    }
    // 4. standing
    r->Shenfen = shenfen;
    r->Daode = 50;
    r->Shengwang = engine::Random::Closed(0, 19);
    // 5. looks
    r->MoxingS = RenMoxingCode::Suiji(isMan, 2);
    // 6. talents, tier by tier
    auto& dd = LinS::DD();
    TierCounts tc = TalentsFromXingji(x);
    DrawTalents(*r, dd.BQListXia, tc.xia);
    DrawTalents(*r, dd.BQListZhong, tc.zhong);
    DrawTalents(*r, dd.BQListShang, tc.shang);
    DrawTalents(*r, dd.BQListJi, tc.ji);
    // 7. aptitude and constitution sum to 10x + 80
    int d = engine::Random::Closed(20, 10 * x + 59);
    r->Zizhi = std::min(d, 100);
    r->Fuyuan = 10 * x + 80 - r->Zizhi;
    // 8. level and an experience inside that level
    int L = engine::Random::Closed(1, 9);
    r->Level = L;
    r->Exp = engine::Random::Closed(100 * (L - 1) * (L - 1), 100 * L * L - 1);
    // 9. base values
    r->BaseXiQuan = r->BaseXiJian = r->BaseXiDao = r->BaseXiQi = 5 * x + 25;
    r->BaseXiQuanUP = r->BaseXiJianUP = r->BaseXiDaoUP = r->BaseXiQiUP = 5 * x + 145;
    r->BaseHPUP = r->BaseNeiliUP = r->HP = r->Neili = 50 * x + 300;
    r->BaseGong = r->BaseFang = r->BaseQing = 5 * x + 25;
    r->BaseGongUP = r->BaseFangUP = r->BaseQingUP = 10 * x + 150;
    // 10. one or two starter skills
    int k = engine::Random::Closed(1, 2);
    for (int p : zf.GetListSuijiID(static_cast<int>(DijiJNList.size()), k)) {
        auto jn = zf.SCJieng(DijiJNList[static_cast<size_t>(p)], 1);
        if (!jn) continue;
        r->AllJinengList.push_back(jn);
        if (zf.IsWaigong(*jn))
            r->ZBWaigongList.push_back(jn);
        else if (jn->Type == ZEJNType::Neigong)
            r->ZBNeigong = jn;
        else if (jn->Type == ZEJNType::Qinggong)
            r->ZBQinggong = jn;
        else if (jn->Type == ZEJNType::Zhaojia)
            r->ZBZhaojiao = jn;
    }
    // 11. a starter weapon
    int w =
        DijiWuqiList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(DijiWuqiList.size())))];
    if (auto zb = zf.SCZhuangbei(w, ZEPinzhi::White)) r->Wuqi = zb;
    // 12. affinity caps
    CapXiUP(*r);
    // 13.
    ReErji(*r, false);
    return r;
}
