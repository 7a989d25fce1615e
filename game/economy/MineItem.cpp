/*
 * Runs one mine: taps and a one-second automatic countdown add product, and product buys the tap
 * and automatic levels that raise both yields. Awake rebuilds the state from the mine's save
 * record, Start subscribes to outside changes, and Update drives the automatic ticks. From then on
 * product and levels change through private setters, which redraw the labels and copy the value
 * into the record. Prices and productions are cached, derived from levels, buy amount, product and
 * multipliers, so a change to one of these must be followed by a recalculation before the buttons
 * are checked.
 */
#include "game/economy/MineItem.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/View.h"
#include "game/content/Content.h"
#include "game/content/MineData.h"
#include "game/content/MineSettings.h"
#include "game/core/Saturating.h"
#include "game/core/Utilities.h"
#include "game/economy/BuyAmount.h"
#include "game/economy/Multipliers.h"
#include "game/save/FileSystem.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

// On every tap and tick: the label's text part exists from the mine's construction.
void SetText(View* view, const std::string& text) {
    view->text->text = text;
}

} // namespace

// Data and settings are kept by reference, here and in the effects, so they must outlive the mine.
// The effects receive the mine while it is still being built and only store the reference.
MineItem::MineItem(Deps deps, const MineData& data, const MineSettings& settings,
                   const MineEffectSettings& effectSettings, const MineViews& views)
    : deps(deps), mineData(data), settings(settings), views(views),
      mineEffects({.tweens = deps.tweens, .sounds = deps.sounds, .owner = *this}, views,
                  effectSettings, data),
      clickCost(data.baseClickCost, data.clickCostMultiplier),
      autoCost(data.baseAutoCost, data.autoCostMultiplier) {
    // The parts written on every tap and tick are made once, here; those paths only read them.
    for (View* label : {views.amount, views.currentLevel, views.clickIncome, views.clickCost,
                        views.autoIncome, views.autoCost, views.autoAnimText,
                        views.textParticleText, views.clickBuyLevels, views.autoBuyLevels}) {
        // SetText uses the text part unchecked, so a label it writes must be in this list. The
        // next level label is absent because UpdateSlider adds its own.
        label->AddText();
    }
    views.clickUpgradeButton->AddButton();
    views.autoUpgradeButton->AddButton();
}

Mine& MineItem::record() const {
    return deps.store.mines.at(static_cast<std::size_t>(mineData.index));
}

Mission& MineItem::mission() const {
    return record().mission;
}

void MineItem::Awake() {
    // The record is taken over as it is: the setters would write it straight back.
    const Mine& saved = record();
    _product = saved.product;
    _clickLevel = saved.clickLevel;
    _autoLevel = saved.autoLevel;

    // Comes before the productions are calculated, since it rebuilds the internal multiplier they
    // use from the saved levels.
    CheckLevelUpMultiplier(true);
    _buyAmount = deps.buyAmount.buyAmount();
    SetCostsAndProductions();
    ShowLevel();
    ShowAmount();

    const FileSystem& store = deps.store;
    // Still false during the level check above, so that check cannot raise the age event.
    isAgeUnlocker = mineData.isAgeUnlocker;
    isAgeUnlocked = store.lastActiveAge() >= 0;
    if (store.lastActiveMine() >= mineData.index) {
        isThisUnlocked = true;
        views.mineLock->Hide();
    }

    mineEffects.Create();
    mineEffects.PrepareAutoBadge();
    // Needs the multiplier and the unlocked flag set above: a closed mine earns nothing.
    CalculateOfflineIncome();
    mineEffects.isDoubledAnimPlaying = false;

    views.click->AddButton().AddListener([this] { Click(); });
    views.clickUpgradeButton->AddButton().AddListener([this] { UpgradeClick(); });
    views.autoUpgradeButton->AddButton().AddListener([this] { UpgradeAuto(); });
}

