#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Subscription.h"
#include "engine/ui/Color.h"
#include "game/content/OfferData.h"
#include "game/core/GeneralMath.h"
#include "game/economy/UpgradeCost.h"

#include <cstddef>
#include <string>
#include <vector>

class Age;
class BuyAmount;
class FileSystem;
class MineItem;
class Mission;
class Multipliers;
class SoundPlayer;
class View;
struct AgeData;
struct AgeItemSettings;
struct MineData;

// One producer of a historical age. Buying a level costs products of mines and of earlier age
// items (its ingredients); while its level is at least 1 it completes production cycles every
// frame, shown or not, and earns for the time the player was away. Reaching the authored level
// raises an event the game controller answers with the next item of its age, or the next age.
//
// Made by the age manager from a copy of the age item template, then prepared from its
// definition and given its ingredients before the game controller registers it. Its level and
// product are written into its slot of the save store's age record as they change.
class AgeItem : public Component {
  public:
    // The views of one card, found by name in a copy of the template.
    struct Views {
        View* container = nullptr; // the card, hidden while its age is not shown
        View* icon = nullptr;
        View* littleIcon = nullptr;
        View* background = nullptr;
        View* info = nullptr;
        View* upgradeButtonImage = nullptr;
        View* sliderBackground = nullptr;
        View* sliderAnimBg = nullptr;
        View* fill = nullptr; // the progress bar, filled from 0 to 1
        View* ingredientsContainer = nullptr;
        View* amountText = nullptr;
        View* productionText = nullptr;
        View* levelText = nullptr;
        View* ageLockImage = nullptr;
        View* ageLockLevelText = nullptr;
        View* ageLockNeedIcon = nullptr;
        View* ageLock = nullptr;
        View* arrow = nullptr;
        View* upgradeButton = nullptr;
        // Child 0 shows the ingredient's icon, child 1 its cost.
        View* ingredientTemplate = nullptr;
        // The shine over the bar once the cycle is at its shortest.
        View* sliderAnimation = nullptr;
        // How many levels a press buys, shown while the selector is at MAX.
        View* buyLevels = nullptr;

        // Every view above, by its name under card; card itself is the container.
        static Views Of(View& card);
    };

    struct Deps {
        FileSystem& store;
        BuyAmount& buyAmount;
        Multipliers& multipliers;
        SoundPlayer& sounds;
        // The timed offers; the age boost's saved clock speeds up the time away.
        const std::vector<OfferData>& offers;
    };
    // The producers that pay for an upgrade, in the order of the definition's mines and ages.
    struct Ingredients {
        std::vector<MineItem*> mines;
        std::vector<AgeItem*> ages;
    };

    AgeItem(Deps deps, const AgeItemSettings& settings, Views views);

    // The seconds of the time away that the age boost pays in full: twice its active seconds
    // as last saved, but never more than the time away.
    static float OfflineBoost(float activeSeconds, float awaySeconds);

    // Once, by the age manager, right after creation.
    void Prepare(const AgeData& ageData, Ingredients ingredients);
    // The upgrade button.
    void Upgrade();
    void HandleUpgradeButton();
    void Unlock(bool isPopUp);
    // No check here: callers compare first.
    void Spend(GeneralMath value);
    void AddAutoProduct();
    void TakeOfflineRewards(bool isDoubled);
    void AddMission(int id);
    void RemoveMission(int id);
    void Disable();
    void Enable();
    // Redraws every number the card shows, after the notation changed.
    void ShowNumbers();

    // True when every ingredient can pay its price; mines first, stopping at the first that
    // cannot.
    bool Check() const;
    // Open and holding at least price: what an age item asks of an ingredient.
    bool CanPay(const GeneralMath& price) const;
    // Whether mine ingredient i, or age item ingredient j, can pay its price now.
    bool CanPayMine(std::size_t i) const;
    bool CanPayAge(std::size_t j) const;
    // Product per cycle at a level, with the age multiplier in force.
    GeneralMath ProductionAt(int lv) const { return CalculateProduction(lv, baseProduction()); }

