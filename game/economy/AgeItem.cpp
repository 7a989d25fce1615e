/*
 * Runs one producing item of an age: it makes product on a timer, sells upgrades for the stock of
 * other items, and opens the item after it. Prepare must come first, since the save record, the
 * prices and the cycle time are all found through the definition it stores; Start then joins the
 * events, restores the unlock state and works out offline income, and Update drives the rest.
 * Changes to level and product go through their setters, which refresh the label and write the
 * save record together. Costs are kept in lists that run parallel to the ingredients, so one index
 * picks the payer, its price and its label.
 */
#include "game/economy/AgeItem.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/View.h"
#include "game/content/AgeData.h"
#include "game/content/AgeItemSettings.h"
#include "game/content/Content.h"
#include "game/core/Saturating.h"
#include "game/core/Utilities.h"
#include "game/economy/BuyAmount.h"
#include "game/economy/MineItem.h"
#include "game/economy/Multipliers.h"
#include "game/save/Age.h"
#include "game/save/FileSystem.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>

namespace {

void SetText(View* view, const std::string& text) {
    view->text->text = text;
}

void SetPicture(View* view, const std::string& picture) {
    view->image->picture = picture;
}

void SetColor(View* view, Color color) {
    view->image->color = color;
}

std::string LevelText(int level) {
    return "LVL." + std::to_string(level);
}

} // namespace

// The strings are the names of the views inside the card, so renaming one in the layout needs the
// same change here. The card itself serves as the container that Disable hides.
AgeItem::Views AgeItem::Views::Of(View& card) {
    Views views;
    views.container = &card;
    const auto find = [&card](const char* name) { return card.Find(name); };
    views.icon = find("icon");
    views.littleIcon = find("littleIcon");
    views.background = find("background");
    views.info = find("info");
    views.upgradeButtonImage = find("upgradeButtonImage");
    views.sliderBackground = find("sliderBackground");
    views.sliderAnimBg = find("sliderAnimBg");
    views.fill = find("fill");
    views.ingredientsContainer = find("ingredientsContainer");
    views.amountText = find("amountText");
    views.productionText = find("productionText");
    views.levelText = find("levelText");
    views.ageLockImage = find("ageLockImage");
    views.ageLockLevelText = find("ageLockLevelText");
    views.ageLockNeedIcon = find("ageLockNeedIcon");
    views.ageLock = find("ageLock");
    views.arrow = find("arrow");
    views.upgradeButton = find("upgradeButton");
    views.ingredientTemplate = find("ingredientTemplate");
    views.sliderAnimation = find("sliderAnimation");
    views.buyLevels = find("buyLevels");
    return views;
}

AgeItem::AgeItem(Deps deps, const AgeItemSettings& settings, Views views)
    : deps(deps), settings(settings), views(views) {}

// The live entry of the save, not a snapshot: writing through the reference changes what will be
// saved. The bounds-checked lookup throws if the save has no such age.
Age& AgeItem::record() const {
    return deps.store.ages.at(static_cast<std::size_t>(ageData->age));
}

Mission& AgeItem::mission() const {
    return record().missions.at(static_cast<std::size_t>(ageData->index));
}

void AgeItem::Awake() {
    views.upgradeButton->button->AddListener([this] { Upgrade(); });
}

// The paying items must be in the same order as the definition's mines and ages, because prices
// are matched to payers by index alone.
void AgeItem::Prepare(const AgeData& definition, Ingredients paying) {
    ageData = &definition;
    ingredients = std::move(paying);
    SetPicture(views.icon, definition.icon);
    SetPicture(views.littleIcon, definition.icon);
    SetPicture(views.background, definition.background);
    SetPicture(views.info, definition.info);
    SetPicture(views.upgradeButtonImage, definition.upgradeButton);
    SetColor(views.sliderBackground, definition.sliderBackgroundColor);
    SetColor(views.fill, definition.fillColor);
    SetColor(views.sliderAnimBg, definition.fullSliderColor);

    PrepareIngredients();

    const Age& saved = record();
    const auto slot = static_cast<std::size_t>(definition.index);
    // Set directly before product() is called, because that setter writes level and product back
    // together. Otherwise the save's level would be overwritten with the item's initial one before
    // it was read.
    _level = saved.levels.at(slot);
    product(saved.products.at(slot));
    level(_level);

    SetCostsAndProductions();
    // Must be done before Start, whose offline income divides by the cycle time set here.
    CalculateProductionTime();

    SetPicture(views.ageLockImage, definition.nextItemSprite);
    // The lock names the level that really opens the item: its opener's, whatever the spacing
    // of the levels.
    SetPicture(views.ageLockNeedIcon, definition.unlockNeed.icon);
    SetText(views.ageLockLevelText, LevelText(definition.unlockNeed.level));
    // The shine's resting place, to which StartShine returns it before each new pass.
    sliderAnimationInitialX = views.sliderAnimation->rect.anchoredPosition.x;
    sliderAnimationInitialY = views.sliderAnimation->rect.anchoredPosition.y;
}

