#pragma once

#include "game/scenes/main/MainViews.h"
#include "game/shell/ShopStates.h"

#include <string>

class Diamond;
class SoundPlayer;
class Tweens;
class Language;
class Multipliers;

// The shop under `shop`: a scrolling list with the diamond's row `diamondRow` (its `buyButton`
// and `priceText`), then the boosts, one row per boost under `boostsBuyButtons` (each row is
// its buy button, with its line of text and price).
void BuildShopPanel(MainViews& views, const Content& content);
// Boost rows buy their boost, the diamond's button buys it (and takes the lock off the top
// bar's diamond), and the boost lines follow the player's language. A press that buys nothing
// (too little gold) shakes its control.
void WireShopPanel(const MainViews& views, const Content& content, Multipliers& multipliers,
                   Diamond& diamond, Language& language, Tweens& tweens, SoundPlayer& sounds);
// The rows whose states the shop shows: each boost's and the diamond's.
ShopStates::Views ShopStateViews(const MainViews& views, const Content& content);
