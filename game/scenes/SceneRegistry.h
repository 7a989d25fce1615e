#pragma once

#include "game/scenes/SceneSettings.h"

class Engine;
class PictureBook;

// Every scene of the game by name, and the pictures they draw with. The first scene is
// "Loading".
namespace SceneRegistry {

inline constexpr const char* FirstScene = "Loading";

void RegisterAll(Engine& engine, PictureBook& pictures, const SceneSettings& settings);

} // namespace SceneRegistry
