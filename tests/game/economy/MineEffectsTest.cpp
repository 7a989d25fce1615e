/*
 * Checks the visual side of a mine row: the pictures and material its particle views take from the
 * content, and the looping icon animation. The particle test compares content that names a picture
 * with content that names none. The animation test steps the scene frame by frame and counts how
 * often the icon turns to a chosen picture, on an open mine and on a closed one.
 */
#include "game/economy/MineEffects.h"

#include "MineTestRun.h"
#include "engine/ui/View.h"
#include "game/content/MineData.h"

#include <gtest/gtest.h>

using minetest::GameContent;
using minetest::MineRun;

namespace {

std::string Row(int index, const std::string& view) {
    return "mineContainer/" + std::to_string(index) + "/" + view;
}

// How often the mine's icon turned to the picture, frame by frame over the time.
int TimesShown(support::MainSceneRun& run, int mine, const std::string& picture, double seconds) {
    const View& icon = run.Get(Row(mine, "icon"));
    int shown = 0;
    // Starting from the current picture keeps one that is already showing from being counted as a
    // turn.
    bool was = icon.image->picture == picture;
    for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
        run.Frames(1);
        const bool is = icon.image->picture == picture;
        // Counts only the change into the picture; a picture held for several frames adds 1, not
        // one per frame.
        shown += is && !was ? 1 : 0;
        was = is;
    }
    return shown;
}

} // namespace

TEST(MineEffectsTest, TapBurstTakesTheMinesParticlePictureElseKeepsTheTemplates) {
    {
        // The inner block ends this run before the one on the small content is created.
        MineRun run;
        const MineData& quarry = GameContent().mines[0];
        ASSERT_FALSE(quarry.particleIcon.empty());
        EXPECT_EQ(run.Get(Row(0, "tapBurst")).particles->frames.front(), quarry.particleIcon);
        EXPECT_EQ(run.Get(Row(0, "floatingText")).particles->material, quarry.textParticleMaterial);
    }
    // The small content's mines name no particle picture.
    support::MainSceneRun::Setup small;
    small.contentDir = ERAFORGE_FIXTURES_DIR "/content/small";
    support::MainSceneRun run(small);
    EXPECT_EQ(run.Get(Row(0, "tapBurst")).particles->frames, (std::vector<std::string>{"mine"}));
}

TEST(MineEffectsTest, OpenMinesLoopTheirIconAnimationClosedOnesStayStill) {
    // Each pass waits its delay, then runs through its frames.
    MineRun run;
    const AnimationData& animation = GameContent().mines[0].animationData;
    ASSERT_TRUE(animation.isLoop);
    const std::string pulse = animation.frames.at(1);
    const double pass = animation.delay + animation.duration;
    // Two full passes show the pulse frame twice. The extra 0.1 s gives the frame steps some room
    // at the end of the second pass.
    EXPECT_EQ(TimesShown(run, 0, pulse, 2.0 * pass + 0.1), 2);
    EXPECT_EQ(TimesShown(run, 1, GameContent().mines[1].animationData.frames.at(1), 2.0 * pass), 0);
}
