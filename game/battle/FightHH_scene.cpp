// The objects of the battle scene: the field's places and spots and the battle screen's
// controls, built by the screen (FightScreen.cpp) before the battle is set up on them.
#include "battle/FightHH.h"
#include "battle/FightScreen.h"

void FightHH::BuildScene() { fightscreen::Build(*this); }
