#pragma once

#include "game/scenes/main/MainViews.h"

class OfferManager;

// The row of timed offers over the bottom menu, `offers`, one button per offer by index
// (`offers/1`: its picture `img`, its name or clock `text`, and behind them the glow
// `activeParticle` of a running mine boost), and over the screens the popup under
// `OfferManager`: the backdrop `panel` and `popUp` with `icon`, `topText`, `mainText`, the age
// boost's `ageSlider` with its fill `ageSliderFill`, `watchAdButton` with its spinner
// `loading/spinner`, `claimButton` and the close control `Disappear`.
void BuildOffers(MainViews& views, const Content& content);
// The popup's own controls. Each offer wires its button itself.
void WireOffers(const MainViews& views, OfferManager& offers);
