#pragma once

#include "game/scenes/main/MainViews.h"

class Language;

// The ages screen under `agesScreen`: the background, one page per age under `ages` holding
// its scrolling list `ageContents/<age>`, the row of age selector buttons `ageButtons/<age>`
// with their locks `ageLocks/<age>`, and the inactive age item template whose copies the age
// manager places in the lists. The selector buttons are wired by the main scene once the game
// controller exists.
void BuildAgesScreen(MainViews& views, const Content& content);
// Each page's age name (`ageName` on its banner), and on every card the age manager placed its
// upgrade caption, its item's name (`itemName`) and its lock's opener (`ageLockNeedName`),
// follow the player's language.
void WireAgesScreen(const MainViews& views, const Content& content, Language& language);
