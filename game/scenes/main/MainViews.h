#pragma once

#include "game/collectibles/ClothesManager.h"
#include "game/collectibles/CollectionManager.h"
#include "game/economy/MineViews.h"
#include "game/progression/Offer.h"
#include "game/progression/OfferManager.h"
#include "game/progression/Statistics.h"

#include <string>
#include <utility>
#include <vector>

class View;
struct Content;

// The views of the main scene that its components drive, by the screen or panel that makes
// them. The main scene builds the tree in drawing order (later is on top), each builder adding
// its views under `root` or under a view an earlier builder made, and filling its section:
//
//   void BuildNavigation(MainViews&, const Content&);    // Navigation.h: the strip and menu
//   void BuildMinesScreen(MainViews&, const Content&);   // MinesScreen.h: under minesScreen
//   void BuildAgesScreen(MainViews&, const Content&);    // AgesScreen.h: under agesScreen
//   void BuildTopBar(MainViews&, const Content&);        // TopBar.h: gold, buy amount, diamond
//   void BuildTutorial(MainViews&, const Content&);      // TutorialOverlays.h: over the screens
//   void BuildMissionsPanel(MainViews&, const Content&); // MissionsPanel.h: the panel and bar
//   void BuildShopPanel(MainViews&, const Content&);     // ShopPanel.h: under shop
//   void BuildWheelPanel(MainViews&, const Content&);    // WheelPanel.h: under wheel
//   void BuildCollectionsPanel(MainViews&, const Content&); // CollectionsPanel.h
//   void BuildProfilePanel(MainViews&, const Content&);  // ProfilePanel.h: under profile
//   void BuildSettingsPanel(MainViews&, const Content&); // SettingsPanel.h
//   void BuildRewardPanel(MainViews&, const Content&);   // RewardPanel.h: over the panels
//   void BuildOffers(MainViews&, const Content&);        // Offers.h: the offers and their popup
//   void BuildPopups(MainViews&, const Content&);        // Popups.h: over everything
//   void BuildProtection(MainViews&);                    // MissionsPanel.h: over the popups
//
// A section whose builder has not run keeps its null pointers and empty lists; the scene then
// makes what its components cannot do without.
struct MainViews {
    View* root = nullptr;

    // Navigation: the strip of the two main screens and the bottom menu.
    View* canvas = nullptr;
    View* middle = nullptr;
    View* minesScreen = nullptr; // screen 0
    View* agesScreen = nullptr;  // screen 1
    View* shop = nullptr;
    View* missions = nullptr;
    View* profile = nullptr;
    View* collections = nullptr;
    View* wheel = nullptr;

    // Mines screen: one row per mine under the container, in mine order.
    View* mineContainer = nullptr;
    std::vector<MineViews> mineRows;
    std::vector<View*> mineNames; // per mine, its name in the player's language

    // Ages screen: arrays by age.
    std::vector<View*> ages;
    std::vector<View*> ageLocks;
    std::vector<View*> ageButtons;
    std::vector<View*> ageContents;
    View* agesBackground = nullptr;
    View* ageItemTemplate = nullptr;

    // Top bar.
    View* topBar = nullptr;
    View* goldText = nullptr;
    View* buyAmountText = nullptr;
    View* buyAmountButton = nullptr; // the selector control
    View* diamond = nullptr;         // the diamond's own picture with its button
    View* diamondLock = nullptr;     // the badge on it until the diamond is bought
    View* openSettingsButton = nullptr;

    // Shop panel.
    std::vector<View*> boostsBuyButtons;
    std::vector<View*> boostTexts; // per boost, its line in the player's language
    View* diamondBuyButton = nullptr;
    View* diamondPriceText = nullptr;
    // The chest rows, one child per chest kind by id (ShopRewards.h), and the ticket row.
    View* chestContainer = nullptr;
    std::vector<View*> chestNames; // per chest kind, its title in the player's language
    View* ticketShop = nullptr;

    // Wheel screen: the turning wheel with its slot pictures, its button and the tickets.
    View* wheelDisk = nullptr;
    std::vector<View*> rewardImages;
    View* turnWheelButton = nullptr;
    View* ticketText = nullptr;

    // Collections panel and profile.
    CollectionManager::Views collectionViews;
    ClothesManager::Views clothesViews;
    std::vector<View*> clothesMenuButtons; // ToggleMenu0..2, by body slot

    // Reward opener: the panel, its cell template and container, and its collect control.
    View* rewardOpenerPanel = nullptr;
    View* rewardItemTemplate = nullptr;
    View* rewardContainer = nullptr;
    View* rewardCollect = nullptr;

    // Settings panel.
    View* fxButton = nullptr;
    View* musicButton = nullptr;
    View* itemInfo = nullptr;       // ItemInfoCard.h
    View* notationButton = nullptr; // its label "sample" shows a number in the notation
    // By language index; each button is the background its language's choice tints.
    std::vector<View*> languageButtons;
    View* languagePanel = nullptr;
    View* languageOpenButton = nullptr;
    View* languageCloseButton = nullptr;
    // Labels whose text is a key of the screen texts, shown in the player's language. Any
    // builder may add its fixed labels here.
    std::vector<std::pair<View*, std::string>> fixedTexts;

    // Offers: one button per offer under the top bar, by offer index, and the popup that
    // claims them with its advert spinner and close control.
    std::vector<Offer::Views> offerButtons;
    OfferManager::Views offerPopup;
    View* watchAdLoading = nullptr;
    View* offerCloseButton = nullptr;

    // Popups: the backdrop, the unlock, reincarnation and offline popups.
    View* popupPanel = nullptr;
    View* popUp = nullptr;
    View* reincarnatePopup = nullptr;
    View* popupIcon = nullptr;
    View* popupHeader = nullptr;
    View* popupMainText = nullptr;
    View* okButton = nullptr;
    View* offlineItemTemplate = nullptr;
    View* offlinePopUp = nullptr;
    View* offlineTimeText = nullptr;
    View* itemContainer = nullptr;
    View* itemContainerSR = nullptr;
    View* doubleButton = nullptr;
    View* doubleLoading = nullptr; // its advert spinner
    View* takeOfflineButton = nullptr;
    View* reincarnateCloseButton = nullptr;
    View* reincarnateButton = nullptr; // the reincarnation's confirm control
    View* prestigeGain = nullptr;      // its multiplier now and after

    // Missions: the panel's rows and indicators, and the top bar's mission.
    View* missionItemTemplate = nullptr;
    View* missionContainer = nullptr;
    std::vector<View*> indicators;
    View* missionIcon = nullptr;
    View* missionBanner = nullptr;
    View* missionMainText = nullptr;
    View* missionWords = nullptr;
    View* missionRewardText = nullptr;
    View* otherTopBarItems = nullptr;
    View* reincarnation = nullptr; // the top bar's reincarnation button
    View* openStatistics = nullptr;
    View* closeStatistics = nullptr;
    Statistics::Views statisticsViews;
    View* allDoneBar = nullptr;   // the top bar once every mission is done
    View* allDonePanel = nullptr; // the missions panel's word of it
    View* indicatorRow = nullptr;
    View* openMissions = nullptr;        // the missions control
    View* protection = nullptr;          // covers every control while the reset runs
    View* profilePrestigeText = nullptr; // the profile's prestige level

    // Tutorial: one overlay per step, each with its continue control where it has one.
    View* tutorialLayer = nullptr;
    std::vector<View*> tutorial;
    std::vector<View*> tutorialContinue;
    // The one-time hints' bubbles, by the content's hint.
    std::vector<View*> hints;
};
