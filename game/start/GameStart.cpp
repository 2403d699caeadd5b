#include "start/GameStart.h"

#include "battle/FightHH.h"
#include "persons/FRen.h"
#include "scenes/PlaceScenes.h"
#include "ui/world/OnDuihua.h"
#include "world/FShijian.h"

namespace gamestart {

void Install() {
    FRen::Install();
    FShijian::Install();
    placescenes::Register();
    FightHH::Register();
    OneZhuxianText::Install();
}

}  // namespace gamestart
