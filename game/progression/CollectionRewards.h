#pragma once

#include <array>
#include <string>

// A piece of a collection: {collection position, piece position}; any -1 means none.
using CollectionPiece = std::array<int, 2>;
inline constexpr CollectionPiece NoCollectionPiece{-1, -1};

// What the chests and the wheel ask of the collections. The collection manager answers; it
// lives in a later layer, so the rewards know it only through this.
class CollectionRewards {
  public:
    virtual ~CollectionRewards() = default;

    // A random locked piece, or NoCollectionPiece; unlocks nothing.
    virtual CollectionPiece SelectRandomCollectionPiece() = 0;
    // Empty for no piece.
    virtual std::string GetCollectionPieceSprite(CollectionPiece idx) const = 0;
    virtual void Unlock(CollectionPiece idx) = 0;
};
