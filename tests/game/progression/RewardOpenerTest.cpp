/*
 * Opens chests with hand-picked slots in a running main scene and checks which rewards are
 * granted, what is paid and saved, and when the cells and the collect button appear. Chest swaps
 * the slots, chances and gold range of the first shipped chest, and OpenAndCollect plays one
 * opening and returns the kinds it granted. The scene has to be started first, because the
 * managers are reached through static instances. Random results are checked with certain chances,
 * or over enough openings that chance can hardly disturb them.
 */
#include "game/progression/RewardOpener.h"

#include "engine/ui/View.h"
#include "game/collectibles/ClothesManager.h"
#include "game/progression/BankManager.h"
#include "game/progression/ChestManager.h"
#include "game/progression/WheelManager.h"
#include "support/MainSceneRun.h"

#include <gtest/gtest.h>

namespace {

using support::MainSceneRun;

// Each type gets the same picture name. The chest index is passed here only for a Chest slot,
// where it names the chest that gains one.
RewardData Slot(RewardType type, int chestIndex = 0) {
    return {type, "reward_gold", chestIndex};
}

ChestData Chest(std::vector<RewardData> slots, std::vector<int> chances, int maxRewardCount,
                int minGold = 10, int maxGold = 20) {
    // Fields not set below keep the values of the first shipped chest. slots and chances are
    // parallel, the chance at a position being the percentage for the slot there, so both need the
    // same length.
    ChestData chest = support::GameContent().chests[0];
    chest.rewards = std::move(slots);
    chest.chances = std::move(chances);
    chest.maxRewardCount = maxRewardCount;
    chest.minGold = minGold;
    chest.maxGold = maxGold;
    return chest;
}

// A saved game in which every clothes item and every collection piece is owned, so those
// slots always fail.
MainSceneRun::Setup EverythingOwned() {
    MainSceneRun::Setup setup;
    setup.prepare = [](const std::string& dir) {
        const Content& content = support::GameContent();
        std::vector<Collection> records;
        for (int i = 0; i < static_cast<int>(content.collections.size()); ++i) {
            records.emplace_back(i);
            records.back().isPartUnlocked.assign(4, true);
        }
        // A start without a gold file resets the other keys to their defaults, so gold is written
        // although it is 0.
        MainSceneRun::WriteSaved(dir, "gold", 0);
        MainSceneRun::WriteSaved(dir, "collections", records);
        MainSceneRun::WriteSaved(dir, "isClothesUnlocked",
                                 std::vector<bool>(content.clothes.size(), true));
    };
    return setup;
}

// Opens the chest, lets every cell pop in and collects; returns the kinds granted.
std::vector<RewardType> OpenAndCollect(const ChestData& chest,
                                       std::vector<int>* amounts = nullptr) {
    RewardOpener& opener = *RewardOpener::instance;
    opener.Open(chest);
    std::vector<RewardType> kinds;
    // The kinds are copied before CollectRewards, because closing the panel empties its cells.
    for (const RewardData& reward : opener.rewards()) {
        kinds.push_back(reward.rewardType);
    }
    if (amounts != nullptr) {
        // Amounts are appended, so a caller that passes the same list gathers them over many
        // openings.
        amounts->insert(amounts->end(), opener.quantities().begin(), opener.quantities().end());
    }
    // Called directly and with no time run since Open, so hundreds of openings need not wait for
    // the collect button.
    opener.CollectRewards();
    return kinds;
}

TEST(RewardOpenerTest, AHundredAlwaysHitsAndZeroNever) {
    MainSceneRun run;
    const ChestData chest =
        Chest({Slot(RewardType::Gold), Slot(RewardType::Ticket), Slot(RewardType::Ticket)},
              {100, 0, 100}, 1);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(OpenAndCollect(chest), std::vector<RewardType>{RewardType::Gold});
    }
    // A new game starts with 1 ticket. The gold at 100 already fills the maximum of 1 in each
    // opening, so the ticket at 100 behind it adds nothing.
    EXPECT_EQ(WheelManager::instance->ticket(), 1);
}

TEST(RewardOpenerTest, MaxRewardCountEndsThePass) {
    MainSceneRun run;
    const ChestData chest =
        Chest({Slot(RewardType::Gold), Slot(RewardType::Gold), Slot(RewardType::Gold)},
              {100, 100, 100}, 2);
    RewardOpener::instance->Open(chest);
    // The third slot is just as certain as the others, so only the limit of 2 keeps it out.
    EXPECT_EQ(RewardOpener::instance->rewardItems().size(), 2u);
}

