/*
 * Sells a single unlock for gold and, once it is owned, passes each tap on the diamond to the
 * listed mines. Awake restores the saved state, and Buy reaches the same state during play.
 */
#include "game/economy/Diamond.h"

#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/content/DiamondData.h"
#include "game/economy/MineItem.h"
#include "game/economy/Wallet.h"
#include "game/save/FileSystem.h"

#include <string>
#include <utility>

Diamond::Diamond(Deps deps, const DiamondData& data, Views views, std::vector<MineItem*> mines)
    : deps(deps), data(data), views(views), mines(std::move(mines)) {}

int Diamond::price() const {
    return data.price;
}

void Diamond::Awake() {
    _isUnlocked = deps.store.isDiamondUnlocked();
    if (_isUnlocked) {
        ShowUnlocked();
    }
    // Click does not test _isUnlocked itself; this flag is what holds back taps until the
    // purchase.
    views.diamond->AddButton().interactable = _isUnlocked;
    views.priceText->AddText().text = std::to_string(data.price) + " " + Text::CurrencyIcon;
    _mineItemsLength = static_cast<int>(mines.size());
    views.diamond->AddButton().AddListener([this] { Click(); });
}

void Diamond::Buy() {
    Wallet& wallet = deps.wallet;
    // Gold equal to the price is enough: 100 gold at a price of 100 leaves 0. A repeated purchase
    // returns before charging.
    if (wallet.gold() < data.price || _isUnlocked) {
        return;
    }
    wallet.gold(wallet.gold() - data.price);
    _isUnlocked = true;
    deps.store.isDiamondUnlocked(true);
    deps.store.Commit();
    ShowUnlocked();
    views.diamond->AddButton().interactable = true;
}

// The diamond's own button is left to the callers, which set it separately.
void Diamond::ShowUnlocked() {
    views.buyButton->AddButton().interactable = false;
    views.diamond->AddImage().picture = data.unlockedSprite;
}

void Diamond::Click() {
    for (MineItem* mine : mines) {
        mine->Click();
    }
}
