#pragma once

#include "app/Options.h"

// Runs the game headless under a script; returns the process exit code.
int RunHeadless(const Options& options);
