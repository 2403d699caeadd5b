#pragma once
// Draws the engine's UI model and a plan of the current scene with Dear ImGui, and turns the
// mouse into the player's clicks, drags, wheel scrolls and typing on the model's controls. The
// logical 2160 x 1080 screen is scaled into the window and centred.
#include <imgui.h>

#include <unordered_map>
#include <utility>
#include <vector>

#include "Glyphs.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"

namespace app {

class UiRenderer {
  public:
    explicit UiRenderer(GlyphAtlas& glyphs) : glyphs_(glyphs) {}

    /// Notes every text of every UI tree (and the names on the scene plan) with the atlas, so
    /// new characters are baked before the frame that shows them.
    void NoteTexts();
    /// Draws one frame into the current ImGui frame and handles the mouse.
    void Draw(ImVec2 display);
    /// Logical screen position of a window position (for the engine's pointer).
    engine::Vec2 ToLogical(ImVec2 p) const;
    /// Window position of a logical screen position.
    ImVec2 ToScreen(engine::Vec2 p) const { return toScreen(p.x, p.y); }
    float Scale() const { return scale_; }
    /// True while an input field has the keyboard (keys then go to the field, not the game).
    bool Typing() const { return focused_.get() != nullptr; }
    /// Person figures drawn on the scene plan in the last frame.
    int FiguresDrawn() const { return figuresDrawn_; }

  private:
    int figuresDrawn_ = 0;
    struct Hit {
        ImVec2 min, max;  ///< clipped: where it takes clicks
        engine::Ref<engine::UiSelectable> sel;
        engine::Ref<engine::UiScrollView> scroll;
    };
    struct Walk {
        float kx = 1, ky = 1, tx = 0, ty = 0;  ///< scale and shift of the objects' own scales above
        float alpha = 1;
        bool raycast = true;
        ImVec4 clip;
        engine::UiSelectable* sel = nullptr;
        engine::UiScrollView* scroll = nullptr;
    };
    ImVec2 toScreen(float x, float y) const;
    void areaToScreen(const engine::UiArea& a, ImVec2& min, ImVec2& max) const;
    void drawScenePlan(ImDrawList* dl);
    void walk(engine::GameObject* o, Walk w, ImDrawList* dl);
    void drawText(ImDrawList* dl, const std::string& text, ImVec2 min, ImVec2 max, float fontSize,
                  engine::TextAlign align, engine::Color c, float alpha, bool vertical = false);
    void drawField(engine::UiInputField* f, ImVec2 min, ImVec2 max, float alpha, ImDrawList* dl);
    void handleMouse();
    const Hit* topHit(ImVec2 p) const;

    GlyphAtlas& glyphs_;
    float scale_ = 1;
    ImVec2 origin_{0, 0};
    std::vector<Hit> hits_;
    engine::Ref<engine::UiSelectable> hovered_, pressed_;
    engine::Ref<engine::UiSlider> dragging_;
    ImVec2 dragMin_, dragMax_;
    std::unordered_map<const engine::UiSelectable*, std::pair<ImVec2, ImVec2>> selRects_;  ///< this frame's
    engine::Ref<engine::UiInputField> focused_;
    bool focusRequested_ = false;
};

}  // namespace app
