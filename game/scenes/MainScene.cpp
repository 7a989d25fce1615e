/*
 * Assembles the main scene from the content. Build first creates every view, collecting pointers
 * to them in one MainViews, then adds the components that drive them: the store, the services over
 * it, the producers, and last the menus, rewards, missions and offers. Components receive
 * references to earlier ones, so the order of creation is the order of dependency, and moving a
 * step up usually means using something that does not exist yet. Where two components need each
 * other, the later one is connected by a callback or a Wire or Follow call once both are there.
 */
#include "game/scenes/MainScene.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewPath.h"
#include "game/collectibles/ClothesManager.h"
#include "game/collectibles/CollectionManager.h"
#include "game/content/Content.h"
#include "game/economy/AgeItem.h"
#include "game/economy/AgeManager.h"
#include "game/economy/BuyAmount.h"
#include "game/economy/Diamond.h"
#include "game/economy/GameController.h"
#include "game/economy/MineItem.h"
#include "game/economy/Multipliers.h"
#include "game/progression/BankManager.h"
#include "game/progression/ChestManager.h"
#include "game/progression/MissionManager.h"
#include "game/progression/Offer.h"
#include "game/progression/OfferManager.h"
#include "game/progression/OfferServices.h"
#include "game/progression/Reincarnation.h"
#include "game/progression/RewardOpener.h"
#include "game/progression/ShopWheelTicket.h"
#include "game/progression/WheelManager.h"
#include "game/save/FileSystem.h"
#include "game/scenes/ReincarnateScene.h"
#include "game/scenes/main/AgesScreen.h"
#include "game/scenes/main/CollectionsPanel.h"
#include "game/scenes/main/HintBubbles.h"
#include "game/scenes/main/ItemInfoCard.h"
#include "game/scenes/main/MainViews.h"
#include "game/scenes/main/MinesScreen.h"
#include "game/scenes/main/MissionsPanel.h"
#include "game/scenes/main/Navigation.h"
#include "game/scenes/main/Offers.h"
#include "game/scenes/main/Popups.h"
#include "game/scenes/main/ProfilePanel.h"
#include "game/scenes/main/RefusedPress.h"
#include "game/scenes/main/RewardPanel.h"
#include "game/scenes/main/SaveNoticeView.h"
#include "game/scenes/main/SettingsPanel.h"
#include "game/scenes/main/ShopPanel.h"
#include "game/scenes/main/ShopRewards.h"
#include "game/scenes/main/StatisticsPanel.h"
#include "game/scenes/main/TopBar.h"
#include "game/scenes/main/TutorialOverlays.h"
#include "game/scenes/main/WheelPanel.h"
#include "game/shell/AdButton.h"
#include "game/shell/AdManager.h"
#include "game/shell/Hints.h"
#include "game/shell/Language.h"
#include "game/shell/MenuMark.h"
#include "game/shell/MyLog.h"
#include "game/shell/Notation.h"
#include "game/shell/PlaySound.h"
#include "game/shell/PopupManager.h"
#include "game/shell/SoundManager.h"
#include "game/shell/Tutorial.h"
#include "game/shell/TutorialFocus.h"
#include "game/shell/UIController.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* ButtonSound = "button_click";

// In drawing order: later builders draw on top.
void BuildViews(MainViews& views, const Content& content) {
    // Each builder records the views it makes in `views`, which the component and wiring steps
    // read afterwards; none of those steps may run before this function has finished.
    BuildNavigation(views, content);
    BuildMinesScreen(views, content);
    BuildAgesScreen(views, content);
    BuildTopBar(views, content);
    // Over the screens and the bars it points into; it steps aside while a panel is open.
    BuildTutorial(views, content);
    BuildMissionsPanel(views, content);
    BuildShopPanel(views, content);
    BuildWheelPanel(views, content);
    BuildCollectionsPanel(views, content);
    BuildProfilePanel(views, content);
    BuildProfilePrestige(views);
    BuildStatisticsPanel(views, content);
    BuildSettingsPanel(views, content);
    BuildItemInfoCard(views, content);
    BuildRewardPanel(views, content);
    BuildPopups(views, content);
    BuildOffers(views, content);
    BuildHints(views, content);
    // Last here, so the protection view lies over all the others in this list. Only the save
    // notice, which Build adds after this function, is drawn above it.
    BuildProtection(views, content);
}

