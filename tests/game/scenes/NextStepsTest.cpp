// What the screens tell a player about what to do next: locks that name what opens them, the
// names of ages and items, the item info card, costs coloured by what can be paid, the shop's
// row states, the bottom menu's mark and the feedback of a press that buys nothing.

#include "engine/ui/HitTest.h"
#include "engine/ui/ViewLayout.h"
#include "game/content/Content.h"
#include "game/economy/AgeItem.h"
#include "game/economy/GameController.h"
#include "game/economy/MineItem.h"
#include "game/progression/BankManager.h"
#include "game/scenes/main/Widgets.h"
#include "game/shell/SoundManager.h"
#include "support/MainSceneRun.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using support::GameContent;
using support::MainSceneRun;

// A saved game with the first age open up to its first item and nothing to spend.
MainSceneRun::Setup FirstAgeOpen() {
    MainSceneRun::Setup setup;
    setup.prepare = [](const std::string& dir) {
        MainSceneRun::WriteSaved(dir, "gold", 0);
        MainSceneRun::WriteSaved(dir, "lastActiveMine", 3);
        MainSceneRun::WriteSaved(dir, "lastActiveAge", 0);
        MainSceneRun::WriteSaved(dir, "lastActiveAgeItem", 0);
    };
    return setup;
}

Color TextColorOf(MainSceneRun& run, const std::string& path) {
    return run.Get(path).text->color;
}

void PressAndRelease(MainSceneRun& run, const std::string& path) {
    const Vec2 point = ScreenRect(run.Get(path)).Center();
    run.engine().input().PointerPress(point);
    run.engine().input().PointerRelease(point);
    run.Frames(1);
}

} // namespace

TEST(NextStepsTest, LocksNameTheProducerAndLevelThatOpenThem) {
    const Content& content = GameContent();
    MainSceneRun fresh;
    // A mine's lock: the mine itself, dimmed, and the mine before it with that mine's level.
    EXPECT_EQ(fresh.TextOf("mineContainer/1/mineLock/ownName"), content.mines[1].topText[0]);
    EXPECT_EQ(fresh.Get("mineContainer/1/mineLock/ownIcon").image->picture, content.mines[1].icon);
    EXPECT_EQ(fresh.Get("mineContainer/1/mineLock/needIcon").image->picture, content.mines[0].icon);
    EXPECT_EQ(fresh.TextOf("mineContainer/1/mineLock/needText"),
              "Opens when the " + content.mines[0].topText[0] + " reaches level " +
                  std::to_string(content.mines[0].nextItemUnlockLevel));
    // The first item of the first age: the mine that opens the age.
    const MineData* opener = nullptr;
    for (const MineData& mine : content.mines) {
        opener = mine.isAgeUnlocker ? &mine : opener;
    }
    ASSERT_NE(opener, nullptr);
    EXPECT_EQ(fresh.TextOf("ageContents/0/0/ageLockNeedName"), opener->topText[0]);
    EXPECT_EQ(fresh.TextOf("ageContents/0/0/ageLockLevelText"),
              "LVL." + std::to_string(opener->ageUnlockLevel));

    // Any later item: the item before it in the chain, at the level that really opens it.
    const auto second = content.ItemsOfAge(1);
    const AgeData& lastOfFirst = *content.ItemsOfAge(0).back();
    EXPECT_EQ(fresh.TextOf("ageContents/1/0/ageLockNeedName"), lastOfFirst.topText[0]);
    EXPECT_EQ(fresh.TextOf("ageContents/1/0/ageLockLevelText"),
              "LVL." + std::to_string(lastOfFirst.nextItemUnlockLevel));
    // The age selector's lock: the same opener as the age's first item.
    EXPECT_EQ(fresh.TextOf("ageLocks/1/needLevel"),
              "LVL." + std::to_string(lastOfFirst.nextItemUnlockLevel));
    EXPECT_EQ(fresh.Get("ageLocks/1/needIcon").image->picture, lastOfFirst.icon);
    EXPECT_EQ(fresh.TextOf("ageContents/1/1/ageLockLevelText"),
              "LVL." + std::to_string(second[0]->nextItemUnlockLevel));

    // Pages and cards name their age and item, in the player's language.
    EXPECT_EQ(fresh.TextOf("ages/1/ageName"), content.ageNames[1][0]);
    EXPECT_EQ(fresh.TextOf("ageContents/0/1/itemName"), content.ItemsOfAge(0)[1]->topText[0]);
    fresh.store().selectedLanguage(2);
    fresh.Restart();
    EXPECT_EQ(fresh.TextOf("ages/0/ageName"), content.ageNames[0][2]);
    EXPECT_EQ(fresh.TextOf("mineContainer/1/mineLock/ownName"), content.mines[1].topText[2]);
    EXPECT_NE(fresh.TextOf("mineContainer/1/mineLock/needText").find(content.mines[0].topText[2]),
              std::string::npos);
}

