/*
 * Tests a single sound apart from the manager: its clip, base volume and loop flag are set first,
 * and AddSource then copies them to an audio source that does the playing. Until a source is
 * attached, the operations have no effect.
 */
#include "game/shell/Sound.h"

#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

namespace {

// Returns a sound with a clip but no source, leaving each test to decide whether to attach one.
Sound Named(const char* name, float baseVolume, bool loop) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(AudioClip::SampleRate, 0.1f);
    Sound sound;
    sound.clip = clip;
    sound.baseVolume = baseVolume;
    sound.loop = loop;
    return sound;
}

TEST(SoundTest, AddSourceGivesItTheClipVolumeAndLoopButDoesNotPlay) {
    AudioMixer mixer;
    Sound music = Named("age_music", 0.8f, true);
    EXPECT_EQ(music.name(), "age_music");
    music.AddSource(std::make_shared<AudioSource>(mixer));
    EXPECT_EQ(music.source->clip, music.clip);
    EXPECT_FLOAT_EQ(music.source->volume, 0.8f);
    EXPECT_TRUE(music.source->loop);
    EXPECT_FALSE(music.isPlaying());
    music.Play();
    EXPECT_TRUE(music.isPlaying());
    music.Pause();
    EXPECT_FALSE(music.isPlaying());
    music.UnPause();
    EXPECT_TRUE(music.isPlaying());
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
}

TEST(SoundTest, VolumeIsOnAScaleOfTenWithinZeroAndOneAndMuteKeepsTheBase) {
    // The given volume is divided by ten, kept within 0 and 1 and scaled by the base: 20 becomes 2
    // and is cut to 1, -3 becomes 0, and 10 on a base of 0.5 gives 0.5.
    const struct {
        float base, v, volume;
    } cases[] = {{1.0f, 5.0f, 0.5f}, {1.0f, 20.0f, 1.0f}, {1.0f, -3.0f, 0.0f}, {0.5f, 10.0f, 0.5f}};
    AudioMixer mixer;
    for (const auto& c : cases) {
        Sound sound = Named("click", c.base, false);
        sound.AddSource(std::make_shared<AudioSource>(mixer));
        sound.Volume(c.v);
        EXPECT_FLOAT_EQ(sound.source->volume, c.volume) << c.base << " " << c.v;
        sound.Mute();
        EXPECT_FLOAT_EQ(sound.source->volume, 0.0f);
        sound.UnMute();
        // UnMute returns to the base, not to the last Volume: the first case goes from 0.5 through
        // 0 to 1.
        EXPECT_FLOAT_EQ(sound.source->volume, c.base);
    }
}

TEST(SoundTest, WithoutASourceEveryOperationDoesNothing) {
    Sound sound = Named("click", 1.0f, false);
    sound.Play();
    sound.Volume(5);
    sound.Mute();
    sound.UnMute();
    sound.Pause();
    sound.UnPause();
    sound.Stop();
    EXPECT_FALSE(sound.isPlaying());
    // A sound without a clip has an empty name, so asking for it needs no check first.
    EXPECT_EQ(Sound{}.name(), "");
}

} // namespace
