/*
 * Plays picture frames on a view through a tween and checks which frame shows at chosen moments.
 * The fixture owns the tweens and the view, and its clock moves only when a test asks for a later
 * moment. Each test starts a pass, steps through it and reads the picture back. Moments must
 * therefore not go backwards within a pass.
 */
#include "engine/tween/Tweens.h"
#include "engine/ui/View.h"
#include "game/core/Utilities.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class AnimateWithFrames : public ::testing::Test {
  protected:
    // Advances to the given share of a 1-second pass and answers the picture shown.
    std::string At(double share) {
        // Advance takes a step, not a position, so the time already spent is subtracted.
        tweens.Advance(static_cast<float>(share - elapsed));
        elapsed = share;
        return icon.image ? icon.image->picture : "";
    }

    Tweens tweens;
    View icon{"icon"};
    double elapsed = 0.0;
};

AnimationData FourFrames() {
    return {{"f0", "f1", "f2", "f3"}, 0.5f, 0.0f, false};
}

// Four frames split the pass at 1/3 and 2/3: 0.32 still shows f0, 0.34 shows f1, and f3 waits for
// 1.0.
TEST_F(AnimateWithFrames, EachFrameButTheLastTakesAnEqualShareTheLastOnlyAtTheEnd) {
    // duration 0.5 at multiplier 2: a pass of one second, so time is the tween's value.
    Utilities::AnimateWithFrames(tweens, icon, FourFrames(), 2.0f, false);
    struct Case {
        double share;
        const char* frame;
    };
    for (const Case c : {Case{0.0, "f0"},
                         {0.32, "f0"},
                         {0.34, "f1"},
                         {0.65, "f1"},
                         {0.67, "f2"},
                         {0.99, "f2"},
                         {1.0, "f3"}}) {
        EXPECT_EQ(At(c.share), c.frame) << "at " << c.share;
    }
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(AnimateWithFrames, ReversedStartsAtTheLastFrameAndEndsAtTheFirst) {
    Utilities::AnimateWithFrames(tweens, icon, FourFrames(), 2.0f, true);
    EXPECT_EQ(At(0.0), "f3");
    // At 0.01 the reversed value is 0.99, and 0.99 * 3 = 2.97 falls in frame 2.
    EXPECT_EQ(At(0.01), "f2"); // t just below 1: the last frame is only the very start
    EXPECT_EQ(At(0.5), "f1");
    EXPECT_EQ(At(1.0), "f0");
}

TEST_F(AnimateWithFrames, OneFrameShowsItForTheWholePass) {
    Utilities::AnimateWithFrames(tweens, icon, {{"only"}, 1.0f, 0.0f, false}, 1.0f, false);
    for (const double share : {0.0, 0.5, 1.0}) {
        EXPECT_EQ(At(share), "only");
    }
}

TEST_F(AnimateWithFrames, WaitsForTheDelayAndSetsAPictureOnlyWhenTheFrameChanges) {
    auto& image = icon.AddImage();
    image.picture = "idle";
    Utilities::AnimateWithFrames(tweens, icon, {{"f0", "f1"}, 1.0f, 0.5f, false}, 1.0f, false);
    EXPECT_EQ(At(0.25), "idle");
    EXPECT_EQ(At(0.5), "f0");
    image.picture = "changed by someone";
    EXPECT_EQ(At(0.75), "changed by someone"); // still frame 0: not put again
    // The delay of 0.5 plus a pass of 1 second ends at 1.5.
    EXPECT_EQ(At(1.5), "f1");
}

TEST_F(AnimateWithFrames, NoFramesLeaveTheImageAndKillingStopsThePass) {
    Utilities::AnimateWithFrames(tweens, icon, {{}, 1.0f, 0.0f, false}, 1.0f, false);
    EXPECT_EQ(At(1.0), "");

    int completions = 0;
    const int id = Utilities::AnimateWithFrames(tweens, icon, FourFrames(), 2.0f, false)
                       .OnComplete([&] { ++completions; })
                       .id();
    // The empty pass left the clock at 1.0; without this reset the next step would be negative.
    elapsed = 0.0;
    At(0.5);
    tweens.Kill(id);
    EXPECT_EQ(At(1.0), "f1");
    EXPECT_EQ(completions, 0);
}

} // namespace