TEST(NextStepsTest, InfoCardAndCardCostsShowWhatCanBePaid) {
    MainSceneRun run(FirstAgeOpen());
    ASSERT_TRUE(run.Tap("MenuButtonClick1").clicked);
    run.Wait(0.3);
    const AgeItem& cave = *GameController::instance->ageItem(0, 0);
    const std::size_t ingredients = cave.data().mines.size() + cave.data().ages.size();
    EXPECT_EQ(TextColorOf(run, "ageContents/0/0/ingredientsContainer/0/ingredientCost"),
              AgeItem::UnaffordableColor);

    ASSERT_TRUE(run.Tap("ageContents/0/0/info").clicked);
    EXPECT_TRUE(run.Get("itemInfo").activeInHierarchy());
    EXPECT_EQ(run.TextOf("infoName"), cave.data().topText[0]);
    EXPECT_EQ(run.TextOf("infoMakes").rfind('+', 0), 0u);
    ASSERT_EQ(run.Get("infoNeeds").childCount(), static_cast<int>(ingredients));
    EXPECT_EQ(TextColorOf(run, "infoNeeds/0/cost"), AgeItem::UnaffordableColor);

    // Enough of the first ingredient turns its cost green on the card and on the info card.
    GameController::instance->mine(cave.data().mines[0]->index)->AddProduct(GeneralMath(1.0, 40));
    run.Frames(1);
    EXPECT_EQ(TextColorOf(run, "infoNeeds/0/cost"), AgeItem::AffordableColor);
    EXPECT_EQ(TextColorOf(run, "ageContents/0/0/ingredientsContainer/0/ingredientCost"),
              AgeItem::AffordableColor);
    ASSERT_TRUE(run.Tap("CloseInfo").clicked);
    EXPECT_FALSE(run.Get("itemInfo").activeInHierarchy());
}

TEST(NextStepsTest, ShopRowsShowUnaffordableAndBoughtStates) {
    const Content& content = GameContent();
    MainSceneRun run(FirstAgeOpen());
    ASSERT_TRUE(run.Tap("ToggleShop").clicked);
    EXPECT_EQ(TextColorOf(run, "boostsBuyButtons/0/price"), AgeItem::UnaffordableColor);
    EXPECT_EQ(TextColorOf(run, "diamondRow/buyButton/priceText"), AgeItem::UnaffordableColor);

    BankManager::instance->gold(content.boostData[0].price);
    run.Frames(1);
    EXPECT_NE(TextColorOf(run, "boostsBuyButtons/0/price"), AgeItem::UnaffordableColor);
    ASSERT_TRUE(run.Tap("boostsBuyButtons/0").clicked);
    run.Frames(1);
    EXPECT_EQ(run.TextOf("boostsBuyButtons/0/buyCaption/caption"), "Bought");
    EXPECT_EQ(run.TextOf("boostsBuyButtons/1/buyCaption/caption"), "Buy");
}

