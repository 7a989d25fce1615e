#pragma once

#include "app/Options.h"

// Runs the game in its SDL window until the player closes it; returns the exit code.
int RunWindowed(const Options& options);
