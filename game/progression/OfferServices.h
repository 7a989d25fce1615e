#pragma once

#include "engine/runtime/Subscription.h"

#include <functional>

// What the timed offers ask of the parts of the game that sit above them (adverts, language),
// bound by the scene builder. An empty one means the part is not in the game.
struct OfferServices {
    // A rewarded advert, if one is ready; the callback runs only once it was watched to the end.
    std::function<void(std::function<void()>)> showAds;
    // Runs the handler after each change of the player's language, while the token lives.
    std::function<Subscription(std::function<void()>)> onLanguageChange;
};