void MineItem::Start() {
    buyAmountChanged =
        deps.buyAmount.OnVariableChange.Subscribe([this](int amount) { BuyAmountChange(amount); });
    // Multipliers change productions but not prices, so the buttons need no new check.
    multipliersChanged =
        deps.multipliers.OnMultiplierChange.Subscribe([this] { SetCostsAndProductions(); });
    HandleUpgradeButtons();
    // An Unlock before this point has already started the animation; IconAnimation kills the
    // running tween, so two never overlap.
    if (isThisUnlocked) {
        mineEffects.IconAnimation(1.0f);
    }
}

void MineItem::Update(float dt) {
    AddAutoProduct(dt);
}

void MineItem::Click() {
    if (!isThisUnlocked) {
        return;
    }
    mineEffects.PlayTap();
    AddProduct(_clickProduction);
    PlayRandom(mineData.clickSounds);
}

void MineItem::UpgradeClick() {
    Upgrade(false);
}

void MineItem::UpgradeAuto() {
    Upgrade(true);
}

// Holding 100 with a price of 30 for 5 levels, level 4 becomes 9 and 70 is left. The level goes up
// before the payment because at MAX the product setter recalculates prices from the level.
void MineItem::Upgrade(bool isAuto) {
    const GeneralMath cost = isAuto ? _autoUpgradeCost : _clickUpgradeCost;
    if (!(_product >= cost)) {
        return;
    }
    PlayRandom(settings.popSounds);
    if (isAuto) {
        autoLevel(SaturatingAdd(_autoLevel, _autoBuyLevels));
    } else {
        clickLevel(SaturatingAdd(_clickLevel, _clickBuyLevels));
    }
    product(_product - cost);
    // Passing a threshold doubles the internal multiplier, so this precedes the recalculation of
    // productions.
    CheckLevelUpMultiplier(false);
    SetCostsAndProductions();
    // The product setter checked the buttons against the old price when the buy amount is fixed.
    // With 125 held and a price of 60, the remaining 65 still passes; if the next price is 70,
    // only this check disables the button.
    HandleUpgradeButtons();
}

void MineItem::Unlock(bool isPopUp) {
    if (isThisUnlocked) {
        return;
    }
    isThisUnlocked = true;
    views.mineLock->Hide();
    mineEffects.IconAnimation(1.0f);
    if (isPopUp) {
        // The lock covers the whole row: the row glides into view of its list.
        engine().pointer().BringIntoView(*views.mineLock->parent());
    }
    // Raised last, so listeners find the mine already open.
    OnUnlock.Invoke(isPopUp);
}

bool MineItem::CanPay(const GeneralMath& price) const {
    return isThisUnlocked && _product >= price;
}

void MineItem::Spend(GeneralMath value) {
    product(_product - value);
}

void MineItem::AddProduct(GeneralMath value) {
    product(_product + value);
    AddToMissionProduct(value);
    OnProduced.Invoke(value);
}

void MineItem::AddProduct(float value) {
    AddProduct(GeneralMath::DoubleToGM(static_cast<double>(value)));
}

// Product counts towards missions only while at least one is active.
void MineItem::AddToMissionProduct(GeneralMath value) {
    Mission& counted = mission();
    if (counted.missionCount > 0) {
        counted.missionProduct = counted.missionProduct + value;
    }
}

// Goes through AddProduct, so the reward also counts for missions and raises OnProduced. The
// stored earnings stay as they are; taking them once is up to the caller.
void MineItem::TakeOfflineRewards(bool isDoubled) {
    AddProduct(isDoubled ? _offlineEarnings * 2 : _offlineEarnings);
}

void MineItem::AddMission(int id) {
    mission().AddMission(id);
}

void MineItem::RemoveMission(int id) {
    mission().RemoveMission(id);
}