// What every producer reads or reports to while it is created; each needs only those above.
struct Services {
    // Plain references to components that outlive this struct. It is a local of Build, so a
    // callback that is kept has to capture the component it needs and not the struct.
    FileSystem& store;
    Notation& notation;
    AdManager& ads;
    SoundManager& sounds;
    BuyAmount& buyAmount;
    BankManager& bank;
    Multipliers& multipliers;
    PopupManager& popups;
};

// The producers, registered with the controller and created in the scene.
struct Producers {
    // Borrowed pointers, since the scene owns the mines. They stand in the order of content.mines,
    // and the diamond's list of mine numbers counts by that order.
    std::vector<MineItem*> mines;
    GameController& controller;
};

// The two switch buttons come from the views, their on and off pictures from the content by name.
// This runs early in AddServices because the mines, age items, missions and rewards all take the
// sound manager when they are created.
SoundManager& AddSound(Scene& scene, FileSystem& store, const MainViews& views,
                       const Content& content) {
    SoundManager::Views switches;
    switches.fxButton = views.fxButton;
    switches.musicButton = views.musicButton;
    switches.fxOn = content.ScreenPicture("fxOn");
    switches.fxOff = content.ScreenPicture("fxOff");
    switches.musicOn = content.ScreenPicture("musicOn");
    switches.musicOff = content.ScreenPicture("musicOff");
    return SoundManager::Join(scene, store, content.sounds, std::move(switches));
}

// Picks out the views the popup manager works with. The double button is shared: AddServices also
// gives it to an AdButton, together with its loading view.
PopupManager::Views PopupViews(const MainViews& views) {
    return {.panel = views.popupPanel,
            .popUp = views.popUp,
            .reincarnatePopup = views.reincarnatePopup,
            .icon = views.popupIcon,
            .header = views.popupHeader,
            .mainText = views.popupMainText,
            .okButton = views.okButton,
            .offlineItemTemplate = views.offlineItemTemplate,
            .offlinePopUp = views.offlinePopUp,
            .offlineTimeText = views.offlineTimeText,
            .itemContainer = views.itemContainer,
            .itemContainerSR = views.itemContainerSR,
            .doubleButton = views.doubleButton};
}

// Creates what the producers depend on, each service after those it uses: the bank comes before
// the multipliers, which take it as their wallet, and the popups before WirePopups connects them
// to the adverts.
Services AddServices(Scene& scene, FileSystem& store, const MainViews& views,
                     const Content& content) {
    // Before anything shows a number.
    Notation& notation = scene.Add<Notation>(Notation::Deps{store});
    // The first scene's manager lives on; the copy a later load makes removes itself.
    scene.Add<AdManager>(AdManager::Deps{scene.engine().ads()}, content.adverts);
    SoundManager& sounds = AddSound(scene, store, views, content);
    BuyAmount& buyAmount = scene.Add<BuyAmount>(views.buyAmountText, content.buyAmounts);
    BankManager& bank = scene.Add<BankManager>(store, views.goldText);
    Multipliers& multipliers = scene.Add<Multipliers>(
        Multipliers::Deps{.store = store, .wallet = bank}, views.boostsBuyButtons,
        content.boostData, content.prestigeMultipliers);
    PopupManager& popups = scene.Add<PopupManager>(
        PopupManager::Deps{.store = store, .tweens = scene.engine().tweens()}, PopupViews(views),
        content.popTime);
    // Read from the static instance and not from what Add returned. On a later load the manager
    // just added removes itself, so a reference to it would be left dangling, while the instance
    // is the one that stays. For the same reason this must come after the Add above.
    AdManager& ads = *AdManager::instance;
    WirePopups(views, popups, ads);
    scene.Add<AdButton>(AdButton::Deps{ads}, *views.doubleButton, *views.doubleLoading);
    return {.store = store,
            .notation = notation,
            .ads = ads,
            .sounds = sounds,
            .buyAmount = buyAmount,
            .bank = bank,
            .multipliers = multipliers,
            .popups = popups};
}

// The mine container and the age contents are where the rows of the producers sit; the age views,
// locks and buttons are lists with one position per age.
GameController::Views ControllerViews(const MainViews& views) {
    return {.ages = views.ages,
            .ageLocks = views.ageLocks,
            .ageButtons = views.ageButtons,
            .agesBackground = views.agesBackground,
            .mineContainer = views.mineContainer,
            .ageContents = views.ageContents};
}

