#include "InputBridge.h"

#if __has_include("engine/Input.h")
#include "engine/Input.h"
#define VANTO_HAVE_INPUT 1
#endif

namespace app::input {

#ifdef VANTO_HAVE_INPUT
bool Available() { return true; }
bool Key(const std::string& name, bool down) {
    engine::Key k = engine::KeyFromName(name);
    if (k == engine::Key::None) return false;
    engine::Input::FeedKey(k, down);
    return true;
}
void Pointer(engine::Vec2 logical) { engine::Input::FeedPointer(logical); }
void Button(int button, bool down) {
    engine::Input::FeedButton(static_cast<engine::PointerButton>(button), down);
}
void ReleaseAll() { engine::Input::ReleaseAll(); }
#else
bool Available() { return false; }
bool Key(const std::string&, bool) { return false; }
void Pointer(engine::Vec2) {}
void Button(int, bool) {}
void ReleaseAll() {}
#endif

}  // namespace app::input
