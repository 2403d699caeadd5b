/*
 * Runs a text script line by line against the game. Commands enter a shared table through
 * ScriptCommand objects built at program start, and RunScript splits each line into a name and
 * arguments and calls the handler found under that name. A handler returns an empty string for
 * success or the reason for failure, and the first failure ends the run. Handlers step the game
 * through the ScriptContext they are given and report through its Say, which marks the output with
 * the current script line.
 */
#include "ScriptRunner.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "InputBridge.h"
#include "engine/UiDriver.h"

namespace app {

namespace {

// The table is a static inside a function because commands register from constructors of global
// objects in several source files, whose order of construction is not fixed. The first caller
// creates it, whichever file that is in.
std::map<std::string, ScriptCommandInfo>& table() {
    static std::map<std::string, ScriptCommandInfo> t;
    return t;
}

// Strips blanks, tabs and the carriage return that a file with Windows line ends leaves after
// getline. A line of nothing else becomes empty, which RunScript skips.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// "PATH REST": the first word and the rest of the line.
std::pair<std::string, std::string> pathAndRest(const std::string& args) {
    // Only the first blank divides, and the rest keeps its inner spaces: "Panel/T  Hello  world"
    // gives "Panel/T" and "Hello  world". A path therefore cannot hold a space. Without a blank
    // the rest is empty, and each command decides what that means.
    size_t sp = args.find_first_of(" \t");
    if (sp == std::string::npos) return {args, {}};
    return {args.substr(0, sp), trim(args.substr(sp + 1))};
}

// Accepts a decimal number only if it uses up the whole text: "12" passes, "12x" and an empty text
// do not. A number too large for long is clamped by strtol and not reported, so callers must check
// the range.
bool parseInt(const std::string& s, long& out) {
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return !s.empty() && end && *end == '\0';
}

// The same whole-text rule as parseInt. The isfinite test also turns away "inf", "nan" and values
// too large for a float, which strtof would otherwise hand on.
bool parseFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(out);
}

// Words the second half of a failed expectation, telling a control with an empty text from one
// that has no text at all.
std::string shows(const std::string& path) {
    auto t = engine::UiDriver::ReadText(path);
    return t ? fmt::format("it shows \"{}\"", *t) : "it has no text";
}

// An action by the player takes effect within a frame: the runner steps one after it, so
// rows destroyed by a click are gone and a key is seen as gone down.
std::string act(ScriptContext& cx, const engine::UiResult& r) {
    // On failure the message becomes the command's error and no frame is stepped; on success the
    // same field is the report.
    if (!r) return r.message;
    cx.Say(r.message);
    cx.frames(1);
    return {};
}

constexpr long kMaxFrames = 30L * 60 * 60 * 24;  // a day of play: a typo must not hang the runner

// The upper limit of 2,592,000 frames also makes the cast to int sound. Zero is allowed and steps
// nothing.
ScriptCommand cmdFrames{"frames", "frames N", "step N frames of 1/30 s",
                        [](ScriptContext& cx, const std::string& a) {
                            long n;
                            if (!parseInt(a, n) || n < 0 || n > kMaxFrames)
                                return std::string("needs a frame count");
                            cx.frames(static_cast<int>(n));
                            cx.Say(fmt::format("stepped {} frames", n));
                            return std::string();
                        }};

ScriptCommand cmdSeconds{"seconds", "seconds S", "step the frames of S seconds (30 a second)",
                         [](ScriptContext& cx, const std::string& a) {
                             float s;
                             if (!parseFloat(a, s) || s < 0 || s * 30 > kMaxFrames)
                                 return std::string("needs a number of seconds");
                             // Rounds to the nearest frame: 0.5 s gives 15 frames, and 0.01 s,
                             // being 0.3 of a frame, gives none.
                             long n = std::lround(s * 30.0);
                             cx.frames(static_cast<int>(n));
                             cx.Say(fmt::format("stepped {} s ({} frames)", a, n));
                             return std::string();
                         }};

ScriptCommand cmdScreenshot{
    "screenshot", "screenshot NAME",
    "in the window: write what it shows now to NAME.png (and its layout) beside the run's --screenshot; "
    "headless there is nothing to take",
    [](ScriptContext& cx, const std::string& a) {
        // Slashes, dots and spaces are refused, so the name can neither lead into another folder
        // nor bring its own extension.
        if (a.empty() || a.find_first_of("/\\. ") != std::string::npos)
            return std::string("needs a plain name (no folder, no extension)");
        if (!cx.screenshot) {
            cx.frames(1);  // the frame the window would draw: a script steps alike in both
            cx.Say("no window: no screenshot " + a);
            return std::string();
        }
        if (std::string why = cx.screenshot(a); !why.empty()) return why;
        cx.Say("screenshot " + a);
        return std::string();
    }};

// The key is down for exactly one frame and up for the next, so the game sees both changes. An
// unknown name is refused at the press, before any frame is stepped.
ScriptCommand cmdKey{"key", "key NAME", "press and release a key (engine key names: H, Escape, Alpha1...)",
                     [](ScriptContext& cx, const std::string& a) {
                         if (!input::Key(a, true)) return fmt::format("unknown key \"{}\"", a);
                         cx.frames(1);
                         input::Key(a, false);
                         cx.frames(1);
                         cx.Say(fmt::format("pressed {}", a));
                         return std::string();
                     }};

ScriptCommand cmdClick{
    "click", "click PATH", "click a button (or tap a toggle) the player can use",
    [](ScriptContext& cx, const std::string& a) { return act(cx, engine::UiDriver::Click(a)); }};

// The wanted state is checked here, before the interface is touched, so a misspelled "on" changes
// nothing.
ScriptCommand cmdToggle{"toggle", "toggle PATH on|off", "tap a toggle until it is on or off",
                        [](ScriptContext& cx, const std::string& a) {
                            auto [path, v] = pathAndRest(a);
                            if (v != "on" && v != "off") return std::string("needs on or off");
                            return act(cx, engine::UiDriver::SetToggle(path, v == "on"));
                        }};

// Everything after the path is the text, inner spaces included. With no text given, an empty
// string is passed on.
ScriptCommand cmdType{"type", "type PATH TEXT", "type TEXT into an input field (its text becomes TEXT)",
                      [](ScriptContext& cx, const std::string& a) {
                          auto [path, text] = pathAndRest(a);
                          return act(cx, engine::UiDriver::Type(path, text));
                      }};

ScriptCommand cmdSlider{"slider", "slider PATH V", "drag a slider to the value V",
                        [](ScriptContext& cx, const std::string& a) {
                            auto [path, v] = pathAndRest(a);
                            float f;
                            if (!parseFloat(v, f)) return std::string("needs a number");
                            return act(cx, engine::UiDriver::SetSlider(path, f));
                        }};

ScriptCommand cmdScroll{"scroll", "scroll PATH V", "scroll a scroll view to V (1 top, 0 bottom)",
                        [](ScriptContext& cx, const std::string& a) {
                            auto [path, v] = pathAndRest(a);
                            float f;
                            if (!parseFloat(v, f)) return std::string("needs a number");
                            return act(cx, engine::UiDriver::Scroll(path, f));
                        }};

ScriptCommand cmdExpect{"expect", "expect PATH TEXT", "the control shows exactly TEXT",
                        [](ScriptContext& cx, const std::string& a) {
                            auto [path, want] = pathAndRest(a);
                            // The path is looked up first so that a wrong path is reported as not
                            // found and not as a wrong text.
                            if (!engine::UiDriver::Find(path)) return fmt::format("{}: not found", path);
                            auto got = engine::UiDriver::ReadText(path);
                            // The comparison is exact, but the script line was trimmed, so blanks
                            // at the start or end of a control's text cannot be matched here;
                            // expect-contains can be used for those.
                            if (!got || *got != want)
                                return fmt::format("{} should show \"{}\", {}", path, want, shows(path));
                            cx.Say(fmt::format("{} shows \"{}\"", path, want));
                            return std::string();
                        }};

ScriptCommand cmdExpectContains{
    "expect-contains", "expect-contains PATH TEXT", "the control's text contains TEXT",
    [](ScriptContext& cx, const std::string& a) {
        auto [path, want] = pathAndRest(a);
        if (!engine::UiDriver::Find(path)) return fmt::format("{}: not found", path);
        auto got = engine::UiDriver::ReadText(path);
        // An empty TEXT is found in any string, so without it the command only checks that the
        // control has a text.
        if (!got || got->find(want) == std::string::npos)
            return fmt::format("{} should contain \"{}\", {}", path, want, shows(path));
        cx.Say(fmt::format("{} contains \"{}\"", path, want));
        return std::string();
    }};

ScriptCommand cmdExpectShown{"expect-shown", "expect-shown PATH", "the object and all its parents are shown",
                             [](ScriptContext& cx, const std::string& a) {
                                 if (!engine::UiDriver::Find(a)) return fmt::format("{}: not found", a);
                                 if (!engine::UiDriver::IsShown(a))
                                     return fmt::format("{} should be shown, it is hidden", a);
                                 cx.Say(fmt::format("{} is shown", a));
                                 return std::string();
                             }};

// There is no search for the path first, unlike in expect-shown: a row that a click destroyed
// counts as hidden, and so does a path that never existed.
ScriptCommand cmdExpectHidden{"expect-hidden", "expect-hidden PATH", "the object is hidden (or gone)",
                              [](ScriptContext& cx, const std::string& a) {
                                  if (engine::UiDriver::IsShown(a))
                                      return fmt::format("{} should be hidden, it is shown", a);
                                  cx.Say(fmt::format("{} is hidden", a));
                                  return std::string();
                              }};

// The window sets the mouseClick function; without it the command fails, whereas screenshot passes
// headless. The function's own error text is handed on unchanged.
ScriptCommand cmdMouseClick{"mouse-click", "mouse-click PATH",
                            "window only: click the mouse at the middle of the control",
                            [](ScriptContext& cx, const std::string& a) {
                                if (!cx.mouseClick) return std::string("mouse-click needs the window");
                                std::string why = cx.mouseClick(a);
                                if (why.empty()) cx.Say(fmt::format("mouse clicked {}", a));
                                return why;
                            }};

ScriptCommand cmdKeyboardType{"keyboard-type", "keyboard-type TEXT",
                              "window only: type TEXT on the keyboard, then Enter",
                              [](ScriptContext& cx, const std::string& a) {
                                  if (!cx.keyboardType) return std::string("keyboard-type needs the window");
                                  std::string why = cx.keyboardType(a);
                                  if (why.empty()) cx.Say(fmt::format("typed \"{}\" and Enter", a));
                                  return why;
                              }};

// Only the heading goes through Say and bears the line number; the tree follows as plain text.
ScriptCommand cmdDump{"dump", "dump", "print the whole UI tree", [](ScriptContext& cx, const std::string&) {
                          cx.Say("UI tree:");
                          *cx.out << engine::UiDriver::Dump();
                          return std::string();
                      }};

}  // namespace

