/*
 * Pins down the order in which an engine frame runs input, component calls, timers, tweens and
 * scene changes. Recorders write "name:event" lines into one shared journal, which the tests
 * compare whole, so an extra or missing call fails as surely as a misplaced one. Scenes are
 * registered as builder functions, loaded by name and stepped by hand with fixed frame times. The
 * last test leaves the journal aside and checks how long the engine says it can sleep.
 */
#include "Recorder.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/ViewLayout.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using Journal = std::vector<std::string>;

// Notes each Update, and during its first Update asks for everything a frame runs later.
class Asker : public Recorder {
  public:
    Asker(Journal& journal, View& target) : Recorder(journal, "asker"), target_(target) {}

  protected:
    // The requests are made in one order and come back in another: Destroy is asked last, yet its
    // OnDisable is noted first, and the scene asked for before it is built at the very end.
    void Update(float) override {
        Note("Update");
        if (asked_) {
            return;
        }
        asked_ = true;
        // No delay here and no duration below, so both callbacks fall due within this same frame.
        // They use `this` after Destroy has been called, which works because the component is only
        // freed later in the frame, where the journal shows asker:Destroyed.
        engine().scheduler().After(0.0, [this] { Note("Timer"); });
        engine().tweens().Scale(target_, {2, 2}, 0.0f).OnComplete([this] { Note("Tween"); });
        engine().scenes().LoadScene("Next");
        Destroy();
    }

  private:
    View& target_;
    bool asked_ = false;
};

struct FrameTest : ::testing::Test {
    Journal journal; // outlives the engine, whose components write into it as they go
    Engine engine;

    void SetUp() override {
        // The builder runs when the scene is loaded, not here. The order of the Add calls is the
        // order of creation, which the expected journals follow.
        engine.scenes().Register("First", [this](Scene& scene) {
            View& button = scene.root().CreateChild("Click");
            button.SetAnchor({0.5f, 0.5f}).SetSize({200, 100}).AddButton().AddListener([this] {
                journal.push_back("click");
            });
            scene.Add<Recorder>(journal, "a");
            scene.Add<Asker>(journal, button);
        });
        engine.scenes().Register("Next",
                                 [this](Scene& scene) { scene.Add<Recorder>(journal, "next"); });
    }
};

TEST_F(FrameTest, OneFrameRunsItsPhasesInOrder) {
    // With no scene active yet, LoadScene builds at once: Awake and OnEnable are noted before any
    // frame has run, while Start waits for the first frame. Asked for during an Update, as Asker
    // does, the change waits for the end of the frame.
    engine.scenes().LoadScene("First");
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "asker:Awake", "asker:OnEnable"}));
    journal.clear();

    // Taken from the layout, so the press hits the button whatever the size of the screen.
    const Vec2 centre = ScreenRect(*engine.root()->Find("Click")).Center();
    engine.input().PointerPress(centre);
    engine.input().PointerRelease(centre);
    engine.Frame(0.1f);

    EXPECT_EQ(journal, (Journal{
                           "click",                    // input
                           "a:Start", "asker:Start",   // Starts, all before any Update
                           "a:Update", "asker:Update", // Updates in creation order
                           "asker:OnDisable",          // Destroy: at once
                           "asker:Timer",              // scheduler
                           "asker:Tween",              // tweens
                           "a:OnDisable", "asker:Destroyed", "a:Destroyed", // old scene goes
                           "next:Awake", "next:OnEnable", // then the new one is built
                       }));
    journal.clear();
    // The new scene was built at the end of the last frame, so its Start and first Update belong
    // to this one.
    engine.Frame(0.1f);
    EXPECT_EQ(journal, (Journal{"next:Start", "next:Update"}));
}

// Makes one more component during its first Update.
class Spawner : public Recorder {
  public:
    Spawner(Journal& journal, Scene& scene)
        : Recorder(journal, "spawner"), journal_(journal), scene_(scene) {}

  protected:
    void Update(float) override {
        Note("Update");
        // Without this guard the second frame would add another child and the journal would grow.
        if (!spawned_) {
            spawned_ = true;
            scene_.Add<Recorder>(journal_, "child");
        }
    }

