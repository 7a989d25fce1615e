#pragma once

#include "engine/ui/Color.h"

struct ClothesData;
class FileSystem;
class View;

// One cell of the profile's clothes menus: the item's icon on a background that is green while
// it is worn and white otherwise, under a lock until the item is won.
class ClothesItem {
  public:
    struct Views {
        View* cell = nullptr; // carries the button
        View* icon = nullptr;
        View* background = nullptr;
        View* itemLock = nullptr;
    };

    static constexpr Color equippedBgColor{98, 255, 114, 255};
    static constexpr Color unEquippedBgColor{255, 255, 255, 255};

    ClothesItem(FileSystem& store, Views views);

    void Prepare(const ClothesData& clothesData, int equippedHead, int equippedTop,
                 int equippedBottom);
    void Unlock();
    // The cell's tap: true when the item was put on.
    bool Equip();
    void UnEquip();

    bool isEquipped() const { return _isEquipped; }
    bool isUnlocked() const { return _isUnlocked; }
    const ClothesData& data() const { return *_data; }
    const Views& views() const { return _views; }

  private:
    void Tint(Color color);

    FileSystem& store;
    Views _views;
    const ClothesData* _data = nullptr;
    bool _isEquipped = false;
    bool _isUnlocked = false;
};
