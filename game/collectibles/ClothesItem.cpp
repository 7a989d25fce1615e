/*
 * Keeps one clothes cell in step with the save: an unlock is written to the store and committed at
 * once, while being worn is only a flag and a background colour here. Prepare must come first,
 * because Unlock finds its saved entry through the data set there.
 */
#include "game/collectibles/ClothesItem.h"

#include "engine/ui/View.h"
#include "game/content/ClothesData.h"
#include "game/save/FileSystem.h"

ClothesItem::ClothesItem(FileSystem& store, Views views) : store(store), _views(views) {}

void ClothesItem::Prepare(const ClothesData& clothesData, int equippedHead, int equippedTop,
                          int equippedBottom) {
    _data = &clothesData;
    _views.icon->AddImage().picture = clothesData.rewardImg;
    const auto position = static_cast<std::size_t>(clothesData.index);
    _isUnlocked = position < store.isClothesUnlocked.size() && store.isClothesUnlocked[position];
    // Against all three slots, whatever the item's own slot.
    const int index = clothesData.index;
    if (index == equippedHead || index == equippedTop || index == equippedBottom) {
        _isEquipped = true;
        Tint(equippedBgColor);
    }
    // For an item already won, this call is what removes the lock view; it also commits again.
    if (_isUnlocked) {
        Unlock();
    }
}

void ClothesItem::Unlock() {
    if (_views.itemLock != nullptr) {
        _views.itemLock->Destroy();
        // Cleared so that a second Unlock does not destroy the view twice.
        _views.itemLock = nullptr;
    }
    _isUnlocked = true;
    store.isClothesUnlocked.at(static_cast<std::size_t>(_data->index)) = true;
    store.Commit();
}

bool ClothesItem::Equip() {
    // An item already worn gives false too, so tapping it again changes nothing.
    if (_isEquipped || !_isUnlocked) {
        return false;
    }
    _isEquipped = true;
    Tint(equippedBgColor);
    return true;
}

void ClothesItem::UnEquip() {
    if (!_isEquipped) {
        return;
    }
    Tint(unEquippedBgColor);
    _isEquipped = false;
}

void ClothesItem::Tint(Color color) {
    _views.background->AddImage().color = color;
}
