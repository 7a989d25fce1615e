/*
 * Drives tweens through whole engine frames and checks the values, the callbacks and the number of
 * tweens left after each step. A tween is started on a view, or on no target at all, and moves
 * only when a frame is run, so every expectation depends on how many frames went before and how
 * long they were. The tests cover start values and delays, order of completion, tweens started or
 * killed inside callbacks, destroyed targets and easing curves.
 */
#include "engine/runtime/Engine.h"
#include "engine/ui/View.h"

#include <gtest/gtest.h>

namespace {

// The references are bound from the members above them, so `engine` must stay before `tweens` and
// `root` before `badge`.
struct TweensTest : ::testing::Test {
    Engine engine;
    Tweens& tweens = engine.tweens();
    View root{"root"};
    View& badge = root.CreateChild("badge");

    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(dt);
        }
    }
};

TEST_F(TweensTest, EachKindMovesItsTargetFromWhereItIsWhenTheDelayEnds) {
    badge.SetPosition({10, 20});
    tweens.Move(badge, {30, 60}, 1.0f);
    tweens.Scale(badge, {3, 3}, 1.0f);
    tweens.RotateZ(badge, 320, 1.0f);
    tweens.Alpha(badge, 0.0f, 1.0f);
    float value = -1;
    tweens.Value(&badge, 10, 20, 1.0f).OnUpdate([&](float v) { value = v; });
    // Half of the one second has passed, so each value is midway: x from 10 to 30 gives 20, and
    // rotation from 0 to 320 gives 160, which shows that it does not take the shorter way round.
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(badge.rect.anchoredPosition.x, 20);
    EXPECT_FLOAT_EQ(badge.rect.anchoredPosition.y, 40);
    EXPECT_FLOAT_EQ(badge.scale.x, 2);
    EXPECT_FLOAT_EQ(badge.rotation, 160);
    EXPECT_FLOAT_EQ(badge.panelGroup->alpha, 0.5f);
    EXPECT_FLOAT_EQ(value, 15);

    // One axis alone leaves the other; a delayed tween takes its start when it begins.
    tweens.MoveY(badge, 100, 0.5f).SetDelay(0.5f);
    Frames(2, 0.25f); // the first tweens end; the delayed one starts from y 60
    tweens.MoveX(badge, 0, 0.5f);
    // MoveX is halfway from 30 to 0, so 15. MoveY is halfway from 60 to 100, so 80; had it taken
    // its start when it was called, at y 40, it would be at 70.
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(badge.rect.anchoredPosition.x, 15);
    EXPECT_FLOAT_EQ(badge.rect.anchoredPosition.y, 80);
}

TEST_F(TweensTest, CompletionRunsInTheFrameTheEndIsReachedInOrderOfStart) {
    std::vector<std::string> done;
    tweens.Scale(badge, {2, 2}, 0.5f).OnComplete([&] { done.push_back("scale"); });
    tweens.Value(nullptr, 0, 1, 0.2f).SetDelay(0.3f).OnComplete([&] { done.push_back("value"); });
    // Due at 0.4 s, before the other two at 0.5 s, but all three fall into the second frame, where
    // the order of starting decides, not the due time.
    tweens.Value(nullptr, 0, 1, 0.0f).SetDelay(0.4f).OnComplete([&] { done.push_back("call"); });
    Frames(1, 0.25f);
    EXPECT_TRUE(done.empty());
    Frames(1, 0.25f);
    EXPECT_EQ(done, (std::vector<std::string>{"scale", "value", "call"}));
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweensTest, AChainStartedInACompletionFirstMovesInTheNextFrame) {
    int finished = 0;
    tweens.Scale(badge, {2, 2}, 0.1f).OnComplete([&] {
        tweens.Scale(badge, {1, 1}, 0.1f).OnComplete([&] { ++finished; });
    });
    Frames(1, 0.1f);
    // Still 2: the second tween must not use up any of the frame that started it. With that
    // frame's 0.1 s it would already be back at 1.
    EXPECT_FLOAT_EQ(badge.scale.x, 2);
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(badge.scale.x, 1);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweensTest, ATweenStartedInsideAFrameCountsItsTimeFromThatFrame) {
    double scaled = -1;
    double instant = -1;
    engine.scheduler().After(0.1, [&] {
        tweens.Scale(badge, {2, 2}, 0.3f).OnComplete([&] { scaled = engine.time(); });
        tweens.Value(nullptr, 0, 1, 0.0f).OnComplete([&] { instant = engine.time(); });
    });
    // The scheduler fires in the first frame, at 0.1 s. The scale tween must not count that
    // frame's step, so it ends at 0.1 + 0.3 = 0.4 s, while the tween of zero length still
    // completes within the same frame.
    Frames(10, 0.1f);
    EXPECT_NEAR(scaled, 0.4, 1e-6);
    EXPECT_NEAR(instant, 0.1, 1e-6);
}

