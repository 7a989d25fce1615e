#pragma once

#include "engine/ui/PictureBook.h"
#include "game/content/AdvertSettings.h"
#include "game/content/AgeData.h"
#include "game/content/AgeItemSettings.h"
#include "game/content/BoostData.h"
#include "game/content/ChestData.h"
#include "game/content/ClothesData.h"
#include "game/content/CollectionData.h"
#include "game/content/DiamondData.h"
#include "game/content/HintData.h"
#include "game/content/MineData.h"
#include "game/content/MineEffectSettings.h"
#include "game/content/MineSettings.h"
#include "game/content/MissionData.h"
#include "game/content/OfferData.h"
#include "game/content/ScreenTexts.h"
#include "game/content/SoundData.h"
#include "game/content/TutorialOverlay.h"
#include "game/save/SaveContentCounts.h"

#include <map>
#include <string>
#include <vector>

// Everything authored for the game, loaded and checked once per run (ContentLoader) and then
// only read. Age items point at mines and earlier items inside it, so it moves but never copies.
struct Content {
    Content() = default;
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;
    Content(Content&&) = default;
    Content& operator=(Content&&) = default;

    // The folder it came from.
    std::string folder;

    // By mine index.
    std::vector<MineData> mines;
    std::vector<MineSettings> mineSettings;
    MineEffectSettings mineEffects;

    // Every age item, by age and then by index within the age.
    std::vector<AgeData> ageItemData;
    AgeItemSettings ageItemSettings;

    // By age index: the selector button's name per language, picture, background, music, and
    // the sound played when the age after it opens.
    std::vector<std::vector<std::string>> ageNames;
    std::vector<std::string> ageButtonIcons;
    std::vector<std::string> ageBackgrounds;
    std::vector<std::string> ageMusics;
    std::vector<std::string> ageCompletedSounds;

    std::vector<BoostData> boostData;
    // The factor of each prestige level; entry 0 is never applied.
    std::vector<int> prestigeMultipliers;
    // The selector's cycle. BuyMax, written "MAX" and only last, buys as many levels as can be
    // paid, up to MaxBuyLevels a press: a stock far past the prices would otherwise walk
    // without end.
    std::vector<int> buyAmounts;
    static constexpr int BuyMax = -1;
    static constexpr int MaxBuyLevels = 10000;
    // From progression.json: the missions of each prestige level, how many collection
    // indicators the missions panel shows, and the tutorial's overlays by step.
    std::vector<Missions> missions;
    int indicatorCount = 0;
    std::vector<TutorialOverlay> tutorial;
    // Shown once each, when a player first reaches what they are about.
    std::vector<HintData> hints;
    DiamondData diamond;
    // The timed offers, by index.
    std::vector<OfferData> offers;

    // Rewards and collectibles, each list by id. The wheel draws its prizes from its kinds;
    // a ticket for it costs ticketPrice gold.
    std::vector<ChestData> chests;
    std::vector<RewardData> wheelRewards;
    int ticketPrice = 0;
    std::vector<ClothesData> clothes;
    std::vector<CollectionData> collections;

    // The sound registry; names are unique.
    std::vector<SoundData> sounds;

    // Every picture the content and the screens name, from pictures.json.
    PictureBook pictures;
    // Pictures the screens use by role ("currencyIcon", "shopButton", ...), to picture names.
    std::map<std::string, std::string> screenPictures;

    ScreenTexts texts;
    AdvertSettings adverts;
    // Seconds of every popup's appear and disappear.
    float popTime = 0.5f;
    // Seconds of play between two autosaves, from 5 to 30.
    float autosaveSeconds = 5.0f;

    // The save store's list sizes: mines, boosts and items per age counted from above, the
    // rest authored in game.json until their content exists.
    SaveContentCounts storeCounts;

    int AgeLength() const { return static_cast<int>(ageMusics.size()); }
    // The items of one age, in index order; empty for an age that does not exist.
    std::vector<const AgeData*> ItemsOfAge(int age) const;
    // nullptr when no sound has this name.
    const SoundData* FindSound(const std::string& name) const;
    // The picture for a screen role; empty when the role is not authored.
    std::string ScreenPicture(const std::string& role) const;
};
