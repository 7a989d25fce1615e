#pragma once

#include "game/scenes/main/MainViews.h"

class AdManager;
class PopupManager;

// The popups over everything, under `PopupManager`: the shared backdrop `panel`, the unlock
// popup `popUp` (`icon`, `header`, `mainText`, `okButton`), the reincarnation popup
// `reincarnatePopup` (`Reincarnate`, `DisappearReincarnation`) and the offline-earnings popup
// `offlinePopUp` (`offlineTimeText`, the list `itemContainerSR` around `itemContainer`, the
// row template `offlineItemTemplate`, `TakeOffline` and `DoubleOffline` with its advert badge
// `adBadge` and spinner `loading/spinner`).
void BuildPopups(MainViews& views, const Content& content);
// The popups' own controls. The reincarnation's confirm control is the prestige reset's.
// The double control shows a rewarded advert first and doubles once it was watched.
void WirePopups(const MainViews& views, PopupManager& popups, AdManager& ads);