TEST(RewardOpenerTest, AFailedGrantTriplesTheChanceOfTheRestOfThePassOnce) {
    // Two failing slots in a row: the gold after them has 3 x 20, not 9 x 20.
    MainSceneRun run(EverythingOwned());
    // The ticket at 100 makes each pass grant something, so front() has an element to read and no
    // second pass rolls the gold again.
    const ChestData failing = Chest({Slot(RewardType::Clothes), Slot(RewardType::Collection),
                                     Slot(RewardType::Gold), Slot(RewardType::Ticket)},
                                    {100, 100, 20, 100}, 4);
    // A slot with chance 0 is skipped without trying its grant, which does not count as a failure:
    // the gold after it keeps its plain 20.
    const ChestData notRolled =
        Chest({Slot(RewardType::Clothes), Slot(RewardType::Gold), Slot(RewardType::Ticket)},
              {0, 20, 100}, 3);
    constexpr int Openings = 400;
    int tripled = 0;
    int plain = 0;
    for (int i = 0; i < Openings; ++i) {
        tripled += OpenAndCollect(failing).front() == RewardType::Gold ? 1 : 0;
        plain += OpenAndCollect(notRolled).front() == RewardType::Gold ? 1 : 0;
    }
    // Tripled once, 20 becomes 60 percent; tripled twice it would be 180 and hit each time. With
    // 400 openings the standard deviation is about 0.025, so 0.08 leaves more than three of them
    // on either side.
    EXPECT_NEAR(tripled / static_cast<double>(Openings), 0.6, 0.08);
    EXPECT_NEAR(plain / static_cast<double>(Openings), 0.2, 0.08);
    // Failed slots leave no cell.
    RewardOpener::instance->Open(failing);
    for (const RewardItem& item : RewardOpener::instance->rewardItems()) {
        EXPECT_EQ(item.itemImage->image->picture, "reward_gold");
    }
}

TEST(RewardOpenerTest, APassWithNothingGrantedRunsAgain) {
    MainSceneRun run;
    // At 1 in 100 a single pass nearly always grants nothing, so five openings with one reward
    // each show that empty passes are repeated.
    const ChestData chest = Chest({Slot(RewardType::Gold)}, {1}, 1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(OpenAndCollect(chest).size(), 1u);
    }
}

TEST(RewardOpenerTest, GoldComesFromTheLowerBoundUpToButNotTheUpper) {
    MainSceneRun run;
    std::vector<int> amounts;
    for (int i = 0; i < 300; ++i) {
        OpenAndCollect(Chest({Slot(RewardType::Gold)}, {100}, 1, 10, 20), &amounts);
    }
    // Ten values, 10 to 19, are possible. That one of them is missing from 300 draws has a
    // probability of about 0.9 to the power of 300, so both ends can be expected.
    EXPECT_EQ(*std::min_element(amounts.begin(), amounts.end()), 10);
    EXPECT_EQ(*std::max_element(amounts.begin(), amounts.end()), 19);
    int paid = 0;
    for (const int amount : amounts) {
        paid += amount;
    }
    EXPECT_EQ(BankManager::instance->gold(), paid);
    amounts.clear();
    // With equal bounds no number lies from 15 up to but not including 15; the amount is then the
    // bound itself.
    OpenAndCollect(Chest({Slot(RewardType::Gold)}, {100}, 1, 15, 15), &amounts);
    EXPECT_EQ(amounts, std::vector<int>{15});
}

TEST(RewardOpenerTest, TicketsAndChestsArePaidWhenTheChestOpens) {
    MainSceneRun run;
    RewardOpener& opener = *RewardOpener::instance;
    opener.Open(Chest({Slot(RewardType::Ticket), Slot(RewardType::Chest, 2)}, {100, 100}, 2));
    EXPECT_EQ(opener.rewardItems()[0].quantity->text->text, "1");
    EXPECT_EQ(ChestManager::instance->chestItems()[2]->quantity(), 1);
    // The 1 ticket of a new game plus the one just granted, before anything is collected. The same
    // 2 after the tap below shows that collecting does not pay again.
    EXPECT_EQ(WheelManager::instance->ticket(), 2);
    run.Wait(2.0);
    ASSERT_TRUE(run.Tap("RewardOpener/collect").clicked);
    EXPECT_EQ(WheelManager::instance->ticket(), 2);
    EXPECT_EQ(ChestManager::instance->chestItems()[2]->quantity(), 1);
}

