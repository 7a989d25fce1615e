#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "game/content/BoostData.h"
#include "game/content/MultiplierType.h"

#include <vector>

class FileSystem;
class View;
class Wallet;

// The yield factors of the economy, one per mine and one per age. The lists are the save
// store's own, so a change here is a change of the saved data.
class Multipliers : public Component {
  public:
    struct Deps {
        FileSystem& store;
        Wallet& wallet;
    };

    static Multipliers* instance;

    Multipliers(Deps deps, std::vector<View*> boostsBuyButtons, std::vector<BoostData> boostData,
                std::vector<int> prestigeMultipliers);
    ~Multipliers() override;

    // i == -1 means every entry of the type.
    void Multiply(MultiplierType type, int i, double val);
    void Divide(MultiplierType type, int i, double val);
    void BuyBoost(int index);
    void Reincarnate();
    // A developer shortcut for trying out the economy; saved with the next change.
    void MultiplyHack();

    const std::vector<double>& mines() const;
    const std::vector<double>& ages() const;
    const std::vector<bool>& boostsBought() const;
    int prestige() const { return _prestige; }

    // Raised after every change of the factors.
    Event<Multipliers> OnMultiplierChange;

  protected:
    void Awake() override;

  private:
    template <class Op> void Apply(MultiplierType type, int i, Op op);
    void HandleBoostButtons();

    // The factors live in the store, whose lists may be replaced: they are found each time.
    Deps deps;
    std::vector<View*> boostsBuyButtons;
    std::vector<BoostData> boostData;
    std::vector<int> prestigeMultipliers;
    int _prestige = 0;
};
