#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"
#include "game/progression/ChestItem.h"

#include <memory>
#include <string>
#include <vector>

// The chest shop: one row per chest kind, each at the position of its kind's id. Other rewards
// (chest slots, wheel prizes, chest offers) add chests to stock here.
class ChestManager : public Component {
  public:
    using Deps = ChestItem::Deps;
    struct Views {
        // The rows, one child per chest kind in id order: "priceText", "quantityText",
        // "buyButton", "openButton", "sureBuy" (with "BuyYes", "BuyNo") and "sureOpen" (with
        // "OpenYes", "OpenNo"). Without it there are no rows.
        View* chestContainer = nullptr;
    };

    static ChestManager* instance;

    // chests must outlive the manager (the content does).
    ChestManager(Deps deps, Views views, const std::vector<ChestData>& chests);
    ~ChestManager() override;

    void AddChest(int chestIndex, int count);
    int GetRandomChestIndex();
    std::string GetChestSprite(int idx) const;
    int GetCorrespondingIndex(int chestIndex) const;

    const std::vector<std::unique_ptr<ChestItem>>& chestItems() const { return _chestItems; }

  protected:
    void Awake() override;

  private:
    Deps deps;
    Views views;
    const std::vector<ChestData>& chests;
    std::vector<std::unique_ptr<ChestItem>> _chestItems;
    Subscription chestWon;
};
