#pragma once

#include "engine/ui/Color.h"

#include <string>
#include <vector>

class BankManager;
class Collection;
struct CollectionData;
class FileSystem;
class Random;
class View;

// One row of the collections panel, bound to its collection's saved record: the pieces found
// so far in their own colours, the rest dark, and once all are found the control that pays the
// collection's gold, once.
class CollectionItem {
  public:
    struct Deps {
        FileSystem& store;
        BankManager& bank;
        Random& random;
    };
    struct Views {
        View* icon = nullptr;
        View* nameText = nullptr;
        View* rewardText = nullptr;
        std::vector<View*> pieceIcons;
        View* collect = nullptr;
        View* collected = nullptr;
    };

    static constexpr Color lockedColor{0, 0, 0, 170};
    static constexpr Color unlockedColor{255, 255, 255, 255};

    CollectionItem(Deps deps, Views views);

    CollectionItem& Prepare(const CollectionData& data);
    bool IsAllUnlocked() const;
    // The picture of the piece unlocked; empty when none was.
    std::string UnlockRandom();
    // Empty when idx is no piece.
    std::string GetSpriteOfPiece(int idx) const;
    // -1 when the draws found no locked piece.
    int GetRandomLockedPiece() const;
    void UnlockPiece(int idx);
    void Collect();

    bool isCollected() const;
    const Views& views() const { return _views; }

  private:
    // The store's record, found by position each time: the store's list may be replaced.
    Collection& saveData() const;
    void Save();
    int PieceCount() const;

    FileSystem& store;
    BankManager& bank;
    Random& random;
    Views _views;
    int index = 0;
    int reward = 0;
};
