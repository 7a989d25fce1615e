#pragma once

#include "game/core/GeneralMath.h"
#include "game/save/Mission.h"

// The saved progress of one mine.
class Mine {
  public:
    int clickLevel = 1;
    int autoLevel = 0;
    GeneralMath product;
    Mission mission;

    void Save(int cl, int al, const GeneralMath& prd, const Mission& ms);
};
