/*
 * Runs the prize wheel in a main scene started from prepared save files and checks spins, tickets,
 * payment and the replacement of prizes that were won elsewhere. Saved writes a SavedWheel into
 * the save folder, so the tests know the six slots before the scene loads them. A spin takes its
 * ticket in memory at once, but the ticket, the prize and six new slots reach the disk together
 * when the wheel stops.
 */
#include "game/progression/WheelManager.h"

#include "engine/ui/View.h"
#include "game/collectibles/ClothesManager.h"
#include "game/collectibles/CollectionManager.h"
#include "game/progression/BankManager.h"
#include "game/progression/RewardOpener.h"
#include "support/MainSceneRun.h"

#include <gtest/gtest.h>

namespace {

using support::MainSceneRun;

// The shipped wheel's kinds, by position.
constexpr int GoldKind = 0;
constexpr int ClothesKind = 3;
constexpr int CollectionKind = 4;

// The four lists are parallel, with one entry per slot. index1 holds the clothes item or the
// collection and index2 the piece within the collection, -1 where the kind needs none. Unchanged,
// it is a wheel of six gold prizes with one ticket to spend.
struct SavedWheel {
    int gold = 0;
    int ticket = 1;
    std::vector<int> kinds{GoldKind, GoldKind, GoldKind, GoldKind, GoldKind, GoldKind};
    std::vector<int> amounts{1, 1, 1, 1, 1, 1};
    std::vector<int> index1{-1, -1, -1, -1, -1, -1};
    std::vector<int> index2{-1, -1, -1, -1, -1, -1};
    // Clothes left locked (all others owned); empty: none owned.
    std::vector<int> lockedClothes;
    // Pieces left locked, all others owned; empty: none owned.
    std::vector<CollectionPiece> lockedPieces;
};

MainSceneRun::Setup Saved(SavedWheel wheel) {
    MainSceneRun::Setup setup;
    // The wheel is captured by value, because the function runs after Saved has returned.
    setup.prepare = [wheel](const std::string& dir) {
        const Content& content = support::GameContent();
        // Written even when it is 0: without a gold file the start would replace the other keys
        // with defaults.
        MainSceneRun::WriteSaved(dir, "gold", wheel.gold);
        MainSceneRun::WriteSaved(dir, "ticket", wheel.ticket);
        MainSceneRun::WriteSaved(dir, "selectedWheelRewards", wheel.kinds);
        MainSceneRun::WriteSaved(dir, "selectedWheelAmount", wheel.amounts);
        MainSceneRun::WriteSaved(dir, "selectedWheelIndex1", wheel.index1);
        MainSceneRun::WriteSaved(dir, "selectedWheelIndex2", wheel.index2);
        if (!wheel.lockedClothes.empty()) {
            // Starts with everything owned and then takes the listed items away, so {4, 7} leaves
            // exactly items 4 and 7 to be won.
            std::vector<bool> owned(content.clothes.size(), true);
            for (const int i : wheel.lockedClothes) {
                owned[static_cast<std::size_t>(i)] = false;
            }
            MainSceneRun::WriteSaved(dir, "isClothesUnlocked", owned);
        }
        if (!wheel.lockedPieces.empty()) {
            std::vector<Collection> records;
            for (int i = 0; i < static_cast<int>(content.collections.size()); ++i) {
                records.emplace_back(i);
                records.back().isPartUnlocked.assign(4, true);
            }
            for (const CollectionPiece& piece : wheel.lockedPieces) {
                // A piece is a pair of collection and part: {2, 3} locks part 3 of collection 2.
                records[static_cast<std::size_t>(piece[0])]
                    .isPartUnlocked[static_cast<std::size_t>(piece[1])] = false;
            }
            MainSceneRun::WriteSaved(dir, "collections", records);
        }
    };
    return setup;
}

void ExpectSixSaved(const MainSceneRun& run) {
    for (const char* key : {"selectedWheelRewards", "selectedWheelAmount", "selectedWheelIndex1",
                            "selectedWheelIndex2"}) {
        // The lists are read back side by side at the next start, and one with another length
        // makes all prizes be drawn again.
        EXPECT_EQ(run.ReadSaved<std::vector<int>>(key).size(), 6u) << key;
    }
}

TEST(WheelManagerTest, TheAngleUnderThePointerPicksTheSlot) {
    struct Case {
        float angle;
        int slot;
    };
    // A slot spans 60 degrees and owns its lower edge, so 59.9 is still slot 0 and 60 is slot 1.
    // Angles outside one turn wrap around: 420 counts as 60, and -1 as 359, which is slot 5.
    for (const Case c : {Case{0.0f, 0}, Case{59.9f, 0}, Case{60.0f, 1}, Case{359.9f, 5},
                         Case{420.0f, 1}, Case{-1.0f, 5}}) {
        EXPECT_EQ(WheelManager::SlotAt(c.angle), c.slot) << c.angle;
    }
    MainSceneRun run;
    run.Get("WheelManager/wheel").rotation = 60.0f;
    EXPECT_EQ(WheelManager::instance->WinningSlot(), 1);
}

TEST(WheelManagerTest, ASpinTakesTheTicketPaysTheSlotAndDrawsSixNewPrizes) {
    MainSceneRun run(Saved({}));
    WheelManager& wheel = *WheelManager::instance;
    ASSERT_TRUE(run.Tap("ToggleWheel").clicked);
    ASSERT_TRUE(run.Tap("TurnWheel").clicked);
    EXPECT_EQ(wheel.ticket(), 0);
    // The spent ticket reaches the disk with the prize, never alone.
    run.Background();
    EXPECT_EQ(run.ReadSaved<int>("ticket"), 1);
    run.Foreground();
    run.Wait(1.0);
    EXPECT_FALSE(run.Get("TurnWheel").button->interactable);
    EXPECT_NE(run.Get("WheelManager/wheel").rotation, 0.0f);
    // The spin is still running 1 second after the tap and has ended by 3.6 seconds.
    run.Wait(2.6);
    EXPECT_EQ(run.ReadSaved<int>("ticket"), 0);
    // Every slot was gold of a saved amount 1: the paid gold is drawn afresh.
    const int gold = BankManager::instance->gold();
    // The amount is drawn from 50 up to but not including 150, and the game started with no gold.
    EXPECT_GE(gold, 50);
    EXPECT_LT(gold, 150);
    EXPECT_EQ(run.store().selectedWheelRewards.size(), 6u);
    ExpectSixSaved(run);
    EXPECT_TRUE(run.Get("TurnWheel").button->interactable);
    EXPECT_EQ(RewardOpener::instance->rewardItems().size(), 1u);

    run.Wait(1.0);
    ASSERT_TRUE(run.Tap("RewardOpener/collect").clicked);
    run.Wait(0.5);
    // The prize was paid when the wheel stopped, so collecting only closes the panel.
    EXPECT_EQ(BankManager::instance->gold(), gold);
    // A copy, to compare with the slots after the tap below.
    const std::vector<int> prizes = run.store().selectedWheelRewards;
    // The button stays tappable without a ticket; the tap arrives but starts no spin, so the
    // prizes must not change.
    ASSERT_TRUE(run.Tap("TurnWheel").clicked); // no ticket left
    run.Wait(4.0);
    EXPECT_FALSE(wheel.isSpinning());
    EXPECT_EQ(run.store().selectedWheelRewards, prizes);
}

TEST(WheelManagerTest, ThePrizesShowAgainAfterARestart) {
    MainSceneRun run;
    // Kept as a copy because the restart loads the list anew.
    const std::vector<int> kinds = run.store().selectedWheelRewards;
    ASSERT_EQ(kinds.size(), 6u);
    const std::string picture = run.Get("rewardImages/2").image->picture;
    run.Restart();
    EXPECT_EQ(run.store().selectedWheelRewards, kinds);
    EXPECT_EQ(run.Get("rewardImages/2").image->picture, picture);
}

TEST(WheelManagerTest, SavedPrizesThatDoNotFitTheContentAreDrawnAgain) {
    for (const bool shortList : {true, false}) {
        SavedWheel saved;
        if (shortList) {
            // Five entries against six in the other lists: the slots no longer match by position.
            saved.index2.pop_back();
        } else {
            // No prize of the content has position 99, so the saved kind cannot be looked up.
            saved.kinds[3] = 99;
        }
        MainSceneRun run(Saved(saved));
        const FileSystem& store = run.store();
        ASSERT_EQ(store.selectedWheelRewards.size(), 6u);
        ASSERT_EQ(store.selectedWheelIndex2.size(), 6u);
        for (const int kind : store.selectedWheelRewards) {
            EXPECT_LT(kind, static_cast<int>(support::GameContent().wheelRewards.size()));
        }
    }
}

TEST(WheelManagerTest, QuittingDuringASpinGivesTheTicketBack) {
    MainSceneRun run(Saved({}));
    // The ticket is taken only in memory at this point. The restart loads the count from the file,
    // which still holds 1, and the unfinished spin has paid nothing.
    WheelManager::instance->TurnWheel();
    run.Wait(1.0);
    run.Restart();
    EXPECT_EQ(WheelManager::instance->ticket(), 1);
    EXPECT_EQ(BankManager::instance->gold(), 0);
}

TEST(WheelManagerTest, NoClothesSlotIsDrawnWhenEverythingIsOwned) {
    MainSceneRun::Setup setup;
    setup.prepare = [](const std::string& dir) {
        MainSceneRun::WriteSaved(dir, "gold", 0);
        MainSceneRun::WriteSaved(dir, "isClothesUnlocked",
                                 std::vector<bool>(support::GameContent().clothes.size(), true));
    };
    // One draw could miss the clothes by luck, so three seeds give 18 slots to look at.
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        setup.seed = seed;
        MainSceneRun run(setup);
        for (const int kind : run.store().selectedWheelRewards) {
            EXPECT_NE(kind, ClothesKind);
        }
    }
}

