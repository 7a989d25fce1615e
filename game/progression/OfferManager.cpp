/*
 * Runs the shared popup from an offer's press to its grant. Follow routes presses to Open, which
 * selects the offer and fills the views; WatchAd leads to Watched, which only marks the advert as
 * seen and previews the result. The grant itself is Offer::Activate, called by Disappear, or
 * earlier by a pause or quit. The selected offer and the watched flag carry the state between
 * these steps, and both must be set for a grant.
 */
#include "game/progression/OfferManager.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/View.h"
#include "game/content/ClothesData.h"
#include "game/content/OfferData.h"
#include "game/content/PickLanguage.h"
#include "game/progression/ClothesRewards.h"
#include "game/progression/Offer.h"
#include "game/progression/OfferServices.h"
#include "game/save/FileSystem.h"

#include <memory>
#include <utility>

OfferManager* OfferManager::instance = nullptr;

OfferManager::OfferManager(Deps deps, OfferServices services, Views views, float popTime)
    : deps(deps), _services(std::move(services)), views(views), popTime(popTime) {}

OfferManager::~OfferManager() {
    // Only the popup that instance points to clears it, so a newer one that has taken over stays
    // registered.
    if (instance == this) {
        instance = nullptr;
    }
}

void OfferManager::Awake() {
    views.panel->Hide();
    views.popUp->Hide();
    ShowClaim(false);
    instance = this;
}

void OfferManager::Follow(Offer& offer) {
    // The token is kept because the subscription lasts only as long as it does.
    presses.push_back(offer.OnOpen.Subscribe(
        [this](Offer& pressed, float ageSliderValue) { Open(pressed, ageSliderValue); }));
}

void OfferManager::Open(Offer& offer, float ageSliderValue) {
    const OfferData& data = offer.data();
    // Set before the slider is filled, since SliderFill reads the maximum time through the
    // selected offer.
    _selectedOffer = &offer;
    views.icon->AddImage().picture = data.img;
    selectedLanguage = deps.store.selectedLanguage();
    views.topText->AddText().text = PickLanguage(data.offerName, selectedLanguage);
    views.mainText->AddText().text = PickLanguage(data.offerMainText, selectedLanguage);
    // Only a negative value means no slider; 0 is an age boost that is not running and shows an
    // empty one.
    if (ageSliderValue < 0.0f) {
        views.ageSlider->Hide();
    } else {
        views.ageSlider->Show();
        views.ageSliderFill->AddImage().fillAmount = SliderFill(ageSliderValue);
    }
    Appear();
}

void OfferManager::Appear() {
    // Each opening starts unwatched, so a grant needs an advert seen since then.
    _isWatched = false;
    ShowClaim(false);
    views.panel->Show();
    views.popUp->Show();
    views.popUp->scale = {0.0f, 0.0f};
    engine().tweens().Scale(*views.popUp, {1.0f, 1.0f}, popTime);
}

void OfferManager::WatchAd() {
    if (!_services.showAds || _selectedOffer == nullptr) {
        return;
    }
    // The advert manager outlives the scene; its callback must not reach a popup that went.
    std::weak_ptr<int> alive = lifetime;
    _services.showAds([this, alive] {
        if (!alive.expired()) {
            Watched();
        }
    });
}

void OfferManager::Watched() {
    // The popup may have been closed while the advert ran, which leaves no offer to mark.
    if (_selectedOffer == nullptr) {
        return;
    }
    const OfferData& data = _selectedOffer->data();
    _isWatched = true;
    ShowClaim(true);
    views.mainText->AddText().text = PickLanguage(data.offerWatchedText, selectedLanguage);
    // Clothes are unlocked now so that the popup can show the item won; Activate then grants
    // nothing more for them.
    if (data.type == OfferType::Clothes) {
        // Nothing may be left to unlock by now; the claim then only starts the cooldown.
        if (const ClothesData* clothes = deps.clothes.UnlockRandomClothes()) {
            views.icon->AddImage().picture = clothes->rewardImg;
        }
    }
    // Shows the bar as it will stand after the claim: 1200 s running plus 1800 s gained, out of
    // 7200 s, fills it to about 0.42.
    if (data.type == OfferType::AgeBoost) {
        views.ageSliderFill->AddImage().fillAmount =
            SliderFill(data.activeTime + _selectedOffer->activeTime());
    }
}

void OfferManager::Disappear() {
    if (_isWatched && _selectedOffer != nullptr) {
        _selectedOffer->Activate();
    }
    // Cleared before the popup has finished shrinking, so a second call during the tween grants
    // nothing.
    _selectedOffer = nullptr;
    _isWatched = false;
    views.claimButton->Hide();
    engine().tweens().Scale(*views.popUp, {0.0f, 0.0f}, popTime).OnComplete([this] {
        views.popUp->Hide();
        views.panel->Hide();
        ShowClaim(false);
    });
}

void OfferManager::OnApplicationPause(bool paused) {
    if (paused) {
        KeepWhatWasWatched();
    }
}

void OfferManager::OnApplicationQuit() {
    KeepWhatWasWatched();
}

void OfferManager::KeepWhatWasWatched() {
    // A watched advert is paid for even if the game goes before the claim; the claim button
    // then only closes the popup.
    if (_isWatched && _selectedOffer != nullptr) {
        // Lowered before the grant, so the later Disappear does not pay for the same advert again.
        _isWatched = false;
        _selectedOffer->Activate();
    }
}

void OfferManager::ShowClaim(bool claim) {
    views.watchAdButton->SetActive(!claim);
    views.claimButton->SetActive(claim);
}

float OfferManager::SliderFill(float seconds) const {
    return seconds / _selectedOffer->data().ageMaxTime;
}
