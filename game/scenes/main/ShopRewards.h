#pragma once

#include "game/scenes/main/MainViews.h"

class Language;
class View;

// The shop's rows of rewards, added to its list: the chest rows under `chestContainer` (one per
// chest kind, by id: `icon`, `chestName`, `priceText`, `quantityText`, `buyButton` and
// `openButton`, each with its confirmation `sureBuy` (`BuyYes`, `BuyNo`) and `sureOpen`
// (`OpenYes`, `OpenNo`)), then the ticket row `ShopWheelTicket` (`priceText`, `buyButton`,
// `sureButtons` with `SureYes` and `SureNo`).
void BuildShopRewards(MainViews& views, View& list, const Content& content);
// The chest titles follow the player's language.
void WireShopRewards(const MainViews& views, const Content& content, Language& language);
