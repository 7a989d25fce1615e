#pragma once

#include "app/Script.h"

#include <functional>
#include <iosfwd>
#include <string>

class Session;
class View;

// Plays a script against a running session. The frame step is the caller's (headless: the
// engine's frame alone; the window: events, frame and drawing), and so is the screenshot.
// A tap, a wheel turn or a key lands in the next frame, as a finger or a key would: follow it
// with a wait. A drag runs its own frames, the finger lifting in the last.
class ScriptRunner {
  public:
    using FrameStep = std::function<void(float dt)>;
    // Saves what the session shows as a PNG; false with the reason in error.
    using ScreenshotHook =
        std::function<bool(Session& session, const std::string& file, std::string& error)>;

    ScriptRunner(Session& session, std::ostream& out, std::ostream& err, FrameStep frame,
                 ScreenshotHook screenshot);

    // Runs every line, or up to a quit; the exit code: 0, or 1 when a line could not be done
    // (the message names its line).
    int Run(const Script& script);

    // The line `print` writes: path, active, text, interactable, fill.
    static std::string Describe(const std::string& path, const View& view);

  private:
    bool Execute(const Script& script, const Script::Line& line);
    View* Find(const Script& script, const Script::Line& line);
    // A finger that lands where nothing answers it: said on err.
    void DidNothing(const Script& script, const Script::Line& line, const char* what,
                    const std::string& reason);
    // Whether running these frames would take the clock past the last date it holds.
    bool PastTheClock(const Script::Line& line);
    void Tap(const Script& script, const Script::Line& line);
    void Drag(const Script& script, const Script::Line& line);
    void Scroll(const Script& script, const Script::Line& line);

    Session& session;
    std::ostream& out;
    std::ostream& err;
    FrameStep frame;
    ScreenshotHook screenshot;
};
