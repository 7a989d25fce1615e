#pragma once

class View;

// The views one mine row drives, filled by the mines screen builder. Every pointer is set.
struct MineViews {
    // The tap control over the mine's picture; the tap burst and the floating text are made
    // under it.
    View* click = nullptr;
    View* amount = nullptr;
    View* currentLevel = nullptr;
    View* nextLevel = nullptr;
    View* clickIncome = nullptr;
    View* clickCost = nullptr;
    // How many levels a press buys, shown while the selector is at MAX.
    View* clickBuyLevels = nullptr;
    View* autoBuyLevels = nullptr;
    View* autoIncome = nullptr;
    View* autoCost = nullptr;
    View* mineLock = nullptr;
    View* clickArrow = nullptr;
    View* autoArrow = nullptr;
    View* clickUpgradeButton = nullptr;
    View* autoUpgradeButton = nullptr;
    View* icon = nullptr;
    // The progress slider towards the next doubling: an image with a fill amount.
    View* fill = nullptr;
    // The badge that rises on each automatic tick, its picture and its text.
    View* autoProductionAnim = nullptr;
    View* autoAnimIcon = nullptr;
    View* autoAnimText = nullptr;
    // The badge that rises when the yield doubles: scale 1 while shown, 0 while hidden.
    View* doubledAnim = nullptr;
    // The label whose text the floating tap text shows.
    View* textParticleText = nullptr;
};
