#pragma once
// Builds the hub object "SceneMangerFun" of the persistent first scene with the parts the world
// needs: the hub itself (its wake runs the database preload), the world clock and event runner,
// the monthly growth, the HUD, the dialogue box, the outcome panel, the person panel, the
// ladder, the upload queue, the advisor, the progress overlay, the task book and the ferry
// panel; and the hub's own screens: the notice columns, the rumour ticker, the portrait and the
// loading panel. Registers the place scenes and the battle scene it can load.
#include "engine/GameObject.h"

class SceneMangerFun;

namespace worldhub {
/// Creates the hub under the scene being built (else the first scene) and returns it.
SceneMangerFun* Build();
}  // namespace worldhub