    // The colours of costs that can be paid now, and of those that cannot.
    static constexpr Color AffordableColor{140, 235, 120, 255};
    static constexpr Color UnaffordableColor{255, 120, 100, 255};

    int level() const { return _level; }

    // Raised after every upgrade the item made (the tutorial counts them).
    Event<AgeItem> OnUpgrade;
    const GeneralMath& product() const { return _product; }
    Mission& mission() const;
    const AgeData& data() const { return *ageData; }

    const std::vector<GeneralMath>& upgradeCostMines() const { return _upgradeCostMines; }
    const std::vector<GeneralMath>& upgradeCostAges() const { return _upgradeCostAges; }
    const GeneralMath& production() const { return _production; }
    const GeneralMath& offlineEarnings() const { return _offlineEarnings; }
    float productionTime() const { return _productionTime; }
    float maxProductionTime() const { return _maxProductionTime; }
    bool isProductionSpeedFull() const { return _isProductionSpeedFull; }
    bool isNextUnlocked() const { return _isNextUnlocked; }
    bool isDisabled() const { return _isDisabled; }
    int buyAmount() const { return _buyAmount; }
    // The levels the next press buys: the buy amount, or at MAX as many as every ingredient
    // pays.
    int buyLevels() const { return _buyLevels; }

    bool isThisUnlocked = false;

    // The level reached the definition's unlock level: the next item or age may open. isStart
    // when a saved level reached it in an earlier run.
    Event<AgeItem, bool> OnNextItemReached;
    // The item opened; isPopUp when the player should be shown.
    Event<AgeItem, bool> OnUnlock;
    // What the item made while the game was closed, once before its first frame.
    Event<AgeItem, const GeneralMath&> OnOfflineEarnings;
    // Every amount the item makes: its cycles and the earnings taken.
    Event<AgeItem, const GeneralMath&> OnProduced;

  protected:
    // Binds the upgrade button: a copy of the template comes without listeners.
    void Awake() override;
    void Start() override;
    void Update(float dt) override;

  private:
    void level(int value);
    void product(GeneralMath value);
    void WriteBack();

    GeneralMath CalculateProduction(int lv, float baseProduction) const;
    float baseProduction() const;
    void SetCostsAndProductions();
    int LevelsToBuy() const;
    void SetCosts();
    // At MAX the ingredients' stocks move every frame, and with them what a press buys.
    void FollowStocks();
    void CalculateProductionTime();
    void CheckIsNextItemUnlocked(bool isStart);
    void CalculateOfflineIncome();
    void AddToMissionProduct(GeneralMath value);
    void PrepareIngredients();
    void StartShine();
    void ShowFill(float amount);
    // Colours each ingredient's cost by whether it can be paid now; true when all can.
    bool ShowAffordability();

    // The store's list may be replaced while the item lives: the record is found each time.
    Age& record() const;

    Deps deps;
    const AgeItemSettings& settings;
    Views views;
    const AgeData* ageData = nullptr;

    std::vector<const MineData*> requiredMines;
    std::vector<const AgeData*> requiredAges;
    Ingredients ingredients;
    std::vector<View*> costTextMines;
    std::vector<View*> costTextAges;

    int _level = 0;
    GeneralMath _product;
    // One price per ingredient, parallel to the ingredient lists.
    std::vector<UpgradeCost> costMines;
    std::vector<UpgradeCost> costAges;
    std::vector<GeneralMath> _upgradeCostMines;
    std::vector<GeneralMath> _upgradeCostAges;
    GeneralMath _production;
    GeneralMath _offlineEarnings;
    float _productionTime = 0.0f;
    float _maxProductionTime = 0.0f;
    bool _isProductionSpeedFull = false;
    bool _isNextUnlocked = false;
    bool _isDisabled = false;
    int _buyAmount = 1;
    int _buyLevels = 1;
    float sliderAnimationInitialX = 0.0f;
    float sliderAnimationInitialY = 0.0f;
    Subscription buyAmountChanged;
    Subscription multipliersChanged;
};
