/*
 * Paints the shop afresh from the store's gold and bought flags, so nothing has to be remembered
 * between frames. Update decides which rows count as bought and ShowRow turns that and the price
 * into colours.
 */
#include "game/shell/ShopStates.h"

#include "engine/i18n/Localization.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/View.h"
#include "game/economy/AgeItem.h"
#include "game/economy/Diamond.h"
#include "game/save/FileSystem.h"

#include <utility>

namespace {

// A control that cannot buy stays readable, only quieter.
constexpr Color DimTint{120, 110, 100, 255};
constexpr Color FullTint{255, 255, 255, 255};

} // namespace

ShopStates::ShopStates(Views views, Deps deps) : views(std::move(views)), deps(deps) {}

void ShopStates::Update(float) {
    if (!views.shop->activeInHierarchy()) {
        return;
    }
    for (std::size_t i = 0; i < views.boosts.size(); ++i) {
        // The store's list may be shorter than the rows; a boost beyond its end counts as not
        // bought.
        const bool bought = i < deps.store.boostsBought.size() && deps.store.boostsBought[i];
        ShowRow(views.boosts[i], bought);
    }
    ShowRow(views.diamond, deps.diamond.isUnlocked());
    for (const Row& row : views.rewards) {
        ShowRow(row, false);
    }
    // The dimming follows each control's interactable flag, which is read here and not set.
    for (View* open : views.openButtons) {
        open->AddImage().color = open->AddButton().interactable ? FullTint : DimTint;
    }
}

void ShopStates::ShowRow(const Row& row, bool bought) const {
    // Gold equal to the cost is enough: 500 gold pays a cost of 500, 499 does not.
    const bool affordable = deps.store.gold() >= row.cost;
    row.button->AddImage().color = affordable && !bought ? FullTint : DimTint;
    if (bought) {
        row.caption->AddText().text = engine().localization().Get("Bought");
        row.price->AddText().color = DimTint;
        return;
    }
    row.price->AddText().color = affordable ? row.priceColor : AgeItem::UnaffordableColor;
}
