#pragma once

#include "game/scenes/main/MainViews.h"

class Diamond;
class Language;
class Multipliers;

// The shop under `shop`: a scrolling list with the diamond's row `diamondRow` (its `buyButton`
// and `priceText`), then the boosts, one row per boost under `boostsBuyButtons` (each row is
// its buy button, with its line of text and price).
void BuildShopPanel(MainViews& views, const Content& content);
// Boost rows buy their boost, the diamond's button buys it (and takes the lock off the top
// bar's diamond), and the boost lines follow the player's language.
void WireShopPanel(const MainViews& views, const Content& content, Multipliers& multipliers,
                   Diamond& diamond, Language& language);
