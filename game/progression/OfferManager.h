#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"
#include "game/progression/OfferServices.h"

#include <memory>
#include <vector>

class ClothesRewards;
class FileSystem;
class Offer;
class View;

// The one popup through which a timed offer is watched and claimed: it asks for a rewarded
// advert, and grants the offer when it closes after one was watched to the end. It also
// writes the offers' clocks to disk once a second.
class OfferManager : public Component {
  public:
    struct Views {
        View* panel = nullptr; // the backdrop
        View* popUp = nullptr;
        View* ageSlider = nullptr; // shown for the age boost alone
        View* ageSliderFill = nullptr;
        View* icon = nullptr;
        View* topText = nullptr;
        View* mainText = nullptr;
        View* watchAdButton = nullptr;
        View* claimButton = nullptr;
    };

    struct Deps {
        FileSystem& store;
        ClothesRewards& clothes;
    };

    static OfferManager* instance;

    // services: what the offers ask of the game above them; the popup keeps them for its offers.
    OfferManager(Deps deps, OfferServices services, Views views, float popTime);
    ~OfferManager() override;

    // Opens for the offer whenever it is pressed.
    void Follow(Offer& offer);
    // ageSliderValue: the offer's running time for the age boost, -1 for the others.
    void Open(Offer& offer, float ageSliderValue);
    void WatchAd();
    // Grants the offer if its advert was watched, then scales the popup out.
    void Disappear();

    const OfferServices& services() const { return _services; }
    Offer* selectedOffer() const { return _selectedOffer; }
    bool isWatched() const { return _isWatched; }

  protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    void Appear();
    void Watched();
    void KeepWhatWasWatched();
    void ShowClaim(bool claim);
    float SliderFill(float seconds) const;

    Deps deps;
    OfferServices _services;
    Views views;
    float popTime;
    Offer* _selectedOffer = nullptr;
    bool _isWatched = false;
    int selectedLanguage = 0;
    std::vector<Subscription> presses;
    // Expires with the popup, for callbacks that may come after it.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};
