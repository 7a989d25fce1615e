/*
 * Fills a Content with the chests, wheel, clothes and collections of the game data. Read takes the
 * sections in turn and passes each entry to the builder for its kind, which returns a finished
 * record to append; chests and the wheel share the builder for rewards. Entries keep their file
 * order, so the place in the file becomes the position in the vector, and a second Read into the
 * same Content would add to the first.
 */
#include "game/content/RewardsReader.h"

void RewardsReader::Read(const ContentReader& game, Content& content) {
    for (const ContentReader& entry : game.Objects("chests", true)) {
        content.chests.push_back(ReadChest(entry));
    }
    // Without a wheel, both wheelRewards and ticketPrice keep what content already held.
    if (game.Has("wheel")) {
        const ContentReader wheel = game.Object("wheel");
        for (const ContentReader& entry : wheel.Objects("rewardDatas")) {
            content.wheelRewards.push_back(ReadReward(entry));
        }
        content.ticketPrice = wheel.Int("ticketPrice");
    }
    for (const ContentReader& entry : game.Objects("clothes", true)) {
        content.clothes.push_back(ReadClothes(entry));
    }
    for (const ContentReader& entry : game.Objects("collections", true)) {
        content.collections.push_back(ReadCollection(entry));
    }
}

ChestData RewardsReader::ReadChest(const ContentReader& entry) {
    ChestData chest;
    chest.rarity = entry.Int("rarity");
    chest.index = entry.Int("index");
    chest.price = entry.Int("price");
    chest.icon = entry.String("icon");
    chest.minGold = entry.Int("minGold");
    chest.maxGold = entry.Int("maxGold");
    for (const ContentReader& reward : entry.Objects("rewards")) {
        chest.rewards.push_back(ReadReward(reward));
    }
    chest.chances = entry.IntList("chances");
    chest.maxRewardCount = entry.Int("maxRewardCount");
    chest.name = entry.StringList("name");
    return chest;
}

RewardData RewardsReader::ReadReward(const ContentReader& entry) {
    RewardData reward;
    const int type = entry.Int("rewardType");
    // The number is held against the enum's first and last values before the cast, so a rewardType
    // of 5 goes to Fail with the list of valid ones.
    if (type < static_cast<int>(RewardType::Gold) || type > static_cast<int>(RewardType::Ticket)) {
        entry.Fail(entry.Entry("rewardType"),
                   "is not 0 (gold), 1 (collection), 2 (clothes), 3 (chest) or 4 (ticket)");
    }
    reward.rewardType = static_cast<RewardType>(type);
    reward.rewardImage = entry.String("rewardImage");
    // An entry without chestIndex reads as 0, which afterwards looks the same as one that names
    // chest 0.
    reward.chestIndex = entry.Int("chestIndex", 0);
    return reward;
}

ClothesData RewardsReader::ReadClothes(const ContentReader& entry) {
    ClothesData clothes;
    const int type = entry.Int("type");
    // Same range test as for rewards, here with 0 to 2 accepted.
    if (type < static_cast<int>(ClothesType::Head) ||
        type > static_cast<int>(ClothesType::Bottom)) {
        entry.Fail(entry.Entry("type"), "is not 0 (head), 1 (top) or 2 (bottom)");
    }
    clothes.type = static_cast<ClothesType>(type);
    clothes.index = entry.Int("index");
    clothes.img = entry.String("img");
    clothes.rewardImg = entry.String("rewardImg");
    return clothes;
}

CollectionData RewardsReader::ReadCollection(const ContentReader& entry) {
    CollectionData collection;
    collection.index = entry.Int("index");
    collection.itemName = entry.String("itemName");
    collection.reward = entry.Int("reward");
    collection.icon = entry.String("icon");
    collection.parts = entry.StringList("parts");
    return collection;
}
