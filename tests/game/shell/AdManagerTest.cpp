/*
 * Tests the advert manager and the advert button on two kinds of service. ScriptedRun puts the
 * manager alone on a service that the test drives by hand, so a test decides what is ready and
 * which result is told, and can count how often a callback runs. StandInRun uses the engine's
 * local service instead, where adverts load as frames pass, so those tests move time forward with
 * Wait and look at the button, the spinner, the banner and the log. In both, the scene is built by
 * a registered function and reached through AdManager::instance or the active scene.
 */
#include "game/shell/AdManager.h"

#include "engine/ads/AdService.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/View.h"
#include "game/shell/AdButton.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr float Frame = 1.0f / 60.0f;

// A service the test drives by hand: it says what is ready and sends the news when told.
class ScriptedAds final : public AdService {
  public:
    void Initialize(const std::string& gameId, bool testMode) override {
        // The entry is "initialize " and the id, with " test" added only in test mode, so one
        // string checks both arguments.
        calls.push_back("initialize " + gameId + (testMode ? " test" : ""));
    }
    bool initialized() const override { return true; }
    void AddListener(AdListener& l) override { listeners.push_back(&l); }
    void RemoveListener(AdListener& l) override { std::erase(listeners, &l); }
    // A placement the test never set counts as not ready, so a new run starts with no advert to
    // show.
    bool IsReady(const std::string& placement) const override {
        const auto it = ready.find(placement);
        return it != ready.end() && it->second;
    }
    void Show(const std::string& placement) override { calls.push_back("show " + placement); }
    void SetBannerPosition(BannerPosition) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner() override {}

    // Tells the listeners a result whether or not an advert was shown, which lets a test send late
    // or repeated news. The loop walks the live list, so a listener must not add or remove
    // listeners while it is being told.
    void Finish(const std::string& placement, AdResult result) {
        for (AdListener* l : listeners) {
            l->OnAdFinished(placement, result);
        }
    }

    std::map<std::string, bool> ready;
    std::vector<std::string> calls;
    std::vector<AdListener*> listeners;
};

// The manager alone in a scene, on the scripted service.
struct ScriptedRun {
    ScriptedRun() {
        // The scene's function runs on each load, so loading "Ads" again tries to add a second
        // manager on the same service.
        engine.scenes().Register("Ads", [this](Scene& scene) {
            scene.Add<AdManager>(AdManager::Deps{service}, AdvertSettings{"7654321", false});
        });
        engine.scenes().LoadScene("Ads");
    }
    AdManager& ads() { return *AdManager::instance; }
    // A rewarded advert shown, counting the runs of its reward in `runs`.
    bool ShowCounted(int& runs) {
        return ads().ShowRewardedAd([&runs] { ++runs; });
    }

    // Declared before the engine and so destroyed after it: the manager in the engine's scene was
    // handed this service.
    ScriptedAds service;
    Engine engine;
};

TEST(AdManagerTest, StartsTheServiceOnceAndAReloadedSceneKeepsTheFirstManager) {
    ScriptedRun run;
    AdManager* first = AdManager::instance;
    run.engine.scenes().LoadScene("Ads");
    run.engine.Frame(Frame);
    EXPECT_EQ(AdManager::instance, first);
    // Two loads leave one start and one listener; a second manager that had gone on to start would
    // have added one of each.
    EXPECT_EQ(run.service.calls, (std::vector<std::string>{"initialize 7654321"}));
    EXPECT_EQ(run.service.listeners.size(), 1u);
}