// Clones one cell per ingredient, mines first and then ages. The lists are appended to, so a
// second call would add every cell and cost again.
void AgeItem::PrepareIngredients() {
    requiredMines = ageData->mines;
    requiredAges = ageData->ages;
    const auto addCell = [this](const std::string& icon) {
        View& cell = Instantiate(*views.ingredientTemplate, *views.ingredientsContainer);
        // The template's first child must be the icon and its second the cost text.
        SetPicture(cell.GetChild(0), icon);
        return cell.GetChild(1);
    };
    for (std::size_t i = 0; i < requiredMines.size(); ++i) {
        costTextMines.push_back(addCell(requiredMines[i]->icon));
        costMines.emplace_back(ageData->baseCostMines[i], ageData->costMultiplierMines[i]);
    }
    for (std::size_t j = 0; j < requiredAges.size(); ++j) {
        costTextAges.push_back(addCell(requiredAges[j]->icon));
        costAges.emplace_back(ageData->baseCostAges[j], ageData->costMultiplierAges[j]);
    }
    // Sized here because SetCosts assigns prices by index and does not grow the lists.
    _upgradeCostMines.assign(requiredMines.size(), GeneralMath{});
    _upgradeCostAges.assign(requiredAges.size(), GeneralMath{});
}

void AgeItem::Start() {
    buyAmountChanged = deps.buyAmount.OnVariableChange.Subscribe([this](int amount) {
        _buyAmount = amount;
        SetCostsAndProductions();
    });
    multipliersChanged =
        deps.multipliers.OnMultiplierChange.Subscribe([this] { SetCostsAndProductions(); });

    const FileSystem& store = deps.store;
    const int lastAge = store.lastActiveAge();
    // Everything up to the last active item is open. With last age 2 and last item 1, that means
    // all of ages 0 and 1, and items 0 and 1 of age 2. The lock is removed here without Unlock, so
    // restoring a save does not raise OnUnlock.
    if (ageData->age < lastAge ||
        (ageData->age == lastAge && store.lastActiveAgeItem() >= ageData->index)) {
        isThisUnlocked = true;
        views.ageLock->Hide();
    }
    CheckIsNextItemUnlocked(true);
    CalculateOfflineIncome();
    _buyAmount = deps.buyAmount.buyAmount();
    SetCostsAndProductions();
}

// A disabled item goes on producing; only its bar, prices and button stop being refreshed. A call
// completes at most one cycle, however long dt is.
void AgeItem::Update(float dt) {
    if (_level >= 1) {
        if (_productionTime >= _maxProductionTime) {
            CalculateProductionTime();
            AddAutoProduct();
            _productionTime = 0.0f;
            // At full speed the bar was filled once by CalculateProductionTime and is left alone
            // from then on.
            if (!_isProductionSpeedFull) {
                ShowFill(0.0f);
            }
        } else {
            _productionTime += dt;
            if (!_isProductionSpeedFull && !_isDisabled) {
                ShowFill(_productionTime / _maxProductionTime);
            }
        }
    }
    if (isThisUnlocked && !_isDisabled) {
        // Before the button, so that its colours and state are judged against the prices of the
        // current count.
        FollowStocks();
        HandleUpgradeButton();
    }
}

void AgeItem::level(int value) {
    _level = value;
    SetText(views.levelText, LevelText(_level));
    WriteBack();
}

void AgeItem::product(GeneralMath value) {
    _product = value;
    SetText(views.amountText, Utilities::Abbreviate(_product));
    WriteBack();
}

