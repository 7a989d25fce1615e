/*
 * Checks chests, wheel, clothes and collections against each other and against the counts declared
 * for the save. Check starts with the declared counts and then walks each list, passing a broken
 * rule to the shared checks object together with the entry's name. The chest and wheel rules also
 * make sure that a draw has something it can give when the player already owns the rest. Both
 * kinds of reward list go through the same slot check.
 */
#include "game/content/RewardsChecks.h"

#include "game/save/Collection.h"

#include <string>

namespace {

// A slot that grants whatever the player already owns: gold, tickets and chests never run out.
bool AlwaysGranted(RewardType type) {
    return type == RewardType::Gold || type == RewardType::Ticket || type == RewardType::Chest;
}

} // namespace

RewardsChecks::RewardsChecks(const Content& content) : content(content), checks(content) {}

void RewardsChecks::Check() const {
    CheckCounts();
    for (std::size_t i = 0; i < content.chests.size(); ++i) {
        CheckChest(i);
    }
    CheckWheel();
    CheckClothes();
    CheckCollections();
}

// Index and list position have to agree, so an entry can be found by its index directly. An entry
// at position 2 with index 3 is reported as "is 3, not its position 2".
void RewardsChecks::Position(const std::string& entry, int index, std::size_t position) const {
    if (index != static_cast<int>(position)) {
        checks.Fail(entry, "is " + std::to_string(index) + ", not its position " +
                               std::to_string(position));
    }
}

// The declared sizes must equal the list lengths exactly: a chestSize of 4 with 5 chests fails,
// and so does 5 with 4.
void RewardsChecks::CheckCounts() const {
    const SaveContentCounts& counts = content.storeCounts;
    // One row per count, so a single loop makes the comparison and builds the message; a new
    // counted list needs only a row here.
    const struct {
        const char* count;
        int value;
        const char* list;
        std::size_t size;
    } pairs[] = {
        {"chestSize", counts.chestSize, "chests", content.chests.size()},
        {"clothesSize", counts.clothesSize, "clothes", content.clothes.size()},
        {"collectionSize", counts.collectionSize, "collections", content.collections.size()}};
    for (const auto& pair : pairs) {
        if (pair.value != static_cast<int>(pair.size)) {
            checks.Fail(std::string("storeCounts.") + pair.count,
                        "is " + std::to_string(pair.value) + ", but " + pair.list + " has " +
                            std::to_string(pair.size) + " entries");
        }
    }
    // The store's equipped list is read at its head, top and bottom entries.
    if (counts.equippableClothesSize < 3) {
        checks.Fail("storeCounts.equippableClothesSize", "is below 3, one per body slot");
    }
}

void RewardsChecks::CheckChest(std::size_t i) const {
    const ChestData& chest = content.chests[i];
    const std::string entry = ContentChecks::Item("chests", i);
    Position(entry + ".index", chest.index, i);
    // Rarity has no range test of its own; it is checked through the sound named after it, so
    // rarity 2 needs chest_opening_2.
    checks.SoundName(entry + ".rarity", "chest_opening_" + std::to_string(chest.rarity));
    if (chest.price < 0) {
        checks.Fail(entry + ".price", "is negative");
    }
    checks.Picture(entry + ".icon", chest.icon);
    // Equal bounds are allowed and mean a fixed amount of gold.
    if (chest.minGold < 0 || chest.maxGold < chest.minGold) {
        checks.Fail(entry + ".maxGold", "is below minGold, or minGold is negative");
    }
    CheckSlots(entry + ".rewards", chest.rewards);
    // Chances and rewards are paired by position. This has to come before the loop below, which
    // uses one index for both lists.
    if (chest.chances.size() != chest.rewards.size()) {
        checks.Fail(entry + ".chances", "has " + std::to_string(chest.chances.size()) +
                                            " entries for " + std::to_string(chest.rewards.size()) +
                                            " rewards");
    }
    bool grants = false;
    for (std::size_t s = 0; s < chest.chances.size(); ++s) {
        // Each chance is a percentage on its own; the sum of the list is not restricted, so 80 and
        // 70 together are fine.
        if (chest.chances[s] < 0 || chest.chances[s] > 100) {
            checks.Fail(ContentChecks::Item(entry + ".chances", s), "is not between 0 and 100");
        }
        // A slot counts only if it can come up and can be given to a player who owns everything.
        // Clothes at 50 with gold at 0 leaves this false, and so does an empty reward list.
        grants = grants || (chest.chances[s] > 0 && AlwaysGranted(chest.rewards[s].rewardType));
    }
    // Otherwise an opening could roll its passes again and again, forever.
    if (chest.maxRewardCount < 1) {
        checks.Fail(entry + ".maxRewardCount", "is below 1, so the chest could grant nothing");
    }
    if (!grants) {
        checks.Fail(entry + ".rewards", "has no gold, ticket or chest slot with a chance above "
                                        "0, so the chest could grant nothing");
    }
    checks.LanguageTexts(entry + ".name", chest.name);
}