TEST_F(TweensTest, KillRunsNoCompletion) {
    int completions = 0;
    const int one = tweens.Scale(badge, {2, 2}, 1.0f).OnComplete([&] { ++completions; }).id();
    const int other =
        tweens.Value(nullptr, 0, 1, 0.0f).SetDelay(0.5f).OnComplete([&] { ++completions; }).id();
    tweens.Kill(one);
    tweens.Kill(one); // again, and an id never given, are harmless
    tweens.Kill(12345);
    EXPECT_FALSE(tweens.IsTweening(one));
    EXPECT_TRUE(tweens.IsTweening(other));
    Frames(1, 0.25f);
    // At 0.25 s `other` is still waiting out its delay, so this also has to stop tweens that have
    // not begun.
    tweens.KillAll();
    tweens.Value(nullptr, 0, 1, 0.5f).OnComplete([&] { ++completions; }); // after KillAll: runs
    Frames(4, 0.25f);
    // Only the tween started after KillAll counts. The scale stays 1 because its tween was killed
    // before any frame ran.
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(badge.scale.x, 1);
}

TEST_F(TweensTest, KillingFromACallbackStopsTheOtherTweenAtOnce) {
    int completions = 0;
    int victim = 0;
    // Captures `victim` by reference because its id is only known after the next line. Both tweens
    // end in the first frame, and this one, started earlier, runs first and so kills the other
    // just before its completion.
    tweens.Value(nullptr, 0, 1, 0.0f).SetDelay(0.1f).OnComplete([&] { tweens.Kill(victim); });
    victim = tweens.Value(nullptr, 0, 1, 0.1f).OnComplete([&] { ++completions; }).id();
    Frames(2, 0.1f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweensTest, ATweenOnADestroyedViewStopsQuietly) {
    View& child = badge.CreateChild("icon");
    int calls = 0;
    tweens.Scale(child, {2, 2}, 1.0f).OnUpdate([&](float) { ++calls; }).OnComplete([&] {
        ++calls;
    });
    // The view is not changed by this tween; naming it as target only ties the tween's life to it.
    tweens.Value(&child, 0, 1, 1.0f).OnUpdate([&](float) { ++calls; });
    Frames(1, 0.25f);
    const int before = calls;
    badge.Destroy(); // the parent: the child goes with it
    Frames(1, 0.25f);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweensTest, EasingShapesTheWayButEndsOnTheTarget) {
    float seen = 0;
    tweens.Value(nullptr, 0, 100, 1.0f).SetEase(EaseInQuad).OnUpdate([&](float v) { seen = v; });
    Frames(2, 0.25f);
    // Halfway in time, the quadratic curve gives 0.5 * 0.5 = 0.25 of the way to 100.
    EXPECT_FLOAT_EQ(seen, 25);
    tweens.Scale(badge, {2, 2}, 0.5f).SetEase(EaseOutBack);
    Frames(1, 0.25f);
    // Halfway from 1 to 2 a linear tween would be at 1.5; this curve must be ahead of it.
    EXPECT_GT(badge.scale.x, 1.5f);
    // Runs to 0.75 s, past the 0.5 s duration, so the last value must be the target itself and not
    // a point beyond it.
    Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(badge.scale.x, 2);
}

TEST(EasingTest, CurvesStartAtZeroAndEndAtOne) {
    for (Ease ease : {EaseLinear, EaseInQuad, EaseOutQuad, EaseInOutQuad, EaseOutBack}) {
        EXPECT_NEAR(ease(0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(ease(1.0f), 1.0f, 1e-6f);
    }
    // In its first half the curve is 2 * t * t, so 0.25 gives 0.125.
    EXPECT_FLOAT_EQ(EaseInOutQuad(0.25f), 0.125f);
    EXPECT_GT(EaseOutBack(0.7f), 1.0f); // the overshoot
}

} // namespace
