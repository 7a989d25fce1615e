/*
 * Gives tests a game to drive by hand: ShopSceneRun owns an Engine, registers BuildScene as its
 * main scene and moves it on with fixed frames, taps and view paths. BuildScene runs the screen
 * builders first, because the components take their views from the MainViews they fill, and wires
 * the controls last, when the components behind them exist. Saves go to a given or temporary
 * folder that outlives each engine, which lets Restart begin again on the same files. Reload
 * builds a new scene inside the running engine instead.
 */
#pragma once

// A headless main scene with the shop's side of the game among the producers, built from the
// real content with the real screen builders in the game's creation order: the save store; the
// buy amount, the multipliers and the popups; the sound registry; the age items; the game
// controller; the mines; then the bank, the language and the diamond, each wired as the game
// wires it. It stands in for the full scene while that is being put together.

#include "engine/runtime/Engine.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewPath.h"
#include "game/content/Content.h"
#include "game/content/ContentLoader.h"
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
#include "game/shell/PopupManager.h"
#include "game/shell/SoundManager.h"
#include "support/MainSceneRun.h"

#include <memory>
#include <string>
#include <vector>

namespace shoptest {

// A local static: the content is loaded on the first call and shared afterwards, so references to
// it stay valid through restarts and reloads.
inline const Content& GameContent() {
    static const Content content = ContentLoader::Load(ContentLoader::DefaultFolder());
    return content;
}

// Filled by position, so the order has to follow the members of PopupManager::Views. Two swapped
// views of the same type would still compile.
inline PopupManager::Views PopupViews(const MainViews& views) {
    return {views.popupPanel,       views.popUp,
            views.reincarnatePopup, views.popupIcon,
            views.popupHeader,      views.popupMainText,
            views.okButton,         views.offlineItemTemplate,
            views.offlinePopUp,     views.offlineTimeText,
            views.itemContainer,    views.itemContainerSR,
            views.doubleButton};
}

inline void BuildScene(Scene& scene, const Content& content) {
    MainViews views;
    // Set before the first builder runs, since views is all they get besides the content.
    views.root = &scene.root();
    BuildNavigation(views, content);
    BuildMinesScreen(views, content);
    BuildAgesScreen(views, content);
    BuildTopBar(views, content);
    BuildShopPanel(views, content);
    BuildSettingsPanel(views, content);
    BuildPopups(views, content);

    scene.Add<FileSystem>(content.storeCounts);
    BuyAmount& buyAmount = scene.Add<BuyAmount>(views.buyAmountText, content.buyAmounts);
    Multipliers& multipliers = scene.Add<Multipliers>(views.boostsBuyButtons, content.boostData,
                                                      content.prestigeMultipliers);
    PopupManager& popups = scene.Add<PopupManager>(PopupViews(views), content.popTime);
    scene.Add<SoundManager>(content.sounds, SoundManager::Views{views.fxButton, views.musicButton,
                                                                content.ScreenPicture("fxOn"),
                                                                content.ScreenPicture("fxOff"),
                                                                content.ScreenPicture("musicOn"),
                                                                content.ScreenPicture("musicOff")});
    AgeManager& ages = scene.Add<AgeManager>(scene, *views.ageItemTemplate, views.ageContents,
                                             content.ageItemData, content.ageItemSettings);
    // Two lists over the same items: mines owns them until the scene takes over, and registered
    // holds plain pointers for the controller and the diamond. Moving a unique_ptr does not move
    // the item it owns, so those pointers stay valid after the hand-over.
    std::vector<std::unique_ptr<MineItem>> mines;
    std::vector<MineItem*> registered;
    for (const MineData& data : content.mines) {
        // The settings and the row are picked by data.index, but registered is filled in loop
        // order. The diamond's lookup further down uses indices into registered, so the content
        // has to list its mines in index order.
        const auto index = static_cast<std::size_t>(data.index);
        mines.push_back(std::make_unique<MineItem>(data, content.mineSettings[index],
                                                   content.mineEffects, views.mineRows[index]));
        registered.push_back(mines.back().get());
    }
    scene.Add<GameController>(GameController::Views{views.ages, views.ageLocks, views.ageButtons,
                                                    views.agesBackground, views.mineContainer,
                                                    views.ageContents},
                              GameController::Settings{content.ageBackgrounds, content.ageMusics,
                                                       content.ageCompletedSounds},
                              registered, ages.ageItems());
    // Handed over only after the controller has been added, which keeps the creation order. The
    // entries of mines are null afterwards, so later code has to go through registered.
    for (auto& mine : mines) {
        scene.Adopt(std::move(mine));
    }

    scene.Add<BankManager>(views.goldText);
    Language& language = scene.Add<Language>(views.languagePanel, views.languageButtons,
                                             content.texts, views.fixedTexts);
    std::vector<MineItem*> diamondMines;
    for (const int index : content.diamond.mines) {
        diamondMines.push_back(registered[static_cast<std::size_t>(index)]);
    }
    Diamond& diamond = scene.Add<Diamond>(
        content.diamond,
        Diamond::Views{views.diamondBuyButton, views.diamondPriceText, views.diamond},
        diamondMines);

    // Wiring comes last because the handlers need the components as well as the views.
    WireTopBar(views, buyAmount);
    WireShopPanel(views, content, multipliers, diamond, language);
    WireSettingsPanel(views, language);
    WirePopups(views, popups);
}

class ShopSceneRun {
  public:
    // Without a folder the run makes a temporary one and keeps it for its whole life. A given
    // folder is used as it is, so a test can prepare saves in it or look at them afterwards.
    explicit ShopSceneRun(const std::string& dataDir = {}) : dataDir_(dataDir) {
        if (dataDir_.empty()) {
            temp_ = std::make_unique<support::TempFolder>();
            dataDir_ = temp_->path().string();
        }
        Start(support::LocalTime(2024, 3, 1, 10, 0, 0));
    }
    // Destroys the engine without calling Quit, so a test that needs the effects of quitting has
    // to use Restart. The engine goes while the temporary folder still exists.
    ~ShopSceneRun() { engine_.reset(); }