// Makes the mines without putting them in the scene, so that the caller can hand them to the age
// items and the controller first. Until they are adopted, the returned vector is their only owner.
std::vector<std::unique_ptr<MineItem>> MakeMines(const Services& services, const MainViews& views,
                                                 const Content& content, Tweens& tweens) {
    const MineItem::Deps deps{.store = services.store,
                              .buyAmount = services.buyAmount,
                              .multipliers = services.multipliers,
                              .sounds = services.sounds,
                              .tweens = tweens};
    std::vector<std::unique_ptr<MineItem>> made;
    for (const MineData& data : content.mines) {
        // Settings and row are chosen by the mine's own index and not by its place in the list: if
        // the second entry has index 4, it takes settings 4 and row 4 but is still the second in
        // the result. An index past either list throws from at().
        const auto i = static_cast<std::size_t>(data.index);
        made.push_back(std::make_unique<MineItem>(deps, data, content.mineSettings.at(i),
                                                  content.mineEffects, views.mineRows.at(i)));
        // The popups follow a mine that is not yet in the scene. That works because the mine lives
        // on the heap and stays at its address when its unique_ptr is moved.
        services.popups.Follow(*made.back());
    }
    return made;
}

// The mines are made first, as the age items' ingredients, but created in the scene last: the
// controller registers every producer before, since a mine may ask it to open the next one
// while it is created.
Producers AddProducers(Scene& scene, const Services& services, const MainViews& views,
                       const Content& content) {
    std::vector<std::unique_ptr<MineItem>> made =
        MakeMines(services, views, content, scene.engine().tweens());
    // Taken while `made` still owns the mines. Adopting them later moves only the owning pointers,
    // so these stay valid for the age items, the controller and the diamond.
    std::vector<MineItem*> mines;
    for (const std::unique_ptr<MineItem>& mine : made) {
        mines.push_back(mine.get());
    }
    const AgeItem::Deps itemDeps{.store = services.store,
                                 .buyAmount = services.buyAmount,
                                 .multipliers = services.multipliers,
                                 .sounds = services.sounds,
                                 .offers = content.offers};
    const AgeManager& ages = scene.Add<AgeManager>(
        AgeManager::Deps{.scene = scene, .items = itemDeps, .mines = mines}, *views.ageItemTemplate,
        views.ageContents, content.ageItemData, content.ageItemSettings);
    // The items come grouped by age. They are followed here, as each mine was in MakeMines, so the
    // popups know every producer before the controller exists.
    for (const std::vector<AgeItem*>& age : ages.ageItems()) {
        for (AgeItem* item : age) {
            services.popups.Follow(*item);
        }
    }

    // Takes both kinds of producer at once, the mines as a flat list and the items grouped by age.
    // Nothing may be added to either after this point.
    GameController& controller = scene.Add<GameController>(
        GameController::Deps{.store = services.store, .sounds = services.sounds},
        ControllerViews(views),
        GameController::Settings{content.ageBackgrounds, content.ageMusics,
                                 content.ageCompletedSounds},
        mines, ages.ageItems());
    // Ownership passes to the scene here and `made` is left holding null pointers, so later code
    // has to use `mines`.
    for (std::unique_ptr<MineItem>& mine : made) {
        scene.Adopt(std::move(mine));
    }
    // A button's position is the age it opens. The number is captured by value, because the loop
    // variable is gone when the button is pressed, and the controller by reference, because the
    // scene keeps it.
    for (int age = 0; age < static_cast<int>(views.ageButtons.size()); ++age) {
        views.ageButtons[static_cast<std::size_t>(age)]->AddButton().AddListener(
            [&controller, age] { controller.AgeChangeButton(age); });
    }
    return {.mines = std::move(mines), .controller = controller};
}

// A menu control: its action and the click every menu control makes.
void OnMenuClick(Scene& scene, SoundPlayer& sounds, View& canvas, const std::string& name,
                 std::function<void()> action) {
    // A control the layout does not have is passed over without an error, so a menu entry can be
    // left out of the views. A misspelt name is silent in the same way.
    View* button = FindPath(canvas, name);
    if (button != nullptr) {
        button->AddButton().AddListener(std::move(action));
        scene.Add<PlaySound>(sounds, button, ButtonSound);
    }
}

