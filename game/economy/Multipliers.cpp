#include "game/economy/Multipliers.h"

#include "engine/ui/View.h"
#include "game/progression/BankManager.h"
#include "game/save/FileSystem.h"

#include <utility>

Multipliers* Multipliers::instance = nullptr;

Multipliers::Multipliers(std::vector<View*> boostsBuyButtons, std::vector<BoostData> boostData,
                         std::vector<int> prestigeMultipliers)
    : boostsBuyButtons(std::move(boostsBuyButtons)), boostData(std::move(boostData)),
      prestigeMultipliers(std::move(prestigeMultipliers)) {}

Multipliers::~Multipliers() {
    if (instance == this) {
        instance = nullptr;
    }
}

void Multipliers::Awake() {
    FileSystem& store = *FileSystem::instance;
    _mines = &store.mineMultipliers;
    _ages = &store.agesMultipliers;
    _boostsBought = &store.boostsBought;
    _prestige = store.prestige();
    HandleBoostButtons();
    instance = this;
}

template <class Op> void Multipliers::Apply(MultiplierType type, int i, Op op) {
    std::vector<double>* factors = nullptr;
    if (type == MultiplierType::Ages) {
        factors = _ages;
    } else if (type == MultiplierType::Mines) {
        factors = _mines;
    }
    if (factors != nullptr) {
        if (i == -1) {
            for (double& factor : *factors) {
                factor = op(factor);
            }
        } else {
            double& factor = factors->at(static_cast<std::size_t>(i));
            factor = op(factor);
        }
    }
    OnMultiplierChange.Invoke();
    FileSystem::instance->SaveMultipliers();
}

void Multipliers::Multiply(MultiplierType type, int i, double val) {
    Apply(type, i, [val](double factor) { return factor * val; });
}

void Multipliers::Divide(MultiplierType type, int i, double val) {
    Apply(type, i, [val](double factor) { return factor / val; });
}

void Multipliers::BuyBoost(int index) {
    const BoostData& boost = boostData.at(static_cast<std::size_t>(index));
    BankManager& bank = *BankManager::instance;
    if (bank.gold() < boost.price) {
        return;
    }
    bank.gold(bank.gold() - boost.price);
    Multiply(boost.type, -1, static_cast<double>(boost.boostValue));
    (*_boostsBought)[static_cast<std::size_t>(index)] = true;
    FileSystem::instance->SaveBoughtBoosts();
    HandleBoostButtons();
}

void Multipliers::Reincarnate() {
    _prestige = FileSystem::instance->prestige();
    if (_prestige < 0 || _prestige >= static_cast<int>(prestigeMultipliers.size())) {
        return;
    }
    const double f = prestigeMultipliers[static_cast<std::size_t>(_prestige)];
    Multiply(MultiplierType::Mines, -1, f);
    Multiply(MultiplierType::Ages, -1, f);
}

void Multipliers::MultiplyHack() {
    for (double& factor : *_mines) {
        factor *= 100;
    }
    for (double& factor : *_ages) {
        factor *= 100;
    }
    OnMultiplierChange.Invoke();
}

void Multipliers::HandleBoostButtons() {
    for (std::size_t i = 0; i < _boostsBought->size() && i < boostsBuyButtons.size(); ++i) {
        if ((*_boostsBought)[i] && boostsBuyButtons[i] != nullptr) {
            boostsBuyButtons[i]->AddButton().interactable = false;
        }
    }
}