    Engine& engine() { return *engine_; }
    const std::string& dataDir() const { return dataDir_; }
    // Looked up on each call because Restart and Reload create a new store; a reference kept
    // across either of them is no longer the current one.
    FileSystem& store() { return *FileSystem::instance; }
    template <class T> T* Find() const { return engine_->scenes().activeScene()->Find<T>(); }

    void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            engine_->Frame(dt);
        }
    }
    // Rounds to the nearest whole frame: 0.55 s gives 33 frames, 0.01 s gives 1 and 0.005 s gives
    // none. Without the added half, a product a hair below a whole number would lose a frame.
    void Wait(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    View& Get(const std::string& path) const {
        View* view = FindPath(*engine_->root(), path);
        if (view == nullptr) {
            // A wrong path ends the test with the path in the message. The returned reference is
            // therefore never null, but it belongs to the current scene and must not be kept
            // across a restart or reload.
            throw std::out_of_range("no view at " + path);
        }
        return *view;
    }
    std::string TextOf(const std::string& path) const {
        // A missing view throws in Get, while a view without a text part gives an empty string.
        const View& view = Get(path);
        return view.text ? view.text->text : std::string();
    }
    // The leading :: is needed: inside the class, plain Tap would find this member and not the
    // free function.
    TapResult Tap(const std::string& path) { return ::Tap(*engine_->root(), path); }

    std::filesystem::path SaveFile(const std::string& key) const {
        return std::filesystem::path(dataDir_) / (key + ".save");
    }

    // Decodes the file itself, so it shows what has reached the disk and not what the store holds
    // in memory. T has to be the type the key was saved with.
    template <class T> T ReadSaved(const std::string& key) const {
        return SaveCodec::Decode<T>(DataDirectory(dataDir_).ReadAll(key + ".save"));
    }

    // Quits, lets awaySeconds pass on the clock and starts again on the same folder.
    void Restart(double awaySeconds = 0.0) {
        // The clock belongs to the engine, so the time is read before the engine is destroyed.
        const DateTime last = engine_->clock().Now();
        // Quit comes before the destruction so that the game's quit handling runs while its
        // components still exist. The old engine is gone before the new one opens the same folder.
        engine_->Quit();
        engine_.reset();
        Start(support::SecondsAfter(last, awaySeconds));
    }
    // Loads the scene again in the same run, as the prestige reset does.
    void Reload() {
        engine_->scenes().LoadScene("MainScene");
        Frames(1);
    }

  private:
    void Start(DateTime clock) {
        // A fixed seed and a given start time, with time moved on only through Frame, make a run
        // repeatable.
        engine_ = std::make_unique<Engine>(EngineOptions{
            .seed = 1, .clockStart = clock, .dataDir = dataDir_, .languageCode = "en"});
        // Every new engine needs the registration again. The builder runs for each load, so Reload
        // gets new components from the same shared content.
        engine_->scenes().Register("MainScene",
                                   [](Scene& scene) { BuildScene(scene, GameContent()); });
        engine_->scenes().LoadScene("MainScene");
        // One frame follows the load, so callers meet a scene that has already run once.
        Frames(1);
    }

    // Declared before the engine, so it is destroyed after it: members go in reverse order of
    // declaration.
    std::unique_ptr<support::TempFolder> temp_;
    std::string dataDir_;
    std::unique_ptr<Engine> engine_;
};

} // namespace shoptest
