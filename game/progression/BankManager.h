#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"

class View;

// Owns the gold balance during play: shows it, writes every change through to the save store
// and tells subscribers. Callers check the balance before charging.
class BankManager : public Component {
  public:
    static BankManager* instance;

    explicit BankManager(View* goldText);
    ~BankManager() override;

    int gold() const { return _gold; }
    void gold(int value);

    // Raised after every change of the balance, once it is on disk.
    Event<BankManager> OnBankChange;

  protected:
    void Awake() override;

  private:
    void ShowGold();

    View* goldText;
    int _gold = 0;
};
