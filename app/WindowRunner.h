#pragma once

#include "app/Options.h"
#include "app/ScriptRunner.h"

#include <string>

class View;

// Runs the game in its SDL window until the player closes it; with options.script the script
// drives the window instead of the player, and its screenshots capture the window. Returns
// the exit code.
int RunWindowed(const Options& options);

// Screenshots of headless runs, drawn by SDL's software renderer: no display needed.
ScriptRunner::ScreenshotHook SoftwareScreenshots();

// A view tree of its own (the bot's plot) drawn the same way into a PNG.
bool DrawViewsToPng(const View& root, const std::string& file, std::string& error);
