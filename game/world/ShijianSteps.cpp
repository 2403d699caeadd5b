/*
 * Takes an event's price out of the saved world's money and bags, and separately stores a battle's
 * sides and type in shared fight state before its scene loads.
 */
#include "world/ShijianSteps.h"

#include <utility>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "world/Services.h"

namespace shijiansteps {

void PayCosts(const Shijian& sj) {
    ZFun& z = ZFun::GO();
    // Nothing here compares cost with holdings, so the caller must settle that first.
    CunD::PYinliang -= sj.WPYinliang;
    CunD::PJinyuan -= sj.WPJinyuan;
    if (sj.WPYao && sj.WPYao->Zid > 0) z.KouChuYao(CunD::BaoguoYaoList, *sj.WPYao);
    if (sj.WPZhuangbei && sj.WPZhuangbei->Zid > 0)
        z.KouChuZhuangbei(CunD::BaoguoZhuangbeiList, *sj.WPZhuangbei);
    if (sj.WPTaskwupin && sj.WPTaskwupin->Zid > 0)
        z.KouChuTaskwupin(CunD::BaoguoTaskwupinList, *sj.WPTaskwupin);
}

void StartFight(std::vector<Sp<DRen>> pSide, std::vector<Sp<DRen>> dSide, ZECFFightType type,
                ISceneMangerFun* smf) {
    LinS& dd = LinS::DD();
    dd.PRenList = std::move(pSide);
    dd.DRenList = std::move(dSide);
    dd.CFFightType = type;
    // Comes last, once sides and type are stored.
    if (smf) smf->LoadFightScene();
}

}  // namespace shijiansteps