void AgeItem::WriteBack() {
    Age& slots = record();
    const auto slot = static_cast<std::size_t>(ageData->index);
    // Save takes the mission along with the numbers, so the slot's own one is passed back to keep
    // it.
    slots.Save(ageData->index, _level, _product, slots.missions.at(slot));
}

float AgeItem::baseProduction() const {
    return ageData->baseProduction;
}

// Product of one cycle: level times base, times the multiplier of the whole age. Level 100 with
// base 20 is 2000, held as (2, 1); a multiplier of 3 makes it (6, 1), shown as "6.00K" in letters.
GeneralMath AgeItem::CalculateProduction(int lv, float baseProduction) const {
    const float perCycle = static_cast<float>(lv) * baseProduction;
    const double multiplier = deps.multipliers.ages()[static_cast<std::size_t>(ageData->age)];
    return GeneralMath::DoubleToGM(static_cast<double>(perCycle)) * multiplier;
}

// A fixed amount is returned as it is, payable or not; Check decides that later. For the maximum,
// if the first ingredient pays for 12 levels, the second is asked for at most 12, and if it pays
// for 5 the answer is 5. With no ingredients the answer is MaxBuyLevels.
int AgeItem::LevelsToBuy() const {
    if (_buyAmount != Content::BuyMax) {
        return _buyAmount;
    }
    // The fewest levels any ingredient pays; each walk stops at the fewest found so far. A
    // closed ingredient pays nothing.
    int levels = Content::MaxBuyLevels;
    for (std::size_t i = 0; i < costMines.size(); ++i) {
        const MineItem& mine = *ingredients.mines[i];
        const GeneralMath held = mine.isThisUnlocked ? mine.product() : GeneralMath{};
        levels = costMines[i].Affordable(held, levels).levels;
    }
    for (std::size_t j = 0; j < costAges.size(); ++j) {
        const AgeItem& item = *ingredients.ages[j];
        const GeneralMath held = item.isThisUnlocked ? item.product() : GeneralMath{};
        levels = costAges[j].Affordable(held, levels).levels;
    }
    return levels;
}

void AgeItem::SetCosts() {
    // Kept beside the prices because Upgrade adds exactly this many levels: the count and the
    // prices must always be renewed together.
    _buyLevels = LevelsToBuy();
    for (std::size_t i = 0; i < costMines.size(); ++i) {
        _upgradeCostMines[i] = costMines[i].Price(_buyLevels);
        SetText(costTextMines[i], Utilities::Abbreviate(_upgradeCostMines[i]));
    }
    for (std::size_t j = 0; j < costAges.size(); ++j) {
        _upgradeCostAges[j] = costAges[j].Price(_buyLevels);
        SetText(costTextAges[j], Utilities::Abbreviate(_upgradeCostAges[j]));
    }
    views.buyLevels->SetActive(_buyAmount == Content::BuyMax);
    SetText(views.buyLevels, "X" + std::to_string(_buyLevels));
}

// Only the maximum moves with the ingredients' stocks. Fixed amounts are repriced when the amount,
// the level or a multiplier changes.
void AgeItem::FollowStocks() {
    // The prices follow from the level and the count alone: only a new count reprices.
    if (_buyAmount == Content::BuyMax && LevelsToBuy() != _buyLevels) {
        SetCosts();
    }
}

// The costs must learn the level before SetCosts runs, since both the affordable count and the
// price start from it.
void AgeItem::SetCostsAndProductions() {
    for (UpgradeCost& cost : costMines) {
        cost.Level(_level);
    }
    for (UpgradeCost& cost : costAges) {
        cost.Level(_level);
    }
    SetCosts();
    _production = CalculateProduction(_level, ageData->baseProduction);
    SetText(views.productionText, Utilities::Abbreviate(_production));
}

// The cycle shortens in a straight line with the level, down to maxProductionSpeed, which is a
// time in seconds and not a rate. With base 10, multiplier 0.1 and limit 1, level 50 takes 5
// seconds, while level 95 would take 0.5 and is held at 1.
void AgeItem::CalculateProductionTime() {
    _maxProductionTime = ageData->baseProductionTime -
                         ageData->productionTimeMultiplier * static_cast<float>(_level);
    if (settings.maxProductionSpeed <= _maxProductionTime) {
        return;
    }
    _maxProductionTime = settings.maxProductionSpeed;
    // This method runs again after every cycle and upgrade; the flag keeps a second shine from
    // being started over the first.
    if (_isProductionSpeedFull) {
        return;
    }
    views.sliderAnimation->Show();
    if (settings.isTween) {
        StartShine();
    }
    ShowFill(1.0f);
    _isProductionSpeedFull = true;
}

