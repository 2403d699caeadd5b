#pragma once
// Scenes the front end itself provides: the first scene's HUD shell (until the game's own first
// scene is registered) and test fixtures loaded beside it with --fixture.
#include <string>
#include <vector>

namespace app {

/// Registers the first scene "Main" (when the game has not) and the fixture scenes.
void RegisterScenes();
/// Scene name of a fixture ("ui-demo" -> "UiDemo"); empty when there is no such fixture.
std::string FixtureScene(const std::string& fixture);
std::vector<std::string> FixtureNames();

}  // namespace app
