/*
 * Drives the local advert service in a hand-made world: a scheduler, a scene with one button and a
 * listener that records each event as text. Time passes only in Advance, so a test must advance
 * before it can hear an event or see an advert go away. Tests show placements, tap the advert's
 * views by path and compare the events recorded since the last Take. The timings are those given
 * to the service: 2 s to load, 5 s for an advert and 3 s until a standard one can be skipped.
 */
#include "engine/ads/LocalAdService.h"

#include "engine/runtime/Scheduler.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewLayout.h"
#include "engine/ui/ViewPath.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* Name(AdResult result) {
    switch (result) {
    case AdResult::Failed:
        return "Failed";
    case AdResult::Skipped:
        return "Skipped";
    case AdResult::Finished:
        return "Finished";
    }
    return "?";
}

struct Recorder : AdListener {
    std::vector<std::string> events;

    void OnAdReady(const std::string& p) override { events.push_back("ready " + p); }
    void OnAdStarted(const std::string& p) override { events.push_back("started " + p); }
    void OnAdError(const std::string& m) override { events.push_back("error " + m); }
    void OnAdFinished(const std::string& p, AdResult r) override {
        events.push_back("finished " + p + " " + Name(r));
    }
    // Hands over the events and leaves the list empty, so each check sees only what came since the
    // one before.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
};

// A scene with one button under the advert, frames of 0.1 s of game time.
struct AdvertWorld {
    AdvertWorld() {
        root = std::make_unique<View>("root");
        root->CreateChild("play").SetAnchor({0.5f, 0.5f}).SetSize({200, 100}).AddButton();
        ads.AddListener(recorder);
    }

    void Advance(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just below a whole number does not
        // lose one: 2.1 s gives 21 frames.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            now += 0.1;
            scheduler.BeginFrame(now, ++frame);
            scheduler.Run();
            // Comes after the scheduler's work, so views destroyed in this frame are gone from the
            // tree before a test looks for them.
            SweepDestroyed(*root);
        }
    }

    void InitializeAndLoad() {
        ads.Initialize("1234567", true);
        // One frame more than the 2 s load, since steps of 0.1 need not add up to exactly 2. The
        // ready events are then dropped, so tests start with an empty list.
        Advance(2.1);
        recorder.Take();
    }

    Scheduler scheduler;
    std::unique_ptr<View> root;
    // The service asks for the root through a function, so it follows when a test puts another
    // scene in place. The scheduler is declared earlier because it must exist before the service
    // is built.
    LocalAdService ads{scheduler,
                       [this] { return root.get(); },
                       {{"video", "rewardedVideo", "bannerAd"}, {"rewardedVideo"}, 2.0, 5, 3}};
    Recorder recorder;
    double now = 0;
    std::int64_t frame = 0;
};

// The world is a struct apart from the fixture, so a table test can also build a new one for each
// case.
class LocalAdServiceTest : public testing::Test, protected AdvertWorld {};

TEST_F(LocalAdServiceTest, PlacementsBecomeReadyAfterInitialise) {
    EXPECT_FALSE(ads.IsReady("video"));
    ads.Initialize("1234567", true);
    EXPECT_EQ(ads.gameId(), "1234567");
    EXPECT_TRUE(ads.testMode());
    Advance(1.9);
    EXPECT_FALSE(ads.IsReady("video"));
    Advance(0.2);
    EXPECT_TRUE(ads.IsReady("video"));
    EXPECT_TRUE(ads.IsReady("rewardedVideo"));
    // A placement that was never configured is simply not ready.
    EXPECT_FALSE(ads.IsReady("unknown"));
    EXPECT_EQ(recorder.Take(),
              (std::vector<std::string>{"ready video", "ready rewardedVideo", "ready bannerAd"}));
}

TEST_F(LocalAdServiceTest, StandardVideoBlocksTheGameAndCanBeSkippedAfterAWhile) {
    InitializeAndLoad();
    ads.Show("video");
    // Show uses up the loaded advert at once, before the start is reported in the next frame.
    EXPECT_FALSE(ads.IsReady("video"));
    EXPECT_EQ(ads.showing(), "video");
    EXPECT_TRUE(recorder.events.empty()); // nothing is heard inside Show
    Advance(0.1);
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"started video"});

    EXPECT_EQ(Tap(*root, "play").reason, "covered by Advert");
    EXPECT_EQ(Tap(*root, "Advert/Skip").reason, "hidden");
    Advance(3.0);
    // About 3.1 of the 5 s have passed, and the 1.9 s left are shown rounded up.
    EXPECT_EQ(FindPath(*root, "Advert/countdown")->text->text, "2");
    EXPECT_TRUE(Tap(*root, "Advert/Skip").clicked);
    Advance(0.1);
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"finished video Skipped"});
    EXPECT_EQ(FindPath(*root, "Advert"), nullptr);
    EXPECT_TRUE(Tap(*root, "play").clicked);
    // The placement loads again after its advert ends, which takes another 2 s.
    Advance(2.0);
    EXPECT_TRUE(ads.IsReady("video"));
}

