#pragma once

#include "game/economy/MineViews.h"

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
//   void BuildShopPanel(MainViews&, const Content&);     // ShopPanel.h: under shop
//   void BuildSettingsPanel(MainViews&, const Content&); // SettingsPanel.h
//   void BuildPopups(MainViews&, const Content&);        // Popups.h: over everything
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

    // Ages screen: arrays by age.
    std::vector<View*> ages;
    std::vector<View*> ageLocks;
    std::vector<View*> ageButtons;
    std::vector<View*> ageContents;
    View* agesBackground = nullptr;
    View* ageItemTemplate = nullptr;

    // Top bar.
    View* goldText = nullptr;
    View* buyAmountText = nullptr;
    View* diamond = nullptr; // the diamond's own picture with its button

    // Shop panel.
    std::vector<View*> boostsBuyButtons;
    View* diamondBuyButton = nullptr;
    View* diamondPriceText = nullptr;

    // Settings panel.
    View* fxButton = nullptr;
    View* musicButton = nullptr;
    std::vector<View*> languageButtons;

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
};
