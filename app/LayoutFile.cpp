/*
 * Turns the controls a UiRenderer recorded while drawing into a JSON document and saves it under a
 * name derived from the screenshot's. Every rectangle goes through one scaling helper, so all of
 * them are in the same units as the picture.
 */
#include "LayoutFile.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/Paths.h"

namespace app {

std::filesystem::path LayoutFileFor(const std::filesystem::path& screenshot) {
    std::filesystem::path f = screenshot;
    // Only the last extension goes: "a.b.png" gives "a.b.layout.json".
    f.replace_extension(".layout.json");
    return f;
}

std::optional<std::string> WriteLayoutFile(const std::filesystem::path& file, const UiRenderer& renderer,
                                           int width, int height, ImVec2 scale) {
    using nlohmann::json;
    // Two corners, not a corner and a size: with scale 2, (10, 20, 30, 40) becomes (20, 40, 60,
    // 80).
    auto rect = [&](float x0, float y0, float x1, float y1) {
        return json::array({x0 * scale.x, y0 * scale.y, x1 * scale.x, y1 * scale.y});
    };
    ImVec4 screen = renderer.ScreenRect();
    json controls = json::array();
    for (const UiRenderer::Drawn& d : renderer.Recorded()) {
        json c{{"path", d.path}, {"parent", d.parent}, {"rect", rect(d.min.x, d.min.y, d.max.x, d.max.y)}};
        // A control clipped away whole gets no "visible" entry at all; its full "rect" is still
        // written.
        if (d.visible.z > d.visible.x && d.visible.w > d.visible.y)
            c["visible"] = rect(d.visible.x, d.visible.y, d.visible.z, d.visible.w);
        if (d.hasText) {
            c["text"] = d.text;
            c["text_rect"] = rect(d.textRect.x, d.textRect.y, d.textRect.z, d.textRect.w);
            json missing = json::array();
            for (char32_t ch : d.missing)
                missing.push_back(fmt::format("U+{:04X}", static_cast<unsigned>(ch)));
            if (!missing.empty()) c["missing"] = missing;
        }
        controls.push_back(std::move(c));
    }
    json doc{{"image", {{"width", width}, {"height", height}}},
             {"screen", rect(screen.x, screen.y, screen.z, screen.w)},
             {"controls", std::move(controls)}};
    // The replace handler puts U+FFFD for broken UTF-8, where the default would throw.
    return engine::Paths::WriteFileAtomic(file,
                                          doc.dump(1, ' ', false, json::error_handler_t::replace) + "\n");
}

}  // namespace app
