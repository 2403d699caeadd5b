/*
 * Keeps the set of characters the screen needs and bakes them into ImGui's font atlas. Load reads
 * the font and adds the game's own characters, Note adds those met at run time, and both only mark
 * the atlas stale; Rebuild does the costly work and clears the mark. The font bytes and the ranges
 * stay in members because ImGui works from pointers to them.
 */
#include "Glyphs.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/Utf8.h"

extern const char32_t kGameGlyphs[];
extern const size_t kGameGlyphCount;

namespace app {

bool GlyphAtlas::Load(const std::string& fontFile) {
    std::ifstream in(fontFile, std::ios::binary);
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (data_.empty()) {
        engine::Log::Error("font {} cannot be read: Chinese text will not show", fontFile);
        return false;
    }
    for (size_t i = 0; i < kGameGlyphCount; ++i) wanted_.insert(kGameGlyphs[i]);
    dirty_ = true;
    return true;
}

void GlyphAtlas::Note(std::string_view text) {
    for (size_t p = 0; p < text.size();) {
        auto b = static_cast<unsigned char>(text[p]);
        if (b < 0x80) {  // ASCII is always in the atlas
            ++p;
            continue;
        }
        char32_t c = engine::utf8::Next(text, p);
        // Next has to move p on, as nothing else in this branch does. Only a first meeting makes
        // the atlas stale, so a text shown again costs no rebuild.
        if (wanted_.insert(c).second && !reported_.count(c)) dirty_ = true;
    }
}

void GlyphAtlas::Rebuild() {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    ImFontGlyphRangesBuilder b;
    b.AddRanges(io.Fonts->GetGlyphRangesDefault());  // Basic Latin and Latin-1
    static const ImWchar punctuation[] = {0x2000, 0x206F, 0x3000, 0x303F, 0xFF00, 0xFFEF, 0};
    b.AddRanges(punctuation);
    // Characters above U+FFFF are left out here and so end up reported as missing below.
    for (char32_t c : wanted_)
        if (c <= 0xFFFF) b.AddChar(static_cast<ImWchar>(c));
    ranges_.clear();
    b.BuildRanges(&ranges_);

    ImFontConfig cfg;
    cfg.FontDataOwnedByAtlas = false;  // the file stays with us across rebuilds
    cfg.OversampleH = 1;               // one sample: the atlas of a few thousand glyphs stays small
    cfg.OversampleV = 1;
    cfg.PixelSnapH = true;
    cfg.FontNo = 0;
    // Without font data ImGui's built-in font stands in, so there is still something to draw with.
    font_ = data_.empty() ? io.Fonts->AddFontDefault()
                          : io.Fonts->AddFontFromMemoryTTF(data_.data(), static_cast<int>(data_.size()),
                                                           bakeSize_, &cfg, ranges_.Data);
    io.Fonts->Build();
    for (char32_t c : wanted_) {
        if (reported_.count(c)) continue;
        // The lookup must be the one without fallback: FindGlyph would return the replacement
        // glyph and hide the gap.
        bool have = c <= 0xFFFF && font_ && font_->FindGlyphNoFallback(static_cast<ImWchar>(c));
        if (!have) {
            reported_.insert(c);
            std::string ch;
            engine::utf8::Append(ch, c);
            engine::Log::Warn("missing glyph U+{:04X} \"{}\": the font has none, it shows as ?",
                              static_cast<unsigned>(c), ch);
        }
    }
    engine::Log::Info("font atlas: {} text characters at {} px, {}x{} texture, {} missing", wanted_.size(),
                      bakeSize_, io.Fonts->TexWidth, io.Fonts->TexHeight, reported_.size());
    dirty_ = false;
}

}  // namespace app
