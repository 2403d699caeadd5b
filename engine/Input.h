#pragma once
// Input: keys, the pointer and the walking joystick, as the game reads them during a frame.
// Front ends (the window, the headless script, tests) feed raw events through Input::Feed at any
// time; the events queue up and are latched at the start of the next frame (the Input phase), so
// every reader sees the same state for the whole frame. A key pressed and released between two
// frames still reads as gone down (and up) in the next frame.
//
// The pointer is in logical screen pixels of a 2160 x 1080 screen, origin at the bottom left,
// y up; front ends scale their window to that.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

// clang-format off
enum class Key : uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Escape, Space, Return, Tab, Backspace, Delete,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count,
};
// clang-format on

/// "H", "Alpha1", "Escape", "UpArrow"...: the enumerator's own name (scripts name keys by it).
std::string_view KeyName(Key k);
/// The key of a name (case-insensitive; a single digit "1" means Alpha1); Key::None when unknown.
Key KeyFromName(std::string_view name);

enum class PointerButton : uint8_t { Primary = 0, Secondary = 1, Middle = 2 };

/// One raw event from a front end.
struct InputEvent {
    enum class Type : uint8_t { KeyDown, KeyUp, PointerMove, ButtonDown, ButtonUp, Joystick };
    Type type = Type::KeyDown;
    Key key = Key::None;                            ///< KeyDown, KeyUp
    PointerButton button = PointerButton::Primary;  ///< ButtonDown, ButtonUp
    Vec2 value;  ///< PointerMove: logical position; Joystick: on-screen stick axes, each -1..1
};

class Input {
  public:
    static constexpr float kScreenWidth = 2160;
    static constexpr float kScreenHeight = 1080;

    // ---- fed by front ends ----
    static void Feed(const InputEvent& e);
    static void FeedKey(Key k, bool down);
    static void FeedPointer(Vec2 logicalPosition);
    static void FeedButton(PointerButton b, bool down);
    /// The on-screen joystick's axes (0, 0 when released).
    static void FeedJoystick(Vec2 axes);
    /// Lets go of every key and button at the next frame (the window lost focus).
    static void ReleaseAll();

    // ---- read by the game during a frame ----
    static bool GetKeyDown(Key k);  ///< went down this frame
    static bool GetKey(Key k);      ///< held this frame (a tap between two frames counts)
    static bool GetKeyUp(Key k);    ///< went up this frame
    static Vec2 PointerPosition();
    static bool GetButtonDown(PointerButton b);
    static bool GetButton(PointerButton b);
    static bool GetButtonUp(PointerButton b);
    /// Walking input, each axis -1..1: the on-screen joystick when it is off centre, else the
    /// arrow keys (right and up positive).
    static Vec2 JoystickAxes();
};

}  // namespace engine