// Creates the controller that opens and closes the panels and connects the menu controls to it. It
// has to exist before the missions and the hints, which call it or ask it which panel is open.
UIController& AddNavigation(Scene& scene, SoundPlayer& sounds, const MainViews& views,
                            ClothesManager& clothes) {
    UIController& ui = scene.Add<UIController>(UIController::Views{.shop = views.shop,
                                                                   .missions = views.missions,
                                                                   .profile = views.profile,
                                                                   .collections = views.collections,
                                                                   .wheel = views.wheel,
                                                                   .middle = views.middle,
                                                                   .canvas = views.canvas},
                                               &clothes);
    View& canvas = *views.canvas;
    // Finds the mark inside a menu button. The result is null when the button is absent or has no
    // child of that name, so the views given to MenuMark may contain nulls.
    const auto markOf = [&canvas](const std::string& button) -> View* {
        View* found = FindPath(canvas, button);
        return found != nullptr ? found->Find("mark") : nullptr;
    };
    scene.Add<MenuMark>(
        MenuMark::Views{.screens = {markOf("MenuButtonClick0"), markOf("MenuButtonClick1")},
                        .shop = markOf("ToggleShop"),
                        .wheel = markOf("ToggleWheel"),
                        .collections = markOf("ToggleCollections"),
                        .profile = markOf("ToggleProfile")},
        ui);
    // Captures by reference, which is fine for a helper used only inside this function. The
    // actions passed to it are kept by the buttons and therefore capture `ui` itself, and the
    // screen number by value.
    const auto menu = [&](const std::string& name, std::function<void()> action) {
        OnMenuClick(scene, sounds, canvas, name, std::move(action));
    };
    // The digit in the control's name is also the argument: "MenuButtonClick1" calls
    // MenuButtonClick(1). Both marks are listed in the same order above.
    for (int screen = 0; screen < 2; ++screen) {
        menu("MenuButtonClick" + std::to_string(screen),
             [&ui, screen] { ui.MenuButtonClick(screen); });
    }
    menu("ToggleShop", [&ui] { ui.ToggleShop(); });
    menu("ToggleWheel", [&ui] { ui.ToggleWheel(); });
    menu("ToggleCollections", [&ui] { ui.ToggleCollections(); });
    menu("ToggleProfile", [&ui] { ui.ToggleProfile(); });
    // The missions have no entry in this menu. Their close control and the callback given to the
    // mission manager in AddProgression both go through ToggleMissions, so the controller learns
    // of either.
    views.missions->dismissable->closeControl->AddButton().AddListener(
        [&ui] { ui.ToggleMissions(); });
    return ui;
}

// The avatar's clothes need only the store; navigation closes their menus.
ClothesManager& AddClothes(Scene& scene, const Services& services, const MainViews& views,
                           const Content& content, const SceneSettings& settings) {
    // Created before navigation, which receives a pointer to it, and before the rewards and
    // offers, which can give clothes. Whether the developer keys work comes from the scene's
    // settings and not from the content.
    ClothesManager& clothes =
        scene.Add<ClothesManager>(ClothesManager::Deps{services.store}, views.clothesViews,
                                  content.clothes, settings.developerKeys);
    WireProfilePanel(views, clothes);
    return clothes;
}

// A press on an upgrade that cannot be paid says so.
void WireRefusals(const MainViews& views, Tweens& tweens, SoundPlayer& sounds) {
    // Covers both upgrade buttons of each mine and the one upgrade button of each age item.
    for (const MineViews& row : views.mineRows) {
        RefuseWhenLocked(tweens, sounds, *row.clickUpgradeButton);
        RefuseWhenLocked(tweens, sounds, *row.autoUpgradeButton);
    }
    for (const View* items : views.ageContents) {
        // MainViews has no struct for the age rows, so they are reached as children of each age's
        // container. AgeManager has to have been created first, and each child must contain an
        // "upgradeButton", since the result of Find is used unchecked.
        for (int i = 0; i < items->childCount(); ++i) {
            RefuseWhenLocked(tweens, sounds, *items->GetChild(i)->Find("upgradeButton"));
        }
    }
}

