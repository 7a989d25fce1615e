#include "game/save/Mission.h"

#include <algorithm>
#include <utility>

void Mission::AddMission(int id) {
    if (std::find(missionIds.begin(), missionIds.end(), id) != missionIds.end()) {
        return;
    }
    missionIds.push_back(id);
    missionCount = static_cast<int>(missionIds.size());
}

void Mission::RemoveMission(int id) {
    const auto found = std::find(missionIds.begin(), missionIds.end(), id);
    if (found == missionIds.end()) {
        return;
    }
    ShiftArray(static_cast<int>(found - missionIds.begin()));
}

void Mission::ResetMission() {
    missionCount = 0;
    missionIds.clear();
    missionProduct = GeneralMath();
}

void Mission::ShiftArray(int removedItemIndex) {
    // Bubble the removed id to the end so the others keep their order, then drop it.
    for (std::size_t i = static_cast<std::size_t>(removedItemIndex); i + 1 < missionIds.size();
         ++i) {
        std::swap(missionIds[i], missionIds[i + 1]);
    }
    --missionCount;
    if (missionCount == 0) {
        // The counter starts again from zero with the next mission attached.
        ResetMission();
        return;
    }
    missionIds.resize(static_cast<std::size_t>(missionCount));
}
