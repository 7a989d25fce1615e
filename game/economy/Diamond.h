#pragma once

#include "engine/runtime/Component.h"

#include <vector>

struct DiamondData;
class FileSystem;
class MineItem;
class View;
class Wallet;

// The shop's one-time purchase: once bought, a tap on the diamond taps every listed mine.
// Bought is saved in the store and survives reincarnation.
class Diamond : public Component {
  public:
    struct Views {
        View* buyButton = nullptr;
        View* priceText = nullptr;
        // The diamond's own picture with its button.
        View* diamond = nullptr;
    };

    struct Deps {
        FileSystem& store;
        Wallet& wallet;
    };

    // data must outlive the component (the content does).
    Diamond(Deps deps, const DiamondData& data, Views views, std::vector<MineItem*> mines);

    void Buy();
    void Click();

    bool isUnlocked() const { return _isUnlocked; }
    int price() const;
    int mineItemsLength() const { return _mineItemsLength; }

  protected:
    void Awake() override;

  private:
    void ShowUnlocked();

    Deps deps;
    const DiamondData& data;
    Views views;
    std::vector<MineItem*> mines;
    int _mineItemsLength = 0;
    bool _isUnlocked = false;
};
