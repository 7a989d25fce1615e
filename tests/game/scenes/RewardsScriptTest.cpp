#include "game/progression/BankManager.h"
#include "support/MainSceneRun.h"

#include <gtest/gtest.h>

namespace {

using support::MainSceneRun;

// The shipped wheel's clothes kind, and a head item that every slot of the saved wheel offers,
// so the spin wins it wherever the wheel stops.
constexpr int ClothesKind = 3;
constexpr int WonHead = 2;
constexpr int StartGold = 2000;

// A player's round of the rewards, as a script plays it: taps on the real views only.
const char* const Round = R"(seed 11
tap ToggleShop
wait 0.5
drag shopList 0 -700 0.3
wait 4
tap chestContainer/1/buyButton
wait 0.2
tap chestContainer/1/BuyYes
wait 0.2
tap chestContainer/1/openButton
wait 0.2
tap chestContainer/1/OpenYes
wait 3
tap RewardOpener/collect
wait 0.5
drag shopList 0 -900 0.3
wait 4
tap ShopWheelTicket/buyButton
wait 0.2
tap SureYes
wait 0.2
tap ToggleWheel
wait 0.2
tap TurnWheel
wait 4.5
tap RewardOpener/collect
wait 0.5
tap ToggleProfile
wait 0.2
tap ToggleMenu0
wait 0.2
tap headContainer/2
wait 0.2
print goldText
quit
)";

TEST(RewardsScriptTest, ARoundOfChestWheelAndClothesEndsSavedOnDisk) {
    MainSceneRun::Setup setup;
    setup.prepare = [](const std::string& dir) {
        MainSceneRun::WriteSaved(dir, "gold", StartGold);
        MainSceneRun::WriteSaved(dir, "isTutorial", false);
        MainSceneRun::WriteSaved(dir, "ticket", 0);
        MainSceneRun::WriteSaved(dir, "selectedWheelRewards", std::vector<int>(6, ClothesKind));
        MainSceneRun::WriteSaved(dir, "selectedWheelAmount", std::vector<int>(6, 1));
        MainSceneRun::WriteSaved(dir, "selectedWheelIndex1", std::vector<int>(6, WonHead));
        MainSceneRun::WriteSaved(dir, "selectedWheelIndex2", std::vector<int>(6, -1));
    };
    MainSceneRun run(setup);
    std::string out;
    std::string err;
    ASSERT_EQ(run.RunScript(Round, &out, &err), 0) << err;
    EXPECT_EQ(err, "");
    const Content& content = support::GameContent();

    // The chest was bought and opened; the ticket bought and spent on the spin.
    EXPECT_EQ(run.ReadSaved<std::vector<int>>("chestQuantities")[1], 0);
    EXPECT_EQ(run.ReadSaved<int>("ticket"), 0);
    const int gold = run.ReadSaved<int>("gold");
    EXPECT_EQ("goldText: active=true text=\"" + std::to_string(gold) + "\" interactable=- fill=-\n",
              out);
    // At least the chest's one gold slot was paid on collecting.
    EXPECT_GE(gold, StartGold - content.chests[1].price - content.ticketPrice +
                        content.chests[1].minGold);
    // The wheel's head item was won and is worn; six new prizes are saved.
    EXPECT_TRUE(run.ReadSaved<std::vector<bool>>("isClothesUnlocked")[WonHead]);
    EXPECT_EQ(run.ReadSaved<std::vector<int>>("equippedClothes")[0], WonHead);
    for (const char* key : {"selectedWheelRewards", "selectedWheelAmount", "selectedWheelIndex1",
                            "selectedWheelIndex2"}) {
        EXPECT_EQ(run.ReadSaved<std::vector<int>>(key).size(), 6u) << key;
    }
    EXPECT_TRUE(run.Saved("lastOnlineTime"));

    run.Restart();
    EXPECT_EQ(run.Get("avatar/head").image->picture, content.clothes[WonHead].img);
    EXPECT_EQ(BankManager::instance->gold(), gold);
}

} // namespace