// Adds the command to the table while the object is built, so defining a global ScriptCommand is
// all it takes to offer a new command. A name used twice ends the program at once, before any
// script can run.
ScriptCommand::ScriptCommand(const std::string& name, std::string usage, std::string help,
                             ScriptHandler run) {
    // Two commands of one name would leave a script running whichever registered last.
    if (table().count(name)) {
        std::fprintf(stderr, "vanto: the script command \"%s\" is defined twice\n", name.c_str());
        std::abort();
    }
    table()[name] = ScriptCommandInfo{std::move(usage), std::move(help), std::move(run)};
}

// Hands out the table itself and not a copy. As a map it lists the commands sorted by name.
const std::map<std::string, ScriptCommandInfo>& ScriptCommands() { return table(); }

void ScriptContext::Say(const std::string& what) const { *out << "line " << line << ": " << what << "\n"; }

// Returns 0 when all lines succeeded and 1 at the first failure, leaving the rest unrun; what
// earlier lines did to the game stays done.
int RunScript(const std::string& text, ScriptContext& cx) {
    std::istringstream in(text);
    std::string raw;
    cx.line = 0;
    while (std::getline(in, raw)) {
        // Empty lines and comments are counted too, so the number matches what an editor shows.
        // The closing message gives this same count, not the number of commands run.
        ++cx.line;
        std::string line = trim(raw);
        // A # marks a comment only at the start of a trimmed line; further on it belongs to the
        // arguments, as in "click-person #12".
        if (line.empty() || line[0] == '#') continue;
        auto [name, args] = pathAndRest(line);
        auto it = table().find(name);
        std::string error;
        if (it == table().end()) {
            error = fmt::format("unknown command \"{}\"; commands:", name);
            for (auto& [n, info] : table()) error += "\n  " + info.usage + "  -- " + info.help;
        } else {
            error = it->second.run(cx, args);
        }
        // Normal output is flushed before the error is written, so the reports of earlier lines
        // come out ahead of the failure even where both streams go to one place.
        if (!error.empty()) {
            *cx.out << std::flush;
            std::cerr << "script failed at line " << cx.line << ": " << line << "\n  " << error << "\n";
            return 1;
        }
    }
    *cx.out << "script done: " << cx.line << " lines\n";
    return 0;
}

}  // namespace app
