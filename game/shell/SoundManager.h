#pragma once

#include "engine/audio/SoundPlayer.h"
#include "engine/runtime/Component.h"
#include "game/shell/Sound.h"

#include <string>
#include <vector>

class FileSystem;
class Scene;
struct SoundData;
class View;

// The one registry of the game's sounds, by name. A looping sound counts as music, every other
// one as an effect; the two switches of the settings are saved in the store. The first manager
// survives scene changes and keeps the registry for the whole run; a later scene's manager
// hands it that scene's store and switch views and removes itself.
class SoundManager : public Component, public SoundPlayer {
  public:
    // The two switches of the settings and the pictures they show.
    struct Views {
        View* fxButton = nullptr;
        View* musicButton = nullptr;
        std::string fxOn;
        std::string fxOff;
        std::string musicOn;
        std::string musicOff;
    };

    static SoundManager* instance;

    // sounds must outlive the run (the content does); the store that of the scene.
    SoundManager(FileSystem& store, const std::vector<SoundData>& sounds, Views views);
    ~SoundManager() override;

    // Adds a manager for scene and returns the one that plays: the first of the run.
    static SoundManager& Join(Scene& scene, FileSystem& store, const std::vector<SoundData>& sounds,
                              Views views);

    // Effects: nothing while the effects switch is off.
    void Play(const std::string& effect) override;
    // Whatever the switches say.
    void Stop(const std::string& effect);
    void Pause(const std::string& effect);
    // Records the name and plays it, unless music is off or the name is already recorded.
    // It does not stop the music before: callers StopMusic first.
    void PlayMusic(const std::string& name) override;
    void StopMusic() override;

    // The settings' switches.
    void FXButton();
    void MusicButton();

    // The store's flags "sound" and "music".
    bool sound() const;
    void sound(bool value);
    bool music() const;
    void music(bool value);

    const std::string& playingMusic() const { return _playingMusic; }
    const std::vector<Sound>& sounds() const { return _sounds; }
    // The first sound with exactly this name; nullptr when there is none.
    Sound* Find(const std::string& name);

  protected:
    void Awake() override;

  private:
    // Mutes or unmutes the music (isLoop) or the effects and shows the switch's picture.
    void Switch(bool isLoop, bool mute, View* button, const std::string& picture);

    // The scene's store, handed over on each load.
    FileSystem* store;
    const std::vector<SoundData>& soundData;
    Views views;
    std::vector<Sound> _sounds;
    std::string _playingMusic;
};
