#pragma once
// The layout file written beside a screenshot: the picture's size, where the logical screen
// lies in it, and every control the frame drew with its parent, its rectangle, the part no
// scroll view clips away, its text, where the text went and the characters without a glyph.
// tools/layoutcheck checks the screen's rules against it and the picture.
#include <filesystem>
#include <optional>
#include <string>

#include "UiRenderer.h"

namespace app {

/// "shots/window.png" -> "shots/window.layout.json"
std::filesystem::path LayoutFileFor(const std::filesystem::path& screenshot);
/// Writes the controls the renderer recorded, in the picture's pixels (window coordinates times
/// `scale`); the reason when it cannot be written.
std::optional<std::string> WriteLayoutFile(const std::filesystem::path& file, const UiRenderer& renderer,
                                           int width, int height, ImVec2 scale);

}  // namespace app
