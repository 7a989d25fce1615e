#pragma once

#include "engine/device/DateTime.h"
#include "game/save/Age.h"
#include "game/save/Collection.h"
#include "game/save/Mine.h"
#include "game/save/SaveLimits.h"

#include <map>
#include <string>
#include <string_view>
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

    // gold, tickets: from 0 up.
    static std::string Count(const int& value, const SaveLimits& limits);
    // Within the content's levels.
    static std::string Prestige(const int& value, const SaveLimits& limits);
    static std::string Notation(const int& value, const SaveLimits& limits);
    static std::string MineMark(const int& value, const SaveLimits& limits);
    // -1 for none, as for the two below.
    static std::string AgeMark(const int& value, const SaveLimits& limits);
    static std::string AgeItemMark(const int& value, const SaveLimits& limits);
    static std::string LanguageMark(const int& value, const SaveLimits& limits);

    // One of the content's tutorial overlays.
    static std::string TutorialStep(const int& value, const SaveLimits& limits);

    // Positions in a level's list, each once; no more active ones than the list shows.
    static std::string ActiveMissions(const std::vector<int>& ids, const SaveLimits& limits);
    static std::string CompletedMissions(const std::vector<int>& ids, const SaveLimits& limits);
    // The wheel's lists: one entry a slot, or none.
    static std::string WheelKinds(const std::vector<int>& kinds, const SaveLimits& limits);
    static std::string WheelAmounts(const std::vector<int>& amounts, const SaveLimits& limits);
    static std::string WheelIndices(const std::vector<int>& indices, const SaveLimits& limits);
    static std::string ChestQuantities(const std::vector<int>& counts, const SaveLimits& limits);
    static std::string EquippedClothes(const std::vector<int>& slots, const SaveLimits& limits);
    static std::string BoostsBought(const std::vector<bool>& bought, const SaveLimits& limits);
    static std::string ClothesUnlocked(const std::vector<bool>& unlocked, const SaveLimits& limits);
    static std::string MineMultipliers(const std::vector<double>& factors,
                                       const SaveLimits& limits);
    static std::string AgesMultipliers(const std::vector<double>& factors,
                                       const SaveLimits& limits);
    // Within the phase of each offer.
    static std::string OfferActiveClocks(const std::vector<float>& seconds,
                                         const SaveLimits& limits);
    static std::string OfferNextClocks(const std::vector<float>& seconds, const SaveLimits& limits);
    static std::string Statistics(const std::vector<double>& values, const SaveLimits& limits);
    static std::string Mines(const std::vector<Mine>& mines, const SaveLimits& limits);
    static std::string Ages(const std::vector<Age>& ages, const SaveLimits& limits);
    static std::string Collections(const std::vector<Collection>& collections,
                                   const SaveLimits& limits);

    // The lists of whole numbers of one save, by key.
    using IntLists = std::map<std::string_view, std::vector<int>>;
    // What keys given together break: a mission both active and completed, wheel lists of
    // different lengths, a wheel slot whose indices are not an item of its prize's kind.
    static std::string Relations(const IntLists& lists, const SaveLimits& limits);
};
