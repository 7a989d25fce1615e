#include "game/content/ContentSaveLimits.h"

#include <algorithm>
#include <cmath>

namespace {

// Decimal digits of the largest big number: a mantissa below 1000 on the top rung, which
// stands for 10^(rung + 2).
constexpr double LadderDigits = static_cast<double>(std::numeric_limits<int>::max()) + 5.0;

// The level at which a price of `base` growing by `multiplier` a level passes the top of the
// ladder; no play buys past it. A price that never grows sets no bound.
double LevelAtTop(float base, float multiplier) {
    if (!(multiplier > 1.0f) || !(base > 0.0f)) {
        return HUGE_VAL;
    }
    return (LadderDigits - std::log10(static_cast<double>(base))) /
           std::log10(static_cast<double>(multiplier));
}

SaveLimits::WheelPrize PrizeOf(RewardType type) {
    switch (type) {
    case RewardType::Chest:
        return SaveLimits::WheelPrize::Chest;
    case RewardType::Clothes:
        return SaveLimits::WheelPrize::Clothes;
    case RewardType::Collection:
        return SaveLimits::WheelPrize::CollectionPiece;
    case RewardType::Gold:
    case RewardType::Ticket:
        break;
    }
    return SaveLimits::WheelPrize::Plain;
}

} // namespace

SaveLimits ContentSaveLimits::Of(const Content& content) {
    SaveLimits limits;
    limits.counts = content.storeCounts;
    double top = 0.0; // the highest level any producer's price allows
    for (const MineData& mine : content.mines) {
        top = std::max({top, LevelAtTop(mine.baseClickCost, mine.clickCostMultiplier),
                        LevelAtTop(mine.baseAutoCost, mine.autoCostMultiplier)});
    }
    for (const AgeData& item : content.ageItemData) {
        for (std::size_t i = 0; i < item.baseCostMines.size(); ++i) {
            top = std::max(top, LevelAtTop(item.baseCostMines[i], item.costMultiplierMines[i]));
        }
        for (std::size_t i = 0; i < item.baseCostAges.size(); ++i) {
            top = std::max(top, LevelAtTop(item.baseCostAges[i], item.costMultiplierAges[i]));
        }
    }
    // A level plus the largest buy amount must still be an int.
    int largestBuy = 1;
    for (const int amount : content.buyAmounts) {
        largestBuy =
            std::max(largestBuy, amount == Content::BuyMax ? Content::MaxBuyLevels : amount);
    }
    const double intTop = static_cast<double>(std::numeric_limits<int>::max() - largestBuy);
    limits.maxLevel = static_cast<int>(std::min(top, intTop));

    limits.prestigeLevels = static_cast<int>(content.missions.size());
    for (const Missions& level : content.missions) {
        limits.maxMissions = std::max(limits.maxMissions, static_cast<int>(level.datas.size()));
    }
    for (const RewardData& kind : content.wheelRewards) {
        limits.wheelKinds.push_back(PrizeOf(kind.rewardType));
    }
    for (const CollectionData& collection : content.collections) {
        limits.collectionPieces.push_back(static_cast<int>(collection.parts.size()));
    }
    for (const ClothesData& item : content.clothes) {
        limits.clothesSlots.push_back(static_cast<int>(item.type));
    }
    for (const OfferData& offer : content.offers) {
        limits.offerActiveTimes.push_back(offer.MaxActiveTime());
        limits.offerNextTimes.push_back(offer.MaxNextOfferTime());
    }
    return limits;
}
