#pragma once
// The overworld drawn as a plan: the land seen through the overworld's camera (the same
// projection the pointer walks by), its mountains, lakes and forests, the 35 places as labelled
// markers, the player, and the fog as translucent dark cells by the fog's transparency.
#include <imgui.h>

#include <functional>

#include "engine/Math.h"

namespace app {

/// The current scene's fog (the plane recorded in the transient state) as dark cells, each as
/// transparent as the fog's rule makes its vertex, over the floor from `lo` to `hi` (x, z);
/// `at` turns a floor point into a window point.
void DrawFog(ImDrawList* dl, const std::function<ImVec2(float, float)>& at, engine::Vec2 lo, engine::Vec2 hi);

/// Draws the overworld when it is the current scene; false (nothing drawn) elsewhere.
/// `toScreen` turns a logical screen point (y up) into a window point.
bool DrawOverworld(ImDrawList* dl, const std::function<ImVec2(float, float)>& toScreen, float scale,
                   ImFont* font);

}  // namespace app