MissionManager::Views MissionViews(const MainViews& views) {
    return {.missionItemTemplate = views.missionItemTemplate,
            .missionContainer = views.missionContainer,
            .indicators = views.indicators,
            .icon = views.missionIcon,
            .banner = views.missionBanner,
            .mainText = views.missionMainText,
            .words = views.missionWords,
            .rewardText = views.missionRewardText,
            .otherTopBarItems = views.otherTopBarItems,
            .reincarnation = views.reincarnation,
            .allDoneBar = views.allDoneBar,
            .allDonePanel = views.allDonePanel,
            .indicatorRow = views.indicatorRow};
}

// Looks the pictures up by name once, so the mission manager gets them ready to use and needs no
// access to the content.
MissionManager::Pictures MissionPictures(const Content& content) {
    return {.bannerGreen = content.ScreenPicture("bannerGreen"),
            .bannerRed = content.ScreenPicture("bannerRed"),
            .indicatorGreen = content.ScreenPicture("indicatorGreen"),
            .row = {.yellowBg = content.ScreenPicture("yellowBg"),
                    .greenCheckBg = content.ScreenPicture("greenCheckBg"),
                    .tick = content.ScreenPicture("missionTick")}};
}

// The components the hints watch besides the services. It is passed as a temporary, so HintReached
// must not keep a reference to the struct itself.
struct HintConditions {
    const UIController& ui;
    const MissionManager& missions;
    const Tutorial& tutorial;
};

// When a player first reaches what each hint of the content is about, by its id.
std::function<bool()> HintReached(const std::string& id, const Services& services,
                                  const HintConditions& on) {
    // These names refer to the components themselves. The conditions below are stored by the hints
    // and run long after `services` and `on` are gone, so they must capture the components and
    // never the two structs.
    const FileSystem& store = services.store;
    const BankManager& bank = services.bank;
    const UIController& ui = on.ui;
    const MissionManager& missions = on.missions;
    const std::pair<const char*, std::function<bool()>> conditions[] = {
        {"ages", [&store] { return store.lastActiveAge() >= 0; }},
        {"gold", [&bank] { return bank.gold() > 0; }},
        {"missions", [&ui] { return ui.isMissionsActive(); }},
        {"shop", [&ui] { return ui.isShopActive(); }},
        {"wheel", [&ui] { return ui.isWheelActive(); }},
        {"reincarnation", [&missions] { return missions.isReincarnationActive(); }},
    };
    // Ids are compared as text and the matching condition is returned as a copy, so the table can
    // be a local one.
    for (const auto& [name, reached] : conditions) {
        if (id == name) {
            return reached;
        }
    }
    // An id without a condition stops the building of the scene, so a hint added to the content
    // also needs a row in the table above.
    throw std::invalid_argument("no hint is known as \"" + id + "\"");
}

void AddHints(Scene& scene, const Services& services, const MainViews& views,
              const Content& content, const HintConditions& on) {
    std::vector<Hints::Entry> entries;
    // Views and content hints are paired by position: hint 2 of the content appears in view 2. A
    // content list longer than the views throws from at().
    for (std::size_t i = 0; i < content.hints.size(); ++i) {
        entries.push_back({views.hints.at(i), HintReached(content.hints[i].id, services, on)});
    }
    // Bound to a name of its own so that the stored callback captures the tutorial and not `on`,
    // which ends with the call.
    const Tutorial& tutorial = on.tutorial;
    scene.Add<Hints>(
        Hints::Deps{.store = services.store,
                    .tutorialRunning = [&tutorial] { return tutorial.isTutorial(); }},
        Hints::Views{.holders = {views.popUp, views.offlinePopUp, views.reincarnatePopup,
                                 views.rewardOpenerPanel, views.offerPopup.popUp, views.itemInfo}},
        std::move(entries));
}

