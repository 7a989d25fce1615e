#include "game/content/ContentLoader.h"
#include "game/economy/AgeItem.h"
#include "game/economy/GameController.h"
#include "game/economy/Multipliers.h"
#include "game/progression/BankManager.h"
#include "game/progression/Offer.h"
#include "game/progression/OfferManager.h"
#include "game/shell/AdManager.h"
#include "support/Adverts.h"
#include "support/MainSceneRun.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using support::MainSceneRun;

// The game's offers by index.
constexpr int MineBoost = 0;
constexpr int AgeBoost = 1;
constexpr int Gold = 2;

std::string Button(int offer) {
    return "offers/" + std::to_string(offer);
}

Offer& OfferAt(MainSceneRun& run, int index) {
    Scene& scene = *run.engine().scenes().activeScene();
    for (int i = 0; i < scene.components().count(); ++i) {
        auto* offer = dynamic_cast<Offer*>(scene.components().at(i));
        if (offer != nullptr && offer->data().index == index) {
            return *offer;
        }
    }
    throw std::out_of_range("no offer " + std::to_string(index));
}

bool Interactable(MainSceneRun& run, int offer) {
    return run.Get(Button(offer)).button->interactable;
}

// Opens an offer's popup and watches its advert in the stand-in, to its end or skipped.
void Watch(MainSceneRun& run, int offer, bool toTheEnd = true) {
    const TapResult open = run.Tap(Button(offer));
    ASSERT_TRUE(open.clicked) << open.reason;
    run.Wait(0.6);
    support::WatchAdvert(run, "watchAdButton", toTheEnd);
}

// A claim as a player makes it: the advert watched to the end, then the claim button.
void Claim(MainSceneRun& run, int offer) {
    Watch(run, offer);
    ASSERT_TRUE(run.Tap("claimButton").clicked);
    run.Wait(0.6);
}

double MineFactor() {
    return Multipliers::instance->mines().at(0);
}

TEST(OffersTest, AMineBoostDoublesTheMinesForTenMinutesThenCoolsDownFifteen) {
    MainSceneRun run;
    EXPECT_EQ(run.TextOf(Button(MineBoost) + "/text"), "Mine Rush");
    Claim(run, MineBoost);
    Offer& offer = OfferAt(run, MineBoost);
    EXPECT_EQ(MineFactor(), 2.0);
    EXPECT_EQ(offer.status(), OfferStatus::Active);
    EXPECT_FALSE(Interactable(run, MineBoost));
    EXPECT_TRUE(run.Get(Button(MineBoost) + "/activeParticle").activeSelf());
    EXPECT_EQ(run.TextOf(Button(MineBoost) + "/text"), "00:10:00");
    // The claim is on disk at once, with the factors it changed.
    EXPECT_EQ(run.ReadSaved<std::vector<float>>("offersNextOfferTime").at(MineBoost), 900.0f);
    EXPECT_EQ(run.ReadSaved<std::vector<double>>("mineMultipliers").at(0), 2.0);

    run.Frames(1, 599.0f);
    EXPECT_EQ(run.TextOf(Button(MineBoost) + "/text"), "00:00:01");
    EXPECT_EQ(MineFactor(), 2.0);
    run.Frames(1, 1.0f);
    EXPECT_EQ(MineFactor(), 1.0);
    EXPECT_FALSE(run.Get(Button(MineBoost) + "/activeParticle").activeSelf());
    run.Frames(1, 0.5f);
    EXPECT_EQ(offer.status(), OfferStatus::OnCooldown);
    EXPECT_EQ(run.TextOf(Button(MineBoost) + "/text"), "00:15:00");
    EXPECT_FALSE(Interactable(run, MineBoost));

    run.Frames(1, 900.0f);
    EXPECT_EQ(offer.status(), OfferStatus::Usable);
    EXPECT_EQ(run.TextOf(Button(MineBoost) + "/text"), "Mine Rush");
    EXPECT_TRUE(Interactable(run, MineBoost));
}

