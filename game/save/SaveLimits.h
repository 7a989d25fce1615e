#pragma once

#include "game/save/SaveContentCounts.h"

#include <limits>
#include <vector>

// What the game itself could save with its content: the bounds an imported save is held to.
struct SaveLimits {
    SaveContentCounts counts;
    // No play takes a level past this: prices would pass the top of the number ladder first,
    // and a level and a buy amount must still add up in an int.
    int maxLevel = std::numeric_limits<int>::max();
    // Far above what every boost, offer and prestige level together give, and low enough that a
    // production times it stays a finite number.
    static constexpr double MaxMultiplier = 1e15;
    // The settings' two notations: letter suffixes, powers of ten.
    static constexpr int Notations = 2;
    // The wheel's slots; its four saved lists hold one entry a slot, or none before a draw.
    static constexpr int WheelSlots = 6;

    // The prestige level runs from 0 to the content's levels (all of them done).
    int prestigeLevels = 0;
    // The most missions of any prestige level: saved ids are positions in a level's list.
    int maxMissions = 0;

    // What a wheel prize's two saved indices point at.
    enum class WheelPrize { Plain, Chest, Clothes, CollectionPiece };
    std::vector<WheelPrize> wheelKinds{}; // by prize kind
    std::vector<int> collectionPieces{};  // by collection
    std::vector<int> clothesSlots{};      // by clothes item: the equipped entry it is worn in
    // The longest each offer's clocks run, by offer.
    std::vector<float> offerActiveTimes{};
    std::vector<float> offerNextTimes{};
};
