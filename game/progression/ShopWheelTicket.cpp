/*
 * Sells one wheel ticket for gold in two steps: the buy button just gives way to the confirmation,
 * and the gold is checked again on confirming, because it may have changed in between.
 */
#include "game/progression/ShopWheelTicket.h"

#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/core/Saturating.h"
#include "game/progression/BankManager.h"
#include "game/progression/WheelManager.h"

#include <string>

ShopWheelTicket::ShopWheelTicket(Deps deps, Views views, int price)
    : bank(deps.bank), wheel(deps.wheel), views(views), price(price) {}

void ShopWheelTicket::Start() {
    views.priceText->AddText().text = std::to_string(price) + Text::CurrencyIcon;
    bankChanged = bank.OnBankChange.Subscribe([this] { CheckButton(); });
}

void ShopWheelTicket::CheckButton() {
    views.buyButton->AddButton().interactable = bank.gold() >= price;
}

void ShopWheelTicket::BuyButton() {
    if (bank.gold() >= price) {
        views.buyButton->Hide();
        views.sureButtons->Show();
    }
}

void ShopWheelTicket::SureYes() {
    if (bank.gold() < price) {
        return;
    }
    wheel.ticket(SaturatingAdd(wheel.ticket(), 1));
    bank.gold(bank.gold() - price);
    CheckButton();
    SureNo();
}

void ShopWheelTicket::SureNo() {
    // Also ends a completed purchase: SureYes calls this to bring the buy button back.
    views.sureButtons->Hide();
    views.buyButton->Show();
}
