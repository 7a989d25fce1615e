#pragma once

#include <vector>

// The saved state of one collection: which of its pieces are unlocked, and whether it was paid.
class Collection {
  public:
    int index = 0;
    std::vector<bool> isPartUnlocked;
    bool isCollected = false;

    Collection() = default;
    explicit Collection(int index);

    int PartSize() const { return partSize; }

  private:
    friend class SaveCodec; // a file holds the piece count it was written with
    friend class SaveJson;
    int partSize = 4;
};
