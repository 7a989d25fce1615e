#include "app/WindowRunner.h"

#include <iostream>

int RunWindowed(const Options&) {
    std::cerr << "eraforge: the window is not built yet\n";
    return 1;
}
