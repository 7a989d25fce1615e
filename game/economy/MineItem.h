#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Subscription.h"
#include "game/core/GeneralMath.h"
#include "game/economy/MineEffects.h"
#include "game/economy/MineViews.h"
#include "game/economy/UpgradeCost.h"

#include <string>
#include <vector>

class BuyAmount;
class FileSystem;
class Mine;
class Mission;
class Multipliers;
class SoundPlayer;
class Tweens;
struct MineData;
struct MineEffectSettings;
struct MineSettings;

// One raw-resource mine of the main screen. Taps and automatic ticks add to its product, which
// pays for its own tap and automatic levels and, through the game controller, for age items.
// Its saved fields are written into its record of the save store's mine list as they change.
//
// It tells rather than calls: reaching a level raises an event the game controller answers
// (the next mine, the first age), and opening or earning while away raise events the popups
// show. Whoever listens subscribes between construction and the mine's creation in the scene,
// since a saved game raises them while the mine is created.
class MineItem : public Component {
  public:
    struct Deps {
        FileSystem& store;
        BuyAmount& buyAmount;
        Multipliers& multipliers;
        SoundPlayer& sounds;
        Tweens& tweens;
    };

    MineItem(Deps deps, const MineData& data, const MineSettings& settings,
             const MineEffectSettings& effectSettings, const MineViews& views);

    void Click();
    void UpgradeClick();
    void UpgradeAuto();
    void Unlock(bool isPopUp);
    // No check here: callers compare first.
    void Spend(GeneralMath value);
    void AddProduct(GeneralMath value);
    void AddProduct(float value);
    void TakeOfflineRewards(bool isDoubled);
    void AddMission(int id);
    void RemoveMission(int id);
    void HandleUpgradeButtons();
    // Redraws every number the mine shows, after the notation changed.
    void ShowNumbers();
    // Open and holding at least price: what an age item asks of an ingredient.
    bool CanPay(const GeneralMath& price) const;

    int clickLevel() const { return _clickLevel; }
    int autoLevel() const { return _autoLevel; }
    int totalLevel() const { return _clickLevel + _autoLevel; }
    const GeneralMath& product() const { return _product; }
    Mission& mission() const;
    const MineData& data() const { return mineData; }

    const GeneralMath& clickUpgradeCost() const { return _clickUpgradeCost; }
    const GeneralMath& autoUpgradeCost() const { return _autoUpgradeCost; }
    const GeneralMath& clickProduction() const { return _clickProduction; }
    const GeneralMath& autoProduction() const { return _autoProduction; }
    const GeneralMath& offlineEarnings() const { return _offlineEarnings; }
    float internalMultiplier() const { return _internalMultiplier; }
    int activeInternalMultiplier() const { return _activeInternalMultiplier; }
    int buyAmount() const { return _buyAmount; }
    // The levels the next press of each upgrade buys: the buy amount, or at MAX as many as
    // the product pays.
    int clickBuyLevels() const { return _clickBuyLevels; }
    int autoBuyLevels() const { return _autoBuyLevels; }
    MineEffects& effects() { return mineEffects; }

    bool isThisUnlocked = false;

    // The total level reached the age unlock level: the first age may open.
    Event<MineItem> OnAgeUnlockReached;
    // The total level reached the next mine's unlock level; isPopUp is false when the saved
    // level reopens it at start.
    Event<MineItem, bool> OnNextMineReached;
    // The mine opened; isPopUp when the player should be shown.
    Event<MineItem, bool> OnUnlock;
    // What the mine made while the game was closed, once at creation.
    Event<MineItem, const GeneralMath&> OnOfflineEarnings;
    // Every amount the mine makes: taps, ticks and earnings taken.
    Event<MineItem, const GeneralMath&> OnProduced;

  protected:
    void Awake() override;
    void Start() override;
    void Update(float dt) override;

  private:
    static constexpr float autoProductionMaxTime = 1.0f;

    void product(GeneralMath value);
    void clickLevel(int value);
    void autoLevel(int value);

    GeneralMath CalculateProduction(int lv, float baseProduction) const;
    UpgradeCost::Purchase NextPurchase(UpgradeCost& cost, int level) const;
    void CalculateCosts();
    void SetCostsAndProductions();
    void CheckLevelUpMultiplier(bool isStart);
    void CheckIsNextItemUnlocked(bool isStart);
    void CalculateOfflineIncome();
    void AddAutoProduct(float dt);
    void BuyAmountChange(int amount);
    // Both upgrades: pay, raise the level by the buy amount, re-check thresholds and prices.
    void Upgrade(bool isAuto);
    void AddToMissionProduct(GeneralMath value);
    void PlayRandom(const std::vector<std::string>& names);
    void ShowLevel();
    void ShowAmount();
    void ShowCosts();
    void ShowProductions();

    // The store's list may be replaced while the mine lives: the record is found each time.
    Mine& record() const;

    Deps deps;
    const MineData& mineData;
    const MineSettings& settings;
    MineViews views;
    MineEffects mineEffects;

    int _clickLevel = 1;
    int _autoLevel = 0;
    GeneralMath _product;
    UpgradeCost clickCost;
    UpgradeCost autoCost;
    GeneralMath _clickUpgradeCost;
    GeneralMath _autoUpgradeCost;
    GeneralMath _clickProduction;
    GeneralMath _autoProduction;
    GeneralMath _offlineEarnings;
    float _internalMultiplier = 1.0f;
    int _activeInternalMultiplier = 0;
    float autoProductionTime = 1.0f;
    int _buyAmount = 1;
    int _clickBuyLevels = 1;
    int _autoBuyLevels = 1;
    bool isNextUnlocked = false;
    bool isAgeUnlocker = false;
    bool isAgeUnlocked = false;
    Subscription buyAmountChanged;
    Subscription multipliersChanged;
};
