/*
 * Builds one row per collection from a template and answers requests for collection pieces with
 * them. Awake creates the rows and connects their buttons, so drawing or unlocking needs it to
 * have run. Drawing a piece changes nothing: the caller gets a pair of row and piece, which it can
 * pass on for the picture or to Unlock.
 */
#include "game/collectibles/CollectionManager.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/View.h"

CollectionManager* CollectionManager::instance = nullptr;

namespace {

// Bounded, so with few locked pieces left the draws may miss them all.
constexpr int CollectionDraws = 301;

CollectionItem::Views RowViews(View& row) {
    CollectionItem::Views views{row.Find("icon"),       row.Find("nameText"),
                                row.Find("rewardText"), {},
                                row.Find("collect"),    row.Find("collected")};
    const View* pieces = row.Find("pieceIcons");
    // Child order becomes piece order, so the children must stand in the order of the saved flags.
    for (int i = 0; pieces != nullptr && i < pieces->childCount(); ++i) {
        views.pieceIcons.push_back(pieces->GetChild(i));
    }
    return views;
}

} // namespace

CollectionManager::CollectionManager(Deps deps, Views views,
                                     const std::vector<CollectionData>& datas)
    : store(deps.store), bank(deps.bank), views(views), datas(datas) {}

CollectionManager::~CollectionManager() {
    if (instance == this) {
        instance = nullptr;
    }
}

void CollectionManager::Awake() {
    for (const CollectionData& data : datas) {
        View& row = Instantiate(*views.itemTemplate, *views.container);
        auto item = std::make_unique<CollectionItem>(
            CollectionItem::Deps{store, bank, engine().random()}, RowViews(row));
        item->Prepare(data);
        // The button keeps a plain pointer. It stays valid when the vector grows, because only the
        // unique_ptr moves, not the item.
        CollectionItem* collected = item.get();
        row.Find("collect")->AddButton().AddListener([collected] { collected->Collect(); });
        _collectionItems.push_back(std::move(item));
    }
    instance = this;
}

CollectionPiece CollectionManager::SelectRandomCollectionPiece() {
    const int count = static_cast<int>(_collectionItems.size());
    // A complete row uses up an attempt too. With the 51 draws a row makes, a call tries at most
    // 301 x 51 = 15351 pieces.
    for (int attempt = 0; attempt < CollectionDraws && count > 0; ++attempt) {
        const int collection = engine().random().Range(0, count);
        const CollectionItem& row = *_collectionItems[static_cast<std::size_t>(collection)];
        if (row.IsAllUnlocked()) {
            continue;
        }
        const int piece = row.GetRandomLockedPiece();
        if (piece != -1) {
            return {collection, piece};
        }
    }
    return NoCollectionPiece;
}

CollectionItem* CollectionManager::RowOf(CollectionPiece idx) const {
    // Only the row is checked against its upper bound; the item itself refuses a piece number that
    // is too high.
    if (idx[0] < 0 || idx[1] < 0 || idx[0] >= static_cast<int>(_collectionItems.size())) {
        return nullptr;
    }
    return _collectionItems[static_cast<std::size_t>(idx[0])].get();
}

std::string CollectionManager::GetCollectionPieceSprite(CollectionPiece idx) const {
    const CollectionItem* row = RowOf(idx);
    return row != nullptr ? row->GetSpriteOfPiece(idx[1]) : std::string();
}

void CollectionManager::Unlock(CollectionPiece idx) {
    if (CollectionItem* row = RowOf(idx)) {
        row->UnlockPiece(idx[1]);
    }
}
