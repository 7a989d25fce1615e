#include "game/progression/Reincarnation.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/View.h"
#include "game/core/GeneralMath.h"
#include "game/core/Utilities.h"
#include "game/economy/Multipliers.h"
#include "game/save/FileSystem.h"

#include <string>
#include <utility>

Reincarnation* Reincarnation::instance = nullptr;

namespace {

std::string Times(double factor) {
    return "\u00d7" + Utilities::AbbreviateCount(GeneralMath::DoubleToGM(factor));
}

} // namespace

Reincarnation::Reincarnation(Deps deps, Views views, std::string loadingScene,
                             std::vector<int> prestigeMultipliers)
    : deps(std::move(deps)), views(views), loadingScene(std::move(loadingScene)),
      prestigeMultipliers(std::move(prestigeMultipliers)) {}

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
    if (views.prestigeGain != nullptr) {
        const int level = deps.store.prestige();
        views.prestigeGain->AddText().text =
            Times(PrestigeFactor(level)) + "  \u2192  " + Times(PrestigeFactor(level + 1));
    }
}

double Reincarnation::PrestigeFactor(int level) const {
    double factor = 1.0;
    for (int l = 1; l <= level && l < static_cast<int>(prestigeMultipliers.size()); ++l) {
        factor *= prestigeMultipliers[static_cast<std::size_t>(l)];
    }
    return factor;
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
    // The level first: the multipliers pick their factor by the new one. The raised level,
    // its factors and the reset reach the disk in one commit.
    deps.store.Reincarnate();
    deps.sounds.StopMusic();
    deps.multipliers.Reincarnate();
    deps.store.Commit();
    engine().scenes().LoadScene(loadingScene);
}
