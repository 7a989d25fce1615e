#pragma once

#include "engine/runtime/Event.h"

#include <string>

struct ClothesData;

// What the chests, the wheel and the offers ask of the clothes. The clothes manager answers;
// it lives in a later layer, so the rewards know it only through this.
class ClothesRewards {
  public:
    virtual ~ClothesRewards() = default;

    virtual bool IsAllUnlocked() const = 0;
    // A random item that is still locked, unlocking nothing; callers first make sure one is.
    virtual int SelectAnUnlockedClothes() = 0;
    // The picture the item is worn as.
    virtual std::string GetClothesSprite(int idx) const = 0;
    virtual void Unlock(int idx) = 0;
    // Unlocks a random locked item and returns it; nullptr when everything is unlocked.
    virtual const ClothesData* UnlockRandomClothes() = 0;

    // Raised with the item's index after UnlockRandomClothes unlocked it.
    Event<ClothesRewards, int> OnRandomClothesUnlocked;

  protected:
    void RandomClothesUnlocked(int idx) { OnRandomClothesUnlocked.Invoke(idx); }
};
