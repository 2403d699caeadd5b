#pragma once
// The title and the new game in the headless runner and the window's fixtures: waiting for the
// title scene, creating a role through the new-role panel as the player would, and the fixtures
// that open the title, the new-role panel and the talent window.
#include <string>
#include <vector>

#include "ScriptRunner.h"

class Denglu;

namespace app {

/// What the player chooses on the new-role panel.
struct RoleChoices {
    std::string name = "少侠";
    std::string sectName = "逍遥门";
    bool isMan = true;
    int weapon = 1;            ///< ZEJNType: 0 fist, 1 sword, 2 blade, 3 odd weapon
    int menpai = 7;            ///< ZEMenpai 0..15, or 17 for no sect
    int nandu = 1;             ///< difficulty toggle 0..4
    std::vector<int> talents;  ///< talent ids; empty: the first Green talents that fit the points
    bool opening = true;       ///< start the opening event once the world is made
};

/// The title's controller once the title scene is live (loaded through the hub when it is not);
/// null after `maxFrames` frames without it.
Denglu* WaitTitle(ScriptContext& cx, int maxFrames = 600);
/// Creates a role and its world through the title's panels. Empty when the world was made;
/// else why not (a refusal names the notice the player saw).
std::string CreateRole(ScriptContext& cx, const RoleChoices& choices);
/// The world the runner's world commands start from: a new world made through the title with a
/// seeded role and without the opening event.
std::string MakeSeededWorld(ScriptContext& cx);

bool IsTitleFixture(const std::string& fixture);
/// Opens the title (and for "new-role" and "talent" their panels) in the front end's frames.
bool StartTitleFixture(const std::string& fixture);

}  // namespace app
