/*
 * Holds the content directory the game ships with to the rules that its screens, texts and saves
 * rely on. The tests share one Content through Shipped(), which loads it on first use and hands it
 * out as const, so they can run alone or in any order.
 */
#include "game/content/ContentLoader.h"

#include <gtest/gtest.h>
#include <set>

namespace {

const Content& Shipped() {
    // Loaded once per process. If Load throws, the static stays unset and the next call tries
    // again.
    static const Content content = ContentLoader::Load(ERAFORGE_SOURCE_DIR "/content");
    return content;
}

TEST(ShippedContent, HoldsEnoughToPlay) {
    const Content& content = Shipped();
    EXPECT_GE(content.mines.size(), 6u);
    ASSERT_GE(content.AgeLength(), 3);
    for (int age = 0; age < content.AgeLength(); ++age) {
        EXPECT_GE(content.ItemsOfAge(age).size(), 5u) << "age " << age;
    }
    // The tutorial and the unlock popup know the first item by this name.
    EXPECT_EQ(content.ItemsOfAge(0).front()->ageItemName, "Cave");
    EXPECT_GE(content.boostData.size(), 4u);
    EXPECT_EQ(content.texts.tables.size(), 8u);
}

// Every prestige level the multipliers reach has its missions, so no reset leads to a level
// with nothing to do.
TEST(ShippedContent, EveryPrestigeLevelOfTheMultipliersHasMissions) {
    const Content& content = Shipped();
    // Both lists are indexed by prestige level, so equal sizes mean neither has a level the other
    // lacks.
    ASSERT_EQ(content.missions.size(), content.prestigeMultipliers.size());
    for (std::size_t level = 0; level < content.missions.size(); ++level) {
        EXPECT_FALSE(content.missions[level].datas.empty()) << "level " << level;
        EXPECT_LE(content.missions[level].datas.size(),
                  static_cast<std::size_t>(content.indicatorCount));
    }
}

TEST(ShippedContent, ItemsMixMinesWithEarlierItems) {
    const Content& content = Shipped();
    int mixed = 0;
    for (const AgeData& item : content.ageItemData) {
        mixed += !item.mines.empty() && !item.ages.empty() ? 1 : 0;
    }
    // The bound is a total over the ages, not a minimum for each: three ages need nine mixed
    // items, however they are spread.
    EXPECT_GE(mixed, content.AgeLength() * 3);
}

TEST(ShippedContent, EveryProducerHasItsOwnPicture) {
    const Content& content = Shipped();
    // One set serves all three loops, so a picture shared between a mine and a boost fails just
    // like one shared by two mines.
    std::set<std::string> icons;
    for (const MineData& mine : content.mines) {
        EXPECT_TRUE(icons.insert(mine.icon).second) << mine.mineName;
    }
    for (const AgeData& item : content.ageItemData) {
        EXPECT_TRUE(icons.insert(item.icon).second) << item.ageItemName;
    }
    for (const BoostData& boost : content.boostData) {
        EXPECT_TRUE(icons.insert(boost.icon).second) << boost.icon;
    }
}

// Each locked item shows the level of the item before it as its own unlock level minus 25, so
// the content keeps every step 25 levels apart for that text to be true.
TEST(ShippedContent, LockTextsShowThePreviousItemsUnlockLevel) {
    const Content& content = Shipped();
    for (int age = 0; age < content.AgeLength(); ++age) {
        const auto items = content.ItemsOfAge(age);
        // Starts at 1 because an age's first item has no predecessor. Levels 50 and 75 pass; 50
        // and 80 fail, since 80 - 25 is 55.
        for (std::size_t i = 1; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->nextItemUnlockLevel - 25, items[i - 1]->nextItemUnlockLevel)
                << items[i]->ageItemName;
        }
    }
}

TEST(ShippedContent, StoreCountsComeFromTheContent) {
    const Content& content = Shipped();
    const SaveContentCounts& counts = content.storeCounts;
    EXPECT_EQ(counts.mineSize, static_cast<int>(content.mines.size()));
    EXPECT_EQ(counts.boostSize, static_cast<int>(content.boostData.size()));
    // Must stop the test on a mismatch, because the loop below indexes ageItemSize by age.
    ASSERT_EQ(counts.ageItemSize.size(), static_cast<std::size_t>(content.AgeLength()));
    for (int age = 0; age < content.AgeLength(); ++age) {
        EXPECT_EQ(counts.ageItemSize[static_cast<std::size_t>(age)],
                  static_cast<int>(content.ItemsOfAge(age).size()));
    }
}

TEST(ShippedContent, EveryAgeHasALoopingTune) {
    const Content& content = Shipped();
    std::set<std::string> tunes(content.ageMusics.begin(), content.ageMusics.end());
    // The set drops repeated names, so equal sizes mean that no two ages share a tune.
    EXPECT_EQ(tunes.size(), content.ageMusics.size());
    for (const std::string& name : content.ageMusics) {
        EXPECT_GT(content.FindSound(name)->Duration(), 4.0f) << name;
    }
}

TEST(ShippedContent, ScreenTextsFallBackToTheirKey) {
    const ScreenTexts& texts = Shipped().texts;
    EXPECT_EQ(texts.Get(2, "Settings"), "Einstellungen");
    EXPECT_EQ(texts.Get(2, "No such text"), "No such text");
    // Index 9 lies past the eight tables, so even a key that exists elsewhere comes back
    // unchanged.
    EXPECT_EQ(texts.Get(9, "Settings"), "Settings");
}

} // namespace