TEST(OffersTest, TheClocksRunOnWhileTheGameIsClosed) {
    const struct {
        const char* name;
        int offer;
        double away;
        float activeLeft;
        float cooldownLeft;
        const char* text;
        double factor;
    } cases[] = {
        // The boost ended while away: the factors are divided back, and the cooldown ran for
        // the time away past its end too.
        {"mine boost over", MineBoost, 700.0, 0.0f, 200.0f, "00:03:20", 1.0},
        // Both clocks count the whole time away, the cooldown too while the boost runs.
        {"mine boost running", MineBoost, 100.0, 500.0f, 800.0f, "00:08:20", 2.0},
        {"gold cooling down", Gold, 100.0, 0.0f, 1700.0f, "00:28:20", 1.0},
        {"gold usable again", Gold, 2000.0, 0.0f, 0.0f, "Gold Gift", 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainSceneRun run;
        Claim(run, c.offer);
        run.Restart(c.away);
        const Offer& offer = OfferAt(run, c.offer);
        // Less the few seconds from the claim to the quit.
        EXPECT_NEAR(offer.activeTime(), c.activeLeft, 3.0f);
        EXPECT_NEAR(offer.nextOfferTime(), c.cooldownLeft, 3.0f);
        EXPECT_EQ(run.TextOf(Button(c.offer) + "/text"), c.text);
        EXPECT_EQ(Interactable(run, c.offer), c.cooldownLeft == 0.0f);
        EXPECT_EQ(MineFactor(), c.factor);
        EXPECT_EQ(run.ReadSaved<std::vector<double>>("mineMultipliers").at(0), c.factor);
    }
}

TEST(OffersTest, OnlyAnAdvertWatchedToTheEndGrants) {
    MainSceneRun run;
    Watch(run, MineBoost, false);
    EXPECT_FALSE(run.Get("claimButton").activeSelf());
    EXPECT_TRUE(run.Get("watchAdButton").activeSelf());
    ASSERT_TRUE(run.Tap("OfferManager/popUp/Disappear").clicked);
    run.Wait(0.6);
    EXPECT_FALSE(run.Get("OfferManager/popUp").activeSelf());
    EXPECT_EQ(MineFactor(), 1.0);
    EXPECT_EQ(OfferAt(run, MineBoost).status(), OfferStatus::Usable);

    // Watched to the end, the close control claims too.
    Watch(run, MineBoost);
    EXPECT_TRUE(run.Get("claimButton").activeSelf());
    EXPECT_EQ(MineFactor(), 1.0); // nothing until the popup closes
    ASSERT_TRUE(run.Tap("OfferManager/popUp/Disappear").clicked);
    EXPECT_EQ(MineFactor(), 2.0);
}

TEST(OffersTest, AWatchedOfferLeftUnclaimedIsGrantedWhenTheGameQuits) {
    MainSceneRun run;
    Watch(run, Gold);
    const int before = BankManager::instance->gold();
    run.Restart(5.0);
    EXPECT_EQ(BankManager::instance->gold(), before + 25);
    EXPECT_FALSE(Interactable(run, Gold));
}

TEST(OffersTest, TheAgeBoostCanBeClaimedWhileItsTimeIsBelowTheSliderLessItsMargin) {
    MainSceneRun run;
    Offer& offer = OfferAt(run, AgeBoost);
    const float limit = offer.data().ageMaxTime - offer.data().ageTimeUnit;
    int claims = 0;
    while (Interactable(run, AgeBoost) && claims < 10) {
        Claim(run, AgeBoost);
        ++claims;
    }
    // Each claim adds its time on top of what runs.
    EXPECT_EQ(claims, static_cast<int>(limit / offer.data().activeTime) + 1);
    EXPECT_GE(offer.activeTime(), limit);
    EXPECT_EQ(run.TextOf(Button(AgeBoost) + "/text").substr(0, 3), "01:");

    // Off until the time falls below the limit, and on again as soon as it has.
    run.Frames(1, offer.activeTime() - limit - 0.5f);
    EXPECT_GE(offer.activeTime(), limit);
    EXPECT_FALSE(Interactable(run, AgeBoost));
    run.Frames(1, 1.0f);
    EXPECT_LT(offer.activeTime(), limit);
    EXPECT_TRUE(Interactable(run, AgeBoost));

    // The popup's slider shows the time running, and after the advert what the claim makes it.
    ASSERT_TRUE(run.Tap(Button(AgeBoost)).clicked);
    run.Wait(0.6);
    EXPECT_TRUE(run.Get("ageSlider").activeSelf());
    const float max = offer.data().ageMaxTime;
    EXPECT_NEAR(run.Get("ageSliderFill").image->fillAmount, offer.activeTime() / max, 1e-3);
    ASSERT_TRUE(run.Tap("watchAdButton").clicked);
    run.Wait(5.1);
    run.Tap("Advert/Close");
    run.Wait(0.1);
    EXPECT_NEAR(run.Get("ageSliderFill").image->fillAmount,
                (offer.activeTime() + offer.data().activeTime) / max, 1e-3);
}

TEST(OffersTest, TheAgesEarnTheBoostedTimeWhileAway) {
    // With an age boost of 30 minutes left and ten minutes away, all ten minutes pay one
    // production a second instead of one a cycle.
    for (const bool boosted : {false, true}) {
        SCOPED_TRACE(boosted);
        MainSceneRun run;
        FileSystem& store = run.store();
        store.lastActiveAge(0);
        store.lastActiveAgeItem(0);
        store.ages[0].levels[0] = 1;
        store.mines[0].autoLevel = 1; // so the offline popup opens
        if (boosted) {
            Claim(run, AgeBoost);
        }
        run.Restart(600.0);
        const AgeItem& item = *GameController::instance->ageItem(0, 0);
        const double perCycle = item.production().value;
        const double expected =
            boosted ? perCycle * 600.0 : perCycle * 600.0 / item.maxProductionTime();
        EXPECT_NEAR(item.offlineEarnings().value, expected, expected * 1e-4);
    }
}

TEST(OffersTest, AGoldOfferPaysTheWholePartOfItsCount) {
    support::TempFolder content;
    std::filesystem::copy(ContentLoader::DefaultFolder(), content.path(),
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path file = content.path() / "game.json";
    nlohmann::ordered_json game = nlohmann::ordered_json::parse(std::ifstream(file));
    game["offers"][Gold]["count"] = 99.9;
    std::ofstream(file) << game.dump();
    MainSceneRun::Setup setup;
    setup.contentDir = content.path().string();

    MainSceneRun run(setup);
    const int before = BankManager::instance->gold();
    Claim(run, Gold);
    EXPECT_EQ(BankManager::instance->gold(), before + 99);
    EXPECT_EQ(run.ReadSaved<int>("gold"), before + 99);
}

TEST(OffersTest, AScriptClaimsAnOfferThroughTheAdvertAndItsSaveKeepsTheClock) {
    MainSceneRun run;
    std::string out;
    std::string err;
    const int code = run.RunScript("wait 2.5\n"
                                   "tap offers/2\n"
                                   "wait 0.6\n"
                                   "tap watchAdButton\n"
                                   "wait 5.1\n"
                                   "tap Advert/Close\n"
                                   "wait 0.2\n"
                                   "tap claimButton\n"
                                   "wait 1.5\n"
                                   "print offers/2/text\n"
                                   "quit\n",
                                   &out, &err);
    EXPECT_EQ(code, 0) << err;
    EXPECT_NE(out.find("offers/2/text: active=true text=\"00:29:59\""), std::string::npos) << out;
    EXPECT_EQ(run.ReadSaved<int>("gold"), 25);
    // As last written, at most a second before the quit.
    EXPECT_NEAR(run.ReadSaved<std::vector<float>>("offersNextOfferTime").at(Gold), 1798.5f, 1.0f);
}

} // namespace
