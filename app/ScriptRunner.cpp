/*
 * Carries out a parsed script one line at a time against the session's engine. Run hands each line
 * to Execute, which feeds input, changes engine state, prints, or runs frames through the caller's
 * frame step. A path that leads to no view ends the run with 1, while a view that is found but
 * cannot take the touch only gets a note on err. The engine's quit flag is shared by all of this:
 * it is looked at between lines and before each scripted frame, and ends the run with 0.
 */
#include "app/ScriptRunner.h"

#include "app/Session.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/View.h"
#include "engine/ui/ViewPath.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace {

// Keeps a printed text on one line and its end recognisable: a quote or backslash gets a backslash
// before it, and a line break becomes the two characters \n.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\n') {
            quoted += "\\n";
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string Lower(std::string text) {
    for (char& c : text) {
        // tolower is undefined for negative values, which a plain char can hold for bytes above
        // 127, hence the cast to unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

} // namespace

// The session and both streams are kept as references, so they must outlive the runner; the two
// callbacks are moved in and owned.
ScriptRunner::ScriptRunner(Session& session, std::ostream& out, std::ostream& err, FrameStep frame,
                           ScreenshotHook screenshot)
    : session(session), out(out), err(err), frame(std::move(frame)),
      screenshot(std::move(screenshot)) {}

int ScriptRunner::Run(const Script& script) {
    for (const Script::Line& line : script.Lines()) {
        // Failure is looked at before the quit, so a line that could not be done gives 1 even if
        // the engine has quit meanwhile.
        if (!Execute(script, line)) {
            return 1;
        }
        if (session.engine().hasQuit()) {
            return 0;
        }
    }
    return 0;
}

// A dash means the view has no such part, which differs from false or an empty text. A plain
// button with a caption might print as Main/Buy: active=true text="Buy" interactable=true fill=-.
std::string ScriptRunner::Describe(const std::string& path, const View& view) {
    std::string line = path + ": active=" + (view.activeInHierarchy() ? "true" : "false");
    line += " text=" + (view.text ? Quoted(view.text->text) : std::string("-"));
    line += " interactable=";
    if (view.button) {
        // The button's own flag is not enough: a group that forbids interaction makes it print
        // false as well.
        line += view.button->interactable && GroupsAllowInteraction(view) ? "true" : "false";
    } else {
        line += "-";
    }
    line += " fill=";
    if (view.image) {
        char fill[16];
        // Three decimals, so a half prints as 0.500; snprintf cuts whatever would overrun the
        // buffer.
        std::snprintf(fill, sizeof fill, "%.3f", view.image->fillAmount);
        line += fill;
    } else {
        line += "-";
    }
    return line;
}

bool ScriptRunner::PastTheClock(const Script::Line& line) {
    // The last tick of the year 9999, as far as a date-time goes.
    constexpr double LastTick = 3'155'378'975'999'999'999.0;
    // Worked out in double, since a large count times a long step could overflow 64-bit ticks and
    // wrap to a time that looks early enough.
    const double ticks = static_cast<double>(line.frames) * static_cast<double>(line.dt) *
                         static_cast<double>(DateTime::TicksPerSecond);
    return static_cast<double>(session.engine().clock().Now().ticks) + ticks > LastTick;
}

View* ScriptRunner::Find(const Script& script, const Script::Line& line) {
    View* root = session.engine().root();
    // Without a root the match stays empty and is reported like any path that is not found. The
    // message is written here, so callers just return false on null.
    const PathMatch match = root != nullptr ? FindPathMatch(*root, line.argument) : PathMatch{};
    if (match.view == nullptr) {
        err << script.Where(line) << ": no view at " << line.argument;
        if (!match.failedSegment.empty()) {
            err << " (nothing named " << match.failedSegment << ")";
        }
        err << '\n';
    }
    return match.view;
}

void ScriptRunner::DidNothing(const Script& script, const Script::Line& line, const char* what,
                              const std::string& reason) {
    // As on a phone: the finger lands, nothing happens; the script goes on.
    err << script.Where(line) << ": " << what << " " << line.argument << " did nothing: " << reason
        << '\n';
}

void ScriptRunner::Tap(const Script& script, const Script::Line& line) {
    Engine& engine = session.engine();
    // The root can be dereferenced because Execute calls Find first, which returns null when there
    // is none. Drag and Scroll rely on the same order.
    const TapResult result = CheckTap(*engine.root(), line.argument);
    if (!result.clickable) {
        DidNothing(script, line, "tap", result.reason);
        return;
    }
    // The finger lands in the next frame's input, so its listeners run inside a frame, where
    // a scene change they ask for waits for the frame's end.
    engine.input().PointerPress(result.point);
    engine.input().PointerRelease(result.point);
}

void ScriptRunner::Drag(const Script& script, const Script::Line& line) {
    Engine& engine = session.engine();
    const TouchResult touch = CheckTouch(*engine.root(), line.argument);
    if (!touch.reached) {
        DidNothing(script, line, "drag", touch.reason);
    } else {
        engine.input().PointerPress(touch.point);
    }
    // The finger's way takes its time either way, so what follows happens when it would have.
    const int steps = std::max(1, static_cast<int>(std::lround(line.seconds / Script::WaitStep)));
    // A drag of 0.25 s has 15 steps and runs 16 frames: fifteen that move and one that lifts. At
    // least one step is kept for a time of 0, or the division below would be by zero. A quit on
    // the way ends the loop before the finger lifts.
    for (int i = 1; i <= steps + 1 && !engine.hasQuit(); ++i) {
        // The min holds the lifting frame at the full distance. With dy = -300 and 15 steps each
        // move adds -20.
        const float done = static_cast<float>(std::min(i, steps)) / static_cast<float>(steps);
        const Vec2 at{touch.point.x + line.dx * done, touch.point.y + line.dy * done};
        // Moving all the way, then lifting a frame later: the list keeps the finger's speed.
        if (touch.reached && i <= steps) {
            engine.input().PointerMove(at);
        } else if (touch.reached) {
            engine.input().PointerRelease(at);
        }
        frame(Script::WaitStep);
    }
}

void ScriptRunner::Scroll(const Script& script, const Script::Line& line) {
    Engine& engine = session.engine();
    const TouchResult touch = CheckTouch(*engine.root(), line.argument);
    if (!touch.reached) {
        DidNothing(script, line, "scroll", touch.reason);
        return;
    }
    // One wheel turn with the whole distance and no frame of its own, unlike Drag.
    engine.input().PointerWheel(touch.point, line.dy);
}

// False means the line could not be done and ends the script. A touch that did nothing still
// returns true.
bool ScriptRunner::Execute(const Script& script, const Script::Line& line) {
    Engine& engine = session.engine();
    std::string error;
    switch (line.command) {
    case Script::Command::Frames:
        // Checked for the whole line before its first frame, so a line that is too long runs none
        // of its frames.
        if (PastTheClock(line)) {
            err << script.Where(line)
                << ": runs past the last time the clock holds (the end of "
                   "the year 9999)\n";
            return false;
        }
        for (int i = 0; i < line.frames && !engine.hasQuit(); ++i) {
            frame(line.dt);
        }
        return true;
    case Script::Command::Tap:
        if (Find(script, line) == nullptr) {
            return false;
        }
        Tap(script, line);
        return true;
    case Script::Command::Drag:
    case Script::Command::Scroll:
        if (Find(script, line) == nullptr) {
            return false;
        }
        line.command == Script::Command::Drag ? Drag(script, line) : Scroll(script, line);
        return true;
    case Script::Command::Print:
        if (const View* view = Find(script, line)) {
            out << Describe(line.argument, *view) << '\n';
            return true;
        }
        return false;
    case Script::Command::Key:
        // Names are passed in lower case, so a script may write Escape or escape. Only the release
        // is sent; there is no press before it.
        engine.input().KeyUp(Lower(line.argument)); // seen by the next frame
        return true;
    case Script::Command::Background:
        // Only tells the engine. Later wait and frames lines still call the frame step while it is
        // paused.
        engine.Pause(true);
        return true;
    case Script::Command::Foreground:
        engine.Pause(false);
        return true;
    case Script::Command::Quit:
        // Run sees the flag right after this line, so the lines that follow are not carried out.
        engine.Quit();
        return true;
    case Script::Command::SetClock:
        engine.clock().Set(line.clock);
        return true;
    case Script::Command::Seed:
        engine.random().Seed(line.seed);
        return true;
    case Script::Command::Screenshot:
        // The hook may be an empty function, and calling that would throw.
        if (!screenshot) {
            err << script.Where(line) << ": screenshots need the SDL build\n";
            return false;
        }
        if (!screenshot(session, line.argument, error)) {
            err << script.Where(line) << ": " << error << '\n';
            return false;
        }
        return true;
    }
    return true;
}
