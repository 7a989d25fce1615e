#pragma once

#include "engine/device/DateTime.h"
#include "game/save/Age.h"
#include "game/save/Collection.h"
#include "game/save/Mine.h"
#include "game/save/SaveLimits.h"

#include <string>
#include <vector>

// Refuses what no play could have saved under a key: negative counts and levels, levels past
// the limit, marks outside the content, lists longer than the content, numbers that are not
// finite or below zero. The screens show whatever the store holds, so an import must not hand
// it a value they cannot show. One check per kind of key, named in the key table; each says
// what is wrong, naming the element ("[2].clickLevel is -1, below 0"), or nothing.
class ImportCheck {
  public:
    // Whatever the type holds is a value play can make.
    template <class T> static std::string Any(const T&, const SaveLimits&) { return {}; }

    // gold, tickets, the prestige level: from 0 up.
    static std::string Count(const int& value, const SaveLimits& limits);
    static std::string MineMark(const int& value, const SaveLimits& limits);
    // -1 for none, as for the two below.
    static std::string AgeMark(const int& value, const SaveLimits& limits);
    static std::string AgeItemMark(const int& value, const SaveLimits& limits);
    static std::string LanguageMark(const int& value, const SaveLimits& limits);

    // One of the content's tutorial overlays.
    static std::string TutorialStep(const int& value, const SaveLimits& limits);

    static std::string MissionIds(const std::vector<int>& ids, const SaveLimits& limits);
    static std::string ChestQuantities(const std::vector<int>& counts, const SaveLimits& limits);
    static std::string EquippedClothes(const std::vector<int>& slots, const SaveLimits& limits);
    static std::string BoostsBought(const std::vector<bool>& bought, const SaveLimits& limits);
    static std::string ClothesUnlocked(const std::vector<bool>& unlocked, const SaveLimits& limits);
    static std::string MineMultipliers(const std::vector<double>& factors,
                                       const SaveLimits& limits);
    static std::string AgesMultipliers(const std::vector<double>& factors,
                                       const SaveLimits& limits);
    static std::string OfferClocks(const std::vector<float>& seconds, const SaveLimits& limits);
    static std::string Mines(const std::vector<Mine>& mines, const SaveLimits& limits);
    static std::string Ages(const std::vector<Age>& ages, const SaveLimits& limits);
    static std::string Collections(const std::vector<Collection>& collections,
                                   const SaveLimits& limits);
};