TEST(WheelManagerTest, AClothesItemWonElsewhereBecomesGoldWhenNoneIsLeft) {
    SavedWheel saved;
    saved.kinds[0] = ClothesKind;
    saved.index1[0] = 4;
    saved.kinds[1] = ClothesKind;
    // Items 4 and 5 are on the wheel, and 7 is the only locked item that is not.
    saved.index1[1] = 5;
    saved.lockedClothes = {4, 5, 7};
    MainSceneRun run(Saved(saved));
    FileSystem& store = run.store();
    ClothesManager& clothes = *ClothesManager::instance;
    // A chest unlocks item 4 while it is on the wheel: the only locked item not on the wheel
    // takes its place.
    clothes.Unlock(7);
    // With 7 and 5 unlocked, item 4 is the only one left, which makes the random unlock below
    // predictable. Unlock itself leaves the wheel as it is; the random unlock also checks it for
    // the item won.
    clothes.Unlock(5);
    ASSERT_EQ(clothes.UnlockRandomClothes()->index, 4);
    EXPECT_EQ(store.selectedWheelRewards[0], GoldKind);
    EXPECT_EQ(store.selectedWheelAmount[0], 100);
    EXPECT_EQ(store.selectedWheelIndex1[0], -1);
    EXPECT_EQ(store.selectedWheelIndex1[1], 5); // won through the wheel's own unlock: kept
    // The replacement is on disk without a background or quit, so a restart cannot bring the won
    // item back to the wheel.
    EXPECT_EQ(run.ReadSaved<std::vector<int>>("selectedWheelRewards")[0], GoldKind);
    EXPECT_EQ(run.Get("rewardImages/0").image->picture, "reward_gold");
}

