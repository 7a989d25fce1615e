#pragma once

#include "game/content/ChestData.h"

class BankManager;
class FileSystem;
class RewardOpener;
class View;

// One row of the chest shop: buys chests of its kind with gold and opens them from stock, each
// action behind a confirmation shown in its place. The row's stock and the store's entry for
// its kind stay equal, and every change is saved at once.
class ChestItem {
  public:
    struct Deps {
        FileSystem& store;
        BankManager& bank;
        RewardOpener& opener;
    };
    struct Views {
        View* priceText = nullptr;
        View* quantityText = nullptr;
        View* buyButton = nullptr;
        View* openButton = nullptr;
        View* sureBuy = nullptr;
        View* sureOpen = nullptr;
    };

    // data must outlive the row (the content does).
    ChestItem(Deps deps, Views views, const ChestData& data);

    void Buy();
    void BuyYes();
    void BuyNo();
    void Open();
    void OpenYes();
    void OpenNo();
    void Add(int count);

    const ChestData& data() const { return _data; }
    int quantity() const { return _quantity; }
    const Views& views() const { return _views; }

  private:
    void HandleGUI();
    // The stock, in the row and in the store, saved at once.
    void SetQuantity(int value);

    FileSystem& store;
    BankManager& bank;
    RewardOpener& opener;
    Views _views;
    const ChestData& _data;
    int _quantity = 0;
};