void RewardsChecks::CheckSlots(const std::string& entry,
                               const std::vector<RewardData>& slots) const {
    for (std::size_t s = 0; s < slots.size(); ++s) {
        const std::string slot = ContentChecks::Item(entry, s);
        checks.Picture(slot + ".rewardImage", slots[s].rewardImage);
        // chestIndex matters only for chest slots and is ignored for the others. With no chests at
        // all, even index 0 is out of range.
        if (slots[s].rewardType == RewardType::Chest &&
            (slots[s].chestIndex < 0 ||
             slots[s].chestIndex >= static_cast<int>(content.chests.size()))) {
            checks.Fail(slot + ".chestIndex",
                        "is " + std::to_string(slots[s].chestIndex) + ", which is no chest");
        }
    }
}

void RewardsChecks::CheckWheel() const {
    const std::vector<RewardData>& kinds = content.wheelRewards;
    // Content without wheel prizes is valid, and the gold and ticket price rules below are then
    // not applied.
    if (kinds.empty()) {
        return;
    }
    CheckSlots("wheel.rewardDatas", kinds);
    // Unlike for a chest, tickets or chests do not satisfy this rule: one kind must be gold
    // itself.
    bool gold = false;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        gold = gold || kinds[k].rewardType == RewardType::Gold;
        // A chest prize is drawn from the chest rows.
        if (kinds[k].rewardType == RewardType::Chest && content.chests.empty()) {
            checks.Fail(ContentChecks::Item("wheel.rewardDatas", k), "is a chest, but chests is "
                                                                     "empty");
        }
    }
    // Replaced prizes and endless redraws fall back on gold.
    if (!gold) {
        checks.Fail("wheel.rewardDatas", "has no gold kind");
    }
    // A price of 0 is accepted.
    if (content.ticketPrice < 0) {
        checks.Fail("wheel.ticketPrice", "is negative");
    }
}

void RewardsChecks::CheckClothes() const {
    for (std::size_t i = 0; i < content.clothes.size(); ++i) {
        const ClothesData& clothes = content.clothes[i];
        const std::string entry = ContentChecks::Item("clothes", i);
        // The index is checked before the pictures, so a misplaced entry is reported as such
        // first.
        Position(entry + ".index", clothes.index, i);
        checks.Picture(entry + ".img", clothes.img);
        checks.Picture(entry + ".rewardImg", clothes.rewardImg);
    }
}

void RewardsChecks::CheckCollections() const {
    // The piece count is taken from a default Collection of the save code, so this rule follows
    // the record's size if that changes.
    const std::size_t pieces = static_cast<std::size_t>(Collection().PartSize());
    for (std::size_t i = 0; i < content.collections.size(); ++i) {
        const CollectionData& collection = content.collections[i];
        const std::string entry = ContentChecks::Item("collections", i);
        Position(entry + ".index", collection.index, i);
        if (collection.itemName.empty()) {
            checks.Fail(entry + ".itemName", "is empty");
        }
        if (collection.reward < 0) {
            checks.Fail(entry + ".reward", "is negative");
        }
        checks.Picture(entry + ".icon", collection.icon);
        // Each saved record holds this many pieces.
        if (collection.parts.size() != pieces) {
            checks.Fail(entry + ".parts", "has " + std::to_string(collection.parts.size()) +
                                              " pictures, not " + std::to_string(pieces));
        }
        // Each picture is checked under its own index, so a bad second piece of the first
        // collection is named collections[0].parts[1].
        for (std::size_t p = 0; p < collection.parts.size(); ++p) {
            checks.Picture(ContentChecks::Item(entry + ".parts", p), collection.parts[p]);
        }
    }
}
