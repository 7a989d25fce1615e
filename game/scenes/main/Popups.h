#pragma once

#include "game/scenes/main/MainViews.h"

class PopupManager;

// The popups over everything, under `PopupManager`: the shared backdrop `panel`, the unlock
// popup `popUp` (`icon`, `header`, `mainText`, `okButton`), the reincarnation popup
// `reincarnatePopup` (`Reincarnate`, `DisappearReincarnation`) and the offline-earnings popup
// `offlinePopUp` (`offlineTimeText`, the list `itemContainerSR` around `itemContainer`, the
// row template `offlineItemTemplate`, `TakeOffline` and `DoubleOffline`).
void BuildPopups(MainViews& views, const Content& content);
// The popups' own controls. The reincarnation's confirm control is the prestige reset's.
void WirePopups(const MainViews& views, PopupManager& popups);