TEST(WheelManagerTest, AClothesSlotTakesAnotherLockedItemWhenOneIsLeft) {
    SavedWheel saved;
    saved.kinds[0] = ClothesKind;
    saved.index1[0] = 4;
    saved.lockedClothes = {4, 7};
    MainSceneRun run(Saved(saved));
    // Items 4 and 7 are the locked ones and 4 is named as won, so 7 is the only item the slot can
    // take.
    WheelManager::instance->CheckClothesForDuplicate(4);
    EXPECT_EQ(run.store().selectedWheelRewards[0], ClothesKind);
    EXPECT_EQ(run.store().selectedWheelIndex1[0], 7);
    EXPECT_EQ(run.Get("rewardImages/0").image->picture, support::GameContent().clothes[7].img);
}

TEST(WheelManagerTest, APieceWonElsewhereIsReplacedByAnotherOrByGold) {
    SavedWheel saved;
    saved.kinds[0] = CollectionKind;
    saved.index1[0] = 0;
    saved.index2[0] = 0;
    saved.lockedPieces = {{0, 0}, {2, 3}, {4, 1}};
    MainSceneRun run(Saved(saved));
    FileSystem& store = run.store();
    CollectionManager& collections = *CollectionManager::instance;
    collections.Unlock({0, 0});
    WheelManager::instance->CheckCollectionForDuplicate({0, 0});
    const CollectionPiece shown{store.selectedWheelIndex1[0], store.selectedWheelIndex2[0]};
    // With {0, 0} won, two locked pieces are left and either may be drawn, so the test goes on
    // with whichever one it was.
    EXPECT_TRUE(shown == (CollectionPiece{2, 3}) || shown == (CollectionPiece{4, 1}));
    EXPECT_EQ(run.Get("rewardImages/0").image->picture,
              collections.GetCollectionPieceSprite(shown));

    // The last locked piece, won from a chest while it is on the wheel: gold 100 instead.
    collections.Unlock(shown == (CollectionPiece{2, 3}) ? CollectionPiece{4, 1}
                                                        : CollectionPiece{2, 3});
    ChestData chest = support::GameContent().chests[0];
    chest.rewards = {{RewardType::Collection, "reward_piece", 0}};
    chest.chances = {100};
    chest.maxRewardCount = 1;
    // Opening the chest is enough to replace the slot; unlike above, the test does not call the
    // duplicate check itself.
    RewardOpener::instance->Open(chest);
    EXPECT_TRUE(store.collections[static_cast<std::size_t>(shown[0])]
                    .isPartUnlocked[static_cast<std::size_t>(shown[1])]);
    EXPECT_EQ(store.selectedWheelRewards[0], GoldKind);
    EXPECT_EQ(store.selectedWheelAmount[0], 100);
    EXPECT_EQ(store.selectedWheelIndex1[0], -1);
    EXPECT_EQ(store.selectedWheelIndex2[0], -1);
}

