#pragma once

#include "game/content/OfferType.h"

#include <string>
#include <vector>

// One timed offer: what it grants after a watched advert, and its two clocks.
struct OfferData {
    // Its position in the saved clock lists; the age boost is at 1, where the ages look.
    int index = 0;
    OfferType type = OfferType::MineBoost;
    // Seconds of the active phase a claim starts; for the age boost, the seconds a claim adds.
    float activeTime = 0.0f;
    // Seconds of cooldown after the active phase.
    float nextOfferTime = 0.0f;
    // The mine boost's factor, or the gold paid (its whole part).
    float count = 0.0f;
    std::string img;
    // The age boost's slider length, and the margin below it under which a claim is allowed.
    float ageMaxTime = 120.0f;
    float ageTimeUnit = 30.0f;
    // One per language: the button's and popup's title, the popup's text before the advert
    // and after it.
    std::vector<std::string> offerName;
    std::vector<std::string> offerMainText;
    std::vector<std::string> offerWatchedText;

    // The longest each clock runs in play: an age boost claimed just under its claim limit
    // adds a whole claim on top.
    float MaxActiveTime() const {
        return type == OfferType::AgeBoost ? ageMaxTime - ageTimeUnit + activeTime : activeTime;
    }
    float MaxNextOfferTime() const { return nextOfferTime; }
};
