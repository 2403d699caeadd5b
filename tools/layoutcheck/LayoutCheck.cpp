/*
 * Turns a layout's JSON text and a picture's encoded bytes into plain structs, then holds one
 * against the other. ParseLayout and DecodeImage report failure through nullopt and the caller's
 * `error` string, which they leave untouched on success. Check needs both results: it first
 * demands equal sizes, then walks the controls once for the rules that concern a single control,
 * gathering siblings and missing glyphs for the passes after it. InkPixels answers from the pixels
 * whether a text was really drawn. Nothing is kept between calls.
 */
#include "layoutcheck/LayoutCheck.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace layoutcheck {

namespace {

// Text is placed on whole pixels and rectangles are scaled from the logical screen, so edges
// may be off by a pixel without anything being wrong.
constexpr float kSlack = 1.0f;
// Summed over red, green and blue: anti-aliased glyph edges differ by less, glyph cores by more.
constexpr int kInkDifference = 48;

using nlohmann::json;

// Throws on a wrong shape, and the JSON library throws on an element that is not a number;
// ParseLayout catches both and turns them into its error text.
Rect rectOf(const json& j) {
    if (!j.is_array() || j.size() != 4) throw std::runtime_error("a rectangle is [x0, y0, x1, y1]");
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

// The Empty test matters for rectangles turned inside out on both axes: (10,10)-(5,5) has width -5
// and height -5, whose product would pass for an area of 25.
float area(const Rect& r) { return r.Empty() ? 0 : r.Width() * r.Height(); }

// An empty string counts as blank too, so a control without text is never asked for ink.
bool blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
}

}  // namespace

// Rectangles that do not meet give an inverted result, not a zero one: x ranges 0-10 and 20-30
// yield x0=20, x1=10. Empty() recognises it, and further intersections keep it empty.
Rect Rect::Intersect(const Rect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

bool Rect::Within(const Rect& outer, float slack) const {
    return x0 >= outer.x0 - slack && y0 >= outer.y0 - slack && x1 <= outer.x1 + slack &&
           y1 <= outer.y1 + slack;
}

std::string Rect::ToString() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.0f,%.0f)-(%.0f,%.0f)", x0, y0, x1, y1);
    return buf;
}

std::optional<Layout> ParseLayout(const std::string& text, std::string& error) {
    try {
        json j = json::parse(text);
        Layout l;
        l.width = j.at("image").at("width").get<int>();
        l.height = j.at("image").at("height").get<int>();
        l.screen = rectOf(j.at("screen"));
        for (const json& c : j.at("controls")) {
            Control k;
            k.path = c.at("path").get<std::string>();
            k.parent = c.value("parent", "");
            k.rect = rectOf(c.at("rect"));
            // Absent or null leaves the default rectangle of zeros, which is Empty, so Check takes
            // the control as not seen.
            if (c.contains("visible") && !c["visible"].is_null()) k.visible = rectOf(c["visible"]);
            k.text = c.value("text", "");
            if (c.contains("text_rect") && !c["text_rect"].is_null()) k.textRect = rectOf(c["text_rect"]);
            if (c.contains("missing")) k.missing = c["missing"].get<std::vector<std::string>>();
            l.controls.push_back(std::move(k));
        }
        return l;
    } catch (const std::exception& e) {
        error = std::string("not a layout file: ") + e.what();
        return std::nullopt;
    }
}

std::optional<Image> DecodeImage(const std::string& bytes, std::string& error) {
    int w = 0, h = 0, n = 0;
    // The last argument asks for three channels whatever the picture holds, so the buffer has 3
    // bytes a pixel even when `n` says otherwise.
    unsigned char* px = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &w, &h, &n, 3);
    if (!px) {
        error = std::string("not a picture: ") + stbi_failure_reason();
        return std::nullopt;
    }
    Image img;
    img.width = w;
    img.height = h;
    // The cast comes first so that the whole product is computed in size_t. The pixels are copied
    // before stb's buffer is freed.
    img.rgb.assign(px, px + static_cast<size_t>(w) * h * 3);
    stbi_image_free(px);
    return img;
}

