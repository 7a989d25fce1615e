#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"

class BankManager;
class View;
class WheelManager;

// The shop's ticket row: one wheel ticket for gold, behind a confirmation. Its buy button can
// be pressed exactly while the gold pays for a ticket.
class ShopWheelTicket : public Component {
  public:
    struct Deps {
        BankManager& bank;
        WheelManager& wheel;
    };
    struct Views {
        View* buyButton = nullptr;
        View* sureButtons = nullptr;
        View* priceText = nullptr;
    };

    ShopWheelTicket(Deps deps, Views views, int price);

    void BuyButton();
    void SureYes();
    void SureNo();
    void CheckButton();

  protected:
    void Start() override;

  private:
    BankManager& bank;
    WheelManager& wheel;
    Views views;
    int price;
    Subscription bankChanged;
};
