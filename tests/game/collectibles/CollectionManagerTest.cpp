/*
 * Runs the main scene on saves with chosen collection records and checks the rows, the reward and
 * the random choice of pieces. A piece is a pair of collection index and part index, and a
 * collection has four parts. A row moves from incomplete, through complete with its collect
 * control shown, to collected, and the reward is paid on that last step. Unlock and Collect change
 * the record, the row and the save together, so the tests look at all three.
 */
#include "game/collectibles/CollectionManager.h"

#include "engine/ui/View.h"
#include "game/progression/BankManager.h"
#include "support/MainSceneRun.h"

#include <gtest/gtest.h>

namespace {

using support::MainSceneRun;

// A saved game whose collection 0 has these pieces and collected mark.
MainSceneRun::Setup Saved(std::vector<bool> pieces, bool collected) {
    MainSceneRun::Setup setup;
    setup.prepare = [pieces, collected](const std::string& dir) {
        // Writes one record for each collection in the content, each made from its own index, and
        // then changes only the first. The values are captured by copy because the lambda runs
        // after Saved has returned.
        std::vector<Collection> records;
        for (int i = 0; i < static_cast<int>(support::GameContent().collections.size()); ++i) {
            records.emplace_back(i);
        }
        records[0].isPartUnlocked = pieces;
        records[0].isCollected = collected;
        MainSceneRun::WriteSaved(dir, "gold", 0);
        MainSceneRun::WriteSaved(dir, "collections", records);
    };
    return setup;
}

bool Shown(const MainSceneRun& run, const std::string& path) {
    return run.Get(path).activeSelf();
}

TEST(CollectionManagerTest, RowsShowNameRewardAndTheirPiecesLockedOrNot) {
    MainSceneRun run(Saved({true, false, false, false}, false));
    const CollectionData& data = support::GameContent().collections[0];
    EXPECT_EQ(run.TextOf("container/0/nameText"), data.itemName);
    EXPECT_EQ(run.TextOf("container/0/rewardText"), std::to_string(data.reward) + "<sprite=0>");
    // Only part 0 is unlocked in this save, so neighbouring icons must differ in colour. With
    // three parts missing, neither the collect control nor the collected mark may show.
    EXPECT_EQ(run.Get("container/0/pieceIcons/0").image->color, CollectionItem::unlockedColor);
    EXPECT_EQ(run.Get("container/0/pieceIcons/1").image->color, CollectionItem::lockedColor);
    EXPECT_FALSE(Shown(run, "container/0/collect"));
    EXPECT_FALSE(Shown(run, "container/0/collected"));
}

TEST(CollectionManagerTest, TheLastPieceShowsCollectAndCollectingPaysOnce) {
    MainSceneRun run(Saved({true, true, true, false}, false));
    CollectionManager& collections = *CollectionManager::instance;
    const int reward = support::GameContent().collections[0].reward;

    // With the file gone, its absence after the first Unlock proves that nothing was written, and
    // its return after the second proves that something was.
    std::filesystem::remove(run.SaveFile("collections"));
    collections.Unlock({0, 1}); // already unlocked: nothing changes, nothing is saved
    EXPECT_FALSE(run.Saved("collections"));
    collections.Unlock({0, 3});
    EXPECT_TRUE(Shown(run, "container/0/collect"));
    EXPECT_TRUE(run.ReadSaved<std::vector<Collection>>("collections")[0].isPartUnlocked[3]);

    ASSERT_TRUE(run.Tap("ToggleCollections").clicked);
    ASSERT_TRUE(run.Tap("container/0/collect").clicked);
    // The save starts with 0 gold, so the balance equals the reward exactly when it has been paid
    // once.
    EXPECT_EQ(BankManager::instance->gold(), reward);
    EXPECT_FALSE(Shown(run, "container/0/collect"));
    EXPECT_TRUE(Shown(run, "container/0/collected"));
    EXPECT_TRUE(run.ReadSaved<std::vector<Collection>>("collections")[0].isCollected);
    // Calls Collect directly, since the hidden control can no longer be tapped. The method itself
    // has to refuse a second payment.
    collections.collectionItems()[0]->Collect();
    EXPECT_EQ(BankManager::instance->gold(), reward);

    run.Restart();
    // All four parts are still unlocked after the restart, so the row must let the collected mark
    // win over completeness, or the reward could be taken again.
    EXPECT_TRUE(Shown(run, "container/0/collected"));
    EXPECT_FALSE(Shown(run, "container/0/collect"));
}

TEST(CollectionManagerTest, ACompleteRowShowsItsCollectControlAtStart) {
    // Nothing is unlocked during this run, so the control has to be set up from the saved parts
    // and not only as a reaction to Unlock.
    MainSceneRun run(Saved({true, true, true, true}, false));
    EXPECT_TRUE(Shown(run, "container/0/collect"));
}

TEST(CollectionManagerTest, RandomPiecesAreLockedOnesOfIncompleteCollections) {
    MainSceneRun run(Saved({true, true, true, false}, false));
    CollectionManager& collections = *CollectionManager::instance;
    // The choice is random, so it is repeated. Collection 0 has just part 3 left, and whenever it
    // is drawn no other part may come with it.
    for (int i = 0; i < 50; ++i) {
        const CollectionPiece piece = collections.SelectRandomCollectionPiece();
        ASSERT_NE(piece, NoCollectionPiece);
        if (piece[0] == 0) {
            EXPECT_EQ(piece[1], 3);
        }
    }
    // Selecting unlocks nothing.
    EXPECT_FALSE(run.store().collections[0].isPartUnlocked[3]);
}

TEST(CollectionManagerTest, NoPieceIsLeftWhenEveryCollectionIsComplete) {
    MainSceneRun::Setup setup;
    setup.prepare = [](const std::string& dir) {
        std::vector<Collection> records;
        for (int i = 0; i < static_cast<int>(support::GameContent().collections.size()); ++i) {
            records.emplace_back(i);
            // The collected mark is not set here: having all four parts is enough to take a
            // collection out of the draw.
            records.back().isPartUnlocked.assign(4, true);
        }
        MainSceneRun::WriteSaved(dir, "gold", 0);
        MainSceneRun::WriteSaved(dir, "collections", records);
    };
    MainSceneRun run(setup);
    EXPECT_EQ(CollectionManager::instance->SelectRandomCollectionPiece(), NoCollectionPiece);
}

TEST(CollectionManagerTest, PiecePicturesOnlyForRealPieces) {
    MainSceneRun run;
    const CollectionManager& collections = *CollectionManager::instance;
    EXPECT_EQ(collections.GetCollectionPieceSprite({1, 2}),
              support::GameContent().collections[1].parts[2]);
    // Either index may be out of range, and both must be checked before the lookup. Parts run from
    // 0 to 3, so 4 is the first one past the end.
    EXPECT_EQ(collections.GetCollectionPieceSprite({-1, 2}), "");
    EXPECT_EQ(collections.GetCollectionPieceSprite({1, -1}), "");
    EXPECT_EQ(collections.GetCollectionPieceSprite({1, 4}), "");
}

} // namespace
