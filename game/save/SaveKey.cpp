/*
 * Ties the text of each save key to the member of the store that holds its value, and looks keys
 * up by that text. The table exists once; All hands out a view of it and Find searches that same
 * view, so both see the same entries in the same order.
 */
#include "game/save/SaveKey.h"

#include "game/save/FileSystem.h"

#include <algorithm>

std::span<const SaveKey> SaveKey::All() {
    using F = FileSystem;
    // Static because the returned span does not own the entries: with an ordinary local array, the
    // span and the pointers from Find would dangle. It is built on the first call.
    static const SaveKey keys[] = {
        {"gold", &F::_gold},
        {"ages", &F::ages},
        {"mines", &F::mines},
        {"collections", &F::collections},
        {"prestige", &F::_prestige},
        {"ticket", &F::_ticket},
        {"mineMultipliers", &F::mineMultipliers},
        {"agesMultipliers", &F::agesMultipliers},
        {"offersActiveTime", &F::offersActiveTime},
        {"offersNextOfferTime", &F::offersNextOfferTime},
        {"boostsBought", &F::boostsBought},
        {"lastActiveMine", &F::_lastActiveMine},
        {"lastActiveAge", &F::_lastActiveAge},
        {"lastActiveAgeItem", &F::_lastActiveAgeItem},
        {"selectedLanguage", &F::_selectedLanguage},
        {"activeMissions", &F::activeMissions},
        {"completedMissions", &F::completedMissions},
        {"chestQuantities", &F::chestQuantities},
        {"selectedWheelRewards", &F::selectedWheelRewards},
        {"selectedWheelAmount", &F::selectedWheelAmount},
        {"selectedWheelIndex1", &F::selectedWheelIndex1},
        {"selectedWheelIndex2", &F::selectedWheelIndex2},
        {"isClothesUnlocked", &F::isClothesUnlocked},
        {"equippedClothes", &F::equippedClothes},
        {"sound", &F::_sound},
        {"music", &F::_music},
        {"isTutorial", &F::_isTutorial},
        {"isDiamondUnlocked", &F::_isDiamondUnlocked},
        {"tutorialStep", &F::_tutorialStep},
        {"notation", &F::_notation},
        {"lastOnlineTime", &F::lastOnlineTime},
    };
    return keys;
}

// Exact, case-sensitive match from the top of the table. "gold" gives the first entry; "gold.save"
// gives null, since the names carry no extension, so callers must check the result.
const SaveKey* SaveKey::Find(std::string_view name) {
    const auto keys = All();
    const auto found = std::find_if(keys.begin(), keys.end(),
                                    [&](const SaveKey& key) { return key.name == name; });
    return found == keys.end() ? nullptr : &*found;
}
