#include "engine/runtime/Engine.h"
#include "engine/ui/PictureBook.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewPath.h"
#include "game/scenes/SceneRegistry.h"
#include "game/shell/Loading.h"

#include <gtest/gtest.h>

namespace {

// The real scenes, registered as the program does, with "Loading" loaded.
class LoadingRun {
  public:
    explicit LoadingRun(SceneSettings settings = {}) {
        SceneRegistry::RegisterAll(engine, pictures, settings);
        engine.scenes().LoadScene(SceneRegistry::FirstScene);
        intro = Component().IntroLength();
    }

    Loading& Component() { return *engine.scenes().activeScene()->Find<Loading>(); }
    std::string SceneName() { return engine.scenes().activeScene()->name(); }
    View& At(const char* path) {
        View* view = FindPath(*engine.root(), path);
        EXPECT_NE(view, nullptr) << path;
        return *view;
    }
    // Frames of dt until the main scene is up or `limit` seconds pass; the time of the switch
    // measured from the first frame, or -1.
    double RunUntilSwitch(float dt, double limit) {
        while (engine.time() < limit) {
            engine.Frame(dt);
            if (SceneName() == "MainScene") {
                return engine.time() - dt;
            }
        }
        return -1.0;
    }

    Engine engine;
    PictureBook pictures;
    float intro = 0.0f;
};

TEST(LoadingScene, StartsWithVersionHiddenPiecesAndAnEmptyBar) {
    LoadingRun run;
    EXPECT_EQ(run.At("versionText").text->text, std::string("version ") + DeviceInfo::version());
    for (const char* piece : {"human", "ages", "idle"}) {
        const View& view = run.At(piece);
        EXPECT_FALSE(view.activeSelf()) << piece;
        EXPECT_FLOAT_EQ(view.scale.x, run.Component().initalScale) << piece;
        EXPECT_FLOAT_EQ(view.scale.y, run.Component().initalScale) << piece;
    }
    EXPECT_TRUE(run.At("loading").activeSelf());
    EXPECT_FLOAT_EQ(run.At("loading").image->fillAmount, 0.0f);
}

TEST(LoadingScene, SwitchesOnlyAfterTheWholeIntroAndItsSecond) {
    for (const float dt : {1.0f / 60.0f, 0.1f, 0.35f}) {
        LoadingRun run;
        const double at = run.RunUntilSwitch(dt, 20.0);
        ASSERT_GE(at, 0.0) << "never switched, dt " << dt;
        EXPECT_GE(at, run.intro - 1e-4) << "dt " << dt;
        // Each step of the chain may wait for the next frame, no more.
        EXPECT_LE(at, run.intro + 8 * dt) << "dt " << dt;
    }
}

TEST(LoadingScene, PiecesScaleInOneAfterAnotherWithTheSound) {
    LoadingRun run;
    const Loading& loading = run.Component(); // gone with its scene: read only while it runs
    const float times[] = {loading.initalDelay,     loading.humanAnimationTime,
                           loading.delayAfterHuman, loading.agesAnimationTime,
                           loading.delayAfterAges,  loading.idleAnimationTime};
    const float dt = 1.0f / 60.0f;
    double shown[3] = {-1, -1, -1};
    double full[3] = {-1, -1, -1};
    bool soundWithHuman = false;
    const char* pieces[] = {"human", "ages", "idle"};
    while (run.SceneName() == "Loading" && run.engine.time() < 10.0) {
        run.engine.Frame(dt);
        if (run.SceneName() != "Loading") {
            break;
        }
        for (int i = 0; i < 3; ++i) {
            const View& piece = run.At(pieces[i]);
            const double now = run.engine.time() - dt;
            if (shown[i] < 0 && piece.activeSelf()) {
                shown[i] = now;
                soundWithHuman = soundWithHuman || (i == 0 && loading.sound.isPlaying());
            }
            if (full[i] < 0 && piece.scale.x == 1.0f && piece.scale.y == 1.0f) {
                full[i] = now;
            }
        }
    }
    EXPECT_GE(shown[0], times[0] - 1e-4);
    EXPECT_GE(full[0], shown[0] + times[1] - 1e-4);
    EXPECT_GE(shown[1], full[0] + times[2] - 1e-4);
    EXPECT_GE(full[1], shown[1] + times[3] - 1e-4);
    EXPECT_GE(shown[2], full[1] + times[4] - 1e-4);
    EXPECT_GE(full[2], shown[2] + times[5] - 1e-4);
    EXPECT_TRUE(soundWithHuman);
}

TEST(LoadingScene, BarShowsTheLoadProgressOverItsHoldPoint) {
    LoadingRun run;
    // A main scene that takes a while to prepare: half done for its first steps.
    run.engine.scenes().Register(
        "MainScene", [](Scene&) {}, [](int step) { return step < 10 ? 0.5f : 1.0f; });
    // The load starts in the first frame and does its first step at that frame's end, so the
    // bar shows it from the second.
    run.engine.Frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(run.At("loading").image->fillAmount, 0.0f);
    run.engine.Frame(1.0f / 60.0f);
    EXPECT_NEAR(run.At("loading").image->fillAmount, 0.5f, 1e-5); // progress 0.45
    for (int i = 0; i < 20; ++i) {
        run.engine.Frame(1.0f / 60.0f);
    }
    // Prepared, held at 0.9 until the intro ends: a full bar.
    EXPECT_FLOAT_EQ(run.At("loading").image->fillAmount, 1.0f);
    EXPECT_EQ(run.SceneName(), "Loading");
}

TEST(LoadingScene, HiddenBarIsNeverFilled) {
    SceneSettings settings;
    settings.loadingFillActive = false;
    LoadingRun run(settings);
    EXPECT_FALSE(run.At("loading").activeSelf());
    for (int i = 0; i < 30; ++i) {
        run.engine.Frame(1.0f / 60.0f);
    }
    EXPECT_FLOAT_EQ(run.At("loading").image->fillAmount, 0.0f);
    EXPECT_GE(run.RunUntilSwitch(1.0f / 60.0f, 20.0), run.intro - 1e-4);
}

TEST(LoadingScene, TestModePlaysTheIntroAndStays) {
    SceneSettings settings;
    settings.loadingIsTest = true;
    LoadingRun run(settings);
    EXPECT_LT(run.RunUntilSwitch(1.0f / 60.0f, run.intro + 3.0), 0.0);
    EXPECT_EQ(run.SceneName(), "Loading");
    for (const char* piece : {"human", "ages", "idle"}) {
        EXPECT_TRUE(run.At(piece).activeSelf()) << piece;
        EXPECT_FLOAT_EQ(run.At(piece).scale.x, 1.0f) << piece;
    }
}

TEST(LoadingScene, EndKeyReplaysTheIntroFromTheStart) {
    LoadingRun run;
    const float dt = 1.0f / 60.0f;
    // Into the intro: the first piece is in, the second on its way.
    while (!run.At("ages").activeSelf()) {
        run.engine.Frame(dt);
    }
    run.engine.input().KeyUp("end");
    run.engine.Frame(dt);
    const double pressed = run.engine.time() - dt;
    for (const char* piece : {"human", "ages", "idle"}) {
        EXPECT_FALSE(run.At(piece).activeSelf()) << piece;
        EXPECT_FLOAT_EQ(run.At(piece).scale.x, run.Component().initalScale) << piece;
    }
    // The replay ends the same way, a whole intro after the key, never sooner.
    const double at = run.RunUntilSwitch(dt, 20.0);
    EXPECT_GE(at, pressed + run.intro - 1e-4);
    EXPECT_LE(at, pressed + run.intro + 8 * dt);
}

} // namespace
