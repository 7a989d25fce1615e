#include "game/progression/Reincarnation.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/View.h"
#include "game/economy/Multipliers.h"
#include "game/save/FileSystem.h"

#include <string>
#include <utility>

Reincarnation* Reincarnation::instance = nullptr;

Reincarnation::Reincarnation(Deps deps, Views views, std::string loadingScene)
    : deps(std::move(deps)), views(views), loadingScene(std::move(loadingScene)) {}

Reincarnation::~Reincarnation() {
    if (instance == this) {
        instance = nullptr;
    }
}

void Reincarnation::Awake() {
    views.protection->Hide();
    instance = this;
}

void Reincarnation::Start() {
    if (views.profilePrestigeText != nullptr) {
        views.profilePrestigeText->AddText().text = std::to_string(deps.store.prestige());
    }
}

void Reincarnation::Reincarnate() {
    // Two presses landing in one frame would otherwise raise the level twice.
    if (_isStarted) {
        return;
    }
    _isStarted = true;
    views.protection->Show();
    // No tween completion may run during the switch.
    engine().tweens().KillAll();
    // The level first: the multipliers pick their factor by the new one.
    deps.store.Reincarnate();
    deps.sounds.StopMusic();
    deps.multipliers.Reincarnate();
    engine().scenes().LoadScene(loadingScene);
}
