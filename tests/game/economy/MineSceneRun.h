/*
 * Runs a main scene on a headless engine so that tests can play it, save it and start it again.
 * MineSceneRun writes an optional SavedGame into its temporary folder, creates an engine over that
 * folder and loads the scene, which BuildScene fills with views first and components after. Tests
 * then move time with Frames and Wait, and reach views by path. Restart replaces the engine but
 * keeps the folder, so the second run loads what the first one saved. References to views or
 * components end with the engine they came from.
 */
#pragma once

// A headless main scene holding what the mines live among, built in the game's creation
// order from the real content and the real screen builders: the save store; the buy amount,
// the multipliers and the popups; the age items; the game controller; the mines. It stands in
// for the full scene while that is being put together.

#include "engine/runtime/Engine.h"
#include "engine/runtime/Scene.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewPath.h"
#include "game/content/Content.h"
#include "game/content/ContentLoader.h"
#include "game/economy/AgeManager.h"
#include "game/economy/BuyAmount.h"
#include "game/economy/GameController.h"
#include "game/economy/MineItem.h"
#include "game/economy/Multipliers.h"
#include "game/save/FileSystem.h"
#include "game/scenes/main/AgesScreen.h"
#include "game/scenes/main/MainViews.h"
#include "game/scenes/main/MinesScreen.h"
#include "game/scenes/main/Navigation.h"
#include "game/shell/PopupManager.h"
#include "game/shell/SoundManager.h"
#include "support/MainSceneRun.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace minetest {

// Loaded on the first call and kept until the process ends, so references into it stay good across
// runs and restarts. Callers share one object and must not expect a fresh copy.
inline const Content& GameContent() {
    static const Content content = ContentLoader::Load(ContentLoader::DefaultFolder());
    return content;
}

// The popups' views, as few as the popup manager drives.
inline PopupManager::Views BuildPopups(View& root) {
    PopupManager::Views views;
    View& manager = root.CreateChild("PopupManager");
    views.panel = &manager.CreateChild("panel");
    views.panel->AddImage();
    views.popUp = &manager.CreateChild("popUp");
    views.icon = &views.popUp->CreateChild("icon");
    views.header = &views.popUp->CreateChild("header");
    views.mainText = &views.popUp->CreateChild("mainText");
    views.okButton = &views.popUp->CreateChild("Disappear");
    views.okButton->AddButton();
    views.reincarnatePopup = &manager.CreateChild("reincarnatePopup");
    views.reincarnatePopup->Hide();
    views.offlinePopUp = &manager.CreateChild("offlinePopUp");
    views.offlineTimeText = &views.offlinePopUp->CreateChild("offlineTimeText");
    views.itemContainerSR = &views.offlinePopUp->CreateChild("itemContainerSR");
    views.itemContainer = &views.itemContainerSR->CreateChild("itemContainer");
    // The scroll view is told which child it moves, so itemContainer has to exist first.
    views.itemContainerSR->AddScrollView().content = views.itemContainer;
    views.doubleButton = &views.offlinePopUp->CreateChild("DoubleOffline");
    views.doubleButton->AddButton().interactable = false;
    // A hidden pattern for one offline row, with an icon and an amount. It sits beside the popup
    // and not in the item container, so it is not itself a row of the list.
    views.offlineItemTemplate = &manager.CreateChild("offlineItemTemplate");
    views.offlineItemTemplate->CreateChild("icon").AddImage();
    views.offlineItemTemplate->CreateChild("amount").AddText();
    views.offlineItemTemplate->Hide();
    return views;
}

// The screens are built before any component because the components receive views from them, such
// as the age template, which is dereferenced here.
inline void BuildScene(Scene& scene, const Content& content) {
    MainViews views;
    views.root = &scene.root();
    BuildNavigation(views, content);
    BuildMinesScreen(views, content);
    BuildAgesScreen(views, content);
    const PopupManager::Views popups = BuildPopups(scene.root());

    scene.Add<FileSystem>(content.storeCounts);
    scene.Add<BuyAmount>(nullptr, content.buyAmounts);
    scene.Add<Multipliers>(views.boostsBuyButtons, content.boostData, content.prestigeMultipliers);
    scene.Add<PopupManager>(popups, content.popTime);
    scene.Add<SoundManager>(content.sounds, SoundManager::Views{});
    AgeManager& ages = scene.Add<AgeManager>(scene, *views.ageItemTemplate, views.ageContents,
                                             content.ageItemData, content.ageItemSettings);

    // The controller needs pointers to the mines, yet the mines must join the scene after it. They
    // are made here, registered as plain pointers, and handed over at the end. Moving a unique_ptr
    // does not move the mine, so the registered pointers stay valid.
    std::vector<std::unique_ptr<MineItem>> mines;
    std::vector<MineItem*> registered;
    for (const MineData& data : content.mines) {
        // Settings and row are picked by the mine's own index, not by its place in the loop.
        const auto index = static_cast<std::size_t>(data.index);
        mines.push_back(std::make_unique<MineItem>(data, content.mineSettings[index],
                                                   content.mineEffects, views.mineRows[index]));
        registered.push_back(mines.back().get());
    }
    GameController::Views controllerViews{views.ages,          views.ageLocks,
                                          views.ageButtons,    views.agesBackground,
                                          views.mineContainer, views.ageContents};
    GameController::Settings settings{content.ageBackgrounds, content.ageMusics,
                                      content.ageCompletedSounds};
    scene.Add<GameController>(std::move(controllerViews), std::move(settings), registered,
                              ages.ageItems());
    for (auto& mine : mines) {
        scene.Adopt(std::move(mine));
    }
}

