/*
 * Steps an Engine by hand with Frame(dt) and checks in which frame, and in what order, scheduled
 * callbacks run. Each test first queues work on the engine's scheduler, then runs frames, then
 * compares what the callbacks recorded with an expected list. Time moves only through those Frame
 * calls, so the results do not depend on the clock of the machine. The later tests cover work
 * queued from inside a callback, cancelling, and timers that belong to a component.
 */
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

namespace {

// Frame numbers (1-based) in which a callback ran, under a steady frame time.
struct Marks {
    Engine engine;
    std::vector<std::int64_t> frames;

    // The callback holds a pointer to this object, so a Marks must stay in place while its timers
    // can run. The frame number is read when the callback runs, not when it is made.
    std::function<void()> Mark() {
        return [this] { frames.push_back(engine.frameCount()); };
    }
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(dt);
        }
    }
};

TEST(SchedulerTest, TimersFireInTheFirstFrameThatReachesTheirTime) {
    struct Case {
        const char* what;
        double delay;
        double period; // < 0: a delayed call
        float dt;
        int count; // frames run
        std::vector<std::int64_t> frames;
    };
    // Repeating, 0.25 s frames: due at 0.4 and 1.4, first reached at 0.5 (frame 2) and 1.5 (frame
    // 6). Sixtieths land right on 24/60 = 0.4 and 84/60 = 1.4, so a sum that drifted low would
    // show as 25 or 85. The long frames end at 2.5, 5 and 7.5 s and so take in the due times 0-2,
    // 3-5 and 6-7.
    const Case cases[] = {
        {"delayed call", 0.3, -1, 0.1f, 8, {3}},
        {"delay between frames", 0.25, -1, 0.1f, 8, {3}},
        {"no delay", 0.0, -1, 0.1f, 8, {1}},
        {"repeating", 0.4, 1.0, 0.25f, 8, {2, 6}},
        {"sixtieths add up", 0.4, 1.0, 1.0f / 60, 90, {24, 84}},
        {"long frame catches up", 0.0, 1.0, 2.5f, 3, {1, 1, 1, 2, 2, 2, 3, 3}},
    };
    for (const Case& c : cases) {
        Marks run;
        if (c.period < 0) {
            run.engine.scheduler().After(c.delay, run.Mark());
        } else {
            run.engine.scheduler().Repeat(run.Mark(), c.delay, c.period);
        }
        run.Frames(c.count, c.dt);
        EXPECT_EQ(run.frames, c.frames) << c.what;
    }
}

TEST(SchedulerTest, DueCallbacksRunByDueTimeThenCreation) {
    Engine engine;
    std::string order;
    // Created first but due last, so creation order alone would give the wrong result.
    engine.scheduler().After(0.2, [&] { order += "late "; });
    engine.scheduler().After(0.1, [&] { order += "early "; });
    engine.scheduler().After(0.1, [&] { order += "early-second "; });
    engine.scheduler().Repeat([&] { order += "tick "; }, 0.05, 0.1);
    // One frame covers every due time: tick 0.05, early and early-second 0.1, tick 0.15, late 0.2,
    // tick 0.25. The repeats must be merged among the single calls, not run in one batch.
    engine.Frame(0.3f);
    EXPECT_EQ(order, "tick early early-second tick late tick ");
}

TEST(SchedulerTest, RoutineStepsAndWaits) {
    Engine engine;
    std::vector<std::string> log;
    int step = 0;
    // Waits a frame, then 0.5 s, then finishes: a small state machine as a step function.
    engine.scheduler().StartRoutine([&]() {
        log.push_back("step " + std::to_string(step) + " @" + std::to_string(engine.frameCount()));
        // The increment comes after the choice, so the number just logged is also the case taken.
        switch (step++) {
        case 0:
            return RoutineStep::NextFrame();
        case 1:
            return RoutineStep::Seconds(0.5);
        default:
            return RoutineStep::Done();
        }
    });
    EXPECT_EQ(log, (std::vector<std::string>{"step 0 @0"})); // the first step runs at once
    // Eight frames reach 1.6 s, well past the last step, so a routine that failed to stop would
    // log more.
    for (int i = 0; i < 8; ++i) {
        engine.Frame(0.2f);
    }
    // Resumed at frame 1 (t 0.2), waits to t 0.7: frame 4 (t 0.8) is the first past it.
    EXPECT_EQ(log, (std::vector<std::string>{"step 0 @0", "step 1 @1", "step 2 @4"}));
    EXPECT_EQ(engine.scheduler().count(), 0);
}

TEST(SchedulerTest, WhatIsScheduledWhileItRunsWaitsForTheNextFrame) {
    Marks run;
    run.engine.scheduler().After(0.0, [&run] {
        run.engine.scheduler().After(0.0, run.Mark());
        run.engine.scheduler().StartRoutine([&run, first = true]() mutable {
            // Times ten, to tell the routine's entries from those of Mark(). Its first step runs
            // at once inside frame 1 (10); the timer and the second step, though already due, wait
            // for frame 2 (2, then 20).
            run.frames.push_back(run.engine.frameCount() * 10);
            return std::exchange(first, false) ? RoutineStep::Seconds(0.0) : RoutineStep::Done();
        });
    });
    run.Frames(3, 0.1f);
    EXPECT_EQ(run.frames, (std::vector<std::int64_t>{10, 2, 20}));
}

TEST(SchedulerTest, CancelledTimersStayQuiet) {
    Marks run;
    Scheduler& scheduler = run.engine.scheduler();
    const int cancelled = scheduler.After(0.1, run.Mark());
    int selfStopping = 0;
    int ticks = 0;
    // No callback runs before the first Frame, so the id is stored by the time the lambda reads it
    // through its reference.
    selfStopping = scheduler.Repeat(
        [&] {
            if (++ticks == 2) {
                scheduler.Cancel(selfStopping);
            }
        },
        0.0, 0.1);
    scheduler.Cancel(cancelled);
    scheduler.Cancel(cancelled); // twice, and an unknown id, are harmless
    scheduler.Cancel(999);
    run.Frames(5, 0.1f);
    EXPECT_TRUE(run.frames.empty());
    // Uncancelled, the due times 0.0 to 0.4 alone would give five ticks.
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(scheduler.IsScheduled(selfStopping));
}

TEST(SchedulerTest, AnOwnersTimersAndRoutinesDieWithIt) {
    Engine engine;
    engine.scenes().Register("Only", [](Scene& scene) { scene.Add<Component>(); });
    engine.scenes().LoadScene("Only");
    Component& owner = *engine.scenes().activeScene()->components().at(0);
    int calls = 0;
    owner.InvokeRepeating([&] { ++calls; }, 0.0, 0.1);
    owner.Invoke([&] { ++calls; }, 0.3);
    owner.StartRoutine([&] {
        ++calls;
        return RoutineStep::NextFrame();
    });
    // This timer has no owner, so it can destroy the component in the middle of a frame.
    engine.scheduler().After(0.0, [&] { owner.Destroy(); });
    engine.Frame(0.1f);
    // Taken after the frame of the destruction, since the owner's callbacks may still have run
    // within it.
    const int before = calls;
    engine.Frame(0.1f);
    // Brings the time to 0.7 s, past the 0.3 s of the owner's delayed call.
    engine.Frame(0.5f);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(engine.scheduler().count(), 0);
}

} // namespace
