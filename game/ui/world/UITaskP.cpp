#include "ui/world/UITaskP.h"

#include "data/CunD.h"
#include "data/LinS.h"
#include "data/ZFun.h"
#include "scenes/SceneMangerFun.h"
#include "world/Shijian.h"
#include "world/ShijianManger.h"

void UITaskP::Awake() {
    if (auto* smf = SceneMangerFun::Find()) smf->UITaskP = engine::Ref<UITaskP>(this);
}

void UITaskP::BtnKaiqiTask() {
    if (!ShowShijian) return;
    SceneMangerFun* smf = SceneMangerFun::Find();
    if (!smf || !smf->ShijianManger) return;
    Shijian& sj = *ShowShijian;
    ZFun& z = ZFun::GO();
    int d = z.GetTimeRi();
    int yue = z.GetAllYue();
    if (sj.Zid == 81201 || sj.Zid == 81301 || sj.IsNewbieZhiyin) return;
    if (sj.Zid == 81901 && d >= 5 && d <= 15) {
        if (CunD::TaskQunyingYue < yue) {
            CunD::TaskQunyingYue = yue;
            smf->LoadScene("Qunying");
        }
        return;
    }
    if (sj.Zid == 81501 && d >= 16 && d <= 25) {
        if (yue - 3 >= CunD::Task3TiguanYue) {
            CunD::Task3TiguanYue = yue;
            if (Sp<Shijian> cached = smf->ShijianManger->CachedShijian(81501))
                smf->ShijianManger->DoShijian(cached, -1);
        }
        return;
    }
    int at = sj.TPinglvI == -2 ? d : sj.TPinglvI == -1 ? CunD::JHTime % 360 : CunD::JHTime;
    if (at < sj.TQi || at > sj.TJieshu) {
        smf->Tishi(sj.TPinglvI == -2   ? "本月事件未到时间"
                   : sj.TPinglvI == -1 ? "本年事件未到时间"
                                       : "事件未到时间",
                   ZETishiType::Cuowu);
        return;
    }
    smf->ShijianManger->DoShijian(ShowShijian, -1);
}
