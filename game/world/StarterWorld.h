#pragma once
// A new world from the game database without the title scene: every preloaded fixed person and
// sect filed into the saved world as they are, a player at level 1, and the NPCs' first skills.
// The headless runner and the world's long-run tests and benchmarks start from it; the title
// scene's own new game replaces it for play.
namespace worldstart {
/// Clears the saved world and files the starter world; the caches must be preloaded. False
/// (logged), with the saved world untouched, when this run's preload failed.
bool FileStarterWorld();
}  // namespace worldstart
