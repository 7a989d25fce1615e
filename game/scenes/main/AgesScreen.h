#pragma once

#include "game/scenes/main/MainViews.h"

class Language;

// The ages screen under `agesScreen`: the background, one page per age under `ages` holding
// its scrolling list `ageContents/<age>`, the row of age selector buttons `ageButtons/<age>`
// with their locks `ageLocks/<age>`, and the inactive age item template whose copies the age
// manager places in the lists. The selector buttons are wired by the main scene once the game
// controller exists.
void BuildAgesScreen(MainViews& views, const Content& content);
// The upgrade caption of every item card the age manager placed follows the player's language.
void WireAgesScreen(const MainViews& views, Language& language);
