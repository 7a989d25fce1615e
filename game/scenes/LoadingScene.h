#pragma once

#include "game/scenes/SceneSettings.h"

class Scene;

// The start-up scene "Loading": the intro's title pieces, the fill bar, the version line and
// the Loading component that plays the intro and loads the main scene.
namespace LoadingScene {

inline constexpr const char* Name = "Loading";

void Build(Scene& scene, const SceneSettings& settings);

} // namespace LoadingScene