// The chests and the wheel ticket are bought again and again: only their price tells.
TEST(NextStepsTest, ChestAndTicketPricesShowWhatTheGoldPays) {
    const Content& content = GameContent();
    ASSERT_FALSE(content.chests.empty());
    std::vector<std::pair<std::string, int>> rows;
    for (const ChestData& chest : content.chests) {
        rows.emplace_back("chestContainer/" + std::to_string(chest.index), chest.price);
    }
    rows.emplace_back("ShopWheelTicket", content.ticketPrice);
    MainSceneRun run(FirstAgeOpen());
    ASSERT_TRUE(run.Tap("ToggleShop").clicked);
    for (const auto& [row, price] : rows) {
        EXPECT_EQ(TextColorOf(run, row + "/priceText"), AgeItem::UnaffordableColor) << row;
        BankManager::instance->gold(price - 1);
        run.Frames(1);
        EXPECT_EQ(TextColorOf(run, row + "/priceText"), AgeItem::UnaffordableColor) << row;
        BankManager::instance->gold(price);
        run.Frames(1);
        EXPECT_EQ(TextColorOf(run, row + "/priceText"), widgets::GoldColor) << row;
        BankManager::instance->gold(0);
        run.Frames(1);
    }
    // Spending the gold on a ticket turns its price red again.
    BankManager::instance->gold(content.ticketPrice);
    run.Get("shopList").scrollView()->SetVerticalNormalizedPosition(0.0f);
    run.Frames(1);
    ASSERT_TRUE(run.Tap("ShopWheelTicket/buyButton").clicked);
    ASSERT_TRUE(run.Tap("SureYes").clicked);
    EXPECT_EQ(TextColorOf(run, "ShopWheelTicket/priceText"), AgeItem::UnaffordableColor);
}

TEST(NextStepsTest, BottomMenuMarksTheScreenShownOrTheOpenShop) {
    MainSceneRun run;
    const auto marked = [&run](const std::string& button) {
        return run.Get(button + "/mark").activeInHierarchy();
    };
    EXPECT_TRUE(marked("MenuButtonClick0"));
    EXPECT_FALSE(marked("MenuButtonClick1"));
    ASSERT_TRUE(run.Tap("MenuButtonClick1").clicked);
    EXPECT_FALSE(marked("MenuButtonClick0"));
    EXPECT_TRUE(marked("MenuButtonClick1"));
    ASSERT_TRUE(run.Tap("ToggleShop").clicked);
    EXPECT_TRUE(marked("ToggleShop"));
    EXPECT_FALSE(marked("MenuButtonClick1"));
    ASSERT_TRUE(run.Tap("ToggleShop").clicked);
    EXPECT_TRUE(marked("MenuButtonClick1"));
}

// However a panel closes, the mark goes back to the screen shown.
TEST(NextStepsTest, BottomMenuMarkFollowsAPanelClosedOutsideTheMenu) {
    MainSceneRun run;
    ASSERT_TRUE(run.Tap("MenuButtonClick1").clicked);
    const auto marked = [&run](const std::string& button) {
        return run.Get(button + "/mark").activeInHierarchy();
    };
    const std::pair<const char*, std::function<void()>> closings[] = {
        {"Escape", [&run] { run.RunScript("key escape\nwait 0.5\n"); }},
        {"a tap outside", // on the menu's bar, between its buttons
         [&run] {
             run.engine().input().PointerPress({540, 1910});
             run.engine().input().PointerRelease({540, 1910});
             run.Frames(1);
         }},
        {"the missions opening over it", [&run] { ASSERT_TRUE(run.Tap("OpenMissions").clicked); }},
    };
    for (const auto& [how, close] : closings) {
        ASSERT_TRUE(run.Tap("ToggleShop").clicked) << how;
        ASSERT_TRUE(marked("ToggleShop")) << how;
        close();
        EXPECT_FALSE(run.Get("shop").activeInHierarchy()) << how;
        EXPECT_FALSE(marked("ToggleShop")) << how;
        EXPECT_TRUE(marked("MenuButtonClick1")) << how;
    }
}

TEST(NextStepsTest, APressThatBuysNothingShakesAndSounds) {
    MainSceneRun run;
    const std::string button = "mineContainer/0/autoUpgradeButton";
    ASSERT_FALSE(run.Get(button).button->interactable); // nothing to pay with yet
    const int level = GameController::instance->mine(0)->autoLevel();
    PressAndRelease(run, button);
    run.Wait(0.05);
    EXPECT_NE(run.Get(button).rotation, 0.0f);
    EXPECT_TRUE(SoundManager::instance->Find("refused")->isPlaying());
    EXPECT_EQ(GameController::instance->mine(0)->autoLevel(), level);
    run.Wait(0.5);
    EXPECT_EQ(run.Get(button).rotation, 0.0f); // back at rest

    // A shop row that stays pressable shakes when the gold does not reach.
    ASSERT_TRUE(run.Tap("ToggleShop").clicked);
    ASSERT_TRUE(run.Tap("boostsBuyButtons/0").clicked);
    run.Wait(0.05);
    EXPECT_NE(run.Get("boostsBuyButtons/0").rotation, 0.0f);
}
