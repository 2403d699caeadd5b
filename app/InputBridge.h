#pragma once
// The front ends' one way into the engine's input: keys by name, the pointer in logical screen
// pixels (origin bottom left, y up) and its buttons.
#include <string>

#include "engine/Math.h"

namespace app::input {

/// Feeds a key by its engine name ("H", "Escape", "Alpha1"...); false for an unknown name.
bool Key(const std::string& name, bool down);
void Pointer(engine::Vec2 logical);
/// Primary button (0), secondary (1), middle (2).
void Button(int button, bool down);
/// Lets go of everything (the window lost focus).
void ReleaseAll();

}  // namespace app::input
