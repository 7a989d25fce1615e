#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "game/economy/Wallet.h"

class FileSystem;
class View;

// Owns the gold balance during play: shows it, writes every change through to the save store
// and tells subscribers. Callers check the balance before charging.
class BankManager : public Component, public Wallet {
  public:
    static BankManager* instance;

    BankManager(FileSystem& store, View* goldText);
    ~BankManager() override;

    int gold() const override { return _gold; }
    void gold(int value) override;

    // Raised after every change of the balance, once it is on disk.
    Event<BankManager> OnBankChange;

  protected:
    void Awake() override;

  private:
    void ShowGold();

    FileSystem& store;
    View* goldText;
    int _gold = 0;
};
