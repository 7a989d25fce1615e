// A mine built with what it uses and nothing else: a store, a buy amount, multipliers, a
// sound player and the engine's tweens; no controller, no popups, no main scene.
#include "engine/audio/SoundPlayer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/View.h"
#include "game/content/Content.h"
#include "game/economy/BuyAmount.h"
#include "game/economy/MineItem.h"
#include "game/economy/Multipliers.h"
#include "game/economy/Prices.h"
#include "game/economy/Wallet.h"
#include "game/save/FileSystem.h"
#include "game/scenes/main/MainViews.h"
#include "game/scenes/main/MinesScreen.h"
#include "support/MainSceneRun.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using support::GameContent;
using support::TempFolder;

// Keeps the name of each effect in the order played, so a test can see that a sound was asked for
// without any audio. Music calls are dropped.
struct HeardSounds : SoundPlayer {
    std::vector<std::string> played;
    void Play(const std::string& effect) override { played.push_back(effect); }
    void PlayMusic(const std::string&) override {}
    void StopMusic() override {}
};

// The two gold overloads are the getter and the setter. The setter replaces the balance rather
// than adding to it, and nothing is written to disk.
struct Purse : Wallet {
    int balance = 0;
    int gold() const override { return balance; }
    void gold(int value) override { balance = value; }
};

EngineOptions InFolder(const TempFolder& folder) {
    EngineOptions options;
    options.dataDir = folder.path().string();
    return options;
}

// A scene of its own holding the first mine and what it uses, through its first frame.
class MineItemAloneTest : public ::testing::Test {
  protected:
    const Content& content = GameContent();
    TempFolder folder;
    // Declared after folder because its options are made from the folder's path. Members are
    // destroyed in reverse order, so the folder also outlives the engine that keeps its data
    // there.
    Engine engine{InFolder(folder)};
    HeardSounds sounds;
    Purse purse;
    FileSystem* store = nullptr;
    BuyAmount* buyAmount = nullptr;
    MineItem* mine = nullptr;

    // The pointers above stay null until Build has run for the loaded scene, so a test body may
    // use them only after this. The frame of zero seconds gives the components their first frame
    // without letting time pass.
    void SetUp() override {
        engine.scenes().Register("Mine", [this](Scene& scene) { Build(scene); });
        engine.scenes().LoadScene("Mine");
        engine.Frame(0.0f);
    }

    // The mine comes last because its Deps refer to the store, the buy amount and the multipliers
    // made before it. The multipliers get an empty button list, as there are no boost buttons
    // here.
    void Build(Scene& scene) {
        store = &scene.Add<FileSystem>(content.storeCounts);
        buyAmount = &scene.Add<BuyAmount>(nullptr, content.buyAmounts);
        Multipliers& multipliers = scene.Add<Multipliers>(
            Multipliers::Deps{.store = *store, .wallet = purse}, std::vector<View*>{},
            content.boostData, content.prestigeMultipliers);
        MainViews views;
        views.root = &scene.root();
        // BuildMinesScreen gets just the root and this container. It has to run before mineRows[0]
        // is read below, since it fills the rows.
        views.minesScreen = &scene.root().CreateChild("minesScreen");
        BuildMinesScreen(views, content);
        mine = &scene.Add<MineItem>(MineItem::Deps{.store = *store,
                                                   .buyAmount = *buyAmount,
                                                   .multipliers = multipliers,
                                                   .sounds = sounds,
                                                   .tweens = engine.tweens()},
                                    content.mines[0], content.mineSettings[0], content.mineEffects,
                                    views.mineRows[0]);
    }
};

TEST_F(MineItemAloneTest, TapsAndPricesFollowItsCollaborators) {
    mine->Click();
    EXPECT_EQ(mine->product(), mine->clickProduction());
    EXPECT_EQ(store->mines[0].product, mine->product());
    EXPECT_FALSE(sounds.played.empty());

    // One click moves from the first buy amount to the second, hence index 1 below. The level
    // passed to the price is 1, the click level of a new mine.
    buyAmount->Click();
    const MineData& data = content.mines[0];
    EXPECT_EQ(mine->buyAmount(), content.buyAmounts[1]);
    EXPECT_EQ(mine->clickUpgradeCost(),
              CalculateUpgradeCost(1, data.baseClickCost, data.clickCostMultiplier,
                                   content.buyAmounts[1]));
}

TEST_F(MineItemAloneTest, ReachingTheNextMinesLevelIsAnEventNotACall) {
    std::vector<bool> asked;
    const Subscription next =
        mine->OnNextMineReached.Subscribe([&](bool isPopUp) { asked.push_back(isPopUp); });
    // Far more product than the loop can spend, so each upgrade is affordable.
    mine->AddProduct(GeneralMath(1.0, 60));
    // The bound of 1000 ends the loop if upgrades stop raising the level; the test then fails on
    // the expectation instead of hanging.
    for (int i = 0; i < 1000 && mine->totalLevel() < content.mines[0].nextItemUnlockLevel; ++i) {
        mine->UpgradeClick();
    }
    mine->UpgradeClick(); // past it: asked once only
    EXPECT_EQ(asked, std::vector<bool>{true});
}

TEST_F(MineItemAloneTest, ItsRecordIsFoundAgainAfterTheStoresListIsReplaced) {
    // A new list in new memory, as an import or a migration makes.
    std::vector<Mine> replaced = store->mines;
    // Emptying the list first gives up the old records, so a mine that had kept a pointer to its
    // record would not reach the new one. The two taps must then both land in the new list's first
    // record, giving twice the tap yield.
    store->mines.clear();
    store->mines.shrink_to_fit();
    store->mines = std::move(replaced);
    mine->Click();
    mine->Click();
    EXPECT_EQ(store->mines[0].product, mine->product());
    EXPECT_EQ(store->mines[0].product, mine->clickProduction() * 2.0);
}

} // namespace
