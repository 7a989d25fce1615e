#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "game/content/BoostData.h"
#include "game/content/MultiplierType.h"

#include <vector>

class View;

// The yield factors of the economy, one per mine and one per age. The lists are the save
// store's own, so a change here is a change of the saved data.
class Multipliers : public Component {
  public:
    static Multipliers* instance;

    Multipliers(std::vector<View*> boostsBuyButtons, std::vector<BoostData> boostData,
                std::vector<int> prestigeMultipliers);
    ~Multipliers() override;

    // i == -1 means every entry of the type.
    void Multiply(MultiplierType type, int i, double val);
    void Divide(MultiplierType type, int i, double val);
    void BuyBoost(int index);
    void Reincarnate();
    // A developer shortcut for trying out the economy; saved with the next change.
    void MultiplyHack();

    const std::vector<double>& mines() const { return *_mines; }
    const std::vector<double>& ages() const { return *_ages; }
    const std::vector<bool>& boostsBought() const { return *_boostsBought; }
    int prestige() const { return _prestige; }

    // Raised after every change of the factors.
    Event<Multipliers> OnMultiplierChange;

  protected:
    void Awake() override;

  private:
    template <class Op> void Apply(MultiplierType type, int i, Op op);
    void HandleBoostButtons();

    std::vector<View*> boostsBuyButtons;
    std::vector<BoostData> boostData;
    std::vector<int> prestigeMultipliers;
    std::vector<double>* _mines = nullptr;
    std::vector<double>* _ages = nullptr;
    std::vector<bool>* _boostsBought = nullptr;
    int _prestige = 0;
};
