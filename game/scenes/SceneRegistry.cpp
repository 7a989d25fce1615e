#include "game/scenes/SceneRegistry.h"

#include "engine/runtime/Engine.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MainScenePlaceholder.h"

void SceneRegistry::RegisterAll(Engine& engine, PictureBook& pictures,
                                const SceneSettings& settings) {
    LoadingScene::AddPictures(pictures);
    engine.scenes().Register(LoadingScene::Name,
                             [settings](Scene& scene) { LoadingScene::Build(scene, settings); });
    engine.scenes().Register(MainScenePlaceholder::Name, [settings](Scene& scene) {
        MainScenePlaceholder::Build(scene, settings);
    });
}
