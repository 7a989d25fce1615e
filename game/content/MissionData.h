#pragma once

#include "game/content/AgeData.h"
#include "game/content/MineData.h"
#include "game/core/GeneralMath.h"

#include <vector>

// What a mission counts on its producer; saved and authored as its int value.
enum class MissionType { AgeProduct = 0, AgeLevel = 1, MineProduct = 2, MineLevel = 3 };

// One mission, as authored. Its producer points into the same Content.
struct MissionData {
    // Equal to its position in its prestige level's list: missions are offered by position.
    int index = 0;
    int reward = 0;
    MissionType type = MissionType::MineLevel;
    // Set for the age types, else nullptr.
    const AgeData* ageMission = nullptr;
    // Set for the mine types, else nullptr.
    const MineData* mineMission = nullptr;
    // For the product types.
    GeneralMath target;
    // For the level types; 0 for the product types.
    int targetLevel = 0;
};

// The missions of one prestige level, in the order they are offered.
struct Missions {
    std::vector<MissionData> datas;
};
