#include "game/scenes/MainScene.h"

#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewPath.h"
#include "game/content/Content.h"
#include "game/economy/BuyAmount.h"
#include "game/economy/Multipliers.h"
#include "game/progression/BankManager.h"
#include "game/save/FileSystem.h"
#include "game/scenes/main/AgesScreen.h"
#include "game/scenes/main/MainViews.h"
#include "game/scenes/main/Navigation.h"
#include "game/shell/MyLog.h"
#include "game/shell/PlaySound.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UIController.h"

#include <functional>
#include <string>
#include <utility>

namespace {

constexpr const char* ButtonSound = "button_click";

// Adds a click listener to the button on view; a view that a builder did not make is skipped.
void OnClick(View* view, std::function<void()> action) {
    if (view != nullptr) {
        view->AddButton().AddListener(std::move(action));
    }
}

// A menu control: its action and the click every menu control makes.
void OnMenuClick(Scene& scene, View* view, std::function<void()> action) {
    if (view != nullptr) {
        OnClick(view, std::move(action));
        scene.Add<PlaySound>(view, ButtonSound);
    }
}

View* Under(View* parent, const std::string& path) {
    return parent != nullptr ? FindPath(*parent, path) : nullptr;
}

// In drawing order: later builders draw on top.
void BuildViews(MainViews& views, const Content& content) {
    BuildNavigation(views, content);
    BuildAgesScreen(views, content);
}

// The selector and the factors come before every producer, which read them while created.
void AddEconomy(Scene& scene, const MainViews& views, const Content& content) {
    scene.Add<BuyAmount>(views.buyAmountText, content.buyAmounts);
    scene.Add<Multipliers>(views.boostsBuyButtons, content.boostData, content.prestigeMultipliers);
}

void AddSound(Scene& scene, const MainViews& views, const Content& content) {
    SoundManager::Views switches;
    switches.fxButton = views.fxButton;
    switches.musicButton = views.musicButton;
    switches.fxOn = content.ScreenPicture("fxOn");
    switches.fxOff = content.ScreenPicture("fxOff");
    switches.musicOn = content.ScreenPicture("musicOn");
    switches.musicOff = content.ScreenPicture("musicOff");
    scene.Add<SoundManager>(content.sounds, std::move(switches));
}

void AddNavigation(Scene& scene, const MainViews& views) {
    UIController& ui = scene.Add<UIController>(
        UIController::Views{views.shop, views.missions, views.profile, views.collections,
                            views.wheel, views.middle, views.canvas});
    for (int screen = 0; screen < 2; ++screen) {
        OnMenuClick(scene, Under(views.canvas, "MenuButtonClick" + std::to_string(screen)),
                    [&ui, screen] { ui.MenuButtonClick(screen); });
    }
    OnMenuClick(scene, Under(views.canvas, "ToggleShop"), [&ui] { ui.ToggleShop(); });
}

// What needs only the store at creation, and the rest by its first frame.
void AddShell(Scene& scene, const MainViews& views, const Content& content) {
    AddSound(scene, views, content);
    AddNavigation(scene, views);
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
    AddShell(scene, views, content);
}
