#include "scenes/FPSDisplay.h"

#include <fmt/format.h>

#include "engine/Time.h"
#include "engine/Ui.h"

void FPSDisplay::Update() {
    // a tenth of the way to the last frame's duration each frame: the first frames read ten
    // times too fast, then the rate settles
    deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    // 80 above the foot of the screen at its left, in a box as tall as a line of its 30 px text
    // (the window lays the text out in the box)
    constexpr float h = engine::kUiScreenHeight, kSize = 30, kLine = 44;
    engine::UiLabels::Draw({0, h - 80, 600, kLine}, Text(), static_cast<int>(kSize),
                           engine::TextAlign::UpperLeft, engine::Color::White());
}

std::string FPSDisplay::Text() const {
    float fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
    return fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000.0f, fps);
}