// Loops by starting itself again on completion. The position is reset first, or the next pass
// would begin at the target and not move.
void AgeItem::StartShine() {
    View& shine = *views.sliderAnimation;
    engine()
        .tweens()
        .MoveX(shine, settings.sliderAnimationTarget, settings.sliderAnimationTime)
        .OnComplete([this] {
            views.sliderAnimation->rect.anchoredPosition = {sliderAnimationInitialX,
                                                            sliderAnimationInitialY};
            StartShine();
        });
}

void AgeItem::ShowFill(float amount) {
    views.fill->image->fillAmount = amount;
}

bool AgeItem::CanPayMine(std::size_t i) const {
    return ingredients.mines[i]->CanPay(_upgradeCostMines[i]);
}

bool AgeItem::CanPayAge(std::size_t j) const {
    return ingredients.ages[j]->CanPay(_upgradeCostAges[j]);
}

// An item without ingredients passes, so its upgrades are free.
bool AgeItem::Check() const {
    for (std::size_t i = 0; i < ingredients.mines.size(); ++i) {
        if (!CanPayMine(i)) {
            return false;
        }
    }
    for (std::size_t j = 0; j < ingredients.ages.size(); ++j) {
        if (!CanPayAge(j)) {
            return false;
        }
    }
    return true;
}

// A closed item pays nothing, not even a price of zero, in line with LevelsToBuy counting its
// stock as none.
bool AgeItem::CanPay(const GeneralMath& price) const {
    return isThisUnlocked && _product >= price;
}

bool AgeItem::ShowAffordability() {
    bool all = true;
    const auto show = [&all](View* cost, bool payable) {
        cost->text->color = payable ? AffordableColor : UnaffordableColor;
        all = all && payable;
    };
    for (std::size_t i = 0; i < ingredients.mines.size(); ++i) {
        show(costTextMines[i], CanPayMine(i));
    }
    for (std::size_t j = 0; j < ingredients.ages.size(); ++j) {
        show(costTextAges[j], CanPayAge(j));
    }
    return all;
}

void AgeItem::HandleUpgradeButton() {
    Button& button = *views.upgradeButton->button;
    // Every cost is coloured, so the test goes through all of them rather than stopping at
    // the first that cannot pay; the answer is Check's.
    const bool affordable = ShowAffordability();
    // The arrow is switched only when the button changes, so the two must agree in the card's
    // layout from the start.
    if (affordable != button.interactable) {
        button.interactable = affordable;
        views.arrow->SetActive(affordable);
    }
}

// Payment comes first, at the prices shown, because SetCostsAndProductions replaces them with
// those of the new level. The unlock check and the cycle time then read the raised level, and
// OnUpgrade comes last so its listeners see the finished state.
void AgeItem::Upgrade() {
    if (!Check()) {
        return;
    }
    const auto& sounds = settings.popSounds;
    // The list must hold at least one sound, as the pick indexes it directly.
    const int pick = engine().random().Range(0, static_cast<int>(sounds.size()));
    deps.sounds.Play(sounds[static_cast<std::size_t>(pick)]);

    for (std::size_t i = 0; i < ingredients.mines.size(); ++i) {
        ingredients.mines[i]->Spend(_upgradeCostMines[i]);
    }
    for (std::size_t j = 0; j < ingredients.ages.size(); ++j) {
        ingredients.ages[j]->Spend(_upgradeCostAges[j]);
    }
    level(SaturatingAdd(_level, _buyLevels));
    SetCostsAndProductions();
    CheckIsNextItemUnlocked(false);
    CalculateProductionTime();
    OnUpgrade.Invoke();
}

// Reports the unlock level once per run: true from Start if the save was already there, false when
// an upgrade reaches it. With unlock level 25, buying 10 levels at 24 reports false at 34, and the
// next purchase is silent.
void AgeItem::CheckIsNextItemUnlocked(bool isStart) {
    const bool reached = _level >= ageData->nextItemUnlockLevel;
    if (isStart && reached) {
        // A saved level past the unlock level has asked already, in an earlier run: later
        // upgrades must not ask again.
        _isNextUnlocked = true;
        OnNextItemReached.Invoke(true);
        return;
    }
    if (_isNextUnlocked || !reached) {
        return;
    }
    _isNextUnlocked = true;
    OnNextItemReached.Invoke(false);
}

