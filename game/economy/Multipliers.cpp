/*
 * Scales the yield factors kept in the save store and raises OnMultiplierChange after each change.
 * Multiply and Divide share Apply, which picks the list by type; buying a boost and reincarnating
 * are multiplications of whole lists on top of that. BuyBoost commits the store itself, while the
 * other changes wait for a later commit. Awake copies the prestige level and disables the buttons
 * of boosts already bought.
 */
#include "game/economy/Multipliers.h"

#include "engine/ui/View.h"
#include "game/economy/Wallet.h"
#include "game/save/FileSystem.h"

#include <utility>

Multipliers* Multipliers::instance = nullptr;

Multipliers::Multipliers(Deps deps, std::vector<View*> boostsBuyButtons,
                         std::vector<BoostData> boostData, std::vector<int> prestigeMultipliers)
    : deps(deps), boostsBuyButtons(std::move(boostsBuyButtons)), boostData(std::move(boostData)),
      prestigeMultipliers(std::move(prestigeMultipliers)) {}

const std::vector<double>& Multipliers::mines() const {
    return deps.store.mineMultipliers;
}

const std::vector<double>& Multipliers::ages() const {
    return deps.store.agesMultipliers;
}

const std::vector<bool>& Multipliers::boostsBought() const {
    return deps.store.boostsBought;
}

Multipliers::~Multipliers() {
    // An instance destroyed after a newer one woke must not clear the newer one's pointer.
    if (instance == this) {
        instance = nullptr;
    }
}

void Multipliers::Awake() {
    _prestige = deps.store.prestige();
    HandleBoostButtons();
    instance = this;
}

template <class Op> void Multipliers::Apply(MultiplierType type, int i, Op op) {
    std::vector<double>* factors = nullptr;
    if (type == MultiplierType::Ages) {
        factors = &deps.store.agesMultipliers;
    } else if (type == MultiplierType::Mines) {
        factors = &deps.store.mineMultipliers;
    }
    if (factors != nullptr) {
        if (i == -1) {
            for (double& factor : *factors) {
                factor = op(factor);
            }
        } else {
            // Only -1 means the whole list: -2 turns into a huge index, so at() throws just as it
            // does past the end, and no event is raised.
            double& factor = factors->at(static_cast<std::size_t>(i));
            factor = op(factor);
        }
    }
    // Raised once, after the whole list is scaled, so subscribers don't see it half done. It is
    // raised even when the type matches neither list.
    OnMultiplierChange.Invoke();
}

void Multipliers::Multiply(MultiplierType type, int i, double val) {
    Apply(type, i, [val](double factor) { return factor * val; });
}

void Multipliers::Divide(MultiplierType type, int i, double val) {
    Apply(type, i, [val](double factor) { return factor / val; });
}

void Multipliers::BuyBoost(int index) {
    const BoostData& boost = boostData.at(static_cast<std::size_t>(index));
    Wallet& wallet = deps.wallet;
    if (wallet.gold() < boost.price) {
        return;
    }
    wallet.gold(wallet.gold() - boost.price);
    Multiply(boost.type, -1, static_cast<double>(boost.boostValue));
    deps.store.boostsBought.at(static_cast<std::size_t>(index)) = true;
    deps.store.Commit();
    HandleBoostButtons();
}

void Multipliers::Reincarnate() {
    // The level is read afresh, so the store must already hold the one whose multiplier is wanted.
    // With multipliers {2, 3, 5} and level 1, every factor is tripled. A level outside the list
    // leaves the factors alone and raises nothing.
    _prestige = deps.store.prestige();
    if (_prestige < 0 || _prestige >= static_cast<int>(prestigeMultipliers.size())) {
        return;
    }
    const double f = prestigeMultipliers[static_cast<std::size_t>(_prestige)];
    Multiply(MultiplierType::Mines, -1, f);
    Multiply(MultiplierType::Ages, -1, f);
}

void Multipliers::MultiplyHack() {
    for (double& factor : deps.store.mineMultipliers) {
        factor *= 100;
    }
    for (double& factor : deps.store.agesMultipliers) {
        factor *= 100;
    }
    OnMultiplierChange.Invoke();
}

void Multipliers::HandleBoostButtons() {
    const std::vector<bool>& bought = boostsBought();
    // Stops at the shorter list, and only ever disables: a button is not enabled again here.
    for (std::size_t i = 0; i < bought.size() && i < boostsBuyButtons.size(); ++i) {
        if (bought[i] && boostsBuyButtons[i] != nullptr) {
            boostsBuyButtons[i]->AddButton().interactable = false;
        }
    }
}
