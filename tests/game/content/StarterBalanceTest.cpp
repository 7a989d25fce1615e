#include "game/economy/AgeItem.h"
#include "game/economy/GameController.h"
#include "game/economy/MineItem.h"
#include "support/MainSceneRun.h"

#include <gtest/gtest.h>
#include <iostream>

namespace {

// A new player on the shipped content: taps the newest open mine three times a second and,
// every two seconds, buys every level it can afford, age items newest first. The game time at
// which the first milestones come is what the starter balance is tuned for.
class StarterPlayer {
  public:
    static constexpr float Step = 1.0f / 30.0f;

    explicit StarterPlayer(support::MainSceneRun& run)
        : run(run), controller(*run.Find<GameController>()) {}

    double seconds() const { return time; }

    // Plays until done() holds or the time runs out; false when it ran out.
    template <class Done> bool PlayUntil(Done done, double limit) {
        while (!done()) {
            if (time >= limit) {
                return false;
            }
            PlayStep();
        }
        return true;
    }

    GameController& game() { return controller; }

  private:
    void PlayStep() {
        const int tapsEvery = 10; // steps of 1/30 s: three taps a second
        const int buysEvery = 60; // two seconds
        if (step % tapsEvery == 0) {
            controller.mine(controller.lastActiveMine())->Click();
        }
        if (step % buysEvery == 0) {
            BuyAll();
        }
        run.Frames(1, Step);
        time += Step;
        ++step;
    }

    void BuyAll() {
        for (int m = 0; m <= controller.lastActiveMine(); ++m) {
            MineItem& mine = *controller.mine(m);
            for (int bought = 0; bought < 50 && CanBuy(mine); ++bought) {
                if (mine.product() >= mine.autoUpgradeCost()) {
                    mine.UpgradeAuto();
                } else {
                    mine.UpgradeClick();
                }
            }
        }
        const int age = controller.lastActiveAge();
        for (int i = controller.lastActiveAgeItem(); age >= 0 && i >= 0; --i) {
            AgeItem& item = *controller.ageItem(age, i);
            for (int bought = 0; bought < 50 && item.Check(); ++bought) {
                item.Upgrade();
            }
        }
    }

    static bool CanBuy(const MineItem& mine) {
        return mine.product() >= mine.autoUpgradeCost() ||
               mine.product() >= mine.clickUpgradeCost();
    }

    support::MainSceneRun& run;
    GameController& controller;
    double time = 0.0;
    long step = 0;
};

TEST(StarterBalance, FirstMilestonesComeWithinMinutes) {
    support::MainSceneRun run;
    StarterPlayer player(run);
    GameController& game = player.game();

    ASSERT_TRUE(player.PlayUntil([&] { return game.lastActiveMine() >= 1; }, 90.0));
    const double secondMine = player.seconds();
    ASSERT_TRUE(player.PlayUntil([&] { return game.lastActiveAge() >= 0; }, 12 * 60.0));
    const double firstAge = player.seconds();
    ASSERT_TRUE(player.PlayUntil(
        [&] { return game.lastActiveAge() > 0 || game.lastActiveAgeItem() >= 1; }, 30 * 60.0));
    const double secondItem = player.seconds();

    std::cout << "second mine " << secondMine << " s, first age " << firstAge / 60.0
              << " min, its second item " << secondItem / 60.0 << " min\n";
    // The age should not open in the first few minutes either: there is a chain of mines first.
    EXPECT_GT(firstAge, 4 * 60.0);
}

} // namespace
