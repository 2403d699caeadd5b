#include "ui/character/EUIRen.h"

#include "data/CunD.h"
#include "data/ZFun.h"
#include "scenes/SceneMangerFun.h"

void EUIRen::Awake() {
    if (auto* smf = SceneMangerFun::Find()) smf->EUIRen = engine::Ref<EUIRen>(this);
}

bool EUIRen::GetWupin(const Sp<DMiji>& miji) {
    if (!miji || CunD::BaoguoMijiList.size() >= kBaoguoMax) return false;
    CunD::BaoguoMijiList.push_back(miji);
    return true;
}

bool EUIRen::GetWupin(const Sp<DZhuangbei>& zhuangbei) {
    if (!zhuangbei || CunD::BaoguoZhuangbeiList.size() >= kBaoguoMax) return false;
    zhuangbei->IsPlayerOn = false;
    CunD::BaoguoZhuangbeiList.push_back(zhuangbei);
    return true;
}

bool EUIRen::GetWupin(int yaoZid) {
    if (CunD::BaoguoYaoList.size() >= kBaoguoMax) return false;
    for (auto& y : CunD::BaoguoYaoList)
        if (y && y->Zid == yaoZid) {
            y->Count += 1;
            return true;
        }
    auto y = ZFun::GO().SCYao(yaoZid);
    if (!y) return false;
    y->Count = 1;
    CunD::BaoguoYaoList.push_back(y);
    return true;
}

bool EUIRen::GetWupin(const Sp<DTaskWupin>& wupin) {
    if (!wupin) return false;
    CunD::BaoguoTaskwupinList.push_back(wupin);
    return true;
}

void EUIRen::ReDuanzaoLevel() { DuanzaoLevel = CunD::PiDazao; }
