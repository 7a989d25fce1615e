#pragma once

#include "game/scenes/main/MainViews.h"

class BuyAmount;

// The bar over the top of the screens: the gold balance `goldText` with the currency icon, the
// buy-amount selector `BuyAmount/Click` with its label `buyAmountText`, the diamond
// `Diamond/Click` with its lock badge `diamondLock` (the shop's wiring hides it once bought),
// and `OpenSettings`, which shows the settings panel.
void BuildTopBar(MainViews& views, const Content& content);
// The selector control steps the buy amount. The diamond wires its own button.
void WireTopBar(const MainViews& views, BuyAmount& buyAmount);
