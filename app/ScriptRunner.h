#pragma once
// The headless runner's script: one command per line, "#" starts a comment line. Frames step at
// a fixed 1/30 s. Each command prints what it did; a failed command (a refused click, an
// expectation not met, an unknown command) stops the script, naming its line.
//
// Commands live in a table so that other parts of the front end can add their own:
//
//     static app::ScriptCommand days{"days", "days N", "advance the world by N days",
//                                    [](app::ScriptContext& cx, const std::string& args) { ... }};
#include <functional>
#include <iosfwd>
#include <map>
#include <string>

namespace app {

struct ScriptContext {
    int line = 0;                 ///< line number of the command being run (from 1)
    std::ostream* out = nullptr;  ///< where commands report what they did
    /// Steps the engine n frames of 1/30 s.
    std::function<void(int)> frames;
    /// The window's own mouse and keyboard, when a script runs in the window (empty headless):
    /// a mouse click at the middle of a control, typed text followed by Enter.
    std::function<std::string(const std::string& path)> mouseClick;
    std::function<std::string(const std::string& text)> keyboardType;
    /// In the window: writes a screenshot NAME.png (with its layout file) of what is shown now.
    std::function<std::string(const std::string& name)> screenshot;
    /// Reports what a command did (prefixed with its line).
    void Say(const std::string& what) const;
};

/// What a command did: empty on success, else why it failed.
using ScriptHandler = std::function<std::string(ScriptContext&, const std::string& args)>;

struct ScriptCommandInfo {
    std::string usage, help;
    ScriptHandler run;
};

/// Adds a command to the table when constructed (a static object per command).
struct ScriptCommand {
    ScriptCommand(const std::string& name, std::string usage, std::string help, ScriptHandler run);
};

const std::map<std::string, ScriptCommandInfo>& ScriptCommands();

/// Runs a script text; returns 0 when every command succeeded, 1 at the first failure.
int RunScript(const std::string& text, ScriptContext& cx);

}  // namespace app
