#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"

#include <vector>

class View;

// The selector of how many levels one upgrade press buys, for every producer at once. Not
// saved: every start begins at the first amount. An amount of Content::BuyMax lets each
// producer buy as many levels as it can pay.
class BuyAmount : public Component {
  public:
    static BuyAmount* instance;

    BuyAmount(View* buyAmountText, std::vector<int> buyAmounts);
    ~BuyAmount() override;

    int buyAmount() const { return _buyAmount; }
    void buyAmount(int value);

    // Raised with the new amount whenever it changes.
    Event<BuyAmount, int> OnVariableChange;

    // The selector control: the next amount of the cycle.
    void Click();
    // Jumps to entry i of the cycle.
    void Change(int i);

    int active() const { return _active; }

  protected:
    void Awake() override;

  private:
    void ShowAmount();

    View* buyAmountText;
    std::vector<int> buyAmounts;
    int _active = 0;
    int _buyAmount = 0;
};