void MineItem::HandleUpgradeButtons() {
    const auto handle = [this](View* buttonView, View* arrow, const GeneralMath& cost) {
        Button& button = *buttonView->button;
        const bool affordable = _product >= cost;
        // Acts only when affordability flips, as this runs on every tap and tick. The arrow
        // follows the button's flag, so both must start out in agreement.
        if (affordable && !button.interactable) {
            button.interactable = true;
            arrow->Show();
        } else if (!affordable && button.interactable) {
            button.interactable = false;
            arrow->Hide();
        }
    };
    handle(views.clickUpgradeButton, views.clickArrow, _clickUpgradeCost);
    handle(views.autoUpgradeButton, views.autoArrow, _autoUpgradeCost);
}

// Level 3 with a base of 2, a mine multiplier of 2 and an internal multiplier of 4 gives 6 * 8 =
// 48.
GeneralMath MineItem::CalculateProduction(int lv, float baseProduction) const {
    const float yield = static_cast<float>(lv) * baseProduction;
    const double mineMultiplier =
        deps.multipliers.mines().at(static_cast<std::size_t>(mineData.index));
    return GeneralMath::DoubleToGM(static_cast<double>(yield)) *
           (mineMultiplier * static_cast<double>(_internalMultiplier));
}

UpgradeCost::Purchase MineItem::NextPurchase(UpgradeCost& cost, int level) const {
    // The level is handed over first; the calls below pass only how many levels to buy or what
    // there is to spend.
    cost.Level(level);
    if (_buyAmount == Content::BuyMax) {
        return cost.Affordable(_product, Content::MaxBuyLevels);
    }
    return {_buyAmount, cost.Price(_buyAmount)};
}

// At MAX each upgrade is priced as if the whole product were its own; buying one reprices the
// other through the product setter.
void MineItem::CalculateCosts() {
    const UpgradeCost::Purchase automatic = NextPurchase(autoCost, _autoLevel);
    _autoBuyLevels = automatic.levels;
    _autoUpgradeCost = automatic.price;
    const UpgradeCost::Purchase tap = NextPurchase(clickCost, _clickLevel);
    _clickBuyLevels = tap.levels;
    _clickUpgradeCost = tap.price;
}

void MineItem::SetCostsAndProductions() {
    CalculateCosts();
    _autoProduction = CalculateProduction(_autoLevel, mineData.baseAutoProduction);
    _clickProduction = CalculateProduction(_clickLevel, mineData.baseClickProduction);
    ShowCosts();
    ShowProductions();
}

void MineItem::CheckLevelUpMultiplier(bool isStart) {
    const int total = totalLevel();
    if (isAgeUnlocker && !isAgeUnlocked && total >= mineData.ageUnlockLevel) {
        isAgeUnlocked = true;
        OnAgeUnlockReached.Invoke();
    }
    ShowLevel();
    const std::vector<int>& thresholds = settings.levelUpMultipliers;
    // A large purchase can pass several thresholds at once. With a table of 10 and 25, the
    // thresholds run 10, 25, 50, 75: a total of 30 passes two, giving a multiplier of 4 and a
    // slider at (30 - 25) / (50 - 25) = 0.2. The table needs at least one entry and a positive
    // last one, or the loop has no valid end.
    while (total >= MineEffects::Threshold(thresholds, _activeInternalMultiplier)) {
        ++_activeInternalMultiplier;
        _internalMultiplier *= 2.0f;
        if (!isStart) {
            mineEffects.DoubledAnimation();
        }
    }
    mineEffects.UpdateSlider(thresholds, _activeInternalMultiplier, total);
    CheckIsNextItemUnlocked(isStart);
}

void MineItem::CheckIsNextItemUnlocked(bool isStart) {
    if (totalLevel() < mineData.nextItemUnlockLevel) {
        return;
    }
    // At start the saved level reopens the next mine quietly; in play it opens once, shown.
    if (isStart) {
        // Set at start too, so later upgrades past the same level do not announce the next mine
        // again.
        isNextUnlocked = true;
        OnNextMineReached.Invoke(false);
    } else if (!isNextUnlocked) {
        isNextUnlocked = true;
        OnNextMineReached.Invoke(true);
    }
}

