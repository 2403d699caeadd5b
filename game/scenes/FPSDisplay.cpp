#include "scenes/FPSDisplay.h"

#include <fmt/format.h>

#include "engine/Time.h"
#include "engine/Ui.h"

void FPSDisplay::Update() {
    // a tenth of the way to the last frame's duration each frame: the first frames read ten
    // times too fast, then the rate settles
    deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    constexpr int w = static_cast<int>(engine::kUiScreenWidth), h = static_cast<int>(engine::kUiScreenHeight);
    engine::UiLabels::Draw(
        {0, static_cast<float>(h - 80), static_cast<float>(w), static_cast<float>(h * 2 / 100)}, Text(), 30,
        engine::TextAlign::UpperLeft, engine::Color::White());
}

std::string FPSDisplay::Text() const {
    float fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
    return fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000.0f, fps);
}
