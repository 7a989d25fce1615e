/*
 * Checks the plain records that the save files are made of, in memory and without an engine or
 * files. The helpers define what zero and empty mean and build missions with a running counter, so
 * each test can tell a kept counter from a reset one. Missions hold ids and one shared counter,
 * mines hold a single mission, and ages hold parallel arrays with one slot per item, whose lengths
 * must stay equal to the size field.
 */
#include "game/save/Age.h"
#include "game/save/Collection.h"
#include "game/save/Mine.h"
#include "game/save/Mission.h"

#include <gtest/gtest.h>

namespace {

bool IsZero(const GeneralMath& n) {
    return n.value == 0.0 && n.exponent == 0;
}

// Empty covers the counter as well as the ids, so a mission that lost its ids but kept its
// progress does not pass.
bool IsEmpty(const Mission& m) {
    return m.missionCount == 0 && m.missionIds.empty() && IsZero(m.missionProduct);
}

// The product is set after the ids and is not zero, so a test can see whether adding or removing
// an id disturbs it.
Mission WithIds(std::initializer_list<int> ids) {
    Mission m;
    for (int id : ids) {
        m.AddMission(id);
    }
    m.missionProduct = GeneralMath(4.5, 3);
    return m;
}

} // namespace

TEST(MineRecord, NewRecordStartsAtTapLevelOneWithNothingElse) {
    const Mine mine;
    EXPECT_EQ(mine.clickLevel, 1);
    EXPECT_EQ(mine.autoLevel, 0);
    EXPECT_TRUE(IsZero(mine.product));
    EXPECT_TRUE(IsEmpty(mine.mission));
}

TEST(MineRecord, SaveSetsAllFourFields) {
    Mine mine;
    mine.Save(7, 3, GeneralMath(2.5, 6), WithIds({4}));
    EXPECT_EQ(mine.clickLevel, 7);
    EXPECT_EQ(mine.autoLevel, 3);
    EXPECT_EQ(mine.product.value, 2.5);
    EXPECT_EQ(mine.product.exponent, 6);
    EXPECT_EQ(mine.mission.missionIds, std::vector<int>({4}));
}

// The ids 5, 7, 9 stay as they are when 7 is added again, and the count stays 3. The count must
// match the length of the list.
TEST(MissionRecord, AddKeepsAttachOrderAndIgnoresDuplicates) {
    Mission m = WithIds({5, 7, 9});
    m.AddMission(7);
    EXPECT_EQ(m.missionIds, std::vector<int>({5, 7, 9}));
    EXPECT_EQ(m.missionCount, 3);
    // A new id joins the counter that is already running.
    m.AddMission(2);
    EXPECT_EQ(m.missionProduct.value, 4.5);
}

TEST(MissionRecord, RemoveKeepsOthersInOrderAndCounterUntilLastGoes) {
    Mission m = WithIds({5, 7, 9, 11});
    m.RemoveMission(7);
    EXPECT_EQ(m.missionIds, std::vector<int>({5, 9, 11}));
    EXPECT_EQ(m.missionCount, 3);
    EXPECT_EQ(m.missionProduct.value, 4.5);

    m.RemoveMission(5);
    m.RemoveMission(11);
    EXPECT_EQ(m.missionIds, std::vector<int>({9}));
    EXPECT_EQ(m.missionProduct.exponent, 3);

    // Removing the last id also resets the counter, so a mission attached later starts from zero.
    m.RemoveMission(9);
    EXPECT_TRUE(IsEmpty(m));
}

TEST(MissionRecord, RemovingAnUnattachedIdChangesNothing) {
    Mission m = WithIds({5, 7});
    m.RemoveMission(8);
    EXPECT_EQ(m.missionIds, std::vector<int>({5, 7}));
    EXPECT_EQ(m.missionCount, 2);
    EXPECT_EQ(m.missionProduct.value, 4.5);

    Mission none;
    // On an empty mission the count must stay 0 and not drop to -1.
    none.RemoveMission(0);
    EXPECT_TRUE(IsEmpty(none));
}

TEST(MissionRecord, ResetClearsIdsAndCounter) {
    Mission m = WithIds({1, 2});
    m.ResetMission();
    EXPECT_TRUE(IsEmpty(m));
}

TEST(AgeRecord, SizedRecordHasIndependentZeroSlots) {
    const Age empty;
    EXPECT_EQ(empty.size, 0);
    EXPECT_TRUE(empty.levels.empty() && empty.products.empty() && empty.missions.empty());

    Age age(3);
    ASSERT_EQ(age.size, 3);
    ASSERT_EQ(age.levels.size(), 3u);
    ASSERT_EQ(age.products.size(), 3u);
    ASSERT_EQ(age.missions.size(), 3u);
    age.Save(0, 4, GeneralMath(1.5, 3), WithIds({6}));
    EXPECT_EQ(age.levels, std::vector<int>({4, 0, 0}));
    // Writing slot 0 must not show in slots 1 and 2, so each slot needs a mission of its own.
    for (int i : {1, 2}) {
        EXPECT_TRUE(IsZero(age.products[i]));
        EXPECT_TRUE(IsEmpty(age.missions[i]));
    }
    EXPECT_EQ(age.missions[0].missionIds, std::vector<int>({6}));
}

TEST(AgeRecord, GrowingKeepsOldSlotsAndAddsZeroOnes) {
    Age age(3);
    age.Save(1, 5, GeneralMath(2.0, 9), WithIds({3}));
    // The argument is the number of slots to add, not the new total: 3 plus 2 gives 5. All three
    // arrays have to grow together.
    age.IncreaseArraySize(2);
    ASSERT_EQ(age.size, 5);
    ASSERT_EQ(age.levels.size(), 5u);
    ASSERT_EQ(age.products.size(), 5u);
    ASSERT_EQ(age.missions.size(), 5u);
    EXPECT_EQ(age.levels, std::vector<int>({0, 5, 0, 0, 0}));
    EXPECT_EQ(age.products[1].exponent, 9);
    EXPECT_EQ(age.missions[1].missionIds, std::vector<int>({3}));
    EXPECT_TRUE(IsZero(age.products[4]));
    EXPECT_TRUE(IsEmpty(age.missions[3]));
}

// Here the argument is the wanted total. A size of 4 with 6 wanted adds 2, while 3 with 2 wanted
// stays 3, so saved slots are not dropped when the content gets smaller.
TEST(AgeRecord, InitialSizeCheckGrowsButNeverShrinks) {
    struct Case {
        int size, wanted, expected;
    };
    for (const Case c : {Case{3, 2, 3}, Case{3, 3, 3}, Case{4, 6, 6}, Case{0, 2, 2}}) {
        Age age(c.size);
        age.InitialSizeCheck(c.wanted);
        EXPECT_EQ(age.size, c.expected) << c.size << " -> " << c.wanted;
        EXPECT_EQ(age.levels.size(), static_cast<std::size_t>(c.expected));
        EXPECT_EQ(age.missions.size(), static_cast<std::size_t>(c.expected));
    }
}

TEST(CollectionRecord, NewRecordHasFourLockedPiecesAndIsNotCollected) {
    const Collection c(2);
    EXPECT_EQ(c.index, 2);
    EXPECT_EQ(c.PartSize(), 4);
    EXPECT_EQ(c.isPartUnlocked, std::vector<bool>(4, false));
    EXPECT_FALSE(c.isCollected);
}
