#pragma once

#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "app/Session.h"

#include <iosfwd>

// Runs the game headless under options.script: the same scenes as the window, a simulated
// clock from the local time (or the script's first set-clock), frames only as the script
// asks. Screenshots go through the hook (the SDL build's software renderer); without one a
// screenshot line fails. Returns the exit code: 0, 1 when a line failed, 2 for a bad script.
int RunHeadless(const Options& options, std::ostream& out, std::ostream& err,
                const ScriptRunner::ScreenshotHook& screenshot = {});

// Where the session starts: set-clock and seed lines before anything else happens apply
// from the very start, before the first scene is built.
Session::Start HeadlessStart(const Script& script);
