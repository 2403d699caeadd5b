#pragma once
// The window's font atlas: the CJK font baked with only the glyphs the game can show — the
// basic Latin and punctuation ranges, every character of the game's own texts (gathered at
// build time) and any further character met in a text at run time, which rebuilds the atlas.
// A character the font lacks would show as "?": it is reported once in the log.
#include <imgui.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class GlyphAtlas {
  public:
    /// Reads the font file; false (logged) when it cannot be read.
    bool Load(const std::string& fontFile);
    /// Size in pixels the glyphs are baked at.
    void SetBakeSize(float px) {
        if (px != bakeSize_) dirty_ = true;
        bakeSize_ = px;
    }
    float BakeSize() const { return bakeSize_; }
    /// Adds the characters of a text the screen is about to show.
    void Note(std::string_view text);
    bool NeedsRebuild() const { return dirty_; }
    /// Rebuilds ImGui's font atlas (the caller then uploads the texture again).
    void Rebuild();
    ImFont* Font() const { return font_; }
    size_t GlyphCount() const { return wanted_.size(); }
    /// Characters met that the font has no glyph for (each reported once).
    size_t MissingCount() const { return reported_.size(); }

  private:
    std::vector<unsigned char> data_;
    std::set<char32_t> wanted_;    ///< characters of texts: the game's and those met
    std::set<char32_t> reported_;  ///< missing from the font, already logged
    ImVector<ImWchar> ranges_;
    ImFont* font_ = nullptr;
    float bakeSize_ = 24;
    bool dirty_ = true;
};

}  // namespace app
