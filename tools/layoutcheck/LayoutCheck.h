#pragma once
// The rules every screenshot of the window must keep, checked from the layout file the window
// writes beside the picture (each drawn control's rectangle, its parent, its text and where the
// text was drawn) and from the picture's own pixels:
//   - a control's text stays inside the control;
//   - no control (the part a scroll view does not clip away) lies outside the logical screen;
//   - no two controls with the same parent overlap;
//   - every character of a shown text has a glyph;
//   - a shown text left ink in the picture (its pixels are not all the background's), and each
//     text the test expects is on the screen and drawn.
// Coordinates are pixels of the picture, y down.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace layoutcheck {

struct Rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    Rect Intersect(const Rect& o) const;
    /// True when this rectangle lies inside `outer`, allowing `slack` pixels of rounding.
    bool Within(const Rect& outer, float slack) const;
    std::string ToString() const;
};

struct Control {
    std::string path;                  ///< "Canvas/Panel/Button"
    std::string parent;                ///< the parent's path; controls with the same parent are siblings
    Rect rect;                         ///< the control's rectangle
    Rect visible;                      ///< the part of it no scroll view clips away (empty: not seen at all)
    std::string text;                  ///< what it shows, if it shows a text
    std::optional<Rect> textRect;      ///< where that text was drawn
    std::vector<std::string> missing;  ///< characters of the text without a glyph ("U+0378")
};

struct Layout {
    int width = 0, height = 0;  ///< the picture's size
    Rect screen;                ///< the logical screen inside the picture (the rest is letterbox)
    std::vector<Control> controls;
};

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  ///< rows top down, 3 bytes a pixel
};

/// What a test expects of one screen beyond the rules.
struct Expectations {
    std::vector<std::string> texts;    ///< each shown exactly by some control, and drawn
    std::vector<std::string> missing;  ///< characters that must be reported without a glyph
};

/// Reads a layout file; nullopt with the reason when it is not one.
std::optional<Layout> ParseLayout(const std::string& json, std::string& error);
/// Decodes a PNG (or any picture stb_image reads) to RGB; nullopt with the reason.
std::optional<Image> DecodeImage(const std::string& bytes, std::string& error);
/// Pixels in `r` (clipped to the picture) that differ clearly from the most common colour there.
int InkPixels(const Image& image, const Rect& r);
/// Every broken rule, one line each; empty when the screen is sound.
std::vector<std::string> Check(const Layout& layout, const Image& image, const Expectations& expect);

}  // namespace layoutcheck
