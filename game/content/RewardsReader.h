#pragma once

#include "game/content/Content.h"
#include "game/content/ContentReader.h"

// Reads the chests, the wheel, the clothes and the collections of game.json. Each section may
// be left out (a content without rewards); a section that is there is read whole.
class RewardsReader {
  public:
    static void Read(const ContentReader& game, Content& content);

  private:
    static ChestData ReadChest(const ContentReader& entry);
    static RewardData ReadReward(const ContentReader& entry);
    static ClothesData ReadClothes(const ContentReader& entry);
    static CollectionData ReadCollection(const ContentReader& entry);
};