// The missions attach to the producers at once, so they come after the controller; the reset
// and the tutorial need only what exists by then.
MissionManager& AddProgression(Scene& scene, const Services& services, const Producers& producers,
                               const MainViews& views, const Content& content, UIController& ui) {
    // Named separately for the callback below, which outlives `services` and has to hold on to the
    // popup manager itself.
    PopupManager& popups = services.popups;
    MissionManager& missions = scene.Add<MissionManager>(
        MissionManager::Deps{.store = services.store,
                             .controller = producers.controller,
                             .wallet = services.bank,
                             .sounds = services.sounds,
                             .texts = content.texts,
                             .openReincarnation = [&popups] { popups.OpenReincarnation(); },
                             .toggleMissions = [&ui] { ui.ToggleMissions(); }},
        MissionViews(views), MissionPictures(content), content.missions);
    // Gets the name of the reincarnation scene as an argument. The missions and this component are
    // created apart and joined only by WireMissions, once both exist.
    Reincarnation& reincarnation = scene.Add<Reincarnation>(
        Reincarnation::Deps{.store = services.store,
                            .multipliers = services.multipliers,
                            .sounds = services.sounds},
        Reincarnation::Views{.profilePrestigeText = views.profilePrestigeText,
                             .protection = views.protection,
                             .prestigeGain = views.prestigeGain},
        ReincarnateScene::Name, content.prestigeMultipliers);
    WireMissions(views, missions, reincarnation);

    // Flattens the items into one list, age after age: with 3 items in the first age and 2 in the
    // second, the second age's items land at positions 3 and 4.
    std::vector<AgeItem*> items;
    for (const AgeInfo& age : producers.controller.ageInfos()) {
        items.insert(items.end(), age.ageItems.begin(), age.ageItems.end());
    }
    Tutorial& tutorial = scene.Add<Tutorial>(Tutorial::Deps{.store = services.store,
                                                            .buyAmount = services.buyAmount,
                                                            .popups = popups,
                                                            .ageItems = std::move(items)},
                                             views.tutorial);
    // FindPath gives null when there is no such view, so the list of covers below may hold a null.
    // The other covers come straight from MainViews.
    const View* settings = FindPath(*views.canvas, "settings");
    scene.Add<TutorialFocus>(
        TutorialFocus::Views{.root = views.root,
                             .layer = views.tutorialLayer,
                             .covers = {views.shop, views.missions, views.profile,
                                        views.collections, views.wheel, settings,
                                        views.languagePanel}},
        TutorialParts(views), content.tutorial);
    WireTutorial(views, tutorial, producers.controller);
    // Comes after the missions and the tutorial, because the conditions refer to both; the
    // navigation controller was passed in already made.
    AddHints(scene, services, views, content, HintConditions{ui, missions, tutorial});
    return missions;
}

void AddTicketShop(Scene& scene, const Services& services, const MainViews& views,
                   const Content& content, WheelManager& wheel) {
    // The caller has checked that the content has a ticket shop, so the row can be used directly.
    // Its buttons are found by name and must exist, as the listeners below are attached without a
    // check.
    View& row = *views.ticketShop;
    ShopWheelTicket& shop =
        scene.Add<ShopWheelTicket>(ShopWheelTicket::Deps{.bank = services.bank, .wheel = wheel},
                                   ShopWheelTicket::Views{.buyButton = row.Find("buyButton"),
                                                          .sureButtons = row.Find("sureButtons"),
                                                          .priceText = row.Find("priceText")},
                                   content.ticketPrice);
    row.Find("buyButton")->AddButton().AddListener([&shop] { shop.BuyButton(); });
    row.Find("SureYes")->AddButton().AddListener([&shop] { shop.SureYes(); });
    row.Find("SureNo")->AddButton().AddListener([&shop] { shop.SureNo(); });
}

