#pragma once
// Draws the engine's UI model and a plan of the current scene with Dear ImGui, and turns the
// mouse into the player's clicks, drags, wheel scrolls and typing on the model's controls. The
// logical 2160 x 1080 screen is scaled into the window and centred.
#include <imgui.h>

#include <cfloat>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Glyphs.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"

class Xiaoxiang;

namespace app {

class UiRenderer;

/// A drawing of the current scene in place of the plan, for a scene that is not seen from above
/// (the battle's side view). A static object per view adds it, as the script commands do; the
/// first view whose draw returns true is the scene's drawing for the frame.
struct SceneView {
    /// Notes the texts the view will draw with the atlas.
    using Note = std::function<void(GlyphAtlas&)>;
    /// Draws the scene, counting the person figures it drew; false (nothing drawn) when the
    /// current scene is not its own.
    using Draw = std::function<bool(ImDrawList*, UiRenderer&, GlyphAtlas&, int& figures)>;
    SceneView(Note note, Draw draw);
};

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

    /// One control as the last recorded frame drew it, in window coordinates: for the layout
    /// file beside a screenshot, which the window tests check the screen's rules against.
    struct Drawn {
        std::string path, parent;  ///< the object's path and its parent's
        ImVec2 min, max;           ///< its rectangle
        ImVec4 visible;            ///< the part no scroll view clips away (x0, y0, x1, y1)
        std::string text;          ///< the text it shows, if any
        bool hasText = false;
        ImVec4 textRect;                ///< where the text was drawn
        std::vector<char32_t> missing;  ///< characters of the text the font has no glyph for
    };
    /// Records the controls of the frames drawn while on (off: nothing is kept).
    void RecordLayout(bool on) { record_ = on; }
    const std::vector<Drawn>& Recorded() const { return recorded_; }
    /// Records a thing a scene view drew (a fighter, its name plate) as a control under
    /// `parent`, so the layout rules hold for it as for the controls it stands among.
    void RecordShown(const std::string& path, const std::string& parent, ImVec2 min, ImVec2 max,
                     const std::string* text = nullptr, ImVec4 textRect = {}) {
        if (record_) record(path, parent, min, max, ImVec4(min.x, min.y, max.x, max.y), text, textRect);
    }
    /// The logical screen in window coordinates (x0, y0, x1, y1).
    ImVec4 ScreenRect() const;

  private:
    int figuresDrawn_ = 0;
    bool record_ = false;
    std::vector<Drawn> recorded_;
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
        ImVec4 scrollClip{-FLT_MAX, -FLT_MAX, FLT_MAX, FLT_MAX};  ///< the scroll views' alone
        engine::UiSelectable* sel = nullptr;
        engine::UiScrollView* scroll = nullptr;
    };
    ImVec2 toScreen(float x, float y) const;
    void areaToScreen(const engine::UiArea& a, ImVec2& min, ImVec2& max) const;
    void drawScenePlan(ImDrawList* dl);
    void drawPortrait(const Xiaoxiang& x, ImVec2 min, ImVec2 max, const Walk& w, ImDrawList* dl);
    void walk(engine::GameObject* o, Walk w, ImDrawList* dl);
    /// Draws a text in its rectangle; where it was drawn (x0, y0, x1, y1), empty when not.
    ImVec4 drawText(ImDrawList* dl, const std::string& text, ImVec2 min, ImVec2 max, float fontSize,
                    engine::TextAlign align, engine::Color c, float alpha, bool vertical = false);
    /// Draws an input field; its text and where it was drawn, when it is not being edited.
    std::pair<std::string, ImVec4> drawField(engine::UiInputField* f, ImVec2 min, ImVec2 max, float alpha,
                                             ImDrawList* dl);
    void record(std::string path, std::string parent, ImVec2 min, ImVec2 max, ImVec4 visible,
                const std::string* text, ImVec4 textRect);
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
