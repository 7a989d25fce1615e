#pragma once

#include "game/content/Content.h"
#include "game/content/ContentChecks.h"

#include <string>

// The rules the chests, the wheel, the clothes and the collections rely on: ids equal
// positions, counts equal the store's, every chest can grant something on any opening, the
// wheel can always fall back on gold, and every named picture, sound and text is there.
class RewardsChecks {
  public:
    explicit RewardsChecks(const Content& content);

    void Check() const;

  private:
    void CheckCounts() const;
    void CheckChest(std::size_t i) const;
    void CheckSlots(const std::string& entry, const std::vector<RewardData>& slots) const;
    void CheckWheel() const;
    void CheckClothes() const;
    void CheckCollections() const;
    void Position(const std::string& entry, int index, std::size_t position) const;

    const Content& content;
    ContentChecks checks;
};
