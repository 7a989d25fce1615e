#include "game/scenes/MainScene.h"

#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "game/content/Content.h"
#include "game/economy/BuyAmount.h"
#include "game/economy/Multipliers.h"
#include "game/progression/BankManager.h"
#include "game/save/FileSystem.h"
#include "game/scenes/main/MainViews.h"
#include "game/shell/MyLog.h"

#include <utility>

namespace {

void BuildViews(MainViews& views, const Content& content) {
    (void)views;
    (void)content;
}

// The selector and the factors come before every producer, which read them while created.
void AddEconomy(Scene& scene, const MainViews& views, const Content& content) {
    scene.Add<BuyAmount>(views.buyAmountText, content.buyAmounts);
    scene.Add<Multipliers>(views.boostsBuyButtons, content.boostData, content.prestigeMultipliers);
}

// What needs only the store at creation, and the rest by its first frame.
void AddShell(Scene& scene, const MainViews& views) {
    scene.Add<BankManager>(views.goldText);
}

} // namespace

void MainScene::Register(SceneManager& scenes, std::shared_ptr<const Content> content,
                         const SceneSettings& settings) {
    scenes.Register(Name, [content = std::move(content), settings](Scene& scene) {
        Build(scene, *content, settings);
    });
}

void MainScene::Build(Scene& scene, const Content& content, const SceneSettings& settings) {
    // First, so the overlay also shows what the store logs while it loads.
    scene.Add<MyLog>().SetEnabled(settings.debugLog);

    MainViews views;
    views.root = &scene.root();
    BuildViews(views, content);

    scene.Add<FileSystem>(content.storeCounts);
    AddEconomy(scene, views, content);
    AddShell(scene, views);
}