void MineItem::CalculateOfflineIncome() {
    if (_autoLevel < 1 || !isThisUnlocked) {
        return;
    }
    // A clock set back gives a negative time away; it earns nothing rather than taking product.
    const float away = std::chrono::duration<float>(deps.store.timeDifference).count();
    const float seconds = std::max(away, 0.0f);
    // The automatic production is per second, matching the countdown: 4 a second over 90 seconds
    // gives 360. A time away of zero still raises the event, with nothing earned.
    _offlineEarnings =
        CalculateProduction(_autoLevel, mineData.baseAutoProduction) * static_cast<double>(seconds);
    OnOfflineEarnings.Invoke(_offlineEarnings);
}

void MineItem::AddAutoProduct(float dt) {
    // The countdown stands still until the first automatic level, so that purchase waits a full
    // second for its first tick.
    if (_autoLevel < 1) {
        return;
    }
    // The tick comes on the frame after the countdown runs out; the overshoot is dropped.
    if (autoProductionTime > 0.0f) {
        autoProductionTime -= dt;
        return;
    }
    // With frames of 0.25 seconds, four bring the countdown from 1 to 0 and the fifth pays. A long
    // frame still pays at most one tick.
    autoProductionTime = autoProductionMaxTime;
    AddProduct(_autoProduction);
    mineEffects.AutoProductionAnim();
}

void MineItem::BuyAmountChange(int amount) {
    _buyAmount = amount;
    CalculateCosts();
    ShowCosts();
    HandleUpgradeButtons();
}

void MineItem::PlayRandom(const std::vector<std::string>& names) {
    // The list must not be empty, since at() throws for any index then.
    const int index = engine().random().Range(0, static_cast<int>(names.size()));
    deps.sounds.Play(names.at(static_cast<std::size_t>(index)));
}

void MineItem::product(GeneralMath value) {
    _product = value;
    // With a fixed buy amount the price does not depend on the product, so this is skipped. It
    // must run before the buttons compare product with price.
    if (_buyAmount == Content::BuyMax) {
        // What the product pays for moved with it.
        CalculateCosts();
        ShowCosts();
    }
    HandleUpgradeButtons();
    ShowAmount();
    record().product = value;
}

// Neither prices nor thresholds are updated here; Upgrade does both afterwards.
void MineItem::clickLevel(int value) {
    _clickLevel = value;
    ShowLevel();
    record().clickLevel = value;
}

void MineItem::autoLevel(int value) {
    _autoLevel = value;
    ShowLevel();
    record().autoLevel = value;
}

void MineItem::ShowLevel() {
    SetText(views.currentLevel, std::to_string(totalLevel()));
}

// Redraws from the cached values without recalculating. The level is left out because it is never
// abbreviated.
void MineItem::ShowNumbers() {
    ShowAmount();
    ShowCosts();
    ShowProductions();
}

void MineItem::ShowAmount() {
    SetText(views.amount, Utilities::Abbreviate(_product));
}

void MineItem::ShowCosts() {
    SetText(views.clickCost, Utilities::Abbreviate(_clickUpgradeCost));
    SetText(views.autoCost, Utilities::Abbreviate(_autoUpgradeCost));
    const bool isMax = _buyAmount == Content::BuyMax;
    for (const auto& [label, levels] : {std::pair{views.clickBuyLevels, _clickBuyLevels},
                                        {views.autoBuyLevels, _autoBuyLevels}}) {
        label->SetActive(isMax);
        SetText(label, "X" + std::to_string(levels));
    }
}

void MineItem::ShowProductions() {
    const std::string clickIncome = Utilities::Abbreviate(_clickProduction);
    const std::string autoIncome = Utilities::Abbreviate(_autoProduction);
    SetText(views.clickIncome, clickIncome);
    SetText(views.autoIncome, autoIncome);
    SetText(views.autoAnimText, "+" + autoIncome);
    // What a tap adds, as the tick badge says what a second adds.
    SetText(views.textParticleText, "+" + clickIncome);
}
