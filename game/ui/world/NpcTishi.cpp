/*
 * Counts hint requests and lets the first two of each thirteen through, tallying task ones.
 */
#include "ui/world/NpcTishi.h"

#include "scenes/SceneMangerFun.h"

void NpcTishi::Awake() {
    if (auto* smf = SceneMangerFun::Find()) smf->NpcTishi = engine::Ref<INpcTishi>(this);
}

void NpcTishi::AiTishi(bool isShowTask) {
    int n = CallCount++ % 13;
    if (n > 1) return;
    ++RunCount;
    if (isShowTask) ++TaskCount;
}
