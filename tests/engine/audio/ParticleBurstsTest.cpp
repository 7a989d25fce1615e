/*
 * Checks that plays of a view's particle emitters become bursts of quads that fly out, fade and
 * go. Advance, given the root view, picks up the plays made since its last call and ages the
 * bursts already running. QuadsOf then gives the quads of one view.
 */
#include "engine/audio/ParticleBursts.h"

#include "engine/ui/View.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(ParticleBurstsTest, EachPlayBurstsOutAndFades) {
    View root("root");
    View& mine = root.CreateChild("mine");
    Particles& tap = mine.AddParticles();
    tap.frames = {"spark0", "spark1"};
    ParticleBursts bursts;
    bursts.Advance(root, 0.0f);
    EXPECT_TRUE(bursts.QuadsOf(mine).empty());

    tap.Play();
    tap.Play();
    // Zero time starts both bursts without ageing them, so the quads can be checked at their very
    // beginning.
    bursts.Advance(root, 0.0f);
    EXPECT_EQ(bursts.burstCount(), 2);
    const auto start = bursts.QuadsOf(mine);
    ASSERT_EQ(start.size(), 2u * ParticleBursts::QuadsPerBurst);
    EXPECT_FLOAT_EQ(start[0].alpha, 1.0f);
    EXPECT_EQ(start[0].frame, 0);

    // At three quarters of its life a burst is in the second half of its two frames, hence frame
    // 1.
    bursts.Advance(root, ParticleBursts::Lifetime * 0.75f);
    const auto later = bursts.QuadsOf(mine);
    const float distance = std::hypot(later[0].offset.x, later[0].offset.y);
    EXPECT_GT(distance, 50.0f);
    EXPECT_LT(later[0].alpha, 0.5f);
    EXPECT_EQ(later[0].frame, 1);

    bursts.Advance(root, ParticleBursts::Lifetime);
    EXPECT_EQ(bursts.burstCount(), 0);
    EXPECT_TRUE(bursts.QuadsOf(mine).empty());
}

TEST(ParticleBurstsTest, PlaysOfAHiddenEmitterNeverBurstEvenOnceItShows) {
    View root("root");
    View& screen = root.CreateChild("screen");
    View& mine = screen.CreateChild("mine");
    Particles& tap = mine.AddParticles();
    ParticleBursts bursts;
    bursts.Advance(root, 0.0f);
    screen.Hide(); // another screen is in front
    for (int i = 0; i < 5; ++i) {
        tap.Play();
        // Advancing while hidden uses up the play instead of saving it, so showing the screen
        // later does not release five bursts at once.
        bursts.Advance(root, 0.1f);
    }
    EXPECT_EQ(bursts.burstCount(), 0);
    screen.Show();
    bursts.Advance(root, 0.1f);
    EXPECT_EQ(bursts.burstCount(), 0);
    tap.Play();
    bursts.Advance(root, 0.1f);
    EXPECT_EQ(bursts.burstCount(), 1);
}

TEST(ParticleBurstsTest, ACopyOfAPlayedEmitterBurstsOnlyForItsOwnPlays) {
    View root("root");
    View& row = root.CreateChild("row");
    row.AddParticles().Play();
    ParticleBursts bursts;
    bursts.Advance(root, 0.0f);
    EXPECT_EQ(bursts.burstCount(), 1);

    View& copy = Instantiate(row, root);
    // A full lifetime ends the original's burst. A count of 0 also shows that the copy did not
    // burst for the play made before it was copied.
    bursts.Advance(root, ParticleBursts::Lifetime);
    EXPECT_EQ(bursts.burstCount(), 0);
    copy.particles->Play();
    bursts.Advance(root, 0.1f);
    EXPECT_EQ(bursts.burstCount(), 1);
    EXPECT_FALSE(bursts.QuadsOf(copy).empty());
}

} // namespace