TEST(WheelManagerTest, TicketsBoughtWithExactlyThePriceLeaveNoGold) {
    const int price = support::GameContent().ticketPrice;
    SavedWheel saved;
    saved.gold = price;
    MainSceneRun run(Saved(saved));
    ASSERT_TRUE(run.Tap("ToggleShop").clicked);
    // Scrolls the list to its end, so that the ticket offer is in view for the tap.
    run.Get("shopList").scrollView()->SetVerticalNormalizedPosition(0.0f);
    run.Frames(1);
    ASSERT_TRUE(run.Tap("ShopWheelTicket/buyButton").clicked);
    EXPECT_EQ(run.TextOf("ShopWheelTicket/priceText"), std::to_string(price) + "<sprite=0>");
    ASSERT_TRUE(run.Tap("SureYes").clicked);
    EXPECT_EQ(BankManager::instance->gold(), 0);
    // The 1 saved ticket plus the one bought.
    EXPECT_EQ(WheelManager::instance->ticket(), 2);
    EXPECT_EQ(run.TextOf("ticketText"), "2");
    EXPECT_FALSE(run.Get("ShopWheelTicket/buyButton").button->interactable);
    EXPECT_FALSE(run.Get("sureButtons").activeSelf());
    // The button has to follow a change of the gold made elsewhere, with no further tap in the
    // shop.
    BankManager::instance->gold(price);
    EXPECT_TRUE(run.Get("ShopWheelTicket/buyButton").button->interactable);
}

} // namespace
