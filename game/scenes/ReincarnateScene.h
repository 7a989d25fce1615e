#pragma once

#include "game/scenes/SceneSettings.h"

class PictureBook;
class Scene;

// The small scene "Reincarnate" between a prestige reset and the new main scene: a picture of
// the new start and the bar of the main scene's load.
namespace ReincarnateScene {

inline constexpr const char* Name = "Reincarnate";

// The scene's own pictures; it also draws the loading scene's background and bar.
void AddPictures(PictureBook& book);
void Build(Scene& scene, const SceneSettings& settings);

} // namespace ReincarnateScene
