#pragma once
// The ferries and where they cross, read from assets/scenes/UIDukou.json: one entry per ferry in
// the order of the ferry panel's rows (the ZEDukou values), each with its member name and the
// place scene it lands in. Every ferry crosses to every other one.
//
//     {"format": 1, "ferries": [{"ferry": "Xijing", "scene": "CJXijindukou"}, ...]}
//
// The reader checks the shape only (fields, types, nothing twice); tests/support/SceneValidator
// checks the ferries against the panel and the scenes.
#include <filesystem>
#include <string>
#include <vector>

namespace ferry {

inline constexpr const char* kFile = "UIDukou";  ///< assets/scenes/UIDukou.json

struct Ferry {
    std::string name;   ///< the ZEDukou member name ("Xijing")
    std::string scene;  ///< the ferry's place scene ("CJXijindukou")
};

struct FerryRead {
    std::vector<Ferry> ferries;         ///< empty when the file is unsound
    std::vector<std::string> problems;  ///< "<file>: <object>: <field>: <what is wrong>"
    bool ok() const { return problems.empty(); }
};

/// Reads a ferry file.
FerryRead Read(const std::filesystem::path& file);
/// Reads ferry text; `fileName` names it in messages.
FerryRead Parse(const std::string& text, const std::string& fileName);

/// The ferries of the assets folder, read once (again for another assets folder). A file that
/// does not read leaves no ferry, with its problems in the log: no boarding point then opens a
/// panel, and nothing is charged.
const std::vector<Ferry>& All();
/// Drops what was read (tests that change the assets folder's file).
void Reset();

}  // namespace ferry