TEST(RewardOpenerTest, CellsPopInOneByOneThenCollectShows) {
    MainSceneRun run;
    RewardOpener& opener = *RewardOpener::instance;
    opener.Open(Chest({Slot(RewardType::Gold), Slot(RewardType::Gold), Slot(RewardType::Gold)},
                      {100, 100, 100}, 3));
    const auto shown = [&] {
        int n = 0;
        for (const RewardItem& item : opener.rewardItems()) {
            n += item.cell->activeSelf() ? 1 : 0;
        }
        return n;
    };
    EXPECT_TRUE(run.Get("RewardOpener").activeSelf());
    EXPECT_EQ(shown(), 0);
    // Counted from Open, no cell shows at 0.55 seconds, one at 0.65, two at 0.85 and all three
    // with the collect button at 1.3. The waits add up, so changing one shifts the checks after
    // it.
    run.Wait(0.55);
    EXPECT_EQ(shown(), 0);
    run.Wait(0.1);
    EXPECT_EQ(shown(), 1);
    // A cell overshoots its full size while it pops in and has settled at exactly 1 when it is
    // checked again 0.2 seconds later.
    EXPECT_GT(opener.rewardItems()[0].cell->scale.x, 1.0f);
    run.Wait(0.2);
    EXPECT_EQ(shown(), 2);
    EXPECT_FLOAT_EQ(opener.rewardItems()[0].cell->scale.x, 1.0f);
    EXPECT_FALSE(run.Get("RewardOpener/collect").activeSelf());
    run.Wait(0.45);
    EXPECT_EQ(shown(), 3);
    EXPECT_TRUE(run.Get("RewardOpener/collect").activeSelf());
    EXPECT_FLOAT_EQ(run.Get("RewardOpener").panelGroup->alpha, 1.0f);

    ASSERT_TRUE(run.Tap("RewardOpener/collect").clicked);
    run.Wait(0.3);
    EXPECT_FALSE(run.Get("RewardOpener").activeSelf());
    EXPECT_EQ(run.Get("rewardContainer").childCount(), 0);
    EXPECT_EQ(opener.chestRarity(), -1);
}

TEST(RewardOpenerTest, GoldAndTicketsAreKeptWhenTheGameLeavesBeforeCollecting) {
    MainSceneRun run;
    RewardOpener& opener = *RewardOpener::instance;
    std::vector<int> gold;
    opener.Open(Chest({Slot(RewardType::Gold), Slot(RewardType::Ticket)}, {100, 100}, 2));
    // Copied, because the second opening below replaces the opener's own list.
    gold = opener.quantities();
    run.Background();
    EXPECT_EQ(run.ReadSaved<int>("gold"), gold[0]);
    EXPECT_EQ(run.ReadSaved<int>("ticket"), 2);
    // Collecting afterwards only closes.
    run.Foreground();
    run.Wait(2.0);
    ASSERT_TRUE(run.Tap("RewardOpener/collect").clicked);
    EXPECT_EQ(BankManager::instance->gold(), gold[0]);

    RewardOpener::instance->Open(Chest({Slot(RewardType::Gold)}, {100}, 1));
    const int more = RewardOpener::instance->quantities()[0];
    // This opening is never collected; its gold survives only because it was paid when the chest
    // opened.
    run.Restart();
    EXPECT_EQ(BankManager::instance->gold(), gold[0] + more);
}

TEST(RewardOpenerTest, OpeningAgainDuringTheFadeOutKeepsThePanelShown) {
    MainSceneRun run;
    RewardOpener& opener = *RewardOpener::instance;
    opener.Open("reward_gold", 1);
    run.Wait(1.0);
    opener.CollectRewards();
    // Short enough that the fade-out is still running. If it went on after the second Open, it
    // would hide the panel or leave it partly transparent.
    run.Wait(0.05);
    opener.Open("reward_ticket", 1);
    run.Wait(1.0);
    EXPECT_TRUE(run.Get("RewardOpener").activeSelf());
    EXPECT_FLOAT_EQ(run.Get("RewardOpener").panelGroup->alpha, 1.0f);
}

TEST(RewardOpenerTest, ASingleWheelPrizeShowsOneCellAndPaysNothing) {
    MainSceneRun run;
    RewardOpener::instance->Open("reward_gold", 75);
    run.Wait(1.0);
    ASSERT_EQ(RewardOpener::instance->rewardItems().size(), 1u);
    EXPECT_EQ(run.TextOf("rewardContainer/0/quantity"), "75");
    ASSERT_TRUE(run.Tap("RewardOpener/collect").clicked);
    // This form of Open only shows the amount: gold stays 0 even after collecting, so the caller
    // has to pay the prize itself.
    EXPECT_EQ(BankManager::instance->gold(), 0);
}

} // namespace
