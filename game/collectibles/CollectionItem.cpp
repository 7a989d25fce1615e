/*
 * Shows one collection and its pieces, reading what is unlocked and collected from the store's
 * record and changing the views along with it. Pieces arrive through UnlockPiece; when the last
 * one is in, the collect view appears, and Collect pays the reward and swaps that view for the
 * collected one. Prepare must run first, since it sets the index by which the record is found.
 */
#include "game/collectibles/CollectionItem.h"

#include "engine/device/Random.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/content/CollectionData.h"
#include "game/core/Saturating.h"
#include "game/progression/BankManager.h"
#include "game/save/FileSystem.h"

#include <string>

namespace {

// Bounded, so a nearly complete collection may miss its last locked piece.
constexpr int LockedPieceDraws = 51;

} // namespace

CollectionItem::CollectionItem(Deps deps, Views views)
    : store(deps.store), bank(deps.bank), random(deps.random), _views(std::move(views)) {
    _views.collect->Hide();
    _views.collected->Hide();
}

// Returns the store's own record even from const methods, so writing through it changes the save
// data. An index outside the store's list throws.
Collection& CollectionItem::saveData() const {
    return store.collections.at(static_cast<std::size_t>(index));
}

int CollectionItem::PieceCount() const {
    return static_cast<int>(saveData().isPartUnlocked.size());
}

CollectionItem& CollectionItem::Prepare(const CollectionData& data) {
    _views.icon->AddImage().picture = data.icon;
    // Must be set before saveData is called below.
    index = data.index;
    reward = data.reward;
    _views.nameText->AddText().text = data.itemName;
    _views.rewardText->AddText().text = std::to_string(data.reward) + Text::CurrencyIcon;
    const Collection& record = saveData();
    for (std::size_t i = 0; i < _views.pieceIcons.size(); ++i) {
        Image& image = _views.pieceIcons[i]->AddImage();
        // Views, parts and saved flags may differ in number. With six views but five parts and
        // five flags, the sixth view gets an empty picture and the locked colour.
        image.picture = i < data.parts.size() ? data.parts[i] : std::string();
        const bool unlocked = i < record.isPartUnlocked.size() && record.isPartUnlocked[i];
        image.color = unlocked ? unlockedColor : lockedColor;
    }
    if (IsAllUnlocked()) {
        (record.isCollected ? _views.collected : _views.collect)->Show();
    }
    return *this;
}

// A record without pieces counts as all unlocked.
bool CollectionItem::IsAllUnlocked() const {
    for (const bool unlocked : saveData().isPartUnlocked) {
        if (!unlocked) {
            return false;
        }
    }
    return true;
}

bool CollectionItem::isCollected() const {
    return saveData().isCollected;
}

// Gives -1 when no draw hits a locked piece, which is certain if none is left. With one of five
// locked and even draws, all 51 miss with a chance of 0.8^51, about 1 in 90,000.
int CollectionItem::GetRandomLockedPiece() const {
    const Collection& record = saveData();
    for (int draw = 0; draw < LockedPieceDraws; ++draw) {
        const int piece = random.Range(0, PieceCount());
        if (!record.isPartUnlocked[static_cast<std::size_t>(piece)]) {
            return piece;
        }
    }
    return -1;
}

// An empty result does not prove that nothing was unlocked: a piece without an icon view is
// unlocked and saved, yet has no picture to return.
std::string CollectionItem::UnlockRandom() {
    const int piece = GetRandomLockedPiece();
    if (piece == -1) {
        return {};
    }
    UnlockPiece(piece);
    return GetSpriteOfPiece(piece);
}

std::string CollectionItem::GetSpriteOfPiece(int idx) const {
    if (idx < 0 || idx >= PieceCount() || idx >= static_cast<int>(_views.pieceIcons.size())) {
        return {};
    }
    const View& piece = *_views.pieceIcons[static_cast<std::size_t>(idx)];
    return piece.image ? piece.image->picture : std::string();
}

void CollectionItem::UnlockPiece(int idx) {
    Collection& record = saveData();
    if (idx < 0 || idx >= PieceCount() || record.isPartUnlocked[static_cast<std::size_t>(idx)]) {
        return;
    }
    // A piece beyond the icon views is still recorded below.
    if (idx < static_cast<int>(_views.pieceIcons.size())) {
        _views.pieceIcons[static_cast<std::size_t>(idx)]->AddImage().color = unlockedColor;
    }
    record.isPartUnlocked[static_cast<std::size_t>(idx)] = true;
    Save();
    if (IsAllUnlocked() && !record.isCollected) {
        _views.collect->Show();
    }
}

void CollectionItem::Collect() {
    Collection& record = saveData();
    // Together with the flag set below, this makes the reward payable only once.
    if (record.isCollected) {
        return;
    }
    // Lives until the method returns, so the flag, the gold and the final Save all fall within it.
    const FileSystem::Group collecting(store);
    record.isCollected = true;
    bank.gold(SaturatingAdd(bank.gold(), reward));
    _views.collect->Hide();
    _views.collected->Show();
    Save();
}

void CollectionItem::Save() {
    // The record is the store's own, so committing saves it.
    store.Commit();
}
