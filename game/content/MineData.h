#pragma once

#include "game/core/AnimationData.h"

#include <string>
#include <vector>

// One raw-resource mine, as authored. Read, never changed, by the running game.
struct MineData {
    int index = 0;
    std::string mineName;
    float baseClickProduction = 0.0f;
    float baseAutoProduction = 0.0f;
    float baseClickCost = 0.0f;
    float baseAutoCost = 0.0f;
    float clickCostMultiplier = 1.0f;
    float autoCostMultiplier = 1.0f;
    int nextItemUnlockLevel = 0;
    std::string icon;
    // Empty keeps the particle template's own picture.
    std::string particleIcon;
    int particleIndex = 0;
    std::string textParticleMaterial;
    AnimationData animationData;
    bool isAgeUnlocker = false;
    int ageUnlockLevel = 0;
    std::vector<std::string> clickSounds;
    // Unlock popup title and body, one per language index.
    std::vector<std::string> topText;
    std::vector<std::string> mainText;
    // What it makes, as a mission names it ("Make 2.00K stone"), one per language index.
    std::vector<std::string> product;
};
