#pragma once

#include "game/scenes/SceneSettings.h"

class Scene;

// Stands in for "MainScene" until the game's screens are built: says so on screen.
namespace MainScenePlaceholder {

inline constexpr const char* Name = "MainScene";

void Build(Scene& scene, const SceneSettings& settings);

} // namespace MainScenePlaceholder
