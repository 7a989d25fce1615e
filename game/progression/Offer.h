#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Subscription.h"
#include "game/content/OfferStatus.h"

class BankManager;
class ChestManager;
class ClothesRewards;
class FileSystem;
class Multipliers;
class View;
struct OfferData;
struct OfferServices;

// One timed offer's button: its name, or the clock of its active phase or cooldown. A claim
// (after a watched advert) grants the offer and starts the active phase; the cooldown follows,
// then the offer can be claimed again. Both clocks also run while the game is closed.
class Offer : public Component {
  public:
    struct Views {
        View* button = nullptr;
        View* img = nullptr;
        View* text = nullptr;
        View* activeParticle = nullptr; // shown while a mine boost runs
    };

    struct Deps {
        FileSystem& store;
        Multipliers& multipliers;
        BankManager& bank;
        ClothesRewards& clothes;
        ChestManager& chests;
        const OfferServices& services;
    };

    // The chest kind a chest offer grants.
    static constexpr int ChestKind = 1;

    // data must outlive the scene (the content does).
    Offer(Deps deps, const OfferData& data, Views views);

    // A press asks for the popup, unless the offer hid itself.
    void Click();
    // Grants the offer; the popup calls it when it closes after a watched advert.
    void Activate();
    // Writes both clocks into the store's lists.
    void Save();

    const OfferData& data() const { return _data; }
    float activeTime() const { return _activeTime; }
    float nextOfferTime() const { return _nextOfferTime; }
    OfferStatus status() const;

    // Raised by a press: the popup opens for the offer, with the age boost's running time for
    // its slider, -1 for the others.
    Event<Offer, Offer&, float> OnOpen;

  protected:
    void Awake() override;
    void Start() override;
    void Update(float dt) override;

  private:
    bool HiddenForGood();
    void HandleStatus();
    void UpdateTimes(float dt);
    void UpdateText();
    void ActiveTimeEnd();
    void NextOffer();
    void OnLanguageChange();
    void ShowName();
    void SetInteractable(bool interactable);
    bool interactable() const;
    // Below this running time the age boost can be claimed again.
    float AgeClaimLimit() const;
    float SavedClock(float seconds, float longest, const char* what);
    // Writes the clocks and saves them at once: a phase that changed the mines' factors must
    // never be saved apart from them.
    void SaveNow();

    Deps deps;
    const OfferData& _data;
    Views views;
    float _activeTime = 0.0f;
    float _nextOfferTime = 0.0f;
    float timeDifference = 0.0f;
    Subscription languageChange;
};
