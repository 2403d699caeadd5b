#pragma once
// What the game registers when it starts, before the hub is built or the database is read: the
// preload's person and event builders, the place scenes and the battle scene. Each subsystem
// offers its own registration; this is the one place that calls them all, so a program (or a
// test) that starts here has every one, whatever else it happens to link.
namespace gamestart {
/// Installs every start-up registration; safe to call more than once.
void Install();
/// Registers the game's own first scene "Main": the hub, which loads the title "Denglu" when it
/// starts. Only the program calls it; tests and fixtures build the hub themselves.
void RegisterFirstScene();
}  // namespace gamestart
