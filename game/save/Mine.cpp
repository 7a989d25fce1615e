/*
 * Overwrites a mine's levels, product and mission in one call.
 */
#include "game/save/Mine.h"

void Mine::Save(int cl, int al, const GeneralMath& prd, const Mission& ms) {
    clickLevel = cl;
    autoLevel = al;
    product = prd;
    mission = ms;
}
