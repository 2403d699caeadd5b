/*
 * Queues raw input events from front ends and turns them once per frame into the state the game
 * reads. The Feed functions only append to a queue; Latch, registered with the Runtime for the
 * Input phase, empties it and rebuilds the per-frame press and release bits beside the lasting
 * held bits. The getters just read those bits, so their answers change only when Latch runs.
 * Feeding and latching share the queue without a lock, so both belong on one thread.
 */
#include "engine/Input.h"

#include <algorithm>
#include <bitset>
#include <cctype>
#include <vector>

#include "engine/Runtime.h"

namespace engine {

namespace {

// Count follows the last key, so the bitsets and the name table take their size from the enum. The
// table must keep the enum's order, since a key's value is its index there.
constexpr size_t kKeys = static_cast<size_t>(Key::Count);
constexpr size_t kButtons = 3;

// clang-format off
constexpr std::array<std::string_view, kKeys> kKeyNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Escape", "Space", "Return", "Tab", "Backspace", "Delete",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// clang-format on

struct InputState {
    // The system captures this, so the state must stay at one address for as long as the Runtime
    // can run the Input phase.
    InputState() {
        Runtime::Get().AddSystem(Phase::Input, [this] { Latch(); });
    }

    std::vector<InputEvent> queue;
    bool releaseAll = false;
    // What the frame reads.
    std::bitset<kKeys> held, down, up;
    // Held bits carry over from frame to frame, while the down and up bits last for one latch.
    std::bitset<kButtons> bHeld, bDown, bUp;
    Vec2 pointer{Input::kScreenWidth / 2, Input::kScreenHeight / 2};
    Vec2 stick;

    void Latch() {
        down.reset();
        up.reset();
        bDown.reset();
        bUp.reset();
        // Runs before the queued events, so a key pressed again after ReleaseAll finds its held
        // bit clear and counts as a new press. The pointer stays where it was.
        if (releaseAll) {
            up |= held;
            bUp |= bHeld;
            held.reset();
            bHeld.reset();
            stick = {};
            releaseAll = false;
        }
        // Events fed from inside this latch (none expected) wait for the next frame.
        std::vector<InputEvent> events;
        events.swap(queue);
        for (const InputEvent& e : events) {
            switch (e.type) {
                case InputEvent::Type::KeyDown:
                case InputEvent::Type::KeyUp: {
                    auto i = static_cast<size_t>(e.key);
                    if (e.key == Key::None || i >= kKeys) break;
                    bool isDown = e.type == InputEvent::Type::KeyDown;
                    if (isDown && !held[i]) down[i] = true;  // a held key's repeats are not new presses
                    if (!isDown && held[i]) up[i] = true;
                    // Updated after the edge tests, which need the state before this event. With H
                    // up, a queued press and release set down, then up, and leave held false.
                    held[i] = isDown;
                    break;
                }
                case InputEvent::Type::ButtonDown:
                case InputEvent::Type::ButtonUp: {
                    auto i = static_cast<size_t>(e.button);
                    if (i >= kButtons) break;
                    bool isDown = e.type == InputEvent::Type::ButtonDown;
                    if (isDown && !bHeld[i]) bDown[i] = true;
                    if (!isDown && bHeld[i]) bUp[i] = true;
                    bHeld[i] = isDown;
                    break;
                }
                case InputEvent::Type::PointerMove:
                    pointer = {std::clamp(e.value.x, 0.0f, Input::kScreenWidth),
                               std::clamp(e.value.y, 0.0f, Input::kScreenHeight)};
                    break;
                case InputEvent::Type::Joystick:
                    stick = {std::clamp(e.value.x, -1.0f, 1.0f), std::clamp(e.value.y, -1.0f, 1.0f)};
                    break;
            }
        }
    }
};

InputState& state() { return Runtime::Get().Service<InputState>(); }

// A value past the table reads as not pressed instead of indexing outside the bitset.
bool bit(const std::bitset<kKeys>& b, Key k) {
    auto i = static_cast<size_t>(k);
    return i < kKeys && b[i];
}
bool bit(const std::bitset<kButtons>& b, PointerButton p) {
    auto i = static_cast<size_t>(p);
    return i < kButtons && b[i];
}

}  // namespace

std::string_view KeyName(Key k) {
    auto i = static_cast<size_t>(k);
    return i < kKeys ? kKeyNames[i] : "None";
}

Key KeyFromName(std::string_view name) {
    // Relies on the digit enumerators being consecutive: "7" gives Alpha0 + 7, which is Alpha7.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (name[0] - '0'));
    auto same = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   // The cast matters because tolower is undefined for negative char values other
                   // than EOF.
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (size_t i = 1; i < kKeys; ++i)
        if (same(kKeyNames[i], name)) return static_cast<Key>(i);
    return Key::None;
}

void Input::Feed(const InputEvent& e) { state().queue.push_back(e); }
void Input::FeedKey(Key k, bool down) {
    Feed({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, k, PointerButton::Primary, {}});
}
void Input::FeedPointer(Vec2 p) {
    Feed({InputEvent::Type::PointerMove, Key::None, PointerButton::Primary, p});
}
void Input::FeedButton(PointerButton b, bool down) {
    Feed({down ? InputEvent::Type::ButtonDown : InputEvent::Type::ButtonUp, Key::None, b, {}});
}
void Input::FeedJoystick(Vec2 axes) {
    Feed({InputEvent::Type::Joystick, Key::None, PointerButton::Primary, axes});
}
// Events already queued are dropped, pointer moves included; those fed afterwards are still
// applied in the same latch.
void Input::ReleaseAll() {
    auto& s = state();
    s.queue.clear();
    s.releaseAll = true;
}

bool Input::GetKeyDown(Key k) { return bit(state().down, k); }
// The second half catches a tap that began and ended between two latches: held is already false,
// but both edges are set. A plain release sets only up and reads as not held.
bool Input::GetKey(Key k) { return bit(state().held, k) || (bit(state().up, k) && bit(state().down, k)); }
bool Input::GetKeyUp(Key k) { return bit(state().up, k); }
Vec2 Input::PointerPosition() { return state().pointer; }
bool Input::GetButtonDown(PointerButton b) { return bit(state().bDown, b); }
bool Input::GetButton(PointerButton b) {
    return bit(state().bHeld, b) || (bit(state().bUp, b) && bit(state().bDown, b));
}
bool Input::GetButtonUp(PointerButton b) { return bit(state().bUp, b); }

// Opposite arrows cancel to 0. Right and up together give (1, 1), whose length is about 1.41, as
// the result is not normalised.
Vec2 Input::JoystickAxes() {
    auto& s = state();
    if (s.stick.x != 0 || s.stick.y != 0) return s.stick;
    auto axis = [&](Key neg, Key pos) {
        return (bit(s.held, pos) ? 1.0f : 0.0f) - (bit(s.held, neg) ? 1.0f : 0.0f);
    };
    return {axis(Key::LeftArrow, Key::RightArrow), axis(Key::DownArrow, Key::UpArrow)};
}

}  // namespace engine
