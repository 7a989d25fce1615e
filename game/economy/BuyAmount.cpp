/*
 * Steps through a list of amounts and tells subscribers when the chosen one changes; Click and
 * Change both set the index, pass its entry to the setter and then redraw the label.
 */
#include "game/economy/BuyAmount.h"

#include "engine/ui/View.h"
#include "game/content/Content.h"

#include <string>
#include <utility>

BuyAmount* BuyAmount::instance = nullptr;

BuyAmount::BuyAmount(View* buyAmountText, std::vector<int> buyAmounts)
    : buyAmountText(buyAmountText), buyAmounts(std::move(buyAmounts)) {}

BuyAmount::~BuyAmount() {
    if (instance == this) {
        instance = nullptr;
    }
}

void BuyAmount::Awake() {
    _active = 0;
    // Assigned directly, so starting up raises no event; at(0) throws on an empty list.
    _buyAmount = buyAmounts.at(0);
    ShowAmount();
    instance = this;
}

void BuyAmount::buyAmount(int value) {
    if (value == _buyAmount) {
        return;
    }
    // Stored before the event, so a listener reading buyAmount() sees the new value.
    _buyAmount = value;
    OnVariableChange.Invoke(value);
}

void BuyAmount::Click() {
    // Wraps around: with three amounts, index 2 goes to (2 + 1) % 3 = 0.
    _active = (_active + 1) % static_cast<int>(buyAmounts.size());
    buyAmount(buyAmounts[static_cast<std::size_t>(_active)]);
    ShowAmount();
}

void BuyAmount::Change(int i) {
    _active = i;
    buyAmount(buyAmounts.at(static_cast<std::size_t>(i)));
    ShowAmount();
}

void BuyAmount::ShowAmount() {
    if (buyAmountText != nullptr) {
        buyAmountText->AddText().text =
            _buyAmount == Content::BuyMax ? "MAX" : "X" + std::to_string(_buyAmount);
    }
}
