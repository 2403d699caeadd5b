#include "ui/character/EUIRen.h"

#include <algorithm>

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "engine/Prefs.h"
#include "scenes/SceneMangerFun.h"
#include "world/Shijian.h"
#include "world/ShijianManger.h"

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

void EUIRen::DoNpcYiban(int encounterId) {
    SceneMangerFun* smf = SceneMangerFun::Find();
    if (!smf || !smf->ShijianManger || !ShowRen) return;
    const char* again = nullptr;
    switch (encounterId) {
        case 10:
            again = "对方似乎不愿意一直和你闲谈";
            break;
        case 12:
            again = "你不是已经请教过了吗？下次再来吧";
            break;
        case 13:
            again = "你不是已经邀请过了吗？";
            break;
        case 14:
            again = "你不是才和对方比武了吗？";
            break;
        case 28:
            again = "你不是已经讨教过了吗？下次再来吧";
            break;
        default:
            break;
    }
    if (again) {
        std::erase_if(talked_, [](const auto& e) { return !e.first; });
        bool done = std::any_of(talked_.begin(), talked_.end(), [&](const auto& e) {
            return e.first.get() == ShowRenOB.get() && e.second == encounterId;
        });
        if (done) {
            smf->Tishi(again, ZETishiType::Shibai);
            return;
        }
    }
    if (encounterId == 15) {
        if (engine::Prefs::GetInt("YueJisha", 0) > 4) {
            smf->Tishi("你本月已击杀别人五次，大侠请收下留情。", ZETishiType::Shibai);
            return;
        }
        engine::Prefs::SetInt("YueJisha", engine::Prefs::GetInt("YueJisha", 0) + 1);
    }
    Sp<Shijian> sj = ZFun::GO().SCShijian(encounterId);
    if (!sj) return;
    sj->SRenList.push_back(ShowRen->Zid);
    if (ShowRenOB) ZFun::GO().ShijianAddNpcOB(*sj, ShowRenOB.get());
    if (again && ShowRenOB) talked_.emplace_back(ShowRenOB, encounterId);
    smf->ShijianManger->DoShijian(sj, -1);
}

void EUIRen::BtnNewruShijian() {
    SceneMangerFun* smf = SceneMangerFun::Find();
    Sp<DRen> nr = LinS::DD().NewRen;
    const Sp<DMenpai>* own = CunD::MenpaiDic.Find(ZEMenpai::Player);
    if (!smf || !smf->ShijianManger || !nr || nr->Zid <= 0 || !own) return;
    const auto& ids = (*own)->RenZidList;
    if (std::find(ids.begin(), ids.end(), nr->Zid) != ids.end()) return;
    if (Sp<Shijian> sj = ZFun::GO().SCShijian(80701)) smf->ShijianManger->DoShijian(sj, -1);
}
