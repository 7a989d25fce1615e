#include "game/economy/Diamond.h"

#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/content/DiamondData.h"
#include "game/economy/MineItem.h"
#include "game/progression/BankManager.h"
#include "game/save/FileSystem.h"

#include <string>
#include <utility>

Diamond::Diamond(const DiamondData& data, Views views, std::vector<MineItem*> mines)
    : data(data), views(views), mines(std::move(mines)) {}

int Diamond::price() const {
    return data.price;
}

void Diamond::Awake() {
    _isUnlocked = FileSystem::instance->isDiamondUnlocked();
    if (_isUnlocked) {
        ShowUnlocked();
    }
    views.diamond->AddButton().interactable = _isUnlocked;
    views.priceText->AddText().text = std::to_string(data.price) + " " + Text::CurrencyIcon;
    _mineItemsLength = static_cast<int>(mines.size());
    views.diamond->AddButton().AddListener([this] { Click(); });
}

void Diamond::Buy() {
    BankManager& bank = *BankManager::instance;
    if (bank.gold() < data.price || _isUnlocked) {
        return;
    }
    bank.gold(bank.gold() - data.price);
    _isUnlocked = true;
    FileSystem::instance->isDiamondUnlocked(true);
    ShowUnlocked();
    views.diamond->AddButton().interactable = true;
}

void Diamond::ShowUnlocked() {
    views.buyButton->AddButton().interactable = false;
    views.diamond->AddImage().picture = data.unlockedSprite;
}

void Diamond::Click() {
    for (MineItem* mine : mines) {
        mine->Click();
    }
}