void AgeItem::Unlock(bool isPopUp) {
    if (isThisUnlocked) {
        return;
    }
    isThisUnlocked = true;
    views.ageLock->Hide();
    // Sets the button at once, without waiting for the next Update, which would pass over a
    // disabled item.
    HandleUpgradeButton();
    if (isPopUp) {
        engine().pointer().BringIntoView(*views.container);
    }
    OnUnlock.Invoke(isPopUp);
}

// The caller must have had a yes from CanPay. The subtraction does not guard the stock: a price on
// a higher rung leaves zero, and a larger one on the same rung leaves a negative amount.
void AgeItem::Spend(GeneralMath value) {
    product(_product - value);
}

void AgeItem::AddAutoProduct() {
    if (_level < 1) {
        return;
    }
    product(_product + _production);
    AddToMissionProduct(_production);
    OnProduced.Invoke(_production);
}

void AgeItem::AddToMissionProduct(GeneralMath value) {
    Mission& counted = mission();
    // Product counts towards missions only while the slot has at least one.
    if (counted.missionCount >= 1) {
        counted.missionProduct = counted.missionProduct + value;
    }
}

// Works out the earnings and announces them, but adds nothing to the stock; that waits for
// TakeOfflineRewards. Below level 1 no event is raised.
void AgeItem::CalculateOfflineIncome() {
    if (_level < 1) {
        return;
    }
    // A clock set back gives a negative time away; it counts as none, so it earns nothing and
    // the boost figure, which would follow it below zero, is not consulted.
    const auto seconds = std::chrono::duration<double>(deps.store.timeDifference).count();
    const float away = seconds > 0.0 ? static_cast<float>(seconds) : 0.0f;
    float active = 0.0f;
    for (const OfferData& offer : deps.offers) {
        const auto index = static_cast<std::size_t>(offer.index);
        // Offers without a saved time are passed over, and if several boost ages the last one in
        // the list counts.
        if (offer.type == OfferType::AgeBoost && index < deps.store.offersActiveTime.size()) {
            active = deps.store.offersActiveTime[index];
        }
    }
    const float boost = away > 0.0f ? OfflineBoost(active, away) : 0.0f;
    const float unboosted = boost <= away ? away - boost : away;
    const GeneralMath perCycle = CalculateProduction(_level, ageData->baseProduction);
    // Ordinary seconds earn by the cycle, parts of a cycle included, while each boosted second
    // earns a whole cycle. With 10 per cycle, 4 seconds a cycle, 100 seconds away and a boost
    // figure of 40, the other 60 seconds give 15 cycles or 150, the boost gives 400, and the total
    // is 550.
    _offlineEarnings = perCycle * static_cast<double>(unboosted / _maxProductionTime) +
                       perCycle * static_cast<double>(boost);
    OnOfflineEarnings.Invoke(_offlineEarnings);
}

// A boost that outlasts the absence counts for the time away; a shorter one counts double, so 20
// active seconds in 100 away give 40.
float AgeItem::OfflineBoost(float activeSeconds, float awaySeconds) {
    return activeSeconds > awaySeconds ? awaySeconds : activeSeconds + activeSeconds;
}

// To be called once per absence, since the stored earnings stay as they are after being paid.
void AgeItem::TakeOfflineRewards(bool isDoubled) {
    const GeneralMath earnings = isDoubled ? _offlineEarnings * 2.0 : _offlineEarnings;
    product(_product + earnings);
    AddToMissionProduct(earnings);
    OnProduced.Invoke(earnings);
}

void AgeItem::AddMission(int id) {
    mission().AddMission(id);
}

void AgeItem::RemoveMission(int id) {
    mission().RemoveMission(id);
}

// Writes the labels again from unchanged values, as is needed when the number notation changes:
// the texts are otherwise made only when a number is set.
void AgeItem::ShowNumbers() {
    product(_product);
    SetCostsAndProductions();
}

void AgeItem::Disable() {
    _isDisabled = true;
    views.container->Hide();
}

// Nothing needs recalculating here: production went on meanwhile, and the next Update brings the
// bar, prices and button up to date.
void AgeItem::Enable() {
    _isDisabled = false;
    views.container->Show();
}
