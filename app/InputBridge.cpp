/*
 * Translates key names and button numbers into the engine's own types and feeds them to its input,
 * dropping what it does not know.
 */
#include "InputBridge.h"

#include "engine/Input.h"

namespace app::input {

bool Key(const std::string& name, bool down) {
    engine::Key k = engine::KeyFromName(name);
    if (k == engine::Key::None) return false;
    engine::Input::FeedKey(k, down);
    return true;
}

void Pointer(engine::Vec2 logical) { engine::Input::FeedPointer(logical); }

void Button(int button, bool down) {
    // Checked before the cast, so that no number outside 0 to 2 becomes a PointerButton.
    if (button < 0 || button > 2) return;
    engine::Input::FeedButton(static_cast<engine::PointerButton>(button), down);
}

void ReleaseAll() { engine::Input::ReleaseAll(); }

}  // namespace app::input
