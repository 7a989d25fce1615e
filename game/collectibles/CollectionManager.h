#pragma once

#include "engine/runtime/Component.h"
#include "game/collectibles/CollectionItem.h"
#include "game/content/CollectionData.h"
#include "game/progression/CollectionRewards.h"

#include <memory>
#include <vector>

class BankManager;
class FileSystem;
class View;

// The collections panel: one row per collection, and the pieces the chests and the wheel ask
// for. A complete collection is never drawn from again; its gold is paid once.
class CollectionManager : public Component, public CollectionRewards {
  public:
    struct Deps {
        FileSystem& store;
        BankManager& bank;
    };
    struct Views {
        // A row: "icon", "nameText", "rewardText", "pieceIcons" (one child per piece),
        // "collect" (with its button) and "collected".
        View* itemTemplate = nullptr;
        View* container = nullptr;
    };

    static CollectionManager* instance;

    // datas must outlive the manager (the content does).
    CollectionManager(Deps deps, Views views, const std::vector<CollectionData>& datas);
    ~CollectionManager() override;

    CollectionPiece SelectRandomCollectionPiece() override;
    std::string GetCollectionPieceSprite(CollectionPiece idx) const override;
    void Unlock(CollectionPiece idx) override;

    const std::vector<std::unique_ptr<CollectionItem>>& collectionItems() const {
        return _collectionItems;
    }

  protected:
    void Awake() override;

  private:
    // The row a piece belongs to; nullptr for no piece.
    CollectionItem* RowOf(CollectionPiece idx) const;

    FileSystem& store;
    BankManager& bank;
    Views views;
    const std::vector<CollectionData>& datas;
    std::vector<std::unique_ptr<CollectionItem>> _collectionItems;
};
