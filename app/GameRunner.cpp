/*
 * Loads a script, starts a session from its leading lines, runs it and turns the outcome into an
 * exit code. The script is loaded first, so one that cannot be read returns 2 with no session
 * started.
 */
#include "app/GameRunner.h"

#include "app/Session.h"

#include <ostream>
#include <stdexcept>

Session::Start HeadlessStart(const Script& script) {
    Session::Start start;
    // Stops at the first other command. Among the leading lines a repeated one overrides the
    // earlier, and a value not given keeps the session's default.
    for (const Script::Line& line : script.Lines()) {
        if (line.command == Script::Command::SetClock) {
            start.clockStart = line.clock;
        } else if (line.command == Script::Command::Seed) {
            start.seed = line.seed;
        } else {
            break;
        }
    }
    return start;
}

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err,
                const ScriptRunner::ScreenshotHook& screenshot) {
    if (options.script.empty()) {
        err << "eraforge: --headless needs --script FILE\n";
        return 2;
    }
    Script script;
    try {
        script = Script::Load(options.script);
    } catch (const std::runtime_error& e) {
        err << e.what() << '\n';
        return 2;
    }
    Session session(options, HeadlessStart(script));
    Engine& engine = session.engine();
    ScriptRunner runner(
        session, out, err, [&engine](float dt) { engine.Frame(dt); }, screenshot);
    const int code = runner.Run(script);
    // The script may have quit already. Quitting comes before the errors are counted, so those
    // raised while closing count too.
    if (!engine.hasQuit()) {
        engine.Quit();
    }
    // A run that could not save, or kept a file aside, has failed even if every line ran.
    if (code == 0 && session.errors() > 0) {
        err << "eraforge: " << session.errors() << (session.errors() == 1 ? " error" : " errors")
            << " while running " << options.script << " (above)\n";
        return 1;
    }
    return code;
}
