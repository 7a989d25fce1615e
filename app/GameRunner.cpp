#include "app/GameRunner.h"

#include <iostream>

int RunHeadless(const Options&) {
    std::cerr << "eraforge: the headless runner is not built yet\n";
    return 1;
}
