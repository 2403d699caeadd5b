#pragma once
// Drives the UI model without a window: find controls by name or path, press and change them as
// the player would (refused, with the reason, when the player could not), read what they show,
// and dump the whole UI as text. Tests and the headless runner use it.
//
// A path is names joined by "/". It is looked up from the roots of every loaded scene first;
// when no root starts it, from every object of that name (depth first, scenes in load order),
// so "Panel/Ok" finds the Ok under the first Panel that has one. Hidden objects are found too.
#include <optional>
#include <string>
#include <string_view>

#include "engine/GameObject.h"

namespace engine {

/// What an action did: ok, or why it was refused (for a log line or a failed script step).
struct UiResult {
    bool ok = true;
    std::string message;
    explicit operator bool() const { return ok; }
    static UiResult Ok(std::string m = {}) { return {true, std::move(m)}; }
    static UiResult Fail(std::string m) { return {false, std::move(m)}; }
};

class UiDriver {
  public:
    static GameObject* Find(std::string_view path);

    /// Clicks a button (or taps a toggle) at the path.
    static UiResult Click(std::string_view path);
    /// Taps a toggle until it shows the wanted state (one tap, or none when it already does).
    static UiResult SetToggle(std::string_view path, bool on);
    /// Types into an input field: its text becomes `text` (limit applied), then editing ends.
    static UiResult Type(std::string_view path, const std::string& text);
    /// Drags a slider to a value.
    static UiResult SetSlider(std::string_view path, float value);
    /// Scrolls a scroll view to a vertical normalized position (1 top, 0 bottom).
    static UiResult Scroll(std::string_view path, float vertical);

    /// What the control shows: a text's text, an input field's text, a toggle's "on"/"off",
    /// a slider's value, else the text of the first text control below it (a button's label).
    static std::optional<std::string> ReadText(std::string_view path);
    /// Shown: the object and all its parents active.
    static bool IsShown(std::string_view path);

    /// One line per object of every UI tree (canvases, in draw order): indent, name, kind,
    /// shown or hidden, text, value; then the immediate labels of the current frame.
    static std::string Dump();
    /// The dump line of one object, without indent.
    static std::string Describe(const GameObject* obj);
};

}  // namespace engine
