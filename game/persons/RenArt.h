#pragma once
// The stand-in art of persons until real models exist: skeletons with the three named bones,
// head, body and legs parts for every part name of the appearance codes, weapon models, battle
// effects, and the figures' animation sets with clips of fixed lengths whose action clips fire
// GJPutong at their hit frame and DongzuoOver at their end.
#include <string>

namespace RenArt {

/// Registers the builders and animation sets once per run (again after the tables are cleared).
void EnsureRegistered();

/// Length of an action clip, and the time of its hit frame, in seconds.
inline constexpr float kActionLength = 1.2f;
inline constexpr float kHitFrame = 0.5f;
/// Length of the hit-reaction clip (no events).
inline constexpr float kShoujiLength = 0.6f;

}  // namespace RenArt