// A saved game to start from: the records of every mine and the marks of the unlock chain.
struct SavedGame {
    // One default record for each mine in the content, so a test sets just the ones it cares
    // about.
    std::vector<Mine> mines = std::vector<Mine>(GameContent().mines.size());
    int lastActiveMine = 0;
    // -1 means that no age, and below no age item, has been opened; 0 would already be the first.
    int lastActiveAge = -1;
    int lastActiveAgeItem = -1;

    // A "gold" file makes the store load the rest.
    void WriteTo(const std::string& dataDir) const {
        support::MainSceneRun::WriteSaved(dataDir, "gold", 0);
        support::MainSceneRun::WriteSaved(dataDir, "mines", mines);
        support::MainSceneRun::WriteSaved(dataDir, "lastActiveMine", lastActiveMine);
        support::MainSceneRun::WriteSaved(dataDir, "lastActiveAge", lastActiveAge);
        support::MainSceneRun::WriteSaved(dataDir, "lastActiveAgeItem", lastActiveAgeItem);
    }
};

// False for an unknown sound as well as for a silent one, so a misspelt name looks like silence.
// Needs a live scene, since it asks the sound manager's static instance.
inline bool Playing(const std::string& sound) {
    const Sound* found = SoundManager::instance->Find(sound);
    return found != nullptr && found->isPlaying();
}

class MineSceneRun {
  public:
    MineSceneRun() : MineSceneRun(std::nullopt) {}
    // Starts from a saved game; without a first frame no component has had its Start yet.
    explicit MineSceneRun(const std::optional<SavedGame>& saved, bool firstFrame = true)
        : dataDir_(temp_.path().string()), firstFrame_(firstFrame) {
        // The files have to be in place before Start loads the scene, or the store would begin as
        // a new game.
        if (saved) {
            saved->WriteTo(dataDir_);
        }
        // A fixed date and hour, together with the fixed seed in Start, keep runs repeatable.
        Start(support::LocalTime(2024, 3, 1, 10, 0, 0));
    }
    // Ends the engine before the temporary folder that holds its saved files.
    ~MineSceneRun() { engine_.reset(); }

    Engine& engine() { return *engine_; }
    const std::string& dataDir() const { return dataDir_; }
    FileSystem& store() { return *FileSystem::instance; }
    template <class T> T* Find() const { return engine_->scenes().activeScene()->Find<T>(); }

    void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            engine_->Frame(dt);
        }
    }
    // Rounds to the nearest whole frame at 60 a second: 1.1 s is 66 frames, and 0.05 s is 3.
    void Wait(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    View& Get(const std::string& path) const {
        View* view = FindPath(*engine_->root(), path);
        if (view == nullptr) {
            // A wrong path fails the test with the path in the message instead of a null
            // dereference later.
            throw std::out_of_range("no view at " + path);
        }
        return *view;
    }
    std::string TextOf(const std::string& path) const {
        const View& view = Get(path);
        // A view without a text part gives an empty string, the same as one whose text is empty.
        return view.text ? view.text->text : std::string();
    }
    // The leading colons are needed: a plain Tap here would find this method and not the free
    // function.
    TapResult Tap(const std::string& path) { return ::Tap(*engine_->root(), path); }

    void Restart(double awaySeconds = 0.0) {
        // The clock is read while the engine still exists. Quit and reset then finish the old run
        // before a new engine opens the same folder. Negative seconds start the new run earlier
        // than the old one ended, as if the clock had been set back.
        const DateTime last = engine_->clock().Now();
        engine_->Quit();
        engine_.reset();
        Start(support::SecondsAfter(last, awaySeconds));
    }

    template <class T> T ReadSaved(const std::string& key) const {
        // Decodes the file on disk, not the store's memory, so it shows whether a value was really
        // saved.
        return SaveCodec::Decode<T>(DataDirectory(dataDir_).ReadAll(key + ".save"));
    }

  private:
    void Start(DateTime clock) {
        engine_ = std::make_unique<Engine>(EngineOptions{
            .seed = 1, .clockStart = clock, .dataDir = dataDir_, .languageCode = "en"});
        engine_->scenes().Register("MainScene",
                                   [](Scene& scene) { BuildScene(scene, GameContent()); });
        engine_->scenes().LoadScene("MainScene");
        // The choice made in the constructor also holds for Restart: a run begun without a first
        // frame restarts without one.
        if (firstFrame_) {
            Frames(1);
        }
    }

    support::TempFolder temp_;
    std::string dataDir_;
    bool firstFrame_ = true;
    std::unique_ptr<Engine> engine_;
};

} // namespace minetest
