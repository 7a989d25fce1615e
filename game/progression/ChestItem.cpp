#include "game/progression/ChestItem.h"

#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/core/Saturating.h"
#include "game/progression/BankManager.h"
#include "game/progression/RewardOpener.h"
#include "game/save/FileSystem.h"

#include <string>

ChestItem::ChestItem(Deps deps, Views views, const ChestData& data)
    : store(deps.store), bank(deps.bank), opener(deps.opener), _views(views), _data(data) {
    const auto id = static_cast<std::size_t>(data.index);
    // A kind the saved list does not reach yet starts with no stock.
    _quantity = id < store.chestQuantities.size() ? store.chestQuantities[id] : 0;
    HandleGUI();
}

void ChestItem::HandleGUI() {
    _views.priceText->AddText().text = std::to_string(_data.price) + Text::CurrencyIcon;
    // Beside the chest's own picture: the currency tag would read as gold.
    _views.quantityText->AddText().text = std::to_string(_quantity);
    // Nothing to open: the control says so rather than looking ready and doing nothing.
    _views.openButton->AddButton().interactable = _quantity > 0;
}

void ChestItem::SetQuantity(int value) {
    _quantity = value;
    store.chestQuantities.at(static_cast<std::size_t>(_data.index)) = value;
}

void ChestItem::Buy() {
    if (bank.gold() >= _data.price) {
        _views.buyButton->Hide();
        _views.sureBuy->Show();
    }
}

void ChestItem::BuyYes() {
    BuyNo();
    // The gold may have gone since the confirmation was offered.
    if (bank.gold() < _data.price) {
        return;
    }
    SetQuantity(SaturatingAdd(_quantity, 1));
    bank.gold(bank.gold() - _data.price);
    HandleGUI();
    store.Commit();
}

void ChestItem::BuyNo() {
    _views.buyButton->Show();
    _views.sureBuy->Hide();
}

void ChestItem::Open() {
    if (_quantity > 0) {
        _views.openButton->Hide();
        _views.sureOpen->Show();
    }
}

void ChestItem::OpenYes() {
    OpenNo();
    if (_quantity <= 0) {
        return;
    }
    // The chest and all it gives reach the disk together.
    const FileSystem::Group opening(store);
    SetQuantity(_quantity - 1);
    opener.Open(_data);
    HandleGUI();
}

void ChestItem::OpenNo() {
    _views.openButton->Show();
    _views.sureOpen->Hide();
}

void ChestItem::Add(int count) {
    SetQuantity(SaturatingAdd(_quantity, count));
    HandleGUI();
}
