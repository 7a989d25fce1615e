#include "engine/audio/AudioOutput.h"
#include "game/shell/SoundManager.h"
#include "support/MainSceneRun.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using support::MainSceneRun;

// What the game sends to the sound device.
struct Capture : AudioOutput {
    std::vector<float> samples;
    void Write(const float* data, std::size_t count) override {
        samples.insert(samples.end(), data, data + count);
    }
    float Peak() const {
        float peak = 0.0f;
        for (float s : samples) {
            peak = std::max(peak, std::fabs(s));
        }
        return peak;
    }
    // Runs of samples at full scale: what a listener hears as crackle.
    int ClippedRuns() const {
        int runs = 0;
        bool inRun = false;
        for (float s : samples) {
            const bool clipped = std::fabs(s) >= 0.999f;
            runs += clipped && !inRun ? 1 : 0;
            inRun = clipped;
        }
        return runs;
    }
};

struct MixHeadroomTest : ::testing::Test {
    MixHeadroomTest() { run.engine().audio().SetOutput(&out); }
    ~MixHeadroomTest() override { run.engine().audio().SetOutput(nullptr); }

    MainSceneRun run;
    Capture out;
};

TEST_F(MixHeadroomTest, EverySoundAtOnceStaysUnderFullScale) {
    ASSERT_NE(SoundManager::instance, nullptr);
    ASSERT_GT(SoundManager::instance->sounds().size(), 10u);
    for (int burst = 0; burst < 3; ++burst) { // again while the first ones still ring
        for (const Sound& sound : SoundManager::instance->sounds()) {
            SoundManager::instance->Find(sound.name())->Play();
        }
        run.Wait(0.05);
    }
    run.Wait(1.0);
    EXPECT_LT(out.Peak(), 1.0f);
    EXPECT_EQ(out.ClippedRuns(), 0);
}

TEST_F(MixHeadroomTest, TappingOverTheMusicNeverClipsAndStaysAudible) {
    // Ten seconds at three taps a second on the first mine, its music playing.
    for (int tap = 0; tap < 30; ++tap) {
        run.Tap("mineContainer/0/Click");
        run.Wait(1.0 / 3.0 - 1.0 / 60.0);
    }
    EXPECT_EQ(out.ClippedRuns(), 0);
    EXPECT_GT(out.Peak(), 0.3f); // the headroom does not make the game quiet
}

} // namespace
