/*
 * Loads the content, gives its picture recipes to the picture book, then registers a builder under
 * each scene's name. The builders run later, when a scene is loaded, so they hold their own copies
 * of what they need.
 */
#include "game/scenes/SceneRegistry.h"

#include "engine/runtime/Engine.h"
#include "game/content/ContentLoader.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/ReincarnateScene.h"

#include <memory>

void SceneRegistry::RegisterAll(Engine& engine, PictureBook& pictures,
                                const SceneSettings& settings, const std::string& contentFolder) {
    auto content = std::make_shared<const Content>(ContentLoader::Load(
        contentFolder.empty() ? ContentLoader::DefaultFolder() : contentFolder));
    for (const PictureRecipe& recipe : content->pictures.recipes()) {
        pictures.Add(recipe);
    }
    engine.scenes().Register(LoadingScene::Name,
                             [settings](Scene& scene) { LoadingScene::Build(scene, settings); });
    // Captures settings by value, since the caller's reference may be gone when the scene is
    // built.
    engine.scenes().Register(ReincarnateScene::Name, [settings](Scene& scene) {
        ReincarnateScene::Build(scene, settings, MainScene::Name);
    });
    // Must stay last: the move empties the local pointer, which the recipe loop above still reads.
    MainScene::Register(engine.scenes(), std::move(content), settings);
}
