#pragma once
// The overworld drawn as a plan: the land seen through the overworld's camera (the same
// projection the pointer walks by), its mountains, lakes and forests, the 35 places as labelled
// markers, the player, and the fog as translucent dark cells by the fog's transparency.
#include <imgui.h>

#include <functional>

namespace app {

/// Draws the overworld when it is the current scene; false (nothing drawn) elsewhere.
/// `toScreen` turns a logical screen point (y up) into a window point.
bool DrawOverworld(ImDrawList* dl, const std::function<ImVec2(float, float)>& toScreen, float scale,
                   ImFont* font);

}  // namespace app