  private:
    Journal& journal_;
    Scene& scene_;
    bool spawned_ = false;
};

// In the first frame the child gets Awake and OnEnable right after the spawner's Update, but no
// Update of its own. In the second its Start comes before the spawner's Update, since Starts run
// ahead of all Updates.
TEST_F(FrameTest, AComponentMadeDuringAFrameAwakesAtOnceAndStartsInTheNext) {
    engine.scenes().Register("Spawning",
                             [this](Scene& scene) { scene.Add<Spawner>(journal, scene); });
    engine.scenes().LoadScene("Spawning");
    engine.Frame(0.1f);
    engine.Frame(0.1f);
    EXPECT_EQ(journal, (Journal{"spawner:Awake", "spawner:OnEnable", "spawner:Start",
                                "spawner:Update", "child:Awake", "child:OnEnable", "child:Start",
                                "spawner:Update", "child:Update"}));
}

// The second frame leaves no line, as the component is disabled. Enabling it again brings OnEnable
// and Update but no second Start. The Pause after Destroy is not noted either.
TEST_F(FrameTest, ADisabledComponentSkipsUpdatesAndADestroyedOneGetsNoMoreCalls) {
    engine.scenes().LoadScene("Next");
    auto& next = *engine.scenes().activeScene()->Find<Recorder>();
    engine.Frame(0.1f);
    next.SetEnabled(false);
    engine.Frame(0.1f);
    next.SetEnabled(true);
    engine.Frame(0.1f);
    next.Destroy();
    engine.Pause(true);
    engine.Frame(0.1f);
    EXPECT_EQ(journal,
              (Journal{"next:Awake", "next:OnEnable", "next:Start", "next:Update", "next:OnDisable",
                       "next:OnEnable", "next:Update", "next:OnDisable", "next:Destroyed"}));
}

TEST_F(FrameTest, PauseAndQuitReachEveryComponentThenTheScenesGo) {
    engine.scenes().LoadScene("Next");
    engine.Frame(0.1f);
    journal.clear();
    engine.Pause(true);
    engine.Pause(false);
    engine.Quit();
    // A frame after Quit must add nothing to the journal.
    engine.Frame(0.1f);
    EXPECT_EQ(journal, (Journal{"next:Pause", "next:Resume", "next:Quit", "next:OnDisable",
                                "next:Destroyed"}));
    EXPECT_EQ(engine.root(), nullptr);
}

} // namespace

namespace {

// What a window that sleeps between frames asks: when the engine has work again.
TEST(NextWork, IsAtOnceWhileSomethingMovesElseAtTheNextTimer) {
    Engine engine;
    engine.scenes().Register("Still", [](Scene&) {});
    engine.scenes().LoadScene("Still");
    engine.Frame(0.1f);
    // Nothing is pending, so the wait is endless. EXPECT_NEAR would not do here, as infinity less
    // infinity is not a number.
    EXPECT_EQ(engine.SecondsToNextWork(), std::numeric_limits<double>::infinity());

    const int timer = engine.scheduler().After(2.0, [] {});
    EXPECT_NEAR(engine.SecondsToNextWork(), 2.0, 1e-9);
    engine.Frame(0.5f);
    EXPECT_NEAR(engine.SecondsToNextWork(), 1.5, 1e-9) << "counted on the game's clock";

    View& box = engine.root()->CreateChild("box");
    engine.tweens().Scale(box, {2, 2}, 1.0f);
    // A running tween needs every frame, so it outweighs the timer still 1.5 seconds away.
    EXPECT_EQ(engine.SecondsToNextWork(), 0.0);
    engine.Frame(1.1f);
    // The clock stands at 0.5 + 1.1 = 1.6, which leaves 0.4 of the timer's 2 seconds; the
    // one-second tween has ended.
    EXPECT_NEAR(engine.SecondsToNextWork(), 0.4, 1e-6) << "the tween is done";

    // With the timer gone, the routine alone accounts for the answer. It asks for the next frame
    // each time, so it never finishes.
    engine.scheduler().Cancel(timer);
    engine.scheduler().StartRoutine([] { return RoutineStep::NextFrame(); });
    EXPECT_EQ(engine.SecondsToNextWork(), 0.0);
}

} // namespace
