/*
 * Checks which sounds start, which are muted and which music name is recorded as the switches
 * change, within the main scene. Two mechanisms are kept apart: the stored switches are consulted
 * when a sound is about to start, while tapping a settings button also changes the volume of the
 * sources of its kind. The manager outlives a scene load but is fetched anew after a full restart.
 */
#include "game/shell/SoundManager.h"

#include "game/scenes/MainScene.h"
#include "support/MainSceneRun.h"

#include <gtest/gtest.h>

namespace {

using support::MainSceneRun;

class SoundManagerTest : public ::testing::Test {
  protected:
    MainSceneRun run;
    SoundManager& sounds = *SoundManager::instance;

    void SetUp() override {
        // Clears the recorded name as well, without which PlayMusic would ignore a request for
        // that same track.
        sounds.StopMusic(); // whatever the game started
        // The switches are on the settings panel, so it has to be open before they can be tapped.
        EXPECT_TRUE(run.Tap("OpenSettings").clicked);
    }
    const Sound& Named(const std::string& name) { return *sounds.Find(name); }
};

TEST_F(SoundManagerTest, EffectsOffSilenceEverythingButMusicIsStillRecorded) {
    run.store().sound(false);
    sounds.Play("new_unlock");
    // The name is recorded although the effects check then keeps the track silent, so
    // playingMusic() tells what was asked for, not what is heard.
    sounds.PlayMusic("music_age_1");
    EXPECT_FALSE(Named("new_unlock").isPlaying());
    EXPECT_FALSE(Named("music_age_1").isPlaying());
    EXPECT_EQ(sounds.playingMusic(), "music_age_1");

    run.store().sound(true);
    sounds.Play("new_unlock");
    EXPECT_TRUE(Named("new_unlock").isPlaying());
    sounds.Play("no such sound"); // ignored, as by every operation
    sounds.Stop("no such sound");
    sounds.Pause("no such sound");
}

TEST_F(SoundManagerTest, MusicIsRecordedByNameAndStartsAgainOnlyAfterStopMusic) {
    sounds.StopMusic(); // none recorded: nothing
    sounds.PlayMusic("music_age_1");
    EXPECT_TRUE(Named("music_age_1").isPlaying());

    // Stop silences the source but leaves the recorded name, which is what makes the next
    // PlayMusic do nothing. Only StopMusic clears it.
    sounds.Stop("music_age_1");
    sounds.PlayMusic("music_age_1"); // the same name: nothing, though it was stopped
    EXPECT_FALSE(Named("music_age_1").isPlaying());

    sounds.StopMusic();
    EXPECT_EQ(sounds.playingMusic(), "");
    sounds.PlayMusic("music_age_1");
    EXPECT_TRUE(Named("music_age_1").isPlaying());

    run.store().music(false);
    sounds.StopMusic();
    sounds.PlayMusic("music_age_2"); // music off: not even recorded
    EXPECT_EQ(sounds.playingMusic(), "");
}

TEST_F(SoundManagerTest, TheSwitchesMuteTheirKindAtOnceAndAreSaved) {
    sounds.PlayMusic("music_age_0");
    EXPECT_TRUE(run.Tap("musicButton").clicked);
    EXPECT_EQ(Named("music_age_0").source->volume, 0.0f);
    EXPECT_EQ(Named("new_unlock").source->volume, Named("new_unlock").baseVolume);
    EXPECT_FALSE(run.ReadSaved<bool>("music"));
    // The picture is named for the opposite of the state: ui_music_on shows while music is off,
    // and ui_music_off while it is on.
    EXPECT_EQ(run.Get("musicButton").image->picture, "ui_music_on");

    EXPECT_TRUE(run.Tap("musicButton").clicked);
    // This track was not the one playing, so the switch restores the volume of music in general,
    // not just of the recorded track.
    EXPECT_EQ(Named("music_age_1").source->volume, Named("music_age_1").baseVolume);
    EXPECT_FALSE(Named("music_age_1").isPlaying()); // unmuting starts nothing
    EXPECT_TRUE(run.ReadSaved<bool>("music"));
    EXPECT_EQ(run.Get("musicButton").image->picture, "ui_music_off");

    EXPECT_TRUE(run.Tap("fxButton").clicked);
    EXPECT_EQ(Named("pop_1").source->volume, 0.0f);
    EXPECT_EQ(Named("music_age_0").source->volume, Named("music_age_0").baseVolume);
    EXPECT_FALSE(run.ReadSaved<bool>("sound"));
    EXPECT_EQ(run.Get("fxButton").image->picture, "ui_fx_on");
}

TEST_F(SoundManagerTest, AButtonWithASoundPlaysItOnEachPressWhileEffectsAreOn) {
    // The panel opened in SetUp is closed first, so the shop button is pressed from the plain
    // screen.
    EXPECT_TRUE(run.Tap("CloseSettings").clicked);
    EXPECT_TRUE(run.Tap("ToggleShop").clicked);
    EXPECT_TRUE(Named("button_click").isPlaying());

    // Without this wait the first click could still be sounding and the check below would fail for
    // the wrong reason.
    run.Wait(1.0); // the click has ended
    run.store().sound(false);
    EXPECT_TRUE(run.Tap("ToggleShop").clicked);
    EXPECT_FALSE(Named("button_click").isPlaying());
}

TEST_F(SoundManagerTest, TheRegistrySurvivesASceneLoadAndDrivesTheNewSwitches) {
    SoundManager* first = &sounds;
    run.engine().scenes().LoadScene(MainScene::Name); // as the prestige reset does
    // One frame lets the second manager's removal take effect before the scene is searched for it.
    run.Frames(1);
    EXPECT_EQ(SoundManager::instance, first);
    EXPECT_EQ(run.Find<SoundManager>(), nullptr); // the new scene's manager removed itself
    // The count equals the content's, so the second manager did not register the sounds again.
    EXPECT_EQ(first->sounds().size(), support::GameContent().sounds.size());

    EXPECT_TRUE(run.Tap("OpenSettings").clicked);
    EXPECT_TRUE(run.Tap("fxButton").clicked);
    EXPECT_EQ(run.Get("fxButton").image->picture, "ui_fx_on");
    EXPECT_FALSE(run.store().sound());
}

TEST(SoundSwitchesAtStartTest, SavedOffSwitchesSilenceOnlyThroughTheirChecks) {
    const Content& content = support::GameContent();
    const std::string& music = content.ageMusics[0];
    MainSceneRun run;
    run.store().music(false);
    run.Restart();
    SoundManager* sounds = SoundManager::instance;
    EXPECT_EQ(sounds->playingMusic(), ""); // the first age's music is not even recorded
    EXPECT_FALSE(sounds->Find(music)->isPlaying());
    // A saved switch does not mute at start: the volume is still the base one, and silence comes
    // only from the check made before playing.
    EXPECT_EQ(sounds->Find(music)->source->volume, sounds->Find(music)->baseVolume);
    EXPECT_EQ(run.Get("musicButton").image->picture, content.ScreenPicture("musicOff"));

    run.store().music(true);
    run.store().sound(false);
    run.Restart();
    // Restart replaces the manager, so the old pointer must not be used past this point.
    sounds = SoundManager::instance;
    EXPECT_EQ(sounds->playingMusic(), music); // recorded, but played through the effects check
    EXPECT_FALSE(sounds->Find(music)->isPlaying());
    EXPECT_EQ(run.Get("fxButton").image->picture, content.ScreenPicture("fxOff"));
    ASSERT_TRUE(run.Tap("mineContainer/0/Click").clicked);
    for (const Sound& sound : sounds->sounds()) {
        // The play count also catches a short sound that started and ended before this check,
        // which isPlaying() would miss.
        EXPECT_EQ(sound.source->playCount(), 0) << sound.name();
        EXPECT_EQ(sound.source->volume, sound.baseVolume) << sound.name();
    }
}

} // namespace