// Each case asks for the same rewarded advert and differs only in the news that follows. The last
// one finishes under the other placement, which must not pay the reward that is waiting.
TEST(AdManagerTest, TheRewardRunsOnlyAfterAFinishedRewardedAdvertAndOnlyOnce) {
    const struct {
        const char* name;
        const char* placement;
        AdResult result;
        int runs;
    } cases[] = {
        {"finished", AdManager::rewardedID, AdResult::Finished, 1},
        {"skipped", AdManager::rewardedID, AdResult::Skipped, 0},
        {"failed", AdManager::rewardedID, AdResult::Failed, 0},
        {"a standard video finished", AdManager::videoID, AdResult::Finished, 0},
    };
    for (const auto& c : cases) {
        // A new run for each case, so a reward left waiting by one cannot be paid in the next.
        ScriptedRun run;
        run.service.ready[AdManager::rewardedID] = true;
        int runs = 0;
        ASSERT_TRUE(run.ShowCounted(runs));
        run.service.Finish(c.placement, c.result);
        EXPECT_EQ(runs, c.runs) << c.name;
    }
    ScriptedRun run;
    run.service.ready[AdManager::rewardedID] = true;
    int runs = 0;
    run.ShowCounted(runs);
    run.service.Finish(AdManager::rewardedID, AdResult::Finished);
    // News of a second finish, with no new advert asked for, pays nothing more.
    run.service.Finish(AdManager::rewardedID, AdResult::Finished);
    EXPECT_EQ(runs, 1);
}

// A request that shows nothing must not keep its callback. The finish sent afterwards would
// otherwise pay for an advert that was never shown, and the count would not stay 0.
TEST(AdManagerTest, NothingReadyShowsNothingAndDropsTheReward) {
    ScriptedRun run;
    int runs = 0;
    run.ads().ShowAds([&runs] { ++runs; });
    EXPECT_FALSE(run.ShowCounted(runs));
    EXPECT_FALSE(run.ads().rewardPending());
    run.service.Finish(AdManager::rewardedID, AdResult::Finished);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(run.service.calls.size(), 1u); // only the start
}

// The two counters tell which callback ran: a reward kept after the skip would raise the first,
// not the second.
TEST(AdManagerTest, AfterASkipOnlyTheNextAdvertsRewardRuns) {
    ScriptedRun run;
    run.service.ready[AdManager::rewardedID] = true;
    int skipped = 0;
    int watched = 0;
    run.ShowCounted(skipped);
    run.service.Finish(AdManager::rewardedID, AdResult::Skipped);
    run.ShowCounted(watched);
    run.service.Finish(AdManager::rewardedID, AdResult::Finished);
    EXPECT_EQ(skipped, 0);
    EXPECT_EQ(watched, 1);
}

// Two callbacks wait at once here, told apart by placement. The skip already runs the
// interstitial's, so the finish after it must not run it again, and the rewarded one stays pending
// because no news of its own advert came.
TEST(AdManagerTest, AnInterstitialGoesOnHoweverItsVideoEnds) {
    ScriptedRun run;
    run.service.ready[AdManager::videoID] = true;
    run.service.ready[AdManager::rewardedID] = true;
    int reward = 0;
    int goOn = 0;
    run.ShowCounted(reward);
    EXPECT_TRUE(run.ads().ShowInterstitialAd([&goOn] { ++goOn; }));
    run.service.Finish(AdManager::videoID, AdResult::Skipped);
    run.service.Finish(AdManager::videoID, AdResult::Finished);
    EXPECT_EQ(goOn, 1);
    EXPECT_EQ(reward, 0);
    EXPECT_TRUE(run.ads().rewardPending());
}

// The real stand-in of this build, with the game's placements, under a scene with one advert
// button and its spinner.
struct StandInRun {
    StandInRun() {
        EngineOptions options;
        options.ads = AdManager::LocalOptions();
        // Made here and not in the member list, because the options have to be filled in first.
        engine = std::make_unique<Engine>(options);
        engine->log().echo = false;
        // Subscribed before the scene loads, so that messages from its start would be caught too.
        logged = engine->log().messageReceived.Subscribe(
            [this](const std::string& text, const std::string&, LogType) { logs.push_back(text); });
        engine->scenes().Register("Ads", [this](Scene& scene) {
            AdManager& ads =
                scene.Add<AdManager>(AdManager::Deps{scene.engine().ads()}, AdvertSettings{});
            View& button = scene.root().CreateChild("watch");
            button.AddButton();
            View& loading = button.CreateChild("loading");
            spinner = &loading.CreateChild("spinner");
            scene.Add<AdButton>(AdButton::Deps{ads}, button, loading);
        });
        engine->scenes().LoadScene("Ads");
    }
    // Steps whole frames, rounded to the nearest: 2.5 seconds at 1/60 gives 150. Without the added
    // 0.5 a quotient just under 150 would be cut to 149.
    void Wait(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / Frame + 0.5); ++i) {
            engine->Frame(Frame);
        }
    }
    View& watch() { return *engine->root()->Find("watch"); }
    View& loading() { return *watch().Find("loading"); }
    AdButton& adButton() { return *engine->scenes().activeScene()->Find<AdButton>(); }

    std::unique_ptr<Engine> engine;
    std::vector<std::string> logs;
    // Declared after the engine and the list, so it is destroyed before the log it listens to and
    // the list it fills.
    Subscription logged;
    // Not owned: it points into the scene loaded by the constructor and is valid only as long as
    // that scene's views.
    View* spinner = nullptr;
};

