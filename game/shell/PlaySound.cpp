#include "game/shell/PlaySound.h"

#include "engine/ui/View.h"
#include "game/shell/SoundManager.h"

#include <utility>

PlaySound::PlaySound(View* button, std::string soundName)
    : soundName(std::move(soundName)), button(button) {}

void PlaySound::Start() {
    button->AddButton().AddListener([this] {
        if (SoundManager::instance != nullptr) {
            SoundManager::instance->Play(soundName);
        }
    });
}
