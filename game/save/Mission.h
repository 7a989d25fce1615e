#pragma once

#include "game/core/GeneralMath.h"

#include <vector>

// The missions attached to one producer and the product counted for them.
class Mission {
  public:
    int missionCount = 0;
    std::vector<int> missionIds;
    GeneralMath missionProduct;

    void AddMission(int id);
    void RemoveMission(int id);
    void ResetMission();

  private:
    void ShiftArray(int removedItemIndex);
};