// The reward opener first: the chest rows open chests in it, and it tells them of chests won.
ChestManager& AddRewards(Scene& scene, const Services& services, const MainViews& views,
                         const Content& content, ClothesManager& clothes,
                         CollectionManager& collections) {
    RewardOpener& opener =
        scene.Add<RewardOpener>(RewardOpener::Deps{.bank = services.bank,
                                                   .clothes = clothes,
                                                   .collections = collections,
                                                   .sounds = services.sounds,
                                                   .tweens = scene.engine().tweens()},
                                RewardOpener::Views{.rewardOpenerPanel = views.rewardOpenerPanel,
                                                    .itemTemplate = views.rewardItemTemplate,
                                                    .rewardContainer = views.rewardContainer,
                                                    .collect = views.rewardCollect});
    WireRewardPanel(views, opener);
    // Takes the opener made above, and is in turn given to the wheel and, as this function's
    // return value, to the offers, so all of them share one chest manager.
    ChestManager& chests = scene.Add<ChestManager>(
        ChestManager::Deps{.store = services.store, .bank = services.bank, .opener = opener},
        ChestManager::Views{.chestContainer = views.chestContainer}, content.chests);
    // Made last of the three, since its prizes reach into the chests, the clothes, the collections
    // and the opener.
    WheelManager& wheel =
        scene.Add<WheelManager>(WheelManager::Deps{.store = services.store,
                                                   .bank = services.bank,
                                                   .chests = chests,
                                                   .clothes = clothes,
                                                   .collections = collections,
                                                   .opener = opener},
                                WheelManager::Views{.wheel = views.wheelDisk,
                                                    .rewardImages = views.rewardImages,
                                                    .ticketText = views.ticketText,
                                                    .turnButton = views.turnWheelButton},
                                content.wheelRewards);
    // A turning wheel lands where it is: nothing closes it, and its prize shows over it.
    views.wheel->dismissable->busy = [&wheel] { return wheel.isSpinning(); };
    // The ticket shop is optional; without its view no component is created and the wheel works as
    // before.
    if (views.ticketShop != nullptr) {
        AddTicketShop(scene, services, views, content, wheel);
    }
    return chests;
}

// What the offers ask of the adverts and the language, which come later in the layer order.
OfferServices ServicesForOffers(AdManager& ads, Language& language) {
    // Wraps both components in plain functions. They hold references, so the adverts and the
    // language have to live as long as the offers that call them.
    OfferServices services;
    services.showAds = [&ads](std::function<void()> reward) { ads.ShowAds(std::move(reward)); };
    // Passes back what Subscribe returns, so the subscription is in the hands of whoever asked for
    // it and is not dropped here.
    services.onLanguageChange = [&language](std::function<void()> handler) {
        return language.OnLanguageChange.Subscribe(std::move(handler));
    };
    return services;
}

void AddOfferPopup(Scene& scene, const Services& services, const MainViews& views,
                   const Content& content, Language& language, ClothesRewards& clothes,
                   ChestManager& chests) {
    // The manager comes before the single offers because they take their services from it and are
    // then registered with it. Its watch-advert button gets the same AdButton treatment as the
    // popup's double button.
    OfferManager& popup = scene.Add<OfferManager>(
        OfferManager::Deps{.store = services.store, .clothes = clothes},
        ServicesForOffers(services.ads, language), views.offerPopup, content.popTime);
    WireOffers(views, popup);
    scene.Add<AdButton>(AdButton::Deps{services.ads}, *views.offerPopup.watchAdButton,
                        *views.watchAdLoading);
    // Shared by all offers. The services are read back from the manager, so the offers and the
    // popup use the same functions instead of a second set.
    const Offer::Deps deps{.store = services.store,
                           .multipliers = services.multipliers,
                           .bank = services.bank,
                           .clothes = clothes,
                           .chests = chests,
                           .services = popup.services()};
    for (const OfferData& data : content.offers) {
        // The buttons are chosen by the offer's own index, not by its place in the list; an index
        // beyond the views throws from at().
        const Offer::Views& buttons = views.offerButtons.at(static_cast<std::size_t>(data.index));
        popup.Follow(scene.Add<Offer>(deps, data, buttons));
        scene.Add<PlaySound>(services.sounds, buttons.button, ButtonSound);
    }
}

