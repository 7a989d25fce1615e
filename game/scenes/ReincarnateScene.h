#pragma once

#include "game/scenes/SceneSettings.h"

class Scene;

// The small scene "Reincarnate" between a prestige reset and the new main scene: a picture of
// the new start and the bar of the main scene's load.
namespace ReincarnateScene {

inline constexpr const char* Name = "Reincarnate";

// mainScene is the scene it loads: the registry names it, so the two scenes need not know
// each other.
void Build(Scene& scene, const SceneSettings& settings, const char* mainScene);

} // namespace ReincarnateScene
