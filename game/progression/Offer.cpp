/*
 * Drives one offer button from two saved countdowns, an active phase and a cooldown. Awake
 * restores them from the store by the offer's index, Start takes off the time spent away, and
 * Update then counts them down and writes them back. A press only raises OnOpen; Activate is what
 * grants the offer and sets the clocks. The age boost takes its own path: its claims add up
 * running time to a limit, and its cooldown clock is never counted down.
 */
#include "game/progression/Offer.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/View.h"
#include "game/content/OfferData.h"
#include "game/content/PickLanguage.h"
#include "game/core/Saturating.h"
#include "game/core/Utilities.h"
#include "game/economy/Multipliers.h"
#include "game/progression/BankManager.h"
#include "game/progression/ChestManager.h"
#include "game/progression/ClothesRewards.h"
#include "game/progression/OfferServices.h"
#include "game/save/FileSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

constexpr Color OnColor{255, 255, 255, 255};
constexpr Color OffColor{150, 150, 150, 255};

// A countdown shows the second it is in, so a claim of 600 s reads 00:10:00 and the last
// second reads 00:00:01, never 00:00:00 before the name comes back.
std::string Countdown(float seconds) {
    return Utilities::FormatTime(std::ceil(seconds));
}

} // namespace

Offer::Offer(Deps deps, const OfferData& data, Views views)
    : deps(deps), _data(data), views(views) {}

void Offer::Awake() {
    views.button->AddButton().AddListener([this] { Click(); });
    // The index picks this offer's entry in both saved lists; at() throws if a list has no such
    // entry, so each must be long enough for every offer.
    const auto i = static_cast<std::size_t>(_data.index);
    _activeTime = SavedClock(deps.store.offersActiveTime.at(i), _data.MaxActiveTime(), "active");
    _nextOfferTime =
        SavedClock(deps.store.offersNextOfferTime.at(i), _data.MaxNextOfferTime(), "cooldown");
    // A clock set back counts as no time away, so it never lengthens a phase.
    const double away = std::chrono::duration<double>(deps.store.timeDifference).count();
    timeDifference = static_cast<float>(std::max(away, 0.0));
}

// A clock below zero would end a phase that never began (and take back a factor it never gave),
// one past the phase's length would outlast it: either is brought into range.
float Offer::SavedClock(float seconds, float longest, const char* what) {
    // For a phase of 600 s, a saved 900 becomes 600 and -5 becomes 0. NaN and infinity are caught
    // before the clamp, which cannot order a NaN; since NaN differs from every number, it is
    // logged as well.
    const float kept = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, longest) : 0.0f;
    if (kept != seconds) {
        engine().log().Warning("Offer " + std::to_string(_data.index) + "'s " + what + " clock " +
                               std::to_string(seconds) + " is outside its phase; it is now " +
                               std::to_string(kept));
    }
    return kept;
}

void Offer::Start() {
    if (HiddenForGood()) {
        return;
    }
    views.activeParticle->Hide();
    views.img->Show();
    ShowName();
    // Runs after ShowName, so an idle button keeps its name while a running clock replaces it at
    // the next Update.
    HandleStatus();
    if (deps.services.onLanguageChange) {
        languageChange = deps.services.onLanguageChange([this] { OnLanguageChange(); });
    }
}

// The clocks go to disk with the store's autosave.
void Offer::Update(float dt) {
    UpdateTimes(dt);
    Save();
}

OfferStatus Offer::status() const {
    // Activate sets both clocks at once, so both can be above zero; the active phase outranks the
    // cooldown.
    if (_activeTime > 0.0f) {
        return OfferStatus::Active;
    }
    return _nextOfferTime > 0.0f ? OfferStatus::OnCooldown : OfferStatus::Usable;
}

bool Offer::HiddenForGood() {
    // A clothes offer with nothing left to grant goes for this run.
    const bool nothing = _data.type == OfferType::Clothes && deps.clothes.IsAllUnlocked();
    if (nothing) {
        views.button->Hide();
        SetEnabled(false);
    }
    return nothing;
}

void Offer::HandleStatus() {
    const float d = timeDifference;
    // After 100 s away, an active clock of 250 goes on at 150, while one of 80 ends through
    // ActiveTimeEnd, which also takes back a mine boost's saved factor. A clock already at zero
    // skips that, because there is no factor to take back.
    if (_activeTime > d) {
        _activeTime -= d;
    } else if (_activeTime != 0.0f) {
        ActiveTimeEnd();
    }
    // Running time does not block the age boost until it reaches the claim limit, and the cooldown
    // plays no part.
    if (_data.type == OfferType::AgeBoost) {
        SetInteractable(_activeTime < AgeClaimLimit());
        return;
    }
    if (_nextOfferTime > d) {
        _nextOfferTime -= d;
        SetInteractable(false);
    } else {
        _nextOfferTime = 0.0f;
    }
    if (_activeTime > 0.0f) {
        SetInteractable(false);
        if (_data.type == OfferType::MineBoost) {
            views.activeParticle->Show();
        }
    } else if (_nextOfferTime <= 0.0f) {
        SetInteractable(true);
    }
}

