// The small display pieces of the battle screen that the battle controller drives: the selection
// frames, the fading side texts and the camera.
// None of them changes the fight.
#include "battle/FightHH.h"
#include "battle/OnUI3MiaoClose.h"
#include "battle/OneUIStatus.h"
#include "engine/Camera.h"
#include "engine/Ui.h"

void FightHH::RefreshPXuanBian() {
    for (auto& [id, ob] : StatusDic)
        if (OneUIStatus* box = ob ? ob->GetComponent<OneUIStatus>() : nullptr) box->ShowXuan(id == PDiZrenI);
}

void FightHH::ShowText(const std::string& ss, bool isP, bool isZheng) {
    auto& list = isP ? (isZheng ? TSPZhengL : TSPFuL) : (isZheng ? TSDZhengL : TSDFuL);
    for (auto& line : list)
        if (OnUI3MiaoClose* l = line ? line->GetComponent<OnUI3MiaoClose>() : nullptr; l && !l->IsPlaying) {
            l->ZInit(ss);
            return;
        }
}

void FightHH::CamToOrigin() {
    VcmTrans = engine::Ref<engine::CameraFollow>(VCM ? VCM->GetComponent<engine::CameraFollow>() : nullptr);
    engine::CameraFollow* cam = VcmTrans.get();
    if (!cam) return;
    cam->target = OCamMB;
    cam->offset = OCamV3;
}

void FightHH::SetParentStay(engine::GameObject* ob, engine::GameObject* parent) {
    if (!ob) return;
    engine::Vec3 at = ob->position();
    ob->SetParent(parent);
    ob->setPosition(at);
}

void FightHH::CamFollow(engine::GameObject* ts) {
    engine::CameraFollow* cam = VCM ? VCM->GetComponent<engine::CameraFollow>() : nullptr;
    if (!cam) return;
    cam->target = engine::Ref<engine::GameObject>(ts);
    cam->offset = kCamFollowV3;
}
