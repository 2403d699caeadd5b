#pragma once
// The title scene "Denglu": its screens and its controller, registered by name with the scene
// manager; the hub loads it when the game starts, after a death and on the way back to the title.
namespace titlescene {
inline constexpr const char* kSceneName = "Denglu";
/// Registers the scene's builder.
void Register();
}  // namespace titlescene
