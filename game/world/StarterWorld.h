#pragma once
// A new world from the game database without the title scene: every preloaded fixed person and
// sect filed into the saved world as they are, a player at level 1, and the NPCs' first skills.
// Unit tests and the fuzzers' seed saves start from it; the game and the headless runner make
// their worlds through the title's new game instead.
namespace worldstart {
/// Clears the saved world and files the starter world; the caches must be preloaded. False
/// (logged), with the saved world untouched, when this run's preload failed.
bool FileStarterWorld();
}  // namespace worldstart
