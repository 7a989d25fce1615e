/*
 * Hooks the sound up in Start; the listener captures this component, which must therefore outlive
 * the button's presses.
 */
#include "game/shell/PlaySound.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/ui/View.h"

#include <utility>

PlaySound::PlaySound(SoundPlayer& sounds, View* button, std::string soundName)
    : soundName(std::move(soundName)), sounds(sounds), button(button) {}

void PlaySound::Start() {
    button->AddButton().AddListener([this] { sounds.Play(soundName); });
}
