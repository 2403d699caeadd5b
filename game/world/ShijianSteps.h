#pragma once
// Steps of an event that the event runner and the older plot driver take alike: paying the
// event's costs and handing its sides to the battle. Each driver keeps what is its own around
// them (the runner's notices, closing of the scroll and healing; the older driver's filling of an
// empty player side).
#include <vector>

#include "data/Enums.h"
#include "data/Shijian.h"
#include "data/Sp.h"

class ISceneMangerFun;
struct DRen;

namespace shijiansteps {
/// Takes the event's costs: its silver and gold, and the medicine, equipment and task item it
/// requires out of the bags (each only when the event names one). No notices.
void PayCosts(const Shijian& sj);
/// The battle gets the two sides as a fight started by `type` and the fight scene loads.
void StartFight(std::vector<Sp<DRen>> pSide, std::vector<Sp<DRen>> dSide, ZECFFightType type,
                ISceneMangerFun* smf);
}  // namespace shijiansteps