TEST(AdButtonTest, APressWithAnAdvertLoadedShutsTheButtonForHalfASecondWithoutSpinner) {
    StandInRun run;
    run.Wait(2.5);
    run.watch().button->Click();
    EXPECT_FALSE(run.watch().button->interactable);
    // The two waits close in on the half second: still shut at 0.4, open again by 0.6.
    run.Wait(0.4);
    EXPECT_FALSE(run.watch().button->interactable);
    run.Wait(0.2);
    EXPECT_TRUE(run.watch().button->interactable);
    EXPECT_FALSE(run.loading().activeSelf());
    EXPECT_FALSE(run.adButton().checking());
    EXPECT_EQ(run.logs, (std::vector<std::string>{
                            "Is Loaded: True",
                            "Check Else girdi reklam yüklendi, buton true oldu, loading objesi "
                            "silindi"}));
}

TEST(AdButtonTest, WithoutAnAdvertTheSpinnerTurnsUntilOneLoads) {
    StandInRun run;
    // Set before any frame runs, so no advert can have loaded by the time of the press.
    run.engine->ads().SetFill(false);
    run.Wait(2.5);
    run.watch().button->Click();
    run.Wait(0.6);
    EXPECT_TRUE(run.loading().activeSelf());
    EXPECT_EQ(run.logs, (std::vector<std::string>{"Is Loaded: False",
                                                  "Loadinge girdi, Loading objesi true"}));
    // Still turning well after a single turn would have ended.
    run.Wait(2.5);
    // Two samples half a second apart show that the spinner is still moving, which its being
    // visible would not prove.
    const float before = run.spinner->rotation;
    run.Wait(0.5);
    EXPECT_NE(run.spinner->rotation, before);
    EXPECT_FALSE(run.watch().button->interactable);

    // From here an advert can load; the wait has to cover both that loading and the button's next
    // look at it.
    run.engine->ads().SetFill(true);
    run.Wait(3.5);
    EXPECT_TRUE(run.watch().button->interactable);
    EXPECT_FALSE(run.loading().activeSelf());
    EXPECT_FALSE(run.adButton().checking());
    EXPECT_EQ(run.logs.back(),
              "Check Else girdi reklam yüklendi, buton true oldu, loading objesi silindi");
}

TEST(AdManagerTest, TheBannerWaitsUntilReadyThenShowsAtTheBottomAndHides) {
    StandInRun run;
    // Moved to the top first, so that the bottom position seen later has to be set on the way to
    // showing the banner and is not just a default.
    run.engine->ads().SetBannerPosition(BannerPosition::TopCenter);
    AdManager::instance->ShowBanner();
    run.Wait(1.0);
    EXPECT_FALSE(run.engine->ads().bannerShown());
    // The banner was asked for once, before it was ready; by 2.6 seconds in all it has to appear
    // with no second call.
    run.Wait(1.6);
    EXPECT_TRUE(run.engine->ads().bannerShown());
    EXPECT_EQ(run.engine->ads().bannerPosition(), BannerPosition::BottomCenter);
    AdManager::instance->HideBanner();
    EXPECT_FALSE(run.engine->ads().bannerShown());
}

} // namespace