TEST_F(LocalAdServiceTest, RewardedVideoHasNoSkipAndFinishesOnClose) {
    InitializeAndLoad();
    ads.Show("rewardedVideo");
    Advance(4.9);
    // At 4.9 s this is well past the 3 s after which a standard video can be skipped, yet one
    // frame short of the end, so Close is hidden as well.
    EXPECT_FALSE(FindPath(*root, "Advert/Skip")->activeSelf());
    EXPECT_EQ(Tap(*root, "Advert/Close").reason, "hidden");
    Advance(0.1);
    EXPECT_TRUE(Tap(*root, "Advert/Close").clicked);
    Advance(0.1);
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"started rewardedVideo",
                                                         "finished rewardedVideo Finished"}));
    EXPECT_EQ(ads.showing(), "");
}

TEST_F(LocalAdServiceTest, FailuresReportAndReload) {
    const struct {
        const char* what;
        LocalAdService::Failure failure;
        bool loaded;
        std::vector<std::string> events;
    } cases[] = {
        {"not ready",
         LocalAdService::Failure::None,
         false,
         {"error placement video is not ready", "finished video Failed"}},
        {"error", LocalAdService::Failure::Error, true, {"error the advert could not be shown"}},
        {"failed", LocalAdService::Failure::Failed, true, {"finished video Failed"}},
    };
    // Each case reports differently: a placement that is not ready gives an error and a Failed
    // finish, an error gives only its message, and a failure gives only the finish. None of them
    // reports a start or leaves an advert in the scene.
    for (const auto& c : cases) {
        AdvertWorld t;
        if (c.loaded) {
            t.InitializeAndLoad();
        }
        t.ads.SetFailure(c.failure);
        t.ads.Show("video");
        t.Advance(0.1);
        EXPECT_EQ(t.recorder.Take(), c.events) << c.what;
        EXPECT_EQ(FindPath(*t.root, "Advert"), nullptr) << c.what;
        EXPECT_FALSE(t.ads.IsReady("video")) << c.what;
        // The first case never called Initialize, so nothing would load there. In the others the
        // failed show used up the advert, and it is ready again after 2 s.
        if (c.loaded) {
            t.Advance(2.0);
            EXPECT_TRUE(t.ads.IsReady("video")) << c.what;
        }
    }
}

TEST_F(LocalAdServiceTest, SecondShowWhilePlayingFailsAndNoFillMeansNeverReady) {
    InitializeAndLoad();
    ads.Show("video");
    ads.Show("rewardedVideo");
    Advance(0.1);
    EXPECT_EQ(recorder.Take(),
              (std::vector<std::string>{"started video", "error an advert is already showing",
                                        "finished rewardedVideo Failed"}));
    // The refused show did not use up its loaded advert, unlike the failures in the test above.
    EXPECT_TRUE(ads.IsReady("rewardedVideo"));

    // Switched off while the advert still plays, so the reload that follows its end finds nothing,
    // even after 6 s. Switching it back on is enough for the placement to load, without another
    // Initialize.
    ads.SetFill(false);
    Tap(*root, "Advert/Skip"); // still hidden: nothing happens
    Advance(5.0);
    EXPECT_TRUE(Tap(*root, "Advert/Close").clicked);
    Advance(6.0);
    EXPECT_FALSE(ads.IsReady("video"));
    ads.SetFill(true);
    Advance(2.0);
    EXPECT_TRUE(ads.IsReady("video"));
}

TEST_F(LocalAdServiceTest, AdvertGoneWithItsSceneEndsSkipped) {
    InitializeAndLoad();
    ads.Show("rewardedVideo");
    Advance(0.5);
    // Destroys the old scene along with the advert in it, with no button tapped. The service must
    // notice within the next 0.6 s and report Skipped, even for a rewarded video, which offers no
    // skip.
    root = std::make_unique<View>("next scene");
    Advance(0.6);
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"started rewardedVideo",
                                                         "finished rewardedVideo Skipped"}));
    EXPECT_EQ(ads.showing(), "");
}

TEST_F(LocalAdServiceTest, BannerShowsWhenReadyAtItsPositionAndHides) {
    ads.ShowBanner("bannerAd");
    Advance(0.1);
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"error banner bannerAd is not ready"});
    // A refused banner is not kept waiting: it has to be asked for again once loaded.
    EXPECT_FALSE(ads.bannerShown());

    InitializeAndLoad();
    ads.SetBannerPosition(BannerPosition::BottomCenter);
    ads.ShowBanner("bannerAd");
    View* banner = FindPath(*root, "Banner");
    ASSERT_NE(banner, nullptr);
    // y grows downwards, so the banner's lower edge lies at the full reference height. Moving it
    // to the top while it is shown takes effect at once, with no frame in between.
    EXPECT_EQ(ScreenRect(*banner).y + ScreenRect(*banner).height, ReferenceHeight);
    ads.SetBannerPosition(BannerPosition::TopCenter);
    EXPECT_EQ(ScreenRect(*banner).y, 0);
    ads.HideBanner();
    EXPECT_FALSE(banner->activeSelf());
    ads.ShowBanner("bannerAd"); // the same banner comes back
    // The same pointer shows that HideBanner only deactivated the view and that no second banner
    // was made.
    EXPECT_EQ(FindPath(*root, "Banner"), banner);
    EXPECT_TRUE(banner->activeSelf() && ads.bannerShown());
}

} // namespace
