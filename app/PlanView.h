#pragma once
// The plan of the current scene, seen from above: the floor in its scene kind's tone, obstacles
// as darker blocks with their names, portals as gates labelled with where they lead, fixed
// event spots as small labelled marks, the click marks, and the persons as figures (head, body
// and legs coloured from their parts) with their name plates and outlines. World points go to
// the screen through the scene's main camera, so a click lands where the pointer ray hits; a
// scene without one is fitted into the screen whole.
//
// Generic over the scene: it reads colliders (Floor, Solid, Trigger), person actors and, where
// a place scene controller carries one, the scene description's looks and titles; the overworld
// can be drawn the same way.
#include <imgui.h>

#include <functional>
#include <string>

#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace app {

struct PlanContext {
    ImDrawList* dl = nullptr;
    ImFont* font = nullptr;
    float scale = 1;                                   ///< window pixels per logical pixel
    std::function<ImVec2(float x, float y)> toScreen;  ///< logical (origin bottom left) to window
};

class PlanView {
  public:
    /// Draws the plan; returns the number of person figures drawn.
    static int Draw(const PlanContext& cx);
    /// One person figure standing at `feet` (window pixels), `u` window pixels to its unit (the
    /// figure is 13 units tall), lines `t` thick; returns its outline colour. The plan and the
    /// dialogue portrait draw persons alike.
    static ImU32 DrawFigure(ImDrawList* dl, engine::GameObject* figure, ImVec2 feet, float u, float t);
    /// Every text the plan may show (names, titles, plates), for the glyph atlas.
    static void NoteTexts(const std::function<void(const std::string&)>& note);
};

}  // namespace app
