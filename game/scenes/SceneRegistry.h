#pragma once

#include "game/scenes/SceneSettings.h"

#include <string>

class Engine;
class PictureBook;

// Every scene of the game by name, and the pictures they draw with. The first scene is
// "Loading".
namespace SceneRegistry {

inline constexpr const char* FirstScene = "Loading";

// Loads the content of contentFolder (empty: the folder built in) once for the whole run; a
// content fault throws its ContentError before anything is registered.
void RegisterAll(Engine& engine, PictureBook& pictures, const SceneSettings& settings,
                 const std::string& contentFolder = {});

} // namespace SceneRegistry