void Offer::UpdateTimes(float dt) {
    if (_activeTime == 0.0f && _nextOfferTime == 0.0f) {
        return;
    }
    if (_data.type == OfferType::AgeBoost) {
        if (_activeTime > 0.0f) {
            _activeTime -= dt;
            UpdateText();
            // Testing the button first means it is switched on once, when the clock falls below
            // the limit, and not at every update.
            if (_activeTime < AgeClaimLimit() && !interactable()) {
                SetInteractable(true);
            }
            if (_activeTime <= 0.0f) {
                ActiveTimeEnd();
            }
        }
        return;
    }
    // The cooldown waits here until the active clock has run out: 600 s active and 1800 s of
    // cooldown keep the button busy for 2400 s of play.
    if (_activeTime > 0.0f) {
        _activeTime -= dt;
        UpdateText();
        if (_activeTime <= 0.0f) {
            ActiveTimeEnd();
        }
    } else if (_nextOfferTime > 0.0f) {
        _nextOfferTime -= dt;
        UpdateText();
        if (_nextOfferTime <= 0.0f) {
            NextOffer();
        }
    }
}

void Offer::UpdateText() {
    if (_activeTime > 0.0f) {
        views.text->AddText().text = Countdown(_activeTime);
    } else if (_data.type != OfferType::AgeBoost && _nextOfferTime > 0.0f) {
        views.text->AddText().text = Countdown(_nextOfferTime);
    }
}

// Ends the active phase at exactly zero, which UpdateTimes and HandleStatus compare against. The
// age boost gets its name back here; the other types get theirs in NextOffer, once the cooldown is
// over.
void Offer::ActiveTimeEnd() {
    engine().log().Message("Active Time End Girdi");
    _activeTime = 0.0f;
    if (_data.type == OfferType::AgeBoost) {
        ShowName();
    }
    if (_data.type == OfferType::MineBoost) {
        // Must mirror the Multiply in Activate, with the same type, index and count, or the mines
        // would keep part of the boost.
        deps.multipliers.Divide(MultiplierType::Mines, -1, static_cast<double>(_data.count));
        views.activeParticle->Hide();
    }
    SaveNow();
}

void Offer::NextOffer() {
    SetInteractable(true);
    ShowName();
}

void Offer::Click() {
    // Asked again at each press, because the last clothes may have been unlocked since Start.
    if (HiddenForGood()) {
        return;
    }
    OnOpen.Invoke(*this, _data.type == OfferType::AgeBoost ? _activeTime : -1.0f);
}

void Offer::Activate() {
    // What the offer grants and its clocks go together, so a claim is never paid twice.
    const FileSystem::Group claiming(deps.store);
    switch (_data.type) {
    case OfferType::MineBoost:
        engine().log().Message("Mine Boosted");
        deps.multipliers.Multiply(MultiplierType::Mines, -1, static_cast<double>(_data.count));
        views.activeParticle->Show();
        break;
    case OfferType::AgeBoost:
        engine().log().Message("Age Boosted");
        break;
    case OfferType::Gold:
        // The fraction of count is dropped, so 250.7 pays 250.
        deps.bank.gold(SaturatingAdd(deps.bank.gold(), static_cast<int>(std::trunc(_data.count))));
        break;
    case OfferType::Clothes:
        break; // the item was unlocked when the advert ended
    case OfferType::Chest:
        deps.chests.AddChest(ChestKind, 1);
        break;
    }
    if (_data.type == OfferType::AgeBoost) {
        // Added to the time still running, so claims stack; the other types start their phase
        // afresh below.
        _activeTime += _data.activeTime;
        if (_activeTime >= AgeClaimLimit()) {
            SetInteractable(false);
        }
    } else {
        SetInteractable(false);
        _activeTime = _data.activeTime;
    }
    _nextOfferTime = _data.nextOfferTime;
    UpdateText();
    SaveNow();
}

void Offer::Save() {
    const auto i = static_cast<std::size_t>(_data.index);
    deps.store.offersActiveTime.at(i) = _activeTime;
    deps.store.offersNextOfferTime.at(i) = _nextOfferTime;
}

void Offer::SaveNow() {
    Save();
    deps.store.Commit();
}

void Offer::OnLanguageChange() {
    // If a countdown is on the button, the next Update writes it over the name again.
    ShowName();
}

void Offer::ShowName() {
    views.text->AddText().text = PickLanguage(_data.offerName, deps.store.selectedLanguage());
}

// Keeps one unit free below the maximum. With a maximum of 7200 s and a unit of 1800 s the limit
// is 5400 s, so a claim of one unit made below it stays under 7200 s.
float Offer::AgeClaimLimit() const {
    return _data.ageMaxTime - _data.ageTimeUnit;
}

void Offer::SetInteractable(bool interactable) {
    views.button->AddButton().interactable = interactable;
    if (views.button->image) {
        views.button->image->color = interactable ? OnColor : OffColor;
    }
}

bool Offer::interactable() const {
    return views.button->button && views.button->button->interactable;
}