int InkPixels(const Image& image, const Rect& r) {
    // Edges are rounded outward, so partly covered pixels count: x from 10.4 to 12.2 reads columns
    // 10, 11 and 12. Clipping to the picture keeps the indexing below in bounds.
    int x0 = std::max(0, static_cast<int>(std::floor(r.x0))),
        y0 = std::max(0, static_cast<int>(std::floor(r.y0)));
    int x1 = std::min(image.width, static_cast<int>(std::ceil(r.x1)));
    int y1 = std::min(image.height, static_cast<int>(std::ceil(r.y1)));
    if (x1 <= x0 || y1 <= y0) return 0;
    auto at = [&](int x, int y) { return &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3]; };
    // The background is what most of the rectangle shows: glyphs cover the lesser part of it.
    std::unordered_map<uint32_t, int> counts;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = at(x, y);
            ++counts[(uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2]];
        }
    // The early return above guarantees at least one counted pixel, so there is a largest entry to
    // dereference. The key unpacks again as 0xRRGGBB below.
    uint32_t bg = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                      return a.second < b.second;
                  })->first;
    int ink = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = at(x, y);
            int d = std::abs(p[0] - static_cast<int>(bg >> 16)) +
                    std::abs(p[1] - static_cast<int>((bg >> 8) & 0xFF)) +
                    std::abs(p[2] - static_cast<int>(bg & 0xFF));
            // On a white background a pixel of 239,239,239 sums to exactly 48 and is not ink;
            // 238,238,238 sums to 51 and is.
            if (d > kInkDifference) ++ink;
        }
    return ink;
}

std::vector<std::string> Check(const Layout& layout, const Image& image, const Expectations& expect) {
    std::vector<std::string> out;
    // The rectangles are in picture pixels, so with another size every later finding would be
    // meaningless; this one is returned alone.
    if (image.width != layout.width || image.height != layout.height) {
        out.push_back("the picture is " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                      ", the layout was written for " + std::to_string(layout.width) + "x" +
                      std::to_string(layout.height));
        return out;
    }
    std::map<std::string, std::vector<const Control*>> siblings;
    std::vector<std::string> missingSeen;
    for (const Control& c : layout.controls) {
        bool seen = !c.visible.Empty();
        if (seen && !c.visible.Within(layout.screen, kSlack))
            out.push_back(c.path + ": outside the screen " + layout.screen.ToString() + " at " +
                          c.visible.ToString());
        // Siblings are compared by their full rectangles, clipped or not. Controls without a
        // parent or without area take no part. The pointers stay valid because the layout is not
        // changed here.
        if (!c.parent.empty() && area(c.rect) > 0) siblings[c.parent].push_back(&c);
        for (const std::string& m : c.missing) {
            // Recorded even when expected, since the pass over expect.missing needs to know which
            // characters were reported.
            missingSeen.push_back(m);
            if (std::find(expect.missing.begin(), expect.missing.end(), m) == expect.missing.end())
                out.push_back(c.path + ": no glyph for " + m + " in \"" + c.text + "\"");
        }
        if (!c.textRect || blank(c.text)) continue;
        const Rect& t = *c.textRect;
        if (!t.Within(c.rect, kSlack))
            out.push_back(c.path + ": the text \"" + c.text + "\" runs outside its control: text " +
                          t.ToString() + ", control " + c.rect.ToString());
        // A text mostly clipped away by a scroll view is not expected to show.
        Rect shown = t.Intersect(c.visible).Intersect(layout.screen);
        // Exactly half still counts as shown: of a 100x20 text, 100x10 is checked for ink and
        // 100x9 is skipped.
        if (area(shown) * 2 < area(t)) continue;
        int ink = InkPixels(image, shown);
        // One pixel in 200 must be ink, but at least 3: a shown part of 100x20 needs 10, while
        // 20x10 would need 1 and is raised to 3.
        int needed = std::max(3, static_cast<int>(area(shown) / 200));
        if (ink < needed)
            out.push_back(c.path + ": the text \"" + c.text + "\" is not drawn: " + std::to_string(ink) +
                          " pixels differ from the background at " + shown.ToString());
    }
    for (auto& [parent, list] : siblings)
        for (size_t i = 0; i < list.size(); ++i)
            for (size_t j = i + 1; j < list.size(); ++j) {
                Rect both = list[i]->rect.Intersect(list[j]->rect);
                // Both directions must exceed the slack, so neighbours that touch or share a
                // single pixel column pass, and the negative sizes of separate rectangles fail the
                // test.
                if (both.Width() > kSlack && both.Height() > kSlack)
                    out.push_back(list[i]->path + " and " + list[j]->path + " overlap at " + both.ToString());
            }
    for (const std::string& m : expect.missing)
        if (std::find(missingSeen.begin(), missingSeen.end(), m) == missingSeen.end())
            out.push_back(m + " should be reported without a glyph, no shown text reports it");
    for (const std::string& want : expect.texts) {
        bool shown = false;
        for (const Control& c : layout.controls) {
            if (c.text != want || !c.textRect) continue;
            Rect s = c.textRect->Intersect(c.visible).Intersect(layout.screen);
            // The second condition refuses a text rectangle without area, for which 0 >= 0 would
            // otherwise hold.
            if (area(s) * 2 >= area(*c.textRect) && area(s) > 0) shown = true;
        }
        // Whether it left ink is checked above with every shown text.
        if (!shown) out.push_back("no control shows \"" + want + "\" on the screen");
    }
    return out;
}

}  // namespace layoutcheck
