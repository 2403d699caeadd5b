// The place scene's errand ambushes: one short wait, then at most one ambush battle per visit.
#include "data/LinS.h"
#include "engine/Random.h"
#include "scenes/SceneMangerFun.h"
#include "scenes/Xuanfu.h"
#include "scenes/Yuguai.h"
#include "scenes/ZScene.h"

void ZScene::KGYuguai() {
    StartRoutine(QingbaoGuai());
    StartRoutine(YunbiaoGuai());
}

engine::Routine ZScene::QingbaoGuai() { return guai(true); }
engine::Routine ZScene::YunbiaoGuai() { return guai(false); }

engine::Routine ZScene::guai(bool isQingbao) {
    co_await engine::WaitSeconds(engine::Random::Range(1.0f, 2.0f));
    LinS& dd = LinS::DD();
    auto* xf = SMF && SMF->Xuanfu ? dynamic_cast<Xuanfu*>(SMF->Xuanfu.get()) : nullptr;
    // no ambush while the icon travels the map either: the trip is under way
    if (IsYuguai || !dd.IsCanFight || dd.IsInFight || (xf && xf->IsTripOn())) co_return;
    if (!(isQingbao ? yuguai::QingbaoDue() : yuguai::YunbiaoDue())) co_return;
    if (isQingbao ? yuguai::StartQingbao() : yuguai::StartYunbiao()) IsYuguai = true;
}