// What needs only the store at creation, and the producers by its first frame.
void AddShell(Scene& scene, const Services& services, const Producers& producers,
              const MainViews& views, const Content& content, const SceneSettings& settings) {
    // The order follows what each step takes: navigation needs the clothes, the rewards need
    // clothes and collections, the missions need navigation, and the offers at the end need the
    // clothes, the chests and the language. The Wire calls stand after the components they
    // connect.
    ClothesManager& clothes = AddClothes(scene, services, views, content, settings);
    UIController& ui = AddNavigation(scene, services.sounds, views, clothes);
    CollectionManager& collections =
        scene.Add<CollectionManager>(CollectionManager::Deps{services.store, services.bank},
                                     views.collectionViews, content.collections);
    ChestManager& chests = AddRewards(scene, services, views, content, clothes, collections);
    MissionManager& missions = AddProgression(scene, services, producers, views, content, ui);
    Language& language =
        scene.Add<Language>(services.store, views.languagePanel, views.languageButtons,
                            content.texts, views.fixedTexts);
    // The missions were created before the language, so they cannot receive it as a dependency.
    // They are given a way to subscribe instead, which must happen after the language has been
    // added.
    missions.FollowLanguage([&language](std::function<void()> handler) {
        return language.OnLanguageChange.Subscribe(std::move(handler));
    });
    // The diamond taps the mines its content lists.
    std::vector<MineItem*> tapped;
    // Keeps the content's order: the list {2, 0} hands over the third mine made and then the
    // first. A number beyond the mines throws from at().
    for (const int index : content.diamond.mines) {
        tapped.push_back(producers.mines.at(static_cast<std::size_t>(index)));
    }
    Diamond& diamond = scene.Add<Diamond>(
        Diamond::Deps{.store = services.store, .wallet = services.bank}, content.diamond,
        Diamond::Views{.buyButton = views.diamondBuyButton,
                       .priceText = views.diamondPriceText,
                       .diamond = views.diamond},
        std::move(tapped));
    // From here on mostly finished components and views are connected. Most of these calls take
    // the language, which is why they wait until it exists.
    WireTopBar(views, services.buyAmount);
    WireMinesScreen(views, content, language);
    WireAgesScreen(views, content, language);
    Tweens& tweens = scene.engine().tweens();
    WireShopPanel(views, content, services.multipliers, diamond, language, tweens, services.sounds);
    // Needs the diamond as well as the store, so it cannot be moved above the creation of the
    // diamond.
    scene.Add<ShopStates>(ShopStateViews(views, content),
                          ShopStates::Deps{services.store, diamond});
    // Relies on the age rows being in their containers already; AddProducers has run before this
    // function was entered.
    WireRefusals(views, tweens, services.sounds);
    WireSettingsPanel(views, services.sounds, language, services.notation);
    WireCollectionsPanel(views, language);
    // The statistics component is created inside the argument list, because only this wiring uses
    // it; the item information below is handled the same way.
    WireStatistics(
        views, content,
        scene.Add<Statistics>(Statistics::Deps{services.store, producers.controller, services.bank},
                              views.statisticsViews, content.AgeLength()),
        language);
    WireItemInfoCard(views, scene.Add<ItemInfo>(ItemInfoViews(views),
                                                ItemInfo::Deps{producers.controller, language}));
    WireShopRewards(views, content, language);
    // The notation was created before any producer so that numbers could be shown at once. It can
    // be told which producers to redraw only now that the controller holds them.
    services.notation.RedrawProducersOf(producers.controller);
    AddOfferPopup(scene, services, views, content, language, clothes, chests);
}

} // namespace

void MainScene::Register(SceneManager& scenes, std::shared_ptr<const Content> content,
                         const SceneSettings& settings) {
    // The scene manager keeps this function and may call it again for each load, so it owns its
    // data: a share of the content, which keeps it alive, and a copy of the settings.
    scenes.Register(Name, [content = std::move(content), settings](Scene& scene) {
        Build(scene, *content, settings);
    });
}

void MainScene::Build(Scene& scene, const Content& content, const SceneSettings& settings) {
    // First, so the overlay also shows what the store logs while it loads.
    scene.Add<MyLog>().SetEnabled(settings.debugLog);

    // Lives only as long as this call. Components and listeners may keep the view pointers found
    // in it, but never a reference to the struct itself.
    MainViews views;
    // Set before any builder runs, as the root is where they start from.
    views.root = &scene.root();
    BuildViews(views, content);
    // The views of the notice are built now, directly after the others, to take the top place in
    // the drawing order; the component that uses them has to wait for the store.
    const SaveNotice::Views notice = BuildSaveNotice(views, content); // over everything

    // Added ahead of every service and producer, because they read their saved values through it.
    // The content's counts size its lists, so they have to match the content the rest of the scene
    // is built from.
    FileSystem& store = scene.Add<FileSystem>(content.storeCounts, content.autosaveSeconds);
    const Services services = AddServices(scene, store, views, content);
    // The inner call is evaluated before AddShell starts, so all producers and the controller are
    // in the scene when the first part of the shell is created.
    AddShell(scene, services, AddProducers(scene, services, views, content), views, content,
             settings);
    // The last component added, joining the store with the views built earlier.
    scene.Add<SaveNotice>(SaveNotice::Deps{store}, notice);
}
