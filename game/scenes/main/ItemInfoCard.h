#pragma once

#include "game/scenes/main/MainViews.h"
#include "game/shell/ItemInfo.h"

// The info card of an age item over the screens, `itemInfo`: a dimmed layer that closes the
// card when pressed, and on it a frame with the item's `infoIcon` and `infoName`, what it makes
// (`infoMakes`), and under `infoNeeds` one cell per ingredient of its next level; `CloseInfo`
// closes it too.
void BuildItemInfoCard(MainViews& views, const Content& content);
ItemInfo::Views ItemInfoViews(const MainViews& views);
// The card's close controls, and the "i" of every card the age manager placed.
void WireItemInfoCard(const MainViews& views, ItemInfo& info);
