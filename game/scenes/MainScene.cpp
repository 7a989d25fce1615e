#include "game/scenes/MainScene.h"

#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewPath.h"
#include "game/content/Content.h"
#include "game/economy/AgeManager.h"
#include "game/economy/BuyAmount.h"
#include "game/economy/Diamond.h"
#include "game/economy/GameController.h"
#include "game/economy/MineItem.h"
#include "game/economy/Multipliers.h"
#include "game/progression/BankManager.h"
#include "game/save/FileSystem.h"
#include "game/scenes/main/AgesScreen.h"
#include "game/scenes/main/MainViews.h"
#include "game/scenes/main/MinesScreen.h"
#include "game/scenes/main/Navigation.h"
#include "game/scenes/main/Popups.h"
#include "game/scenes/main/SettingsPanel.h"
#include "game/scenes/main/ShopPanel.h"
#include "game/scenes/main/TopBar.h"
#include "game/shell/Language.h"
#include "game/shell/MyLog.h"
#include "game/shell/Notation.h"
#include "game/shell/PlaySound.h"
#include "game/shell/PopupManager.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UIController.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* ButtonSound = "button_click";

// In drawing order: later builders draw on top.
void BuildViews(MainViews& views, const Content& content) {
    BuildNavigation(views, content);
    BuildMinesScreen(views, content);
    BuildAgesScreen(views, content);
    BuildTopBar(views, content);
    BuildShopPanel(views, content);
    BuildSettingsPanel(views, content);
    BuildPopups(views, content);
}

// Producers play sounds while they are created (a saved game reopens its mines and ages).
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

PopupManager::Views PopupViews(const MainViews& views) {
    return {views.popupPanel,       views.popUp,
            views.reincarnatePopup, views.popupIcon,
            views.popupHeader,      views.popupMainText,
            views.okButton,         views.offlineItemTemplate,
            views.offlinePopUp,     views.offlineTimeText,
            views.itemContainer,    views.itemContainerSR,
            views.doubleButton};
}

// What every producer reads or reports to while it is created.
void AddProducerServices(Scene& scene, const MainViews& views, const Content& content) {
    AddSound(scene, views, content);
    scene.Add<BuyAmount>(views.buyAmountText, content.buyAmounts);
    scene.Add<Multipliers>(views.boostsBuyButtons, content.boostData, content.prestigeMultipliers);
    WirePopups(views, scene.Add<PopupManager>(PopupViews(views), content.popTime));
}

GameController::Views ControllerViews(const MainViews& views) {
    return {views.ages,           views.ageLocks,      views.ageButtons,
            views.agesBackground, views.mineContainer, views.ageContents};
}

// The controller registers every producer before the mines are created, since a mine may ask
// it to open the next one while it is.
GameController& AddProducers(Scene& scene, const MainViews& views, const Content& content) {
    const AgeManager& ages = scene.Add<AgeManager>(scene, *views.ageItemTemplate, views.ageContents,
                                                   content.ageItemData, content.ageItemSettings);

    std::vector<std::unique_ptr<MineItem>> made;
    std::vector<MineItem*> mines;
    for (const MineData& data : content.mines) {
        const auto i = static_cast<std::size_t>(data.index);
        made.push_back(std::make_unique<MineItem>(data, content.mineSettings.at(i),
                                                  content.mineEffects, views.mineRows.at(i)));
        mines.push_back(made.back().get());
    }
    GameController& controller = scene.Add<GameController>(
        ControllerViews(views),
        GameController::Settings{content.ageBackgrounds, content.ageMusics,
                                 content.ageCompletedSounds},
        mines, ages.ageItems());
    for (std::unique_ptr<MineItem>& mine : made) {
        scene.Adopt(std::move(mine));
    }
    for (int age = 0; age < static_cast<int>(views.ageButtons.size()); ++age) {
        views.ageButtons[static_cast<std::size_t>(age)]->AddButton().AddListener(
            [&controller, age] { controller.AgeChangeButton(age); });
    }
    return controller;
}

// A menu control: its action and the click every menu control makes.
void OnMenuClick(Scene& scene, View& canvas, const std::string& name,
                 std::function<void()> action) {
    View* button = FindPath(canvas, name);
    if (button != nullptr) {
        button->AddButton().AddListener(std::move(action));
        scene.Add<PlaySound>(button, ButtonSound);
    }
}

void AddNavigation(Scene& scene, const MainViews& views) {
    UIController& ui = scene.Add<UIController>(
        UIController::Views{views.shop, views.missions, views.profile, views.collections,
                            views.wheel, views.middle, views.canvas});
    for (int screen = 0; screen < 2; ++screen) {
        OnMenuClick(scene, *views.canvas, "MenuButtonClick" + std::to_string(screen),
                    [&ui, screen] { ui.MenuButtonClick(screen); });
    }
    OnMenuClick(scene, *views.canvas, "ToggleShop", [&ui] { ui.ToggleShop(); });
}

// What needs only the store at creation, and the producers by its first frame.
void AddShell(Scene& scene, const MainViews& views, const Content& content,
              GameController& controller, Notation& notation) {
    AddNavigation(scene, views);
    scene.Add<BankManager>(views.goldText);
    Language& language = scene.Add<Language>(views.languagePanel, views.languageButtons,
                                             content.texts, views.fixedTexts);
    // The diamond taps the mines its content lists.
    std::vector<MineItem*> tapped;
    for (const int index : content.diamond.mines) {
        tapped.push_back(controller.mine(index));
    }
    Diamond& diamond = scene.Add<Diamond>(
        content.diamond,
        Diamond::Views{views.diamondBuyButton, views.diamondPriceText, views.diamond},
        std::move(tapped));
    WireTopBar(views, *BuyAmount::instance);
    WireMinesScreen(views, content, language);
    WireAgesScreen(views, language);
    WireShopPanel(views, content, *Multipliers::instance, diamond, language);
    WireSettingsPanel(views, language, notation);
    notation.RedrawProducersOf(controller);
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

    FileSystem& store = scene.Add<FileSystem>(content.storeCounts);
    // Before anything shows a number.
    Notation& notation = scene.Add<Notation>(Notation::Deps{store});
    AddProducerServices(scene, views, content);
    AddShell(scene, views, content, AddProducers(scene, views, content), notation);
}
