/*
 * Keeps the gold balance in memory, loaded from the store in Awake. A new value is shown, stored
 * and then announced.
 */
#include "game/progression/BankManager.h"

#include "engine/ui/View.h"
#include "game/save/FileSystem.h"

#include <string>

BankManager* BankManager::instance = nullptr;

BankManager::BankManager(FileSystem& store, View* goldText) : store(store), goldText(goldText) {}

BankManager::~BankManager() {
    if (instance == this) {
        instance = nullptr;
    }
}

void BankManager::Awake() {
    _gold = store.gold();
    ShowGold();
    instance = this;
}

void BankManager::gold(int value) {
    // Setting the same balance again writes nothing and raises no event.
    if (value == _gold) {
        return;
    }
    _gold = value;
    ShowGold();
    store.gold(value);
    OnBankChange.Invoke();
}

void BankManager::ShowGold() {
    if (goldText != nullptr) {
        goldText->AddText().text = std::to_string(_gold);
    }
}
